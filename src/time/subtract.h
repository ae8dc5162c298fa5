// Internal: the one negation and subtraction every subtracting function of
// the package goes through (CK_SubTime, the subtracting operators, the spans
// and the display's start-time subtraction).
#ifndef CK_SRC_TIME_SUBTRACT_H
#define CK_SRC_TIME_SUBTRACT_H

#include <cstdint>

#include "FR.h"

namespace ck::time_internal {

// Writes -in to *out. A numerator of -2147483648 has no 32-bit negation:
// the ratio is reduced first (an even denominator halves it), and when the
// numerator is still -2147483648 the result cannot be held. Returns 0,
// FR_ErrOverflow, or the reduction's code; *out is written only on success.
int32_t Negate(const FR_Ratio& in, FR_Ratio* out);

// Writes *out = a - b through FR_AddRatio(a, -b). A b of -2147483648 over
// an odd denominator cannot be negated; a - b is then computed as -(b - a),
// which is exact whenever a - b can be held. Returns 0 or a service's code
// (FR_ErrOverflow when the difference cannot be held); *out is written only
// on success. out may alias a or b.
int32_t SubtractRatio(const FR_Ratio& a, const FR_Ratio& b, FR_Ratio* out);

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_SUBTRACT_H
