// Times and frames, exactly, at exact rates.
#include <gtest/gtest.h>

#include <cstdint>

#include "CK_Timecode.h"

namespace {

// Checks the conversions between a rational time and a frame number in both directions, against
// tables of literal results. Time to frame multiplies by the rate and rounds in the requested
// mode; frame to time divides by the rate and reduces the fraction, failing when the result does
// not fit. Outputs start at marker values, which refused calls must leave unchanged.
constexpr CK_Rate kNtsc = CK_RATE_29_97;

TEST(TimeToFrame, ExactAtTheExactRate) {
  struct Case {
    CK_Rate rate;
    CK_Time time;
    int32_t rounding;
    int64_t frame;
  };
  // 1001/30000 s at 30000/1001 fps is exactly 1, so the rounding mode has no say; 1000/30000 s is
  // about 0.999, where the modes part. At 2997/100 fps, 1001/30000 s gives 2999997/3000000, just
  // below 1, so floor yields 0. With scale and denominator both UINT32_MAX their product is close
  // to 2^64, past a signed 64-bit integer, and the result is about -0.5.
  const Case cases[] = {
      {kNtsc, {1001, 30000}, CK_FrameRound_Floor, 1},
      {kNtsc, {1001, 30000}, CK_FrameRound_Ceil, 1},
      {kNtsc, {1001, 30000}, CK_FrameRound_Nearest, 1},
      {kNtsc, {1001000, 30000}, CK_FrameRound_Floor, 1000},
      {kNtsc, {1000, 30000}, CK_FrameRound_Floor, 0},
      {kNtsc, {1000, 30000}, CK_FrameRound_Ceil, 1},
      {kNtsc, {1000, 30000}, CK_FrameRound_Nearest, 1},
      {kNtsc, {1000, 30000}, CK_FrameRound_TowardZero, 0},
      {kNtsc, {1000, 30000}, CK_FrameRound_AwayFromZero, 1},
      {kNtsc, {-1000, 30000}, CK_FrameRound_Floor, -1},
      {kNtsc, {-1000, 30000}, CK_FrameRound_Ceil, 0},
      {kNtsc, {-1000, 30000}, CK_FrameRound_Nearest, -1},
      {kNtsc, {-1000, 30000}, CK_FrameRound_TowardZero, 0},
      {kNtsc, {-1000, 30000}, CK_FrameRound_AwayFromZero, -1},
      // Halfway: away from zero.
      {CK_RATE_25, {1, 50}, CK_FrameRound_Nearest, 1},
      {CK_RATE_25, {-1, 50}, CK_FrameRound_Nearest, -1},
      {CK_RATE_25, {1, 51}, CK_FrameRound_Nearest, 0},
      {CK_RATE_25, {3600, 1}, CK_FrameRound_Floor, 90000},
      // The display's 29.97 is another rate: 1001/30000 s is frame 0 there.
      {{2997, 100}, {1001, 30000}, CK_FrameRound_Floor, 0},
      {{2997, 100}, {100, 2997}, CK_FrameRound_Floor, 1},
      // Every 32-bit time: no overflow.
      {CK_Rate{1000, 1},
       {INT32_MIN, 1},
       CK_FrameRound_Floor,
       int64_t{INT32_MIN} * 1000},
      {CK_Rate{1000, 1},
       {INT32_MAX, 1},
       CK_FrameRound_Ceil,
       int64_t{INT32_MAX} * 1000},
      {CK_Rate{UINT32_MAX, UINT32_MAX},
       {INT32_MIN, UINT32_MAX},
       CK_FrameRound_Floor,
       -1},
      {CK_Rate{4000000000u, 4000000},
       {INT32_MAX, 1},
       CK_FrameRound_Floor,
       int64_t{INT32_MAX} * 1000},
  };
  for (const Case& c : cases) {
    int64_t frame = -7;
    EXPECT_EQ(CK_TimeToFrame(&c.rate, &c.time, c.rounding, &frame), CK_ErrNone);
    EXPECT_EQ(frame, c.frame)
        << c.time.value << "/" << c.time.scale << " rounding " << c.rounding;
  }
}

TEST(TimeToFrame, Refusals) {
  const CK_Time t{1, 2};
  const CK_Time invalid{INT32_MIN, 0};
  const CK_Rate zero{0, 1};
  const CK_Rate noDen{25, 0};
  int64_t frame = -7;
  // A zero scale makes the time itself invalid and has its own code, apart from a rate with a zero
  // numerator or denominator.
  EXPECT_EQ(CK_TimeToFrame(&kNtsc, &invalid, CK_FrameRound_Floor, &frame),
            FR_ErrZeroDen);
  EXPECT_EQ(CK_TimeToFrame(&zero, &t, CK_FrameRound_Floor, &frame),
            CK_ErrBadRate);
  EXPECT_EQ(CK_TimeToFrame(&noDen, &t, CK_FrameRound_Floor, &frame),
            CK_ErrBadRate);
  EXPECT_EQ(CK_TimeToFrame(&kNtsc, &t, 5, &frame), CK_ErrBadRounding);
  EXPECT_EQ(CK_TimeToFrame(&kNtsc, &t, -1, &frame), CK_ErrBadRounding);
  // One check covers every refusal above, since they all share this output.
  EXPECT_EQ(frame, -7);
  EXPECT_EQ(CK_TimeToFrame(nullptr, &t, 0, &frame), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimeToFrame(&kNtsc, nullptr, 0, &frame), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimeToFrame(&kNtsc, &t, 0, nullptr), CK_ErrNullPointer);
}

TEST(FrameToTime, TheFrameStartInLowestTerms) {
  struct Case {
    CK_Rate rate;
    int64_t frame;
    int32_t code;
    CK_Time time;
  };
  // The time is frame * den / num, reduced: -3 gives -3003/30000 = -1001/10000, with the sign on
  // the value. At 25 fps, 53687091200 frames are 2^31 seconds, one too many; the negative twin is
  // refused too, though an int32 could hold it. Frame 2145345 shares the factor 15 with 30000 and
  // 2145346 shares 2, so both fit; 2145347 shares none, and its value 2147492347 is too large.
  const Case cases[] = {
      {kNtsc, 0, CK_ErrNone, {0, 1}},
      {kNtsc, 1, CK_ErrNone, {1001, 30000}},
      {kNtsc, 1000, CK_ErrNone, {1001, 30}},
      {kNtsc, 30000, CK_ErrNone, {1001, 1}},
      {kNtsc, -3, CK_ErrNone, {-1001, 10000}},
      {CK_Rate{60000, 2002}, 1, CK_ErrNone, {1001, 30000}},  // not reduced
      {CK_Rate{50, 2}, 5, CK_ErrNone, {1, 5}},
      {CK_RATE_25, 53687091175, CK_ErrNone, {2147483647, 1}},
      {CK_RATE_25, 53687091200, FR_ErrOverflow, {}},
      {CK_RATE_25, -53687091175, CK_ErrNone, {-2147483647, 1}},
      {CK_RATE_25, -53687091200, FR_ErrOverflow, {}},  // never -2^31
      // Past 2^31 / 1001 frames, only frames with common factors fit.
      {kNtsc, 2145345, CK_ErrNone, {143166023, 2000}},
      {kNtsc, 2145346, CK_ErrNone, {1073745673, 15000}},
      {kNtsc, 2145347, FR_ErrOverflow, {}},
      {kNtsc, INT64_MAX, FR_ErrOverflow, {}},
      {kNtsc, INT64_MIN, FR_ErrOverflow, {}},
      {CK_Rate{0, 1}, 1, CK_ErrBadRate, {}},
  };
  for (const Case& c : cases) {
    CK_Time time{7, 7};
    EXPECT_EQ(CK_FrameToTime(&c.rate, c.frame, &time), c.code) << c.frame;
    if (c.code == CK_ErrNone) {
      EXPECT_EQ(time.value, c.time.value) << c.frame;
      EXPECT_EQ(time.scale, c.time.scale) << c.frame;
    } else {
      EXPECT_EQ(time.value, 7);
    }
  }
  CK_Time time{};
  EXPECT_EQ(CK_FrameToTime(nullptr, 1, &time), CK_ErrNullPointer);
  EXPECT_EQ(CK_FrameToTime(&kNtsc, 1, nullptr), CK_ErrNullPointer);
}

}  // namespace
