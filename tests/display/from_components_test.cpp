// CK_ComponentsToTime against the scripted services: the calls it makes,
// the invalid time for a failed product or subtraction and for a frame
// total beyond 32 bits, and the one throw, from the examination.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/formats.h"
#include "support/records.h"

namespace {

using ck_test::Clock;
using ck_test::ComponentsTime;
using ck_test::Fakes;
using ck_test::FeetFrames;
using ck_test::FrameMode;
using ck_test::SameFields;
using ck_test::ThrownCode;
using ck_test::Timecode;
using ::testing::ElementsAre;

// The zero scale marks the time as invalid; the frame total test uses it to tell refused rows from
// exact ones.
constexpr CK_Time kInvalid{INT32_MIN, 0};

class ComponentsToTimeTest : public ck_test::FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    ck_test::ScriptExactRatios();
  }
};

// Ten minutes at 30 fps hold 18000 labels, and drop-frame skips 2 in nine of those minutes,
// leaving 17982 frames. Times 100/2997 that is 600 s, and less the start of 3600 s it is -3000 s.
// The subtraction reaches the service as an addition of the negated start.
TEST_F(ComponentsToTimeTest, MultipliesTheFrameDurationThenSubtractsStart) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{3600, 1};
  EXPECT_PRED2(SameFields,
               ComponentsTime(Clock(0, 10, 0, 0), info, CK_TimeFormat_Position,
                              CK_kFixedRate2997),
               (CK_Time{-3000, 1}));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_MulRatio(100/2997, 17982/1, -1)",
                                         "FR_AddRatio(600/1, -3600/1, -1)"));
}

// The start 0/0 has a zero denominator, which the add service refuses, so the skip has to depend
// on the value alone. Without it, this ordinary description would give the invalid time.
TEST_F(ComponentsToTimeTest, StartTimeOfValueZeroIsNotSubtracted) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{0, 0};
  EXPECT_PRED2(
      SameFields,
      ComponentsTime(Clock(0, 0, 1, 0), info, CK_TimeFormat_Position, 1966080),
      (CK_Time{1, 1}));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_MulRatio(1/30, 30/1, -1)"));
}

// Looks for a multiplication among the logged calls rather than for an empty log, because frame
// mode also logs a reduction. rfind with position 0 matches only at the start of the entry.
bool CalledMultiply() {
  for (const std::string& call : Fakes().calls) {
    if (call.rfind("FR_MulRatio", 0) == 0) return true;
  }
  return false;
}

// Frame totals are formed in 64 bits; one that does not fit 32 bits gives
// the invalid time without a multiplication, one that just fits is exact.
TEST_F(ComponentsToTimeTest, FrameTotalBeyondThirtyTwoBitsIsTheInvalidTime) {
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kMin = INT32_MIN;
  // The range is not symmetric: at 1 fps, one second and INT32_MAX frames make 2^31, which is
  // refused, but the same components with the negative flag make -2^31, which fits. Only the final
  // total counts: INT32_MIN feet of 1 frame plus 1 frame, less a start frame of 1, is exactly
  // INT32_MIN.
  const struct {
    CK_TimeComponents components;
    CK_TimeFormatInfo info;
    long rate;
    CK_Time expected;
  } cases[] = {
      {Clock(kMax, kMax, kMax, kMax), Timecode(100), 0, kInvalid},
      {Clock(kMin, kMin, kMin, kMin, true), Timecode(100), 0, kInvalid},
      {Clock(kMax, 0, 0, 0), Timecode(30), CK_kFixedRate2997, kInvalid},
      {Clock(0, 0, 0, kMax), Timecode(1), 0, {kMax, 1}},
      {Clock(0, 0, 1, kMax), Timecode(1), 0, kInvalid},
      {Clock(0, 0, 1, kMax, true), Timecode(1), 0, {kMin, 1}},
      {Clock(0, 0, 2, kMax, true), Timecode(1), 0, kInvalid},
      {FeetFrames(kMin, kMin), FrameMode(kMin), 65536, kInvalid},
      {FeetFrames(0, 0), FrameMode(1, kMin), 65536, kInvalid},
      {FeetFrames(kMin, -1), FrameMode(1, kMax), 65536, kInvalid},
      {FeetFrames(kMin, 1), FrameMode(1, 1), 65536, {kMin, 1}},
      {FeetFrames(kMax, kMax), FrameMode(0, kMin), 65536, kInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.components);
    Fakes().calls.clear();
    EXPECT_PRED2(
        SameFields,
        ComponentsTime(c.components, c.info, CK_TimeFormat_Position, c.rate),
        c.expected);
    // A nonzero expected scale means a valid row, so this demands a multiplication for those and
    // none for the refused ones.
    EXPECT_EQ(CalledMultiply(), c.expected.scale != 0);
  }
}

