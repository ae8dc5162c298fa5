// Exact rationals. Every term is kept below 2^95 after reduction: the cross
// products of Add (two terms) may pass 128 bits and are checked; those of
// FrameOf (a term and a rate's 32-bit term) stay below 2^127 and need no
// check.
//
// Nearly every time the tool meets is small (a frame of a day is below
// 2^32 over a scale below 2^17), and 128-bit division is a call into the
// compiler's runtime costing far more than a 64-bit one. So the gcd, the
// reductions and the frame counts work in 64 bits whenever their operands
// fit, and in 128 bits only beyond: the same results either way.
#include "exact.h"

#include <limits>
#include <numeric>

namespace cktime {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr Uint128 kUint64Max = std::numeric_limits<uint64_t>::max();

Int128 Abs(Int128 v) { return v < 0 ? -v : v; }

// Euclid's remainders while either operand needs more than 64 bits (each
// step at least halves the larger one), then std::gcd in 64 bits.
Uint128 Gcd(Int128 x, Int128 y) {
  auto a = static_cast<Uint128>(Abs(x));
  auto b = static_cast<Uint128>(Abs(y));
  while (b != 0 && (a > kUint64Max || b > kUint64Max)) {
    const Uint128 r = a % b;
    a = b;
    b = r;
  }
  return std::gcd(static_cast<uint64_t>(a), static_cast<uint64_t>(b));
}

bool FitsInt64(Int128 v) {
  return v >= std::numeric_limits<int64_t>::min() &&
         v <= std::numeric_limits<int64_t>::max();
}

// a / b, b > 0, truncated toward zero: in 64 bits when both fit.
Int128 Quotient(Int128 a, Int128 b) {
  if (FitsInt64(a) && FitsInt64(b)) {
    return static_cast<int64_t>(a) / static_cast<int64_t>(b);
  }
  return a / b;
}

// a / b rounded toward minus infinity, b > 0, with the rest in [0, b);
// for int64_t or Int128.
template <typename T>
T FloorDiv(T a, T b, T* rest) {
  T q = a / b;
  T r = a - q * b;
  if (r < 0) {
    q -= 1;
    r += b;
  }
  *rest = r;
  return q;
}

Int128 FloorDiv(Int128 a, Int128 b) {
  Int128 rest = 0;
  return FloorDiv(a, b, &rest);
}

Status Overflow() { return Status::FromCode(FR_ErrOverflow); }

// a * (d / g) + sign * c * (b / g) over b / g * d: the sum or difference
// of a/b and c/d with g = gcd(b, d), every product checked. A zero term
// (the usual start time) leaves the other as it is.
Status Combine(const Exact& x, const Exact& y, bool subtract, Exact* out) {
  if (y.num == 0) {
    *out = x;
    return Status::Ok();
  }
  if (x.num == 0 && !subtract) {
    *out = y;
    return Status::Ok();
  }
  const auto g = static_cast<Int128>(Gcd(x.den, y.den));
  const Int128 xScale = Quotient(y.den, g);
  const Int128 yScale = Quotient(x.den, g);
  Int128 left = 0;
  Int128 right = 0;
  Int128 den = 0;
  if (__builtin_mul_overflow(x.num, xScale, &left) ||
      __builtin_mul_overflow(y.num, yScale, &right) ||
      __builtin_mul_overflow(yScale, y.den, &den)) {
    return Overflow();
  }
  Int128 num = 0;
  const bool overflow = subtract ? __builtin_sub_overflow(left, right, &num)
                                 : __builtin_add_overflow(left, right, &num);
  if (overflow) return Overflow();
  return MakeExact(num, den, out);
}

// The quotient n / d (d > 0) rounded as rounding says; false for an
// unknown rounding. For int64_t or Int128: a floor of n / d plus one never
// passes the type's maximum, since it is added only to a quotient with a
// rest, below n.
template <typename T>
bool RoundedQuotient(T n, T d, int32_t rounding, T* result) {
  T rest = 0;  // in [0, d)
  const T floor = FloorDiv(n, d, &rest);
  switch (rounding) {
    case CK_FrameRound_Floor:
      *result = floor;
      return true;
    case CK_FrameRound_Ceil:
      *result = rest != 0 ? floor + 1 : floor;
      return true;
    case CK_FrameRound_Nearest:
      // Halfway goes away from zero: up for positive times, down for
      // negative ones.
      // (rest against d - rest: 2 * rest could pass the type's maximum.)
      *result =
          (rest > d - rest || (rest == d - rest && n > 0)) ? floor + 1 : floor;
      return true;
    case CK_FrameRound_AwayFromZero:
      *result = (rest != 0 && n > 0) ? floor + 1 : floor;
      return true;
    case CK_FrameRound_TowardZero:
      *result = (rest != 0 && n < 0) ? floor + 1 : floor;
      return true;
    default:
      return false;
  }
}

// The rounded quotient n / d (d > 0) as a frame, in 64 bits: every frame
// of a day at every rate.
int32_t FrameOfNarrowQuotient(int64_t n, int64_t d, int32_t rounding,
                              int64_t* frame) {
  int64_t result = 0;
  if (!RoundedQuotient(n, d, rounding, &result)) return CK_ErrBadRounding;
  if (result == std::numeric_limits<int64_t>::min()) return CK_ErrOutOfRange;
  *frame = result;
  return CK_ErrNone;
}

// The rounded quotient n / d as a frame: in 64 bits when both fit, else in
// 128. A d of 0 or less comes only from a rate with a term of 0 (never one
// the tool resolved).
int32_t FrameOfQuotient(Int128 n, Int128 d, int32_t rounding, int64_t* frame) {
  if (d <= 0) return CK_ErrBadRate;
  if (FitsInt64(n) && FitsInt64(d)) {
    return FrameOfNarrowQuotient(static_cast<int64_t>(n),
                                 static_cast<int64_t>(d), rounding, frame);
  }
  Int128 result = 0;
  if (!RoundedQuotient(n, d, rounding, &result)) return CK_ErrBadRounding;
  if (!FitsInt64(result) || result == std::numeric_limits<int64_t>::min()) {
    return CK_ErrOutOfRange;
  }
  *frame = static_cast<int64_t>(result);
  return CK_ErrNone;
}

}  // namespace

