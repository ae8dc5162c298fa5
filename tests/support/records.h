// Printing, comparing and matching the records in tests, field by field:
// the library's own operator== on CK_Time compares times through the
// services, so tests that check exact records do not use it.
#ifndef CK_TESTS_SUPPORT_RECORDS_H
#define CK_TESTS_SUPPORT_RECORDS_H

#include <gmock/gmock.h>

#include <cstdint>
#include <ostream>

#include "CK.h"
#include "FR.h"

// "value/scale" and "num/den", as gtest prints records in its messages.
inline std::ostream& operator<<(std::ostream& os, const CK_Time& t) {
  return os << t.value << "/" << t.scale;
}

inline std::ostream& operator<<(std::ostream& os, const FR_Ratio& r) {
  return os << r.num << "/" << r.den;
}

inline std::ostream& operator<<(std::ostream& os, const CK_TimeComponents& c) {
  return os << "{neg " << int{c.negative} << ", " << c.hours << ":" << c.minutes
            << ":" << c.seconds << ", feet " << c.feet << ", frames "
            << c.frames << "}";
}

// Field-wise: 1/2 and 2/4 differ here (the services promise lowest terms).
inline bool operator==(const FR_Ratio& a, const FR_Ratio& b) {
  return a.num == b.num && a.den == b.den;
}
inline bool operator!=(const FR_Ratio& a, const FR_Ratio& b) {
  return !(a == b);
}

inline bool operator==(const CK_TimeComponents& a, const CK_TimeComponents& b) {
  return a.negative == b.negative && a.hours == b.hours &&
         a.minutes == b.minutes && a.seconds == b.seconds && a.feet == b.feet &&
         a.frames == b.frames;
}

namespace ck_test {

// Fields equal (not times equal): tests check exact records.
inline bool SameFields(const CK_Time& a, const CK_Time& b) {
  return a.value == b.value && a.scale == b.scale;
}

// Matches a CK_Time with exactly these two fields.
MATCHER_P2(IsTime, value, scale, "") {
  return static_cast<int64_t>(arg.value) == static_cast<int64_t>(value) &&
         static_cast<uint64_t>(arg.scale) == static_cast<uint64_t>(scale);
}

MATCHER(IsInvalidTime, "is the invalid time") {
  return arg.value == INT32_MIN && arg.scale == 0u;
}

}  // namespace ck_test

#endif  // CK_TESTS_SUPPORT_RECORDS_H
