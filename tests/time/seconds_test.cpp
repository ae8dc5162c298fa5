// Seconds to time values and times, and frame rates to frame durations,
// against scripted services.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/records.h"
#include "time/ntsc.h"

namespace {

using ck_test::Fakes;
using ck_test::IsInvalidTime;
using ck_test::IsTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three conversions are covered. Seconds times a scale go through the rounding service and are
// kept off the invalid value; seconds alone go to the ratio service, whose overflow flag becomes a
// reported error. A 16.16 frame rate becomes a duration, taken from the NTSC table when it lies
// near an entry and otherwise 65536 over the rate, and is then reduced by a service.
class SecondsTest : public ck_test::FakeServicesTest {};

TEST_F(SecondsTest, TimeValueRoundsTheProductThroughTheService) {
  Fakes().roundDoubleSafe = [](double x) { return std::lround(x); };
  EXPECT_EQ(CK_FpLong2TimeValue(1.5, 600), 900);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RoundDoubleSafe(900)"));
}

// 0.5 * 2^33 is 4294967296. A scale cut to 32 bits would be 0, and so would the product.
TEST_F(SecondsTest, TimeValueUsesTheWholeScale) {
  Fakes().roundDoubleSafe = [](double) { return 0L; };
  CK_FpLong2TimeValue(0.5, 1UL << 33);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RoundDoubleSafe(4294967296)"));
}

// INT32_MIN is the value of the invalid time, so a result rounded to it is raised by one. Its
// neighbour and the upper limit pass unchanged.
TEST_F(SecondsTest, TimeValueNeverReturnsTheInvalidValue) {
  struct Case {
    long rounded, expected;
  };
  const Case cases[] = {
      {INT32_MIN, INT32_MIN + 1},
      {INT32_MIN + 1, INT32_MIN + 1},
      {INT32_MAX, INT32_MAX},
      {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rounded);
    Fakes().roundDoubleSafe = [c](double) { return c.rounded; };
    // The seconds do not matter here because the script ignores its argument.
    EXPECT_EQ(CK_FpLong2TimeValue(-1e300, 600), c.expected);
  }
}

TEST_F(SecondsTest, TimeTakesTheServicesRatio) {
  Fakes().fpLong2Ratio = [](double, FR_Ratio* out, bool*) {
    *out = {3, 2};
    return 0;
  };
  CK_Time t{};
  EXPECT_EQ(CK_FpLong2Time(1.5, &t), 0);
  EXPECT_THAT(t, IsTime(3, 2));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_FpLong2Ratio(1.5, flag)"));
  EXPECT_THAT(Fakes().reports, IsEmpty());
}

TEST_F(SecondsTest, TimeOutOfRangeIsReportedAsCode3) {
  Fakes().fpLong2Ratio = [](double, FR_Ratio*, bool* overflow) {
    *overflow = true;
    return 0;
  };
  CK_Time t{7, 8};
  EXPECT_EQ(CK_FpLong2Time(1e20, &t), CK_ErrOutOfRange);
  // An out-of-range number of seconds leaves the caller's time as it was; it does not store the
  // invalid time.
  EXPECT_THAT(t, IsTime(7, 8));
  EXPECT_THAT(Fakes().calls,
              ElementsAre("FR_FpLong2Ratio(1e+20, flag)",
                          "BSp_ReportErrString(0, 8, \"Time argument is out "
                          "of range.\")"));
}

// With both a code and the flag set, the code is returned and the flag is not even reported.
TEST_F(SecondsTest, TimePassesOtherCodesThroughWithoutReporting) {
  Fakes().fpLong2Ratio = [](double, FR_Ratio* out, bool* overflow) {
    *out = {1, 9};
    *overflow = true;  // the code comes first
    return 42;
  };
  CK_Time t{7, 8};
  EXPECT_EQ(CK_FpLong2Time(1.0, &t), 42);
  EXPECT_THAT(t, IsTime(1, 9));  // as the service left it
  EXPECT_THAT(Fakes().reports, IsEmpty());
}

// The reduction works exactly by default, and the log shows the duration as it was before
// reduction.
class FrameRateTest : public ck_test::FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    Fakes().reduceRatio = ck_test::ExactReduce;
  }

  // The duration handed to FR_ReduceRatio for rate.
  std::string Unreduced(long rate) {
    Fakes().calls.clear();
    CK_Time duration{};
    EXPECT_EQ(CK_FrameRate2Duration(rate, &duration), 0);
    EXPECT_EQ(Fakes().calls.size(), 1u);
    // A failed EXPECT does not stop the function, so an empty log must be ruled out before front()
    // is called.
    return Fakes().calls.empty() ? "" : Fakes().calls.front();
  }
};

