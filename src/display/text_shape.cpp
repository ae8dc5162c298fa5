// Splitting a typed time into sign, digit fields and separators.
//
// The scan walks a [begin, end) byte range once; every read is guarded by
// the end, so a text needs no terminating zero and may hold any bytes.
// Digits are read by the label layer's scanner, which stops a value at the
// field bound, so no run of digits can overflow.
#include "display/text_shape.h"

#include "labels/scanner.h"
#include "labels/text_words.h"

namespace ck::display_internal {

using labels_internal::AllDigits;
using labels_internal::AllSeparators;
using labels_internal::ByteAt;
using labels_internal::LoadWord;
using labels_internal::PairValues;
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
  constexpr size_t kFieldsLength = 11;  // HH?MM?SS?FF
  if (text == nullptr) return false;
  const bool negative = length == kFieldsLength + 1 && text[0] == '-';
  if (length != kFieldsLength && !negative) return false;
  const char* fields = negative ? text + 1 : text;
  // Both words hold digits at bytes 0, 1, 3, 4, 6, 7 and separators at 2
  // and 5: HH?MM?SS and, three bytes on, MM?SS?FF, which ends at the text's
  // end. The tail's last separator (byte 5) joins the head's two in the
  // head's byte 0, so that one test covers all three.
  const uint64_t head = LoadWord(fields);
  const uint64_t tail = LoadWord(fields + 3);
  constexpr uint64_t kDigits = 0xFFFF00FFFF00FFFFu;
  constexpr uint64_t kSeparators = ~kDigits;
  const uint64_t separators = (head & kSeparators) | (tail >> 40 & 0xFF);
  // &= on bools, not &&: one branch on the whole test.
  bool fixed = AllDigits(head, kDigits);
  fixed &= AllDigits(tail, kDigits);
  fixed &= AllSeparators(separators, kSeparators | 0xFF);
  if (!fixed) return false;
  const uint64_t headPairs = PairValues(head, kDigits);
  shape->negative = negative;
  shape->hours = ByteAt(headPairs, 0);
  shape->minutes = ByteAt(headPairs, 3);
  shape->seconds = ByteAt(headPairs, 6);
  shape->frames = ByteAt(PairValues(tail, kDigits), 6);
  return true;
}

}  // namespace ck::display_internal
