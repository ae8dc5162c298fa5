// Times to display components and back, through the loaded library and the
// real ratio services: drop-frame boundaries (first minute, tenth minute,
// the hour) at 29.97 and 59.94, non-drop at NTSC rates, 23.976 under a 24
// timebase, exact 30, start times, positions against durations, negative
// times, feet+frames and frame numbers, and the inverse over a whole day.
#include <gtest/gtest.h>

#include <cstdint>

#include "CK.h"
#include "support/exact.h"
#include "support/formats.h"
#include "support/records.h"

namespace {

using ck_test::Clock;
using ck_test::ComponentsTime;
using ck_test::FeetFrames;
using ck_test::FrameMode;
using ck_test::kRate24;
using ck_test::kRate30;
using ck_test::SameTime;
using ck_test::Timecode;
using ck_test::ToComponents;

constexpr CK_TimeFormatType kPosition = CK_TimeFormat_Position;
constexpr CK_TimeFormatType kDuration = CK_TimeFormat_Duration;

CK_TimeComponents Frames(int32_t frames) { return FeetFrames(99, frames); }

// n frames of 1/29.97 or 1/59.94 second.
CK_Time Frames2997(int32_t n) { return CK_Time{100 * n, 2997}; }
CK_Time Frames5994(int32_t n) { return CK_Time{50 * n, 2997}; }
CK_Time Seconds(int32_t s) { return CK_Time{s, 1}; }

struct ToComponentsCase {
  CK_Time time;
  CK_TimeFormatType type;
  CK_TimeComponents expected;
};

void ExpectComponents(const CK_TimeFormatInfo& info, long rate,
                      std::initializer_list<ToComponentsCase> cases) {
  for (const ToComponentsCase& c : cases) {
    EXPECT_EQ(ToComponents(c.time, info, c.type, rate), c.expected)
        << c.time << (c.type == kDuration ? " as a duration" : "");
  }
}

TEST(TimeToComponents, DropFrame2997WholeSecondsAndTheirSigns) {
  ExpectComponents(Timecode(30), CK_kFixedRate2997,
                   {
                       {Seconds(0), kPosition, Clock(0, 0, 0, 0)},
                       {Seconds(0), kDuration, Clock(0, 0, 0, 0)},
                       {Seconds(1), kPosition, Clock(0, 0, 0, 29)},
                       {Seconds(1), kDuration, Clock(0, 0, 1, 0)},
                       {Seconds(60), kPosition, Clock(0, 0, 59, 28)},
                       {Seconds(60), kDuration, Clock(0, 0, 59, 29)},
                       {Seconds(600), kPosition, Clock(0, 10, 0, 0)},
                       {Seconds(600), kDuration, Clock(0, 10, 0, 0)},
                       {Seconds(3600), kPosition, Clock(1, 0, 0, 0)},
                       {Seconds(3600), kDuration, Clock(1, 0, 0, 0)},
                       {Seconds(86400), kPosition, Clock(0, 0, 0, 0)},
                       {Seconds(86400), kDuration, Clock(0, 0, 0, 0)},
                       {Seconds(-1), kPosition, Clock(0, 0, 1, 0, true)},
                       {Seconds(-1), kDuration, Clock(0, 0, 1, 0, true)},
                   });
}

TEST(TimeToComponents, DropFrame2997FirstMinute) {
  ExpectComponents(Timecode(30), CK_kFixedRate2997,
                   {
                       {Frames2997(1799), kPosition, Clock(0, 0, 59, 29)},
                       {Frames2997(1800), kPosition, Clock(0, 1, 0, 2)},
                       {Frames2997(3597), kPosition, Clock(0, 1, 59, 29)},
                       {Frames2997(3598), kPosition, Clock(0, 2, 0, 2)},
                   });
}

TEST(TimeToComponents, DropFrame2997TenthMinute) {
  ExpectComponents(Timecode(30), CK_kFixedRate2997,
                   {
                       {Frames2997(17981), kPosition, Clock(0, 9, 59, 29)},
                       {Frames2997(17982), kPosition, Clock(0, 10, 0, 0)},
                       {Frames2997(19781), kPosition, Clock(0, 10, 59, 29)},
                       {Frames2997(19782), kPosition, Clock(0, 11, 0, 2)},
                   });
}

TEST(TimeToComponents, DropFrame2997Hour) {
  ExpectComponents(Timecode(30), CK_kFixedRate2997,
                   {
                       {Frames2997(107891), kPosition, Clock(0, 59, 59, 29)},
                       {Frames2997(107892), kPosition, Clock(1, 0, 0, 0)},
                       {Frames2997(2589407), kPosition, Clock(23, 59, 59, 29)},
                       {Frames2997(2589408), kPosition, Clock(0, 0, 0, 0)},
                   });
}

TEST(TimeToComponents, DropFrame5994Boundaries) {
  ExpectComponents(Timecode(60), CK_kFixedRate5994,
                   {
                       // First minute.
                       {Frames5994(3599), kPosition, Clock(0, 0, 59, 59)},
                       {Frames5994(3600), kPosition, Clock(0, 1, 0, 4)},
                       // Tenth minute.
                       {Frames5994(35963), kPosition, Clock(0, 9, 59, 59)},
                       {Frames5994(35964), kPosition, Clock(0, 10, 0, 0)},
                       {Frames5994(39564), kPosition, Clock(0, 11, 0, 4)},
                       // The hour.
                       {Frames5994(215783), kPosition, Clock(0, 59, 59, 59)},
                       {Frames5994(215784), kPosition, Clock(1, 0, 0, 0)},
                   });
}

TEST(TimeToComponents, NonDropAtNtscRatesKeepsEveryLabel) {
  ExpectComponents(Timecode(30, true), CK_kFixedRate2997,
                   {
                       {Frames2997(1800), kPosition, Clock(0, 1, 0, 0)},
                       {Seconds(3600), kPosition, Clock(0, 59, 56, 12)},
                   });
  ExpectComponents(Timecode(60, true), CK_kFixedRate5994,
                   {
                       {Frames5994(3600), kPosition, Clock(0, 1, 0, 0)},
                       {Seconds(3600), kPosition, Clock(0, 59, 56, 24)},
                   });
}

TEST(TimeToComponents, NtscRateUnderATwentyFourTimebaseCounts23976) {
  ExpectComponents(Timecode(24), CK_kFixedRate23976,
                   {
                       {Seconds(1), kPosition, Clock(0, 0, 0, 23)},
                       {Seconds(1), kDuration, Clock(0, 0, 1, 0)},
                       {CK_Time{125, 2997}, kPosition, Clock(0, 0, 0, 1)},
                       {CK_Time{1001, 24000}, kPosition, Clock(0, 0, 0, 0)},
                       {Seconds(3600), kPosition, Clock(0, 59, 56, 9)},
                   });
}

TEST(TimeToComponents, ExactThirtyCountsThirtiethsOfASecond) {
  ExpectComponents(Timecode(30), kRate30,
                   {
                       {Seconds(3600), kPosition, Clock(1, 0, 0, 0)},
                       {CK_Time{216001, 60}, kPosition, Clock(1, 0, 0, 0)},
                       {CK_Time{216001, 60}, kDuration, Clock(1, 0, 0, 1)},
                       {CK_Time{-1, 60}, kPosition, Clock(0, 0, 0, 1, true)},
                       {CK_Time{-1, 60}, kDuration, Clock(0, 0, 0, 1, true)},
                   });
}

TEST(TimeToComponents, StartTimeIsAddedToPositionsAndDurations) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = Seconds(3600);
  ExpectComponents(info, kRate30,
                   {
                       {Seconds(0), kPosition, Clock(1, 0, 0, 0)},
                       {Seconds(0), kDuration, Clock(1, 0, 0, 0)},
                       {Seconds(-7200), kPosition, Clock(1, 0, 0, 0, true)},
                   });
  CK_TimeFormatInfo frames = FrameMode(16);
  frames.startTime = Seconds(1);
  ExpectComponents(frames, kRate24,
                   {{Seconds(0), kPosition, FeetFrames(1, 8)}});
}

