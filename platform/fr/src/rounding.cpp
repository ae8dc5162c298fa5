// The two rounding services: a double to the nearest integer, and an
// integer to the nearest multiple of a step.
#include <climits>
#include <cmath>

#include "FR.h"
#include "ratio_math.h"

namespace fr = ck::fr_internal;

extern "C" {

long FR_RoundDoubleSafe(double x) {
  if (std::isnan(x)) return 0;
  // Every x at or beyond a bound rounds to the bound or past it; inside
  // them the rounded value converts to long without overflow.
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<long>(std::round(x));  // round: ties away from zero
}

long FR_RoundToNearestMult(long value, long multiple) {
  if (multiple == 0) return value;
  // In 128 bits |multiple| (up to 2^63) and every intermediate are exact.
  const fr::Int128 step = multiple < 0 ? -fr::Int128{multiple} : multiple;
  const fr::Int128 v = value;
  // Floor division: value = q * step + r with 0 <= r < step.
  fr::Int128 q = v / step;
  fr::Int128 r = v % step;
  if (r < 0) {
    r += step;
    --q;
  }
  fr::Int128 rounded = q * step;
  if (2 * r >= step) rounded += step;  // ties toward plus infinity
  // The neighbouring multiple on the other side of value is in range.
  if (rounded > LONG_MAX) rounded -= step;
  if (rounded < LONG_MIN) rounded += step;
  return static_cast<long>(rounded);
}

}  // extern "C"
