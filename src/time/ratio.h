// Internal: how times cross to the ratio services.
//
// CK_Time and FR_Ratio have one layout (value/num, scale/den). The package
// hands the services copies of the caller's records rather than casting one
// record type to the other: the copies cost nothing after optimisation and
// keep the code free of type punning. Outputs are copied back only after the
// service returns, which is also what lets an output alias an input.
#ifndef CK_SRC_TIME_RATIO_H
#define CK_SRC_TIME_RATIO_H

#include <cstdint>

#include "CK.h"
#include "FR.h"

namespace ck::time_internal {

inline FR_Ratio ToRatio(const CK_Time& t) { return FR_Ratio{t.value, t.scale}; }

inline CK_Time ToTime(const FR_Ratio& r) { return CK_Time{r.num, r.den}; }

// value 0x80000000 over scale 0: what a time output holds after a failure.
inline constexpr CK_Time kInvalidTime{INT32_MIN, 0};

// Stores a service's result, or the invalid time when rc is not 0, and
// passes the code on: the one way a computed time reaches an output.
inline int32_t StoreResult(int32_t rc, const FR_Ratio& result, CK_Time* out) {
  *out = rc == 0 ? ToTime(result) : kInvalidTime;
  return rc;
}

// Whether a 64-bit count or long fits a 32-bit value.
constexpr bool FitsInt32(int64_t n) { return n >= INT32_MIN && n <= INT32_MAX; }

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_RATIO_H
