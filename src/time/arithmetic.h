// Internal: the four arithmetic computations that the C functions and the
// operators share.
//
// Each hands copies of its operands to the ratio services and stores the
// result, or the invalid time on failure, only after the services return,
// so that out may be one of the operands. Each returns the code.
#ifndef CK_SRC_TIME_ARITHMETIC_H
#define CK_SRC_TIME_ARITHMETIC_H

#include <cstdint>

#include "CK.h"
#include "time/ratio.h"
#include "time/subtract.h"

namespace ck::time_internal {

inline int32_t Add(const FR_Ratio& a, const FR_Ratio& b, CK_Time* out) {
  FR_Ratio sum{};
  return StoreResult(FR_AddRatio(&a, &b, &sum, FR_Exact), sum, out);
}

inline int32_t Subtract(const FR_Ratio& a, const FR_Ratio& b, CK_Time* out) {
  FR_Ratio difference{};
  return StoreResult(SubtractRatio(a, b, &difference), difference, out);
}

inline int32_t Multiply(const FR_Ratio& a, const FR_Ratio& b, CK_Time* out) {
  FR_Ratio product{};
  return StoreResult(FR_MulRatio(&a, &b, &product, FR_Exact), product, out);
}

// a × (1 / b). When the reciprocal fails for a b of 0 or of scale 0, *out is
// left as it was; when it overflows 32 bits, the quotient is formed exactly
// in 64-bit integers instead, and only a quotient that cannot be held gives
// FR_ErrOverflow and the invalid time.
int32_t Divide(const FR_Ratio& a, const FR_Ratio& b, CK_Time* out);

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_ARITHMETIC_H
