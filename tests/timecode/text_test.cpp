// Text both ways: the writer's buffer contract, the reader's forms, its
// refusals with their offsets, and any bytes as input.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CK_Names.h"
#include "CK_Timecode.h"
#include "timecode_test_util.h"

namespace {

using ck_test::MakeFormat;
using ck_test::Parse;

// Drives the calls that turn frames and labels into text and back, and the lookup of error
// messages. Expected results are literal tables at fixed rates, which ExpectReads runs one text at
// a time, while a seeded random run checks properties that must hold for whatever bytes come. Many
// outputs start at marker values such as -7 or 99, so that an untouched output can be told from a
// written one. The tests share no state and can run in any order.
TEST(TimecodeText, WritesLikeSnprintf) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  const std::string full = "00:01:00;02";
  // Sizes 0 to 13 against an 11-character text: 12 is the first with room for the terminator.
  for (size_t size = 0; size <= full.size() + 2; ++size) {
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    size_t length = 99;
    const int32_t code = CK_TimecodeText(&f, 1800, buffer, size, &length);
    // The full length is reported even when the text is cut, so a caller can size a second buffer
    // from it.
    EXPECT_EQ(length, full.size()) << size;
    if (size > full.size()) {
      EXPECT_EQ(code, CK_ErrNone);
      EXPECT_STREQ(buffer, full.c_str());
    } else {
      EXPECT_EQ(code, CK_ErrBufferTooSmall) << size;
      if (size > 0) {
        // A cut text keeps size - 1 characters and a terminator: size 5 leaves "00:0". Size 0 has
        // no room even for the terminator.
        EXPECT_EQ(std::string(buffer), full.substr(0, size - 1));
      }
    }
    // Nothing past the size.
    for (size_t i = size; i < sizeof buffer; ++i) {
      EXPECT_EQ(buffer[i], '#') << size << " " << i;
    }
  }
  size_t length = 0;
  // A null buffer of size 0 asks for the length alone: the code is the too-small one, yet length
  // becomes 11.
  EXPECT_EQ(CK_TimecodeText(&f, 1800, nullptr, 0, &length),
            CK_ErrBufferTooSmall);
  EXPECT_EQ(length, full.size());
  EXPECT_EQ(CK_TimecodeText(&f, 1800, nullptr, 5, &length), CK_ErrNullPointer);
  char buffer[CK_kTimecodeTextMax];
  EXPECT_EQ(CK_TimecodeText(&f, 1800, buffer, sizeof buffer, nullptr),
            CK_ErrNone);
}

TEST(TimecodeLabelText, WritesValidLabelsOnly) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_119_88, CK_Timecode_Duration);
  char buffer[CK_kTimecodeTextMax];
  size_t length = 0;
  // At 119.88 drop-frame, minute 1 skips labels 0 to 7, so frame 8 is the first that exists and
  // frame 7 below is refused. The duration flag admits the 31 hours and the sign.
  const CK_TimecodeLabel label{31, 1, 0, 8, 1};
  ASSERT_EQ(CK_TimecodeLabelText(&f, &label, buffer, sizeof buffer, &length),
            CK_ErrNone);
  EXPECT_EQ(std::string(buffer, length), "-31:01:00;008");
  const CK_TimecodeLabel skipped{0, 1, 0, 7, 0};
  EXPECT_EQ(CK_TimecodeLabelText(&f, &skipped, buffer, sizeof buffer, &length),
            CK_ErrParseNoSuchLabel);
  EXPECT_EQ(CK_TimecodeLabelText(&f, nullptr, buffer, sizeof buffer, &length),
            CK_ErrNullPointer);
}

struct ReadCase {
  std::string text;
  int32_t code;
  int64_t frame;  // or the offset on failure
};

