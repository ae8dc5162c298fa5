// CK_TimeToComponents against the scripted services: the calls it makes,
// what it throws and when, the treatment of every CK_TimeFormatType value,
// and the counts near 2^31 where 32-bit arithmetic would overflow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "CK.h"
#include "display_test_util.h"
#include "exact_ratios.h"
#include "fake_services.h"

namespace {

using ck_test::Clock;
using ck_test::Fakes;
using ck_test::FeetFrames;
using ck_test::FrameMode;
using ck_test::kRate2997;
using ck_test::kUntouched;
using ck_test::ThrownCode;
using ck_test::Timecode;
using ck_test::ToComponents;
using ::testing::ElementsAre;

// The exact ratio script is installed after the base class has set up. A test that needs a failing
// or fixed service replaces that one function in its own body, and the others go on computing.
class TimeToComponentsTest : public ck_test::FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    ck_test::ScriptExactRatios();
  }
};

// -7200 s plus 3600 s is -3600 s. The sign goes into the record and the multiplication sees the
// magnitude, 3600/1, so the text is one hour with the negative flag. The list also fixes the
// order: the start time is added before the frame duration is inverted and the count taken.
TEST_F(TimeToComponentsTest, AddsStartTimeThenCountsTheMagnitude) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{3600, 1};
  EXPECT_EQ(ToComponents({-7200, 1}, info, CK_TimeFormat_Position, 1966080),
            Clock(1, 0, 0, 0, true));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_AddRatio(-7200/1, 3600/1, -1)",
                                         "FR_RecipRatio(1/30, 0)",
                                         "FR_MulRatio(3600/1, 30/1, -1)"));
}

// The start time is judged by its value alone, so 0/0 never reaches FR_AddRatio, where a zero
// denominator would be passed on.
TEST_F(TimeToComponentsTest, StartTimeOfValueZeroIsIgnoredWhateverItsScale) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{0, 0};
  EXPECT_EQ(ToComponents({1, 1}, info, CK_TimeFormat_Position, 1966080),
            Clock(0, 0, 1, 0));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RecipRatio(1/30, 0)",
                                         "FR_MulRatio(1/1, 30/1, -1)"));
}

// INT32_MAX + 1 doesn't fit the 32-bit value. The addition comes before the first write, so the
// caller's record keeps what it held.
TEST_F(TimeToComponentsTest, FailedStartTimeAdditionIsThrownBeforeWriting) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{1, 1};
  const CK_Time time{INT32_MAX, 1};
  CK_TimeComponents c = kUntouched;
  EXPECT_EQ(ThrownCode([&] {
              CK_TimeToComponents(&time, &info, CK_TimeFormat_Position, 1966080,
                                  &c);
            }),
            FR_ErrOverflow);
  EXPECT_EQ(c, kUntouched);
}

// The scripted code 0x4321 must come out unchanged, which shows that service errors are passed on
// and not translated.
TEST_F(TimeToComponentsTest, FailedCountIsThrownAfterTheSignIsWritten) {
  Fakes().mulRatio = [](const FR_Ratio*, const FR_Ratio*, FR_Ratio*, int32_t) {
    return int32_t{0x4321};
  };
  const CK_TimeFormatInfo info = Timecode(30);
  const CK_Time time{-1, 1};
  CK_TimeComponents c = kUntouched;
  EXPECT_EQ(ThrownCode([&] {
              CK_TimeToComponents(&time, &info, CK_TimeFormat_Position, 1966080,
                                  &c);
            }),
            0x4321);
  // Timecode writes the sign before it counts, so negative is the one field that differs after the
  // failure. The frame modes below write nothing until the count is known.
  CK_TimeComponents expected = kUntouched;
  expected.negative = 1;
  EXPECT_EQ(c, expected);

  const CK_TimeFormatInfo frames = FrameMode(16);
  c = kUntouched;
  EXPECT_EQ(ThrownCode([&] {
              CK_TimeToComponents(&time, &frames, CK_TimeFormat_Position,
                                  1572864, &c);
            }),
            0x4321);
  EXPECT_EQ(c, kUntouched);
}

