// The SMPTE ST 12-1 time-address word through the loaded library: the
// digit and flag places, the frame pairs above 30 fps, refusals, the text
// of a word, and a round trip of every frame of a day.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "CK_TimecodeWord.h"

namespace {

CK_TimecodeFormat Format(CK_Rate rate, uint32_t flags = 0) {
  CK_TimecodeFormat f{};
  EXPECT_EQ(CK_TimecodeFormatInit(&f, &rate, flags), CK_ErrNone);
  return f;
}

uint32_t Pack(const CK_TimecodeFormat& f, int64_t frame, uint32_t flags = 0) {
  uint32_t word = 0;
  EXPECT_EQ(CK_TimecodeWordPack(&f, frame, flags, &word), CK_ErrNone);
  return word;
}

// Frame 1:02:03 frame 4 (or 5) at each rate, and where its bits go.
TEST(TimecodeWord, DigitsAndFlagsSitWhereTheStandardPutsThem) {
  const CK_TimecodeFormat f25 = Format(CK_Rate CK_RATE_25);
  const CK_TimecodeFormat f2997 = Format(CK_Rate CK_RATE_29_97);
  const CK_TimecodeFormat f50 = Format(CK_Rate CK_RATE_50);
  const CK_TimecodeFormat f5994 = Format(CK_Rate CK_RATE_59_94);
  const CK_TimecodeFormat f60 = Format(CK_Rate CK_RATE_60);
  const int64_t at25 = ((1 * 60 + 2) * 60 + 3) * 25 + 4;
  EXPECT_EQ(Pack(f25, at25), 0x04030201u);
  // Drop-frame: bit 30. Frame 1800 is 00:01:00;02.
  EXPECT_EQ(Pack(f2997, 1800), 0x42000100u);
  // Frame pairs: frame 5 of a second is pair 2 with the field bit, bit 7 at
  // 50 and bit 23 at 59.94 and 60.
  EXPECT_EQ(Pack(f50, 50 + 5), 0x02010080u);
  EXPECT_EQ(Pack(f60, 60 + 5), 0x02810000u);
  EXPECT_EQ(Pack(f5994, 60 + 4), 0x42010000u);
  // The flags of each family.
  const uint32_t all = CK_Word_ColourFrame | CK_Word_BinaryGroup0 |
                       CK_Word_BinaryGroup1 | CK_Word_BinaryGroup2;
  EXPECT_EQ(Pack(f25, 0, all | CK_Word_FieldMark), 0x808080C0u);
  EXPECT_EQ(Pack(f2997, 0, all | CK_Word_FieldMark), 0xC08080C0u);
  EXPECT_EQ(Pack(f25, 0, CK_Word_BinaryGroup0), 0x00800000u);
  EXPECT_EQ(Pack(f2997, 0, CK_Word_BinaryGroup0), 0x40008000u);
}

TEST(TimecodeWord, PackingRefusesWhatTheWordCannotHold) {
  const CK_TimecodeFormat f120 = Format(CK_Rate CK_RATE_120);
  const CK_TimecodeFormat f60 = Format(CK_Rate CK_RATE_60);
  const CK_TimecodeFormat run =
      Format(CK_Rate CK_RATE_25, CK_Timecode_Duration);
  uint32_t word = 7;
  EXPECT_EQ(CK_TimecodeWordPack(&f120, 0, 0, &word), CK_ErrWordRate);
  EXPECT_EQ(CK_TimecodeWordPack(&f60, 0, CK_Word_FieldMark, &word),
            CK_ErrBadFlags);
  EXPECT_EQ(CK_TimecodeWordPack(&f60, 0, 0x20, &word), CK_ErrBadFlags);
  EXPECT_EQ(CK_TimecodeWordPack(&run, -1, 0, &word), CK_ErrNegative);
  EXPECT_EQ(CK_TimecodeWordPack(&run, 24 * 3600 * 25, 0, &word),
            CK_ErrOutOfRange);
  CK_TimecodeFormat garbage{};
  EXPECT_EQ(CK_TimecodeWordPack(&garbage, 0, 0, &word), CK_ErrBadFormat);
  EXPECT_EQ(word, 7u);
  const CK_TimecodeFormat df = Format(CK_Rate CK_RATE_29_97);
  const CK_TimecodeLabel skipped{0, 1, 0, 0, 0};
  EXPECT_EQ(CK_TimecodeWordPackLabel(&df, &skipped, 0, &word),
            CK_ErrParseNoSuchLabel);
}

TEST(TimecodeWord, UnpackingRefusesWordsNoLabelHas) {
  const CK_TimecodeFormat f25 = Format(CK_Rate CK_RATE_25);
  const CK_TimecodeFormat df = Format(CK_Rate CK_RATE_29_97);
  const CK_TimecodeFormat ndf =
      Format(CK_Rate CK_RATE_29_97, CK_Timecode_NonDrop);
  // Rates near 29.97 and 59.94 that are not NTSC have no drop-frame.
  const CK_TimecodeFormat f2998 = Format(CK_Rate{1499, 50});
  const CK_TimecodeFormat f599 = Format(CK_Rate{599, 10});
  const struct {
    const CK_TimecodeFormat* format;
    uint32_t word;
    int32_t code;
  } cases[] = {
      {&f25, 0x0000000Au, CK_ErrWordDigit},    // hours units 10
      {&f25, 0x00000024u, CK_ErrWordDigit},    // hour 24
      {&f25, 0x00006000u, CK_ErrWordDigit},    // minute 60
      {&f25, 0x00600000u, CK_ErrWordDigit},    // second 60
      {&f25, 0x25000000u, CK_ErrWordDigit},    // frame 25 at 25 fps
      {&f25, 0x0F000000u, CK_ErrWordDigit},    // frames units 15
      {&f25, 0x40000000u, CK_ErrNoDropFrame},  // 25 fps has no drop-frame
      {&ndf, 0x40000000u, CK_ErrWordDropFlag},
      {&f2998, 0x40000000u, CK_ErrNoDropFrame},
      {&f599, 0x40000000u, CK_ErrNoDropFrame},
      {&f599, 0x00000000u, CK_ErrNone},
      {&df, 0x00000000u, CK_ErrWordDropFlag},
      {&df, 0x40000100u, CK_ErrParseNoSuchLabel},  // 00:01:00;00
      {&df, 0x42000100u, CK_ErrNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    int64_t frame = -7;
    EXPECT_EQ(CK_TimecodeWordUnpack(c.format, c.word, nullptr, &frame, nullptr),
              c.code);
    if (c.code != CK_ErrNone) {
      EXPECT_EQ(frame, -7);
    }
  }
}

TEST(TimecodeWord, WordTextBothWays) {
  char text[CK_kTimecodeWordTextMax];
  size_t length = 0;
  EXPECT_EQ(CK_TimecodeWordText(0x42000100u, text, sizeof text, &length),
            CK_ErrNone);
  EXPECT_STREQ(text, "0x42000100");
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(CK_TimecodeWordText(0xDEADBEEFu, text, 4, &length),
            CK_ErrBufferTooSmall);
  EXPECT_STREQ(text, "0xD");
  const struct {
    const char* text;
    int32_t code;
    uint32_t word;
    size_t offset;
  } cases[] = {
      {"0x42000100", CK_ErrNone, 0x42000100u, 10},
      {"deadBEEF", CK_ErrNone, 0xDEADBEEFu, 8},
      {"0X1", CK_ErrNone, 1u, 3},
      {"0x", CK_ErrParseMalformed, 0, 2},
      {"0x123456789", CK_ErrParseTooLarge, 0, 2},
      {"0x12 ", CK_ErrParseMalformed, 0, 4},
      {"", CK_ErrParseEmpty, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    uint32_t word = 0;
    size_t offset = 99;
    EXPECT_EQ(CK_TimecodeWordParse(c.text, std::strlen(c.text), &word, &offset),
              c.code);
    EXPECT_EQ(offset, c.offset);
    if (c.code == CK_ErrNone) {
      EXPECT_EQ(word, c.word);
    }
  }
}

// Frames across a day (every frame of the first eleven minutes, then a
// stride that visits every label position) pack, unpack to their frame,
// and pack back to the same word; the flags survive.
TEST(TimecodeWord, EveryFrameOfADayRoundTrips) {
  const struct {
    CK_Rate rate;
    uint32_t flags;
  } rates[] = {{CK_RATE_24, 0},    {CK_RATE_25, 0},
               {CK_RATE_29_97, 0}, {CK_RATE_29_97, CK_Timecode_NonDrop},
               {CK_RATE_30, 0},    {CK_RATE_50, 0},
               {CK_RATE_59_94, 0}, {CK_RATE_60, 0}};
  for (const auto& r : rates) {
    const CK_TimecodeFormat f = Format(r.rate, r.flags);
    SCOPED_TRACE(f.fps);
    const uint32_t flags = f.fps > 30 ? CK_Word_BinaryGroup1
                                      : CK_Word_FieldMark | CK_Word_ColourFrame;
    const int64_t dense = int64_t{f.fps} * 60 * 11;
    for (int64_t frame = 0; frame < f.framesPerDay;
         frame += frame < dense ? 1 : 13) {
      uint32_t word = 0;
      ASSERT_EQ(CK_TimecodeWordPack(&f, frame, flags, &word), CK_ErrNone);
      int64_t back = -1;
      uint32_t backFlags = 0;
      CK_TimecodeLabel label{};
      ASSERT_EQ(CK_TimecodeWordUnpack(&f, word, &label, &back, &backFlags),
                CK_ErrNone);
      ASSERT_EQ(back, frame);
      ASSERT_EQ(backFlags, flags);
      uint32_t again = 0;
      ASSERT_EQ(CK_TimecodeWordPackLabel(&f, &label, backFlags, &again),
                CK_ErrNone);
      ASSERT_EQ(again, word);
    }
  }
}

}  // namespace