TEST_F(FrameRateTest, NtscWindowsAreInclusiveAtFourUnits) {
  struct Window {
    long centre;
    const char* duration;
  };
  const Window windows[] = {
      {CK_kFixedRate2997, "FR_ReduceRatio(100/2997, 0)"},
      {CK_kFixedRate5994, "FR_ReduceRatio(100/5994, 0)"},
      {CK_kFixedRate23976, "FR_ReduceRatio(1000/23976, 0)"},
  };
  for (const Window& w : windows) {
    // For 29.97 the centre is 1964114: rates from 1964110 to 1964118 give 100/2997, while 1964119
    // gives 65536/1964119.
    for (long offset = -4; offset <= 4; ++offset) {
      SCOPED_TRACE(w.centre + offset);
      EXPECT_EQ(Unreduced(w.centre + offset), w.duration);
    }
    for (const long outside : {w.centre - 5, w.centre + 5}) {
      SCOPED_TRACE(outside);
      EXPECT_EQ(Unreduced(outside),
                "FR_ReduceRatio(65536/" + std::to_string(outside) + ", 0)");
    }
  }
}

TEST_F(FrameRateTest, DurationIsReducedInPlace) {
  struct Case {
    long rate;
    int32_t value;
    uint32_t scale;
  };
  // 100/5994 halves to 50/2997, and 1638400 is 25 * 65536, which gives 1/25. The last rate is the
  // largest that fits the unsigned scale; being odd, it shares no factor with 65536.
  const Case cases[] = {
      {CK_kFixedRate2997, 100, 2997},
      {CK_kFixedRate5994, 50, 2997},
      {CK_kFixedRate23976, 125, 2997},
      {1638400, 1, 25},
      {1966080, 1, 30},
      {65536, 1, 1},
      {1, 65536, 1},
      {4294967295, 65536, 4294967295},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    CK_Time duration{};
    EXPECT_EQ(CK_FrameRate2Duration(c.rate, &duration), 0);
    EXPECT_THAT(duration, IsTime(c.value, c.scale));
  }
}

// The unreduced duration is stored before the service runs on it, so it remains in place when the
// reduction fails.
TEST_F(FrameRateTest, ReductionCodeIsTheResult) {
  Fakes().reduceRatio = ck_test::Fails(42);
  CK_Time duration{};
  EXPECT_EQ(CK_FrameRate2Duration(1638400, &duration), 42);
  EXPECT_THAT(duration, IsTime(65536, 1638400));
}

TEST_F(FrameRateTest, RateWithoutADurationIsOutOfRange) {
  // Rates from 1 to UINT32_MAX have a duration. A negated NTSC rate is included because the table
  // must not match by magnitude.
  for (const long rate :
       {0L, -1L, -long{CK_kFixedRate2997}, long{INT32_MIN},
        long{UINT32_MAX} + 1, std::numeric_limits<long>::max(),
        std::numeric_limits<long>::min()}) {
    SCOPED_TRACE(rate);
    CK_Time duration{7, 8};
    EXPECT_EQ(CK_FrameRate2Duration(rate, &duration), CK_ErrOutOfRange);
    EXPECT_THAT(duration, IsInvalidTime());
  }
  EXPECT_THAT(Fakes().calls, IsEmpty());
}

// The public 16.16 constants are the nearest 16.16 values of 29.97, 59.94
// and 23.976 frames per second (rounded halves up), and the table's centres.
TEST(NtscTableTest, FixedRatesAreTheNearestValuesAndTheTablesCentres) {
  EXPECT_EQ(CK_kFixedRateOne, 65536);
  // Adding half the divisor before the integer division rounds to nearest: 196411392 + 50 over 100
  // is 1964114, where 1964113.92 alone would be cut to 1964113.
  EXPECT_EQ(CK_kFixedRate2997, (2997L * 65536 + 50) / 100);
  EXPECT_EQ(CK_kFixedRate5994, (5994L * 65536 + 50) / 100);
  EXPECT_EQ(CK_kFixedRate23976, (23976L * 65536 + 500) / 1000);
  using ck::time_internal::kNtscRates;
  // The table is indexed by these named constants, so its order has to follow them.
  EXPECT_EQ(kNtscRates[ck::time_internal::kNtsc2997].centre, CK_kFixedRate2997);
  EXPECT_EQ(kNtscRates[ck::time_internal::kNtsc5994].centre, CK_kFixedRate5994);
  EXPECT_EQ(kNtscRates[ck::time_internal::kNtsc23976].centre,
            CK_kFixedRate23976);
}

TEST(NtscTableTest, WindowsDoNotOverlapAtEitherWidth) {
  using ck::time_internal::FindNtscRate;
  using ck::time_internal::kNtscRates;
  for (const int64_t window : {ck::time_internal::kNtscFrameWindow,
                               ck::time_internal::kNtscTimecodeWindow}) {
    // The entries are taken by reference because the lookup's result is compared with their
    // addresses.
    for (const auto& ntsc : kNtscRates) {
      for (int64_t rate = ntsc.centre - window; rate <= ntsc.centre + window;
           ++rate) {
        // If two windows overlapped, a rate in both could return only one entry, and the
        // comparison would fail for the other.
        EXPECT_EQ(FindNtscRate(rate, window), &ntsc);
      }
      // One step beyond either end must match nothing, so neighbouring windows may not even touch.
      EXPECT_EQ(FindNtscRate(ntsc.centre - window - 1, window), nullptr);
      EXPECT_EQ(FindNtscRate(ntsc.centre + window + 1, window), nullptr);
    }
  }
}

}  // namespace
