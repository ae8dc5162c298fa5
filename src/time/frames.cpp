// Counting whole frames in a time.
//
// The count is |time| / |frame duration|, formed exactly as time × (1 /
// duration) by the ratio services and then divided in unsigned 32-bit
// integers. Signs are taken off before the ratio work, except for a value of
// -2147483648, which has no 32-bit magnitude: it goes in negative and the
// magnitude of the product's numerator (at most 2^31, which an unsigned word
// holds) is taken instead.
//
// The reciprocal or the product can overflow 32 bits while the count itself
// is small (72 s of 29.97 media on the 1001/30000 grid, counted in frames of
// 100/2997 s). Only for that overflow the count is taken again from the two
// records in 64-bit integers (WideFrameCount), which is exact for every
// count a double holds exactly, up to 2^53; any other failure of a service
// is returned as it came.
//
// The count is an integer throughout (CountWholeFrames, which the display
// calls); only the exported CK_CountFramesFloat turns it into a double.
#include "time/frames.h"

#include "CK.h"
#include "time/ratio.h"
#include "time/wide.h"

namespace ck::time_internal {
namespace {

// The record with its value's sign removed where 32 bits allow it: every
// value but -2147483648, which stays as it is (see above).
FR_Ratio WithoutSign(const CK_Time& t) {
  FR_Ratio r = ToRatio(t);
  if (r.num < 0 && r.num != INT32_MIN) r.num = -r.num;
  return r;
}

// The count through the services: |time| × (1 / |duration|), divided.
int32_t CountThroughRatios(const FR_Ratio& time, const FR_Ratio& duration,
                           bool roundUp, uint64_t* count) {
  FR_Ratio reciprocal = duration;
  int32_t rc = FR_RecipRatio(&reciprocal, &reciprocal, 0);
  if (rc != 0) return rc;
  FR_Ratio product{};
  rc = FR_MulRatio(&time, &reciprocal, &product, FR_Exact);
  if (rc != 0) return rc;
  if (product.den == 0) return FR_ErrZeroDen;  // never divide by zero

  const uint32_t num = ValueMagnitude(product.num);
  uint32_t frames = 0;
  if (num != 0) {
    frames = roundUp ? (num - 1) / product.den + 1 : num / product.den;
  }
  *count = frames;
  return 0;
}

}  // namespace

int32_t CountWholeFrames(const CK_Time& time, const CK_Time& frameDuration,
                         bool roundUp, uint64_t* count) {
  const FR_Ratio timeWithoutSign = WithoutSign(time);
  const FR_Ratio durationWithoutSign = WithoutSign(frameDuration);
  const int32_t rc =
      CountThroughRatios(timeWithoutSign, durationWithoutSign, roundUp, count);
  if (rc != FR_ErrOverflow) return rc;
  if (!WideFrameCount(timeWithoutSign, durationWithoutSign, roundUp, count)) {
    return rc;
  }
  return 0;
}

}  // namespace ck::time_internal

extern "C" {

// Every count is at most 2^53, which a double holds exactly.
int32_t CK_CountFramesFloat(const CK_Time* time, const CK_Time* frameDuration,
                            bool roundUp, double* count) {
  uint64_t frames = 0;
  const int32_t rc = ck::time_internal::CountWholeFrames(*time, *frameDuration,
                                                         roundUp, &frames);
  if (rc == 0) *count = static_cast<double>(frames);
  return rc;
}

int32_t CK_CountFrames(const CK_Time* time, const CK_Time* frameDuration,
                       bool roundUp, long* count) {
  double frames = 0.0;
  const int32_t rc = CK_CountFramesFloat(time, frameDuration, roundUp, &frames);
  if (rc == 0) *count = static_cast<long>(frames);
  return rc;
}

}  // extern "C"
