// Splitting a typed time into sign, digit fields and separators.
//
// The scan walks a [begin, end) byte range once; every read is guarded by
// the end, so a text needs no terminating zero and may hold any bytes.
// Digits are read by the label layer's scanner, which stops a value at the
// field bound, so no run of digits can overflow.
#include "display/text_shape.h"

#include "labels/label_text.h"
#include "labels/scanner.h"

namespace ck::display_internal {

namespace {

bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

// The label separators, and the '+' of feet+frames: the display reads
// every mode's text with one shape.
bool IsSeparator(unsigned char c) {
  return labels_internal::IsSeparator(static_cast<char>(c)) || c == '+';
}

// A run of the text's bytes, [begin, end).
struct ByteRange {
  const unsigned char* begin;
  const unsigned char* end;
};

// The bytes of the text without the white space around it.
ByteRange Trim(const unsigned char* begin, const unsigned char* end) {
  while (begin != end && IsSpace(*begin)) ++begin;
  while (end != begin && IsSpace(*(end - 1))) --end;
  return ByteRange{begin, end};
}

// Reads a run of one or more digits at *at into *value, capped just past
// kMaxFieldValue. Returns false when *at holds no digit.
bool ReadField(ByteRange* at, uint32_t* value, bool* tooLarge) {
  const auto* text = reinterpret_cast<const char*>(at->begin);
  const auto length = static_cast<size_t>(at->end - at->begin);
  const labels_internal::DigitRun run =
      labels_internal::ReadDigits(text, length, 0, kMaxFieldValue);
  if (run.count() == 0) return false;
  at->begin += run.end;
  if (run.tooLarge) *tooLarge = true;
  *value = static_cast<uint32_t>(run.value);
  return true;
}

}  // namespace

ShapeResult ReadShape(const char* text, size_t length, TextShape* shape) {
  *shape = TextShape{};
  if (text == nullptr) return ShapeResult::kEmpty;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  ByteRange at = Trim(bytes, bytes + length);
  if (at.begin == at.end) return ShapeResult::kEmpty;

  if (*at.begin == '-' || *at.begin == '+') {
    shape->sign = static_cast<char>(*at.begin);
    ++at.begin;
  }
  for (;;) {
    if (shape->fieldCount > 0 &&
        shape->separators[shape->fieldCount - 1] == '+' && at.begin != at.end &&
        *at.begin == '-') {
      shape->lastFieldNegative = true;
      ++at.begin;
    }
    if (!ReadField(&at, &shape->fields[shape->fieldCount], &shape->tooLarge)) {
      return ShapeResult::kMalformed;
    }
    ++shape->fieldCount;
    if (at.begin == at.end) break;
    if (shape->lastFieldNegative || shape->fieldCount == kMaxShapeFields ||
        !IsSeparator(*at.begin)) {
      return ShapeResult::kMalformed;
    }
    shape->separators[shape->fieldCount - 1] = static_cast<char>(*at.begin);
    ++at.begin;
  }
  return ShapeResult::kOk;
}

bool ReadFixedTimecodeShape(const char* text, size_t length,
                            FixedTimecodeShape* shape) {
  // The writer's form of the label layer, two-digit frames: HH?MM?SS?FF,
  // with a '-' or none (the display writes no '+'), read as two words.
  if (text == nullptr) return false;
  return labels_internal::ReadWrittenForm<false>(text, length, 2, shape);
}

}  // namespace ck::display_internal
