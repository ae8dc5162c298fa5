// Internal: the simplest fraction that converts back to a double, the one
// search the ratio services (FR_FpLong2Ratio) and the timecode rates
// (CK_RateFromDouble) share, each with its own limits.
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
#ifndef CK_PLATFORM_FR_SEARCH_SIMPLEST_FRACTION_H
#define CK_PLATFORM_FR_SEARCH_SIMPLEST_FRACTION_H

#include <cmath>
#include <cstdint>

namespace ck::fraction_search {

__extension__ typedef unsigned __int128 Wide;

struct Fraction {
  uint64_t num;
  uint64_t den;
};

inline bool ConvertsBack(Fraction f, double x) {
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
inline uint64_t FirstConvertingBack(const Level& level, uint64_t high,
                                    double x) {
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
inline Fraction Nearer(const Level& level, uint64_t j, Wide rest_num,
                       Wide rest_den) {
  const Fraction semi = level.At(j);
  if (semi.den == 0) return level.last;
  if (level.last.den == 0) return semi;
  const Wide left = rest_num * level.last.den;
  const Wide right =
      rest_den * (Wide{level.before.den} + 2 * Wide{j} * level.last.den);
  if (left < right) return semi;
  if (right < left) return level.last;
  return semi.den < level.last.den ? semi : level.last;
}

// The simplest fraction within the limits that converts back to x (*exact
// true), else the nearest one within them (*exact false; on a tie the
// smaller denominator). x in [2^-34, maxNum + 1/2), maxNum and maxDen
// below 2^53.
inline Fraction SimplestFraction(double x, uint64_t maxNum, uint64_t maxDen,
                                 bool* exact) {
  int exponent = 0;
  const double mantissa = std::frexp(x, &exponent);  // x = mantissa * 2^e
  auto m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  int k = 53 - exponent;  // x = m / 2^k, 21 <= k <= 87 in this range
  const int common = __builtin_ctzll(m) < k ? __builtin_ctzll(m) : k;
  m >>= common;
  k -= common;
  Wide restNum = m;
  Wide restDen = Wide{1} << k;
  Level level{{0, 1}, {1, 0}};
  for (;;) {
    const Wide a = restNum / restDen;
    const Wide remainder = restNum % restDen;
    Wide j = a;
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
      *exact = true;
      return level.At(FirstConvertingBack(level, steps, x));
    }
    if (j < a) {
      *exact = false;
      return Nearer(level, steps, restNum, restDen);
    }
    level = {level.last, level.At(steps)};
    if (remainder == 0) {  // x itself; not reached
      *exact = true;
      return level.last;
    }
    restNum = restDen;
    restDen = remainder;
  }
}

}  // namespace ck::fraction_search

#endif  // CK_PLATFORM_FR_SEARCH_SIMPLEST_FRACTION_H
