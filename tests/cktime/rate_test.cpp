// Frame rates as users write them.
#include <gtest/gtest.h>

#include <string>

#include "CK.h"
#include "rate.h"

namespace cktime {
namespace {

struct RateCase {
  std::string text;
  long fixed;
  DropChoice drop;
};

TEST(Rate, NtscRatesInEveryWritingGiveTheLibrarysValues) {
  const RateCase cases[] = {
      {"29.97", CK_kFixedRate2997, DropChoice::kUnset},
      {"30000/1001", CK_kFixedRate2997, DropChoice::kUnset},
      {"29.970", CK_kFixedRate2997, DropChoice::kUnset},
      {"29.97df", CK_kFixedRate2997, DropChoice::kDropFrame},
      {"29.97NDF", CK_kFixedRate2997, DropChoice::kNonDrop},
      {"59.94", CK_kFixedRate5994, DropChoice::kUnset},
      {"60000/1001", CK_kFixedRate5994, DropChoice::kUnset},
      {"59.94ndf", CK_kFixedRate5994, DropChoice::kNonDrop},
      {"23.976", CK_kFixedRate23976, DropChoice::kUnset},
      {"23.98", CK_kFixedRate23976, DropChoice::kUnset},
      {"24000/1001", CK_kFixedRate23976, DropChoice::kUnset},
  };
  for (const RateCase& c : cases) {
    Rate rate;
    ASSERT_TRUE(ParseRate(c.text, &rate).ok()) << c.text;
    EXPECT_EQ(rate.fixed, c.fixed) << c.text;
    EXPECT_EQ(rate.drop, c.drop) << c.text;
  }
}

// 30000/1001 * 65536 = 1964115.96: rounded, 1964116, two units above the
// library's 29.97 and outside the one-unit window in which timecode is
// NTSC. Taken naively, 30000/1001 would show 30 fps timecode.
TEST(Rate, TheFractionIsNotRoundedIntoThe30FpsTrap) {
  Rate rate;
  ASSERT_TRUE(ParseRate("30000/1001", &rate).ok());
  EXPECT_EQ(rate.fixed, CK_kFixedRate2997);
  EXPECT_NE(rate.fixed, 1964116);
  ASSERT_TRUE(ParseRate("60000/1001", &rate).ok());
  EXPECT_EQ(rate.fixed, CK_kFixedRate5994);
  ASSERT_TRUE(ParseRate("24000/1001", &rate).ok());
  EXPECT_EQ(rate.fixed, CK_kFixedRate23976);
}

TEST(Rate, OtherRatesRoundToNearest16Dot16) {
  const RateCase cases[] = {
      {"25", 25L * 65536, DropChoice::kUnset},
      {"30", 30L * 65536, DropChoice::kUnset},
      {"24", 24L * 65536, DropChoice::kUnset},
      {"1000", 1000L * 65536, DropChoice::kUnset},
      {"12.5", 819200, DropChoice::kUnset},
      {"50/2", 25L * 65536, DropChoice::kUnset},
      {"47.952", 3142582, DropChoice::kUnset},  // 3142582.27
      {"0.5", 32768, DropChoice::kUnset},
      {" 25 ", 25L * 65536, DropChoice::kUnset},
      {"25ndf", 25L * 65536, DropChoice::kNonDrop},
  };
  for (const RateCase& c : cases) {
    Rate rate;
    ASSERT_TRUE(ParseRate(c.text, &rate).ok()) << c.text;
    EXPECT_EQ(rate.fixed, c.fixed) << c.text;
    EXPECT_EQ(rate.drop, c.drop) << c.text;
  }
}

TEST(Rate, FixedPointGivenDirectly) {
  const RateCase cases[] = {
      {"1964114", 1964114, DropChoice::kUnset},
      {"1964116", 1964116, DropChoice::kUnset},  // as asked: not NTSC
      {"0x1DF852", 0x1DF852, DropChoice::kUnset},
      {"0x1df852df", 0x1DF852, DropChoice::kDropFrame},
      {"65536", 65536, DropChoice::kUnset},
      {"0x8000", 0x8000, DropChoice::kUnset},
  };
  for (const RateCase& c : cases) {
    Rate rate;
    ASSERT_TRUE(ParseRate(c.text, &rate).ok()) << c.text;
    EXPECT_EQ(rate.fixed, c.fixed) << c.text;
    EXPECT_EQ(rate.drop, c.drop) << c.text;
  }
}

TEST(Rate, RefusedRates) {
  for (const char* text :
       {"",          "abc",        "0",       "0/1",    "-25",
        "25/0",      "1001",       "65535",   "1000.5", "1/70000000",
        "0x0",       "0x80000000", "29.97.1", "25df",   "23.976df",
        "1964116df", "29,97",      "1e3",     "df",     "0.0000000001"}) {
    Rate rate;
    EXPECT_FALSE(ParseRate(text, &rate).ok()) << text;
  }
}

}  // namespace
}  // namespace cktime
