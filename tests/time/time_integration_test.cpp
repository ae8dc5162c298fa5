// The time values through the CK library and the real services: the
// numeric examples that pin the behaviour down, and the operators agreeing
// with the plainly named functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "BS.h"
#include "CK.h"
#include "support/frame_counts.h"
#include "support/records.h"

namespace {

using ck_test::IsInvalidTime;
using ck_test::IsTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Collects the reports the base services deliver.
class ReportingTest : public ::testing::Test {
 protected:
  // The sink is static and has no object of its own, so the vector arrives through the user
  // pointer that SetUp registered; the cast must match that pointer's type. The text is copied
  // into a string, so it need not outlive the call, and the integer argument is ignored.
  static void Collect(void* user, int32_t, const char* text) {
    static_cast<std::vector<std::string>*>(user)->push_back(text);
  }
  void SetUp() override { BS_SetReportSink(Collect, &reports_); }
  // The sink is removed before the fixture is destroyed, since a later report would otherwise be
  // pushed into a vector that no longer exists.
  void TearDown() override { BS_SetReportSink(nullptr, nullptr); }

  std::vector<std::string> reports_;
};

// --- arithmetic ---

TEST(TimeArithmeticIntegration, SumsAndDifferencesAreExact) {
  const CK_Time half{1, 2};
  const CK_Time third{1, 3};
  CK_Time out{};
  EXPECT_EQ(CK_AddTime(&half, &third, &out), 0);
  EXPECT_THAT(out, IsTime(5, 6));
  EXPECT_EQ(CK_SubTime(&half, &third, &out), 0);
  EXPECT_THAT(out, IsTime(1, 6));
  EXPECT_EQ(CK_MulTime(&half, &third, &out), 0);
  EXPECT_THAT(out, IsTime(1, 6));
  EXPECT_EQ(CK_DivTime(&half, &third, &out), 0);
  EXPECT_THAT(out, IsTime(3, 2));
  EXPECT_EQ(CK_SubTime(&half, &half, &out), 0);
  // Only the value is compared, so this test leaves the scale of a zero difference open.
  EXPECT_EQ(out.value, 0);
}

TEST(TimeArithmeticIntegration, OverflowGivesTheCodeAndTheInvalidTime) {
  const CK_Time most{INT32_MAX, 1};
  const CK_Time one{1, 1};
  CK_Time out{};
  // The sum is 2^31, one more than a 32-bit value holds, and no smaller scale exists that could
  // absorb it.
  EXPECT_EQ(CK_AddTime(&most, &one, &out), FR_ErrOverflow);
  EXPECT_THAT(out, IsInvalidTime());
  EXPECT_EQ(CK_MulTime(&most, &most, &out), FR_ErrOverflow);
  EXPECT_THAT(out, IsInvalidTime());
}

TEST(TimeArithmeticIntegration, SubtractingTheMostNegativeValue) {
  struct Case {
    CK_Time a, b;
    int32_t code;
    CK_Time expected;
  };
  // The limit lies between the first and the last row: -1 + 2^31 = 2^31 - 1 still fits, while 0 +
  // 2^31 does not. In the second row the subtracted value is -2^30, and in the third (1 + 2^31)/3
  // divides evenly to 715827883.
  const Case cases[] = {
      {{-1, 1}, {INT32_MIN, 1}, 0, {INT32_MAX, 1}},
      {{1, 1}, {INT32_MIN, 2}, 0, {1073741825, 1}},
      {{1, 3}, {INT32_MIN, 3}, 0, {715827883, 1}},
      {{0, 1}, {INT32_MIN, 1}, FR_ErrOverflow, {INT32_MIN, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " - " +
                 testing::PrintToString(c.b));
    CK_Time out{};
    EXPECT_EQ(CK_SubTime(&c.a, &c.b, &out), c.code);
    EXPECT_THAT(out, IsTime(c.expected.value, c.expected.scale));
    // The operator has no code to return, so the invalid time is its sign of failure, and one
    // expected record serves both forms.
    EXPECT_THAT(c.a - c.b, IsTime(c.expected.value, c.expected.scale));
  }
}

TEST(TimeArithmeticIntegration, DivisionByZeroLeavesTheOutput) {
  const CK_Time a{1, 2};
  const CK_Time zero{0, 1};
  CK_Time out{7, 8};
  EXPECT_EQ(CK_DivTime(&a, &zero, &out), FR_ErrDivByZero);
  // The function leaves the caller's record alone, while the operator has no earlier record to
  // keep and yields the invalid time.
  EXPECT_THAT(out, IsTime(7, 8));
  EXPECT_THAT(a / zero, IsInvalidTime());
}

// 1 / b can need more than 32 bits where a / b does not: the quotient is
// then formed exactly from the two records, and only a quotient beyond the
// fields overflows.
TEST(TimeArithmeticIntegration, QuotientFitsWhereTheReciprocalDoesNot) {
  // The reciprocal of 1/4294967295 would need the value 4294967295, beyond INT32_MAX, yet dividing
  // that time by itself gives 1/1. INT32_MIN over -1 at equal scales is 2^31 and overflows, while
  // over 1 it is INT32_MIN and fits. Dividing 1/1 by the tiny time really does give 4294967295, so
  // that overflow stands.
  const struct {
    CK_Time a, b;
    int32_t code;
    CK_Time expected;
  } cases[] = {
      {{1, 4294967295u}, {1, 4294967295u}, 0, {1, 1}},
      {{-3, 4294967295u}, {2, 4294967295u}, 0, {-3, 2}},
      {{INT32_MIN, 4294967295u},
       {-1, 4294967295u},
       FR_ErrOverflow,
       {INT32_MIN, 0}},
      {{INT32_MIN, 4294967295u}, {1, 4294967295u}, 0, {INT32_MIN, 1}},
      {{0, 7}, {1, 4294967295u}, 0, {0, 1}},
      {{1, 1}, {1, 4294967295u}, FR_ErrOverflow, {INT32_MIN, 0}},
      {{1, 0}, {1, 4294967295u}, FR_ErrZeroDen, {INT32_MIN, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " / " +
                 testing::PrintToString(c.b));
    // The output starts as 7/8 to show that these failures store the invalid time, unlike division
    // by zero, which leaves the output as it was.
    CK_Time out{7, 8};
    EXPECT_EQ(CK_DivTime(&c.a, &c.b, &out), c.code);
    EXPECT_THAT(out, IsTime(c.expected.value, c.expected.scale));
    EXPECT_THAT(c.a / c.b, IsTime(c.expected.value, c.expected.scale));
  }
}

TEST(TimeArithmeticIntegration, ComparisonsCompareTimesNotFields) {
  const CK_Time a{1, 2};
  const CK_Time b{2, 4};
  // 1/2 and 2/4 differ in both fields, so a comparison field by field would fail here.
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a >= b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(a > b);
  const CK_Time invalid{INT32_MIN, 0};
  const CK_Time mostNegative{INT32_MIN, 1};
  EXPECT_TRUE(invalid < mostNegative);  // scale 0 orders below every time
}

TEST(TimeArithmeticIntegration, ConversionAndSwap) {
  const CK_Time half{1, 2};
  CK_Time out{};
  EXPECT_EQ(CK_ConvTime(&half, 600, &out, FR_Round_NearestAway), 0);
  // The result keeps the requested scale: half a second is 300/600 and is not reduced to 1/2.
  EXPECT_THAT(out, IsTime(300, 600));
  const CK_Time big{INT32_MAX, 1};
  // Doubling INT32_MAX to restate it at scale 2 needs 4294967294, which no 32-bit signed value
  // holds.
  EXPECT_EQ(CK_ConvTime(&big, 2, &out, FR_Round_NearestAway), FR_ErrOverflow);
  int32_t value = 0;
  EXPECT_EQ(CK_ShortConvTime(CK_Time{1, 3}, 600, &value), 0);
  EXPECT_EQ(value, 200);

  CK_Time t{1, 600};
  CK_TimeSwap(&t);
  EXPECT_THAT(t, IsTime(0x01000000, 0x58020000u));
  CK_TimeSwap(&t);
  EXPECT_THAT(t, IsTime(1, 600));
}

// --- operators against the plainly named functions ---

class OperatorAgreementTest : public ::testing::Test {
 protected:
  // Values and scales that reach the edges often, and plain ones otherwise.
  CK_Time Draw() {
    static const int32_t kValues[] = {
        0, 1, -1, 2, INT32_MAX, INT32_MIN, INT32_MIN + 1, 1001, -30000};
    static const uint32_t kScales[] = {1,     2, 3,          600,     2997,
                                       30000, 0, UINT32_MAX, 1u << 31};
    // The bound is exclusive, so pick(n) gives 0 to n - 1. The distribution includes both of its
    // ends, and n must be at least 1, or n - 1 would wrap round.
    const auto pick = [this](uint32_t n) {
      return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_);
    };
    CK_Time t{};
    // One draw in three comes from the edge table, the rest from -1000 to 1000. The 9 is the
    // length of the table and must change with it.
    t.value = pick(3) == 0 ? kValues[pick(9)]
                           : static_cast<int32_t>(pick(2001)) - 1000;
    // The scale is drawn independently of the value, so edges meet both edges and plain numbers.
    // Outside the table it runs from 1 to 1000, which leaves 0 to come from the table alone.
    t.scale = pick(3) == 0 ? kScales[pick(9)] : pick(1000) + 1;
    return t;
  }

  // A fixed seed: the same inputs on every run, so a failure reproduces.
  std::mt19937 random_{20240611};  // NOLINT(cert-msc32-c,cert-msc51-cpp)
};

// The function's result as an operator must give it: the output, or the
// invalid time on failure.
template <typename Function>
CK_Time ByFunction(Function function, const CK_Time& a, const CK_Time& b) {
  CK_Time out{};
  // Whatever a failing function left in its output is dropped here, so the comparison rests on the
  // code and not on what was stored.
  if (function(&a, &b, &out) != 0) return CK_Time{INT32_MIN, 0};
  return out;
}

TEST_F(OperatorAgreementTest, OperatorsAgreeWithTheFunctions) {
  for (int i = 0; i < 4000; ++i) {
    const CK_Time a = Draw();
    const CK_Time b = Draw();
    SCOPED_TRACE(testing::PrintToString(a) + " and " +
                 testing::PrintToString(b));
    // The same two fields as a ratio: multiplying or dividing by it must match the result for the
    // time b.
    const FR_Ratio rb{b.value, b.scale};

    const CK_Time sum = ByFunction(CK_AddTime, a, b);
    const CK_Time difference = ByFunction(CK_SubTime, a, b);
    const CK_Time product = ByFunction(CK_MulTime, a, b);
    // A failed reciprocal leaves the output, so it starts invalid.
    CK_Time quotient{INT32_MIN, 0};
    // The code is not needed: if the call stores nothing, quotient is still the invalid time,
    // which is what the operator must return.
    static_cast<void>(CK_DivTime(&a, &b, &quotient));

    EXPECT_THAT(a + b, IsTime(sum.value, sum.scale));
    EXPECT_THAT(a - b, IsTime(difference.value, difference.scale));
    EXPECT_THAT(a * b, IsTime(product.value, product.scale));
    EXPECT_THAT(a * rb, IsTime(product.value, product.scale));
    EXPECT_THAT(a / b, IsTime(quotient.value, quotient.scale));
    EXPECT_THAT(a / rb, IsTime(quotient.value, quotient.scale));
    // A whole number equals b only when the scale is 1. That happens in about 1/27 + 1/1500 of the
    // draws, so roughly 150 of the 4000 rounds reach these two checks.
    if (b.scale == 1) {
      EXPECT_THAT(a * long{b.value}, IsTime(product.value, product.scale));
      EXPECT_THAT(a / long{b.value}, IsTime(quotient.value, quotient.scale));
    }

    // The compound operators change t in place, so it is set back to a before each of them.
    CK_Time t = a;
    t += b;
    EXPECT_THAT(t, IsTime(sum.value, sum.scale));
    t = a;
    t -= b;
    EXPECT_THAT(t, IsTime(difference.value, difference.scale));
    t = a;
    t *= b;
    EXPECT_THAT(t, IsTime(product.value, product.scale));
    t = a;
    t *= rb;
    EXPECT_THAT(t, IsTime(product.value, product.scale));

    int32_t sign = 0;
    // The code is ignored because a drawn scale may be 0; the six operators are held to the sign
    // alone, even then.
    CK_CompareTime(&a, &b, &sign);
    EXPECT_EQ(a < b, sign < 0);
    EXPECT_EQ(a <= b, sign <= 0);
    EXPECT_EQ(a == b, sign == 0);
    EXPECT_EQ(a != b, sign != 0);
    EXPECT_EQ(a >= b, sign >= 0);
    EXPECT_EQ(a > b, sign > 0);
  }
}

// --- spans ---

TEST(TimeSpansIntegration, IntersectionAndUnionInWholeSeconds) {
  struct Case {
    const char* name;
    int32_t s1, d1, s2, d2;
    int32_t interStart, interDuration, unionStart, unionDuration;
  };
  // In the "apart" row the spans are 0 to 2 and 5 to 6: the intersection starts at 5 and its
  // length 2 - 5 = -3 is clamped to 0, while the union covers the gap as well. In the last row the
  // first span ends at 10 - 4 = 6, before its own start, and its ends are not swapped: the
  // intersection starts at 10 with length 6 - 10 clamped to 0, and the union runs from 0 to 8.
  const Case cases[] = {
      {"overlapping", 0, 10, 5, 15, 5, 5, 0, 20},
      {"one inside the other", 0, 10, 2, 3, 2, 3, 0, 10},
      {"apart", 0, 2, 5, 1, 5, 0, 0, 6},
      {"touching", 0, 5, 5, 5, 5, 0, 0, 10},
      {"negative duration", 10, -4, 0, 8, 10, 0, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CK_Time s1{c.s1, 1}, d1{c.d1, 1}, s2{c.s2, 1}, d2{c.d2, 1};
    CK_Time start{}, duration{};
    EXPECT_EQ(CK_IntersectSpanTime(&s1, &d1, &s2, &d2, &start, &duration), 0);
    EXPECT_THAT(start, IsTime(c.interStart, 1));
    EXPECT_THAT(duration, IsTime(c.interDuration, 1));
    EXPECT_EQ(CK_UnionSpanTime(&s1, &d1, &s2, &d2, &start, &duration), 0);
    EXPECT_THAT(start, IsTime(c.unionStart, 1));
    EXPECT_THAT(duration, IsTime(c.unionDuration, 1));
  }
}

TEST(TimeSpansIntegration, FailedLastSubtractionLeavesZeroOverZero) {
  // The union runs from -2^31 + 1 to 2^31 - 1: its length cannot be held.
  const CK_Time s1{INT32_MIN + 1, 1}, d1{1, 1}, s2{0, 1}, d2{INT32_MAX, 1};
  CK_Time start{}, duration{};
  // Both ends fit, at -2^31 + 2 and 2^31 - 1, so the first failure is the last step, whose result
  // would be 2^32 - 2.
  EXPECT_EQ(CK_UnionSpanTime(&s1, &d1, &s2, &d2, &start, &duration),
            FR_ErrOverflow);
  // The start was stored before the subtraction failed, so a caller must check the code before
  // using either output.
  EXPECT_THAT(start, IsTime(INT32_MIN + 1, 1));
  EXPECT_THAT(duration, IsTime(0, 0));
}

TEST(TimeSpansIntegration, EndThatCannotBeHeldWritesNothing) {
  // The first end would be 2^31, so the call fails before there is any start to store.
  const CK_Time s1{INT32_MAX, 1}, d1{1, 1}, s2{0, 1}, d2{1, 1};
  CK_Time start{7, 7}, duration{8, 8};
  EXPECT_EQ(CK_IntersectSpanTime(&s1, &d1, &s2, &d2, &start, &duration),
            FR_ErrOverflow);
  EXPECT_THAT(start, IsTime(7, 7));
  EXPECT_THAT(duration, IsTime(8, 8));
}

// --- seconds and frame rates ---

class SecondsIntegrationTest : public ReportingTest {};

TEST_F(SecondsIntegrationTest, TimeValueRoundsAndSaturates) {
  struct Case {
    double seconds;
    unsigned long scale;
    long expected;
  };
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  // Halves round away from zero, and both directions saturate at the same magnitude: the lowest
  // result is INT32_MIN + 1, even for -2147483648.0, which would fit as it stands. A NaN gives 0.
  // The last row needs an unsigned long of 64 bits; the low 32 bits of 2^40 are 0, so a shortened
  // scale would give 0 instead of saturating.
  const Case cases[] = {
      {1.5, 600, 900},
      {-1.5, 600, -900},
      {0.5, 1, 1},
      {-0.5, 1, -1},
      {1e300, 600, INT32_MAX},
      {-1e300, 600, INT32_MIN + 1},
      {-2147483648.0, 1, INT32_MIN + 1},
      {kInf, 1, INT32_MAX},
      {-kInf, 1, INT32_MIN + 1},
      {kNan, 1, 0},
      {1.0, 1UL << 40, INT32_MAX},  // the whole scale, not its low 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(CK_FpLong2TimeValue(c.seconds, c.scale), c.expected);
  }
}

TEST_F(SecondsIntegrationTest, TimeFromSeconds) {
  CK_Time t{};
  EXPECT_EQ(CK_FpLong2Time(1.5, &t), 0);
  EXPECT_THAT(t, IsTime(3, 2));
  EXPECT_EQ(CK_FpLong2Time(0.1, &t), 0);
  // The double nearest to 0.1 is not exactly one tenth, yet the result is the simple fraction
  // 1/10.
  EXPECT_THAT(t, IsTime(1, 10));
  EXPECT_THAT(reports_, IsEmpty());
}

// Seconds are rounded to a whole number (ties away from zero) before the
// range is checked, so the range reaches half a second past each end.
TEST_F(SecondsIntegrationTest, RangeIsCheckedAfterRoundingToWholeSeconds) {
  const struct {
    double seconds;
    int32_t value;
  } cases[] = {{2147483647.4, INT32_MAX},
               {-2147483648.0, INT32_MIN},
               {-2147483648.4, INT32_MIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    CK_Time t{};
    EXPECT_EQ(CK_FpLong2Time(c.seconds, &t), 0);
    EXPECT_THAT(t, IsTime(c.value, 1));
  }
  EXPECT_THAT(reports_, IsEmpty());
}

TEST_F(SecondsIntegrationTest, SecondsOutOfRangeAreReported) {
  // The two half values are the first to fail at each end: 2147483647.5 rounds to 2^31 and
  // -2147483648.5 to -2^31 - 1. The NaN has no place in any range and fails the same way.
  for (const double seconds : {1e20, -1e20, 2147483647.5, -2147483648.5,
                               std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(seconds);
    // Emptied in each round, so that the check below sees exactly the one report of this call.
    reports_.clear();
    CK_Time t{7, 8};
    EXPECT_EQ(CK_FpLong2Time(seconds, &t), CK_ErrOutOfRange);
    EXPECT_THAT(t, IsTime(7, 8));
    EXPECT_THAT(reports_, ElementsAre("Time argument is out of range."));
  }
}

TEST(FrameRateIntegration, NtscWindowsAtTheirEdges) {
  struct Window {
    long centre;
    int32_t value;
    uint32_t scale;
  };
  // The durations are the reciprocals of 29.97, 59.94 and 23.976 frames per second, written over
  // the common scale 2997.
  const Window windows[] = {{CK_kFixedRate2997, 100, 2997},
                            {CK_kFixedRate5994, 50, 2997},
                            {CK_kFixedRate23976, 125, 2997}};
  for (const Window& w : windows) {
    // The loop goes one step past each edge: the nine rates within 4 of the centre must give the
    // listed duration, and those 5 away must give their own.
    for (long rate = w.centre - 5; rate <= w.centre + 5; ++rate) {
      SCOPED_TRACE(rate);
      CK_Time duration{};
      EXPECT_EQ(CK_FrameRate2Duration(rate, &duration), 0);
      if (rate >= w.centre - 4 && rate <= w.centre + 4) {
        EXPECT_THAT(duration, IsTime(w.value, w.scale));
      } else {
        // 65536 / rate reduced: these rates are odd, or even with a
        // factor the duration then shares.
        CK_Time expected{65536, static_cast<uint32_t>(rate)};
        CK_Time reduced{};
        // This is an assertion because a failed reduction would leave nothing meaningful to
        // compare with.
        ASSERT_EQ(CK_ReduceTime(&expected, &reduced, 0), 0);
        EXPECT_THAT(duration, IsTime(reduced.value, reduced.scale));
      }
    }
  }
  CK_Time duration{};
  // The rates are written out here, so the edges are pinned without relying on the constant. 29.97
  // * 65536 is about 1964113.9, and these lie some 5 to either side. Both are odd and share no
  // factor with 65536, so the fraction stays as it is.
  EXPECT_EQ(CK_FrameRate2Duration(1964109, &duration), 0);
  EXPECT_THAT(duration, IsTime(65536, 1964109));
  EXPECT_EQ(CK_FrameRate2Duration(1964119, &duration), 0);
  EXPECT_THAT(duration, IsTime(65536, 1964119));
}

TEST(FrameRateIntegration, WholeRatesGiveWholeFractions) {
  struct Case {
    long rate;
    uint32_t scale;
  };
  // A rate counts frames per second in units of 1/65536, so 1638400 / 65536 = 25 frames per second
  // and a duration of 1/25.
  const Case cases[] = {
      {1638400, 25}, {1572864, 24}, {1966080, 30}, {3932160, 60}, {65536, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    CK_Time duration{};
    EXPECT_EQ(CK_FrameRate2Duration(c.rate, &duration), 0);
    EXPECT_THAT(duration, IsTime(1, c.scale));
  }
  CK_Time duration{};
  EXPECT_EQ(CK_FrameRate2Duration(32768, &duration), 0);  // half a frame/s
  // 65536 / 32768 = 2, so each frame lasts two seconds.
  EXPECT_THAT(duration, IsTime(2, 1));
  EXPECT_EQ(CK_FrameRate2Duration(0, &duration), CK_ErrOutOfRange);
  EXPECT_THAT(duration, IsInvalidTime());
  EXPECT_EQ(CK_FrameRate2Duration(-1966080, &duration), CK_ErrOutOfRange);
}

// --- counting and rounding ---

TEST(CountFramesIntegration, WholeFramesDownAndUp) {
  struct Case {
    CK_Time time, duration;
    long down, up;
  };
  // 1/60 is half a frame of 1/30, so the counts are 0 and 1. 1001/30000 over 100/2997 is 0.999999,
  // which must not be taken for a whole frame, while 3600 * 29.97 = 107892 is exact and gives the
  // same count both ways. The last row shows that the count is a magnitude: a negative time over a
  // positive frame gives +2^31, which needs a long wider than 32 bits.
  const Case cases[] = {
      {{1, 1}, {1, 30}, 30, 30},
      {{1, 60}, {1, 30}, 0, 1},
      {{0, 1}, {1, 30}, 0, 0},
      {{-1, 1}, {-1, 30}, 30, 30},
      {{1001, 30000}, {100, 2997}, 0, 1},
      {{3600, 1}, {100, 2997}, 107892, 107892},
      {{INT32_MIN, 1}, {1, 1}, 2147483648L, 2147483648L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time) + " in " +
                 testing::PrintToString(c.duration));
    // No expected count is negative, so a call that stored nothing would show up.
    long count = -1;
    EXPECT_EQ(CK_CountFrames(&c.time, &c.duration, false, &count), 0);
    EXPECT_EQ(count, c.down);
    EXPECT_EQ(CK_CountFrames(&c.time, &c.duration, true, &count), 0);
    EXPECT_EQ(count, c.up);
  }
}

// The services' route, time * (1 / duration), overflows 32 bits for these
// although the count is small or merely beyond 32 bits itself.
TEST(CountFramesIntegration, CountsExactlyWhereTheRatioRouteOverflows) {
  const struct {
    CK_Time time, duration;
    double down, up;
  } cases[] = {
      {{2147483647, 4294967291u}, {1, 30}, 15, 16},
      {{2151149, 30000}, {100, 2997}, 2148, 2149},
      {{INT32_MAX, 1}, {100, 2997}, 64360084900, 64360084901},
      {{INT32_MIN, 1}, {-1, 30}, 64424509440, 64424509440},
  };
  for (const auto& c : cases) {
    ck_test::ExpectFrameCounts(c.time, c.duration, c.down, c.up);
  }
  // Beyond 2^53 a double no longer holds every count: the overflow stands.
  const CK_Time most{INT32_MAX, 1};
  const CK_Time tiny{1, 4294967295u};
  double count = -1;
  // The count would be (2^31 - 1) * (2^32 - 1), close to 2^63 and far beyond 2^53.
  EXPECT_EQ(CK_CountFramesFloat(&most, &tiny, false, &count), FR_ErrOverflow);
  EXPECT_EQ(count, -1);
}

TEST(CountFramesIntegration, FrameOfZeroLeavesTheCount) {
  const CK_Time time{1, 1};
  const CK_Time zero{0, 1};
  double count = -1;
  EXPECT_EQ(CK_CountFramesFloat(&time, &zero, false, &count), FR_ErrDivByZero);
  // Still the starting value: the failure stores no count, so callers must look at the code first.
  EXPECT_EQ(count, -1);
}

class RoundingIntegrationTest : public ReportingTest {};

TEST_F(RoundingIntegrationTest, ExactPathKeepsTheQuantumsScale) {
  struct Case {
    CK_Time time, quantum, expected;
  };
  // Results are multiples written at the quantum's scale, so 1/2 becomes 5/10. 7/30 is 2.33 tenths
  // and gives 2/10, and 13/50 is 2.6 tenths and gives 3/10. 1/2 is 1.67 quanta of 3/10, hence 2 *
  // 3 = 6 tenths. The quantum of -1 acts like 1: 5/2 is a tie and goes up to 3.
  const Case cases[] = {
      {{1, 2}, {1, 10}, {5, 10}},   {{7, 30}, {1, 10}, {2, 10}},
      {{13, 50}, {1, 10}, {3, 10}}, {{-7, 30}, {1, 10}, {-2, 10}},
      {{1, 2}, {3, 10}, {6, 10}},   {{5, 2}, {-1, 1}, {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time) + " to " +
                 testing::PrintToString(c.quantum));
    CK_Time result{};
    EXPECT_EQ(CK_RoundToNearestTime(&c.time, &c.quantum, &result), 0);
    EXPECT_THAT(result, IsTime(c.expected.value, c.expected.scale));
  }
  EXPECT_THAT(reports_, IsEmpty());
}

TEST_F(RoundingIntegrationTest, OverflowingConversionTakesTheFallback) {
  // Half a second at 4e9 units per second: restating 1.25 s at that scale
  // needs a value of 5e9, so the exact path overflows.
  const CK_Time quantum{2000000000, 4000000000u};
  struct Case {
    CK_Time time, expected;
  };
  // The quantum's scale is given up on this path, and the results come out in lowest terms: 3
  // quanta of one half are 3/2, and -2 quanta are -1/1.
  const Case cases[] = {
      {{5, 4}, {3, 2}},    // 2.5 quanta become 3
      {{-5, 4}, {-1, 1}},  // -2.5 quanta become -2
      {{3, 2}, {3, 2}},    // already a multiple
      {{7, 5}, {3, 2}},    // 2.8 quanta
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time));
    CK_Time result{};
    EXPECT_EQ(CK_RoundToNearestTime(&c.time, &quantum, &result), 0);
    EXPECT_THAT(result, IsTime(c.expected.value, c.expected.scale));
  }
  EXPECT_THAT(reports_, IsEmpty());
}

TEST_F(RoundingIntegrationTest, FallbackBeyondTheFieldsIsReported) {
  // 2^31 - 1 rounded to a multiple of 2 is 2^31: not a 32-bit value at
  // scale 1, nor at any other.
  const CK_Time time{INT32_MAX, 1};
  const CK_Time quantum{2, 1};
  CK_Time result{};
  // INT32_MAX is 1073741823.5 quanta, a tie that goes up to 2^30 quanta, or 2^31.
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), CK_ErrOutOfRange);
  EXPECT_THAT(result, IsTime(INT32_MAX, 1));  // the converted time
  EXPECT_THAT(reports_, ElementsAre("ratio overflow."));
}

TEST_F(RoundingIntegrationTest, QuantumOfZeroIsOutOfRange) {
  const CK_Time time{1, 2};
  // A zero value and a zero scale are both refused, and with the same code.
  for (const CK_Time quantum : {CK_Time{0, 10}, CK_Time{1, 0}}) {
    CK_Time result{};
    EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result),
              CK_ErrOutOfRange);
    EXPECT_THAT(result, IsInvalidTime());
  }
}

TEST_F(RoundingIntegrationTest, InvalidTimeFailsWithTheServicesCode) {
  const CK_Time invalid{INT32_MIN, 0};
  const CK_Time quantum{1, 10};
  CK_Time result{};
  // A bad time is told apart from a bad quantum by its code, though the result is the invalid time
  // in both cases.
  EXPECT_EQ(CK_RoundToNearestTime(&invalid, &quantum, &result), FR_ErrZeroDen);
  EXPECT_THAT(result, IsInvalidTime());
}

}  // namespace
