// The ratio nearest to a double: the simplest one that converts back to it.
//
// The doubles x and every ratio p/q of the fields convert exactly (p and q
// are below 2^53), and IEEE division rounds correctly, so p/q converts back
// to x exactly when the real number p/q lies in the interval of reals that
// round to x. The ratio with the smallest denominator in an interval around
// x has no ratio of smaller denominator between it and x, so it is one of
// the semiconvergents of x's continued fraction. The search walks the
// continued fraction of x, computed exactly from x = m / 2^k in 128-bit
// integers, level by level: the semiconvergents of a level approach x
// monotonically from one side, so the last one of a level tells whether any
// of them converts back, and a binary search finds the first that does.
// When the field limits cut the walk short, the nearer of the two best
// approximations from either side within the limits is taken.
#include <cmath>

#include "FR.h"
#include "ratio_math.h"

namespace fr = ck::fr_internal;

namespace {

struct Fraction {
  uint64_t num;
  uint64_t den;
};

// Magnitudes below this round to 0/1: 0/1 is nearer to them than
// 1/4294967295, the smallest positive ratio of the fields.
constexpr double kTiny = 0x1p-34;

bool ConvertsBack(Fraction f, double x) {
  return static_cast<double>(f.num) / static_cast<double>(f.den) == x;
}

// The convergents p0/q0 and p1/q1 of one level of the walk, and the
// semiconvergents (p0 + j p1) / (q0 + j q1) between them and the next.
struct Level {
  Fraction before;  // p0/q0
  Fraction last;    // p1/q1
  Fraction At(uint64_t j) const {
    return {before.num + j * last.num, before.den + j * last.den};
  }
};

// The first j in [1, high] whose semiconvergent converts back to x, given
// that high's does.
uint64_t FirstConvertingBack(const Level& level, uint64_t high, double x) {
  uint64_t low = 1;
  while (low < high) {
    const uint64_t mid = low + (high - low) / 2;
    if (ConvertsBack(level.At(mid), x)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// Of the semiconvergent j and the convergent p1/q1, which lie on opposite
// sides of x = (p1 t + p0) / (q1 t + q0) with t = rest_num / rest_den the
// complete quotient of the level, the nearer to x (on a tie the smaller
// denominator). Their distances from x are (t - j) / ((q0 + j q1) (q1 t +
// q0)) and 1 / (q1 (q1 t + q0)), so the semiconvergent is nearer when
// t q1 < q0 + 2 j q1.
Fraction Nearer(const Level& level, uint64_t j, fr::UInt128 rest_num,
                fr::UInt128 rest_den) {
  const Fraction semi = level.At(j);
  if (semi.den == 0) return level.last;
  if (level.last.den == 0) return semi;
  const fr::UInt128 left = rest_num * level.last.den;
  const fr::UInt128 right = rest_den * (fr::UInt128{level.before.den} +
                                        2 * fr::UInt128{j} * level.last.den);
  if (left < right) return semi;
  if (right < left) return level.last;
  return semi.den < level.last.den ? semi : level.last;
}

// The simplest fraction within the limits that converts back to x, else
// the nearest one within them. x in [kTiny, maxNum + 1/2).
Fraction SimplestFraction(double x, uint64_t maxNum, uint64_t maxDen) {
  int exponent = 0;
  const double mantissa = std::frexp(x, &exponent);  // x = mantissa * 2^e
  auto m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  int k = 53 - exponent;  // x = m / 2^k, 21 <= k <= 87 in this range
  const int common = __builtin_ctzll(m) < k ? __builtin_ctzll(m) : k;
  m >>= common;
  k -= common;
  fr::UInt128 restNum = m;
  fr::UInt128 restDen = fr::UInt128{1} << k;
  Level level{{0, 1}, {1, 0}};
  for (;;) {
    const fr::UInt128 a = restNum / restDen;
    const fr::UInt128 remainder = restNum % restDen;
    fr::UInt128 j = a;
    if (level.last.num != 0) {
      const uint64_t limit = (maxNum - level.before.num) / level.last.num;
      if (limit < j) j = limit;
    }
    if (level.last.den != 0) {
      const uint64_t limit = (maxDen - level.before.den) / level.last.den;
      if (limit < j) j = limit;
    }
    const auto steps = static_cast<uint64_t>(j);
    if (steps >= 1 && ConvertsBack(level.At(steps), x)) {
      return level.At(FirstConvertingBack(level, steps, x));
    }
    if (j < a) return Nearer(level, steps, restNum, restDen);
    level = {level.last, level.At(steps)};
    if (remainder == 0) return level.last;  // x itself; not reached
    restNum = restDen;
    restDen = remainder;
  }
}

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
  const Fraction f =
      x < kTiny ? Fraction{0, 1} : SimplestFraction(x, maxNum, fr::kMaxDen);
  return fr::Store(negative && f.num != 0, f.num, f.den, out);
}

}  // extern "C"
