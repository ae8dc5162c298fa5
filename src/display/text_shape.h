// Internal: the shape of a typed time, before any mode gives it a meaning.
//
// Every text form the display writes is, once the white space around it is
// taken off, an optional sign followed by one to four runs of decimal digits
// joined by single separator bytes: "-00;10;00;00", "0001+08", "-001+-8",
// "00024". The frames of a feet+frames pair may carry a minus sign of their
// own after the '+'. ReadShape splits a text into that shape and nothing
// more; text_reader.cpp decides what the fields mean in each mode.
#ifndef CK_SRC_DISPLAY_TEXT_SHAPE_H
#define CK_SRC_DISPLAY_TEXT_SHAPE_H

#include <cstddef>
#include <cstdint>

#include "labels/label_text.h"

namespace ck::display_internal {

// The most fields a time text has: hours, minutes, seconds, frames.
inline constexpr int kMaxShapeFields = 4;

// The largest number a field may hold: the magnitude of -2147483648, the
// most negative value a 32-bit component holds. A field beyond it sets
// tooLarge; the readers of each mode hold a number without a minus sign to
// 2147483647.
inline constexpr uint32_t kMaxFieldValue = 2147483648u;

struct TextShape {
  char sign = 0;       // '-', '+' or 0 when the text has no leading sign
  int fieldCount = 0;  // 1 to kMaxShapeFields
  uint32_t fields[kMaxShapeFields] = {};      // left to right, each capped
  char separators[kMaxShapeFields - 1] = {};  // separators[i] follows field i
  bool lastFieldNegative = false;  // a '-' right after the last separator
  bool tooLarge = false;           // some field exceeded kMaxFieldValue
};

enum class ShapeResult { kOk, kEmpty, kMalformed };

// Splits text[0, length) into *shape. Reads no byte at or past length and
// accepts any bytes (embedded zeros included). White space (space, tab,
// line feed, carriage return, vertical tab, form feed) is allowed only
// around the whole text. A separator is any of : ; . , + and must stand
// between two runs of digits; a '-' may follow only the last separator and
// only when that separator is '+'. A field of any number of digits is read
// without overflow: its value stops at kMaxFieldValue or below and tooLarge is
// set. Returns kEmpty for a null text or one of nothing but white space,
// kMalformed for any other text that does not have the shape. *shape is
// cleared first and filled as the scan goes, so after kEmpty it is empty
// and after kMalformed it holds the fields read before the fault; the
// readers use it only after kOk.
ShapeResult ReadShape(const char* text, size_t length, TextShape* shape);

// The shape the display writes timecode in, with two-digit fields: the
// label layer's record of the writer's form (negative, hours, minutes,
// seconds and frames, each 0 to 99).
using FixedTimecodeShape = labels_internal::WrittenLabel;

// The fast path of ReadShape for the one shape [-]HH?MM?SS?FF, each ? any
// of : ; . , (not '+'), with nothing around it: exactly 11 bytes, or 12
// with the '-'. The label layer's reader of the form its writer gives
// (labels/label_text.h) checks and converts it as two words; no byte at or
// past length is read. Returns true and fills *shape for such a text, for
// which ReadShape gives kOk, sign '-' or none, four fields and no flag set;
// returns false, with *shape unwritten, for every other text.
bool ReadFixedTimecodeShape(const char* text, size_t length,
                            FixedTimecodeShape* shape);

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_TEXT_SHAPE_H
