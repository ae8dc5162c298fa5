// The ratio nearest to a double: the simplest one that converts back to it
// (search/simplest_fraction.h), within the fields' limits.
#include <cmath>

#include "FR.h"
#include "ratio_math.h"
#include "simplest_fraction.h"

namespace fr = ck::fr_internal;

namespace {

using ck::fraction_search::Fraction;

// Magnitudes below this round to 0/1: 0/1 is nearer to them than
// 1/4294967295, the smallest positive ratio of the fields.
constexpr double kTiny = 0x1p-34;

}  // namespace

extern "C" {

int32_t FR_FpLong2Ratio(double seconds, FR_Ratio* out, bool* overflow) {
  const bool negative = std::signbit(seconds);
  const double x = std::fabs(seconds);
  const uint64_t maxNum = fr::MaxNumMagnitude(negative);
  // NaN fails the comparison too.
  if (!(x < static_cast<double>(maxNum) + 0.5)) {
    if (overflow == nullptr) return FR_ErrOverflow;
    *overflow = true;
    return FR_ErrNone;
  }
  bool exact = false;
  const Fraction f = x < kTiny ? Fraction{0, 1}
                               : ck::fraction_search::SimplestFraction(
                                     x, maxNum, fr::kMaxDen, &exact);
  return fr::Store(negative && f.num != 0, f.num, f.den, out);
}

}  // extern "C"
