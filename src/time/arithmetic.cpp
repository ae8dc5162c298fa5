// Sums, differences, products and quotients of times.
//
// Each function runs the same frame: call the service into a temporary,
// then write the temporary (or, on failure, the invalid time) into the
// caller's output. Writing only after the service returns is what lets the
// output be one of the inputs.
//
// The sum, difference and product are flattened: every call in them is
// inlined where its body is visible, which with link-time optimisation and
// the library's own ratio services makes each one frame from the records
// to the stored result. (The inliner's limits would otherwise keep the
// service a call.) Services a host substitutes (CK_FR_LIBRARY) are
// called as before.
#include "CK.h"
#include "time/ratio.h"
#include "time/subtract.h"

namespace {

using ck::time_internal::kInvalidTime;
using ck::time_internal::ToRatio;
using ck::time_internal::ToTime;

// Stores the service's result or the invalid time, and passes the code on.
int32_t Finish(int32_t rc, const FR_Ratio& result, CK_Time* out) {
  *out = rc == 0 ? ToTime(result) : kInvalidTime;
  return rc;
}

}  // namespace

extern "C" {

[[gnu::flatten]] int32_t CK_AddTime(const CK_Time* a, const CK_Time* b,
                                    CK_Time* out) {
  const FR_Ratio ra = ToRatio(*a);
  const FR_Ratio rb = ToRatio(*b);
  FR_Ratio sum{};
  return Finish(FR_AddRatio(&ra, &rb, &sum, FR_Exact), sum, out);
}

[[gnu::flatten]] int32_t CK_SubTime(const CK_Time* a, const CK_Time* b,
                                    CK_Time* out) {
  FR_Ratio difference{};
  const int32_t rc =
      ck::time_internal::SubtractRatio(ToRatio(*a), ToRatio(*b), &difference);
  return Finish(rc, difference, out);
}

[[gnu::flatten]] int32_t CK_MulTime(const CK_Time* a, const CK_Time* b,
                                    CK_Time* out) {
  const FR_Ratio ra = ToRatio(*a);
  const FR_Ratio rb = ToRatio(*b);
  FR_Ratio product{};
  return Finish(FR_MulRatio(&ra, &rb, &product, FR_Exact), product, out);
}

int32_t CK_DivTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  const FR_Ratio ra = ToRatio(*a);
  const FR_Ratio rb = ToRatio(*b);
  FR_Ratio reciprocal{};
  const int32_t rc = FR_RecipRatio(&rb, &reciprocal, 0);
  if (rc != 0) return rc;  // the output stays as it was
  FR_Ratio quotient{};
  return Finish(FR_MulRatio(&ra, &reciprocal, &quotient, FR_Exact), quotient,
                out);
}

}  // extern "C"
