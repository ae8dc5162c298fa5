// Timebases: made in lowest terms, from rates, the common one of two, text
// both ways; the named constants; the messages of the new codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

namespace {

// The 32-bit limit applies to the reduced terms, not to the arguments: twice UINT32_MAX over 2
// passes as UINT32_MAX/1, while UINT32_MAX + 1 over 1 has nothing to cancel and is refused. Signs
// are checked before any cancelling, so INT64_MIN over itself fails although the quotient is 1.
TEST(Timebase, MakeReduces) {
  struct Case {
    int64_t num;
    int64_t den;
    int32_t code;
    CK_Timebase expected;
  };
  const Case cases[] = {
      {2, 180000, CK_ErrNone, {1, 90000}},
      {1001, 30000, CK_ErrNone, {1001, 30000}},
      {2002, 60000, CK_ErrNone, {1001, 30000}},
      {int64_t{UINT32_MAX}, 1, CK_ErrNone, {UINT32_MAX, 1}},
      {int64_t{UINT32_MAX} * 2, 2, CK_ErrNone, {UINT32_MAX, 1}},
      {int64_t{UINT32_MAX} + 1, 1, CK_ErrBadTimebase, {}},
      {1, int64_t{UINT32_MAX} + 1, CK_ErrBadTimebase, {}},
      {0, 1, CK_ErrBadTimebase, {}},
      {1, 0, CK_ErrBadTimebase, {}},
      {-1, 90000, CK_ErrBadTimebase, {}},
      {1, -90000, CK_ErrBadTimebase, {}},
      {INT64_MIN, INT64_MIN, CK_ErrBadTimebase, {}},
      {INT64_MAX, INT64_MAX, CK_ErrNone, {1, 1}},
  };
  for (const Case& c : cases) {
    // 7/7 is not in lowest terms, so no successful call can produce it; finding it afterwards
    // proves that a refused call left the output alone.
    CK_Timebase b{7, 7};
    EXPECT_EQ(CK_TimebaseMake(c.num, c.den, &b), c.code)
        << c.num << "/" << c.den;
    EXPECT_EQ(b, (c.code == CK_ErrNone ? c.expected : CK_Timebase{7, 7}));
  }
  EXPECT_EQ(CK_TimebaseMake(1, 1, nullptr), CK_ErrNullPointer);
}

TEST(Timebase, FromRateIsOneFrame) {
  for (const auto& r : ck_test::StandardRates()) {
    CK_Timebase b{};
    ASSERT_EQ(CK_TimebaseFromRate(&r.rate, &b), CK_ErrNone) << r.name;
    EXPECT_EQ(b, (CK_Timebase{r.rate.den, r.rate.num})) << r.name;
  }
  // The named frame timebases are the rates turned over.
  const CK_Timebase named[] = {
      CK_TIMEBASE_23_976, CK_TIMEBASE_24,  CK_TIMEBASE_25,
      CK_TIMEBASE_29_97,  CK_TIMEBASE_30,  CK_TIMEBASE_47_952,
      CK_TIMEBASE_48,     CK_TIMEBASE_50,  CK_TIMEBASE_59_94,
      CK_TIMEBASE_60,     CK_TIMEBASE_72,  CK_TIMEBASE_95_904,
      CK_TIMEBASE_96,     CK_TIMEBASE_100, CK_TIMEBASE_119_88,
      CK_TIMEBASE_120};
  // The two lists are matched by index, so a rate added to StandardRates() needs its timebase at
  // the same position in named, or the loop reads past the array's end.
  for (size_t i = 0; i < ck_test::StandardRates().size(); ++i) {
    const CK_Rate& r = ck_test::StandardRates()[i].rate;
    EXPECT_EQ(named[i], (CK_Timebase{r.den, r.num}));
  }
  // Dividing both terms by 2 gives 30000/1001, which turned over is 1001/30000.
  const CK_Rate unreduced{60000, 2002};
  CK_Timebase b{};
  ASSERT_EQ(CK_TimebaseFromRate(&unreduced, &b), CK_ErrNone);
  EXPECT_EQ(b, (CK_Timebase{1001, 30000}));
  // 1001/1 and 1/2 would turn over into well-formed timebases, 1/1001 and 2/1, so these cases show
  // that the rate itself is checked.
  for (const CK_Rate bad :
       {CK_Rate{0, 1}, CK_Rate{1, 0}, CK_Rate{1001, 1}, CK_Rate{1, 2}}) {
    EXPECT_EQ(CK_TimebaseFromRate(&bad, &b), CK_ErrBadRate);
  }
  EXPECT_EQ(CK_TimebaseFromRate(nullptr, &b), CK_ErrNullPointer);
}

// The flick holds a frame of every standard rate and the common audio
// samples as whole ticks.
TEST(Timebase, FlickHoldsEveryStandardFrameAndSample) {
  const CK_Timebase flick = CK_TIMEBASE_FLICK;
  for (const auto& r : ck_test::StandardRates()) {
    const CK_Timebase frame{r.rate.den, r.rate.num};
    CK_Timebase common{};
    // The common timebase is the longest tick that divides both inputs. It equals the flick only
    // when the frame is a whole number of flicks; any remainder would give a finer tick.
    ASSERT_EQ(CK_TimebaseCommon(&flick, &frame, &common), CK_ErrNone);
    EXPECT_EQ(common, flick) << r.name;
  }
  for (const uint32_t hz : {8000u, 11025u, 16000u, 22050u, 32000u, 44100u,
                            48000u, 88200u, 96000u, 176400u, 192000u}) {
    // A flick is 1/705600000 of a second, so a sample at 44100 Hz lasts exactly 16000 of them.
    const CK_Timebase sample{1, hz};
    CK_Timebase common{};
    ASSERT_EQ(CK_TimebaseCommon(&flick, &sample, &common), CK_ErrNone);
    EXPECT_EQ(common, flick) << hz;
  }
}

TEST(Timebase, Common) {
  struct Case {
    CK_Timebase a;
    CK_Timebase b;
    int32_t code;
    CK_Timebase expected;
  };
  // For reduced inputs the result is the greatest common divisor of the numerators over the least
  // common multiple of the denominators: 1001/30000 and 1001/24000 give 1001/120000. 65536 and
  // 65537 share no factor, and their product 4295032832 exceeds UINT32_MAX, so no common timebase
  // can be stored.
  const Case cases[] = {
      {{1, 90000}, {1, 48000}, CK_ErrNone, {1, 720000}},
      {{1001, 30000}, {1, 90000}, CK_ErrNone, {1, 90000}},
      {{1001, 30000}, {1001, 24000}, CK_ErrNone, {1001, 120000}},
      {{2, 180000}, {2, 180000}, CK_ErrNone, {1, 90000}},
      {{6, 1}, {4, 1}, CK_ErrNone, {2, 1}},
      {{1, 1}, {1, 1}, CK_ErrNone, {1, 1}},
      {{1, UINT32_MAX}, {1, UINT32_MAX - 1}, CK_ErrNoCommonTimebase, {}},
      {{1, 65536}, {1, 65537}, CK_ErrNoCommonTimebase, {}},
      {{0, 1}, {1, 1}, CK_ErrBadTimebase, {}},
      {{1, 1}, {1, 0}, CK_ErrBadTimebase, {}},
  };
  for (const Case& c : cases) {
    CK_Timebase common{7, 7};
    EXPECT_EQ(CK_TimebaseCommon(&c.a, &c.b, &common), c.code)
        << c.a << " " << c.b;
    EXPECT_EQ(common, (c.code == CK_ErrNone ? c.expected : CK_Timebase{7, 7}));
  }
  CK_Timebase a{1, 90000};
  const CK_Timebase b{1, 48000};
  // The output may be one of the inputs, so both must be read before the result is written.
  ASSERT_EQ(CK_TimebaseCommon(&a, &b, &a), CK_ErrNone);  // in place
  EXPECT_EQ(a, (CK_Timebase{1, 720000}));
  EXPECT_EQ(CK_TimebaseCommon(nullptr, &b, &a), CK_ErrNullPointer);
}

// On success offset is the text's length. For malformed text it is the first byte that does not
// fit, or the length when the text ends too soon; for a number too large or zero it is where that
// number starts, as 2 in "1/0".
struct ParseCase {
  const char* text;
  int32_t code;
  size_t offset;
  CK_Timebase expected;
};

TEST(Timebase, Parse) {
  // Parsing keeps the terms as given, unlike CK_TimebaseMake, and accepts leading zeros but no
  // signs or spaces.
  const ParseCase cases[] = {
      {"1/90000", CK_ErrNone, 7, {1, 90000}},
      {"1001/30000", CK_ErrNone, 10, {1001, 30000}},
      {"2/180000", CK_ErrNone, 8, {2, 180000}},  // as written
      {"01/090000", CK_ErrNone, 9, {1, 90000}},
      {"4294967295/4294967295", CK_ErrNone, 21, {UINT32_MAX, UINT32_MAX}},
      {"", CK_ErrParseEmpty, 0, {}},
      {"/90000", CK_ErrParseMalformed, 0, {}},
      {"1/", CK_ErrParseMalformed, 2, {}},
      {"1", CK_ErrParseMalformed, 1, {}},
      {"90000", CK_ErrParseMalformed, 5, {}},
      {"1:90000", CK_ErrParseMalformed, 1, {}},
      {"1/90000 ", CK_ErrParseMalformed, 7, {}},
      {" 1/90000", CK_ErrParseMalformed, 0, {}},
      {"-1/90000", CK_ErrParseMalformed, 0, {}},
      {"+1/90000", CK_ErrParseMalformed, 0, {}},
      {"1/-90000", CK_ErrParseMalformed, 2, {}},
      {"1/90000/1", CK_ErrParseMalformed, 7, {}},
      {"1.5/2", CK_ErrParseMalformed, 1, {}},
      {"4294967296/1", CK_ErrParseTooLarge, 0, {}},
      {"1/4294967296", CK_ErrParseTooLarge, 2, {}},
      {"1/99999999999999999999999", CK_ErrParseTooLarge, 2, {}},
      // The form first: a bad byte after a number too large.
      {"4294967296/1x", CK_ErrParseMalformed, 12, {}},
      {"0/1", CK_ErrBadTimebase, 0, {}},
      {"1/0", CK_ErrBadTimebase, 2, {}},
      {"1/0000", CK_ErrBadTimebase, 2, {}},
  };
  for (const ParseCase& c : cases) {
    CK_Timebase b{7, 7};
    // No case expects 9999, so the check below also proves that the offset is written on failure.
    size_t offset = 9999;
    EXPECT_EQ(CK_TimebaseParse(c.text, std::strlen(c.text), &b, &offset),
              c.code)
        << c.text;
    EXPECT_EQ(offset, c.offset) << c.text;
    EXPECT_EQ(b, (c.code == CK_ErrNone ? c.expected : CK_Timebase{7, 7}))
        << c.text;
  }
  // No byte at or past the length is read.
  const char text[] = "1/900001";
  CK_Timebase b{};
  ASSERT_EQ(CK_TimebaseParse(text, 7, &b, nullptr), CK_ErrNone);
  EXPECT_EQ(b, (CK_Timebase{1, 90000}));
  // A null text is acceptable only with length 0, where it counts as empty.
  EXPECT_EQ(CK_TimebaseParse(nullptr, 0, &b, nullptr), CK_ErrParseEmpty);
  EXPECT_EQ(CK_TimebaseParse(nullptr, 1, &b, nullptr), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimebaseParse(text, 7, nullptr, nullptr), CK_ErrNullPointer);
}

TEST(Timebase, TextWritesLikeSnprintf) {
  const CK_Timebase b = CK_TIMEBASE_29_97;
  char buffer[CK_kTimebaseTextMax];
  size_t length = 0;
  ASSERT_EQ(CK_TimebaseText(&b, buffer, sizeof buffer, &length), CK_ErrNone);
  EXPECT_STREQ(buffer, "1001/30000");
  EXPECT_EQ(length, 10u);
  // Too small: as much as fits and a zero, the full length.
  for (size_t size = 0; size <= 10; ++size) {
    // Ten characters need eleven bytes, so size 10 still fails and holds "1001/3000". Size 0 takes
    // a null buffer and just reports the length.
    char small[16];
    std::memset(small, 'x', sizeof small);
    length = 0;
    EXPECT_EQ(CK_TimebaseText(&b, size == 0 ? nullptr : small, size, &length),
              CK_ErrBufferTooSmall);
    EXPECT_EQ(length, 10u);
    if (size > 0) {
      EXPECT_EQ(std::string(small), std::string("1001/30000", size - 1));
    }
  }
  // The longest text fits CK_kTimebaseTextMax.
  const CK_Timebase longest{UINT32_MAX, UINT32_MAX};
  // Two ten-digit numbers and the slash make 21 characters, so the constant must be at least 22 to
  // leave room for the closing zero.
  ASSERT_EQ(CK_TimebaseText(&longest, buffer, sizeof buffer, nullptr),
            CK_ErrNone);
  EXPECT_STREQ(buffer, "4294967295/4294967295");
  // Every text reads back.
  for (const auto& named : ck_test::Timebases()) {
    ASSERT_EQ(CK_TimebaseText(&named.base, buffer, sizeof buffer, &length),
              CK_ErrNone);
    CK_Timebase read{};
    ASSERT_EQ(CK_TimebaseParse(buffer, length, &read, nullptr), CK_ErrNone);
    // Equality compares terms, not values, so 2/180000 from the list must come back unreduced.
    EXPECT_EQ(read, named.base);
  }
  const CK_Timebase zero{0, 1};
  EXPECT_EQ(CK_TimebaseText(&zero, buffer, sizeof buffer, &length),
            CK_ErrBadTimebase);
  EXPECT_EQ(CK_TimebaseText(nullptr, buffer, sizeof buffer, &length),
            CK_ErrNullPointer);
  // Null is refused once the size claims there is room, unlike the size 0 call above.
  EXPECT_EQ(CK_TimebaseText(&b, nullptr, 4, &length), CK_ErrNullPointer);
}

TEST(Timebase, NewCodesHaveMessages) {
  // The text for a code that has no message of its own; a new code left out of the table would
  // return the same.
  const std::string unknown = CK_TimecodeErrorText(0x7fffffff);
  std::set<std::string> seen;
  for (const int32_t code :
       {CK_ErrBadTimebase, CK_ErrTimestampRange, CK_ErrNoCommonTimebase}) {
    const std::string text = CK_TimecodeErrorText(code);
    EXPECT_NE(text, unknown) << code;
    // insert reports false for a text already in the set, so two codes sharing a message fail
    // here.
    EXPECT_TRUE(seen.insert(text).second) << code;
    EXPECT_STREQ(CK_ErrorText(code), text.c_str());
  }
}

}  // namespace
