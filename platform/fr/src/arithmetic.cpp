// Exact sum, product, reciprocal and reduction of ratios.
//
// Every result is computed exactly in 64-bit (sum of cross products:
// 128-bit) integers and then brought to lowest terms; whether the fields
// hold it is decided on the reduced result only.
#include "FR.h"
#include "ratio_math.h"

namespace ck::fr_internal {

int32_t AddValid(FR_Ratio a, FR_Ratio b, FR_Ratio* out) {
  if (a.den == b.den) {
    // One denominator: the numerators add in 64 bits, no cross products.
    const int64_t sum = int64_t{a.num} + int64_t{b.num};
    return StoreReduced(sum < 0, Magnitude(sum), a.den, out);
  }
  // a/d1 + b/d2 over the least common denominator d1 * (d2 / g): each cross
  // product is below 2^63 in magnitude, their sum below 2^64.
  const uint32_t g = Gcd32(a.den, b.den);
  const uint32_t aScale = b.den / g;
  const uint32_t bScale = a.den / g;
  const Int128 sum = Int128{int64_t{a.num} * int64_t{aScale}} +
                     Int128{int64_t{b.num} * int64_t{bScale}};
  const bool negative = sum < 0;
  const auto magnitude = static_cast<uint64_t>(negative ? -sum : sum);
  const uint64_t den = uint64_t{a.den} * aScale;
  return StoreReduced(negative, magnitude, den, out);
}

}  // namespace ck::fr_internal

namespace fr = ck::fr_internal;

extern "C" {

int32_t FR_AddRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t /*mode*/) {
  const FR_Ratio left = *a;
  const FR_Ratio right = *b;
  if (left.den == 0 || right.den == 0) return FR_ErrZeroDen;
  return fr::AddValid(left, right, out);
}

int32_t FR_MulRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t /*mode*/) {
  const FR_Ratio left = *a;
  const FR_Ratio right = *b;
  if (left.den == 0 || right.den == 0) return FR_ErrZeroDen;
  // Cancel across before multiplying, so that the products stay small; a
  // factor an input shares with its own denominator is removed after.
  const uint32_t leftNum = fr::Magnitude32(left.num);
  const uint32_t rightNum = fr::Magnitude32(right.num);
  const uint32_t g1 = fr::Gcd32(leftNum, right.den);
  const uint32_t g2 = fr::Gcd32(rightNum, left.den);
  const uint64_t num = uint64_t{leftNum / g1} * (rightNum / g2);
  const uint64_t den = uint64_t{left.den / g2} * (right.den / g1);
  return fr::StoreReduced((left.num < 0) != (right.num < 0), num, den, out);
}

int32_t FR_RecipRatio(const FR_Ratio* in, FR_Ratio* out, int32_t /*mode*/) {
  const FR_Ratio value = *in;
  if (value.den == 0) return FR_ErrZeroDen;
  if (value.num == 0) return FR_ErrDivByZero;
  return fr::StoreReduced(value.num < 0, value.den, fr::Magnitude32(value.num),
                          out);
}

int32_t FR_ReduceRatio(const FR_Ratio* in, FR_Ratio* out, int32_t /*mode*/) {
  const FR_Ratio value = *in;
  if (value.den == 0) return FR_ErrZeroDen;
  return fr::StoreReduced(value.num < 0, fr::Magnitude32(value.num), value.den,
                          out);
}

}  // extern "C"
