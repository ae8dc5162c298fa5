// Frames and labels: drop-frame boundaries at every multiple of 30, the
// range options, refusals, and stepping between valid labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "timecode_test_util.h"

namespace {

using ck_test::MakeFormat;
using ck_test::Text;

// A frame number and the exact text expected for it.
struct FrameText {
  int64_t frame;
  const char* text;
};

// Checks both directions: the frame must print as the text, and the text must read back to the
// same frame. Frames that wrap past 24 hours cannot be listed here, because their text reads back
// to the frame within the day; those are checked with Text alone.
void ExpectTexts(const CK_TimecodeFormat& f,
                 std::initializer_list<FrameText> cases) {
  for (const FrameText& c : cases) {
    EXPECT_EQ(Text(f, c.frame), c.text) << c.frame;
    const ck_test::ParseResult back = ck_test::Parse(f, c.text);
    EXPECT_EQ(back.code, CK_ErrNone) << c.text;
    EXPECT_EQ(back.frame, c.frame) << c.text;
  }
}

// Minute 0 skips nothing and holds 1800 frames at 29.97, 0 to 1799. Minute 1 starts at label ;02
// and holds 1798, so it ends at frame 3597 and minute 2 starts at 3598. At 59.94 the skip is 4
// labels and at 119.88 it is 8.
TEST(DropFrameLabels, FirstMinute) {
  ExpectTexts(MakeFormat(CK_RATE_29_97, 0), {{0, "00:00:00;00"},
                                             {29, "00:00:00;29"},
                                             {1799, "00:00:59;29"},
                                             {1800, "00:01:00;02"},
                                             {1801, "00:01:00;03"},
                                             {3597, "00:01:59;29"},
                                             {3598, "00:02:00;02"}});
  ExpectTexts(MakeFormat(CK_RATE_59_94, 0), {{3599, "00:00:59;59"},
                                             {3600, "00:01:00;04"},
                                             {7195, "00:01:59;59"},
                                             {7196, "00:02:00;04"}});
  ExpectTexts(MakeFormat(CK_RATE_119_88, 0), {{7199, "00:00:59;119"},
                                              {7200, "00:01:00;008"},
                                              {14391, "00:01:59;119"},
                                              {14392, "00:02:00;008"}});
}

// Minutes divisible by ten skip nothing. Ten minutes at 29.97 hold 18000 - 9 * 2 = 17982 frames,
// so that frame is 00:10:00;00. Minute 10 then has its full 1800 frames and minute 11 starts at
// 19782 with label ;02.
TEST(DropFrameLabels, TenthMinute) {
  ExpectTexts(MakeFormat(CK_RATE_29_97, 0), {{17981, "00:09:59;29"},
                                             {17982, "00:10:00;00"},
                                             {17983, "00:10:00;01"},
                                             {19781, "00:10:59;29"},
                                             {19782, "00:11:00;02"}});
  ExpectTexts(MakeFormat(CK_RATE_59_94, 0),
              {{35963, "00:09:59;59"}, {35964, "00:10:00;00"}});
  ExpectTexts(MakeFormat(CK_RATE_119_88, 0),
              {{71927, "00:09:59;119"}, {71928, "00:10:00;000"}});
}

// An hour is 6 * 17982 = 107892 frames and a day is 24 times that, 2589408. Both are exact, so
// hours and days always start at label ;00.
TEST(DropFrameLabels, HourAndDay) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  ExpectTexts(f, {{107891, "00:59:59;29"},
                  {107892, "01:00:00;00"},
                  {2589407, "23:59:59;29"}});
  EXPECT_EQ(Text(f, 2589408), "00:00:00;00");  // wraps at 24 hours
  // Three whole days are taken off first, which leaves frame 1800.
  EXPECT_EQ(Text(f, 2589408 * 3 + 1800), "00:01:00;02");
  const CK_TimecodeFormat on =
      MakeFormat(CK_RATE_29_97, CK_Timecode_RunOnHours);
  // With hours that run on, the same frames keep counting: five quarters of a day is 30 hours, and
  // 100 days is 2400 hours, so the hours field grows past two digits.
  ExpectTexts(on, {{2589408, "24:00:00;00"},
                   {2589408 * 5 / 4, "30:00:00;00"},
                   {258940800, "2400:00:00;00"}});
}