void ExpectReads(const CK_TimecodeFormat& f,
                 std::initializer_list<ReadCase> cases) {
  for (const ReadCase& c : cases) {
    // Each text in a heap block of exactly its length: a read past the end
    // is caught by the address sanitizer.
    std::unique_ptr<char[]> bytes(new char[c.text.size() + 1]);
    std::memcpy(bytes.get(), c.text.data(), c.text.size());
    // A refusal must leave frame at -7, whereas offset is written on success and failure alike.
    int64_t frame = -7;
    size_t offset = 99;
    EXPECT_EQ(CK_TimecodeParse(&f, bytes.get(), c.text.size(), &frame, &offset),
              c.code)
        << "'" << c.text << "'";
    if (c.code == CK_ErrNone) {
      EXPECT_EQ(frame, c.frame) << c.text;
      EXPECT_EQ(offset, c.text.size()) << c.text;
    } else {
      EXPECT_EQ(frame, -7) << c.text;
      EXPECT_EQ(offset, static_cast<size_t>(c.frame)) << "'" << c.text << "'";
    }
  }
}

TEST(TimecodeParse, FormsTheWriterGivesAndPartialFields) {
  // Minute 1 starts after 60 * 30 = 1800 frames and skips two labels, so its label 02 is frame
  // 1800. Missing fields are the leading ones: 1:00 is one second, frame 30. A day has 2592000 - 2
  // * 1296 = 2589408 frames, so minus one frame wraps to 2589407, the frame of 23:59:59;29.
  ExpectReads(
      MakeFormat(CK_RATE_29_97, CK_Timecode_AllowNegative),
      {{"00:01:00;02", CK_ErrNone, 1800},
       {"00;01;00;02", CK_ErrNone, 1800},
       {"00:01:00:02", CK_ErrNone, 1800},  // the separator chooses nothing
       {"00.01.00.02", CK_ErrNone, 1800},
       {"00,01,00,02", CK_ErrNone, 1800},
       {"0:1:0;2", CK_ErrNone, 1800},
       {"12", CK_ErrNone, 12},
       {"1:00", CK_ErrNone, 30},
       {"01:00:02", CK_ErrNone, 1800},         // MM:SS:FF
       {"-00:00:00;01", CK_ErrNone, 2589407},  // the day before
       {"+00:00:00;01", CK_ErrNone, 1},
       {"-00:00:00:00", CK_ErrNone, 0},
       {"23:59:59;29", CK_ErrNone, 2589407}});
  // A short frames field is read by value: 1 second and 5 is 120 + 5 = 125. 100 hours are 360000 *
  // 120 = 43200000 frames, and leading zeros change nothing.
  ExpectReads(MakeFormat(CK_RATE_120, CK_Timecode_RunOnHours),
              {{"00:00:00:119", CK_ErrNone, 119},
               {"00:00:01:5", CK_ErrNone, 125},
               {"100:00:00:000", CK_ErrNone, 43200000},
               {"0000000000100:00:00:000", CK_ErrNone, 43200000}});
}

