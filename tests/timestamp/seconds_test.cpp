// Seconds text both ways: exact decimals and fractions, fixed decimals as
// streams print them, and reading as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

namespace {

using ck_test::ParseSeconds;
using ck_test::SecondsText;
using ck_test::SecondsToFrame;

// Checks the conversion between timestamps and seconds text in both directions, and from text
// straight to frames. The first tests compare printed text, exact or with fixed decimals; the next
// parse tables of good and bad text, checking the code, the value and the byte offset. Random
// timestamps are then printed and read back, and random decimals are compared with exact
// big-integer results when Boost is there. The last tests read text as frames, where the precision
// of the text decides which frame it names.
constexpr CK_Timebase k90k = CK_TIMEBASE_90K;
constexpr CK_Timebase kNs = CK_TIMEBASE_NS;

// Exact text is a decimal when 18 places are enough and otherwise a reduced fraction. 324324/90000
// ends at 3.6036, but 3003/90000 reduces to 1001/30000, whose factor 3 never ends. 1/2^18 needs
// exactly 18 places; 1/2^19 needs 19 and so prints as 1/524288.
TEST(SecondsText, Exact) {
  struct Case {
    CK_Timestamp ts;
    const char* expected;
  };
  const Case cases[] = {
      {{324324, k90k}, "3.6036"},
      {{3003, k90k}, "1001/30000"},
      {{-3003, k90k}, "-1001/30000"},
      {{1, kNs}, "0.000000001"},
      {{-2, {1, 1}}, "-2"},
      {{0, k90k}, "0"},
      {{90000, k90k}, "1"},
      {{1, {1, 3}}, "1/3"},
      {{4, {1, 6}}, "2/3"},
      {{1, {1, 1u << 18}}, "0.000003814697265625"},
      {{1, {1, 1u << 19}}, "1/524288"},
      {{INT64_MIN, {UINT32_MAX, 1}}, "-39614081247908796759917199360"},
      {{INT64_MAX, {1, 3}}, "9223372036854775807/3"},
      {{INT64_MIN, kNs}, "-9223372036.854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsText(c.ts, CK_kSecondsExact), c.expected) << c.ts;
  }
}

// The text has exactly the asked number of places, trailing zeros included, and the rounding acts
// on the signed value. 3003/90000 = 0.0333666... gives 0.033367 by nearest and 0.033366 by floor.
TEST(SecondsText, FixedDecimals) {
  struct Case {
    CK_Timestamp ts;
    int32_t decimals;
    int32_t rounding;
    const char* expected;
  };
  // The extreme rows need more than 64 bits before the point. INT64_MAX * UINT32_MAX / 3 is a
  // whole number, as UINT32_MAX divides by 3, so ceiling must not add anything in the 18th place.
  const Case cases[] = {
      // As ffprobe prints pts_time.
      {{3003, k90k}, 6, CK_FrameRound_Nearest, "0.033367"},
      {{-3003, k90k}, 6, CK_FrameRound_Nearest, "-0.033367"},
      {{3003, k90k}, 6, CK_FrameRound_Floor, "0.033366"},
      {{324324, k90k}, 6, CK_FrameRound_Nearest, "3.603600"},
      {{0, k90k}, 6, CK_FrameRound_Nearest, "0.000000"},
      // Zero has no sign; floor of -1 ns is -1 us.
      {{-1, kNs}, 6, CK_FrameRound_Nearest, "0.000000"},
      {{-1, kNs}, 6, CK_FrameRound_Floor, "-0.000001"},
      {{-1, kNs}, 6, CK_FrameRound_Ceil, "0.000000"},
      // Halfway goes away from zero; carries reach the whole seconds.
      {{11, {1, 2}}, 0, CK_FrameRound_Nearest, "6"},
      {{-11, {1, 2}}, 0, CK_FrameRound_Nearest, "-6"},
      {{11, {1, 2}}, 0, CK_FrameRound_TowardZero, "5"},
      {{999999999, kNs}, 6, CK_FrameRound_Nearest, "1.000000"},
      {{-999999999, kNs}, 6, CK_FrameRound_AwayFromZero, "-1.000000"},
      {{1, {1, 3}}, 18, CK_FrameRound_Nearest, "0.333333333333333333"},
      {{1, {1, 3}}, 18, CK_FrameRound_Ceil, "0.333333333333333334"},
      {{INT64_MIN, {UINT32_MAX, 1}},
       18,
       CK_FrameRound_Nearest,
       "-39614081247908796759917199360.000000000000000000"},
      {{INT64_MAX, {UINT32_MAX, 3}},
       18,
       CK_FrameRound_Ceil,
       "13204693749302932251874077355.000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsText(c.ts, c.decimals, c.rounding), c.expected)
        << c.ts << " " << c.decimals;
  }
}

TEST(SecondsText, RefusesAndTruncates) {
  const CK_Timestamp ts{3003, k90k};
  EXPECT_EQ(SecondsText(ts, -2), "<3>");
  // 18 places are accepted in the table above, so 19 is the first count refused.
  EXPECT_EQ(SecondsText(ts, 19), "<3>");
  // As written describes how a text is read, so it is refused for printing, even in the exact form
  // below where nothing is rounded.
  EXPECT_EQ(SecondsText(ts, 6, CK_FrameRound_AsWritten), "<5128>");
  EXPECT_EQ(SecondsText(ts, CK_kSecondsExact, CK_FrameRound_AsWritten),
            "<5128>");
  EXPECT_EQ(SecondsText(ts, 6, 99), "<5128>");
  EXPECT_EQ(SecondsText({1, {1, 0}}, 6), "<5152>");
  char buffer[4];
  size_t length = 0;
  EXPECT_EQ(CK_TimestampSecondsText(&ts, 6, 2, buffer, sizeof buffer, &length),
            CK_ErrBufferTooSmall);
  // Three characters and the terminator fit in four bytes; the length is still the full 8 of
  // 0.033367.
  EXPECT_STREQ(buffer, "0.0");
  EXPECT_EQ(length, 8u);
  // A null buffer with zero capacity asks only for the length: the code says too small and the
  // length is set. With a capacity of 4, the same null is a null pointer error.
  EXPECT_EQ(CK_TimestampSecondsText(&ts, 6, 2, nullptr, 0, &length),
            CK_ErrBufferTooSmall);
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(CK_TimestampSecondsText(&ts, 6, 2, nullptr, 4, &length),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampSecondsText(nullptr, 6, 2, buffer, 4, &length),
            CK_ErrNullPointer);
  // The longest texts fit.
  char longest[CK_kSecondsTextMax];
  const CK_Timestamp big{INT64_MIN, {UINT32_MAX, 1}};
  ASSERT_EQ(CK_TimestampSecondsText(&big, CK_kSecondsDecimalsMax, 0, longest,
                                    sizeof longest, &length),
            CK_ErrNone);
  // A sign, 29 digits, the point and 18 decimals make 49.
  EXPECT_EQ(length, 49u);
}

// A row for parsing. The offset is the number of bytes read on success and the place of the error
// otherwise; the expected value is compared only when the code is CK_ErrNone.
struct ParseCase {
  const char* text;
  CK_Timebase base;
  int32_t rounding;
  int32_t code;
  int64_t expected;
  size_t offset;
};

TEST(ParseSeconds, Values) {
  // As written allows half a unit of the last decimal either side. "0.125122" is 11260.98 ticks of
  // 1/90000 and its half unit is 0.045 ticks, so the span reaches 11261 and names it, while floor
  // gives 11260. With several ticks inside, as for "0.5" at 1/1000, or with a fraction, which has
  // no last decimal, floor decides. A range error points at the first digit: 0, or 1 after a sign.
  const ParseCase cases[] = {
      {"3.6036", k90k, CK_FrameRound_Floor, 0, 324324, 6},
      {"3.603600", k90k, CK_FrameRound_AsWritten, 0, 324324, 8},
      {"1001/30000", k90k, CK_FrameRound_Floor, 0, 3003, 10},
      {"-1001/30000", k90k, CK_FrameRound_Floor, 0, -3003, 11},
      {"+1.5", {1, 2}, CK_FrameRound_Floor, 0, 3, 4},
      {"-0.000000", k90k, CK_FrameRound_Floor, 0, 0, 9},
      {"5", k90k, CK_FrameRound_Floor, 0, 450000, 1},
      {"007.50", {1, 2}, CK_FrameRound_Floor, 0, 15, 6},
      // A pts_time rounded down names its tick as written.
      {"0.125122", k90k, CK_FrameRound_Floor, 0, 11260, 8},
      {"0.125122", k90k, CK_FrameRound_AsWritten, 0, 11261, 8},
      {"-0.125122", k90k, CK_FrameRound_AsWritten, 0, -11261, 9},
      {"0.033367", k90k, CK_FrameRound_Floor, 0, 3003, 8},
      {"0.033367", k90k, CK_FrameRound_Nearest, 0, 3003, 8},
      // Several ticks inside: floor. An exact fraction: floor.
      {"0.5", {1, 1000}, CK_FrameRound_AsWritten, 0, 500, 3},
      {"0.5", {1, 1}, CK_FrameRound_AsWritten, 0, 0, 3},
      {"2", {1, 1}, CK_FrameRound_AsWritten, 0, 2, 1},
      {"1/3", {1, 1000}, CK_FrameRound_AsWritten, 0, 333, 3},
      // The ends of the range.
      {"9223372036854775807", {1, 1}, CK_FrameRound_Floor, 0, INT64_MAX, 19},
      {"-9223372036854775808", {1, 1}, CK_FrameRound_Floor, 0, INT64_MIN, 20},
      {"-9223372036.854775808", kNs, CK_FrameRound_Floor, 0, INT64_MIN, 21},
      {"9223372036.8547758075", kNs, CK_FrameRound_Floor, 0, INT64_MAX, 21},
      {"9223372036.8547758075", kNs, CK_FrameRound_Nearest,
       CK_ErrTimestampRange, 0, 0},
      {"9223372036.854775807499", kNs, CK_FrameRound_Nearest, 0, INT64_MAX, 23},
      {"9223372036.854775807", kNs, CK_FrameRound_Ceil, 0, INT64_MAX, 20},
      {"9223372036.854775808", kNs, CK_FrameRound_Floor, CK_ErrTimestampRange,
       0, 0},
      {"9223372036854775808",
       {1, 1},
       CK_FrameRound_Floor,
       CK_ErrTimestampRange,
       0,
       0},
      {"-9223372036854775809",
       {1, 1},
       CK_FrameRound_Floor,
       CK_ErrTimestampRange,
       0,
       1},
      // A whole of 2^96 seconds and more is beyond every range at once; just
      // below it, the longest tick still holds it.
      {"79228162514264337593543950336",
       {UINT32_MAX, 1},
       CK_FrameRound_Floor,
       CK_ErrTimestampRange,
       0,
       0},
      {"79228162514264337593543950335/4294967295",
       {UINT32_MAX, 1},
       CK_FrameRound_Floor,
       0,
       4294967298,
       40},
      {"340282366920938463463374607431768211456/1",
       {1, 1},
       CK_FrameRound_Floor,
       CK_ErrTimestampRange,
       0,
       0},
      {"-99999999999999999999999999999999999999999999.5", k90k,
       CK_FrameRound_Floor, CK_ErrTimestampRange, 0, 1},
  };
  for (const ParseCase& c : cases) {
    const auto r = ParseSeconds(c.text, c.base, c.rounding);
    EXPECT_EQ(r.code, c.code) << c.text;
    // Checked for failures too, since callers use the offset to point at the fault.
    EXPECT_EQ(r.offset, c.offset) << c.text;
    if (c.code == CK_ErrNone) {
      EXPECT_EQ(r.value, c.expected) << c.text;
    }
  }
}

// The whole text is checked for form before its size is judged. "1/4294967296" is too large at
// byte 2, but with an x after it the answer is malformed at byte 12. An error at the end of the
// text, as in "5.", has the length as its offset.
TEST(ParseSeconds, RefusesWithTheOffendingByte) {
  struct Case {
    const char* text;
    int32_t code;
    size_t offset;
  };
  const Case cases[] = {
      {"", CK_ErrParseEmpty, 0},
      {"-", CK_ErrParseMalformed, 1},
      {"5.", CK_ErrParseMalformed, 2},
      {".5", CK_ErrParseMalformed, 0},
      {"1e3", CK_ErrParseMalformed, 1},
      {"1.2.3", CK_ErrParseMalformed, 3},
      {" 1", CK_ErrParseMalformed, 0},
      {"1 ", CK_ErrParseMalformed, 1},
      {"--1", CK_ErrParseMalformed, 1},
      {"1/", CK_ErrParseMalformed, 2},
      {"1/2/3", CK_ErrParseMalformed, 3},
      {"1.5/2", CK_ErrParseMalformed, 3},
      {"1/-2", CK_ErrParseMalformed, 2},
      {"0x10", CK_ErrParseMalformed, 1},
      {"1/0", FR_ErrZeroDen, 2},
      {"1/000", FR_ErrZeroDen, 2},
      {"1/4294967296", CK_ErrParseTooLarge, 2},
      {"1.0000000000000000001", CK_ErrParseTooLarge, 20},
      // The form first.
      {"1.0000000000000000001x", CK_ErrParseMalformed, 21},
      {"1/4294967296x", CK_ErrParseMalformed, 12},
  };
  for (const Case& c : cases) {
    const auto r = ParseSeconds(c.text, k90k, CK_FrameRound_Floor);
    EXPECT_EQ(r.code, c.code) << c.text;
    EXPECT_EQ(r.offset, c.offset) << c.text;
    // No refused row may come back with a tick count.
    EXPECT_EQ(r.value, -7) << c.text;
  }
  // No byte past the length is read; arguments refused before the text.
  const char text[] = "1.55";
  CK_Timestamp ts{};
  const CK_Timebase tenth{1, 10};
  size_t offset = 9999;
  // Only "1.5" is passed, 15 ticks of 1/10. All four bytes would be 15.5 ticks, which rounds down
  // to 15 as well, so the offset of 3 is what shows that the last byte was left out.
  ASSERT_EQ(CK_TimestampParseSeconds(text, 3, &tenth, 0, &ts, &offset),
            CK_ErrNone);
  EXPECT_EQ(ts.ticks, 15);
  EXPECT_EQ(offset, 3u);
  const CK_Timebase bad{0, 1};
  // Set again because the successful parse wrote 3; the check after the next two calls shows that
  // a refused timebase or rounding leaves the offset alone.
  offset = 9999;
  EXPECT_EQ(CK_TimestampParseSeconds(text, 3, &bad, 0, &ts, &offset),
            CK_ErrBadTimebase);
  EXPECT_EQ(CK_TimestampParseSeconds(text, 3, &tenth, 6, &ts, &offset),
            CK_ErrBadRounding);
  EXPECT_EQ(offset, 9999u);
  EXPECT_EQ(CK_TimestampParseSeconds(nullptr, 1, &tenth, 0, &ts, &offset),
            CK_ErrNullPointer);
  // A null text of length 0 counts as empty text, while a null text with a length is a null
  // pointer error.
  EXPECT_EQ(CK_TimestampParseSeconds(nullptr, 0, &tenth, 0, &ts, &offset),
            CK_ErrParseEmpty);
  EXPECT_EQ(CK_TimestampParseSeconds(text, 3, nullptr, 0, &ts, &offset),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampParseSeconds(text, 3, &tenth, 0, nullptr, &offset),
            CK_ErrNullPointer);
}

// Every text written reads back: the exact text to the same ticks by every
// rounding, and six decimals, read as written, to the same ticks wherever a
// tick is longer than a microsecond.
TEST(ParseSeconds, WrittenTextReadsBack) {
  // The fixed seed gives the same sequence on every run, so a failure can be repeated.
  std::mt19937_64 random(5);
  const auto& bases = ck_test::Timebases();
  for (int i = 0; i < 50000; ++i) {
    const CK_Timebase base = bases[random() % bases.size()].base;
    // The random shift spreads the sizes: without it nearly all values would lie near the ends of
    // the range, and small tick counts would hardly occur.
    const CK_Timestamp ts{static_cast<int64_t>(random()) >> (random() % 64),
                          base};
    const std::string exact = SecondsText(ts, CK_kSecondsExact);
    // The exact text lies right on a tick, so there is nothing to round and every rounding must
    // give that tick back.
    for (const int32_t rounding : ck_test::kRoundings) {
      const auto r = ParseSeconds(exact, base, rounding);
      ASSERT_EQ(r.code, CK_ErrNone) << exact << " at " << base;
      ASSERT_EQ(r.value, ts.ticks) << exact << " at " << base;
    }
    // A tick longer than 1 us: one tick within half a microsecond.
    if (uint64_t{base.num} * 1000000 > base.den) {
      const std::string six = SecondsText(ts, 6);
      const auto r = ParseSeconds(six, base, CK_FrameRound_AsWritten);
      ASSERT_EQ(r.code, CK_ErrNone) << six << " at " << base;
      ASSERT_EQ(r.value, ts.ticks) << six << " at " << base;
    }
  }
}

#if CK_HAVE_BOOST
// Builds each decimal twice from the same digits, as text for the parser and as an exact integer
// over a power of ten for the reference.
TEST(ParseSeconds, RandomDecimalsAgainstTheReference) {
  using ck_test::Big;
  std::mt19937_64 random(11);
  const auto& bases = ck_test::Timebases();
  for (int i = 0; i < 50000; ++i) {
    const CK_Timebase base = bases[random() % bases.size()].base;
    const bool negative = (random() & 1) != 0;
    // Up to 64 bits unsigned, so that some values lie beyond int64 and the range code is tried
    // along with ordinary results.
    const auto whole = random() >> (random() % 64);
    // 0 to 18 places, the most the parser accepts; a 19th is refused as too large.
    const auto decimals = static_cast<int>(random() % 19);
    std::string digits;
    Big fraction = 0;
    for (int d = 0; d < decimals; ++d) {
      const auto digit = static_cast<int>(random() % 10);
      digits += static_cast<char>('0' + digit);
      fraction = fraction * 10 + digit;
    }
    std::string text = (negative ? "-" : "") + std::to_string(whole);
    if (decimals > 0) text += "." + digits;
    Big scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // The number is value / scale: "1.25" gives whole 1, fraction 25 and scale 100, so value 125.
    // The sign is applied after the fraction is added, otherwise -1.25 would become -0.75.
    Big value = Big(whole) * scale + fraction;
    if (negative) value = -value;
    for (const int32_t rounding : ck_test::kRoundings) {
      // Ticks are value * den / (scale * num). "1.25" at 1/90000 is 125 * 90000 / 100 = 112500.
      // The third argument, den, is one unit of the last decimal over the same denominator.
      const auto want = ck_test::Expected(value * base.den, scale * base.num,
                                          Big(base.den), rounding);
      const auto r = ParseSeconds(text, base, rounding);
      if (!want) {
        ASSERT_EQ(r.code, CK_ErrTimestampRange) << text << " at " << base;
      } else {
        ASSERT_EQ(r.code, CK_ErrNone) << text << " at " << base;
        ASSERT_EQ(r.value, *want)
            << text << " at " << base << " " << ck_test::RoundingName(rounding);
      }
    }
  }
}
#endif

// The precision of the text chooses the frame. Frame 2 at 29.97 starts at 0.0667333 s, within half
// a microsecond of "0.066733", so as written gives 2 and floor 1. "1.5" spans 1.45 to 1.55 s,
// where several frames start, and falls back to floor, 44. "0.125122" reaches only 0.1251225,
// short of frame 3 at 0.125125, and stays on 2.
TEST(SecondsToFrame, AsWritten) {
  const CK_Rate r2997 = CK_RATE_29_97;
  const CK_Rate r23976 = CK_RATE_23_976;
  struct Case {
    const char* text;
    CK_Rate rate;
    int32_t rounding;
    int64_t expected;
  };
  const Case cases[] = {
      {"0.066733", r2997, CK_FrameRound_Floor, 1},
      {"0.066733", r2997, CK_FrameRound_AsWritten, 2},
      {"-0.066733", r2997, CK_FrameRound_AsWritten, -2},
      {"1.5", r2997, CK_FrameRound_AsWritten, 44},
      {"1.5", r2997, CK_FrameRound_Floor, 44},
      {"1001/30000", r2997, CK_FrameRound_AsWritten, 1},
      {"1000/30000", r2997, CK_FrameRound_AsWritten, 0},
      {"1", r2997, CK_FrameRound_AsWritten, 29},
      {"0.125122", r23976, CK_FrameRound_AsWritten, 2},
      {"0.125125", r23976, CK_FrameRound_AsWritten, 3},
      // 59.94 frame 1 starts at 0.01668333 s: "0.016683" is half a unit
      // and a third below it, "0.0166835" a sixth above.
      {"0.016683", CK_RATE_59_94, CK_FrameRound_AsWritten, 1},
      {"0.01668", CK_RATE_59_94, CK_FrameRound_AsWritten, 1},
      {"0.0167", CK_RATE_59_94, CK_FrameRound_AsWritten, 1},
      {"0.017", CK_RATE_59_94, CK_FrameRound_AsWritten, 1},
      {"0.02", CK_RATE_59_94, CK_FrameRound_AsWritten, 1},
  };
  for (const Case& c : cases) {
    const auto r = SecondsToFrame(c.text, c.rate, c.rounding);
    EXPECT_EQ(r.code, CK_ErrNone) << c.text;
    EXPECT_EQ(r.value, c.expected) << c.text;
  }
}

// A text printed from rounded ticks: half a tick more either side.
TEST(SecondsToFrame, PrintedFromTicks) {
  const CK_Rate r23976 = CK_RATE_23_976;
  const CK_Timebase k90kBase = k90k;
  EXPECT_EQ(
      SecondsToFrame("0.125122", r23976, CK_FrameRound_AsWritten, &k90kBase)
          .value,
      3);
  // Other roundings do not widen.
  EXPECT_EQ(
      SecondsToFrame("0.125122", r23976, CK_FrameRound_Floor, &k90kBase).value,
      2);
  // An exact fraction printed from a tick stands for half a tick.
  EXPECT_EQ(
      SecondsToFrame("11261/90000", r23976, CK_FrameRound_AsWritten, &k90kBase)
          .value,
      3);
  // Without the timebase the fraction is taken as exact: 11261 is just below the start at
  // 11261.25, so the frame is 2.
  EXPECT_EQ(
      SecondsToFrame("11261/90000", r23976, CK_FrameRound_AsWritten).value, 2);
  const CK_Timebase bad{1, 0};
  EXPECT_EQ(SecondsToFrame("1", r23976, CK_FrameRound_AsWritten, &bad).code,
            CK_ErrBadTimebase);
}

TEST(SecondsToFrame, Refuses) {
  const CK_Rate rate = CK_RATE_25;
  EXPECT_EQ(SecondsToFrame("1", CK_Rate{0, 1}, 0).code, CK_ErrBadRate);
  // The upper end of the rates: 2000 frames a second is refused.
  EXPECT_EQ(SecondsToFrame("1", CK_Rate{2000, 1}, 0).code, CK_ErrBadRate);
  EXPECT_EQ(SecondsToFrame("1", rate, -1).code, CK_ErrBadRounding);
  auto r = SecondsToFrame("1.x", rate, 0);
  EXPECT_EQ(r.code, CK_ErrParseMalformed);
  EXPECT_EQ(r.offset, 2u);
  // Frames beyond CK_kTimecodeFrameMax: INT64_MIN is not a frame.
  r = SecondsToFrame("368934881474191033", rate, 0);  // past INT64_MAX
  // At 25 frames a second this is frame 9223372036854775825, 18 above INT64_MAX.
  EXPECT_EQ(r.code, CK_ErrTimestampRange);
  r = SecondsToFrame("-368934881474191032.32", rate, 0);  // INT64_MIN frames
  EXPECT_EQ(r.code, CK_ErrTimestampRange);
  // The offset is 1 because a range error points at the first digit, after the sign.
  EXPECT_EQ(r.offset, 1u);
  r = SecondsToFrame("-368934881474191032.28", rate, 0);  // -INT64_MAX
  EXPECT_EQ(r.code, CK_ErrNone);
  // The .28 adds 7 frames to 368934881474191032 * 25 = 9223372036854775800, which gives INT64_MAX
  // in size, the last frame allowed; .32 adds 8 and is one too many.
  EXPECT_EQ(r.value, -INT64_MAX);
  int64_t frame = 0;
  // The rate, the output frame and the text are each null in turn, with the other two valid.
  EXPECT_EQ(CK_SecondsTextToFrame(nullptr, "1", 1, 0, nullptr, &frame, nullptr),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_SecondsTextToFrame(&rate, "1", 1, 0, nullptr, nullptr, nullptr),
            CK_ErrNullPointer);
  EXPECT_EQ(
      CK_SecondsTextToFrame(&rate, nullptr, 1, 0, nullptr, &frame, nullptr),
      CK_ErrNullPointer);
}

}  // namespace
