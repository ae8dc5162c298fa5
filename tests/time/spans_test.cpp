// Span intersection and union against scripted services: the five chained
// calls, the stop after a failure, and what the outputs hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/records.h"

namespace {

using ck_test::Fakes;
using ck_test::IsTime;
using ::testing::ElementsAre;

using SpanFunction = int32_t (*)(const CK_Time*, const CK_Time*, const CK_Time*,
                                 const CK_Time*, CK_Time*, CK_Time*);

// Checks that intersecting or joining two spans makes five service calls in a fixed order: two
// additions for the ends, a maximum, a minimum, and an addition of the negated start that gives
// the duration. ScriptServices installs exact handlers that share one call counter, so a test can
// fail a call by its position, whichever service that call reaches. The tests then compare the
// returned code and both outputs, and some also compare the recorded calls. Loops reset the fakes
// and script them again in each round, because the counter and the recorded calls must start from
// nothing.
class TimeSpansTest : public ck_test::FakeServicesTest {
 protected:
  // Exact services; the call numbered failAt (from 1) fails with
  // FailureCode(failAt) instead, writing nothing.
  void ScriptServices(int failAt = 0) {
    // The count is shared because each handler copies the lambda: a plain int captured by value
    // would be counted separately per service, and one captured by reference would be gone once
    // this function returns.
    auto count = std::make_shared<int>(0);
    // The count is raised before the comparison, so the first call is 1 and the default failAt of
    // 0 matches no call.
    auto failing = [count, failAt]() { return ++*count == failAt; };
    Fakes().addRatio = [failing, failAt](const FR_Ratio* a, const FR_Ratio* b,
                                         FR_Ratio* out, int32_t mode) {
      return failing() ? FailureCode(failAt)
                       : ck_test::ExactAdd(a, b, out, mode);
    };
    Fakes().maxRatio = [failing, failAt](const FR_Ratio* a, const FR_Ratio* b,
                                         FR_Ratio* out) {
      return failing() ? FailureCode(failAt) : ck_test::ExactMax(a, b, out);
    };
    Fakes().minRatio = [failing, failAt](const FR_Ratio* a, const FR_Ratio* b,
                                         FR_Ratio* out) {
      return failing() ? FailureCode(failAt) : ck_test::ExactMin(a, b, out);
    };
  }