TEST(TimeToComponents, FeetAndFramesCarryTheSign) {
  ExpectComponents(FrameMode(16), kRate24,
                   {
                       {Seconds(1), kPosition, FeetFrames(1, 8)},
                       {Seconds(-1), kPosition, FeetFrames(-1, -8)},
                       {CK_Time{-1, 48}, kPosition, FeetFrames(0, -1)},
                       {CK_Time{1, 48}, kPosition, FeetFrames(0, 0)},
                       {CK_Time{1, 48}, kDuration, FeetFrames(0, 1)},
                       {CK_Time{-1, 48}, kDuration, FeetFrames(0, -1)},
                   });
  ExpectComponents(FrameMode(16, 1), kRate24,
                   {
                       {Seconds(1), kPosition, FeetFrames(1, 9)},
                       {Seconds(1), kDuration, FeetFrames(1, 8)},
                   });
}

TEST(TimeToComponents, FrameNumbersLeaveTheOtherFieldsAlone) {
  ExpectComponents(FrameMode(0), kRate24,
                   {
                       {Seconds(1), kPosition, Frames(24)},
                       {CK_Time{-1, 48}, kPosition, Frames(-1)},
                       {Seconds(5144), kPosition, Frames(123456)},
                   });
  ExpectComponents(FrameMode(0, 1), kRate24,
                   {{Seconds(1), kPosition, Frames(25)},
                    {Seconds(1), kDuration, Frames(24)}});
}

