// Internal: numbers written as printf's %ld conversions write them.
//
// The display texts are short runs of small numbers, and formatted printing
// spends most of its time parsing the format (BM_Printf_FourFieldTimecode,
// one snprintf of a timecode, against BM_Display_FormatDropFrame2997, the
// whole display call). These writers produce the same characters with the
// label layer's digit writers: the padding rules are the two the display's
// texts use, a precision (at least so many digits, the sign extra) and a
// zero-padded width (the sign counts toward it and stands before the
// zeros).
#ifndef CK_SRC_DISPLAY_DIGITS_H
#define CK_SRC_DISPLAY_DIGITS_H

#include <cstdint>

#include "labels/digits.h"

namespace ck::display_internal {

using labels_internal::UnsignedLength;
using labels_internal::WritePair;
using labels_internal::WriteUnsigned;

// |value| as an unsigned word, every long (LONG_MIN included).
constexpr uint64_t Magnitude(long value) {
  const auto bits = static_cast<uint64_t>(value);
  return value < 0 ? 0 - bits : bits;
}

// The characters WriteSigned writes.
constexpr int SignedLength(long value, int minDigits) {
  return (value < 0 ? 1 : 0) + UnsignedLength(Magnitude(value), minDigits);
}

// Writes value with at least minDigits digits, preceded by '-' when it is
// negative (every long, LONG_MIN included).
inline char* WriteSigned(char* out, long value, int minDigits) {
  if (value < 0) *out++ = '-';
  return WriteUnsigned(out, Magnitude(value), minDigits);
}

// "%1.<precision>ld" (precision >= 1): at least precision digits; the width
// of 1 never pads, as the text is never shorter.
inline char* WriteWithPrecision(char* out, long value, int precision) {
  return WriteSigned(out, value, precision);
}

// The digits "%0<width>ld" pads to: the sign takes one place of the width.
constexpr int ZeroPaddedDigits(long value, int width) {
  return value < 0 ? width - 1 : width;
}

// "%0<width>ld": zero-padded to width characters, a minus sign counting
// toward the width ("%04ld" of -1 is "-001").
inline char* WriteZeroPadded(char* out, long value, int width) {
  return WriteSigned(out, value, ZeroPaddedDigits(value, width));
}

// The characters WriteWithPrecision and WriteZeroPadded write.
constexpr int PrecisionLength(long value, int precision) {
  return SignedLength(value, precision);
}
constexpr int ZeroPaddedLength(long value, int width) {
  return SignedLength(value, ZeroPaddedDigits(value, width));
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_DIGITS_H
