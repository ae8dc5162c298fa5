// Exact frame counts and quotients from the records, in 64-bit integers.
#include "time/wide.h"
#include "time/gcd.h"

namespace ck::time_internal {

bool WideFrameCount(const FR_Ratio& t, const FR_Ratio& d, bool roundUp,
                    uint64_t* count) {
  // |t| / |d| = |t.num| * d.den / (t.den * |d.num|), each product < 2^63.
  const uint64_t num = uint64_t{ValueMagnitude(t.num)} * d.den;
  const uint64_t den = uint64_t{t.den} * ValueMagnitude(d.num);
  if (den == 0 || d.den == 0) return false;
  uint64_t whole = num / den;
  if (roundUp && num % den != 0) ++whole;
  if (whole > kMaxExactCount) return false;
  *count = whole;
  return true;
}

int32_t WideQuotient(const FR_Ratio& a, const FR_Ratio& b, FR_Ratio* out) {
  if (a.den == 0 || b.den == 0) return FR_ErrZeroDen;
  if (b.num == 0) return FR_ErrDivByZero;
  // a / b = (a.num * b.den) / (a.den * b.num), the sign carried apart.
  uint64_t num = uint64_t{ValueMagnitude(a.num)} * b.den;
  uint64_t den = uint64_t{a.den} * ValueMagnitude(b.num);
  const bool negative = num != 0 && (a.num < 0) != (b.num < 0);
  const uint64_t g = Gcd(num, den);  // den != 0, so g >= 1
  num /= g;
  den /= g;
  const uint64_t maxNum = negative ? uint64_t{1} << 31 : INT32_MAX;
  if (num > maxNum || den > UINT32_MAX) return FR_ErrOverflow;
  const auto magnitude = static_cast<int64_t>(num);
  *out = FR_Ratio{static_cast<int32_t>(negative ? -magnitude : magnitude),
                  static_cast<uint32_t>(den)};
  return 0;
}

}  // namespace ck::time_internal
