// Frame rates as users write them.
#include <gtest/gtest.h>

#include <string>

#include "CK.h"
#include "format.h"
#include "rate.h"

namespace cktime {
namespace {

// Pairs a frame rate as typed with the exact fraction and the drop-frame choice that ParseRate
// must give for it. The tests that follow feed tables of such cases, or local ones with extra
// columns, through ParseRate, Resolve, LegacyNtscRate and RateWithTimebase. Numerators and
// denominators are compared one by one, so an equal but unreduced fraction fails: "50/2" has to
// come back as 25/1.
struct RateCase {
  std::string text;
  CK_Rate exact;
  DropChoice drop;
};

// Takes a half-open pointer range so that tables of different lengths share one loop. ASSERT_TRUE
// returns from this function alone, so a text that fails to parse skips the cases after it, while
// a wrong field is reported and the loop goes on.
void ExpectRates(const RateCase* begin, const RateCase* end) {
  for (const RateCase* c = begin; c != end; ++c) {
    Rate rate;
    const Status status = ParseRate(c->text, &rate);
    ASSERT_TRUE(status.ok()) << c->text << ": " << status.message;
    EXPECT_EQ(rate.exact.num, c->exact.num) << c->text;
    EXPECT_EQ(rate.exact.den, c->exact.den) << c->text;
    EXPECT_EQ(rate.drop, c->drop) << c->text;
  }
}

// Trailing zeros, the case of the suffix and the form, decimal or fraction, make no difference to
// the rate. Two decimals serve as well as three: 24000/1001 is 23.97602, so both "23.976" and
// "23.98" stand for it.
TEST(Rate, NtscRatesInEveryWritingAreTheExact1001Rates) {
  const RateCase cases[] = {
      {"29.97", {30000, 1001}, DropChoice::kUnset},
      {"30000/1001", {30000, 1001}, DropChoice::kUnset},
      {"29.970", {30000, 1001}, DropChoice::kUnset},
      {"29.97df", {30000, 1001}, DropChoice::kDropFrame},
      {"29.97NDF", {30000, 1001}, DropChoice::kNonDrop},
      {"59.94", {60000, 1001}, DropChoice::kUnset},
      {"60000/1001", {60000, 1001}, DropChoice::kUnset},
      {"59.94ndf", {60000, 1001}, DropChoice::kNonDrop},
      {"23.976", {24000, 1001}, DropChoice::kUnset},
      {"23.98", {24000, 1001}, DropChoice::kUnset},
      {"24000/1001", {24000, 1001}, DropChoice::kUnset},
      {"47.952", {48000, 1001}, DropChoice::kUnset},
      {"119.88df", {120000, 1001}, DropChoice::kDropFrame},
      {"119.88DF", {120000, 1001}, DropChoice::kDropFrame},
  };
  ExpectRates(std::begin(cases), std::end(cases));
}

// 30000/1001 * 65536 = 1964115.96: rounded, 1964116, two units above the
// display's 29.97 and outside the one-unit window in which its timecode is
// NTSC. Taken naively, 30000/1001 would show 30 fps timecode; every
// writing of it here stays 30000/1001.
TEST(Rate, TheFractionIsNotRoundedIntoThe30FpsTrap) {
  const RateCase cases[] = {
      {"30000/1001", {30000, 1001}, DropChoice::kUnset},
      {"1964116", {30000, 1001}, DropChoice::kUnset},
      {"1964116df", {30000, 1001}, DropChoice::kDropFrame},
      {"60000/1001", {60000, 1001}, DropChoice::kUnset},
      {"24000/1001", {24000, 1001}, DropChoice::kUnset},
  };
  ExpectRates(std::begin(cases), std::end(cases));
}

// A ratio is kept as its terms say: "2997/100" stays 2997/100, although the decimal "29.97"
// becomes 30000/1001. An ndf suffix is accepted at 25, which has no drop-frame, because it asks
// for nothing the rate lacks.
TEST(Rate, OtherRatesAreExact) {
  const RateCase cases[] = {
      {"25", {25, 1}, DropChoice::kUnset},
      {"30", {30, 1}, DropChoice::kUnset},
      {"24", {24, 1}, DropChoice::kUnset},
      {"120", {120, 1}, DropChoice::kUnset},
      {"1000", {1000, 1}, DropChoice::kUnset},
      {"12.5", {25, 2}, DropChoice::kUnset},
      {"50/2", {25, 1}, DropChoice::kUnset},
      {"29.9", {299, 10}, DropChoice::kUnset},
      {"2997/100", {2997, 100}, DropChoice::kUnset},
      {" 25 ", {25, 1}, DropChoice::kUnset},
      {"25ndf", {25, 1}, DropChoice::kNonDrop},
  };
  ExpectRates(std::begin(cases), std::end(cases));
}

TEST(Rate, FixedPointGivenDirectly) {
  const RateCase cases[] = {
      {"1964114", {30000, 1001}, DropChoice::kUnset},
      {"0x1DF852", {30000, 1001}, DropChoice::kUnset},
      {"0x1df852df", {30000, 1001}, DropChoice::kDropFrame},
      {"65536", {1, 1}, DropChoice::kUnset},
      {"1638400", {25, 1}, DropChoice::kUnset},
      {"98304", {3, 2}, DropChoice::kUnset},
      {"3928228", {60000, 1001}, DropChoice::kUnset},
  };
  ExpectRates(std::begin(cases), std::end(cases));
}

// Whole numbers leave a gap between the two readings: 1000 is still frames per second and 65536 is
// already 16.16 for 1 fps, so 1001 and 65535 are neither. Rates under 1 fps are refused in each
// form here, 0x8000 being 0.5 in 16.16. The df suffix fails at 25, 30 and 23.976, which have no
// drop-frame.
TEST(Rate, RefusedRates) {
  for (const char* text :
       {"",     "abc",        "0",       "0/1",         "-25",      "25/0",
        "1001", "65535",      "1000.5",  "1/70000000",  "0x0",      "0x8000",
        "0.5",  "0x80000000", "29.97.1", "25df",        "23.976df", "29,97",
        "1e3",  "df",         "30df",    "0.0000000001"}) {
    Rate rate;
    EXPECT_FALSE(ParseRate(text, &rate).ok()) << text;
  }
}

// Text that is no rate names the byte where it stops being one, counted
// in the text as typed (white space before it included), in the words
// every face of the library gives these codes.
TEST(Rate, MalformedTextNamesTheByteInTheSharedWords) {
  const std::string notARate = ": write 25, 29.97, 29.97df or 30000/1001";
  // Messages are compared whole, so a change of wording must be made here too. Offsets count from
  // zero and may point just past the text, as byte 3 does for "25/". In " 0x123456789" byte 11 is
  // the ninth digit, one more than 16.16 takes. A term that is too large is named by its first
  // byte: 6 for the denominator after "30000/".
  const struct {
    const char* text;
    int32_t code;
    std::string message;
  } cases[] = {
      {"x", CK_ErrParseMalformed, "not a frame rate at byte 0" + notARate},
      {"29.97xx", CK_ErrParseMalformed,
       "not a frame rate at byte 5" + notARate},
      {"  2x", CK_ErrParseMalformed, "not a frame rate at byte 3" + notARate},
      {"25/", CK_ErrParseMalformed, "not a frame rate at byte 3" + notARate},
      {"", CK_ErrParseEmpty, "not a frame rate at byte 0" + notARate},
      {"0x1DZ852", CK_ErrParseMalformed,
       "not a frame rate at byte 4" + notARate +
           " (16.16 in hexadecimal is 0x and one to eight digits: 0x1DF852)"},
      {" 0x123456789", CK_ErrParseMalformed,
       "not a frame rate at byte 11" + notARate +
           " (16.16 in hexadecimal is 0x and one to eight digits: 0x1DF852)"},
      {"30000/10010000000000", CK_ErrParseTooLarge,
       "a rate's numerator or denominator is beyond 32 bits (at byte 6)"},
      {"99999999999999999999", CK_ErrParseTooLarge,
       "a rate's numerator or denominator is beyond 32 bits (at byte 0)"},
      {" 5000000000", CK_ErrParseTooLarge,
       "a rate's numerator or denominator is beyond 32 bits (at byte 1)"},
  };
  for (const auto& c : cases) {
    Rate rate;
    const Status status = ParseRate(c.text, &rate);
    EXPECT_EQ(status.code, c.code) << c.text;
    EXPECT_EQ(status.message, c.message) << c.text;
  }
}

// A denominator of 1001 is not enough: 24000/1001 has no drop-frame. Nor is it required, since
// 2997/100 has it.
TEST(Rate, DropFrameAtTheNtscRatesAlone) {
  EXPECT_TRUE(HasDropFrame(CK_Rate{30000, 1001}));
  EXPECT_TRUE(HasDropFrame(CK_Rate{60000, 1001}));
  EXPECT_TRUE(HasDropFrame(CK_Rate{120000, 1001}));
  EXPECT_TRUE(HasDropFrame(CK_Rate{2997, 100}));
  EXPECT_FALSE(HasDropFrame(CK_Rate{24000, 1001}));
  EXPECT_FALSE(HasDropFrame(CK_Rate{30, 1}));
  EXPECT_FALSE(HasDropFrame(CK_Rate{25, 1}));
}

// Which rates have drop-frame, as the library decides it: the NTSC rates,
// n x 30000/1001 and the display's n x 2997/100, where it is the default;
// everywhere else the labels are non-drop, and drop-frame asked (--df, or
// a df suffix) is CK_ErrNoDropFrame.
TEST(Rate, DropFrameEligibilityByDefaultAndWhenAsked) {
  // 30000/143 is 210000/1001 with the common factor 7 taken out, so eligibility can't be decided
  // by looking for 1001 in the denominator.
  const struct {
    const char* rate;
    bool dropFrame;
  } cases[] = {
      {"30000/1001", true},  {"60000/1001", true}, {"120000/1001", true},
      {"240000/1001", true}, {"29.97", true},      {"2997/100", true},
      {"2997/50", true},     {"30000/143", true},  // 7 x 29.97
      {"30", false},         {"60", false},        {"30.01", false},
      {"29.98", false},      {"29.976", false},    {"29.5", false},
      {"59.9", false},       {"119.9", false},     {"24000/1001", false},
  };
  for (const auto& c : cases) {
    Rate rate;
    ASSERT_TRUE(ParseRate(c.rate, &rate).ok()) << c.rate;
    // Left as constructed, the options express no wish about drop-frame, so this first Resolve
    // shows the default for the rate.
    FormatOptions options;
    options.rate = rate;
    Format format;
    ASSERT_TRUE(Resolve(options, Rounding::kFormat, &format).ok()) << c.rate;
    EXPECT_EQ(format.dropFrame, c.dropFrame) << c.rate << ", default";
    EXPECT_STREQ(ModeName(format), c.dropFrame ? "drop-frame" : "non-drop")
        << c.rate;

    // Setting false differs from leaving the field alone: 30 resolved to non-drop just above, but
    // is refused once drop-frame is asked for.
    options.nonDrop = false;  // --df
    const Status asked = Resolve(options, Rounding::kFormat, &format);
    EXPECT_EQ(asked.code, c.dropFrame ? 0 : CK_ErrNoDropFrame)
        << c.rate << " --df: " << asked.message;
    // The resolved format is looked at only after success; after a refusal the message is what
    // counts.
    if (c.dropFrame) {
      EXPECT_TRUE(format.dropFrame) << c.rate << " --df";
    } else {
      EXPECT_NE(asked.message.find("n x 30000/1001"), std::string::npos)
          << asked.message;
    }

    // With the suffix the refusal comes from ParseRate itself, before any Resolve. This parse
    // writes to rate, while the Resolve below still works from options.rate, set earlier from the
    // text without a suffix.
    const std::string suffixed = std::string(c.rate) + "df";
    const Status parsed = ParseRate(suffixed, &rate);
    EXPECT_EQ(parsed.code, c.dropFrame ? 0 : CK_ErrNoDropFrame) << suffixed;

    options.nonDrop = true;  // --ndf: non-drop everywhere
    ASSERT_TRUE(Resolve(options, Rounding::kFormat, &format).ok()) << c.rate;
    EXPECT_FALSE(format.dropFrame) << c.rate << " --ndf";
    // ModeName tells apart non-drop by choice and non-drop by necessity: 29.97 with --ndf is
    // "ntsc-non-drop", 25 or 30 is plain "non-drop".
    EXPECT_STREQ(ModeName(format), c.dropFrame ? "ntsc-non-drop" : "non-drop")
        << c.rate << " --ndf";
  }
}

// A decimal typed near a standard rate but equal to none names the rate
// probably meant; standard rates in any writing, ratios, 16.16 values and
// rates far from any do not.
TEST(Rate, ADecimalNearAStandardRateNamesTheRateMeant) {
  // Nearness decides: 23.97 is 0.006 below 24000/1001 and gets a suggestion, while 29.5 is 0.47
  // below 30000/1001 and gets none. The form counts as well, since 2397/100 is the same value as
  // 23.97 but draws no suggestion as a ratio.
  const struct {
    const char* text;
    CK_Rate meant;  // {0, 0}: none
  } cases[] = {
      {"23.97", {24000, 1001}}, {"29.976", {30000, 1001}},
      {"59.9", {60000, 1001}},  {"119.9", {120000, 1001}},
      {"29.98", {30000, 1001}}, {"30.01", {30, 1}},
      {"47.9", {48000, 1001}},  {" 23.97ndf ", {24000, 1001}},
      {"29.97", {0, 0}},        {"23.98", {0, 0}},
      {"59.940", {0, 0}},       {"24.0", {0, 0}},
      {"29.5", {0, 0}},         {"12.5", {0, 0}},
      {"2397/100", {0, 0}},     {"25", {0, 0}},
      {"1964114", {0, 0}},      {"0x1DF852", {0, 0}},
  };
  for (const auto& c : cases) {
    Rate rate;
    ASSERT_TRUE(ParseRate(c.text, &rate).ok()) << c.text;
    // No rate has a numerator of 0, so it can mark the cases without a suggestion. They must leave
    // meant empty, and the loop has to move on before the lines below dereference it.
    if (c.meant.num == 0) {
      EXPECT_FALSE(rate.meant) << c.text;
      EXPECT_EQ(NearRateWarning("-r", rate), "") << c.text;
      continue;
    }
    ASSERT_TRUE(rate.meant) << c.text;
    EXPECT_EQ(rate.meant->num, c.meant.num) << c.text;
    EXPECT_EQ(rate.meant->den, c.meant.den) << c.text;
  }
  // The suggestion never replaces what was typed: exact stays 2397/100 and only the warning
  // mentions 24000/1001. The first argument of NearRateWarning opens the message, so the user sees
  // which option it concerns.
  Rate rate;
  ASSERT_TRUE(ParseRate("23.97", &rate).ok());
  EXPECT_EQ(rate.exact.num, 2397u);  // used as typed
  EXPECT_EQ(rate.exact.den, 100u);
  EXPECT_EQ(NearRateWarning("-r", rate),
            "-r 23.97 is 2397/100 fps; did you mean 23.976 (24000/1001)? "
            "(used as typed; --exact-rate silences this)");
}

// The refusal names the rate as given and the rates that have drop-frame.
TEST(Rate, NoDropFrameNamesTheRate) {
  Rate rate;
  // 29.976 is 29976/1000, which reduces by 8 to the 3747/125 looked for in the message.
  const Status status = ParseRate("29.976df", &rate);
  EXPECT_EQ(status.code, CK_ErrNoDropFrame);
  EXPECT_NE(status.message.find("3747/125 (29.976 fps)"), std::string::npos)
      << status.message;
  EXPECT_NE(status.message.find("leave out --df"), std::string::npos)
      << status.message;
}

TEST(Rate, TheDisplaysNtscRatesForLegacyNtsc) {
  // An NTSC rate n x 1000/1001 becomes n x 999/1000: 24000/1001 turns into 24 x 0.999 = 23.976, or
  // 2997/125. Taken the same way, 1000 fps would become 999.999, so whole rates must be left as
  // they are.
  const struct {
    CK_Rate rate;
    CK_Rate legacy;
  } cases[] = {
      {{30000, 1001}, {2997, 100}},
      {{60000, 1001}, {2997, 50}},
      {{24000, 1001}, {2997, 125}},
      {{120000, 1001}, {2997, 25}},
      {{25, 1}, {25, 1}},
      {{2997, 100}, {2997, 100}},
      // 7 x 29.97, whose 1001 is reduced away: 7 x 2997/100.
      {{30000, 143}, {20979, 100}},
      // Whole rates are no 1001 rates, 1000 fps (1001 x 1000/1001) too.
      {{1000, 1}, {1000, 1}},
  };
  for (const auto& c : cases) {
    const CK_Rate got = LegacyNtscRate(c.rate);
    EXPECT_EQ(got.num, c.legacy.num) << c.rate.num << "/" << c.rate.den;
    EXPECT_EQ(got.den, c.legacy.den) << c.rate.num << "/" << c.rate.den;
  }
}

// Every NTSC rate, n x 30000/1001, keeps drop-frame on the display's grid,
// n x 2997/100, where the library has it too.
TEST(Rate, LegacyNtscKeepsDropFrameAtEveryNtscRate) {
  // The multiples 7, 11 and 13 matter most, being the factors of 1001: at n = 11 the rate reduces
  // to 30000/91. The last, n = 33, is about 989 fps; 34 would pass 1000.
  for (int64_t n = 1; n <= 33; ++n) {
    CK_Rate rate{};
    ASSERT_EQ(CK_RateMake(n * 30000, 1001, &rate), CK_ErrNone) << n;
    const CK_Rate legacy = LegacyNtscRate(rate);
    // Built with CK_RateMake like the input, so that the terms can be compared directly.
    CK_Rate expected{};
    ASSERT_EQ(CK_RateMake(n * 2997, 100, &expected), CK_ErrNone) << n;
    EXPECT_EQ(legacy.num, expected.num) << n;
    EXPECT_EQ(legacy.den, expected.den) << n;
    EXPECT_TRUE(HasDropFrame(legacy)) << n;
  }
}

// --timebase keeps a 1001 rate a 1001 rate, 7 x 29.97 among them.
TEST(Rate, TimebaseKeepsThe1001Family) {
  // The new rate has the given number of labels a second and keeps the family of the old one:
  // 24000/1001 at 30 labels gives 30 x 1000/1001, while 25 gives a whole 30. 1000 fps at 10 labels
  // must give 10/1, though 1000 is also 1001 x 1000/1001.
  const struct {
    CK_Rate rate;
    int64_t labels;
    CK_Rate expected;
  } cases[] = {
      {{24000, 1001}, 30, {30000, 1001}},
      {{30000, 143}, 30, {30000, 1001}},
      {{25, 1}, 30, {30, 1}},
      {{1000, 1}, 10, {10, 1}},
  };
  for (const auto& c : cases) {
    CK_Rate got{};
    ASSERT_TRUE(RateWithTimebase(c.rate, c.labels, &got).ok());
    EXPECT_EQ(got.num, c.expected.num) << c.rate.num << "/" << c.rate.den;
    EXPECT_EQ(got.den, c.expected.den) << c.rate.num << "/" << c.rate.den;
  }
}

}  // namespace
}  // namespace cktime
