// Rounding to a quantum against scripted services: the deferral bracket on
// every path, the exact path, and the floating fallback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/records.h"

namespace {

using ck_test::Codes;
using ck_test::Fails;
using ck_test::Fakes;
using ck_test::IsInvalidTime;
using ck_test::IsTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rounding first refuses a quantum without multiples, then opens a bracket of deferred error
// reporting, converts the time to the quantum's scale, closes the bracket and rounds the converted
// value to a multiple of the quantum's value. An overflow on opening, converting, closing or
// rounding leads to a second route, which computes the rounded seconds as a double and turns them
// into a ratio. Other failure codes end the call. The strings here are the log lines that show
// which route was taken.
const char kOpen[] = "BS_DeferredReportingStart(16)";
// A first argument of 0 is expected when the conversion succeeded and also when it overflowed,
// since an overflow is still handled by the fallback.
const char kCloseQuietly[] = "BS_DeferredReportingEndAsync(0, 0, 0)";
// A first argument of 1 is expected when the conversion or the reduction failed with a code other
// than overflow.
const char kCloseReporting[] = "BS_DeferredReportingEndAsync(1, 0, 0)";
const char kRatioOverflow[] =
    "BS_ReportFailedVerification(0x3f000e, 734, 0, \"ratio overflow.\")";

// Holds scripts and operands on which the exact path needs little more than a conversion result.
// Tests override single scripts or members before calling.
class RoundToNearestTest : public ck_test::FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    // This truncates instead of rounding to nearest. 17 with a multiple of -4 gives -4 * -4 = 16,
    // which is also the nearest multiple.
    Fakes().roundToNearestMult = [](long value, long multiple) {
      return value / multiple * multiple;  // enough for the cases here
    };
    Fakes().reduceRatio = ck_test::ExactReduce;
    // The script records the seconds it is given and reads fallbackRatio only when called, so a
    // test may change that member after SetUp. It leaves the overflow flag alone, which means
    // success.
    Fakes().fpLong2Ratio = [this](double x, FR_Ratio* out, bool*) {
      fallbackSeconds = x;
      *out = fallbackRatio;
      return 0;
    };
  }

  // The conversion to the quantum's scale succeeds with converted.
  void ConversionSucceeds(FR_Ratio converted) {
    Fakes().convRatio = [converted](const FR_Ratio*, uint32_t, FR_Ratio* out,
                                    int32_t, bool*) {
      *out = converted;
      return 0;
    };
  }

  // The conversion overflows: the flag first, then FR_ErrOverflow on the
  // retry.
  void ConversionOverflows() {
    Fakes().convRatio = [](const FR_Ratio*, uint32_t, FR_Ratio*, int32_t,
                           bool* overflow) {
      // The explicit int32_t gives both return statements one type, as a lambda with a deduced
      // return type requires.
      if (overflow == nullptr) return int32_t{FR_ErrOverflow};
      *overflow = true;
      return 0;
    };
  }

  // 2/4 is deliberately not in lowest terms, so a retry with the reduced time shows up in the log
  // as 1/2. In tenths it is 5/10.
  CK_Time time{2, 4};
  CK_Time quantum{1, 10};
  CK_Time result{7, 7};
  // -99 marks a fallback that was never called.
  double fallbackSeconds = -99;
  FR_Ratio fallbackRatio{1, 2};
};

// The bracket covers only the conversion, and rounding happens after it is closed. The result
// stays 5/10: it keeps the quantum's scale and is not reduced.
TEST_F(RoundToNearestTest, ExactPathRunsInsideTheBracket) {
  ConversionSucceeds({5, 10});
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 0);
  EXPECT_THAT(result, IsTime(5, 10));
  EXPECT_THAT(Fakes().calls,
              ElementsAre(kOpen, "FR_ConvRatio(2/4, 10, 0, flag)",
                          kCloseQuietly, "FR_RoundToNearestMult(5, 1)"));
}

TEST_F(RoundToNearestTest, ExactPathRoundsToTheQuantumsValue) {
  ConversionSucceeds({17, 30});
  quantum = {-4, 30};
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 0);
  EXPECT_THAT(result, IsTime(16, 30));
  EXPECT_EQ(Fakes().calls.back(), "FR_RoundToNearestMult(17, -4)");
}

// The first conversion reports overflow through its flag. The retry passes null instead, so the
// script can tell the two calls apart and let the second succeed.
TEST_F(RoundToNearestTest, ExactPathRetriesAReducedTimeOnce) {
  Fakes().convRatio = [](const FR_Ratio*, uint32_t, FR_Ratio* out, int32_t,
                         bool* overflow) {
    if (overflow != nullptr) {
      *overflow = true;
      return 0;
    }
    *out = {5, 10};
    return 0;
  };
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 0);
  EXPECT_THAT(result, IsTime(5, 10));
  EXPECT_THAT(
      Fakes().calls,
      ElementsAre(kOpen, "FR_ConvRatio(2/4, 10, 0, flag)",
                  "FR_ReduceRatio(2/4, 0)", "FR_ConvRatio(1/2, 10, 0, null)",
                  kCloseQuietly, "FR_RoundToNearestMult(5, 1)"));
}

