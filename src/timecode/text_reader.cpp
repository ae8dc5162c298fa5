// Reading a label's text: [sign] [[[HH sep] MM sep] SS sep] FF.
//
// The text the writer gives, two-digit hours and every field present, is
// read as two machine words. Any other text is split into at most four
// runs of digits joined by single separators (: ; . ,). Either way the
// fields are named from the right and checked in the order the public
// header gives: malformed (the shape, or too many digits in a field), too
// large, field range, a skipped label, a negative the format does not
// show. No byte at or past the length is read. Every offset reported is
// that of the byte the check found at fault.
#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"
#include "labels/scanner.h"
#include "labels/text_words.h"
#include "timecode/format.h"
#include "timecode/label_record.h"
#include "timecode/labels.h"

namespace ck::timecode_internal {
namespace {

using labels_internal::AllDigits;
using labels_internal::ByteAt;
using labels_internal::DigitRun;
using labels_internal::DigitValues;
using labels_internal::Fault;
using labels_internal::IsSeparator;
using labels_internal::kNoFault;
using labels_internal::LoadWord;
using labels_internal::PairAt;
using labels_internal::ReadDigits;

enum Role { kHours = 0, kMinutes = 1, kSeconds = 2, kFrames = 3, kRoles = 4 };

// The fields by role. An absent field reads as 0 with no digits.
struct Fields {
  uint64_t value[kRoles];
  size_t start[kRoles];   // offset of the first digit
  size_t digits[kRoles];  // how many
  bool hoursTooLarge;     // hours beyond 64 bits
  bool negative;
};

// The most digits a field of each role may have; 0 for no limit.
struct DigitLimits {
  size_t most[kRoles];
};

constexpr DigitLimits LimitsFor(uint32_t frameDigits) {
  return DigitLimits{{0, 2, 2, frameDigits}};
}

// The general form: the sign, then fields separated by single separators.
// The separators say how many fields there are, so each field's role is
// known before its digits are read, and one scan from the left finds the
// first offending byte whatever the fault: a byte that is neither digit
// nor separator, a field without digits, a field's first digit too many,
// or the separator of a fifth field.
Fault ReadAnyForm(const char* text, size_t length, const DigitLimits& limits,
                  Fields* f) {
  size_t pos = 0;
  if (text[0] == '-' || text[0] == '+') {
    f->negative = text[0] == '-';
    pos = 1;
  }
  int count = 1;
  for (size_t i = pos; i < length && count < kRoles; ++i) {
    if (IsSeparator(text[i])) ++count;
  }
  const int first = kRoles - count;
  for (int role = 0; role < first; ++role) {
    f->value[role] = 0;
    f->start[role] = 0;
    f->digits[role] = 0;
  }
  bool tooLarge = false;
  for (int role = first; role < kRoles; ++role) {
    const DigitRun run = ReadDigits(text, length, pos, UINT64_MAX);
    const size_t most = limits.most[role];
    if (run.count() == 0) return Fault{CK_ErrParseMalformed, pos};
    if (most != 0 && run.count() > most) {
      return Fault{CK_ErrParseMalformed, run.start + most};
    }
    if (role == kHours) tooLarge = run.tooLarge;
    pos = run.end;
    f->value[role] = run.value;
    f->start[role] = run.start;
    f->digits[role] = run.count();
    if (role + 1 < kRoles) {
      // Not the last field: a separator follows, or the byte is at fault.
      if (pos == length || !IsSeparator(text[pos])) {
        return Fault{CK_ErrParseMalformed, pos};
      }
      ++pos;
    }
  }
  if (pos != length) return Fault{CK_ErrParseMalformed, pos};
  // Only the hours may hold more than 64 bits: the other fields' digits
  // are limited above.
  f->hoursTooLarge = tooLarge;
  return kNoFault;
}

// The form the writer gives, [sign] HH sep MM sep SS sep FF with two-digit
// hours and frameDigits frames, as two words: "HH:MM:SS" (byte 0 lowest)
// and the last four bytes, which hold the frames' separator and digits
// (after the seconds' last digit when the frames have two). False, and
// nothing read, for any other text.
[[gnu::always_inline]] inline bool ReadWrittenForm(const char* text,
                                                   size_t length,
                                                   uint32_t frameDigits,
                                                   Fields* f) {
  size_t sign = 0;
  if (length > 0 && (text[0] == '-' || text[0] == '+')) sign = 1;
  if (length != sign + 9 + frameDigits) return false;
  const char* p = text + sign;
  const uint64_t head = LoadWord(p);
  // The four bytes from p + 5 + frameDigits: the high half of the word
  // that ends at the text's end.
  const auto tail = static_cast<uint32_t>(LoadWord(p + 1 + frameDigits) >> 32);
  constexpr uint64_t kHeadDigits = 0xFFFF00FFFF00FFFFu;
  const uint32_t tailDigits = frameDigits == 3 ? 0xFFFFFF00u : 0xFFFF00FFu;
  const int tailSeparator = frameDigits == 3 ? 0 : 1;
  if (!AllDigits(head, kHeadDigits) || !AllDigits(tail, tailDigits) ||
      !IsSeparator(p[2]) || !IsSeparator(p[5]) ||
      !IsSeparator(static_cast<char>(ByteAt(tail, tailSeparator)))) {
    return false;
  }
  // '0' off the digits only: a '.' or ',' below it would borrow.
  const uint64_t digits = DigitValues(head, kHeadDigits);
  const auto last = static_cast<uint32_t>(DigitValues(tail, tailDigits));
  uint64_t frames = PairAt(last, tailSeparator + 1);
  if (frameDigits == 3) frames = frames * 10 + ByteAt(last, 3);
  f->negative = sign != 0 && text[0] == '-';
  f->value[kHours] = PairAt(digits, 0);
  f->value[kMinutes] = PairAt(digits, 3);
  f->value[kSeconds] = PairAt(digits, 6);
  f->value[kFrames] = frames;
  f->start[kHours] = sign;
  f->start[kMinutes] = sign + 3;
  f->start[kSeconds] = sign + 6;
  f->start[kFrames] = sign + 9;
  f->digits[kHours] = 2;
  f->digits[kMinutes] = 2;
  f->digits[kSeconds] = 2;
  f->digits[kFrames] = frameDigits;
  return true;
}

template <typename Rule>
[[gnu::always_inline]] inline Fault CheckRanges(const CK_TimecodeFormat& format,
                                                const Rule& rule,
                                                const Fields& f) {
  if (!RunsOnHours(format) && f.value[kHours] >= 24) {
    return Fault{CK_ErrParseFieldRange, f.start[kHours]};
  }
  const uint64_t limit[kRoles] = {0, 60, 60, rule.fps};
  for (int role = kMinutes; role <= kFrames; ++role) {
    if (f.value[role] >= limit[role]) {
      return Fault{CK_ErrParseFieldRange, f.start[role]};
    }
  }
  return kNoFault;
}

// Reads the text into *label and its frame into *frame, or the fault.
template <typename Rule>
[[gnu::always_inline]] inline Fault ReadLabel(const CK_TimecodeFormat& format,
                                              const Rule& rule,
                                              const char* text, size_t length,
                                              Label* label, int64_t* frame) {
  if (length == 0) return Fault{CK_ErrParseEmpty, 0};
  // Every field is written by the reader that succeeds; zeroing the
  // record first would cost more than the fast reader itself.
  Fields f;
  f.hoursTooLarge = false;
  f.negative = false;
  if (!ReadWrittenForm(text, length, rule.frameDigits, &f)) {
    const Fault malformed =
        ReadAnyForm(text, length, LimitsFor(rule.frameDigits), &f);
    if (malformed.code != CK_ErrNone) return malformed;
  }
  // Minutes, seconds and frames now have at most three digits each.
  const Label read{f.value[kHours], static_cast<uint32_t>(f.value[kMinutes]),
                   static_cast<uint32_t>(f.value[kSeconds]),
                   static_cast<uint32_t>(f.value[kFrames]), f.negative};
  uint64_t magnitude = 0;
  if (f.hoursTooLarge || !JoinMagnitude(rule, read, &magnitude)) {
    return Fault{CK_ErrParseTooLarge, f.start[kHours]};
  }
  const Fault range = CheckRanges(format, rule, f);
  if (range.code != CK_ErrNone) return range;
  if (IsSkipped(rule, read.minutes, read.seconds, read.frames)) {
    return Fault{CK_ErrParseNoSuchLabel, f.start[kFrames]};
  }
  if (read.negative && magnitude != 0 && !AllowsNegative(format)) {
    return Fault{CK_ErrNegative, 0};
  }
  *frame = SignedFrame(format, rule, read.negative, magnitude);
  *label = read;
  // With the 24-hour wrap a negative label is the day before's: its label
  // is the one the format writes for the frame.
  if (read.negative && !RunsOnHours(format)) {
    *label = SplitMagnitude(static_cast<uint32_t>(*frame), rule);
  }
  return kNoFault;
}

// Reads under each rule and hands the result to Deliver.
template <typename Deliver>
struct ReadWithRule {
  const CK_TimecodeFormat& format;
  const char* text;
  size_t length;
  Deliver deliver;

