// Negation and subtraction of ratios without signed overflow.
//
// Subtraction adds the negated subtrahend. The only numerator without a
// 32-bit negation is -2147483648 (= -2^31). Over an even denominator it
// reduces to -2^30/(den/2), which negates. Over an odd denominator -2^31/den
// is already in lowest terms and 2^31/den cannot be held, but a - b may
// still fit (1/3 - (-2^31/3) = (2^31 + 1)/3), so it is computed as -(b - a).
// When b - a has the numerator -2^31 itself, a - b = 2^31/den cannot be
// held and the overflow is the right answer.
#include "time/subtract.h"

namespace ck::time_internal {

int32_t Negate(const FR_Ratio& in, FR_Ratio* out) {
  if (in.num != INT32_MIN) {
    *out = FR_Ratio{-in.num, in.den};
    return 0;
  }
  FR_Ratio reduced{};
  const int32_t rc = FR_ReduceRatio(&in, &reduced, 0);
  if (rc != 0) return rc;
  if (reduced.num == INT32_MIN) return FR_ErrOverflow;
  *out = FR_Ratio{-reduced.num, reduced.den};
  return 0;
}

int32_t SubtractRatio(const FR_Ratio& a, const FR_Ratio& b, FR_Ratio* out) {
  FR_Ratio negatedB{};
  int32_t rc = Negate(b, &negatedB);
  if (rc == 0) return FR_AddRatio(&a, &negatedB, out, FR_Exact);
  if (rc != FR_ErrOverflow) return rc;

  // b is -2^31 over an odd denominator.
  FR_Ratio negatedA{};
  rc = Negate(a, &negatedA);
  if (rc == FR_ErrOverflow) {
    // a is -2^31 over an odd denominator too: a - b is 0 when the
    // denominators agree, and otherwise 2^32·k/(odd), which cannot be held.
    if (a.den != b.den) return FR_ErrOverflow;
    *out = FR_Ratio{0, 1};
    return 0;
  }
  if (rc != 0) return rc;
  FR_Ratio reversed{};
  rc = FR_AddRatio(&b, &negatedA, &reversed, FR_Exact);
  if (rc != 0) return rc;
  return Negate(reversed, out);
}

}  // namespace ck::time_internal
