// The operators on CK_Time: the arithmetic functions' computations in
// expression form.
//
// Each operator hands copies of its operands to one ratio service (two for
// division) and turns a failure into the invalid time; no code is returned.
// Results are formed in temporaries and stored only after the services
// return, so an operand may be the left operand itself (t -= t gives zero).
// A long operand n stands for n/1; an n that a 32-bit value cannot hold has
// no such ratio and yields the invalid time rather than a truncated n.
#include <cstdint>

#include "CK.h"
#include "time/ratio.h"
#include "time/subtract.h"

namespace {

using ck::time_internal::kInvalidTime;
using ck::time_internal::ToRatio;
using ck::time_internal::ToTime;

// The sign FR_CompareRatio writes on every call; its code is not needed,
// because a failed comparison still orders the operands (see FR.h).
int32_t Compare(const CK_Time& a, const CK_Time& b) {
  const FR_Ratio ra = ToRatio(a);
  const FR_Ratio rb = ToRatio(b);
  int32_t sign = 0;
  static_cast<void>(FR_CompareRatio(&ra, &rb, &sign));
  return sign;
}

CK_Time Result(int32_t rc, const FR_Ratio& r) {
  return rc == 0 ? ToTime(r) : kInvalidTime;
}

CK_Time Sum(const CK_Time& a, const CK_Time& b) {
  const FR_Ratio ra = ToRatio(a);
  const FR_Ratio rb = ToRatio(b);
  FR_Ratio sum{};
  return Result(FR_AddRatio(&ra, &rb, &sum, FR_Exact), sum);
}

CK_Time Difference(const CK_Time& a, const CK_Time& b) {
  FR_Ratio difference{};
  return Result(
      ck::time_internal::SubtractRatio(ToRatio(a), ToRatio(b), &difference),
      difference);
}

CK_Time Product(const CK_Time& a, const FR_Ratio& b) {
  const FR_Ratio ra = ToRatio(a);
  FR_Ratio product{};
  return Result(FR_MulRatio(&ra, &b, &product, FR_Exact), product);
}

// a × (1 / b); no multiplication when the reciprocal fails.
CK_Time Quotient(const CK_Time& a, const FR_Ratio& b) {
  FR_Ratio reciprocal{};
  if (FR_RecipRatio(&b, &reciprocal, 0) != 0) return kInvalidTime;
  return Product(a, reciprocal);
}

bool FitsValue(long n) { return n >= INT32_MIN && n <= INT32_MAX; }

// n/1; only for an n that FitsValue.
FR_Ratio Whole(long n) { return FR_Ratio{static_cast<int32_t>(n), 1}; }

}  // namespace

bool operator<(const CK_Time& a, const CK_Time& b) { return Compare(a, b) < 0; }

bool operator<=(const CK_Time& a, const CK_Time& b) {
  return Compare(a, b) <= 0;
}

bool operator==(const CK_Time& a, const CK_Time& b) {
  return Compare(a, b) == 0;
}

bool operator!=(const CK_Time& a, const CK_Time& b) {
  return Compare(a, b) != 0;
}

bool operator>=(const CK_Time& a, const CK_Time& b) {
  return Compare(a, b) >= 0;
}

bool operator>(const CK_Time& a, const CK_Time& b) { return Compare(a, b) > 0; }

CK_Time operator+(const CK_Time& a, const CK_Time& b) { return Sum(a, b); }

CK_Time operator-(const CK_Time& a, const CK_Time& b) {
  return Difference(a, b);
}

CK_Time operator*(const CK_Time& a, const CK_Time& b) {
  return Product(a, ToRatio(b));
}

CK_Time operator*(const CK_Time& a, const FR_Ratio& b) { return Product(a, b); }

CK_Time operator*(const CK_Time& a, long n) {
  return FitsValue(n) ? Product(a, Whole(n)) : kInvalidTime;
}

CK_Time operator/(const CK_Time& a, const CK_Time& b) {
  return Quotient(a, ToRatio(b));
}

CK_Time operator/(const CK_Time& a, const FR_Ratio& b) {
  return Quotient(a, b);
}

CK_Time operator/(const CK_Time& a, long n) {
  return FitsValue(n) ? Quotient(a, Whole(n)) : kInvalidTime;
}

CK_Time& operator+=(CK_Time& a, const CK_Time& b) {
  a = Sum(a, b);
  return a;
}

CK_Time& operator-=(CK_Time& a, const CK_Time& b) {
  a = Difference(a, b);
  return a;
}

CK_Time& operator*=(CK_Time& a, const CK_Time& b) {
  a = Product(a, ToRatio(b));
  return a;
}

CK_Time& operator*=(CK_Time& a, const FR_Ratio& b) {
  a = Product(a, b);
  return a;
}
