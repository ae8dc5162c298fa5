// Every result code the reader gives, and hostile input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CK.h"
#include "support/formats.h"

namespace ck_test {
namespace {

// Feeds the reader texts it must refuse and checks which code each one gets. Rows of text and
// expected code go through ExpectCodes, which parses them under one format and rate, so each table
// fixes the mode being tested. The rows also pin down which fault wins when a text has two. The
// last test swaps the tables for seeded random bytes and compares CK_ParseTimeComponents with
// CK_ParseTime on the same input.
struct ErrorCase {
  std::string text;
  int32_t code;
};

// The output starts with 7 in every field and is sampled at negative and frames, so a parser that
// stores a sign or frame count before it detects the error fails here. The checks are EXPECT
// rather than ASSERT so that one bad row does not hide the rows after it.
void ExpectCodes(const std::vector<ErrorCase>& cases,
                 const CK_TimeFormatInfo& info, long rate) {
  for (const ErrorCase& c : cases) {
    CK_TimeComponents got{7, 7, 7, 7, 7, 7};
    EXPECT_EQ(Parse(c.text, info, rate, &got), c.code) << '"' << c.text << '"';
    // Nothing is written on failure.
    EXPECT_EQ(got.negative, 7) << c.text;
    EXPECT_EQ(got.frames, 7) << c.text;
  }
}

TEST(ReaderErrors, EmptyText) {
  ExpectCodes({{"", CK_ErrParseEmpty}, {" \t\r\n\v\f", CK_ErrParseEmpty}},
              Timecode(30), kRate30);
  CK_TimeComponents got{};
  const CK_TimeFormatInfo info = Timecode(30);
  EXPECT_EQ(CK_ParseTimeComponents(nullptr, 0, &info, kRate30, &got),
            CK_ErrParseEmpty);
  // A null pointer counts as empty text even when the length says 12, so the pointer has to be
  // tested before any byte is read.
  EXPECT_EQ(CK_ParseTimeComponents(nullptr, 12, &info, kRate30, &got),
            CK_ErrParseEmpty);
}

TEST(ReaderErrors, MalformedTimecode) {
  // The row with an embedded zero passes its length, 6, explicitly. Built from the bare literal,
  // the string would end after "00", which is a valid frame count, and the row would test nothing
  // about zero bytes.
  ExpectCodes(
      {
          {"abc", CK_ErrParseMalformed},
          {"01:00:00:00:00", CK_ErrParseMalformed},  // five fields
          {"01::00", CK_ErrParseMalformed},
          {":00", CK_ErrParseMalformed},
          {"00:", CK_ErrParseMalformed},
          {"01 :00", CK_ErrParseMalformed},
          {"01: 00", CK_ErrParseMalformed},
          {"--1", CK_ErrParseMalformed},
          {"-", CK_ErrParseMalformed},
          {"+", CK_ErrParseMalformed},
          {"- 1", CK_ErrParseMalformed},
          {"1-2", CK_ErrParseMalformed},
          {"0x10", CK_ErrParseMalformed},
          {"1e3", CK_ErrParseMalformed},
          {"0001+08", CK_ErrParseMalformed},  // feet+frames in timecode
          {"00:00/01", CK_ErrParseMalformed},
          {"\xd9\xa3", CK_ErrParseMalformed},  // a non-ASCII digit
          {std::string("00\0:01", 6), CK_ErrParseMalformed},
      },
      Timecode(30), kRate30);
}

TEST(ReaderErrors, MalformedFeetFramesAndFrameNumbers) {
  // A minus on the frames must agree with the feet. "1+-8" contradicts its positive feet, and
  // "+0+-1" contradicts its explicit plus, although an unsigned zero, as in "0000+-1", is
  // accepted.
  ExpectCodes(
      {
          {"24", CK_ErrParseMalformed},    // feet+frames needs the '+'
          {"1+-8", CK_ErrParseMalformed},  // mixed signs
          {"+0+-1", CK_ErrParseMalformed},
          {"1+2+3", CK_ErrParseMalformed},
          {"1:08", CK_ErrParseMalformed},
          {"1+", CK_ErrParseMalformed},
          {"1+--8", CK_ErrParseMalformed},
      },
      FrameMode(16), kRate24);
  // With no feet in the format the text is a single whole number, so a colon, an inner plus, a
  // unit letter or a decimal point makes it malformed rather than out of range.
  ExpectCodes(
      {
          {"00:24", CK_ErrParseMalformed},
          {"1+08", CK_ErrParseMalformed},
          {"24f", CK_ErrParseMalformed},
          {"1.5", CK_ErrParseMalformed},
      },
      FrameNumbers(), kRate24);
}

TEST(ReaderErrors, FieldOutOfRange) {
  // Each limit is exclusive, and each row sits exactly on it. Short texts fill fields from the
  // right, so "30" is a frame count at timebase 30 and "60:00" is sixty seconds.
  ExpectCodes(
      {
          {"00:60:00:00", CK_ErrParseFieldRange},
          {"00:00:60:00", CK_ErrParseFieldRange},
          {"00:00:00:30", CK_ErrParseFieldRange},
          {"30", CK_ErrParseFieldRange},
          {"60:00", CK_ErrParseFieldRange},
      },
      Timecode(30), kRate30);
  // The frame limit is the whole-number timebase, 24, even though the rate is slightly below 24
  // frames a second.
  ExpectCodes({{"00:00:00:24", CK_ErrParseFieldRange}}, Timecode(24),
              CK_kFixedRate23976);
  ExpectCodes({{"00:00:00:25", CK_ErrParseFieldRange}}, Timecode(25), kRate25);
  // At 16 frames a foot the frames run from 0 to 15. The signed row shows that the limit applies
  // to the magnitude: -16 is refused like 16.
  ExpectCodes(
      {{"0001+16", CK_ErrParseFieldRange}, {"-001+-16", CK_ErrParseFieldRange}},
      FrameMode(16), kRate24);
}

TEST(ReaderErrors, LabelsDropFrameSkips) {
  // Drop-frame counting at timebase 30 leaves out frames 00 and 01 of second 00 in every minute
  // not divisible by ten. Minute 11 therefore has no 00;00 label, whatever the hour. Such a text
  // is well formed with all fields in range, which is why it has a code of its own.
  ExpectCodes(
      {
          {"00;01;00;00", CK_ErrParseNoSuchLabel},
          {"00;01;00;01", CK_ErrParseNoSuchLabel},
          {"00:01:00:00", CK_ErrParseNoSuchLabel},  // whatever the separator
          {"-00;09;00;01", CK_ErrParseNoSuchLabel},
          {"01;11;00;00", CK_ErrParseNoSuchLabel},
      },
      Timecode(30), CK_kFixedRate2997);
  // At timebase 60 four labels are dropped instead of two, so frame 03 is the last one missing.
  ExpectCodes({{"00;01;00;03", CK_ErrParseNoSuchLabel},
               {"00;59;00;00", CK_ErrParseNoSuchLabel}},
              Timecode(60), CK_kFixedRate5994);
}

TEST(ReaderErrors, LabelsThatDropFrameKeeps) {
  // These are the nearest neighbours of the skipped labels: the first frame kept in minute 1, its
  // next second, and minutes 0, 10 and 20, where nothing is dropped. They catch a drop rule that
  // is too broad.
  const CK_TimeFormatInfo info = Timecode(30);
  for (const char* text : {"00;01;00;02", "00;10;00;00", "00;00;00;00",
                           "00;01;01;00", "01;00;00;00", "00;20;00;01"}) {
    CK_TimeComponents got{};
    EXPECT_EQ(Parse(text, info, CK_kFixedRate2997, &got), 0) << text;
  }
  const CK_TimeFormatInfo info60 = Timecode(60);
  CK_TimeComponents got{};
  EXPECT_EQ(Parse("00;01;00;04", info60, CK_kFixedRate5994, &got), 0);
}

TEST(ReaderErrors, NumbersTooLarge) {
  // The first two rows lie just beyond the int32_t range on either side. The 32-digit row would
  // overflow a 64-bit accumulator too, so the reader must stop accumulating rather than wrap round
  // to a value that fits.
  ExpectCodes(
      {
          {"2147483648", CK_ErrParseTooLarge},
          {"-2147483649", CK_ErrParseTooLarge},
          {"99999999999999999999999999999999", CK_ErrParseTooLarge},
      },
      FrameNumbers(), kRate24);
  // Here the fields may fit while the total does not: 20000 hours * 3600 seconds * 30 frames
  // passes 2147483647. In the last row the minutes are also out of range, and the size error must
  // win.
  ExpectCodes(
      {
          {"20000:00:00:00", CK_ErrParseTooLarge},  // 2160000000 labels
          {"99999999999:00:00:00", CK_ErrParseTooLarge},
          {"1000000:99:00:00", CK_ErrParseTooLarge},  // before the range
      },
      Timecode(30), kRate30);
  ExpectCodes({{"2147483648+00", CK_ErrParseTooLarge},
               {"-2147483649+00", CK_ErrParseTooLarge}},
              FrameMode(16), kRate24);
}

// Random bytes, biased toward the bytes time texts are made of, each in a
// heap block of exactly its length so a read past the end is caught by the
// address sanitizer. Every answer is a known code, and a success holds
// fields in range.
TEST(ReaderErrors, AnyBytesAreSafeInput) {
  static const char kAlphabet[] = "0123456789:;.,+- \t\n\r\0x\xff";
  // The alphabet contains a zero byte of its own, so the length comes from sizeof. Subtracting 1
  // removes just the terminator; a plain C-string construction would lose everything from the
  // inner zero on.
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
  // A fixed seed: a failure names inputs that come back on every run.
  std::mt19937 random(20240601);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  const CK_TimeFormatInfo formats[] = {Timecode(30), Timecode(60),
                                       FrameMode(16), FrameNumbers()};
  // Paired with formats by index, so both arrays must keep the same order and length. The first
  // two pairs are drop-frame, which makes CK_ErrParseNoSuchLabel reachable.
  const long rates[] = {CK_kFixedRate2997, CK_kFixedRate5994, kRate24, kRate24};
  const std::set<int32_t> known = {0,
                                   CK_ErrParseEmpty,
                                   CK_ErrParseMalformed,
                                   CK_ErrParseFieldRange,
                                   CK_ErrParseNoSuchLabel,
                                   CK_ErrParseTooLarge};
  for (int round = 0; round < 20000; ++round) {
    const size_t length = random() % 20;
    std::unique_ptr<char[]> bytes(new char[length == 0 ? 1 : length]);
    for (size_t i = 0; i < length; ++i) {
      // About one byte in four is arbitrary and the rest come from the alphabet, so some texts get
      // past the first characters and reach the later checks.
      bytes[i] = random() % 4 == 0 ? static_cast<char>(random())
                                   : alphabet[random() % alphabet.size()];
    }
    for (size_t f = 0; f < 4; ++f) {
      CK_TimeComponents got{};
      const int32_t rc = CK_ParseTimeComponents(bytes.get(), length,
                                                &formats[f], rates[f], &got);
      ASSERT_EQ(known.count(rc), 1u) << rc;
      // The range checks are for timecode alone: in the other modes the frames carry the sign and
      // may be negative.
      if (rc == 0 && formats[f].useTimecode != 0) {
        EXPECT_GE(got.hours, 0);
        EXPECT_LT(got.minutes, 60);
        EXPECT_LT(got.seconds, 60);
        EXPECT_LT(got.frames, formats[f].timebase);
      }
      CK_Time time{};
      const int32_t timeRc =
          CK_ParseTime(bytes.get(), length, &formats[f], CK_TimeFormat_Position,
                       rates[f], &time);
      // Both entry points must give the same answer, with one exception: a text that reads well
      // may still have no time, and then CK_ParseTime alone fails.
      EXPECT_TRUE(timeRc == rc || (rc == 0 && timeRc == CK_ErrParseNoTime))
          << rc << " " << timeRc;
    }
  }
}

}  // namespace
}  // namespace ck_test
