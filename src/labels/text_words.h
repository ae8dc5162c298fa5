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

// Bits set where a masked byte is not an ASCII digit (0 when all are), so
// that the tests of several words join with | and one test for zero.
constexpr uint64_t NotDigits(uint64_t word, uint64_t mask) {
  const uint64_t high = 0xF0 * kOnes & mask;
  const uint64_t three = 0x30 * kOnes & mask;
  // High nibble 3, and a low nibble of at most 9: adding 6 must not carry
  // into the high nibble (where it is 3, the sum stays within its byte).
  return ((word & high) ^ three) | (((word + 6 * kOnes) & high) ^ three);
}

// Whether every masked byte is an ASCII digit.
constexpr bool AllDigits(uint64_t word, uint64_t mask) {
  return NotDigits(word, mask) == 0;
}

// 0x80 in each byte of word that is not 0, else 0: exact for every byte
// (no borrow crosses a byte, unlike the usual zero-byte test).
constexpr uint64_t NonZeroBytes(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F * kOnes;
  return (((word & kLow7) + kLow7) | word) & 0x80 * kOnes;
}

// Bits set where a masked byte is not one of the separators : ; . , (0
// when all are), and whether all are. The pairs ':' ';' (0x3A 0x3B) and
// ',' '.' (0x2C 0x2E) differ only in their lowest bit and in their second
// bit.
constexpr uint64_t NotSeparators(uint64_t word, uint64_t mask) {
  const uint64_t notColon = NonZeroBytes((word | kOnes) ^ 0x3B * kOnes);
  const uint64_t notPoint = NonZeroBytes((word | 2 * kOnes) ^ 0x2E * kOnes);
  return notColon & notPoint & mask;
}

constexpr bool AllSeparators(uint64_t word, uint64_t mask) {
  return NotSeparators(word, mask) == 0;
}

// Byte index of word.
constexpr uint32_t ByteAt(uint64_t word, int index) {
  return static_cast<uint32_t>(word >> (8 * index)) & 0xFF;
}

// For a word whose masked bytes are digits: byte i of the result is the
// two-digit number of bytes i and i + 1 wherever both are masked ("59" at
// bytes i, i + 1 gives 59 at byte i). The unmasked bytes count as 0, and
// no byte of the result exceeds 99, so none carries.
constexpr uint64_t PairValues(uint64_t word, uint64_t mask) {
  const uint64_t values = word & (0x0F * kOnes & mask);  // '0' to '9': 0 to 9
  return values * 10 + (values >> 8);
}

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_TEXT_WORDS_H
