// Internal: how times cross to the ratio services.
//
// CK_Time and FR_Ratio have one layout (value/num, scale/den). The package
// hands the services copies of the caller's records rather than casting one
// record type to the other: the copies compile to register moves (the
// BM_Time_ benchmarks measure the functions with them) and keep the code
// free of type punning. Outputs are copied back only after the
// service returns, which is also what lets an output alias an input.
#ifndef CK_SRC_TIME_RATIO_H
#define CK_SRC_TIME_RATIO_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK.h"
#include "FR.h"

namespace ck::time_internal {

inline FR_Ratio ToRatio(const CK_Time& t) { return FR_Ratio{t.value, t.scale}; }

// A copy of the record as one 8-byte word: where the service is inlined,
// a field-by-field copy let the compiler store the result as two 32-bit
// halves, which a caller reading the record whole cannot forward from.
inline CK_Time ToTime(const FR_Ratio& r) {
  static_assert(sizeof(CK_Time) == sizeof(FR_Ratio) &&
                    offsetof(CK_Time, value) == offsetof(FR_Ratio, num) &&
                    offsetof(CK_Time, scale) == offsetof(FR_Ratio, den),
                "CK_Time and FR_Ratio have one layout");
  CK_Time t;
  std::memcpy(&t, &r, sizeof t);
  return t;
}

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