  template <typename Rule>
  [[gnu::always_inline]] Fault operator()(const Rule& rule) const {
    Label label{};
    int64_t frame = 0;
    const Fault found = ReadLabel(format, rule, text, length, &label, &frame);
    if (found.code == CK_ErrNone) deliver(label, frame);
    return found;
  }
};

// The checks and the call every reader shares; deliver(label, frame)
// writes the result.
template <typename Deliver>
[[gnu::always_inline]] inline int32_t Read(const CK_TimecodeFormat* format,
                                           const char* text, size_t length,
                                           size_t* errorOffset,
                                           Deliver deliver) {
  const int32_t code = VerifyFormat(format);
  if (code != CK_ErrNone) return code;
  if (text == nullptr && length != 0) return CK_ErrNullPointer;
  const Fault fault =
      WithRule(*format, ReadWithRule<Deliver>{*format, text, length, deliver});
  return labels_internal::Report(fault, length, errorOffset);
}

struct DeliverFrame {
  int64_t* frame;
  void operator()(const Label& /*label*/, int64_t found) const {
    *frame = found;
  }
};

struct DeliverLabel {
  CK_TimecodeLabel* label;
  void operator()(const Label& found, int64_t /*frame*/) const {
    *label = ToRecord(found);
  }
};

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_TimecodeParse(const CK_TimecodeFormat* format, const char* text,
                         size_t length, int64_t* frame, size_t* errorOffset) {
  using namespace ck::timecode_internal;
  if (frame == nullptr) return CK_ErrNullPointer;
  return Read(format, text, length, errorOffset, DeliverFrame{frame});
}

int32_t CK_TimecodeParseLabel(const CK_TimecodeFormat* format, const char* text,
                              size_t length, CK_TimecodeLabel* label,
                              size_t* errorOffset) {
  using namespace ck::timecode_internal;
  if (label == nullptr) return CK_ErrNullPointer;
  return Read(format, text, length, errorOffset, DeliverLabel{label});
}

}  // extern "C"