// Ten minutes of 240 fps labels number 144000, less 9 * 16 = 144 skipped, so 00:10:00;000 is frame
// 143856.
TEST(DropFrameLabels, EveryMultipleOfThirty) {
  // 240000/1001 drops 16 labels a minute.
  const CK_TimecodeFormat f = MakeFormat(CK_Rate{240000, 1001}, 0);
  ExpectTexts(f, {{14399, "00:00:59;239"},
                  {14400, "00:01:00;016"},
                  {143855, "00:09:59;239"},
                  {143856, "00:10:00;000"}});
}

TEST(NonDropLabels, ShapesAndSeparators) {
  // Frame 107892 is one hour in drop-frame. Without skipping it is 3596 seconds and 12 frames,
  // 00:59:56:12, which shows how far non-drop labels fall behind.
  ExpectTexts(MakeFormat(CK_RATE_29_97, CK_Timecode_NonDrop),
              {{1800, "00:01:00:00"}, {107892, "00:59:56:12"}});
  ExpectTexts(MakeFormat(CK_RATE_25, 0), {{90000, "01:00:00:00"}});
  ExpectTexts(MakeFormat(CK_RATE_120, 0), {{119, "00:00:00:119"}});
  ExpectTexts(MakeFormat(CK_RATE_100, 0), {{99, "00:00:00:99"}});
  ExpectTexts(MakeFormat(CK_Rate{1, 1}, CK_Timecode_RunOnHours),
              {{3600 * 100, "100:00:00:00"}});
  ExpectTexts(MakeFormat(CK_RATE_29_97, CK_Timecode_AllSemicolons),
              {{1800, "00;01;00;02"}});
  // No effect on non-drop text.
  ExpectTexts(MakeFormat(CK_RATE_25, CK_Timecode_AllSemicolons),
              {{25, "00:00:01:00"}});
}

// Three policies for frames before 0: hours that run on write a sign, a 24-hour clock wraps into
// the day before, and a format without either permission returns CK_ErrNegative.
TEST(Negatives, ShownWhenAllowedRefusedOtherwise) {
  // Hours that run on show a sign.
  const CK_TimecodeFormat shown =
      MakeFormat(CK_RATE_29_97, CK_Timecode_Duration);
  ExpectTexts(shown, {{-1, "-00:00:00;01"},
                      {-1800, "-00:01:00;02"},
                      {-2589408 - 1, "-24:00:00;01"}});
  // Hours that wrap are a 24-hour clock both ways: a negative frame is a
  // time of the day before, and its label reads back to the frame of the
  // day.
  const CK_TimecodeFormat clock =
      MakeFormat(CK_RATE_29_97, CK_Timecode_AllowNegative);
  EXPECT_EQ(Text(clock, -1), "23:59:59;29");
  // The wrap is taken on the frame number, not on the label. 2589408 - 1800 = 2587608, and the
  // day's last minute holds 1798 frames from 2587610, so the result lies two frames before it, at
  // 23:58:59;28.
  EXPECT_EQ(Text(clock, -1800), "23:58:59;28");
  EXPECT_EQ(Text(clock, -2589408 - 1), "23:59:59;29");
  EXPECT_EQ(Text(clock, -2589408), "00:00:00;00");
  EXPECT_EQ(ck_test::Parse(clock, "23:59:59;29").frame, 2589407);
  // A sign counts back from midnight, as the frames before 0 are written.
  EXPECT_EQ(ck_test::Parse(clock, "-00:00:00;01").frame, 2589407);
  EXPECT_EQ(ck_test::Parse(clock, "-00:01:00;02").frame, 2589408 - 1800);
  EXPECT_EQ(ck_test::Parse(clock, "-00:00:00;00").frame, 0);
  CK_TimecodeLabel read{};
  // Text without separators is a count in the frames field. The label returned is already wrapped
  // to the clock, so its sign is cleared.
  ASSERT_EQ(CK_TimecodeParseLabel(&clock, "-1", 2, &read, nullptr), CK_ErrNone);
  EXPECT_EQ(read.hours, 23);
  EXPECT_EQ(read.frames, 29);
  EXPECT_EQ(read.negative, 0);
  const CK_TimecodeLabel back{0, 0, 0, 1, 1};
  int64_t named = 0;
  ASSERT_EQ(CK_TimecodeLabelToFrame(&clock, &back, &named), CK_ErrNone);
  EXPECT_EQ(named, 2589407);
  char text[CK_kTimecodeTextMax];
  ASSERT_EQ(CK_TimecodeLabelText(&clock, &back, text, sizeof text, nullptr),
            CK_ErrNone);
  EXPECT_STREQ(text, "23:59:59;29");
  uint32_t word = 0;
  // The clock gives frame -1 an ordinary label, so it can be packed. The word holds two decimal
  // digits to a byte, frames in the highest byte and hours in the lowest, and the drop-frame flag
  // adds 0x40 to the frames byte: 0x29 becomes 0x69.
  ASSERT_EQ(CK_TimecodeWordPack(&clock, -1, 0, &word), CK_ErrNone);
  EXPECT_EQ(word, 0x69595923u);  // 23:59:59;29 with the drop-frame flag
  // With hours that run on, frame -1 keeps its sign, and packing refuses it instead of losing the
  // sign.
  EXPECT_EQ(CK_TimecodeWordPack(&shown, -1, 0, &word), CK_ErrNegative);
  const CK_TimecodeFormat refused = MakeFormat(CK_RATE_29_97, 0);
  EXPECT_EQ(Text(refused, -1), "<" + std::to_string(CK_ErrNegative) + ">");
  CK_TimecodeLabel label{};
  EXPECT_EQ(CK_TimecodeFrameToLabel(&refused, -1, &label), CK_ErrNegative);
  const CK_TimecodeLabel minusOne{0, 0, 0, 1, 1};
  int64_t frame = 0;
  EXPECT_EQ(CK_TimecodeLabelToFrame(&refused, &minusOne, &frame),
            CK_ErrNegative);
  // Minus zero names frame 0, so it is accepted even where negative labels are refused.
  const CK_TimecodeLabel minusZero{0, 0, 0, 0, 1};
  EXPECT_EQ(CK_TimecodeLabelToFrame(&refused, &minusZero, &frame), CK_ErrNone);
  EXPECT_EQ(frame, 0);
}