// The start time isn't zero, so an addition would appear in the list if the examination didn't
// come first.
TEST_F(TimeToComponentsTest, FailedExaminationIsThrownBeforeAnyOtherCall) {
  Fakes().reduceRatio = [](const FR_Ratio*, FR_Ratio*, int32_t) {
    return int32_t{0x1111};
  };
  CK_TimeFormatInfo info = FrameMode(16);
  info.startTime = CK_Time{1, 1};
  const CK_Time time{1, 1};
  CK_TimeComponents c = kUntouched;
  EXPECT_EQ(ThrownCode([&] {
              CK_TimeToComponents(&time, &info, CK_TimeFormat_Position, 1572864,
                                  &c);
            }),
            0x1111);
  EXPECT_EQ(c, kUntouched);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ReduceRatio(65536/1572864, 0)"));
}

// Anything but CK_TimeFormat_Duration is a position: rounded down, and
// startFrame applied.
TEST_F(TimeToComponentsTest, EveryOtherFormatTypeValueIsAPosition) {
  // Half a frame at 24 frames a second separates the two roundings: a position gives 0 and a
  // duration gives 1.
  const CK_Time halfFrame{1, 48};
  const CK_TimeFormatInfo timecode = Timecode(24);
  const CK_TimeFormatInfo frames = FrameMode(16, 5);
  for (const int32_t value : {0, 2, -1, 7, INT32_MIN, INT32_MAX}) {
    const auto type = static_cast<CK_TimeFormatType>(value);
    SCOPED_TRACE(value);
    EXPECT_EQ(ToComponents(halfFrame, timecode, type, 1572864),
              Clock(0, 0, 0, 0));
    EXPECT_EQ(ToComponents(halfFrame, frames, type, 1572864), FeetFrames(0, 5));
  }
  EXPECT_EQ(ToComponents(halfFrame, timecode, CK_TimeFormat_Duration, 1572864),
            Clock(0, 0, 0, 1));
  // The duration shows frame 1 and not 6, since startFrame 5 applies to positions only.
  EXPECT_EQ(ToComponents(halfFrame, frames, CK_TimeFormat_Duration, 1572864),
            FeetFrames(0, 1));
}

TEST_F(TimeToComponentsTest, MostNegativeValueCountsAsTwoToTheThirtyOne) {
  // 2^31 seconds at 1 fps: 24855 days, 3:14:08; hours wrap at 24.
  const CK_Time time{INT32_MIN, 1};
  // The magnitude 2^31 doesn't fit int32_t, so it can't be had by negating the value in 32 bits. A
  // rate of zero makes the timebase of 1 decide.
  EXPECT_EQ(ToComponents(time, Timecode(1), CK_TimeFormat_Position, 0),
            Clock(3, 14, 8, 0, true));
  // 2^31 / 16 is 134217728 feet exactly, with the sign on the feet.
  EXPECT_EQ(ToComponents(time, FrameMode(16), CK_TimeFormat_Position, 65536),
            FeetFrames(-134217728, 0));
}

