// Reading a label's text: [sign] [[[HH sep] MM sep] SS sep] FF.
//
// The text is first split into at most four runs of digits joined by single
// separators (: ; . ,), each run's place and value kept; the fields are
// then named from the right and checked in the order the public header
// gives: malformed (the shape, or too many digits in a field), too large,
// field range, a skipped label, a negative the format does not show. No
// byte at or past the length is read. Every offset reported is that of the
// byte the check found at fault.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "timecode/format.h"
#include "timecode/label_record.h"
#include "timecode/labels.h"

namespace ck::timecode_internal {
namespace {

constexpr int kMaxFields = 4;  // hours, minutes, seconds, frames

struct Field {
  size_t start;    // offset of the first digit
  size_t digits;   // how many
  uint64_t value;  // meaningful unless tooLarge
  bool tooLarge;   // beyond 64 bits
};

struct Shape {
  bool negative;
  int count;
  Field fields[kMaxFields];  // in text order
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSeparator(char c) {
  return c == ':' || c == ';' || c == '.' || c == ',';
}

// A failure and where it lies.
struct Fault {
  int32_t code;
  size_t offset;
};

constexpr Fault kNoFault{CK_ErrNone, 0};

// Splits text into sign and digit runs, or the first malformed byte.
Fault ReadShape(const char* text, size_t length, Shape* shape) {
  size_t pos = 0;
  shape->negative = false;
  shape->count = 0;
  if (text[0] == '-' || text[0] == '+') {
    shape->negative = text[0] == '-';
    pos = 1;
  }
  for (;;) {
    Field field{pos, 0, 0, false};
    while (pos < length && IsDigit(text[pos])) {
      const auto digit = static_cast<uint64_t>(text[pos] - '0');
      if (field.value > (UINT64_MAX - digit) / 10) field.tooLarge = true;
      field.value = field.value * 10 + digit;
      ++pos;
    }
    field.digits = pos - field.start;
    if (field.digits == 0) return Fault{CK_ErrParseMalformed, pos};
    shape->fields[shape->count++] = field;
    if (pos == length) return kNoFault;
    if (!IsSeparator(text[pos]) || shape->count == kMaxFields) {
      return Fault{CK_ErrParseMalformed, pos};
    }
    ++pos;
  }
}

// The fields named from the right; absent ones are empty fields at 0.
struct Named {
  Field hours, minutes, seconds, frames;
};

Named NameFields(const Shape& shape) {
  const Field none{0, 0, 0, false};
  const Field* f = shape.fields;
  switch (shape.count) {
    case 1: return Named{none, none, none, f[0]};
    case 2: return Named{none, none, f[0], f[1]};
    case 3: return Named{none, f[0], f[1], f[2]};
    default: return Named{f[0], f[1], f[2], f[3]};
  }
}

// Fields with more digits than the text form has: the first digit too
// many.
Fault CheckDigits(const Named& f, uint32_t frameDigits) {
  if (f.minutes.digits > 2)
    return Fault{CK_ErrParseMalformed, f.minutes.start + 2};
  if (f.seconds.digits > 2)
    return Fault{CK_ErrParseMalformed, f.seconds.start + 2};
  if (f.frames.digits > frameDigits) {
    return Fault{CK_ErrParseMalformed, f.frames.start + frameDigits};
  }
  return kNoFault;
}

template <typename Rule>
Fault CheckRanges(const CK_TimecodeFormat& format, const Rule& rule,
                  const Named& f) {
  if (!RunsOnHours(format) && f.hours.value >= 24) {
    return Fault{CK_ErrParseFieldRange, f.hours.start};
  }
  if (f.minutes.value >= 60)
    return Fault{CK_ErrParseFieldRange, f.minutes.start};
  if (f.seconds.value >= 60)
    return Fault{CK_ErrParseFieldRange, f.seconds.start};
  if (f.frames.value >= rule.fps) {
    return Fault{CK_ErrParseFieldRange, f.frames.start};
  }
  return kNoFault;
}

// Byte-wise tests on 64-bit words, no carry crossing a byte: each byte of
// `mask` is 0xFF where a digit must stand.
constexpr uint64_t kOnes = 0x0101010101010101u;

constexpr bool AllDigits(uint64_t word, uint64_t mask) {
  const uint64_t high = 0xF0 * kOnes & mask;
  const uint64_t three = 0x30 * kOnes & mask;
  // High nibble 3, and a low nibble of at most 9: adding 6 must not carry
  // into the high nibble (where it is 3, the sum stays within its byte).
  return (word & high) == three && ((word + 6 * kOnes) & high) == three;
}

constexpr uint32_t ByteAt(uint64_t word, int index) {
  return static_cast<uint32_t>(word >> (8 * index)) & 0xFF;
}

constexpr uint32_t PairAt(uint64_t digits, int index) {
  return ByteAt(digits, index) * 10 + ByteAt(digits, index + 1);
}

// The form the writer gives, [sign] HH sep MM sep SS sep FF with two-digit
// hours and frameDigits frames, read as two words without the general
// split: the form nearly every text has. False, and nothing read, for any
// other text.
bool ReadWrittenForm(const char* text, size_t length, uint32_t frameDigits,
                     Shape* shape) {
  size_t sign = 0;
  if (length > 0 && (text[0] == '-' || text[0] == '+')) sign = 1;
  if (length != sign + 9 + frameDigits) return false;
  const char* p = text + sign;
  // "HH:MM:SS" as one word (byte 0 lowest), and the word of the last four
  // bytes, which hold the frames' separator and digits (with the seconds'
  // last digit before them when the frames have two).
  uint64_t head = 0;
  uint32_t tail = 0;
  std::memcpy(&head, p, 8);
  std::memcpy(&tail, p + 5 + frameDigits, 4);
  constexpr uint64_t kHeadDigits = 0xFFFF00FFFF00FFFFu;
  const uint64_t tailDigits = frameDigits == 3 ? 0xFFFFFF00u : 0xFFFF00FFu;
  const int tailSeparator = frameDigits == 3 ? 0 : 1;
  if (!AllDigits(head, kHeadDigits) || !AllDigits(tail, tailDigits) ||
      !IsSeparator(p[2]) || !IsSeparator(p[5]) ||
      !IsSeparator(static_cast<char>(ByteAt(tail, tailSeparator)))) {
    return false;
  }
  // '0' off the digits only: a '.' or ',' below it would borrow.
  const uint64_t digits = head - (0x30 * kOnes & kHeadDigits);
  const uint64_t last = tail - (0x30 * kOnes & tailDigits);
  uint64_t frames = PairAt(last, tailSeparator + 1);
  if (frameDigits == 3) frames = frames * 10 + ByteAt(last, 3);
  shape->negative = sign != 0 && text[0] == '-';
  shape->count = kMaxFields;
  shape->fields[0] = Field{sign, 2, PairAt(digits, 0), false};
  shape->fields[1] = Field{sign + 3, 2, PairAt(digits, 3), false};
  shape->fields[2] = Field{sign + 6, 2, PairAt(digits, 6), false};
  shape->fields[3] = Field{sign + 9, frameDigits, frames, false};
  return true;
}

// Reads the text into *label and its frame into *frame, or the fault.
template <typename Rule>
Fault ReadLabel(const CK_TimecodeFormat& format, const Rule& rule,
                const char* text, size_t length, Label* label, int64_t* frame) {
  if (length == 0) return Fault{CK_ErrParseEmpty, 0};
  Shape shape{};
  if (!ReadWrittenForm(text, length, rule.frameDigits, &shape)) {
    const Fault malformed = ReadShape(text, length, &shape);
    if (malformed.code != CK_ErrNone) return malformed;
  }
  const Named f = NameFields(shape);
  Fault fault = CheckDigits(f, rule.frameDigits);
  if (fault.code != CK_ErrNone) return fault;

  // Minutes, seconds and frames have at most three digits each, so only the
  // hours can be too large.
  const Label read{f.hours.value, static_cast<uint32_t>(f.minutes.value),
                   static_cast<uint32_t>(f.seconds.value),
                   static_cast<uint32_t>(f.frames.value), shape.negative};
  uint64_t magnitude = 0;
  if (f.hours.tooLarge || !JoinMagnitude(rule, read, &magnitude)) {
    return Fault{CK_ErrParseTooLarge, f.hours.start};
  }
  fault = CheckRanges(format, rule, f);
  if (fault.code != CK_ErrNone) return fault;
  if (IsSkipped(rule, read.minutes, read.seconds, read.frames)) {
    return Fault{CK_ErrParseNoSuchLabel, f.frames.start};
  }
  if (read.negative && magnitude != 0 && !AllowsNegative(format)) {
    return Fault{CK_ErrNegative, 0};
  }
  *label = read;
  const auto value = static_cast<int64_t>(magnitude);
  *frame = read.negative ? -value : value;
  return kNoFault;
}

// The checks and the call every reader shares; deliver(label, frame)
// writes the result.
template <typename Deliver>
int32_t Read(const CK_TimecodeFormat* format, const char* text, size_t length,
             size_t* errorOffset, Deliver&& deliver) {
  int32_t code = VerifyFormat(format);
  if (code != CK_ErrNone) return code;
  if (text == nullptr && length != 0) return CK_ErrNullPointer;
  const Fault fault = WithRule(*format, [&](const auto& rule) {
    Label label{};
    int64_t frame = 0;
    const Fault found = ReadLabel(*format, rule, text, length, &label, &frame);
    if (found.code == CK_ErrNone) deliver(label, frame);
    return found;
  });
  if (errorOffset != nullptr) {
    *errorOffset = fault.code == CK_ErrNone ? length : fault.offset;
  }
  return fault.code;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_TimecodeParse(const CK_TimecodeFormat* format, const char* text,
                         size_t length, int64_t* frame, size_t* errorOffset) {
  using namespace ck::timecode_internal;
  if (frame == nullptr) return CK_ErrNullPointer;
  return Read(
      format, text, length, errorOffset,
      [frame](const Label& /*label*/, int64_t found) { *frame = found; });
}

int32_t CK_TimecodeParseLabel(const CK_TimecodeFormat* format, const char* text,
                              size_t length, CK_TimecodeLabel* label,
                              size_t* errorOffset) {
  using namespace ck::timecode_internal;
  if (label == nullptr) return CK_ErrNullPointer;
  return Read(format, text, length, errorOffset,
              [label](const Label& found, int64_t /*frame*/) {
                *label = ToRecord(found);
              });
}

}  // extern "C"
