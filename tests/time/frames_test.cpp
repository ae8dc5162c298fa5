// Counting whole frames against scripted services: what reaches the
// services, the integer division, and an unwritten count on failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/frame_counts.h"
#include "support/records.h"

namespace {

using ck_test::Codes;
using ck_test::Fails;
using ck_test::Fakes;
using ::testing::ElementsAre;

// Tests install scripts in the shared Fakes() object, run the counting functions on plain records
// and check the returned code, the count and the log of service calls. A count is the magnitude of
// time over duration: the duration's reciprocal is taken first, then its product with the time,
// and the bool argument chooses rounding down or up. Where a failure is needed, one of the two
// scripts is replaced before the call.
class CountFramesTest : public ck_test::FakeServicesTest {
 protected:
  void ScriptExact() {
    Fakes().recipRatio = ck_test::ExactRecip;
    Fakes().mulRatio = ck_test::ExactMul;
  }
};

TEST_F(CountFramesTest, CountsTheQuotientDownOrUp) {
  ScriptExact();
  struct Case {
    CK_Time time, duration;
    double down, up;
  };
  // 1001/30000 over 100/2997 is 2999997/3000000, just short of one frame, so it counts 0 down and
  // 1 up. The last row is 3.5 frames in magnitude, hence 3 and 4.
  const Case cases[] = {
      {{1, 1}, {1, 30}, 30, 30},   {{1, 60}, {1, 30}, 0, 1},
      {{0, 1}, {1, 30}, 0, 0},     {{1001, 30000}, {100, 2997}, 0, 1},
      {{-1, 1}, {-1, 30}, 30, 30}, {{-7, 2}, {1, 1}, 3, 4},
  };
  for (const Case& c : cases) {
    ck_test::ExpectFrameCounts(c.time, c.duration, c.down, c.up);
  }
}

// Two negative operands give a positive quotient even with their signs kept, so only the logged
// arguments show that the signs were dropped.
TEST_F(CountFramesTest, SignsAreTakenOffBeforeTheServices) {
  ScriptExact();
  const CK_Time time{-1, 1};
  const CK_Time duration{-1, 30};
  double count = 0;
  EXPECT_EQ(CK_CountFramesFloat(&time, &duration, false, &count), 0);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RecipRatio(1/30, 0)",
                                         "FR_MulRatio(1/1, 30/1, -1)"));
}

TEST_F(CountFramesTest, MostNegativeValueCountsItsMagnitude) {
  ScriptExact();
  const CK_Time time{INT32_MIN, 1};
  const CK_Time second{1, 1};
  double count = 0;
  EXPECT_EQ(CK_CountFramesFloat(&time, &second, false, &count), 0);
  // The magnitude of INT32_MIN is 2^31, one more than int32_t holds, so the count must not pass
  // through a signed 32-bit value on its way out.
  EXPECT_EQ(count, 2147483648.0);
  long whole = 0;
  EXPECT_EQ(CK_CountFrames(&time, &second, true, &whole), 0);
  EXPECT_EQ(whole, 2147483648L);

  // A most negative duration: 1 / (-2^31/2^31) = -1.
  const CK_Time oneSecond{1, 1};
  // The scale is unsigned and can hold 2^31, which the value cannot.
  const CK_Time mostNegativeSecond{INT32_MIN, 2147483648u};
  EXPECT_EQ(CK_CountFramesFloat(&oneSecond, &mostNegativeSecond, false, &count),
            0);
  EXPECT_EQ(count, 1.0);
}

