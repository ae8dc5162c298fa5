// Sums, differences, products and quotients of times.
//
// The sum, difference and product are flattened: every call in them is
// inlined where its body is visible, which with link-time optimisation and
// the library's own ratio services makes each one frame from the records
// to the stored result (the inliner's limits would otherwise keep the
// service a call; BM_Time_AddEqualScale shows the difference). Services a
// host substitutes (CK_FR_LIBRARY) are called as before. Each starts on a
// 64-byte boundary: where a change elsewhere in the library moved
// CK_AddTime by 32 bytes, the same instructions ran its different-scale
// sums 30% slower (BM_Time_AddDifferentScale, 15.5 against 20.2 ns).
#include "time/arithmetic.h"

#include "time/wide.h"

namespace ck::time_internal {

int32_t Divide(const FR_Ratio& a, const FR_Ratio& b, CK_Time* out) {
  FR_Ratio reciprocal{};
  const int32_t rc = FR_RecipRatio(&b, &reciprocal, 0);
  if (rc == FR_ErrOverflow) {
    // 1 / b needs more than 32 bits ({1, 4294967295} has 4294967295/1),
    // but a / b may not.
    FR_Ratio quotient{};
    return StoreResult(WideQuotient(a, b, &quotient), quotient, out);
  }
  if (rc != 0) return rc;  // the output stays as it was
  return Multiply(a, reciprocal, out);
}

}  // namespace ck::time_internal

using ck::time_internal::ToRatio;

extern "C" {

[[gnu::flatten, gnu::aligned(64)]] int32_t CK_AddTime(const CK_Time* a,
                                                      const CK_Time* b,
                                                      CK_Time* out) {
  return ck::time_internal::Add(ToRatio(*a), ToRatio(*b), out);
}

[[gnu::flatten, gnu::aligned(64)]] int32_t CK_SubTime(const CK_Time* a,
                                                      const CK_Time* b,
                                                      CK_Time* out) {
  return ck::time_internal::Subtract(ToRatio(*a), ToRatio(*b), out);
}

[[gnu::flatten, gnu::aligned(64)]] int32_t CK_MulTime(const CK_Time* a,
                                                      const CK_Time* b,
                                                      CK_Time* out) {
  return ck::time_internal::Multiply(ToRatio(*a), ToRatio(*b), out);
}

int32_t CK_DivTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  return ck::time_internal::Divide(ToRatio(*a), ToRatio(*b), out);
}

}  // extern "C"
