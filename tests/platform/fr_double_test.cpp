// Doubles to ratios and the two rounding services.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "FR.h"
#include "ratio_values.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One double and the ratio expected for it, used both where the ratio converts back exactly and
// where it cannot.
struct DoubleCase {
  double seconds;
  FR_Ratio expected;
};

TEST(FrFpLong2Ratio, SimplestRatioThatConvertsBack) {
  // The simplest ratio wins over the exact binary value: 0.1 has no finite binary form, yet it
  // yields 1/10, and 30000.0 / 1001 gives back 30000/1001. Both zeros yield 0/1.
  const DoubleCase cases[] = {
      {1.5, {3, 2}},
      {0.1, {1, 10}},
      {29.97, {2997, 100}},
      {1.0 / 3, {1, 3}},
      {-0.5, {-1, 2}},
      {30000.0 / 1001, {30000, 1001}},
      {-24000.0 / 1001, {-24000, 1001}},
      {123456.789, {123456789, 1000}},
      {1e-9, {1, 1000000000}},
      {1.0 / 4294967295.0, {1, kMaxDen}},
      {M_PI, {245850922, 78256779}},
      {M_E, {268876667, 98914198}},
      {0.1234567890123, {83672829, 677749921}},
      {2147483647.0, {kMax32, 1}},
      {-2147483648.0, {kMin32, 1}},
      {0.0, {0, 1}},
      {-0.0, {0, 1}},
  };
  for (const DoubleCase& c : cases) {
    FR_Ratio out = kUntouched;
    bool overflow = false;
    EXPECT_EQ(FR_FpLong2Ratio(c.seconds, &out, &overflow), 0);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(out, c.expected) << c.seconds;
    // Exact equality, without a tolerance: dividing the fields must reproduce the very same
    // double.
    EXPECT_EQ(static_cast<double>(out.num) / static_cast<double>(out.den),
              c.seconds);
  }
}

TEST(FrFpLong2Ratio, NearestRatioWhenNoneConvertsBack) {
  // The fields limit the choice here. Near 1234567 the numerator bound allows denominators only up
  // to about 1739, and 1 / 3e-10 is about 3333333333.3, so its denominator becomes 3333333333.
  // Values too small for the fields turn into 0/1 and do not count as overflow.
  const DoubleCase cases[] = {
      {0.7777777777777777, {7, 9}},
      {1234567.1234567, {99999937, 81}},
      {2147483647.4, {kMax32, 1}},
      {-2147483648.4, {kMin32, 1}},
      {3e-10, {1, 3333333333u}},
      // Either side of 1/8589934590, halfway from 0 to 1/4294967295.
      {1.2e-10, {1, kMaxDen}},
      {1.1e-10, {0, 1}},
      {1e-10, {0, 1}},
      {1e-300, {0, 1}},
      {-1e-300, {0, 1}},
      {std::numeric_limits<double>::denorm_min(), {0, 1}},
      {-std::numeric_limits<double>::denorm_min(), {0, 1}},
  };
  for (const DoubleCase& c : cases) {
    FR_Ratio out = kUntouched;
    bool overflow = false;
    EXPECT_EQ(FR_FpLong2Ratio(c.seconds, &out, &overflow), 0);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(out, c.expected) << c.seconds;
  }
}

TEST(FrFpLong2Ratio, SmallRatiosRoundTrip) {
  for (int32_t den = 1; den <= 200; ++den) {
    for (int32_t num = -400; num <= 400; ++num) {
      FR_Ratio reduced{};
      const FR_Ratio ratio{num, static_cast<uint32_t>(den)};
      // Different pairs such as 1/2 and 2/4 give the same double, so the expected ratio must be in
      // lowest terms.
      ASSERT_EQ(FR_ReduceRatio(&ratio, &reduced, 0), 0);
      FR_Ratio out = kUntouched;
      bool overflow = false;
      ASSERT_EQ(
          FR_FpLong2Ratio(static_cast<double>(num) / den, &out, &overflow), 0);
      ASSERT_EQ(out, reduced) << num << "/" << den;
    }
  }
}

