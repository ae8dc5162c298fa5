// Exhaustive sweeps against an independent reference: every pair of small
// ratios, and every pair of ratios built from values at the field limits,
// computed in 128-bit integers with Euclid's gcd (support/exact.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FR.h"
#include "ratio_values.h"
#include "support/exact.h"

namespace {

using ck_test::i128;

// The reference result of an exact operation: num / den (den > 0) in
// lowest terms, and whether the fields hold it.
struct Expected {
  int32_t code;
  FR_Ratio ratio;
};

Expected Reference(i128 num, i128 den) {
  Expected expected{0, kUntouched};
  expected.code = ck_test::StoreExact(num, den, &expected.ratio);
  return expected;
}

// The rounded numerator of in at newDen, from the floor and the distance
// to it, written independently of the service's magnitude-and-sign
// method.
i128 RoundedReference(FR_Ratio in, uint32_t newDen, int mode) {
  return ck_test::RoundDiv(i128{in.num} * newDen, in.den, mode).value();
}

std::vector<FR_Ratio> SmallRatios() {
  std::vector<FR_Ratio> all;
  for (int32_t num = -6; num <= 6; ++num) {
    for (uint32_t den = 1; den <= 6; ++den) all.push_back({num, den});
  }
  return all;
}

std::vector<FR_Ratio> LimitRatios() {
  const int32_t nums[] = {kMin32, kMin32 + 1, -65536, -3,         -1,    0,
                          1,      2,          65535,  kMax32 - 1, kMax32};
  const uint32_t dens[] = {1,     2,           3,           65535,  65536,
                           65537, 2147483648u, kMaxDen - 1, kMaxDen};
  std::vector<FR_Ratio> all;
  for (const int32_t num : nums) {
    for (const uint32_t den : dens) all.push_back({num, den});
  }
  return all;
}

// Values and denominators that share many factors (the media scales, powers
// of two and three, products of small primes) and some that share none
// (the primes 2^31 - 1 and 2^32 - 5): the gcd paths of every width.
std::vector<FR_Ratio> SharedFactorRatios() {
  const int32_t nums[] = {kMin32, -1073741824, -48000000,  -2997, -1001,
                          -12,    -1,          0,          2,     37,
                          30000,  1048576,     1162261467, kMax32};
  const uint32_t dens[] = {
      1,       24,      1001,        2997,        30000,       44100,  48000,
      1000000, 1048576, 2147483648u, 3486784401u, 4294967291u, kMaxDen};
  std::vector<FR_Ratio> all;
  for (const int32_t num : nums) {
    for (const uint32_t den : dens) all.push_back({num, den});
  }
  return all;
}

void CheckPair(FR_Ratio a, FR_Ratio b) {
  const i128 an = a.num;
  const i128 ad = a.den;
  const i128 bn = b.num;
  const i128 bd = b.den;

  const Expected sum = Reference(an * bd + bn * ad, ad * bd);
  FR_Ratio out = kUntouched;
  ASSERT_EQ(FR_AddRatio(&a, &b, &out, FR_Exact), sum.code);
  ASSERT_EQ(out, sum.ratio);

  const Expected product = Reference(an * bn, ad * bd);
  out = kUntouched;
  ASSERT_EQ(FR_MulRatio(&a, &b, &out, FR_Exact), product.code);
  ASSERT_EQ(out, product.ratio);

  const i128 left = an * bd;
  const i128 right = bn * ad;
  int32_t sign = 99;
  ASSERT_EQ(FR_CompareRatio(&a, &b, &sign), 0);
  ASSERT_EQ(sign, (left > right) - (left < right));
}

void CheckConversion(FR_Ratio in, uint32_t newDen) {
  for (int mode = 0; mode <= FR_Round_NearestEven; ++mode) {
    const i128 expected = RoundedReference(in, newDen, mode);
    const bool fits = expected >= INT32_MIN && expected <= INT32_MAX;
    FR_Ratio out = kUntouched;
    ASSERT_EQ(FR_ConvRatio(&in, newDen, &out, mode, nullptr),
              fits ? 0 : FR_ErrOverflow)
        << in.num << "/" << in.den << " to " << newDen << " mode " << mode;
    if (fits) {
      ASSERT_EQ(out, (FR_Ratio{static_cast<int32_t>(expected), newDen}))
          << in.num << "/" << in.den << " to " << newDen << " mode " << mode;
    }
  }
}

TEST(FrSweep, SmallRatiosMatchTheReference) {
  const std::vector<FR_Ratio> all = SmallRatios();
  for (const FR_Ratio a : all) {
    for (const FR_Ratio b : all) {
      SCOPED_TRACE(testing::PrintToString(a) + " " + testing::PrintToString(b));
      CheckPair(a, b);
    }
    for (uint32_t newDen = 1; newDen <= 12; ++newDen) {
      CheckConversion(a, newDen);
    }
  }
}

TEST(FrSweep, RatiosWithSharedFactorsMatchTheReference) {
  const std::vector<FR_Ratio> all = SharedFactorRatios();
  for (const FR_Ratio a : all) {
    for (const FR_Ratio b : all) {
      SCOPED_TRACE(testing::PrintToString(a) + " " + testing::PrintToString(b));
      CheckPair(a, b);
    }
  }
}

TEST(FrSweep, RatiosAtTheFieldLimitsMatchTheReference) {
  const std::vector<FR_Ratio> all = LimitRatios();
  for (const FR_Ratio a : all) {
    for (const FR_Ratio b : all) {
      SCOPED_TRACE(testing::PrintToString(a) + " " + testing::PrintToString(b));
      CheckPair(a, b);
    }
    for (const FR_Ratio b : all) {
      CheckConversion(a, b.den);
    }
  }
}

}  // namespace
