// Examining a format description against a frame rate: the display mode,
// the NTSC flags and the frame duration, at every timebase and window edge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/formats.h"
#include "support/records.h"

namespace {

using ck_test::Fakes;
using ck_test::SameFields;
using ck_test::ThrownCode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The outputs of one examination, preset to values that no successful examination here expects: 7
// is neither 0 nor 1, and -1/7 is no frame duration. An output the call leaves alone therefore
// stands out in a comparison, and the reduction failure test relies on this to see that the
// duration was not written.
struct Examined {
  unsigned char timecode = 7, dropFrame = 7, ntscNonDrop = 7;
  CK_Time duration{-1, 7};
};

// Passes all four output pointers; tests that need a null duration or expect a throw call
// CK_ExamineTimeInfo directly.
Examined ExamineTimeInfo(const CK_TimeFormatInfo& info, long rate) {
  Examined e;
  CK_ExamineTimeInfo(&info, rate, &e.timecode, &e.dropFrame, &e.ntscNonDrop,
                     &e.duration);
  return e;
}

// With fromRate set, the tests expect the frames per second to come from the rate and the timebase
// to be ignored, except at a rate of zero, where the timebase still counts.
CK_TimeFormatInfo TimecodeInfo(int32_t timebase, bool nonDrop, bool fromRate,
                               bool useTimecode = true) {
  CK_TimeFormatInfo info = ck_test::Timecode(timebase, nonDrop);
  info.timebaseFromRate = fromRate ? 1 : 0;
  info.useTimecode = useTimecode ? 1 : 0;
  return info;
}

class ExamineTimeInfoTest : public ck_test::FakeServicesTest {};

// The expected NTSC outcome of a row. One value stands for both output flags, so a row cannot ask
// for drop and non-drop together.
enum Flag { kNone, kDrop, kNonDrop };

// An NTSC match gives 100/2997 at 30 fps, 50/2997 at 60 fps and 125/2997 (1000/23976 in lowest
// terms) at 24 fps; the other rows give 1/fps, with fps held to 1..100. The nonDrop request
// matters only after a match at 30 or 60 fps, where it chooses which of the two flags is set.
TEST_F(ExamineTimeInfoTest, TimecodeModeFlagsAndDurationAtEachWindowEdge) {
  const struct {
    int32_t timebase;
    bool nonDrop, fromRate;
    // Frames per second in 16.16 fixed point: 1966080 is 30 * 65536. When the fps comes from the
    // rate it is rounded, so 98304, which is 1.5, gives 2 fps and a duration of 1/2.
    long rate;
    Flag flag;
    CK_Time duration;
  } cases[] = {
      // 30 fps: any NTSC rate within 1 unit counts 29.97 frames.
      {30, false, false, CK_kFixedRate2997, kDrop, {100, 2997}},
      {30, true, false, CK_kFixedRate2997, kNonDrop, {100, 2997}},
      {30, false, false, CK_kFixedRate2997 - 1, kDrop, {100, 2997}},
      {30, false, false, CK_kFixedRate2997 + 1, kDrop, {100, 2997}},
      {30, false, false, CK_kFixedRate2997 - 2, kNone, {1, 30}},
      {30, false, false, CK_kFixedRate2997 + 2, kNone, {1, 30}},
      {30, false, false, CK_kFixedRate23976, kDrop, {100, 2997}},
      {30, false, false, CK_kFixedRate5994, kDrop, {100, 2997}},
      {30, false, false, 1966080, kNone, {1, 30}},
      // 60 fps.
      {60, false, false, CK_kFixedRate2997, kDrop, {50, 2997}},
      {60, false, false, CK_kFixedRate5994, kDrop, {50, 2997}},
      {60, true, false, CK_kFixedRate5994, kNonDrop, {50, 2997}},
      {60, false, false, CK_kFixedRate5994 - 1, kDrop, {50, 2997}},
      {60, false, false, CK_kFixedRate5994 + 1, kDrop, {50, 2997}},
      {60, false, false, CK_kFixedRate5994 + 2, kNone, {1, 60}},
      // 24 fps: only 23.976 counts, and never drops labels.
      {24, false, false, CK_kFixedRate23976, kNonDrop, {125, 2997}},
      {24, true, false, CK_kFixedRate23976, kNonDrop, {125, 2997}},
      {24, false, false, CK_kFixedRate23976 - 1, kNonDrop, {125, 2997}},
      {24, false, false, CK_kFixedRate23976 + 1, kNonDrop, {125, 2997}},
      {24, false, false, CK_kFixedRate23976 + 2, kNone, {1, 24}},
      {24, false, false, CK_kFixedRate23976 - 2, kNone, {1, 24}},
      {24, false, false, CK_kFixedRate2997, kNone, {1, 24}},
      {24, false, false, CK_kFixedRate5994, kNone, {1, 24}},
      // Other timebases ignore NTSC rates.
      {25, false, false, CK_kFixedRate2997, kNone, {1, 25}},
      {48, false, false, CK_kFixedRate23976, kNone, {1, 48}},
      {50, false, false, CK_kFixedRate5994, kNone, {1, 50}},
      // The clamp.
      {0, false, false, CK_kFixedRate2997, kNone, {1, 1}},
      {-5, false, false, CK_kFixedRate2997, kNone, {1, 1}},
      {1, false, false, CK_kFixedRate2997, kNone, {1, 1}},
      {100, false, false, CK_kFixedRate2997, kNone, {1, 100}},
      {101, false, false, CK_kFixedRate2997, kNone, {1, 100}},
      {1000, false, false, CK_kFixedRate2997, kNone, {1, 100}},
      // The timecode's fps from the rate.
      {7, false, true, CK_kFixedRate2997, kDrop, {100, 2997}},
      {7, false, true, CK_kFixedRate5994, kDrop, {50, 2997}},
      {7, false, true, CK_kFixedRate23976, kNonDrop, {125, 2997}},
      {7, false, true, 1638400, kNone, {1, 25}},
      {7, false, true, 98304, kNone, {1, 2}},
      // Extreme rates are never NTSC.
      {30, false, false, LONG_MAX, kNone, {1, 30}},
      {30, false, false, LONG_MIN, kNone, {1, 30}},
      {30, false, false, (1L << 32) + CK_kFixedRate2997, kNone, {1, 30}},
      {7, false, true, LONG_MAX, kNone, {1, 100}},
      {7, false, true, LONG_MIN, kNone, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "timebase " << c.timebase << " rate "
                                    << c.rate << " nonDrop " << c.nonDrop);
    const Examined e = ExamineTimeInfo(
        TimecodeInfo(c.timebase, c.nonDrop, c.fromRate), c.rate);
    EXPECT_EQ(e.timecode, 1);
    // Both flags are compared in each row, so setting the wrong one, or both, fails.
    EXPECT_EQ(e.dropFrame, c.flag == kDrop ? 1 : 0);
    EXPECT_EQ(e.ntscNonDrop, c.flag == kNonDrop ? 1 : 0);
    EXPECT_PRED2(SameFields, e.duration, c.duration);
  }
  // The log is not cleared between rows, so this one check covers the whole table.
  EXPECT_THAT(Fakes().calls, IsEmpty());  // timecode durations need no service
}

// The description asks for frame mode and for the fps from the rate, yet a zero rate overrides
// both: the result is timecode, and its duration 1/30 comes from the timebase.
TEST_F(ExamineTimeInfoTest, RateOfZeroIsTimecodeWhateverUseTimecodeSays) {
  const Examined e = ExamineTimeInfo(TimecodeInfo(30, false, true, false), 0);
  EXPECT_EQ(e.timecode, 1);
  EXPECT_EQ(e.dropFrame, 0);
  EXPECT_EQ(e.ntscNonDrop, 0);
  EXPECT_PRED2(SameFields, e.duration, (CK_Time{1, 30}));
}

// One frame lasts 65536/rate seconds, so 1638400 gives 65536/1638400 = 1/25. A rate within 4 units
// of an NTSC rate is replaced by the exact ratio before the reduction, a wider window than the 1
// unit of timecode mode; at 5 units the rate is taken as it stands.
TEST_F(ExamineTimeInfoTest, FrameModeReducesOneFrameOfTheRate) {
  ck_test::ScriptExactRatios();
  const struct {
    long rate;
    const char* reduced;  // what the reduction is asked for
    CK_Time duration;
  } cases[] = {
      {1638400, "65536/1638400", {1, 25}},
      {1572864, "65536/1572864", {1, 24}},
      {CK_kFixedRate2997, "100/2997", {100, 2997}},
      {CK_kFixedRate2997 - 4, "100/2997", {100, 2997}},
      {CK_kFixedRate2997 + 4, "100/2997", {100, 2997}},
      {CK_kFixedRate2997 + 2, "100/2997", {100, 2997}},
      {CK_kFixedRate2997 - 5, "65536/1964109", {65536, 1964109}},
      {CK_kFixedRate2997 + 5, "65536/1964119", {65536, 1964119}},
      {CK_kFixedRate5994, "100/5994", {50, 2997}},
      {CK_kFixedRate5994 - 4, "100/5994", {50, 2997}},
      {CK_kFixedRate5994 + 4, "100/5994", {50, 2997}},
      {CK_kFixedRate23976, "1000/23976", {125, 2997}},
      {CK_kFixedRate23976 - 4, "1000/23976", {125, 2997}},
      {CK_kFixedRate23976 + 4, "1000/23976", {125, 2997}},
      {CK_kFixedRate23976 - 5, "65536/1571286", {32768, 785643}},
      {1966080, "65536/1966080", {1, 30}},
      // Beyond 32 bits and negative: the rate's low 32 bits are the scale.
      {(1L << 32) + 1638400, "65536/1638400", {1, 25}},
      {-65536, "65536/4294901760", {1, 65535}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate);
    // The log grows with each call, and the check below expects exactly one entry for this row.
    Fakes().calls.clear();
    const Examined e = ExamineTimeInfo(ck_test::FrameMode(16), c.rate);
    EXPECT_EQ(e.timecode, 0);
    EXPECT_EQ(e.dropFrame, 0);
    EXPECT_EQ(e.ntscNonDrop, 0);
    EXPECT_PRED2(SameFields, e.duration, c.duration);
    EXPECT_THAT(Fakes().calls, ElementsAre(std::string("FR_ReduceRatio(") +
                                           c.reduced + ", 0)"));
  }
}

// The fake writes 5/5 and then reports failure, so a duration of 5/5 would mean that the service's
// output reached the caller. The flags must already be cleared when the error is thrown, while the
// duration keeps its preset value.
TEST_F(ExamineTimeInfoTest, FrameModeReductionFailureIsThrownWithFlagsCleared) {
  Fakes().reduceRatio = [](const FR_Ratio*, FR_Ratio* out, int32_t) {
    *out = FR_Ratio{5, 5};
    return int32_t{0x1234};
  };
  Examined e;
  const CK_TimeFormatInfo info = ck_test::FrameMode(0);
  // ThrownCode takes the call as a lambda and yields the thrown code for comparison; e is captured
  // by reference so that its fields can be inspected after the throw.
  EXPECT_EQ(ThrownCode([&] {
              CK_ExamineTimeInfo(&info, 1638400, &e.timecode, &e.dropFrame,
                                 &e.ntscNonDrop, &e.duration);
            }),
            0x1234);
  EXPECT_EQ(e.timecode, 0);
  EXPECT_EQ(e.dropFrame, 0);
  EXPECT_EQ(e.ntscNonDrop, 0);
  EXPECT_PRED2(SameFields, e.duration, (CK_Time{-1, 7}));  // not written
}

// 1L << 32 leaves 0 as the scale once cut to 32 bits. The reduction is still asked for 65536/0,
// and it is the service's own FR_ErrZeroDen that comes out as the throw; the examination makes no
// check ahead of it.
TEST_F(ExamineTimeInfoTest, RateWhoseLow32BitsAreZeroFailsTheReduction) {
  ck_test::ScriptExactRatios();
  Examined e;
  const CK_TimeFormatInfo info = ck_test::FrameMode(0);
  EXPECT_EQ(ThrownCode([&] {
              CK_ExamineTimeInfo(&info, 1L << 32, &e.timecode, &e.dropFrame,
                                 &e.ntscNonDrop, &e.duration);
            }),
            FR_ErrZeroDen);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ReduceRatio(65536/0, 0)"));
}

// The reduction serves only the duration, so a null pointer skips the service call and with it the
// one failure that frame mode shows in these tests.
TEST_F(ExamineTimeInfoTest, FrameModeWithoutDurationNeitherCallsNorThrows) {
  Examined e;
  const CK_TimeFormatInfo info = ck_test::FrameMode(16);
  CK_ExamineTimeInfo(&info, 1638400, &e.timecode, &e.dropFrame, &e.ntscNonDrop,
                     nullptr);
  EXPECT_EQ(e.timecode, 0);
  EXPECT_EQ(e.dropFrame, 0);
  EXPECT_EQ(e.ntscNonDrop, 0);
  EXPECT_THAT(Fakes().calls, IsEmpty());
}

// A null duration must not cut the flags short: the NTSC rate at 30 fps still reports drop-frame.
TEST_F(ExamineTimeInfoTest, TimecodeModeWritesFlagsWithoutDuration) {
  Examined e;
  const CK_TimeFormatInfo info = TimecodeInfo(30, false, false);
  CK_ExamineTimeInfo(&info, CK_kFixedRate2997, &e.timecode, &e.dropFrame,
                     &e.ntscNonDrop, nullptr);
  EXPECT_EQ(e.timecode, 1);
  EXPECT_EQ(e.dropFrame, 1);
  EXPECT_EQ(e.ntscNonDrop, 0);
}

}  // namespace