// A count of 2^31 labelled as drop-frame: the labels are exact, the hours
// wrap at 24, and nothing overflows.
TEST_F(TimeToComponentsTest, DropFrameLabelsOfTheLargestCountWrapHours) {
  // Fixes the count whatever the time. INT32_MIN stands in the result because its magnitude is
  // 2^31, one more than the largest positive value. The time passed below is positive, so no sign
  // is expected.
  Fakes().mulRatio = [](const FR_Ratio*, const FR_Ratio*, FR_Ratio* out,
                        int32_t) {
    *out = FR_Ratio{INT32_MIN, 1};  // 2^31 frames
    return int32_t{0};
  };
  // Ten minutes at 30 have 18000 labels, of which nine minutes skip two each, leaving 17982
  // frames. At 60 it's 36000 less nine times four, or 35964.
  const struct {
    int32_t timebase;
    long rate;
    int64_t framesPerBlock, skippedPerMinute;
  } rates[] = {{30, kRate2997, 17982, 2}, {60, 3928228, 35964, 4}};
  for (const auto& r : rates) {
    // Labels by the usual closed form, independent of the package's table.
    const int64_t n = int64_t{1} << 31;
    // Integer division gives 1798 frames, the length of a minute that skips two labels; at 60 it
    // gives 3596.
    const int64_t perOtherMinute = r.framesPerBlock / 10;
    const int64_t m = n % r.framesPerBlock;
    // At 30 the count holds 119424 whole blocks with 1280 frames left, so 18 * 119424 labels are
    // added and the last minute adds none. The sum, 2149633280, reads 08;00;42;20 after the hours
    // wrap. For a remainder below skippedPerMinute the division truncates to zero, so nothing is
    // added there either.
    const int64_t labels =
        n + 9 * r.skippedPerMinute * (n / r.framesPerBlock) +
        r.skippedPerMinute * ((m - r.skippedPerMinute) / perOtherMinute);
    const int64_t fps = r.timebase;
    const CK_TimeComponents expected =
        Clock(static_cast<int32_t>(labels / (3600 * fps) % 24),
              static_cast<int32_t>(labels / (60 * fps) % 60),
              static_cast<int32_t>(labels / fps % 60),
              static_cast<int32_t>(labels % fps));
    EXPECT_EQ(ToComponents({1, 1}, Timecode(r.timebase), CK_TimeFormat_Position,
                           r.rate),
              expected)
        << r.timebase;
  }
}

// Frame-mode components that do not fit 32 bits are thrown as
// CK_ErrOutOfRange with the record untouched; those that fit are exact.
TEST_F(TimeToComponentsTest, FrameNumbersBeyondThirtyTwoBitsAreOutOfRange) {
  const CK_Time most{INT32_MAX, 1};
  const CK_Time least{INT32_MIN, 1};
  // The sum with startFrame may pass 32 bits as long as the results fit: INT32_MAX + 1 at 16 a
  // foot is 134217728 feet, while as a plain frame number it's refused. Two INT32_MIN add up to
  // -2^32, which is -2 feet and -2 frames at INT32_MAX a foot. The 99 is what the record held
  // before, as plain frame numbers leave feet alone.
  const struct {
    CK_Time time;
    int32_t framesPerFoot, startFrame;
    bool fits;
    CK_TimeComponents expected;
  } cases[] = {
      {most, 0, 0, true, FeetFrames(99, INT32_MAX)},
      {most, 0, 1, false, kUntouched},
      {most, 16, 1, true, FeetFrames(134217728, 0)},
      {most, 1, 1, false, kUntouched},
      {most, 0, INT32_MIN, true, FeetFrames(99, -1)},
      {least, 0, 0, true, FeetFrames(99, INT32_MIN)},
      {least, 0, -1, false, kUntouched},
      {least, -1, 0, false, kUntouched},
      {least, 1, 0, true, FeetFrames(INT32_MIN, 0)},
      {least, INT32_MAX, INT32_MIN, true, FeetFrames(-2, -2)},
      {least, INT32_MIN, INT32_MIN, false, kUntouched},  // negative per foot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " per foot " << c.framesPerFoot
                                    << " start " << c.startFrame);
    const CK_TimeFormatInfo info = FrameMode(c.framesPerFoot, c.startFrame);
    CK_TimeComponents out = kUntouched;
    const auto code = ThrownCode([&] {
      CK_TimeToComponents(&c.time, &info, CK_TimeFormat_Position, 65536, &out);
    });
    if (c.fits) {
      EXPECT_FALSE(code.has_value());
    } else {
      EXPECT_EQ(code, CK_ErrOutOfRange);
    }
    // Checked after success and failure alike; for a refused case the expected record is
    // kUntouched.
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
