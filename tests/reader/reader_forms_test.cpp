// Every text form the reader accepts, read into components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CK.h"
#include "support/formats.h"

namespace ck_test {
namespace {

// Reads texts the reader must accept and compares the components it fills in. Timecode rows go
// through ExpectTimecodes, feet+frames and frame-number rows through ExpectFrames, each table
// under one format. The two helpers differ in where they expect the sign: timecode reports it in
// negative and keeps its fields positive, while the frame modes put it in feet and frames. The
// last test calls the parser directly to control the length.
struct TimecodeCase {
  std::string text;
  uint8_t negative;
  int32_t hours, minutes, seconds, frames;
};

// The fields start at 9, a value no row expects, so one the reader leaves unwritten is noticed. A
// failed parse ends the helper at once, since the fields would then mean nothing; the rows after
// it are not run.
void ExpectTimecodes(const std::vector<TimecodeCase>& cases,
                     const CK_TimeFormatInfo& info, long rate) {
  for (const TimecodeCase& c : cases) {
    CK_TimeComponents got{9, 9, 9, 9, 9, 9};
    ASSERT_EQ(Parse(c.text, info, rate, &got), 0) << c.text;
    EXPECT_EQ(got.negative, c.negative) << c.text;
    EXPECT_EQ(got.hours, c.hours) << c.text;
    EXPECT_EQ(got.minutes, c.minutes) << c.text;
    EXPECT_EQ(got.seconds, c.seconds) << c.text;
    EXPECT_EQ(got.frames, c.frames) << c.text;
    EXPECT_EQ(got.feet, 0) << c.text;
  }
}

TEST(ReaderForms, DropFrameTimecodeInEverySeparator) {
  // The minute 1 rows use frame 02 because it is the first label that minute has at this rate;
  // minute 10 keeps frame 00.
  ExpectTimecodes(
      {
          {"00;10;00;00", 0, 0, 10, 0, 0},
          {"01:00:00;00", 0, 1, 0, 0, 0},  // mixed separators
          {"00:01:00.02", 0, 0, 1, 0, 2},  // '.' before the frames
          {"00.01.00.02", 0, 0, 1, 0, 2},
          {"00,01,00,02", 0, 0, 1, 0, 2},
          {"00:01:00:02", 0, 0, 1, 0, 2},  // the separator selects nothing
          {"0;00;00;00", 0, 0, 0, 0, 0},   // one-digit hours
          {"23;59;59;29", 0, 23, 59, 59, 29},
      },
      Timecode(30), CK_kFixedRate2997);
}

TEST(ReaderForms, SignsAndWhiteSpace) {
  // Minus zero keeps its sign: "-00:00:00:00" must set negative although every field is 0, so the
  // flag cannot be derived from the value.
  ExpectTimecodes(
      {
          {"-00;00;01;00", 1, 0, 0, 1, 0},
          {"+00;00;01;00", 0, 0, 0, 1, 0},
          {" \t-00:00:01:00\r\n", 1, 0, 0, 1, 0},
          {"-00:00:00:00", 1, 0, 0, 0, 0},
      },
      Timecode(30), CK_kFixedRate2997);
}

TEST(ReaderForms, FewerFieldsReadFromTheRight) {
  ExpectTimecodes(
      {
          {"12", 0, 0, 0, 0, 12},        // FF
          {"01:00", 0, 0, 0, 1, 0},      // SS:FF
          {"10:00:00", 0, 0, 10, 0, 0},  // MM:SS:FF
          {"-3:04", 1, 0, 0, 3, 4},
      },
      Timecode(30), kRate30);
}

TEST(ReaderForms, HoursAreNotLimitedAndFieldsTakeAnyDigits) {
  // Hours have no range of their own, but the total label count must fit in int32_t: 19883 * 3600
  // * 30 is still below 2147483647.
  ExpectTimecodes(
      {
          {"25:00:00:00", 0, 25, 0, 0, 0},
          {"0001:2:003:04", 0, 1, 2, 3, 4},
          {"19883:00:00:00", 0, 19883, 0, 0, 0},  // 2147364000 labels
      },
      Timecode(30), kRate30);
}

TEST(ReaderForms, FramesBelowEachTimebase) {
  ExpectTimecodes({{"00:00:00:23", 0, 0, 0, 0, 23}}, Timecode(24),
                  CK_kFixedRate23976);
  ExpectTimecodes({{"00:00:00:24", 0, 0, 0, 0, 24}}, Timecode(25), kRate25);
  ExpectTimecodes({{"00;01;00;04", 0, 0, 1, 0, 4}}, Timecode(60),
                  CK_kFixedRate5994);
  // A rate of 0 does not prevent the read, and the frame limit follows timebase 100, so 99 is the
  // last frame.
  ExpectTimecodes({{"00:00:00:99", 0, 0, 0, 0, 99}}, Timecode(100), 0);
}

TEST(ReaderForms, NonDropTimecodeHasEveryLabel) {
  // The label that drop-frame skips exists in two cases: when the format asks for non-drop at a
  // drop-frame rate, and when the rate is exactly 30, where nothing is dropped.
  ExpectTimecodes({{"00:01:00:00", 0, 0, 1, 0, 0}}, Timecode(30, true),
                  CK_kFixedRate2997);
  ExpectTimecodes({{"00:01:00:00", 0, 0, 1, 0, 0}}, Timecode(60, true),
                  CK_kFixedRate5994);
  ExpectTimecodes({{"00:01:00:00", 0, 0, 1, 0, 0}}, Timecode(30), kRate30);
}

TEST(ReaderForms, TimebaseFromTheRate) {
  CK_TimeFormatInfo info = Timecode(30);
  info.timebaseFromRate = 1;
  ExpectTimecodes({{"00:00:00:24", 0, 0, 0, 0, 24}}, info, kRate25);
}

struct FrameCase {
  std::string text;
  int32_t feet, frames;
};

// The sign is part of feet and frames here, so negative must be written as 0 even for rows below
// zero.
void ExpectFrames(const std::vector<FrameCase>& cases,
                  const CK_TimeFormatInfo& info) {
  for (const FrameCase& c : cases) {
    CK_TimeComponents got{9, 9, 9, 9, 9, 9};
    ASSERT_EQ(Parse(c.text, info, kRate24, &got), 0) << c.text;
    EXPECT_EQ(got.feet, c.feet) << c.text;
    EXPECT_EQ(got.frames, c.frames) << c.text;
    EXPECT_EQ(got.negative, 0) << c.text;
    EXPECT_EQ(got.hours, 0) << c.text;
  }
}

TEST(ReaderForms, FeetAndFramesWithTheDisplaysNegativeForms) {
  // Zero feet cannot hold a minus, so "-0+5" must pass it to the frames as -5. The largest row
  // lands exactly on the int32_t maximum: 134217727 * 16 + 15 = 2147483647.
  ExpectFrames(
      {
          {"0001+08", 1, 8},
          {"-001+-8", -1, -8},  // written for -24 frames
          {"0000+-1", 0, -1},   // written for -1 frame
          {"-002+00", -2, 0},
          {"-1+08", -1, -8},  // a leading sign takes the whole pair
          {"-0+5", 0, -5},
          {"+2+15", 2, 15},
          {" 0001+08 ", 1, 8},
          {"134217727+15", 134217727, 15},  // 2147483647 frames
      },
      FrameMode(16));
}

TEST(ReaderForms, FrameNumbers) {
  ExpectFrames(
      {
          {"00024", 0, 24},
          {"-0001", 0, -1},
          {"123456", 0, 123456},
          {"+5", 0, 5},
          {"2147483647", 0, 2147483647},
          {"-2147483647", 0, -2147483647},
      },
      FrameNumbers());
}

TEST(ReaderForms, NothingIsReadPastTheLength) {
  const char text[] = "00:00:01:29garbage";
  CK_TimeComponents got{};
  const CK_TimeFormatInfo info = Timecode(30);
  // Eleven bytes end right after "29". Reading one more would meet the 'g' and make the text
  // malformed.
  ASSERT_EQ(CK_ParseTimeComponents(text, 11, &info, kRate30, &got), 0);
  EXPECT_EQ(got.seconds, 1);
  EXPECT_EQ(got.frames, 29);
  // The same output is reused, so the zeros expected below also show that the earlier 1 and 29
  // were overwritten.
  ASSERT_EQ(CK_ParseTimeComponents(text, 5, &info, kRate30, &got), 0);
  EXPECT_EQ(got.seconds, 0);  // "00:00" is SS:FF
  EXPECT_EQ(got.frames, 0);
}

}  // namespace
}  // namespace ck_test
