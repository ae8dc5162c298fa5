// Restating a ratio at another denominator: every rounding mode, the
// overflow flag protocol and the refused inputs.
#include <gtest/gtest.h>

#include "FR.h"
#include "ratio_values.h"

namespace {

// The mode values run from 0 to 5, and the loops below pass the column index straight in as the
// mode. This count, the columns of both tables and FR_Rounding must therefore change together.
constexpr int kModes = 6;

// One value restated at newDen, and its numerator in each mode, in the
// order of FR_Rounding: nearest-away, toward zero, away from zero, down,
// up, nearest-even.
struct RoundingCase {
  FR_Ratio in;
  uint32_t newDen;
  int32_t expected[kModes];
};

TEST(FrConvRatio, EveryModeOnTiesAndNonTies) {
  // The tie rows tell the modes apart. For 5/2, nearest-even picks 2 and nearest-away 3; for 7/2
  // both pick 4. Negative rows separate down from toward zero: -7/3 gives -3 and -2. In the finer
  // case, 1001/30000 at 600 is 20.02, so only away from zero and up reach 21.
  const RoundingCase cases[] = {
      {{5, 2}, 1, {3, 2, 3, 2, 3, 2}},                 // 2.5
      {{-5, 2}, 1, {-3, -2, -3, -3, -2, -2}},          // -2.5
      {{7, 2}, 1, {4, 3, 4, 3, 4, 4}},                 // 3.5
      {{-7, 2}, 1, {-4, -3, -4, -4, -3, -4}},          // -3.5
      {{1, 2}, 1, {1, 0, 1, 0, 1, 0}},                 // 0.5
      {{-1, 2}, 1, {-1, 0, -1, -1, 0, 0}},             // -0.5
      {{7, 3}, 1, {2, 2, 3, 2, 3, 2}},                 // 2.33
      {{-7, 3}, 1, {-2, -2, -3, -3, -2, -2}},          // -2.33
      {{8, 3}, 1, {3, 2, 3, 2, 3, 3}},                 // 2.67
      {{-8, 3}, 1, {-3, -2, -3, -3, -2, -3}},          // -2.67
      {{1001, 30000}, 600, {20, 20, 21, 20, 21, 20}},  // 20.02
      {{-1001, 30000}, 600, {-20, -20, -21, -21, -20, -20}},
      // Held exactly by the new denominator: exact in every mode.
      {{4, 2}, 1, {2, 2, 2, 2, 2, 2}},
      {{-4, 2}, 1, {-2, -2, -2, -2, -2, -2}},
      {{1, 3}, 30, {10, 10, 10, 10, 10, 10}},
      {{0, 7}, 5, {0, 0, 0, 0, 0, 0}},
      {{kMin32, 1}, 1, {kMin32, kMin32, kMin32, kMin32, kMin32, kMin32}},
      {{kMax32, kMaxDen},
       kMaxDen,
       {kMax32, kMax32, kMax32, kMax32, kMax32, kMax32}},
      {{kMin32, kMaxDen},
       kMaxDen,
       {kMin32, kMin32, kMin32, kMin32, kMin32, kMin32}},
  };
  for (const RoundingCase& c : cases) {
    for (int mode = 0; mode < kModes; ++mode) {
      FR_Ratio out = kUntouched;
      EXPECT_EQ(FR_ConvRatio(&c.in, c.newDen, &out, mode, nullptr), 0);
      // The output carries the requested denominator even where it could be reduced: 1/3 restated
      // at 30 is 10/30.
      EXPECT_EQ(out, (FR_Ratio{c.expected[mode], c.newDen}))
          << c.in.num << "/" << c.in.den << " to " << c.newDen << " mode "
          << mode;
    }
  }
}

// Whether each mode's result fits, for values just around the numerator's
// limits. 1431655765 * 3 / 2 = 2147483647.5; 6700417 * 641 / 2 =
// 2147483648.5.
struct BoundaryCase {
  FR_Ratio in;
  uint32_t newDen;
  // Indexed by mode, like the expected numerators above.
  bool fits[kModes];
};

TEST(FrConvRatio, OverflowExactlyBeyondTheNumeratorLimits) {
  // Rounding comes before the range check, so the mode decides at the edge. 2147483647.5 fits only
  // when rounded down or toward zero, to kMax32. Its negative fits in every mode, since kMin32
  // lies one further out. -2147483648.5 fits toward zero, up, and to nearest-even, because
  // 2147483648 is even.
  const BoundaryCase cases[] = {
      {{1431655765, 2}, 3, {false, true, false, true, false, false}},
      {{-1431655765, 2}, 3, {true, true, true, true, true, true}},
      {{-6700417, 2}, 641, {false, true, false, false, true, true}},
      {{1, 2}, kMaxDen, {false, true, false, true, false, false}},
      {{1, 1}, kMaxDen, {false, false, false, false, false, false}},
      {{1073741824, 1}, 2, {false, false, false, false, false, false}},
      {{-1073741824, 1}, 2, {true, true, true, true, true, true}},
  };
  for (const BoundaryCase& c : cases) {
    for (int mode = 0; mode < kModes; ++mode) {
      FR_Ratio out = kUntouched;
      const int32_t code = FR_ConvRatio(&c.in, c.newDen, &out, mode, nullptr);
      EXPECT_EQ(code, c.fits[mode] ? 0 : FR_ErrOverflow)
          << c.in.num << "/" << c.in.den << " to " << c.newDen << " mode "
          << mode;
      if (!c.fits[mode]) {
        EXPECT_EQ(out, kUntouched);
      }
    }
  }
}

TEST(FrConvRatio, OverflowRaisesTheFlagWhenGivenAndIsTheCodeWithout) {
  const FR_Ratio in{1, 1};
  FR_Ratio out = kUntouched;
  bool overflow = false;
  // With a flag supplied, overflow still returns 0, so a caller that looks only at the code would
  // take the unwritten output for a result.
  EXPECT_EQ(FR_ConvRatio(&in, kMaxDen, &out, 0, &overflow), 0);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(out, kUntouched);
  EXPECT_EQ(FR_ConvRatio(&in, kMaxDen, &out, 0, nullptr), FR_ErrOverflow);
  EXPECT_EQ(out, kUntouched);
  // The flag is only ever raised, never lowered.
  EXPECT_EQ(FR_ConvRatio(&in, 2, &out, 0, &overflow), 0);
  // One flag can thus gather overflow over several conversions, but the caller has to clear it
  // before starting.
  EXPECT_TRUE(overflow);
  EXPECT_EQ(out, (FR_Ratio{2, 2}));
}

TEST(FrConvRatio, RefusedInputsLeaveOutputAndFlag) {
  const FR_Ratio valid{1, 2};
  const FR_Ratio invalid{kMin32, 0};
  struct {
    const FR_Ratio* in;
    uint32_t newDen;
    int32_t mode;
    int32_t code;
  } const cases[] = {
      {&invalid, 10, 0, FR_ErrZeroDen},       {&valid, 0, 0, FR_ErrZeroNewDen},
      {&valid, 10, 6, FR_ErrBadMode},         {&valid, 10, -1, FR_ErrBadMode},
      {&valid, 10, INT32_MIN, FR_ErrBadMode},
  };
  // Bad arguments are reported through the code even when a flag is supplied; the flag speaks for
  // overflow alone.
  for (const auto& c : cases) {
    FR_Ratio out = kUntouched;
    bool overflow = false;
    EXPECT_EQ(FR_ConvRatio(c.in, c.newDen, &out, c.mode, &overflow), c.code);
    EXPECT_EQ(out, kUntouched);
    EXPECT_FALSE(overflow);
  }
}

TEST(FrConvRatio, WorksInPlaceAndDoesNotReduce) {
  FR_Ratio r{1, 2};
  // Input and output are the same object, and the result stays 5/10 instead of returning to 1/2.
  ASSERT_EQ(FR_ConvRatio(&r, 10, &r, FR_Round_NearestAway, nullptr), 0);
  EXPECT_EQ(r, (FR_Ratio{5, 10}));
}

TEST(FrShortConvRatio, NearestTiesAwayAndTheSameOverflowProtocol) {
  // This variant takes the ratio by value, writes only the numerator and has no mode argument.
  // Ties go away from zero, so -5/2 gives -3 and -1/2 gives -1.
  struct {
    FR_Ratio in;
    uint32_t newDen;
    int32_t expected;
  } const cases[] = {
      {{5, 2}, 1, 3},   {{-5, 2}, 1, -3},         {{7, 3}, 1, 2},
      {{1, 2}, 10, 5},  {{1001, 30000}, 600, 20}, {{kMin32, 1}, 1, kMin32},
      {{-1, 2}, 1, -1},
  };
  for (const auto& c : cases) {
    // 99 appears in no expected result, so a call that leaves the numerator unwritten shows up.
    int32_t num = 99;
    bool overflow = false;
    EXPECT_EQ(FR_ShortConvRatio(c.in, c.newDen, &num, &overflow), 0);
    EXPECT_EQ(num, c.expected);
    EXPECT_FALSE(overflow);
  }
  int32_t num = 99;
  bool overflow = false;
  EXPECT_EQ(FR_ShortConvRatio({1, 1}, kMaxDen, &num, &overflow), 0);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(num, 99);
  EXPECT_EQ(FR_ShortConvRatio({1, 1}, kMaxDen, &num, nullptr), FR_ErrOverflow);
  EXPECT_EQ(FR_ShortConvRatio({1, 0}, 5, &num, nullptr), FR_ErrZeroDen);
  EXPECT_EQ(FR_ShortConvRatio({1, 1}, 0, &num, nullptr), FR_ErrZeroNewDen);
  // Still the starting value after one flagged overflow and three error codes: no failure writes
  // the numerator.
  EXPECT_EQ(num, 99);
}

}  // namespace
