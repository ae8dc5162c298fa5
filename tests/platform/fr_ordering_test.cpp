// Comparison by value and the selections on it: lesser, greater, clamps.
#include <gtest/gtest.h>

#include "FR.h"
#include "ratio_values.h"

namespace {

// The sign is -1, 0 or 1 as a is below, equal to or above b. It is kept apart from the code
// because both are checked on errors too.
struct CompareCase {
  FR_Ratio a;
  FR_Ratio b;
  int32_t code;
  int32_t sign;
};

TEST(FrCompareRatio, ByValueNotByFields) {
  // In the first row near 2^63, the cross products differ by only 2147483648. For negative values
  // a larger denominator means a larger ratio, so kMin32/(kMaxDen - 1) sorts below kMin32/kMaxDen.
  const CompareCase cases[] = {
      {{1, 2}, {2, 4}, 0, 0},
      {{1, 3}, {1, 2}, 0, -1},
      {{1, 2}, {1, 3}, 0, 1},
      {{-1, 2}, {-1, 3}, 0, -1},
      {{0, 1}, {0, 7}, 0, 0},
      {{3, 7}, {4, 7}, 0, -1},  // one denominator
      {{kMin32, 1}, {kMax32, 1}, 0, -1},
      {{kMin32, kMaxDen}, {kMin32 + 1, kMaxDen}, 0, -1},
      // Cross products near 2^63 stay exact.
      {{kMax32, kMaxDen}, {kMax32 - 1, kMaxDen - 1}, 0, 1},
      {{kMin32, kMaxDen - 1}, {kMin32, kMaxDen}, 0, -1},
      {{kMax32, kMaxDen}, {kMax32, kMaxDen - 1}, 0, -1},
      {{1, kMaxDen}, {0, 1}, 0, 1},
  };
  for (const CompareCase& c : cases) {
    int32_t sign = 99;
    EXPECT_EQ(FR_CompareRatio(&c.a, &c.b, &sign), c.code);
    EXPECT_EQ(sign, c.sign)
        << c.a.num << "/" << c.a.den << " vs " << c.b.num << "/" << c.b.den;
    int32_t reverse = 99;
    // Exchanging the operands must exactly negate the sign, so each row also tests the opposite
    // order.
    EXPECT_EQ(FR_CompareRatio(&c.b, &c.a, &reverse), c.code);
    EXPECT_EQ(reverse, -c.sign);
  }
}

TEST(FrCompareRatio, ZeroDenominatorsOrderBelowValidAndWriteTheSign) {
  const FR_Ratio invalid{kMin32, 0};
  const FR_Ratio otherZeroDen{5, 0};
  const FR_Ratio lowest{kMin32, 1};
  // The sign is written even though the call returns an error, unlike the selections below, which
  // leave their output alone. Two zero denominators compare equal whatever their numerators, as
  // kMin32/0 and 5/0 do.
  const CompareCase cases[] = {
      {invalid, lowest, FR_ErrZeroDen, -1},
      {lowest, invalid, FR_ErrZeroDen, 1},
      {invalid, otherZeroDen, FR_ErrZeroDen, 0},
      {invalid, invalid, FR_ErrZeroDen, 0},
  };
  for (const CompareCase& c : cases) {
    int32_t sign = 99;
    EXPECT_EQ(FR_CompareRatio(&c.a, &c.b, &sign), c.code);
    EXPECT_EQ(sign, c.sign);
  }
}

TEST(FrMinMaxRatio, WriteTheChosenInputAsItStands) {
  // Deliberately unreduced: 2/4 and 3/6 are equal in value but differ in their fields, so a tie
  // reveals which argument was copied.
  const FR_Ratio half{2, 4};
  const FR_Ratio third{1, 3};
  const FR_Ratio alsoHalf{3, 6};
  FR_Ratio out = kUntouched;
  ASSERT_EQ(FR_MinRatio(&half, &third, &out), 0);
  EXPECT_EQ(out, third);
  ASSERT_EQ(FR_MaxRatio(&half, &third, &out), 0);
  EXPECT_EQ(out, half);
  // Equal values: the first argument.
  ASSERT_EQ(FR_MinRatio(&half, &alsoHalf, &out), 0);
  EXPECT_EQ(out, half);
  ASSERT_EQ(FR_MaxRatio(&alsoHalf, &half, &out), 0);
  EXPECT_EQ(out, alsoHalf);
}

TEST(FrMinMaxRatio, ZeroDenominatorIsRefusedAndOutputUntouched) {
  const FR_Ratio valid{1, 2};
  const FR_Ratio invalid{kMin32, 0};
  FR_Ratio out = kUntouched;
  // By the comparison's order the zero denominator would be the minimum, so it has to be refused
  // before the sign is used.
  EXPECT_EQ(FR_MinRatio(&valid, &invalid, &out), FR_ErrZeroDen);
  EXPECT_EQ(FR_MaxRatio(&invalid, &valid, &out), FR_ErrZeroDen);
  EXPECT_EQ(out, kUntouched);
}

TEST(FrMinMaxRatio, OutputMayBeAnInput) {
  FR_Ratio a{1, 2};
  FR_Ratio b{1, 3};
  ASSERT_EQ(FR_MinRatio(&a, &b, &a), 0);
  EXPECT_EQ(a, (FR_Ratio{1, 3}));
  // The minimum above overwrote a, so it needs its value back before the second call.
  a = {1, 2};
  ASSERT_EQ(FR_MaxRatio(&b, &a, &b), 0);
  EXPECT_EQ(b, (FR_Ratio{1, 2}));
}

// Serves two tables. For the clamp to a span, low holds the start and high the duration, not the
// upper bound.
struct ClipCase {
  FR_Ratio value;
  FR_Ratio low;
  FR_Ratio high;
  FR_Ratio expected;
};

TEST(FrClipRatio, ClampsIntoTheRange) {
  // Comparison is by value but the output is a copy of the chosen input, so 2/4 against a lower
  // bound of 1/2 stays 2/4.
  const ClipCase cases[] = {
      {{1, 2}, {0, 1}, {1, 1}, {1, 2}},
      {{-1, 2}, {0, 1}, {1, 1}, {0, 1}},
      {{3, 2}, {0, 1}, {1, 1}, {1, 1}},
      {{2, 4}, {1, 2}, {1, 1}, {2, 4}},  // on the bound: the value
      {{6, 4}, {0, 1}, {3, 2}, {6, 4}},
      // low > high: below low gives low, anything else high.
      {{0, 1}, {2, 1}, {1, 1}, {2, 1}},
      {{3, 1}, {2, 1}, {1, 1}, {1, 1}},
  };
  for (const ClipCase& c : cases) {
    FR_Ratio out = kUntouched;
    ASSERT_EQ(FR_ClipRatio(&c.value, &c.low, &c.high, &out), 0);
    EXPECT_EQ(out, c.expected) << c.value.num << "/" << c.value.den;
  }
  const FR_Ratio invalid{kMin32, 0};
  const FR_Ratio one{1, 1};
  FR_Ratio out = kUntouched;
  // The value already equals the lower bound, yet the zero denominator in the upper one still
  // fails the call.
  EXPECT_EQ(FR_ClipRatio(&one, &one, &invalid, &out), FR_ErrZeroDen);
  EXPECT_EQ(out, kUntouched);
}

TEST(FrClipRatioToSpan, ClampsIntoStartPlusDuration) {
  // {value, start, duration, expected}
  const ClipCase cases[] = {
      {{5, 1}, {1, 1}, {10, 1}, {5, 1}},
      {{0, 1}, {1, 1}, {10, 1}, {1, 1}},
      {{20, 1}, {1, 1}, {10, 1}, {11, 1}},
      {{20, 1}, {1, 2}, {1, 3}, {5, 6}},  // the end computed exactly
      // A negative duration: the span runs from the end up to the start.
      {{20, 1}, {10, 1}, {-4, 1}, {10, 1}},
      {{0, 1}, {10, 1}, {-4, 1}, {6, 1}},
      {{7, 1}, {10, 1}, {-4, 1}, {7, 1}},
      {{5, 1}, {3, 1}, {0, 1}, {3, 1}},
  };
  for (const ClipCase& c : cases) {
    FR_Ratio out = kUntouched;
    ASSERT_EQ(FR_ClipRatioToSpan(&c.value, &c.low, &c.high, &out), 0);
    EXPECT_EQ(out, c.expected) << c.value.num << "/" << c.value.den;
  }
}

TEST(FrClipRatioToSpan, EndBeyondTheFieldsOrZeroDenominatorFails) {
  const FR_Ratio value{0, 1};
  const FR_Ratio start{kMax32, 1};
  const FR_Ratio duration{1, 1};
  const FR_Ratio invalid{kMin32, 0};
  FR_Ratio out = kUntouched;
  // The value 0 lies below the start and would not need the end, but kMax32 + 1 cannot be held, so
  // the call fails anyway.
  EXPECT_EQ(FR_ClipRatioToSpan(&value, &start, &duration, &out),
            FR_ErrOverflow);
  // The end overflows here as well; the zero denominator takes precedence over it.
  EXPECT_EQ(FR_ClipRatioToSpan(&invalid, &start, &duration, &out),
            FR_ErrZeroDen);
  EXPECT_EQ(FR_ClipRatioToSpan(&value, &start, &invalid, &out), FR_ErrZeroDen);
  EXPECT_EQ(out, kUntouched);
}

TEST(FrClipRatio, OutputMayBeTheValue) {
  FR_Ratio value{5, 1};
  const FR_Ratio start{0, 1};
  const FR_Ratio duration{2, 1};
  ASSERT_EQ(FR_ClipRatioToSpan(&value, &start, &duration, &value), 0);
  EXPECT_EQ(value, (FR_Ratio{2, 1}));
  // Continues with the 2/1 just written. Both bounds are the same object, so the range is the
  // single value 0/1.
  ASSERT_EQ(FR_ClipRatio(&value, &start, &start, &value), 0);
  EXPECT_EQ(value, (FR_Ratio{0, 1}));
}

}  // namespace
