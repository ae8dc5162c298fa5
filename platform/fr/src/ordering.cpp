// Exact comparison of ratios and the selections built on it: lesser,
// greater, clamp to a range and clamp to a span.
//
// Ratios with a denominator of 0 are ordered below every valid ratio and
// equal to one another; the selections refuse them.
#include "FR.h"
#include "ratio_math.h"

namespace fr = ck::fr_internal;

namespace {

// Writes to *out the ratio that Clamp chooses among value, low and high;
// all three valid.
void ClampValid(FR_Ratio value, FR_Ratio low, FR_Ratio high, FR_Ratio* out) {
  if (fr::CompareValid(value, low) < 0) {
    *out = low;
  } else if (fr::CompareValid(value, high) > 0) {
    *out = high;
  } else {
    *out = value;
  }
}

}  // namespace

extern "C" {

int32_t FR_CompareRatio(const FR_Ratio* a, const FR_Ratio* b, int32_t* sign) {
  const FR_Ratio left = *a;
  const FR_Ratio right = *b;
  if (left.den == 0 || right.den == 0) {
    *sign = int32_t{left.den != 0} - int32_t{right.den != 0};
    return FR_ErrZeroDen;
  }
  *sign = fr::CompareValid(left, right);
  return FR_ErrNone;
}

int32_t FR_MinRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  const FR_Ratio left = *a;
  const FR_Ratio right = *b;
  if (left.den == 0 || right.den == 0) return FR_ErrZeroDen;
  *out = fr::CompareValid(right, left) < 0 ? right : left;
  return FR_ErrNone;
}

int32_t FR_MaxRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  const FR_Ratio left = *a;
  const FR_Ratio right = *b;
  if (left.den == 0 || right.den == 0) return FR_ErrZeroDen;
  *out = fr::CompareValid(right, left) > 0 ? right : left;
  return FR_ErrNone;
}

int32_t FR_ClipRatio(const FR_Ratio* value, const FR_Ratio* low,
                     const FR_Ratio* high, FR_Ratio* out) {
  const FR_Ratio v = *value;
  const FR_Ratio lo = *low;
  const FR_Ratio hi = *high;
  if (v.den == 0 || lo.den == 0 || hi.den == 0) return FR_ErrZeroDen;
  ClampValid(v, lo, hi, out);
  return FR_ErrNone;
}

int32_t FR_ClipRatioToSpan(const FR_Ratio* value, const FR_Ratio* start,
                           const FR_Ratio* duration, FR_Ratio* out) {
  const FR_Ratio v = *value;
  const FR_Ratio first = *start;
  const FR_Ratio length = *duration;
  if (v.den == 0 || first.den == 0 || length.den == 0) return FR_ErrZeroDen;
  FR_Ratio end{};
  const int32_t code = fr::AddValid(first, length, &end);
  if (code != FR_ErrNone) return code;
  if (length.num < 0) {
    ClampValid(v, end, first, out);
  } else {
    ClampValid(v, first, end, out);
  }
  return FR_ErrNone;
}

}  // extern "C"
