// Intersection and union of time spans (a start and a duration each).
//
// Both combine two spans in five chained ratio calls: the two ends, the
// greater and then the lesser of a pair of bounds, and the difference that
// is the combined duration. They differ only in which bounds go to the
// greater and the lesser: the intersection runs from the later start to the
// earlier end, the union from the earlier start to the later end. Every
// input is copied before the first call, so an output may be an input.
#include <cstdint>

#include "CK.h"
#include "time/ratio.h"
#include "time/subtract.h"

namespace {

using ck::time_internal::kInvalidTime;
using ck::time_internal::ToRatio;
using ck::time_internal::ToTime;

enum class Combination { kIntersection, kUnion };

int32_t CombineSpans(Combination combination, const CK_Time& start1,
                     const CK_Time& duration1, const CK_Time& start2,
                     const CK_Time& duration2, CK_Time* resultStart,
                     CK_Time* resultDuration) {
  const FR_Ratio s1 = ToRatio(start1);
  const FR_Ratio d1 = ToRatio(duration1);
  const FR_Ratio s2 = ToRatio(start2);
  const FR_Ratio d2 = ToRatio(duration2);

  FR_Ratio e1{};
  int32_t rc = FR_AddRatio(&s1, &d1, &e1, FR_Exact);
  if (rc != 0) return rc;
  FR_Ratio e2{};
  rc = FR_AddRatio(&s2, &d2, &e2, FR_Exact);
  if (rc != 0) return rc;

  const bool unite = combination == Combination::kUnion;
  FR_Ratio greater{};
  rc =
      unite ? FR_MaxRatio(&e1, &e2, &greater) : FR_MaxRatio(&s1, &s2, &greater);
  if (rc != 0) return rc;
  FR_Ratio lesser{};
  rc = unite ? FR_MinRatio(&s1, &s2, &lesser) : FR_MinRatio(&e1, &e2, &lesser);
  if (rc != 0) return rc;

  const FR_Ratio& start = unite ? lesser : greater;
  const FR_Ratio& end = unite ? greater : lesser;
  FR_Ratio difference{};
  rc = ck::time_internal::SubtractRatio(end, start, &difference);

  // A span that ends before it starts has no length. The invalid time of a
  // failed subtraction is negative too and so becomes 0/0.
  CK_Time duration = rc == 0 ? ToTime(difference) : kInvalidTime;
  if (duration.value < 0) duration.value = 0;
  *resultStart = ToTime(start);
  *resultDuration = duration;
  return rc;
}

}  // namespace

extern "C" {

int32_t CK_IntersectSpanTime(const CK_Time* start1, const CK_Time* duration1,
                             const CK_Time* start2, const CK_Time* duration2,
                             CK_Time* resultStart, CK_Time* resultDuration) {
  return CombineSpans(Combination::kIntersection, *start1, *duration1, *start2,
                      *duration2, resultStart, resultDuration);
}

int32_t CK_UnionSpanTime(const CK_Time* start1, const CK_Time* duration1,
                         const CK_Time* start2, const CK_Time* duration2,
                         CK_Time* resultStart, CK_Time* resultDuration) {
  return CombineSpans(Combination::kUnion, *start1, *duration1, *start2,
                      *duration2, resultStart, resultDuration);
}

}  // extern "C"
