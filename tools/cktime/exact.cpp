// Exact rationals. Every term is kept below 2^95 after reduction: the cross
// products of Add (two terms) may pass 128 bits and are checked; those of
// FrameOf (a term and a rate's 32-bit term) stay below 2^127 and need no
// check.
#include "exact.h"

#include <limits>

namespace cktime {
namespace {

Int128 Abs(Int128 v) { return v < 0 ? -v : v; }

Int128 Gcd(Int128 a, Int128 b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    const Int128 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// a / b rounded toward minus infinity, b > 0.
Int128 FloorDiv(Int128 a, Int128 b) {
  const Int128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

Status Overflow() { return Status::FromCode(FR_ErrOverflow); }

// a * (d / g) + sign * c * (b / g) over b / g * d: the sum or difference
// of a/b and c/d with g = gcd(b, d), every product checked.
Status Combine(const Exact& x, const Exact& y, bool subtract, Exact* out) {
  const Int128 g = Gcd(x.den, y.den);
  Int128 left = 0;
  Int128 right = 0;
  Int128 den = 0;
  if (__builtin_mul_overflow(x.num, y.den / g, &left) ||
      __builtin_mul_overflow(y.num, x.den / g, &right) ||
      __builtin_mul_overflow(x.den / g, y.den, &den)) {
    return Overflow();
  }
  Int128 num = 0;
  const bool overflow = subtract ? __builtin_sub_overflow(left, right, &num)
                                 : __builtin_add_overflow(left, right, &num);
  if (overflow) return Overflow();
  return MakeExact(num, den, out);
}

}  // namespace

Status MakeExact(Int128 num, Int128 den, Exact* out) {
  if (den == 0) return Status::FromCode(FR_ErrZeroDen);
  const Int128 g = Gcd(num, den);
  num /= g;
  den /= g;
  if (Abs(num) >= kExactBound || den >= kExactBound) return Overflow();
  *out = Exact{num, den};
  return Status::Ok();
}

Exact FromTime(const CK_Time& time) {
  Exact out;
  // A 32-bit value over a 32-bit scale is far inside the bound.
  static_cast<void>(MakeExact(time.value, time.scale, &out));
  return out;
}

bool ToTime(const Exact& time, CK_Time* record) {
  if (Abs(time.num) > std::numeric_limits<int32_t>::max() ||
      time.den > std::numeric_limits<uint32_t>::max()) {
    return false;
  }
  *record =
      CK_Time{static_cast<int32_t>(time.num), static_cast<uint32_t>(time.den)};
  return true;
}

Status Add(const Exact& a, const Exact& b, Exact* sum) {
  return Combine(a, b, false, sum);
}

Status Subtract(const Exact& a, const Exact& b, Exact* difference) {
  return Combine(a, b, true, difference);
}

// Cross products of two terms could pass 128 bits, so the comparison goes
// by continued fractions: the whole parts first, then the reciprocals of
// the fractional parts, the other way round. Euclid's steps: it ends.
bool Less(const Exact& a, const Exact& b) {
  const Int128 qa = FloorDiv(a.num, a.den);
  const Int128 qb = FloorDiv(b.num, b.den);
  if (qa != qb) return qa < qb;
  const Int128 ra = a.num - qa * a.den;
  const Int128 rb = b.num - qb * b.den;
  if (ra == 0 || rb == 0) return ra == 0 && rb != 0;
  return Less(Exact{b.den, rb}, Exact{a.den, ra});
}

bool Equal(const Exact& a, const Exact& b) {
  return a.num == b.num && a.den == b.den;  // both reduced
}

Exact FrameStart(int64_t frame, const CK_Rate& rate) {
  Exact out;
  // |frame| * den <= 2^63 * (2^32 - 1) < 2^95: always inside the bound.
  static_cast<void>(MakeExact(Int128{frame} * rate.den, rate.num, &out));
  return out;
}

Status FrameOf(const Exact& time, const CK_Rate& rate, int32_t rounding,
               int64_t* frame) {
  // Every time a CK_Time holds is counted by the library itself.
  CK_Time record{};
  if (ToTime(time, &record)) {
    const int32_t rc = CK_TimeToFrame(&rate, &record, rounding, frame);
    if (rc != CK_ErrNone) return Status::FromCode(rc);
    return Status::Ok();
  }
  // Beyond CK_Time (durations past 19.9 hours at 1001/30000 s a frame,
  // long sums), the same count in 128 bits: time * num / den, both
  // products below 2^95 * 2^32 = 2^127.
  const Int128 n = time.num * rate.num;
  const Int128 d = time.den * rate.den;
  const Int128 floor = FloorDiv(n, d);
  const Int128 rest = n - floor * d;  // in [0, d)
  Int128 result = floor;
  switch (rounding) {
    case CK_FrameRound_Floor:
      break;
    case CK_FrameRound_Ceil:
      result = rest != 0 ? floor + 1 : floor;
      break;
    case CK_FrameRound_Nearest:
      // Halfway goes away from zero: up for positive times, down for
      // negative ones.
      // (rest against d - rest: 2 * rest could pass 2^127.)
      if (rest > d - rest || (rest == d - rest && n > 0)) result = floor + 1;
      break;
    case CK_FrameRound_AwayFromZero:
      result = (rest != 0 && n > 0) ? floor + 1 : floor;
      break;
    case CK_FrameRound_TowardZero:
      result = (rest != 0 && n < 0) ? floor + 1 : floor;
      break;
    default:
      return Status::FromCode(CK_ErrBadRounding);
  }
  if (Abs(result) > std::numeric_limits<int64_t>::max()) {
    return Status::FromCode(CK_ErrOutOfRange);
  }
  *frame = static_cast<int64_t>(result);
  return Status::Ok();
}

}  // namespace cktime