TEST(TimecodeParse, RefusalsAndTheirOffsets) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  // Malformed text reports the first character that cannot continue, or the length when it ends
  // too early. A field out of range reports where that field begins, so a leading sign shifts it
  // by one. Range and skipped-label faults win over the negative refusal, which is given only for
  // a label that exists.
  ExpectReads(f, {{"", CK_ErrParseEmpty, 0},
                  {" 00:00:00;00", CK_ErrParseMalformed, 0},
                  {"00:00:00;00 ", CK_ErrParseMalformed, 11},
                  {"-", CK_ErrParseMalformed, 1},
                  {"+-1", CK_ErrParseMalformed, 1},
                  {"00::00;00", CK_ErrParseMalformed, 3},
                  {":00", CK_ErrParseMalformed, 0},
                  {"00:", CK_ErrParseMalformed, 3},
                  {"00:00:00:00:00", CK_ErrParseMalformed, 11},
                  {"00:00:00;0x", CK_ErrParseMalformed, 10},
                  {"00:00:00;000", CK_ErrParseMalformed, 11},
                  {"00:000:00;00", CK_ErrParseMalformed, 5},
                  {"00:00:000;00", CK_ErrParseMalformed, 8},
                  {"00/00/00/00", CK_ErrParseMalformed, 2},
                  {"99999999999999999999:00:00;00", CK_ErrParseTooLarge, 0},
                  {"24:00:00;00", CK_ErrParseFieldRange, 0},
                  {"00:60:00;00", CK_ErrParseFieldRange, 3},
                  {"00:00:60;00", CK_ErrParseFieldRange, 6},
                  {"00:00:00;30", CK_ErrParseFieldRange, 9},
                  {"-00:00:00;30", CK_ErrParseFieldRange, 10},
                  {"00:01:00;00", CK_ErrParseNoSuchLabel, 9},
                  {"00:01:00;01", CK_ErrParseNoSuchLabel, 9},
                  {"1:0;1", CK_ErrParseNoSuchLabel, 4},
                  {"-00:00:00;01", CK_ErrNegative, 0},
                  // The writer's form, every field at fault: the first.
                  {"99:60:60;99", CK_ErrParseFieldRange, 0},
                  {"+23:60:60;99", CK_ErrParseFieldRange, 4},
                  {"-23:59:60;99", CK_ErrParseFieldRange, 7},
                  {"-00:01:00;00", CK_ErrParseNoSuchLabel, 10}});
  const CK_TimecodeFormat on =
      MakeFormat(CK_RATE_29_97, CK_Timecode_RunOnHours);
  // Run-on hours lift the 24-hour limit, but minutes still stop at 59. An hour is 107892 frames,
  // so 100 hours less one frame is 10789199. The 16-digit hours value fits in 64 bits but its
  // frame count does not; the 20-digit one does not fit by itself.
  ExpectReads(on, {{"99:60:00;00", CK_ErrParseFieldRange, 3},
                   {"99:59:59;29", CK_ErrNone, 10789199},
                   {"24:00:00;00", CK_ErrNone, 2589408},
                   {"3562047788015215:00:00;00", CK_ErrParseTooLarge, 0},
                   {"99999999999999999999:00:00;00", CK_ErrParseTooLarge, 0}});
  int64_t frame = 0;
  // A null text is an error only when the length claims bytes. The offset output may be null, the
  // frame output may not.
  EXPECT_EQ(CK_TimecodeParse(&f, nullptr, 0, &frame, nullptr),
            CK_ErrParseEmpty);
  EXPECT_EQ(CK_TimecodeParse(&f, nullptr, 3, &frame, nullptr),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeParse(&f, "1", 1, nullptr, nullptr), CK_ErrNullPointer);
}

TEST(TimecodeParse, ReadsNoBytePastTheLength) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_25, 0);
  // The trailing 99 is past both lengths passed below, so reading on would change the result.
  const char text[] = "00:00:01:0099";
  int64_t frame = 0;
  EXPECT_EQ(CK_TimecodeParse(&f, text, 11, &frame, nullptr), CK_ErrNone);
  EXPECT_EQ(frame, 25);
  EXPECT_EQ(CK_TimecodeParse(&f, text, 8, &frame, nullptr), CK_ErrNone);
  EXPECT_EQ(frame, 1);  // "00:00:01": minutes, seconds, frames
}

TEST(TimecodeParseLabel, FieldsAbsentAreZero) {
  const CK_TimecodeFormat f = MakeFormat(CK_RATE_59_94, CK_Timecode_Duration);
  // Starts at 9 throughout to prove that absent fields are written as 0, not left alone.
  CK_TimecodeLabel label{9, 9, 9, 9, 9};
  size_t offset = 0;
  ASSERT_EQ(CK_TimecodeParseLabel(&f, "-1:02", 5, &label, &offset), CK_ErrNone);
  EXPECT_EQ(label.hours, 0);
  EXPECT_EQ(label.minutes, 0);
  EXPECT_EQ(label.seconds, 1);
  EXPECT_EQ(label.frames, 2);
  EXPECT_EQ(label.negative, 1);
  EXPECT_EQ(offset, 5u);
  // 59.94 drop-frame skips labels 0 to 3 at minute 1, so 03 is the last one refused.
  EXPECT_EQ(CK_TimecodeParseLabel(&f, "00:01:00;03", 11, &label, &offset),
            CK_ErrParseNoSuchLabel);
  EXPECT_EQ(offset, 9u);
  EXPECT_EQ(CK_TimecodeParseLabel(&f, "1", 1, nullptr, nullptr),
            CK_ErrNullPointer);
}

