// The tool's times are the library's timestamps: what the tool relies on
// them for, checked where the tool's older exact arithmetic was.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "core_formats.h"
#include "output.h"
#include "time_value.h"

namespace cktime {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// FrameOf must count as CK_TimeToFrame does, for every rounding, wherever
// a CK_Time holds the time: a sweep of values over scales and rates.
TEST(TimeValue, FrameOfAgreesWithCkTimeToFrameOnEveryTimeARecordHolds) {
  const CK_Rate rates[] = {{30000, 1001},  {24000, 1001}, {25, 1},
                           {120000, 1001}, {2997, 100},   {1, 1}};
  const uint32_t scales[] = {1, 2, 3, 7, 25, 1000, 2997, 30000, 4294967295u};
  const int32_t values[] = {0,    1,        -1,         2,
                            -2,   1000,     -1001,      29999,
                            1001, -1000000, 2147483647, -2147483647};
  for (const CK_Rate& rate : rates) {
    for (const uint32_t scale : scales) {
      for (const int32_t value : values) {
        for (int32_t step = 0; step < 40; ++step) {
          const int64_t shifted =
              int64_t{value} + int64_t{step} * (value < 0 ? 1 : -1);
          const CK_Time record{static_cast<int32_t>(shifted), scale};
          const Time time = Ratio(record.value, record.scale);
          for (int32_t rounding = CK_FrameRound_Floor;
               rounding <= CK_FrameRound_TowardZero; ++rounding) {
            int64_t expected = 0;
            int64_t got = 0;
            ASSERT_EQ(CK_TimeToFrame(&rate, &record, rounding, &expected),
                      CK_ErrNone);
            ASSERT_TRUE(FrameOf(time, rate, rounding, &got).ok());
            EXPECT_EQ(got, expected)
                << record.value << "/" << record.scale << " at " << rate.num
                << "/" << rate.den << " rounding " << rounding;
          }
        }
      }
    }
  }
}

// The start of a frame is in it, by every rounding.
TEST(TimeValue, FrameStartAndFrameOfRoundTrip) {
  const CK_Rate rate{30000, 1001};
  for (const int64_t frame : {int64_t{0}, int64_t{1}, int64_t{-1},
                              int64_t{107892}, int64_t{3236760}, kMax, -kMax}) {
    Time start;
    ASSERT_TRUE(FrameStart(frame, rate, &start).ok()) << frame;
    for (int32_t rounding = CK_FrameRound_Floor;
         rounding <= CK_FrameRound_AsWritten; ++rounding) {
      int64_t got = 0;
      ASSERT_TRUE(FrameOf(start, rate, rounding, &got).ok());
      EXPECT_EQ(got, frame) << frame << " rounding " << rounding;
    }
  }
  Time start;
  EXPECT_EQ(FrameStart(std::numeric_limits<int64_t>::min(), rate, &start).code,
            CK_ErrOutOfRange);
}

// The label converter's CK_FrameToFrame is the general route's
// FrameOf(FrameStart(...)) without the time: the same frames and the same
// failures, near zero (every rest, halves among them) and far out.
TEST(TimeValue, FrameToFrameGivesTheFrameOfTheFramesStart) {
  const CK_Rate rates[] = {{30000, 1001}, {25, 1},       {50, 1}, {1000, 1},
                           {1, 1},        {24000, 1001}, {3, 2},  {2997, 100}};
  std::vector<int64_t> frames;
  for (int64_t frame = -2100; frame <= 2100; ++frame) frames.push_back(frame);
  for (const int64_t frame :
       {int64_t{1078920}, int64_t{-1078921}, int64_t{3236760}, int64_t{1} << 40,
        kMax / 3, -(kMax / 3), kMax, -kMax}) {
    frames.push_back(frame);
  }
  for (const CK_Rate& from : rates) {
    for (const CK_Rate& to : rates) {
      for (int32_t rounding = CK_FrameRound_Floor;
           rounding <= CK_FrameRound_TowardZero; ++rounding) {
        for (const int64_t frame : frames) {
          Time start;
          ASSERT_TRUE(FrameStart(frame, from, &start).ok());
          int64_t expected = 0;
          const Status status = FrameOf(start, to, rounding, &expected);
          int64_t got = 0;
          const int32_t rc = CK_FrameToFrame(&from, frame, &to, rounding, &got);
          ASSERT_EQ(rc == CK_ErrNone, status.ok())
              << frame << " from " << from.num << "/" << from.den << " to "
              << to.num << "/" << to.den << " rounding " << rounding;
          if (status.ok()) {
            ASSERT_EQ(got, expected) << frame << " rounding " << rounding;
          } else {
            EXPECT_EQ(rc, CK_ErrTimestampRange);
            EXPECT_EQ(status.code, CK_ErrOutOfRange);
          }
        }
      }
    }
  }
}

// A frame's start is exact: as written, CK_FrameToFrame keeps floor's
// answer, which is what the tool's rounding gives an exact time.
TEST(TimeValue, FrameToFrameAsWrittenIsFloorForExactTimes) {
  const CK_Rate from{50, 1};
  const CK_Rate to{30000, 1001};
  Format format = FormatAt("29.97");
  format.writtenRounding = CK_FrameRound_AsWritten;
  format.rounding = CK_FrameRound_AsWritten;
  for (int64_t frame = -200; frame <= 200; ++frame) {
    int64_t asWritten = 0;
    int64_t floor = 0;
    ASSERT_EQ(
        CK_FrameToFrame(&from, frame, &to, CK_FrameRound_AsWritten, &asWritten),
        CK_ErrNone);
    ASSERT_EQ(CK_FrameToFrame(&from, frame, &to, CK_FrameRound_Floor, &floor),
              CK_ErrNone);
    EXPECT_EQ(asWritten, floor) << frame;
    Time start;
    ASSERT_TRUE(FrameStart(frame, from, &start).ok());
    EXPECT_EQ(RoundingFor(start, format), CK_FrameRound_Floor);
  }
}

TEST(TimeValue, RatesTheLibraryRefusesAreRefused) {
  int64_t frame = 7;
  EXPECT_EQ(
      FrameOf(Ratio(1, 2), CK_Rate{25, 0}, CK_FrameRound_Floor, &frame).code,
      CK_ErrBadRate);
  Time start;
  EXPECT_EQ(FrameStart(1, CK_Rate{0, 1}, &start).code, CK_ErrBadRate);
  EXPECT_EQ(frame, 7);
}

TEST(TimeValue, FramesPastSixtyFourBitsAreOutOfRange) {
  Time far;
  ASSERT_TRUE(FrameStart(kMax, CK_Rate{1, 1}, &far).ok());
  int64_t frame = 0;
  EXPECT_EQ(FrameOf(far, CK_Rate{1000, 1}, CK_FrameRound_Floor, &frame).code,
            CK_ErrOutOfRange);
}

TEST(TimeValue, SumsAreExactAtTheCommonTimebase) {
  Time sum;
  ASSERT_TRUE(Add(Ratio(1, 3), Ratio(1, 6), &sum).ok());
  EXPECT_TRUE(Equal(sum, Ratio(1, 2)));
  EXPECT_EQ(sum.ts.base.den, 6u);
  ASSERT_TRUE(Subtract(Ratio(1, 3), Ratio(1, 3), &sum).ok());
  EXPECT_TRUE(Equal(sum, Ratio(0, 1)));
  ASSERT_TRUE(Add(Ratio(-2147483647, 1), Ratio(-2147483647, 1), &sum).ok());
  EXPECT_TRUE(Equal(sum, Ratio(-4294967294, 1)));
  // A day and more at 29.97: far past a CK_Time, exact.
  Time day;
  ASSERT_TRUE(FrameStart(2589408, CK_Rate{30000, 1001}, &day).ok());
  ASSERT_TRUE(Add(day, day, &sum).ok());
  EXPECT_EQ(Text(sum), "107999892/625");  // 5178816 frames
}

// A sum of written ticks at one timebase is written ticks (a sum of pts);
// any other sum is exact.
TEST(TimeValue, SumsKeepWrittenTicksAtOneTimebase) {
  Time a = Ratio(3003, 90000);
  a.written = true;
  a.ticks = true;
  Time sum;
  ASSERT_TRUE(Add(a, a, &sum).ok());
  EXPECT_EQ(sum.ts.ticks, 6006);
  EXPECT_TRUE(sum.written);
  EXPECT_TRUE(sum.ticks);
  ASSERT_TRUE(Add(a, Ratio(1, 90000), &sum).ok());
  EXPECT_FALSE(sum.written);
  EXPECT_FALSE(sum.ticks);
  Time b = Ratio(1, 48000);
  b.written = true;
  b.ticks = true;
  ASSERT_TRUE(Add(a, b, &sum).ok());
  EXPECT_FALSE(sum.written);
  EXPECT_EQ(sum.ts.base.den, 720000u);
}

TEST(TimeValue, SumsPastTheirRangeOrTimebaseFail) {
  Time sum;
  EXPECT_EQ(Add(Ratio(kMax, 1), Ratio(1, 1), &sum).code, CK_ErrTimestampRange);
  EXPECT_EQ(Subtract(Ratio(-kMax, 1), Ratio(2, 1), &sum).code,
            CK_ErrTimestampRange);
  // 4294967291 and 4294967279 are prime: their lcm passes 32 bits.
  EXPECT_EQ(Add(Ratio(1, 4294967291u), Ratio(1, 4294967279u), &sum).code,
            CK_ErrNoCommonTimebase);
  EXPECT_TRUE(Add(Ratio(kMax, 1), Ratio(0, 7), &sum).ok());
}

TEST(TimeValue, EqualAcrossTimebases) {
  EXPECT_TRUE(Equal(Ratio(2, 4), Ratio(1, 2)));
  EXPECT_TRUE(Equal(Ratio(3003, 90000), Ratio(1001, 30000)));
  EXPECT_FALSE(Equal(Ratio(1000000, 1000001), Ratio(1000001, 1000002)));
}

// Ratios in lowest terms where a CK_Time holds them; beyond, the library's
// exact text.
TEST(TimeValue, RatiosOfTimesPastACkTime) {
  const struct {
    Time time;
    const char* text;
  } cases[] = {
      {Ratio(2, 4), "1/2"},
      {Ratio(-3003, 90000), "-1001/30000"},
      {Ratio(kMax, 3), "9223372036854775807/3"},
      {Ratio(-kMax, 1), "-9223372036854775807/1"},
      {Ratio(int64_t{1} << 40, 4), "274877906944/1"},
      // Exact decimals over their power of ten, as the library writes
      // them ("-109951162777.7").
      {Ratio(-((int64_t{1} << 40) + 1), 10), "-1099511627777/10"},
      {Ratio((int64_t{1} << 40) + 5, 100), "1099511627781/100"},
  };
  for (const auto& c : cases) {
    Output out;
    out.AppendRatio(c.time);
    EXPECT_EQ(out.Take(), c.text);
  }
}

}  // namespace
}  // namespace cktime
