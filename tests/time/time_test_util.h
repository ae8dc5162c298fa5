// Helpers shared by the time tests: printing and matching CK_Time records
// field by field (the library's own operator== would call the services), and
// an exact reference arithmetic the fakes can answer with when a test is
// about the package's control flow rather than about ratio values.
#ifndef CK_TESTS_TIME_TIME_TEST_UTIL_H
#define CK_TESTS_TIME_TIME_TEST_UTIL_H

#include <gmock/gmock.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>

#include "CK.h"
#include "FR.h"

inline void PrintTo(const CK_Time& t, std::ostream* os) {
  *os << t.value << "/" << t.scale;
}

inline void PrintTo(const FR_Ratio& r, std::ostream* os) {
  *os << r.num << "/" << r.den;
}

namespace ck_time_test {

// Matches a CK_Time with exactly these two fields.
MATCHER_P2(IsTime, value, scale, "") {
  return static_cast<int64_t>(arg.value) == static_cast<int64_t>(value) &&
         static_cast<uint64_t>(arg.scale) == static_cast<uint64_t>(scale);
}

// Matches an FR_Ratio with exactly these two fields.
MATCHER_P2(IsRatio, num, den, "") {
  return static_cast<int64_t>(arg.num) == static_cast<int64_t>(num) &&
         static_cast<uint64_t>(arg.den) == static_cast<uint64_t>(den);
}

MATCHER(IsInvalidTime, "is the invalid time") {
  return arg.value == INT32_MIN && arg.scale == 0u;
}

// Result codes to loop over (the FR_Err constants are of enumeration types).
using Codes = std::initializer_list<int32_t>;

// A handler for any service that returns code and writes nothing.
inline auto Fails(int32_t code) {
  return [code](auto&&...) -> int32_t { return code; };
}

__extension__ typedef __int128 Wide;

inline Wide Gcd(Wide a, Wide b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Wide t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Stores num/den (den > 0) in lowest terms, or returns FR_ErrOverflow.
inline int32_t StoreReduced(Wide num, Wide den, FR_Ratio* out) {
  const Wide g = Gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  if (num == 0) den = 1;
  if (num < INT32_MIN || num > INT32_MAX || den > UINT32_MAX) {
    return FR_ErrOverflow;
  }
  *out = FR_Ratio{static_cast<int32_t>(num), static_cast<uint32_t>(den)};
  return 0;
}

inline int32_t ExactAdd(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                        int32_t /*mode*/) {
  if (a->den == 0 || b->den == 0) return FR_ErrZeroDen;
  return StoreReduced(Wide{a->num} * b->den + Wide{b->num} * a->den,
                      Wide{a->den} * b->den, out);
}

inline int32_t ExactMul(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                        int32_t /*mode*/) {
  if (a->den == 0 || b->den == 0) return FR_ErrZeroDen;
  return StoreReduced(Wide{a->num} * b->num, Wide{a->den} * b->den, out);
}

inline int32_t ExactRecip(const FR_Ratio* in, FR_Ratio* out, int32_t /*mode*/) {
  if (in->den == 0) return FR_ErrZeroDen;
  if (in->num == 0) return FR_ErrDivByZero;
  const Wide sign = in->num < 0 ? -1 : 1;
  return StoreReduced(sign * in->den, sign * in->num, out);
}

inline int32_t ExactReduce(const FR_Ratio* in, FR_Ratio* out,
                           int32_t /*mode*/) {
  if (in->den == 0) return FR_ErrZeroDen;
  return StoreReduced(in->num, in->den, out);
}

inline int32_t ExactCompare(const FR_Ratio* a, const FR_Ratio* b,
                            int32_t* sign) {
  const Wide l = Wide{a->num} * b->den;
  const Wide r = Wide{b->num} * a->den;
  *sign = l < r ? -1 : (l > r ? 1 : 0);
  return a->den == 0 || b->den == 0 ? FR_ErrZeroDen : 0;
}

inline int32_t ExactMin(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  int32_t sign = 0;
  const int32_t rc = ExactCompare(a, b, &sign);
  if (rc == 0) *out = sign <= 0 ? *a : *b;
  return rc;
}

inline int32_t ExactMax(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  int32_t sign = 0;
  const int32_t rc = ExactCompare(a, b, &sign);
  if (rc == 0) *out = sign >= 0 ? *a : *b;
  return rc;
}

}  // namespace ck_time_test

#endif  // CK_TESTS_TIME_TIME_TEST_UTIL_H
