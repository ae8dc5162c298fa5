// Internal: eight bytes of text as one 64-bit word, tested and converted
// byte by byte without a loop.
//
// A word is loaded with LoadWord: byte 0 of the text is the word's lowest
// byte on every platform. A mask has 0xFF in each byte a test looks at and
// 0 elsewhere. The arithmetic never carries from one byte into the next,
// so each byte's answer is its own.
#ifndef CK_SRC_LABELS_TEXT_WORDS_H
#define CK_SRC_LABELS_TEXT_WORDS_H

#include <cstdint>
#include <cstring>

namespace ck::labels_internal {

inline constexpr uint64_t kOnes = 0x0101010101010101u;

// text[0, 8) as a word, text[0] lowest. The caller has 8 bytes there.
inline uint64_t LoadWord(const char* text) {
  uint64_t word = 0;
  std::memcpy(&word, text, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

// Whether every masked byte is an ASCII digit.
constexpr bool AllDigits(uint64_t word, uint64_t mask) {
  const uint64_t high = 0xF0 * kOnes & mask;
  const uint64_t three = 0x30 * kOnes & mask;
  // High nibble 3, and a low nibble of at most 9: adding 6 must not carry
  // into the high nibble (where it is 3, the sum stays within its byte).
  return (word & high) == three && ((word + 6 * kOnes) & high) == three;
}

// Byte index of word.
constexpr uint32_t ByteAt(uint64_t word, int index) {
  return static_cast<uint32_t>(word >> (8 * index)) & 0xFF;
}

// The two digits at index and index + 1 of a word whose digit bytes hold
// 0 to 9 (the '0' taken off), as a number.
constexpr uint32_t PairAt(uint64_t digits, int index) {
  return ByteAt(digits, index) * 10 + ByteAt(digits, index + 1);
}

// The masked digit bytes with '0' taken off, the other bytes as they were:
// subtracting only where a digit stands, so no byte below '0' borrows.
constexpr uint64_t DigitValues(uint64_t word, uint64_t mask) {
  return word - (0x30 * kOnes & mask);
}

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_TEXT_WORDS_H
