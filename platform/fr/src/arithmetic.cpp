// Exact sum, product, reciprocal and reduction of ratios.
//
// Every result is computed exactly in 64-bit (sum of cross products:
// 128-bit) integers and then brought to lowest terms once; whether the
// fields hold it is decided on the reduced result only. A sum over one
// denominator that divides a media scale (or is such a divisor times a
// power of two), and a reduction over one, cancel known prime factors
// without a division (reduction.h); every other result is divided by its
// gcd.
//
// Inputs need not be in lowest terms (3003/90000 is a valid time), so a
// sum or product is reduced by the gcd of the whole result. Cancelling
// across first (Knuth's method for sums, cross-cancellation for products)
// reaches lowest terms only from reduced inputs, and would still need that
// final gcd here; it costs more gcds and divisions than it saves
// (BM_Time_AddDifferentScale, BM_Time_Mul), so the result is formed
// directly and reduced once. The gcd's first step is a
// remainder by the denominator, so its work is bounded by the
// denominator's width.
#include "FR.h"
#include "ratio_math.h"
#include "reduction.h"

namespace ck::fr_internal {

int32_t AddValid(FR_Ratio a, FR_Ratio b, FR_Ratio* out) {
  if (a.den == b.den) {
    // One denominator: the numerators add in 64 bits, no cross products.
    return StoreReducedSignedOver(int64_t{a.num} + int64_t{b.num}, a.den, out);
  }
  // Each cross product is below 2^63 in magnitude, their sum below 2^64,
  // the product of the denominators below 2^64.
  const int64_t aPart = int64_t{a.num} * int64_t{b.den};
  const int64_t bPart = int64_t{b.num} * int64_t{a.den};
  const Int128 sum = Int128{aPart} + Int128{bPart};
  const bool negative = sum < 0;
  const auto magnitude = static_cast<uint64_t>(negative ? -sum : sum);
  return StoreReduced(negative, magnitude, uint64_t{a.den} * b.den, out);
}

}  // namespace ck::fr_internal

namespace fr = ck::fr_internal;

extern "C" {

int32_t FR_AddRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t /*mode*/) {
  const FR_Ratio left = *a;
  const FR_Ratio right = *b;
  // Over one denominator (the common case) one test serves both.
  const bool zeroDen =
      left.den == right.den ? left.den == 0 : (left.den == 0 || right.den == 0);
  if (zeroDen) return FR_ErrZeroDen;
  return fr::AddValid(left, right, out);
}

int32_t FR_MulRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t /*mode*/) {
  const FR_Ratio left = *a;
  const FR_Ratio right = *b;
  if (left.den == 0 || right.den == 0) return FR_ErrZeroDen;
  const uint64_t num =
      uint64_t{fr::Magnitude32(left.num)} * fr::Magnitude32(right.num);
  return fr::StoreReduced((left.num < 0) != (right.num < 0), num,
                          uint64_t{left.den} * right.den, out);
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
  return fr::StoreReducedSignedOver(value.num, value.den, out);
}

}  // extern "C"