  // The codes run from 0x41 for the first call to 0x45 for the fifth, so they are non-zero and
  // tell which call's failure was passed on.
  static int32_t FailureCode(int failAt) { return 0x40 + failAt; }
};

TEST_F(TimeSpansTest, IntersectionTakesTheLaterStartBeforeTheEarlierEnd) {
  ScriptServices();
  const CK_Time s1{0, 1}, d1{10, 1}, s2{5, 1}, d2{15, 1};
  CK_Time start{}, duration{};
  EXPECT_EQ(CK_IntersectSpanTime(&s1, &d1, &s2, &d2, &start, &duration), 0);
  EXPECT_THAT(start, IsTime(5, 1));
  EXPECT_THAT(duration, IsTime(5, 1));
  // The ends are 0 + 10 = 10 and 5 + 15 = 20, the later start is 5 and the earlier end 10, and the
  // duration is 10 + (-5) = 5.
  EXPECT_THAT(
      Fakes().calls,
      ElementsAre("FR_AddRatio(0/1, 10/1, -1)", "FR_AddRatio(5/1, 15/1, -1)",
                  "FR_MaxRatio(0/1, 5/1)", "FR_MinRatio(10/1, 20/1)",
                  "FR_AddRatio(10/1, -5/1, -1)"));
}

TEST_F(TimeSpansTest, UnionTakesTheLaterEndBeforeTheEarlierStart) {
  ScriptServices();
  const CK_Time s1{0, 1}, d1{10, 1}, s2{5, 1}, d2{15, 1};
  CK_Time start{}, duration{};
  EXPECT_EQ(CK_UnionSpanTime(&s1, &d1, &s2, &d2, &start, &duration), 0);
  EXPECT_THAT(start, IsTime(0, 1));
  EXPECT_THAT(duration, IsTime(20, 1));
  // Here the maximum takes the ends and the minimum the starts, so the last call subtracts 0 from
  // 20.
  EXPECT_THAT(
      Fakes().calls,
      ElementsAre("FR_AddRatio(0/1, 10/1, -1)", "FR_AddRatio(5/1, 15/1, -1)",
                  "FR_MaxRatio(10/1, 20/1)", "FR_MinRatio(0/1, 5/1)",
                  "FR_AddRatio(20/1, 0/1, -1)"));
}

const SpanFunction kSpanFunctions[] = {CK_IntersectSpanTime, CK_UnionSpanTime};

TEST_F(TimeSpansTest, FailureBeforeTheSubtractionStopsAndWritesNothing) {
  for (const SpanFunction combine : kSpanFunctions) {
    // The fifth call is left to the next test, because by then the outputs have been touched.
    for (int failAt = 1; failAt <= 4; ++failAt) {
      SCOPED_TRACE(combine == CK_UnionSpanTime ? "union" : "intersection");
      SCOPED_TRACE(failAt);
      Fakes().Reset();
      ScriptServices(failAt);
      const CK_Time s1{0, 1}, d1{10, 1}, s2{5, 1}, d2{15, 1};
      CK_Time start{7, 7}, duration{8, 8};
      EXPECT_EQ(combine(&s1, &d1, &s2, &d2, &start, &duration),
                FailureCode(failAt));
      // The failing call is itself recorded, so a count equal to failAt shows that nothing was
      // called after it.
      EXPECT_EQ(Fakes().calls.size(), static_cast<size_t>(failAt));
      EXPECT_THAT(start, IsTime(7, 7));
      EXPECT_THAT(duration, IsTime(8, 8));
    }
  }
}

TEST_F(TimeSpansTest, FailedSubtractionLeavesTheStartAndAZeroOverZero) {
  for (const SpanFunction combine : kSpanFunctions) {
    SCOPED_TRACE(combine == CK_UnionSpanTime ? "union" : "intersection");
    Fakes().Reset();
    ScriptServices(5);
    const CK_Time s1{0, 1}, d1{10, 1}, s2{5, 1}, d2{15, 1};
    CK_Time start{7, 7}, duration{8, 8};
    EXPECT_EQ(combine(&s1, &d1, &s2, &d2, &start, &duration), FailureCode(5));
    EXPECT_EQ(Fakes().calls.size(), 5u);
    // The start was settled before the failing call: the minimum of 0 and 5 for the union, the
    // maximum for the intersection.
    EXPECT_THAT(start, IsTime(combine == CK_UnionSpanTime ? 0 : 5, 1));
    EXPECT_THAT(duration, IsTime(0, 0));
  }
}

TEST_F(TimeSpansTest, NegativeDurationIsClampedToZeroKeepingItsScale) {
  ScriptServices();
  // 0 + 2/3 and 1 + 1/3 do not meet: 2/3 - 1 = -1/3.
  const CK_Time s1{0, 1}, d1{2, 3}, s2{1, 1}, d2{1, 3};
  CK_Time start{}, duration{};
  EXPECT_EQ(CK_IntersectSpanTime(&s1, &d1, &s2, &d2, &start, &duration), 0);
  EXPECT_THAT(start, IsTime(1, 1));
  // Clamping replaces the value alone, so -1/3 becomes 0/3 and not 0/1.
  EXPECT_THAT(duration, IsTime(0, 3));
}

TEST_F(TimeSpansTest, ResultMayBeTheFirstSpan) {
  for (const SpanFunction combine : kSpanFunctions) {
    SCOPED_TRACE(combine == CK_UnionSpanTime ? "union" : "intersection");
    Fakes().Reset();
    ScriptServices();
    // These are declared inside the loop because the call overwrites them, and the second function
    // needs the original span.
    CK_Time s1{0, 1}, d1{10, 1};
    const CK_Time s2{5, 1}, d2{15, 1};
    // Storing the start into s1 must not disturb a value still needed for the duration, or the
    // union would not come to 20.
    EXPECT_EQ(combine(&s1, &d1, &s2, &d2, &s1, &d1), 0);
    if (combine == CK_UnionSpanTime) {
      EXPECT_THAT(s1, IsTime(0, 1));
      EXPECT_THAT(d1, IsTime(20, 1));
    } else {
      EXPECT_THAT(s1, IsTime(5, 1));
      EXPECT_THAT(d1, IsTime(5, 1));
    }
  }
}

TEST_F(TimeSpansTest, ResultMayBeTheSecondSpan) {
  ScriptServices();
  const CK_Time s1{0, 1}, d1{10, 1};
  CK_Time s2{5, 1}, d2{15, 1};
  EXPECT_EQ(CK_UnionSpanTime(&s1, &d1, &s2, &d2, &s2, &d2), 0);
  EXPECT_THAT(s2, IsTime(0, 1));
  EXPECT_THAT(d2, IsTime(20, 1));
}

TEST_F(TimeSpansTest, MostNegativeStartIsSubtractedNotAdded) {
  ScriptServices();
  // The last subtraction has to reduce -2^31/2 to -2^30/1 before it can negate it, so this test
  // scripts the reduce service as well.
  Fakes().reduceRatio = ck_test::ExactReduce;
  // Span 1 starts at -2^31/2 = -2^30 and lasts 2^30 + 1: it ends at 1.
  const CK_Time s1{INT32_MIN, 2}, d1{1073741825, 1}, s2{INT32_MIN, 2},
      d2{1073741824, 1};
  CK_Time start{}, duration{};
  EXPECT_EQ(CK_UnionSpanTime(&s1, &d1, &s2, &d2, &start, &duration), 0);
  // The start comes back with its own fields, unreduced, while the duration is 1 + 2^30 =
  // 1073741825.
  EXPECT_THAT(start, IsTime(INT32_MIN, 2));
  EXPECT_THAT(duration, IsTime(1073741825, 1));
}

}  // namespace
