// Exact comparison, sum and difference of timestamps across timebases, and
// the exact CK_Time of a timestamp.
#include <cstdint>

#include "CK_Timestamp.h"
#include "timestamp/quotient.h"

namespace ck::timestamp_internal {
namespace {

// ticks of from in ticks of to, floor-divided: whole + rest / den with
// 0 <= rest < den. |ticks| <= 2^63, so the numerator stays below 2^127.
struct FloorTerm {
  i128 whole;
  uint64_t rest;
  uint64_t den;
};

FloorTerm Floor(i128 ticks, const CK_Timebase& from, const CK_Timebase& to) {
  const uint64_t tick = uint64_t{from.num} * to.den;
  const uint64_t den = uint64_t{from.den} * to.num;
  const bool negative = ticks < 0;
  const u128 bits = static_cast<u128>(ticks);
  const u128 magnitude = negative ? ~bits + 1 : bits;
  const u128 n = magnitude * tick;
  const auto q = static_cast<i128>(n / den);
  const auto r = static_cast<uint64_t>(n % den);
  if (!negative) return FloorTerm{q, r, den};
  if (r == 0) return FloorTerm{-q, 0, den};
  return FloorTerm{-q - 1, den - r, den};
}

// a + sign * b at to, rounded. The two remainders add up below 2: the sum's
// fraction is (ra db + rb da) / (da db), whose products stay below 2^128.
int32_t Sum(const CK_Timestamp& a, const CK_Timestamp& b, bool subtract,
            const CK_Timebase& to, int32_t rounding, int64_t* out) {
  const i128 bTicks =
      subtract ? -static_cast<i128>(b.ticks) : static_cast<i128>(b.ticks);
  const FloorTerm x = Floor(static_cast<i128>(a.ticks), a.base, to);
  const FloorTerm y = Floor(bTicks, b.base, to);
  const u128 den = static_cast<u128>(x.den) * y.den;
  const u128 xr = static_cast<u128>(x.rest) * y.den;  // below den
  const u128 yr = static_cast<u128>(y.rest) * x.den;  // below den
  const bool carry = xr >= den - yr;                  // xr + yr >= den
  const u128 rest = carry ? xr - (den - yr) : xr + yr;
  // Each whole lies within 2^127 of 0 and the sum may not: whatever
  // overflows, or lies beyond 2^126, is far beyond the range.
  i128 whole = 0;
  if (__builtin_add_overflow(x.whole, y.whole, &whole)) {
    return CK_ErrTimestampRange;
  }
  constexpr i128 kFar = static_cast<i128>(static_cast<u128>(1) << 126);
  if (whole > kFar || whole < -kFar) return CK_ErrTimestampRange;
  whole += carry ? 1 : 0;
  Split<u128> s{};
  if (whole >= 0) {
    s = Split<u128>{static_cast<u128>(whole), rest, den, 0, false};
  } else if (rest == 0) {
    s = Split<u128>{static_cast<u128>(-whole), 0, den, 0, true};
  } else {
    s = Split<u128>{static_cast<u128>(-whole - 1), den - rest, den, 0, true};
  }
  return InRange(ToSigned(RoundMagnitude(s, rounding), s.negative, true, out));
}

int32_t SumOrDifference(const CK_Timestamp* a, const CK_Timestamp* b,
                        const CK_Timebase* base, int32_t rounding,
                        bool subtract, CK_Timestamp* out) {
  if (a == nullptr || b == nullptr || out == nullptr) return CK_ErrNullPointer;
  const CK_Timestamp x = *a;
  const CK_Timestamp y = *b;
  if (!IsTimebase(x.base) || !IsTimebase(y.base)) return CK_ErrBadTimebase;
  CK_Timebase to{};
  if (base != nullptr) {
    to = *base;
    if (!IsTimebase(to)) return CK_ErrBadTimebase;
  }
  if (!IsRounding(rounding) || rounding == CK_FrameRound_AsWritten) {
    return CK_ErrBadRounding;
  }
  if (base == nullptr && !CommonTimebase(x.base, y.base, &to)) {
    return CK_ErrNoCommonTimebase;
  }
  int64_t ticks = 0;
  const int32_t rc = Sum(x, y, subtract, to, rounding, &ticks);
  if (rc != CK_ErrNone) return rc;
  *out = CK_Timestamp{ticks, to};
  return CK_ErrNone;
}

}  // namespace
}  // namespace ck::timestamp_internal

extern "C" {

int32_t CK_TimestampCompare(const CK_Timestamp* a, const CK_Timestamp* b,
                            int32_t* order) {
  using namespace ck::timestamp_internal;
  if (a == nullptr || b == nullptr || order == nullptr) {
    return CK_ErrNullPointer;
  }
  if (!IsTimebase(a->base) || !IsTimebase(b->base)) return CK_ErrBadTimebase;
  // a.ticks a.num / a.den against b.ticks b.num / b.den, both sides times
  // a.den b.den: magnitudes below 2^63 * 2^64.
  const i128 left = static_cast<i128>(a->ticks) *
                    static_cast<i128>(uint64_t{a->base.num} * b->base.den);
  const i128 right = static_cast<i128>(b->ticks) *
                     static_cast<i128>(uint64_t{b->base.num} * a->base.den);
  *order = left < right ? -1 : (left > right ? 1 : 0);
  return CK_ErrNone;
}

int32_t CK_TimestampAdd(const CK_Timestamp* a, const CK_Timestamp* b,
                        const CK_Timebase* base, int32_t rounding,
                        CK_Timestamp* out) {
  return ck::timestamp_internal::SumOrDifference(a, b, base, rounding, false,
                                                 out);
}

int32_t CK_TimestampSub(const CK_Timestamp* a, const CK_Timestamp* b,
                        const CK_Timebase* base, int32_t rounding,
                        CK_Timestamp* out) {
  return ck::timestamp_internal::SumOrDifference(a, b, base, rounding, true,
                                                 out);
}

int32_t CK_TimestampToTime(const CK_Timestamp* ts, CK_Time* time) {
  using namespace ck::timestamp_internal;
  if (ts == nullptr || time == nullptr) return CK_ErrNullPointer;
  if (!IsTimebase(ts->base)) return CK_ErrBadTimebase;
  // ticks * num / den in lowest terms: the numerator's magnitude is below
  // 2^95, and g = gcd(magnitude, den) = gcd(den, magnitude mod den).
  const u128 magnitude = static_cast<u128>(Magnitude(ts->ticks)) * ts->base.num;
  const uint64_t den = ts->base.den;
  const uint64_t g = Gcd(den, static_cast<uint64_t>(magnitude % den));
  const u128 value = magnitude / g;
  if (value > INT32_MAX) return FR_ErrOverflow;
  const auto v = static_cast<int32_t>(value);
  *time = CK_Time{ts->ticks < 0 ? -v : v, static_cast<uint32_t>(den / g)};
  return CK_ErrNone;
}

}  // extern "C"
