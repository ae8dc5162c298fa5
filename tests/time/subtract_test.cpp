// Subtracting -2147483648, which has no 32-bit negation (time/subtract.h),
// against exact scripted services: reduced first over an even scale,
// subtracted the other way round over an odd one, and exact whenever the
// difference fits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/records.h"

namespace {

using ck_test::Fakes;
using ck_test::IsTime;
using ::testing::ElementsAre;

// Checks CK_SubTime when the value to subtract is INT32_MIN, using exact add and reduce handlers.
// The first two tests compare the recorded calls to pin which route was taken, and the last goes
// through a table of results and codes. SetUp must run the base fixture's setup before it installs
// the handlers.
class SubtractMostNegativeTest : public ck_test::FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    Fakes().addRatio = ck_test::ExactAdd;
    Fakes().reduceRatio = ck_test::ExactReduce;
  }
};

TEST_F(SubtractMostNegativeTest, EvenScaleIsReducedBeforeNegating) {
  const CK_Time a{1, 1};
  const CK_Time b{INT32_MIN, 2};  // -2^30
  CK_Time out{};
  EXPECT_EQ(CK_SubTime(&a, &b, &out), 0);
  // Reducing gives -2^30/1, whose negation fits, so the sum is 1 + 2^30.
  EXPECT_THAT(out, IsTime(1073741825, 1));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ReduceRatio(-2147483648/2, 0)",
                                         "FR_AddRatio(1/1, 1073741824/1, -1)"));
}

TEST_F(SubtractMostNegativeTest, OddScaleSubtractsTheOtherWayAndNegates) {
  const CK_Time a{-1, 1};
  const CK_Time b{INT32_MIN, 1};
  CK_Time out{};
  EXPECT_EQ(CK_SubTime(&a, &b, &out), 0);
  // Reducing changes nothing here, so b - a = -2^31 + 1 is formed first, and its negation 2^31 - 1
  // just fits.
  EXPECT_THAT(out, IsTime(INT32_MAX, 1));
  EXPECT_THAT(Fakes().calls,
              ElementsAre("FR_ReduceRatio(-2147483648/1, 0)",
                          "FR_AddRatio(-2147483648/1, 1/1, -1)"));
}

TEST_F(SubtractMostNegativeTest, ExactWhenTheDifferenceFitsElseOverflow) {
  struct Case {
    CK_Time a, b;
    int32_t code;
    CK_Time expected;
  };
  // For -1/1 the difference is (2^31 - 3)/3, which fits. For 2/3 it is (2^31 + 2)/3, which does
  // not reduce and is too large.
  const Case cases[] = {
      {{-1, 3}, {INT32_MIN, 3}, 0, {INT32_MAX, 3}},
      {{-1, 1}, {INT32_MIN, 3}, 0, {2147483645, 3}},
      {{INT32_MIN, 3}, {INT32_MIN, 3}, 0, {0, 1}},
      {{INT32_MIN, 6}, {INT32_MIN, 3}, 0, {1073741824, 3}},
      {{0, 1}, {INT32_MIN, 1}, FR_ErrOverflow, {INT32_MIN, 0}},
      {{1, 3}, {INT32_MIN, 3}, 0, {715827883, 1}},  // (2^31 + 1) / 3
      {{2, 3}, {INT32_MIN, 3}, FR_ErrOverflow, {INT32_MIN, 0}},
      {{INT32_MIN, 1}, {INT32_MIN, 3}, FR_ErrOverflow, {INT32_MIN, 0}},
      {{1, 1}, {INT32_MIN, 0}, FR_ErrZeroDen, {INT32_MIN, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " - " +
                 testing::PrintToString(c.b));
    // The 7/7 start shows that a failure really writes the invalid time.
    CK_Time out{7, 7};
    EXPECT_EQ(CK_SubTime(&c.a, &c.b, &out), c.code);
    EXPECT_THAT(out, IsTime(c.expected.value, c.expected.scale));
  }
}

}  // namespace
