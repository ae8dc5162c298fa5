// Counting whole frames in a time.
//
// The count is |time| / |frame duration|, formed exactly as time × (1 /
// duration) by the ratio services and then divided in unsigned 32-bit
// integers. Signs are taken off before the ratio work, except for a value of
// -2147483648, which has no 32-bit magnitude: it goes in negative and the
// magnitude of the product's numerator (at most 2^31, which an unsigned word
// holds) is taken instead. The count therefore lies in [0, 2^31].
#include "CK.h"
#include "time/ratio.h"

namespace {

using ck::time_internal::ToRatio;

// The record with its value's sign removed where 32 bits allow it.
FR_Ratio Magnitude(const CK_Time& t) {
  FR_Ratio r = ToRatio(t);
  if (r.num < 0 && r.num != INT32_MIN) r.num = -r.num;
  return r;
}

// |num| as an unsigned word, defined for every numerator.
uint32_t UnsignedMagnitude(int32_t num) {
  const auto bits = static_cast<uint32_t>(num);
  return num < 0 ? 0u - bits : bits;
}

}  // namespace

extern "C" {

int32_t CK_CountFramesFloat(const CK_Time* time, const CK_Time* frameDuration,
                            bool roundUp, double* count) {
  const FR_Ratio magnitude = Magnitude(*time);
  FR_Ratio reciprocal = Magnitude(*frameDuration);
  int32_t rc = FR_RecipRatio(&reciprocal, &reciprocal, 0);
  if (rc != 0) return rc;
  FR_Ratio product{};
  rc = FR_MulRatio(&magnitude, &reciprocal, &product, FR_Exact);
  if (rc != 0) return rc;
  if (product.den == 0) return FR_ErrZeroDen;  // never divide by zero

  const uint32_t num = UnsignedMagnitude(product.num);
  uint32_t frames = 0;
  if (num != 0) {
    frames = roundUp ? (num - 1) / product.den + 1 : num / product.den;
  }
  *count = static_cast<double>(frames);
  return 0;
}

int32_t CK_CountFrames(const CK_Time* time, const CK_Time* frameDuration,
                       bool roundUp, long* count) {
  double frames = 0.0;
  const int32_t rc = CK_CountFramesFloat(time, frameDuration, roundUp, &frames);
  if (rc == 0) *count = static_cast<long>(frames);
  return rc;
}

}  // extern "C"