// INT32_MAX hours exceed the frame range, so no product is asked for, but the start time is still
// handed to the add service. That call fails on the zero denominator, and the result stays the
// invalid time.
TEST_F(ComponentsToTimeTest, StartTimeIsSubtractedEvenFromTheInvalidTime) {
  CK_TimeFormatInfo info = Timecode(1);
  info.startTime = CK_Time{5, 1};
  EXPECT_PRED2(SameFields,
               ComponentsTime(Clock(INT32_MAX, 0, 0, 0), info,
                              CK_TimeFormat_Position, 0),
               kInvalid);
  EXPECT_THAT(Fakes().calls,
              ElementsAre("FR_AddRatio(-2147483648/0, -5/1, -1)"));
}

// The fake leaves a plausible 1/1 in its output, so the result must follow the returned code and
// not the written ratio.
TEST_F(ComponentsToTimeTest, FailedProductIsTheInvalidTime) {
  Fakes().mulRatio = [](const FR_Ratio*, const FR_Ratio*, FR_Ratio* out,
                        int32_t) {
    *out = FR_Ratio{1, 1};
    return int32_t{FR_ErrOverflow};
  };
  EXPECT_PRED2(SameFields,
               ComponentsTime(Clock(0, 0, 1, 0), Timecode(30),
                              CK_TimeFormat_Position, 0),
               kInvalid);
}

// INT32_MAX seconds less a start of -1 is 2^31, which the exact add handler refuses with
// FR_ErrOverflow.
TEST_F(ComponentsToTimeTest, FailedSubtractionIsTheInvalidTime) {
  CK_TimeFormatInfo info = Timecode(1);
  info.startTime = CK_Time{-1, 1};
  EXPECT_PRED2(SameFields,
               ComponentsTime(Clock(0, 0, 0, INT32_MAX), info,
                              CK_TimeFormat_Position, 0),
               kInvalid);
}

// Needs frame mode, since only there does the examination call a service that can fail. The single
// log entry shows that the throw comes before any multiplication, and 7/7 that the output was left
// alone.
TEST_F(ComponentsToTimeTest, FailedExaminationIsThrownAndTimeNotWritten) {
  Fakes().reduceRatio = [](const FR_Ratio*, FR_Ratio*, int32_t) {
    return int32_t{0x2222};
  };
  const CK_TimeFormatInfo info = FrameMode(16);
  const CK_TimeComponents c = FeetFrames(1, 8);
  CK_Time time{7, 7};
  EXPECT_EQ(ThrownCode([&] {
              CK_ComponentsToTime(&c, &info, CK_TimeFormat_Position, 1572864,
                                  &time);
            }),
            0x2222);
  EXPECT_PRED2(SameFields, time, (CK_Time{7, 7}));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ReduceRatio(65536/1572864, 0)"));
}

// As a position, frame 0 with a start frame of 1 is -1 frame, or -1/24 s. As a duration the start
// frame is ignored and the result is 0/1, so the two readings cannot be confused.
TEST_F(ComponentsToTimeTest, EveryOtherFormatTypeValueIsAPosition) {
  const CK_TimeFormatInfo info = FrameMode(16, 1);
  for (const int32_t value : {0, 2, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(value);
    EXPECT_PRED2(SameFields,
                 ComponentsTime(FeetFrames(0, 0), info,
                                static_cast<CK_TimeFormatType>(value), 1572864),
                 (CK_Time{-1, 24}));
  }
  EXPECT_PRED2(
      SameFields,
      ComponentsTime(FeetFrames(0, 0), info, CK_TimeFormat_Duration, 1572864),
      (CK_Time{0, 1}));
}

// The output aliases the start time, so the start must be read before the result is stored: 3 s
// less 1 s is 2 s. Storing the product there first would subtract 3 from 3 and give 0.
TEST_F(ComponentsToTimeTest, ResultMayBeTheDescriptionsStartTime) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{1, 1};
  const CK_TimeComponents c = Clock(0, 0, 3, 0);
  CK_ComponentsToTime(&c, &info, CK_TimeFormat_Position, 1966080,
                      &info.startTime);
  EXPECT_PRED2(SameFields, info.startTime, (CK_Time{2, 1}));
}

}  // namespace
