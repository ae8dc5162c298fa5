// Comparison, lesser and greater, and clipping of times.
//
// The selecting services write the output themselves; on failure the
// package overwrites whatever they left with the invalid time.
#include "CK.h"
#include "time/ratio.h"

// Each selection starts as the caller's record, so a service that succeeds
// without writing leaves it as it was.
using ck::time_internal::StoreResult;
using ck::time_internal::ToRatio;

extern "C" {

int32_t CK_MinTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  const FR_Ratio ra = ToRatio(*a);
  const FR_Ratio rb = ToRatio(*b);
  FR_Ratio selected = ToRatio(*out);
  return StoreResult(FR_MinRatio(&ra, &rb, &selected), selected, out);
}

int32_t CK_MaxTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  const FR_Ratio ra = ToRatio(*a);
  const FR_Ratio rb = ToRatio(*b);
  FR_Ratio selected = ToRatio(*out);
  return StoreResult(FR_MaxRatio(&ra, &rb, &selected), selected, out);
}

int32_t CK_ClipTime(const CK_Time* t, const CK_Time* low, const CK_Time* high,
                    CK_Time* out) {
  const FR_Ratio rt = ToRatio(*t);
  const FR_Ratio rlow = ToRatio(*low);
  const FR_Ratio rhigh = ToRatio(*high);
  FR_Ratio selected = ToRatio(*out);
  return StoreResult(FR_ClipRatio(&rt, &rlow, &rhigh, &selected), selected,
                     out);
}

int32_t CK_SpanClipTime(const CK_Time* t, const CK_Time* start,
                        const CK_Time* duration, CK_Time* out) {
  const FR_Ratio rt = ToRatio(*t);
  const FR_Ratio rstart = ToRatio(*start);
  const FR_Ratio rduration = ToRatio(*duration);
  FR_Ratio selected = ToRatio(*out);
  return StoreResult(FR_ClipRatioToSpan(&rt, &rstart, &rduration, &selected),
                     selected, out);
}

int32_t CK_CompareTime(const CK_Time* a, const CK_Time* b, int32_t* sign) {
  const FR_Ratio ra = ToRatio(*a);
  const FR_Ratio rb = ToRatio(*b);
  return FR_CompareRatio(&ra, &rb, sign);
}

}  // extern "C"
