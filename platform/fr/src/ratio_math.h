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

#include <cstdint>

#include "FR.h"

namespace ck::fr_internal {

// 128-bit integers for the few products that need them (the builtin type is
// a GCC/Clang extension; __extension__ keeps -Wpedantic quiet).
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr uint64_t kMaxPositiveNum = 2147483647u;
constexpr uint64_t kMaxNegativeNum = 2147483648u;
constexpr uint64_t kMaxDen = 4294967295u;

// The largest numerator magnitude the fields hold for a sign.
constexpr uint64_t MaxNumMagnitude(bool negative) {
  return negative ? kMaxNegativeNum : kMaxPositiveNum;
}

// |v| without overflow, also for INT64_MIN.
constexpr uint64_t Magnitude(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// |v| of a numerator field, also for -2147483648.
constexpr uint32_t Magnitude32(int32_t v) {
  return v < 0 ? 0 - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

// Trailing zero bits of a non-zero value.
constexpr int CountTrailingZeros(uint32_t v) { return __builtin_ctz(v); }
constexpr int CountTrailingZeros(uint64_t v) { return __builtin_ctzll(v); }

// Greatest common divisor by the binary (Stein) method: shifts and
// subtractions only, no division. Each step replaces two odd values by the
// smaller and their difference with its trailing zeros removed. The shift
// is counted on the wrapped difference v - u, which has the trailing zeros
// of |v - u|, so it does not wait for the absolute value (the top bit keeps
// the count defined when the difference is 0, where it is not used).
// Gcd(0, v) is v; Gcd(0, 0) is 0.
template <typename Unsigned>
constexpr Unsigned BinaryGcd(Unsigned u, Unsigned v) {
  if (u == 0) return v;
  if (v == 0) return u;
  constexpr Unsigned kTopBit = Unsigned{1} << (sizeof(Unsigned) * 8 - 1);
  int zeros = CountTrailingZeros(u);
  const int vZeros = CountTrailingZeros(v);
  const int shift = zeros < vZeros ? zeros : vZeros;
  v >>= vZeros;
  do {
    u >>= zeros;
    zeros = CountTrailingZeros(static_cast<Unsigned>((v - u) | kTopBit));
    const Unsigned low = u < v ? u : v;
    u = u < v ? v - u : u - v;
    v = low;
  } while (u != 0);
  return v << shift;
}

// Greatest common divisor: one Euclidean step brings the larger operand
// below the smaller, then the binary method runs on values no wider than
// the smaller one. Denominators are usually far smaller than the numerators
// and products they meet, so this bounds the work by the denominator.
template <typename Unsigned>
constexpr Unsigned Gcd(Unsigned u, Unsigned v) {
  if (u == 0 || v == 0) return u | v;
  if (u > v) {
    u %= v;
  } else {
    v %= u;
  }
  return BinaryGcd(u, v);
}

// Writes the ratio (negative ? -magnitude : magnitude) / den to *out when
// the fields hold it, as it stands (not reduced). den must not be 0.
// Returns 0 or FR_ErrOverflow (then *out is not written).
inline int32_t Store(bool negative, uint64_t magnitude, uint64_t den,
                     FR_Ratio* out) {
  if (magnitude > MaxNumMagnitude(negative) || den > kMaxDen) {
    return FR_ErrOverflow;
  }
  const auto signedMagnitude = static_cast<int64_t>(magnitude);
  out->num =
      static_cast<int32_t>(negative ? -signedMagnitude : signedMagnitude);
  out->den = static_cast<uint32_t>(den);
  return FR_ErrNone;
}

// As Store, after bringing the ratio to lowest terms (a zero numerator
// gives 0/1). den must not be 0.
inline int32_t StoreReduced(bool negative, uint64_t magnitude, uint64_t den,
                            FR_Ratio* out) {
  const uint64_t g = Gcd(magnitude, den);
  if (g != 1) {
    magnitude /= g;
    den /= g;
  }
  return Store(negative, magnitude, den, out);
}

// The exact sum a + b in lowest terms; both denominators non-zero. Returns
// 0 or FR_ErrOverflow (then *out is not written). out may alias a or b.
int32_t AddValid(FR_Ratio a, FR_Ratio b, FR_Ratio* out);

// -1, 0 or +1 as a < b, a == b, a > b; both denominators non-zero. Exact:
// each cross product is below 2^63 in magnitude, so 64 bits hold it.
constexpr int CompareValid(FR_Ratio a, FR_Ratio b) {
  if (a.den == b.den) return (a.num > b.num) - (a.num < b.num);
  const int64_t left = int64_t{a.num} * int64_t{b.den};
  const int64_t right = int64_t{b.num} * int64_t{a.den};
  return (left > right) - (left < right);
}

}  // namespace ck::fr_internal

#endif  // CK_PLATFORM_FR_SRC_RATIO_MATH_H
