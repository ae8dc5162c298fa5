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
  Field named[kMaxFields] = {};
  const int first = kMaxFields - shape.count;
  for (int i = 0; i < shape.count; ++i) named[first + i] = shape.fields[i];
  return Named{named[0], named[1], named[2], named[3]};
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

// Reads the text into *label and its frame into *frame, or the fault.
template <typename Rule>
Fault ReadLabel(const CK_TimecodeFormat& format, const Rule& rule,
                const char* text, size_t length, Label* label, int64_t* frame) {
  if (length == 0) return Fault{CK_ErrParseEmpty, 0};
  Shape shape{};
  Fault fault = ReadShape(text, length, &shape);
  if (fault.code != CK_ErrNone) return fault;
  const Named f = NameFields(shape);
  fault = CheckDigits(f, rule.frameDigits);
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
