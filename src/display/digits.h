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

// The most digits a 64-bit magnitude has (18446744073709551615).
inline constexpr int kMaxDigits = 20;

// Writes magnitude in decimal with at least minDigits digits, leading zeros
// making up the difference, and returns the end of what it wrote (no zero
// terminator). Writes at most max(minDigits, 20) characters.
inline char* WriteUnsigned(char* out, uint64_t magnitude, int minDigits) {
  char digits[kMaxDigits];
  char* const end = digits + kMaxDigits;
  char* first = end;
  while (magnitude >= 100) {
    const auto pair = static_cast<size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    first -= 2;
    std::memcpy(first, &kDigitPairs.text[pair], 2);
  }
  if (magnitude >= 10) {
    first -= 2;
    std::memcpy(first, &kDigitPairs.text[static_cast<size_t>(magnitude) * 2],
                2);
  } else {
    *--first = static_cast<char>('0' + magnitude);
  }
  const auto count = static_cast<int>(end - first);
  for (int i = count; i < minDigits; ++i) *out++ = '0';
  std::memcpy(out, first, static_cast<size_t>(count));
  return out + count;
}

// Writes value with at least minDigits digits, preceded by '-' when it is
// negative (every long, LONG_MIN included).
inline char* WriteSigned(char* out, long value, int minDigits) {
  const auto bits = static_cast<uint64_t>(value);
  if (value >= 0) return WriteUnsigned(out, bits, minDigits);
  *out++ = '-';
  return WriteUnsigned(out, 0 - bits, minDigits);
}

// "%1.<precision>ld" (precision >= 1): at least precision digits; the width
// of 1 never pads, as the text is never shorter.
inline char* WriteWithPrecision(char* out, long value, int precision) {
  return WriteSigned(out, value, precision);
}

// "%0<width>ld": zero-padded to width characters, a minus sign counting
// toward the width ("%04ld" of -1 is "-001").
inline char* WriteZeroPadded(char* out, long value, int width) {
  return WriteSigned(out, value, value < 0 ? width - 1 : width);
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_DIGITS_H
