// The operators on CK_Time: the arithmetic functions' computations in
// expression form.
//
// Each operator runs the computation its C function runs (time/arithmetic.h)
// and returns the result, the invalid time on failure; no code is returned.
// Results are stored only after the services return, so an operand may be
// the left operand itself (t -= t gives zero). A long operand n stands for
// n/1; an n that a 32-bit value cannot hold has no such ratio and yields the
// invalid time rather than a truncated n.
#include <cstdint>

#include "CK.h"
#include "time/arithmetic.h"
#include "time/ratio.h"

namespace {

using ck::time_internal::FitsInt32;
using ck::time_internal::kInvalidTime;
using ck::time_internal::ToRatio;

// The sign FR_CompareRatio writes on every call; its code is not needed,
// because a failed comparison still orders the operands (see FR.h).
int32_t Compare(const CK_Time& a, const CK_Time& b) {
  const FR_Ratio ra = ToRatio(a);
  const FR_Ratio rb = ToRatio(b);
  int32_t sign = 0;
  static_cast<void>(FR_CompareRatio(&ra, &rb, &sign));
  return sign;
}

CK_Time Sum(const CK_Time& a, const CK_Time& b) {
  CK_Time out{};
  ck::time_internal::Add(ToRatio(a), ToRatio(b), &out);
  return out;
}

CK_Time Difference(const CK_Time& a, const CK_Time& b) {
  CK_Time out{};
  ck::time_internal::Subtract(ToRatio(a), ToRatio(b), &out);
  return out;
}

CK_Time Product(const CK_Time& a, const FR_Ratio& b) {
  CK_Time out{};
  ck::time_internal::Multiply(ToRatio(a), b, &out);
  return out;
}

// CK_DivTime leaves its output as it was when b is 0 or of scale 0; the
// operator's output starts as the invalid time, so that is what it returns.
CK_Time Quotient(const CK_Time& a, const FR_Ratio& b) {
  CK_Time out = kInvalidTime;
  ck::time_internal::Divide(ToRatio(a), b, &out);
  return out;
}

// n/1; only for an n that FitsInt32.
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
  return FitsInt32(n) ? Product(a, Whole(n)) : kInvalidTime;
}

CK_Time operator/(const CK_Time& a, const CK_Time& b) {
  return Quotient(a, ToRatio(b));
}

CK_Time operator/(const CK_Time& a, const FR_Ratio& b) {
  return Quotient(a, b);
}

CK_Time operator/(const CK_Time& a, long n) {
  return FitsInt32(n) ? Quotient(a, Whole(n)) : kInvalidTime;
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