Status MakeExact(Int128 num, Int128 den, Exact* out) {
  if (den == 0) return Status::FromCode(FR_ErrZeroDen);
  const auto g = static_cast<Int128>(Gcd(num, den));
  num = Quotient(num, g);
  den = Quotient(den, g);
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
  // time * num / den: both products below 2^95 * 2^32 = 2^127. This is the
  // count CK_TimeToFrame makes of a time a CK_Time holds (the tests hold
  // the two to each other), for every time.
  const int32_t code = FrameOfQuotient(time.num * rate.num, time.den * rate.den,
                                       rounding, frame);
  return code == CK_ErrNone ? Status::Ok() : Status::FromCode(code);
}

FrameMap::FrameMap(const CK_Rate& from, const CK_Rate& to, int32_t rounding)
    : across_(uint64_t{from.den} * to.num),
      over_(uint64_t{from.num} * to.den),
      rounding_(rounding) {}

int32_t FrameMap::Map(int64_t frame, int64_t* out) const {
  // frame * from.den / from.num seconds, times to.num / to.den: the
  // numerator below 2^63 * 2^64 = 2^127, whether reduced or not, and the
  // rounded quotient does not depend on the terms' common factors. The
  // products in 64 bits where they fit, as for every frame of a day,
  // without FrameOfQuotient's 128-bit tests.
  constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t n = 0;
  if (over_ != 0 && over_ <= kMax && across_ <= kMax &&
      !__builtin_mul_overflow(frame, static_cast<int64_t>(across_), &n)) {
    return FrameOfNarrowQuotient(n, static_cast<int64_t>(over_), rounding_,
                                 out);
  }
  return FrameOfQuotient(Int128{frame} * across_, Int128{over_}, rounding_,
                         out);
}

}  // namespace cktime