// The codes the reader may return: the documented set.
bool IsReaderCode(int32_t code) {
  // A code the reader gains must be added here, or the random test stops when it meets it.
  switch (code) {
    case CK_ErrNone:
    case CK_ErrParseEmpty:
    case CK_ErrParseMalformed:
    case CK_ErrParseTooLarge:
    case CK_ErrParseFieldRange:
    case CK_ErrParseNoSuchLabel:
    case CK_ErrNegative:
      return true;
    default:
      return false;
  }
}

// Random bytes, biased toward those timecode is made of, each text in a
// heap block of exactly its length. Every answer is a documented code, an
// offset within the text, and a success that reads back from its text.
TEST(TimecodeParse, AnyBytesAreSafeInput) {
  static const char kAlphabet[] = "0123456789:;.,+- \t9\xff";
  std::mt19937 random(23);
  const CK_TimecodeFormat formats[] = {
      MakeFormat(CK_RATE_29_97, 0),
      MakeFormat(CK_RATE_119_88, CK_Timecode_Duration),
      MakeFormat(CK_RATE_25, CK_Timecode_AllowNegative)};
  for (int i = 0; i < 20000; ++i) {
    const size_t length = random() % 16;
    std::unique_ptr<char[]> bytes(new char[length == 0 ? 1 : length]);
    for (size_t k = 0; k < length; ++k) {
      // About one byte in four can take any value; the rest come from the alphabet, whose
      // terminator the - 1 leaves out.
      bytes[k] = random() % 4 == 0
                     ? static_cast<char>(random())
                     : kAlphabet[random() % (sizeof kAlphabet - 1)];
    }
    for (const CK_TimecodeFormat& f : formats) {
      int64_t frame = 0;
      size_t offset = 99;
      const int32_t code =
          CK_TimecodeParse(&f, bytes.get(), length, &frame, &offset);
      ASSERT_TRUE(IsReaderCode(code)) << code;
      // The preset 99 exceeds the longest text, 15 bytes, so an offset never set fails here.
      ASSERT_LE(offset, length);
      if (code == CK_ErrNone) {
        // The input need not be in the writer's form, so frames are compared, not texts.
        const std::string text = ck_test::Text(f, frame);
        EXPECT_EQ(Parse(f, text).frame, frame);
      }
    }
  }
}

// Every entry of the table (CK_Names.h), the film and time-address word
// codes among them, has its own message through the timecode interface's
// name for the messages; every other code the generic one.
TEST(TimecodeErrorText, EveryCodeOfTheTableHasItsOwnMessage) {
  size_t count = 0;
  const CK_NamedCode* table = CK_ResultCodeTable(&count);
  ASSERT_GT(count, 0u);
  // Stands for the generic message, so this code must stay out of the table.
  const std::string unknown = CK_TimecodeErrorText(0x7fffffff);
  std::set<std::string> seen;
  std::set<int32_t> listed;
  for (size_t i = 0; i < count; ++i) {
    const CK_NamedCode& entry = table[i];
    const char* text = CK_TimecodeErrorText(entry.code);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, entry.message) << entry.cName;
    EXPECT_NE(text, unknown) << entry.cName;
    // insert reports false for a message already seen, so a shared message or a code listed twice
    // fails.
    EXPECT_TRUE(seen.insert(text).second) << entry.cName;
    listed.insert(entry.code);
  }
  for (int32_t code = -0x100; code < 0x10000; ++code) {
    if (listed.count(code) != 0) continue;
    EXPECT_EQ(CK_TimecodeErrorText(code), unknown) << code;
  }
  EXPECT_EQ(CK_TimecodeErrorText(INT32_MIN), unknown);
}

}  // namespace