// Frames run from -INT64_MAX to INT64_MAX, so every accepted frame has a magnitude that fits in
// int64_t. INT64_MIN has none and is refused.
TEST(FrameRange, TheWholeSixtyFourBitsLessOne) {
  const CK_TimecodeFormat f = MakeFormat(
      CK_RATE_29_97, CK_Timecode_RunOnHours | CK_Timecode_AllowNegative);
  for (const int64_t frame : {INT64_MAX, -INT64_MAX, INT64_MAX - 1}) {
    CK_TimecodeLabel label{};
    ASSERT_EQ(CK_TimecodeFrameToLabel(&f, frame, &label), CK_ErrNone);
    int64_t back = 0;
    EXPECT_EQ(CK_TimecodeLabelToFrame(&f, &label, &back), CK_ErrNone);
    EXPECT_EQ(back, frame);
    EXPECT_EQ(ck_test::Parse(f, Text(f, frame)).frame, frame);
  }
  CK_TimecodeLabel label{};
  EXPECT_EQ(CK_TimecodeFrameToLabel(&f, INT64_MIN, &label), CK_ErrOutOfRange);
  // One frame past INT64_MAX as a label.
  ASSERT_EQ(CK_TimecodeFrameToLabel(&f, INT64_MAX, &label), CK_ErrNone);
  CK_TimecodeLabel next{};
  EXPECT_EQ(CK_TimecodeNextLabel(&f, &label, &next), CK_ErrOutOfRange);
  // An hour past the last frame, then the largest hours value. Turning either into frames would
  // overflow 64 bits, so the conversion has to detect this before it multiplies or adds.
  label.hours += 1;
  int64_t frame = 0;
  EXPECT_EQ(CK_TimecodeLabelToFrame(&f, &label, &frame), CK_ErrOutOfRange);
  label.hours = INT64_MAX;
  EXPECT_EQ(CK_TimecodeLabelToFrame(&f, &label, &frame), CK_ErrOutOfRange);
  // The longest text.
  const CK_TimecodeFormat slow =
      MakeFormat(CK_Rate{1, 1}, CK_Timecode_Duration);
  // One frame per second gives the most hours for a frame count, and the lowest allowed frame adds
  // the sign.
  EXPECT_EQ(Text(slow, -INT64_MAX), "-2562047788015215:30:07:00");
  // Strictly less, because the buffer also needs room for the terminating null.
  EXPECT_LT(Text(slow, -INT64_MAX).size(), size_t{CK_kTimecodeTextMax});
}