TEST(TimeToComponents, OneDigitAndTwoDigitHoursAreTheSameComponents) {
  ExpectComponents(Timecode(30), kRate30,
                   {{Seconds(36000), kPosition, Clock(10, 0, 0, 0)},
                    {Seconds(82800), kPosition, Clock(23, 0, 0, 0)}});
}

struct ToTimeCase {
  CK_TimeComponents components;
  CK_TimeFormatType type;
  CK_Time expected;
};

void ExpectTimes(const CK_TimeFormatInfo& info, long rate,
                 std::initializer_list<ToTimeCase> cases) {
  for (const ToTimeCase& c : cases) {
    const CK_Time time = ComponentsTime(c.components, info, c.type, rate);
    EXPECT_PRED2(SameTime, time, c.expected) << c.components;
  }
}

TEST(ComponentsToTime, DropFrame2997LabelsGiveExactTimes) {
  ExpectTimes(Timecode(30), CK_kFixedRate2997,
              {
                  {Clock(0, 10, 0, 0), kPosition, Seconds(600)},
                  {Clock(1, 0, 0, 0), kPosition, Seconds(3600)},
                  {Clock(24, 0, 0, 0), kPosition, Seconds(86400)},
                  {Clock(0, 1, 0, 2), kPosition, CK_Time{20000, 333}},
                  {Clock(0, 0, 1, 0, true), kPosition, CK_Time{-1000, 999}},
                  // Labels that do not exist read as the frames before.
                  {Clock(0, 1, 0, 0), kPosition, Frames2997(1798)},
                  {Clock(0, 1, 0, 1), kPosition, Frames2997(1799)},
                  // Components are not held to their ranges.
                  {Clock(0, 0, 0, 30), kPosition, Frames2997(30)},
              });
}

TEST(ComponentsToTime, DropFrame5994LabelsGiveExactTimes) {
  ExpectTimes(Timecode(60), CK_kFixedRate5994,
              {
                  {Clock(0, 1, 0, 4), kPosition, CK_Time{20000, 333}},
                  {Clock(1, 0, 0, 0), kPosition, Seconds(3600)},
                  {Clock(0, 1, 0, 0), kPosition, Frames5994(3596)},
              });
}

TEST(ComponentsToTime, StartTimeIsSubtracted) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = Seconds(3600);
  ExpectTimes(info, kRate30,
              {{Clock(1, 0, 0, 0), kPosition, Seconds(0)},
               {Clock(1, 0, 0, 0), kDuration, Seconds(0)}});
  ExpectTimes(Timecode(30), kRate30,
              {{Clock(1, 0, 0, 0), kPosition, Seconds(3600)},
               {Clock(0, 0, 0, 0, true), kPosition, Seconds(0)}});
}

TEST(ComponentsToTime, FeetAndFramesWithStartFrame) {
  ExpectTimes(FrameMode(16), kRate24,
              {{FeetFrames(1, 8), kPosition, Seconds(1)},
               {FeetFrames(-1, -8), kPosition, Seconds(-1)}});
  ExpectTimes(FrameMode(16, 1), kRate24,
              {{FeetFrames(1, 8), kPosition, CK_Time{23, 24}},
               {FeetFrames(1, 8), kDuration, Seconds(1)},
               {FeetFrames(0, 0), kPosition, CK_Time{-1, 24}}});
  ExpectTimes(FrameMode(0), kRate24,
              {{FeetFrames(12345, 24), kPosition, Seconds(1)}});
}

// For every frame count of one day, a position of exactly n frames comes
// back from its components as exactly n frames.
void ExpectDayRoundTrip(int32_t timebase, long rate, int32_t framesPerDay,
                        CK_Time (*frames)(int32_t)) {
  const CK_TimeFormatInfo info = Timecode(timebase);
  for (int32_t n = 0; n < framesPerDay; ++n) {
    const CK_Time time = frames(n);
    CK_TimeComponents c{};
    CK_TimeToComponents(&time, &info, kPosition, rate, &c);
    CK_Time back{};
    CK_ComponentsToTime(&c, &info, kPosition, rate, &back);
    if (!SameTime(back, time)) {
      FAIL() << n << " frames came back as " << back << " from " << c;
    }
  }
}

TEST(ComponentsToTime, InverseOfEveryFrameOfADayAt2997DropFrame) {
  ExpectDayRoundTrip(30, CK_kFixedRate2997, 2589408, Frames2997);
}

TEST(ComponentsToTime, InverseOfEveryFrameOfADayAt5994DropFrame) {
  ExpectDayRoundTrip(60, CK_kFixedRate5994, 5178816, Frames5994);
}

}  // namespace
