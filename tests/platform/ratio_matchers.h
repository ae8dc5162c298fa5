// Test helpers for FR_Ratio: field-wise equality and readable printing.
#ifndef CK_TESTS_PLATFORM_RATIO_MATCHERS_H
#define CK_TESTS_PLATFORM_RATIO_MATCHERS_H

#include <cstdint>
#include <ostream>

#include "FR.h"

// Field-wise: 1/2 and 2/4 differ here (the services promise lowest terms).
inline bool operator==(const FR_Ratio& a, const FR_Ratio& b) {
  return a.num == b.num && a.den == b.den;
}
inline bool operator!=(const FR_Ratio& a, const FR_Ratio& b) {
  return !(a == b);
}
inline void PrintTo(const FR_Ratio& r, std::ostream* os) {
  *os << r.num << "/" << r.den;
}

// A ratio that no service writes, to see whether an output was touched.
constexpr FR_Ratio kUntouched{12345, 678};

constexpr int32_t kMin32 = INT32_MIN;
constexpr int32_t kMax32 = INT32_MAX;
constexpr uint32_t kMaxDen = UINT32_MAX;

#endif  // CK_TESTS_PLATFORM_RATIO_MATCHERS_H
