// The timebase rule: a timecode's frames per second from the description or
// from the rate, rounded halves up and clamped to [1, 100].
#include <gtest/gtest.h>

#include <climits>

#include "CK.h"

namespace {

// Sets only the timecode fields, leaving the rest zero.
CK_TimeFormatInfo Info(int32_t timebase, bool fromRate) {
  CK_TimeFormatInfo info{};
  info.useTimecode = 1;
  info.timebase = timebase;
  info.timebaseFromRate = fromRate ? 1 : 0;
  return info;
}

// The 29.97 rate passed here must have no effect, since timebaseFromRate is off.
TEST(TimebaseRule, TimebaseIsClampedToOneThroughHundred) {
  const struct {
    int32_t timebase;
    long fps;
  } cases[] = {{INT32_MIN, 1}, {-5, 1},         {0, 1},     {1, 1},
               {24, 24},       {30, 30},        {100, 100}, {101, 100},
               {1000, 100},    {INT32_MAX, 100}};
  for (const auto& c : cases) {
    const CK_TimeFormatInfo info = Info(c.timebase, false);
    EXPECT_EQ(CK_GetTimeFormatInfoFrameMax(&info, CK_kFixedRate2997), c.fps)
        << "timebase " << c.timebase;
  }
}

// No row expects 7, so a result taken from the timebase would show. 98304 is 1.5 times 65536 and
// rounds to 2, one less gives 1, and 32767 rounds to 0 before the clamp lifts it to 1. Adding a
// half to LONG_MAX would overflow, and 1L << 32 cut to 32 bits would look like the zero rate.
TEST(TimebaseRule, RateIsRoundedHalvesUpWhenTakenFromTheRate) {
  const struct {
    long rate;
    long fps;
  } cases[] = {
      {CK_kFixedRate2997, 30},
      {CK_kFixedRate5994, 60},
      {CK_kFixedRate23976, 24},
      {1638400, 25},
      {98304, 2},
      {98303, 1},
      {32768, 1},
      {32767, 1},
      {1, 1},
      {-65536, 1},
      {-1, 1},
      {6553599, 100},
      {6520831, 99},
      {6520832, 100},
      {6553600, 100},
      {2147483647, 100},
      {LONG_MAX, 100},
      {LONG_MIN, 1},
      {1L << 32, 100},
  };
  for (const auto& c : cases) {
    const CK_TimeFormatInfo info = Info(7, true);
    EXPECT_EQ(CK_GetTimeFormatInfoFrameMax(&info, c.rate), c.fps)
        << "rate " << c.rate;
  }
}

// A zero rate means no rate, so the answer is 48 and not a clamped 1.
TEST(TimebaseRule, RateOfZeroFallsBackToTimebase) {
  const CK_TimeFormatInfo info = Info(48, true);
  EXPECT_EQ(CK_GetTimeFormatInfoFrameMax(&info, 0), 48);
}

// The limit is asked for directly, so it's given even for a description that doesn't show
// timecode.
TEST(TimebaseRule, IgnoresUseTimecodeAndNtscRates) {
  CK_TimeFormatInfo info = Info(24, false);
  info.useTimecode = 0;
  EXPECT_EQ(CK_GetTimeFormatInfoFrameMax(&info, CK_kFixedRate2997), 24);
}

}  // namespace