TEST_F(CountFramesTest, FailedServiceLeavesTheCountUnwritten) {
  for (const bool reciprocalFails : {true, false}) {
    // FR_ErrOverflow is left out because it leads to an exact count rather than to a returned
    // code.
    for (const int32_t code : Codes{FR_ErrDivByZero, FR_ErrZeroDen, 42}) {
      SCOPED_TRACE(reciprocalFails);
      SCOPED_TRACE(code);
      Fakes().Reset();
      ScriptExact();
      if (reciprocalFails) {
        // The failing script goes in after ScriptExact, which would otherwise overwrite it with a
        // working one.
        Fakes().recipRatio = Fails(code);
      } else {
        Fakes().mulRatio = Fails(code);
      }
      const CK_Time time{1, 1};
      const CK_Time duration{1, 30};
      // Counts are magnitudes, so a -1 found afterwards can only be the one stored here.
      double count = -1;
      long whole = -1;
      EXPECT_EQ(CK_CountFramesFloat(&time, &duration, false, &count), code);
      EXPECT_EQ(CK_CountFrames(&time, &duration, false, &whole), code);
      EXPECT_EQ(count, -1);
      EXPECT_EQ(whole, -1);
      // Both functions stop at the first failure: one call each when the reciprocal fails, two
      // each when the product does.
      EXPECT_EQ(Fakes().calls.size(), reciprocalFails ? 2u : 4u);
    }
  }
}

// An overflow of either service is the 32-bit route's limit, not the
// count's: the count is then taken exactly from the records, after the same
// calls.
TEST_F(CountFramesTest, OverflowOfEitherServiceCountsExactly) {
  for (const bool reciprocalFails : {true, false}) {
    SCOPED_TRACE(reciprocalFails);
    Fakes().Reset();
    ScriptExact();
    if (reciprocalFails) {
      Fakes().recipRatio = Fails(FR_ErrOverflow);
    } else {
      Fakes().mulRatio = Fails(FR_ErrOverflow);
    }
    // This is 3.5 frames in magnitude, so rounding down and rounding up give different counts.
    const CK_Time time{-7, 2};
    const CK_Time duration{1, 1};
    double count = -1;
    EXPECT_EQ(CK_CountFramesFloat(&time, &duration, false, &count), 0);
    EXPECT_EQ(count, 3.0);
    long whole = -1;
    EXPECT_EQ(CK_CountFrames(&time, &duration, true, &whole), 0);
    EXPECT_EQ(whole, 4);
    EXPECT_EQ(Fakes().calls.size(), reciprocalFails ? 2u : 4u);
  }
}

// Where the exact count cannot be formed (a scale of 0 on the time, a
// duration of 0) the overflow stands and the count stays unwritten.
TEST_F(CountFramesTest, OverflowWithoutAnExactCountIsReturned) {
  // The zero sits in the time's scale, the duration's value and the duration's scale in turn. The
  // reciprocal fails first, so no product needs a script.
  const struct {
    CK_Time time, duration;
  } cases[] = {{{1, 0}, {1, 30}}, {{1, 1}, {0, 30}}, {{1, 1}, {1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time) + " in " +
                 testing::PrintToString(c.duration));
    Fakes().Reset();
    Fakes().recipRatio = Fails(FR_ErrOverflow);
    double count = -1;
    EXPECT_EQ(CK_CountFramesFloat(&c.time, &c.duration, false, &count),
              FR_ErrOverflow);
    EXPECT_EQ(count, -1);
  }
}

// The product service reports success with a denominator of 0, so FR_ErrZeroDen comes from the
// counting function itself, which has to look at the denominator before dividing.
TEST_F(CountFramesTest, ProductOverZeroNeverReachesTheDivision) {
  Fakes().recipRatio = ck_test::ExactRecip;
  Fakes().mulRatio = [](const FR_Ratio*, const FR_Ratio*, FR_Ratio* out,
                        int32_t) {
    *out = {5, 0};
    return 0;
  };
  const CK_Time time{1, 1};
  const CK_Time duration{1, 30};
  double count = -1;
  EXPECT_EQ(CK_CountFramesFloat(&time, &duration, false, &count),
            FR_ErrZeroDen);
  EXPECT_EQ(count, -1);
}

}  // namespace
