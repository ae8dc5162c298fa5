// Internal: decimal digits, written two at a time.
//
// Label texts are short runs of small numbers. Digits come two at a time
// from a table of the pairs "00" to "99"; a number takes at least so many
// digits, leading zeros making up the difference. Every text writer of
// the library (timecode labels, feet+frames, the display's printf-style
// texts) writes its digits with these.
#ifndef CK_SRC_LABELS_DIGITS_H
#define CK_SRC_LABELS_DIGITS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ck::labels_internal {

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

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_DIGITS_H
