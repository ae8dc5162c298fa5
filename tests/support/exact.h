// The tests' one exact reference: rationals held in 128-bit integers,
// always in lowest terms with a positive denominator, computed with
// Euclid's gcd, independently of the ratio services. The unit tests script
// the fake services with it (exact_services.h), the platform tests check
// the real services against it, and the fuzz targets build their models on
// it (fuzz/reference.h).
//
// Every value built from records stays far inside 128 bits: a record is at
// most 2^31 over 2^32; a sum or product of two records is at most 2^64 over
// 2^64; such values are compared with records or with each other only
// through CompareExact, which never forms a product larger than
// 2^64 x 2^64.
#ifndef CK_TESTS_SUPPORT_EXACT_H
#define CK_TESTS_SUPPORT_EXACT_H

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "CK.h"
#include "FR.h"

namespace ck_test {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

struct Exact {
  i128 num;  // any sign
  i128 den;  // > 0, gcd(num, den) == 1, 0 is 0/1
};

inline u128 Abs(i128 x) {
  return x < 0 ? u128{0} - static_cast<u128>(x) : static_cast<u128>(x);
}

// Euclid's gcd. gcd(0, 0) is taken as 1, so that the result always
// divides.
inline u128 Gcd(u128 a, u128 b) {
  while (b != 0) {
    const u128 r = a % b;
    a = b;
    b = r;
  }
  return a == 0 ? 1 : a;
}

// num / den in lowest terms; den must be non-zero.
inline Exact Make(i128 num, i128 den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  if (num == 0) return Exact{0, 1};
  const auto g = static_cast<i128>(Gcd(Abs(num), Abs(den)));
  return Exact{num / g, den / g};
}

// The record's time, or nothing for a scale of 0.
inline std::optional<Exact> FromTime(const CK_Time& t) {
  if (t.scale == 0) return std::nullopt;
  return Make(t.value, static_cast<i128>(t.scale));
}

inline std::optional<Exact> FromRatio(const FR_Ratio& r) {
  return FromTime(CK_Time{r.num, r.den});
}

// Whether the fields of a record can hold x in lowest terms, the only form
// with the smallest numerator and denominator.
inline bool Fits(const Exact& x) {
  return x.num >= INT32_MIN && x.num <= INT32_MAX && x.den >= 1 &&
         x.den <= UINT32_MAX;
}

// x as a record; only for an x that Fits.
inline CK_Time ToTime(const Exact& x) {
  return CK_Time{static_cast<int32_t>(x.num), static_cast<uint32_t>(x.den)};
}

inline FR_Ratio ToRatio(const Exact& x) {
  return FR_Ratio{static_cast<int32_t>(x.num), static_cast<uint32_t>(x.den)};
}

// What an exact service writes for num / den (den non-zero): the record in
// lowest terms, with 0, or nothing, with FR_ErrOverflow where the fields
// cannot hold it.
inline int32_t StoreExact(i128 num, i128 den, FR_Ratio* out) {
  const Exact x = Make(num, den);
  if (!Fits(x)) return FR_ErrOverflow;
  *out = ToRatio(x);
  return 0;
}

inline Exact Add(const Exact& a, const Exact& b) {
  return Make(a.num * b.den + b.num * a.den, a.den * b.den);
}

inline Exact Negated(const Exact& a) { return Exact{-a.num, a.den}; }

inline Exact Sub(const Exact& a, const Exact& b) { return Add(a, Negated(b)); }

inline Exact Mul(const Exact& a, const Exact& b) {
  // Reduce across first so that the products stay small.
  const auto g1 = static_cast<i128>(Gcd(Abs(a.num), Abs(b.den)));
  const auto g2 = static_cast<i128>(Gcd(Abs(b.num), Abs(a.den)));
  // Both are at least 1: a denominator is never 0.
  return Make((a.num / g1) * (b.num / g2), (a.den / g2) * (b.den / g1));
}

// 1 / a; a must be non-zero.
inline Exact Recip(const Exact& a) { return Make(a.den, a.num); }

inline Exact Magnitude(const Exact& a) {
  return Exact{a.num < 0 ? -a.num : a.num, a.den};
}

// floor(n / d) and ceil(n / d) for d > 0 (anything else is a fault of the
// caller).
inline i128 FloorDiv(i128 n, i128 d) {
  if (d <= 0) std::abort();
  const i128 q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
inline i128 CeilDiv(i128 n, i128 d) {
  if (d <= 0) std::abort();
  const i128 q = n / d;
  return (n % d != 0 && n > 0) ? q + 1 : q;
}

inline i128 Floor(const Exact& x) { return FloorDiv(x.num, x.den); }
inline i128 Ceil(const Exact& x) { return CeilDiv(x.num, x.den); }

// -1, 0 or +1 as a <, ==, > b, without forming products beyond the values'
// own sizes squared: integer parts first, then the remainders' reciprocals
// (a continued-fraction comparison).
inline int CompareExact(Exact a, Exact b) {
  int flip = 1;
  for (;;) {
    const i128 fa = Floor(a);
    const i128 fb = Floor(b);
    if (fa != fb) return fa < fb ? -flip : flip;
    const i128 ra = a.num - fa * a.den;  // in [0, a.den)
    const i128 rb = b.num - fb * b.den;
    if (ra == 0 || rb == 0) {
      if (ra == rb) return 0;
      return ra == 0 ? -flip : flip;
    }
    // ra/a.den < rb/b.den  <=>  a.den/ra > b.den/rb
    a = Exact{a.den, ra};
    b = Exact{b.den, rb};
    flip = -flip;
  }
}

// The rounding modes of FR_ConvRatio, applied to n / d (d > 0); nothing for
// a mode outside FR_Rounding.
inline std::optional<i128> RoundDiv(i128 n, i128 d, int32_t mode) {
  const i128 lo = FloorDiv(n, d);
  const i128 hi = CeilDiv(n, d);
  if (lo == hi) return lo;
  const i128 twiceRem = 2 * (n - lo * d);  // in (0, 2d)
  switch (mode) {
    case FR_Round_NearestAway:
      if (twiceRem != d) return twiceRem < d ? lo : hi;
      return n < 0 ? lo : hi;
    case FR_Round_TowardZero:
      return n < 0 ? hi : lo;
    case FR_Round_AwayFromZero:
      return n < 0 ? lo : hi;
    case FR_Round_Down:
      return lo;
    case FR_Round_Up:
      return hi;
    case FR_Round_NearestEven:
      if (twiceRem != d) return twiceRem < d ? lo : hi;
      return (lo % 2 == 0) ? lo : hi;
    default:
      return std::nullopt;
  }
}

// Whether two records hold the same time (by value, whatever their
// scales); records of scale 0 hold no time.
inline bool SameTime(const CK_Time& a, const CK_Time& b) {
  return a.scale != 0 && b.scale != 0 &&
         i128{a.value} * b.scale == i128{b.value} * a.scale;
}

}  // namespace ck_test

#endif  // CK_TESTS_SUPPORT_EXACT_H
