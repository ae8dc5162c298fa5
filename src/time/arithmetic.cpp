// Sums, differences, products and quotients of times.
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

int32_t CK_AddTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  return ck::time_internal::Add(ToRatio(*a), ToRatio(*b), out);
}

int32_t CK_SubTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  return ck::time_internal::Subtract(ToRatio(*a), ToRatio(*b), out);
}

int32_t CK_MulTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  return ck::time_internal::Multiply(ToRatio(*a), ToRatio(*b), out);
}

int32_t CK_DivTime(const CK_Time* a, const CK_Time* b, CK_Time* out) {
  return ck::time_internal::Divide(ToRatio(*a), ToRatio(*b), out);
}

}  // extern "C"