// A bracket that did not open is not closed, and no conversion is tried. The fallback gets 0.5,
// since 2/4 is already a multiple of 1/10.
TEST_F(RoundToNearestTest, OpeningOverflowGoesStraightToTheFallback) {
  Fakes().deferredStart = Fails(FR_ErrOverflow);
  fallbackRatio = {1, 2};
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 0);
  EXPECT_THAT(result, IsTime(1, 2));
  EXPECT_EQ(fallbackSeconds, 0.5);
  EXPECT_THAT(Fakes().calls, ElementsAre(kOpen, "FR_FpLong2Ratio(0.5, flag)"));
}

TEST_F(RoundToNearestTest, OpeningFailureIsTheResultWithTheInvalidTime) {
  Fakes().deferredStart = Fails(42);
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 42);
  EXPECT_THAT(result, IsInvalidTime());
  EXPECT_THAT(Fakes().calls, ElementsAre(kOpen));
}

TEST_F(RoundToNearestTest, ConversionOverflowClosesQuietlyAndFallsBack) {
  ConversionOverflows();
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 0);
  EXPECT_THAT(result, IsTime(1, 2));
  EXPECT_THAT(
      Fakes().calls,
      ElementsAre(kOpen, "FR_ConvRatio(2/4, 10, 0, flag)",
                  "FR_ReduceRatio(2/4, 0)", "FR_ConvRatio(1/2, 10, 0, null)",
                  kCloseQuietly, "FR_FpLong2Ratio(0.5, flag)"));
  // An overflow that the fallback absorbs must leave no trace in the reports.
  EXPECT_THAT(Fakes().reports, IsEmpty());
}

TEST_F(RoundToNearestTest, ConversionFailureIsReportedAndWinsOverTheClose) {
  // Even FR_ErrOverflow from the close does not start the fallback here, because the conversion's
  // own failure is already the result.
  for (const int32_t closeCode : Codes{0, FR_ErrOverflow, 77}) {
    SCOPED_TRACE(closeCode);
    Fakes().calls.clear();
    Fakes().convRatio = Fails(FR_ErrZeroNewDen);
    Fakes().deferredEnd = Fails(closeCode);
    // The previous round left the invalid time in the result, which would hide a round that stored
    // nothing.
    result = {7, 7};
    EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result),
              FR_ErrZeroNewDen);
    EXPECT_THAT(result, IsInvalidTime());  // the conversion wrote nothing
    EXPECT_THAT(
        Fakes().calls,
        ElementsAre(kOpen, "FR_ConvRatio(2/4, 10, 0, flag)", kCloseReporting));
  }
}

// The reduced time is written into the result, so a failed reduction leaves 3/3 there instead of
// the invalid time.
TEST_F(RoundToNearestTest, FailedReductionIsReportedWithWhatItLeft) {
  Fakes().convRatio = [](const FR_Ratio*, uint32_t, FR_Ratio*, int32_t,
                         bool* overflow) {
    *overflow = true;
    return 0;
  };
  Fakes().reduceRatio = [](const FR_Ratio*, FR_Ratio* out, int32_t) {
    *out = {3, 3};
    return 42;
  };
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 42);
  EXPECT_THAT(result, IsTime(3, 3));
  EXPECT_EQ(Fakes().calls.back(), kCloseReporting);
}

// The conversion succeeded, but its 5/10 is dropped and the rounding service is not called.
TEST_F(RoundToNearestTest, ClosingOverflowTakesTheFallback) {
  ConversionSucceeds({5, 10});
  Fakes().deferredEnd = Fails(FR_ErrOverflow);
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 0);
  EXPECT_THAT(result, IsTime(1, 2));
  EXPECT_THAT(Fakes().calls,
              ElementsAre(kOpen, "FR_ConvRatio(2/4, 10, 0, flag)",
                          kCloseQuietly, "FR_FpLong2Ratio(0.5, flag)"));
}

// The result holds the converted time before rounding, so with a nonzero code it must not be read
// as a rounded one.
TEST_F(RoundToNearestTest, ClosingFailureIsReturnedWithTheConvertedTime) {
  ConversionSucceeds({5, 10});
  Fakes().deferredEnd = Fails(77);
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 77);
  EXPECT_THAT(result, IsTime(5, 10));
  EXPECT_THAT(
      Fakes().calls,
      ElementsAre(kOpen, "FR_ConvRatio(2/4, 10, 0, flag)", kCloseQuietly));
}

TEST_F(RoundToNearestTest, RoundedValueBeyond32BitsTakesTheFallback) {
  ConversionSucceeds({INT32_MAX, 10});
  // The nearest multiple of 10 to 2147483647 is 2147483650, three above INT32_MAX. In seconds that
  // is 214748365, which fits easily over a scale of 1.
  Fakes().roundToNearestMult = [](long, long) { return 2147483650L; };
  quantum = {10, 10};
  time = {INT32_MAX, 10};
  fallbackRatio = {214748365, 1};
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 0);
  EXPECT_THAT(result, IsTime(214748365, 1));
  EXPECT_EQ(fallbackSeconds, 214748365.0);
  EXPECT_EQ(Fakes().calls.back(), "FR_FpLong2Ratio(214748365, flag)");
}

