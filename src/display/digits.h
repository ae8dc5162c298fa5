// Internal: decimal digits written as printf's %ld conversions write them.
//
// The display texts are short runs of small numbers, and formatted printing
// spends most of its time parsing the format (BM_Printf_FourFieldTimecode,
// one snprintf of a timecode, against BM_Display_FormatDropFrame2997, the
// whole display call). These writers produce the same
// characters directly: digits come two at a time from a table of the pairs
// "00" to "99", and the padding rules are the two the texts use, a
// precision (at least so many digits, the sign extra) and a zero-padded
// width (the sign counts toward it and stands before the zeros).
#ifndef CK_SRC_DISPLAY_DIGITS_H
#define CK_SRC_DISPLAY_DIGITS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ck::display_internal {

struct DigitPairs {
  char text[200];  // "00" "01" ... "99", without separators
};

constexpr DigitPairs MakeDigitPairs() {
  DigitPairs pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs.text[2 * i] = static_cast<char>('0' + i / 10);
    pairs.text[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}

inline constexpr DigitPairs kDigitPairs = MakeDigitPairs();

// Writes value (below 100) as two digits, "07" for 7, and returns the end.
inline char* WritePair(char* out, uint32_t value) {
  std::memcpy(out, &kDigitPairs.text[size_t{2} * value], 2);
  return out + 2;
}

// The most digits a 64-bit magnitude has (18446744073709551615).
inline constexpr int kMaxDigits = 20;

// The decimal digits of magnitude: 1 for 0.
constexpr int DigitCount(uint64_t magnitude) {
  int count = 1;
  for (uint64_t bound = 10; count < kMaxDigits && magnitude >= bound;
       bound *= 10) {
    ++count;
  }
  return count;
}

// Writes the last `count` decimal digits of magnitude to out[0, count),
// leading zeros where it has fewer, from the right, two at a time.
inline void WriteDigits(char* out, uint64_t magnitude, int count) {
  char* p = out + count;
  for (; count >= 2; count -= 2) {
    p -= 2;
    WritePair(p, static_cast<uint32_t>(magnitude % 100));
    magnitude /= 100;
  }
  if (count != 0) *--p = static_cast<char>('0' + magnitude % 10);
}

// The characters WriteUnsigned writes.
constexpr int UnsignedLength(uint64_t magnitude, int minDigits) {
  const int digits = DigitCount(magnitude);
  return digits < minDigits ? minDigits : digits;
}

// Writes magnitude in decimal with at least minDigits digits, leading zeros
// making up the difference, and returns the end of what it wrote (no zero
// terminator). Writes exactly UnsignedLength(magnitude, minDigits)
// characters, straight into out.
inline char* WriteUnsigned(char* out, uint64_t magnitude, int minDigits) {
  const int count = UnsignedLength(magnitude, minDigits);
  WriteDigits(out, magnitude, count);
  return out + count;
}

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