TEST(LabelToFrame, RefusesFieldsOutOfRangeAndSkippedLabels) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  struct Case {
    CK_TimecodeLabel label;
    int32_t code;
  };
  // Two codes are told apart: CK_ErrParseFieldRange for a field outside its limits, and
  // CK_ErrParseNoSuchLabel for fields that are each in range but name a skipped label. Just second
  // 0 of a minute has skipped labels, so 00:01:01;00 is valid. In the last case the skipped label
  // is reported, though this format refuses negatives as well.
  const Case cases[] = {
      {{0, 1, 0, 0, 0}, CK_ErrParseNoSuchLabel},
      {{0, 1, 0, 1, 0}, CK_ErrParseNoSuchLabel},
      {{5, 59, 0, 1, 0}, CK_ErrParseNoSuchLabel},
      {{0, 1, 0, 2, 0}, CK_ErrNone},
      {{0, 10, 0, 0, 0}, CK_ErrNone},
      {{0, 1, 1, 0, 0}, CK_ErrNone},
      {{24, 0, 0, 0, 0}, CK_ErrParseFieldRange},  // the 24-hour wrap
      {{-1, 0, 0, 0, 0}, CK_ErrParseFieldRange},
      {{0, 60, 0, 0, 0}, CK_ErrParseFieldRange},
      {{0, 0, 60, 0, 0}, CK_ErrParseFieldRange},
      {{0, 0, 0, 30, 0}, CK_ErrParseFieldRange},
      {{0, -1, 0, 0, 0}, CK_ErrParseFieldRange},
      {{0, 0, -1, 0, 0}, CK_ErrParseFieldRange},
      {{0, 0, 0, -1, 0}, CK_ErrParseFieldRange},
      {{0, 0, 0, 0, 2}, CK_ErrParseFieldRange},
      {{0, 0, 0, 0, -1}, CK_ErrParseFieldRange},
      {{0, 1, 0, 0, 1}, CK_ErrParseNoSuchLabel},  // skipped, negative
  };
  for (const Case& c : cases) {
    // A marker value: a refused label must leave the output frame untouched, which is checked
    // below.
    int64_t frame = -7;
    EXPECT_EQ(CK_TimecodeLabelToFrame(&f, &c.label, &frame), c.code)
        << c.label.hours << ":" << c.label.minutes << ":" << c.label.seconds
        << ";" << c.label.frames << " negative " << c.label.negative;
    char text[CK_kTimecodeTextMax];
    if (c.code != CK_ErrNone) {
      EXPECT_EQ(frame, -7);
      // Printing a label applies the same checks as converting it, and returns the same code.
      EXPECT_EQ(CK_TimecodeLabelText(&f, &c.label, text, sizeof text, nullptr),
                c.code);
    }
  }
  const CK_TimecodeLabel label{};
  int64_t frame = 0;
  EXPECT_EQ(CK_TimecodeLabelToFrame(&f, nullptr, &frame), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeLabelToFrame(&f, &label, nullptr), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeFrameToLabel(&f, 0, nullptr), CK_ErrNullPointer);
}

// One step from a label. The expected label is compared when the code is CK_ErrNone, so refused
// cases leave it empty.
struct StepCase {
  CK_TimecodeLabel from;
  int32_t code;
  CK_TimecodeLabel to;
};

void ExpectSteps(const CK_TimecodeFormat& f, bool forward,
                 std::initializer_list<StepCase> cases) {
  for (const StepCase& c : cases) {
    // Starts with values that match none of the expected labels, so a call that reports success
    // without writing its output fails.
    CK_TimecodeLabel to{9, 9, 9, 9, 9};
    const int32_t code = forward ? CK_TimecodeNextLabel(&f, &c.from, &to)
                                 : CK_TimecodePreviousLabel(&f, &c.from, &to);
    const std::string name = std::to_string(c.from.hours) + ":" +
                             std::to_string(c.from.minutes) + ":" +
                             std::to_string(c.from.seconds) + ";" +
                             std::to_string(c.from.frames) +
                             (c.from.negative != 0 ? " negative" : "");
    ASSERT_EQ(code, c.code) << name;
    if (code != CK_ErrNone) continue;
    EXPECT_EQ(to.hours, c.to.hours) << name;
    EXPECT_EQ(to.minutes, c.to.minutes) << name;
    EXPECT_EQ(to.seconds, c.to.seconds) << name;
    EXPECT_EQ(to.frames, c.to.frames) << name;
    EXPECT_EQ(to.negative, c.to.negative) << name;
  }
}