TEST_F(RoundToNearestTest, FallbackOverflowIsReportedAsCode3) {
  struct Case {
    const char* name;
    bool openingOverflows;
    int32_t value;
    uint32_t scale;  // what the result then holds
  };
  const Case cases[] = {
      {"conversion overflowed", false, 1, 2},  // the reduced time
      {"opening overflowed", true, INT32_MIN, 0},
  };
  // The result is not reset between rounds. The second starts from 1/2 and must end as the invalid
  // time, so the function has to store that itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fakes().calls.clear();
    Fakes().reports.clear();
    ConversionOverflows();
    Fakes().deferredStart = Fails(c.openingOverflows ? FR_ErrOverflow : 0);
    Fakes().fpLong2Ratio = [](double, FR_Ratio*, bool* overflow) {
      *overflow = true;
      return 0;
    };
    EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result),
              CK_ErrOutOfRange);
    EXPECT_THAT(result, IsTime(c.value, c.scale));
    EXPECT_EQ(Fakes().calls.back(), kRatioOverflow);
    ASSERT_EQ(Fakes().reports.size(), 1u);
    EXPECT_EQ(Fakes().reports[0].text, "ratio overflow.");
  }
}

// A code returned by the ratio service is passed on silently; only an overflow of the fallback is
// reported.
TEST_F(RoundToNearestTest, FallbackFailureCodeIsReturnedUnreported) {
  Fakes().deferredStart = Fails(FR_ErrOverflow);
  Fakes().fpLong2Ratio = Fails(55);
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &result), 55);
  EXPECT_THAT(result, IsInvalidTime());
  EXPECT_THAT(Fakes().reports, IsEmpty());
}

// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. The quantum's sign must
// be dropped first: 5/2 over -1 would be -2.5, round to -2 and give 2 instead of 3.
TEST_F(RoundToNearestTest, FallbackRoundsHalvesTowardPlusInfinity) {
  struct Case {
    CK_Time time, quantum;
    double expected;
  };
  const Case cases[] = {
      {{5, 2}, {1, 1}, 3},   {{-5, 2}, {1, 1}, -2}, {{7, 3}, {1, 1}, 2},
      {{-7, 3}, {1, 1}, -2}, {{8, 3}, {1, 1}, 3},   {{5, 2}, {-1, 1}, 3},
      {{1, 4}, {1, 2}, 0.5}, {{-1, 4}, {1, 2}, 0},  {{3, 1}, {2, 1}, 4},
      {{-3, 1}, {2, 1}, -2}, {{0, 1}, {1, 30}, 0},  {{6, 1}, {2, 1}, 6},
  };
  Fakes().deferredStart = Fails(FR_ErrOverflow);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time) + " to " +
                 testing::PrintToString(c.quantum));
    // Without this, a round that skipped the fallback could pass on the seconds of the round
    // before.
    fallbackSeconds = -99;
    EXPECT_EQ(CK_RoundToNearestTime(&c.time, &c.quantum, &result), 0);
    EXPECT_EQ(fallbackSeconds, c.expected);
  }
}

// A time over 0 has no seconds to round, so the overflow is reported without asking the ratio
// service.
TEST_F(RoundToNearestTest, FallbackTimeOfScaleZeroIsAnOverflow) {
  Fakes().deferredStart = Fails(FR_ErrOverflow);
  for (const CK_Time bad : {CK_Time{INT32_MIN, 0}, CK_Time{0, 0}}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    Fakes().calls.clear();
    EXPECT_EQ(CK_RoundToNearestTime(&bad, &quantum, &result), CK_ErrOutOfRange);
    EXPECT_THAT(result, IsInvalidTime());
    EXPECT_THAT(Fakes().calls, ElementsAre(kOpen, kRatioOverflow));
  }
}

TEST_F(RoundToNearestTest, QuantumWithoutMultiplesIsOutOfRange) {
  for (const CK_Time q :
       {CK_Time{0, 1}, CK_Time{0, 0}, CK_Time{5, 0}, CK_Time{INT32_MIN, 0}}) {
    SCOPED_TRACE(testing::PrintToString(q));
    result = {7, 7};
    EXPECT_EQ(CK_RoundToNearestTime(&time, &q, &result), CK_ErrOutOfRange);
    EXPECT_THAT(result, IsInvalidTime());
  }
  // The quantum is checked before the bracket opens, so there is nothing to close on this path.
  EXPECT_THAT(Fakes().calls, IsEmpty());
}

// The result may share storage with the time, which then ends up holding the converted and rounded
// value.
TEST_F(RoundToNearestTest, ResultMayBeTheTime) {
  ConversionSucceeds({5, 10});
  EXPECT_EQ(CK_RoundToNearestTime(&time, &quantum, &time), 0);
  EXPECT_THAT(time, IsTime(5, 10));
}

}  // namespace
