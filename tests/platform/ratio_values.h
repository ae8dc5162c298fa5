// Values the ratio-service tests share. Records print and compare field by
// field through support/records.h: 1/2 and 2/4 differ there (the services
// promise lowest terms).
#ifndef CK_TESTS_PLATFORM_RATIO_VALUES_H
#define CK_TESTS_PLATFORM_RATIO_VALUES_H

#include <cstdint>

#include "FR.h"
#include "support/records.h"

// A ratio that no service writes, to see whether an output was touched.
constexpr FR_Ratio kUntouched{12345, 678};

constexpr int32_t kMin32 = INT32_MIN;
constexpr int32_t kMax32 = INT32_MAX;
constexpr uint32_t kMaxDen = UINT32_MAX;

#endif  // CK_TESTS_PLATFORM_RATIO_VALUES_H