// A skipped label is a valid starting point here, although CK_TimecodeLabelToFrame refuses it: the
// step goes to the first real label after it, so 00:01:00;00 and 00:01:00;01 both lead to
// 00:01:00;02. Fields out of range are still refused.
TEST(NextLabel, OverSkippedLabelsAndTheRangeEnds) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  ExpectSteps(f, true,
              {{{0, 0, 59, 29, 0}, CK_ErrNone, {0, 1, 0, 2, 0}},
               {{0, 1, 0, 0, 0}, CK_ErrNone, {0, 1, 0, 2, 0}},
               {{0, 1, 0, 1, 0}, CK_ErrNone, {0, 1, 0, 2, 0}},
               {{0, 9, 59, 29, 0}, CK_ErrNone, {0, 10, 0, 0, 0}},
               {{23, 59, 59, 29, 0}, CK_ErrNone, {0, 0, 0, 0, 0}},
               {{0, 0, 0, 30, 0}, CK_ErrParseFieldRange, {}},
               {{0, 0, 0, 1, 1}, CK_ErrNegative, {}}});
  const CK_TimecodeFormat on = MakeFormat(
      CK_RATE_29_97, CK_Timecode_RunOnHours | CK_Timecode_AllowNegative);
  // Stepping forward moves towards zero for negative labels. -00:01:00;02 is frame -1800, so the
  // next is -1799, written -00:00:59;29. The sign is dropped on reaching zero, and minus zero
  // steps to frame 1 just as zero does.
  ExpectSteps(on, true,
              {{{23, 59, 59, 29, 0}, CK_ErrNone, {24, 0, 0, 0, 0}},
               {{0, 0, 0, 1, 1}, CK_ErrNone, {0, 0, 0, 0, 0}},
               {{0, 0, 0, 0, 1}, CK_ErrNone, {0, 0, 0, 1, 0}},
               // Negative labels run the other way: -00:01:00;00 lies
               // between -00:01:00;02 and -00:00:59;29.
               {{0, 1, 0, 0, 1}, CK_ErrNone, {0, 0, 59, 29, 1}},
               {{0, 1, 0, 2, 1}, CK_ErrNone, {0, 0, 59, 29, 1}}});
}

// The mirror of NextLabel: from a skipped label the step goes back to the last real label before
// it, so 00:01:00;01 leads to 00:00:59;29.
TEST(PreviousLabel, OverSkippedLabelsAndTheRangeEnds) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  ExpectSteps(f, false,
              {{{0, 1, 0, 2, 0}, CK_ErrNone, {0, 0, 59, 29, 0}},
               {{0, 1, 0, 1, 0}, CK_ErrNone, {0, 0, 59, 29, 0}},
               {{0, 1, 0, 0, 0}, CK_ErrNone, {0, 0, 59, 29, 0}},
               {{0, 10, 0, 0, 0}, CK_ErrNone, {0, 9, 59, 29, 0}},
               // Before the first frame, the day's last with the wrap.
               {{0, 0, 0, 0, 0}, CK_ErrNone, {23, 59, 59, 29, 0}}});
  const CK_TimecodeFormat on =
      MakeFormat(CK_RATE_29_97, CK_Timecode_RunOnHours);
  // Without a wrap and without negatives, nothing comes before frame 0.
  ExpectSteps(on, false, {{{0, 0, 0, 0, 0}, CK_ErrNegative, {}}});
  const CK_TimecodeFormat negative = MakeFormat(
      CK_RATE_59_94, CK_Timecode_RunOnHours | CK_Timecode_AllowNegative);
  // At 59.94 the label -00:00:59;59 is frame -3599, and one step back is -3600, written
  // -00:01:00;04. The skipped -00:01:00;00 lies between the two and leads to the same place.
  ExpectSteps(negative, false,
              {{{0, 0, 0, 0, 0}, CK_ErrNone, {0, 0, 0, 1, 1}},
               {{0, 1, 0, 0, 1}, CK_ErrNone, {0, 1, 0, 4, 1}},
               {{0, 0, 59, 59, 1}, CK_ErrNone, {0, 1, 0, 4, 1}}});
}

// Input and output may be the same label, so a step must finish reading its input before it
// writes. Going forward over the skip and back again returns to 00:00:59;29.
TEST(NextLabel, MayWriteOverItsInput) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  CK_TimecodeLabel label{0, 0, 59, 29, 0};
  ASSERT_EQ(CK_TimecodeNextLabel(&f, &label, &label), CK_ErrNone);
  EXPECT_EQ(label.minutes, 1);
  EXPECT_EQ(label.frames, 2);
  ASSERT_EQ(CK_TimecodePreviousLabel(&f, &label, &label), CK_ErrNone);
  EXPECT_EQ(label.seconds, 59);
  EXPECT_EQ(CK_TimecodeNextLabel(&f, nullptr, &label), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeNextLabel(&f, &label, nullptr), CK_ErrNullPointer);
}

}  // namespace