TEST(FrFpLong2Ratio, OutOfRangeRaisesTheFlag) {
  // The range ends half a step beyond the int32_t limits: 2147483647.4 still yields kMax32 in the
  // table above, while 2147483647.5 is refused. NaN is treated like a value out of range.
  for (const double seconds : {kNaN, kInf, -kInf, 1e300, -1e300, 2147483647.5,
                               2147483648.0, -2147483648.5, -2147483649.0}) {
    FR_Ratio out = kUntouched;
    bool overflow = false;
    EXPECT_EQ(FR_FpLong2Ratio(seconds, &out, &overflow), 0) << seconds;
    EXPECT_TRUE(overflow) << seconds;
    EXPECT_EQ(out, kUntouched);
    EXPECT_EQ(FR_FpLong2Ratio(seconds, &out, nullptr), FR_ErrOverflow);
    EXPECT_EQ(out, kUntouched);
  }
}

TEST(FrRoundDoubleSafe, NearestTiesAwaySaturatedToInt32) {
  // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 and truncating would give 1,
  // because the sum rounds up to 1.0. Results saturate at the int32_t limits although the type is
  // long, and NaN gives 0.
  const struct {
    double x;
    long expected;
  } cases[] = {
      {0.5, 1},
      {-0.5, -1},
      {1.5, 2},
      {2.5, 3},
      {-2.5, -3},
      {2.4999999999999996, 2},
      {0.49999999999999994, 0},
      {-0.0, 0},
      {2147483646.5, 2147483647},
      {2147483647.0, 2147483647},
      {2147483647.4, 2147483647},
      {2147483647.5, 2147483647},
      {1e300, 2147483647},
      {kInf, 2147483647},
      {-2147483647.5, -2147483648L},
      {-2147483648.4, -2147483648L},
      {-1e300, -2147483648L},
      {-kInf, -2147483648L},
      {kNaN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FR_RoundDoubleSafe(c.x), c.expected) << c.x;
  }
}

TEST(FrRoundToNearestMult, NearestMultipleTiesTowardPlusInfinity) {
  // The extreme rows assume a 64-bit long. A step of 0 returns the value unchanged. LONG_MIN as a
  // step has the magnitude 2^63, which long cannot hold, so it must not simply be negated. For
  // LONG_MIN and 3 the closer multiple, LONG_MIN - 1, is out of reach, which leaves LONG_MIN + 2.
  const struct {
    long value;
    long multiple;
    long expected;
  } cases[] = {
      {5, 2, 6},    // 2.5 steps: 3
      {-5, 2, -4},  // -2.5 steps: -2
      {7, 3, 6},
      {8, 3, 9},
      {-7, 3, -6},
      {-8, 3, -9},
      {6, 3, 6},
      {5, -2, 6},  // a negative step counts by its magnitude
      {-5, -2, -4},
      {5, 0, 5},
      {LONG_MIN, 0, LONG_MIN},
      {LONG_MAX, 1, LONG_MAX},
      {LONG_MIN, 1, LONG_MIN},
      {LONG_MIN, -1, LONG_MIN},
      {LONG_MIN, 2, LONG_MIN},
      {LONG_MAX, LONG_MAX, LONG_MAX},
      {LONG_MIN, LONG_MIN, LONG_MIN},
      {LONG_MIN, LONG_MAX, LONG_MIN + 1},
      {-(1L << 62), LONG_MIN, 0},  // -0.5 steps of 2^63: 0
      {0, LONG_MIN, 0},
      // Beyond long: the nearest multiple that long holds.
      {LONG_MAX, 2, LONG_MAX - 1},
      {LONG_MAX, LONG_MIN, 0},
      {LONG_MIN, 3, LONG_MIN + 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FR_RoundToNearestMult(c.value, c.multiple), c.expected)
        << c.value << " to a multiple of " << c.multiple;
  }
}

TEST(FrCheckVersions, CompatibleWithTheSameMajorAndOlderMinorOrRevision) {
  // Incompatibility is exactly 1 here, not just nonzero. An older minor such as 0x3F0000 passes,
  // and a negative minimum revision is met by any revision from 0 up.
  const struct {
    int32_t interfaceVersion;
    int32_t minRevision;
    int32_t expected;
  } cases[] = {
      {0x3F000F, 18, 0},
      {0x3F000F, FR_Revision, 0},
      {0x3F000F, FR_Revision + 1, 1},
      {0x3F0000, 0, 0},
      {0x3F0010, 0, 1},
      {0x3E000F, 0, 1},
      {0x40000F, 0, 1},
      {-1, 0, 1},
      {0x3F000F, INT32_MIN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FR_CheckVersions(c.interfaceVersion, c.minRevision), c.expected)
        << std::hex << c.interfaceVersion << " " << std::dec << c.minRevision;
  }
}

}  // namespace
