// Restating a time at another scale, and reducing it to lowest terms.
//
// A restatement whose exact numerator overflows raises the service's flag
// with code 0; the package then reduces the source and retries once without
// a flag, so a second overflow comes back as FR_ErrOverflow.
#include "CK.h"
#include "time/ratio.h"

namespace {

using ck::time_internal::ToRatio;
using ck::time_internal::ToTime;

}  // namespace

extern "C" {

int32_t CK_ConvTime(const CK_Time* src, uint32_t newScale, CK_Time* out,
                    int32_t mode) {
  const FR_Ratio source = ToRatio(*src);
  FR_Ratio converted = ToRatio(*out);
  bool overflow = false;
  int32_t rc = FR_ConvRatio(&source, newScale, &converted, mode, &overflow);
  if (rc == 0 && overflow) {
    rc = FR_ReduceRatio(&source, &converted, 0);
    if (rc == 0) {
      rc = FR_ConvRatio(&converted, newScale, &converted, mode, nullptr);
    }
  }
  *out = ToTime(converted);
  return rc;
}

int32_t CK_ShortConvTime(CK_Time src, uint32_t newScale, int32_t* newValue) {
  bool overflow = false;
  int32_t rc = FR_ShortConvRatio(ToRatio(src), newScale, newValue, &overflow);
  if (rc != 0 || !overflow) return rc;
  FR_Ratio reduced = ToRatio(src);
  rc = FR_ReduceRatio(&reduced, &reduced, 0);
  if (rc != 0) return rc;
  return FR_ShortConvRatio(reduced, newScale, newValue, nullptr);
}

int32_t CK_ReduceTime(const CK_Time* src, CK_Time* out, int32_t mode) {
  const FR_Ratio source = ToRatio(*src);
  FR_Ratio reduced = ToRatio(*out);
  const int32_t rc = FR_ReduceRatio(&source, &reduced, mode);
  *out = ToTime(reduced);
  return rc;
}

}  // extern "C"
