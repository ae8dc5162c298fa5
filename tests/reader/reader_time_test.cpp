// CK_ParseTime: text straight to a time, through CK_ComponentsToTime.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "CK.h"
#include "support/exact.h"
#include "support/formats.h"

namespace ck_test {
namespace {

// Hands the text over with an explicit length and returns the reader's code untouched, so a test
// can check the code and the time separately.
int32_t ParseTime(const std::string& text, const CK_TimeFormatInfo& info,
                  long rate, CK_Time* time,
                  CK_TimeFormatType type = CK_TimeFormat_Position) {
  return CK_ParseTime(text.data(), text.size(), &info, type, rate, time);
}

TEST(ReaderTime, DropFrameLabelsGiveExactTimes) {
  const CK_TimeFormatInfo info = Timecode(30);
  // Drop-frame skips labels 00 and 01 in each minute not divisible by ten. So 00;01;00;02 is 1 *
  // 60 * 30 + 2 - 2 = 1800 frames of 100/2997 s, or 180000/2997. Ten minutes hold 17982 frames,
  // exactly 600 s.
  struct {
    const char* text;
    CK_Time expected;
  } const cases[] = {
      {"00;10;00;00", {600, 1}},       {"01;00;00;00", {3600, 1}},
      {"00;01;00;02", {180000, 2997}},  // 1800 frames
      {"-00;00;01;00", {-3000, 2997}},  // 30 frames before zero
      {"24;00;00;00", {86400, 1}},
  };
  for (const auto& c : cases) {
    CK_Time got{};
    ASSERT_EQ(ParseTime(c.text, info, CK_kFixedRate2997, &got), 0) << c.text;
    EXPECT_TRUE(SameTime(got, c.expected))
        << c.text << " gave " << got.value << "/" << got.scale;
  }
}

TEST(ReaderTime, StartTimeIsSubtracted) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{3600, 1};
  CK_Time got{};
  ASSERT_EQ(ParseTime("01:00:00:00", info, kRate30, &got), 0);
  EXPECT_TRUE(SameTime(got, CK_Time{0, 1}));
  // A label before the start gives a negative time instead of stopping at zero: 3599 - 3600 = -1
  // s.
  ASSERT_EQ(ParseTime("00:59:59:00", info, kRate30, &got), 0);
  EXPECT_TRUE(SameTime(got, CK_Time{-1, 1}));
}

TEST(ReaderTime, StartFrameAppliesToPositionsOnly) {
  const CK_TimeFormatInfo info = FrameMode(16, 1);
  CK_Time got{};
  // 1 foot of 16 frames plus 8 is 24 frames; less the start frame 1 that leaves 23/24 s. As a
  // duration the same text keeps all 24 frames, 1 s.
  ASSERT_EQ(ParseTime("0001+08", info, kRate24, &got), 0);
  EXPECT_TRUE(SameTime(got, CK_Time{23, 24}));
  ASSERT_EQ(ParseTime("0001+08", info, kRate24, &got, CK_TimeFormat_Duration),
            0);
  EXPECT_TRUE(SameTime(got, CK_Time{1, 1}));
  ASSERT_EQ(ParseTime("-001+-8", FrameMode(16), kRate24, &got), 0);
  EXPECT_TRUE(SameTime(got, CK_Time{-1, 1}));
}

TEST(ReaderTime, ATimeTheFieldsCannotHoldIsNoTime) {
  // 2147483647 frames less a start frame of -10: beyond 32 bits.
  const CK_TimeFormatInfo info = FrameNumbers(-10);
  // The count would be 2147483657 frames at 24 per second. That number shares no factor with 24,
  // so reducing the fraction cannot bring it into range. The odd 5/5 makes any write visible.
  CK_Time got{5, 5};
  EXPECT_EQ(ParseTime("2147483647", info, kRate24, &got), CK_ErrParseNoTime);
  EXPECT_EQ(got.value, 5);  // not written
  EXPECT_EQ(got.scale, 5u);
}

TEST(ReaderTime, ReadingErrorsComeFirstAndLeaveTheTime) {
  CK_Time got{5, 5};
  EXPECT_EQ(ParseTime("00;01;00;00", Timecode(30), CK_kFixedRate2997, &got),
            CK_ErrParseNoSuchLabel);
  EXPECT_EQ(ParseTime("", Timecode(30), CK_kFixedRate2997, &got),
            CK_ErrParseEmpty);
  // One check covers both refusals, because the two calls share this variable.
  EXPECT_EQ(got.value, 5);
}

// A frame rate of 2^32 gives a frame-mode frame duration of scale 0: the
// examination's thrown code comes back as the result, nothing thrown.
TEST(ReaderTime, AFailedExaminationIsReturnedNotThrown) {
  CK_Time got{5, 5};
  // Starts as 0, the success code, so a throw that skipped the assignment would also fail the
  // comparison below.
  int32_t rc = 0;
  EXPECT_NO_THROW(rc = ParseTime("24", FrameNumbers(), 1L << 32, &got));
  EXPECT_EQ(rc, FR_ErrZeroDen);
  EXPECT_EQ(got.value, 5);
}

}  // namespace
}  // namespace ck_test
