// Internal: exact results in 64-bit integers where the ratio services'
// 32-bit route overflows although the answer itself fits.
//
// Frame counting forms |time| × (1 / |duration|) and division forms
// a × (1 / b) through the services. Either intermediate can need more than
// 32 bits (1 / {1, 4294967295} is 4294967295/1) while the final count or
// quotient is small. These helpers compute the same exact answer from the
// records directly: every product of a 32-bit value magnitude (at most
// 2^31) and a 32-bit scale is below 2^63, so unsigned 64-bit words hold it.
#ifndef CK_SRC_TIME_WIDE_H
#define CK_SRC_TIME_WIDE_H

#include <cstdint>

#include "FR.h"

namespace ck::time_internal {

// |v| as an unsigned word, defined for every value, -2147483648 included.
constexpr uint32_t ValueMagnitude(int32_t v) {
  const auto bits = static_cast<uint32_t>(v);
  return v < 0 ? 0u - bits : bits;
}

// The largest whole count a double holds exactly: 2^53.
inline constexpr uint64_t kMaxExactCount = uint64_t{1} << 53;

// Writes floor(|t| / |d|), or the ceiling when roundUp is set, to *count.
// Returns false (and writes nothing) when t's scale, d's value or d's scale
// is 0, or the count exceeds kMaxExactCount.
bool WideFrameCount(const FR_Ratio& t, const FR_Ratio& d, bool roundUp,
                    uint64_t* count);

// Writes a / b in lowest terms to *out. Returns 0, FR_ErrZeroDen (a scale of
// 0 in either), FR_ErrDivByZero (b is 0) or FR_ErrOverflow (the quotient
// does not fit the fields); *out is written only on success.
int32_t WideQuotient(const FR_Ratio& a, const FR_Ratio& b, FR_Ratio* out);

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_WIDE_H
