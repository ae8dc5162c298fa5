// Internal: the integer primitives every ratio service is written on.
//
// A service works on the magnitude and sign of a numerator separately, in
// 64-bit unsigned integers (128-bit where a product of two 64-bit values
// arises), and brings the result back to an FR_Ratio only through Store,
// the one place that checks the fields can hold it. The fields hold a
// numerator magnitude of at most 2147483647 (positive) or 2147483648
// (negative) and a denominator in [1, 4294967295].
#ifndef CK_PLATFORM_FR_SRC_RATIO_MATH_H
#define CK_PLATFORM_FR_SRC_RATIO_MATH_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FR.h"

namespace ck::fr_internal {

// 128-bit integers for the few products that need them (the builtin type is
// a GCC/Clang extension; __extension__ keeps -Wpedantic quiet).
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr uint64_t kMaxPositiveNum = 2147483647u;
constexpr uint64_t kMaxNegativeNum = 2147483648u;
constexpr uint64_t kMaxDen = 4294967295u;

// The largest numerator magnitude the fields hold for a sign. By
// arithmetic, not a selection: callers test a sign that is as good as
// random.
constexpr uint64_t MaxNumMagnitude(bool negative) {
  static_assert(kMaxNegativeNum == kMaxPositiveNum + 1, "two's complement");
  return kMaxPositiveNum + uint64_t{negative};
}

// |v| without overflow, also for INT64_MIN. By arithmetic, not a branch:
// the sign of a sum is as good as random. With m all ones, (v ^ m) - m is
// -v.
constexpr uint64_t Magnitude(int64_t v) {
  const uint64_t negative = 0 - static_cast<uint64_t>(v < 0);
  return (static_cast<uint64_t>(v) ^ negative) - negative;
}

// |v| of a numerator field, also for -2147483648.
constexpr uint32_t Magnitude32(int32_t v) {
  return v < 0 ? 0 - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

// Count of trailing zero bits of v != 0, for 32- and 64-bit words.
constexpr int TrailingZeros(uint32_t v) { return __builtin_ctz(v); }
constexpr int TrailingZeros(uint64_t v) { return __builtin_ctzll(v); }

// Greatest common divisor by the mixed binary Euclid method (Sedjelmaci,
// 2009): each round takes one remainder (u mod v), replaces v by v minus
// that remainder and strips the factors of two from both. Both operands
// stay odd after the common power of two is set aside, so stripping keeps
// the gcd, and every round shrinks them by many bits: far fewer rounds than
// the plain binary method, which removes about two bits per round, on the
// operands the services meet (a sum or product against a denominator;
// BM_Time_AddDifferentScale, BM_Time_Mul).
// 64-bit operands continue in 32-bit words as soon as both fit.
// Gcd(0, v) is v; Gcd(0, 0) is 0.
template <class Word>
constexpr Word MixedBinaryGcd(Word u, Word v) {
  if (u == 0) return v;
  if (v == 0) return u;
  const int uTwos = TrailingZeros(u);
  const int vTwos = TrailingZeros(v);
  const int shift = uTwos < vTwos ? uTwos : vTwos;
  u >>= uTwos;
  v >>= vTwos;
  for (;;) {
    if (u < v) {
      const Word t = u;
      u = v;
      v = t;
    }
    if constexpr (sizeof(Word) > sizeof(uint32_t)) {
      // Both fit 32 bits now (u is the larger): finish in 32-bit words.
      if ((u >> 32) == 0) {
        return Word{MixedBinaryGcd(static_cast<uint32_t>(u),
                                   static_cast<uint32_t>(v))}
               << shift;
      }
    }
    if (v == 1) return Word{1} << shift;
    u %= v;  // gcd(u, v) = gcd(u mod v, v) = gcd(u mod v, v - u mod v)
    if (u == 0) return v << shift;
    v -= u;  // > 0: the remainder is below v
    u >>= TrailingZeros(u);
    v >>= TrailingZeros(v);
  }
}

// The 64-bit gcd. Operands that fit 32 bits use 32-bit words (narrower
// divisions are faster: BM_Time_AddDifferentScale); a wide operand against
// a narrow one takes one
// wide remainder first, which leaves both narrow.
constexpr uint64_t Gcd(uint64_t u, uint64_t v) {
  if (u < v) {
    const uint64_t t = u;
    u = v;
    v = t;
  }
  if (v == 0) return u;
  if ((u >> 32) != 0 && (v >> 32) == 0) u %= v;
  if ((u >> 32) == 0) {
    return MixedBinaryGcd(static_cast<uint32_t>(u), static_cast<uint32_t>(v));
  }
  return MixedBinaryGcd(u, v);
}

// n / d (d != 0), in a 32-bit division when both fit 32 bits: narrower
// divisions take fewer cycles (BM_Time_AddEqualScale, BM_Time_Mul).
constexpr uint64_t DivideWord(uint64_t n, uint64_t d) {
  if ((n >> 32) == 0 && (d >> 32) == 0) {
    // d is not 0 and fits 32 bits, so its low word is not 0; the analyzer
    // does not follow the shift test.
    // NOLINTNEXTLINE(clang-analyzer-core.DivideZero)
    return static_cast<uint32_t>(n) / static_cast<uint32_t>(d);
  }
  return n / d;
}

// Writes r to *out as one 64-bit store where the record is laid out as
// one little-endian word (num in the low half). Callers copy an output
// record as one word; two 32-bit field stores in front of that load stall
// it (the processor cannot forward two stores into one load), which cost
// more than the arithmetic on the fast paths (BM_Time_AddEqualScale).
inline void StoreRecord(FR_Ratio r, FR_Ratio* out) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  static_assert(sizeof(FR_Ratio) == sizeof(uint64_t) &&
                    offsetof(FR_Ratio, num) == 0 &&
                    offsetof(FR_Ratio, den) == sizeof(int32_t),
                "FR_Ratio is two 32-bit words, num first");
  const uint64_t word = (uint64_t{r.den} << 32) | static_cast<uint32_t>(r.num);
  std::memcpy(out, &word, sizeof word);
#else
  *out = r;
#endif
}

// Writes the ratio (negative ? -magnitude : magnitude) / den to *out when
// the fields hold it, as it stands (not reduced). den must not be 0.
// Returns 0 or FR_ErrOverflow (then *out is not written). The sign is
// applied by arithmetic, not a branch: it is as good as random.
inline int32_t Store(bool negative, uint64_t magnitude, uint64_t den,
                     FR_Ratio* out) {
  if (magnitude > MaxNumMagnitude(negative) || den > kMaxDen) {
    return FR_ErrOverflow;
  }
  // With sign all ones, (m ^ sign) - sign is -m; with sign 0 it is m.
  // |value| <= 2^31: no overflow.
  const int64_t sign = -int64_t{negative};
  const int64_t value = (static_cast<int64_t>(magnitude) ^ sign) - sign;
  StoreRecord(FR_Ratio{static_cast<int32_t>(value), static_cast<uint32_t>(den)},
              out);
  return FR_ErrNone;
}

// A numerator magnitude and a denominator, as the reductions pass them.
struct Terms {
  uint64_t magnitude;
  uint64_t den;
};

// t in lowest terms by the gcd (a zero magnitude gives 0/1). t.den must
// not be 0.
inline Terms ReduceByGcd(Terms t) {
  const uint64_t g = Gcd(t.magnitude, t.den);
  if (g > 1) {  // g is at least 1: den is not 0
    t.magnitude = DivideWord(t.magnitude, g);
    t.den = DivideWord(t.den, g);
  }
  return t;
}

// As Store, after bringing the ratio to lowest terms (a zero numerator
// gives 0/1). den must not be 0.
inline int32_t StoreReduced(bool negative, uint64_t magnitude, uint64_t den,
                            FR_Ratio* out) {
  const Terms t = ReduceByGcd(Terms{magnitude, den});
  return Store(negative, t.magnitude, t.den, out);
}

// The exact sum a + b in lowest terms; both denominators non-zero. Returns
// 0 or FR_ErrOverflow (then *out is not written). out may alias a or b.
int32_t AddValid(FR_Ratio a, FR_Ratio b, FR_Ratio* out);

// -1, 0 or +1 as a < b, a == b, a > b; both denominators non-zero. Exact:
// each cross product is below 2^63 in magnitude, so 64 bits hold it. One
// path for every pair: the two multiplications run side by side and cost
// less than a branch that singles out equal denominators (BM_Time_Compare,
// BM_Operator_Less).
constexpr int CompareValid(FR_Ratio a, FR_Ratio b) {
  const int64_t left = int64_t{a.num} * int64_t{b.den};
  const int64_t right = int64_t{b.num} * int64_t{a.den};
  return (left > right) - (left < right);
}

}  // namespace ck::fr_internal

#endif  // CK_PLATFORM_FR_SRC_RATIO_MATH_H
