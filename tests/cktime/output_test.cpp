// Output text: exact decimals and JSON strings.
#include <gtest/gtest.h>

#include <string>

#include "output.h"

namespace cktime {
namespace {

std::string Decimal(int64_t value, uint64_t scale) {
  Output out;
  out.AppendDecimal(value, scale);
  return out.Take();
}

TEST(Output, DecimalsAreRoundedHalfAwayAndTrimmed) {
  EXPECT_EQ(Decimal(3600, 1), "3600");
  EXPECT_EQ(Decimal(1001, 30000), "0.033366667");
  EXPECT_EQ(Decimal(-3, 2), "-1.5");
  EXPECT_EQ(Decimal(1, 3), "0.333333333");
  EXPECT_EQ(Decimal(2, 3), "0.666666667");
  EXPECT_EQ(Decimal(-2, 3), "-0.666666667");
  EXPECT_EQ(Decimal(19999999999, 10000000000), "2");  // carries over
  EXPECT_EQ(Decimal(-1, 3000000000), "0");            // no "-0"
  EXPECT_EQ(Decimal(0, 7), "0");
  EXPECT_EQ(Decimal(INT32_MIN, 1), "-2147483648");
  EXPECT_EQ(Decimal(1, 0), "nan");
}

TEST(Output, JsonStringsAreEscapedToAscii) {
  Output out;
  out.AppendJsonString(std::string("a\"b\\c\n\x01\xff", 8));
  EXPECT_EQ(out.Take(), "\"a\\\"b\\\\c\\u000a\\u0001\\u00ff\"");
}

TEST(Output, RatiosAsHeld) {
  Output out;
  out.AppendRatio(CK_Time{-100, 2997});
  out.Append(' ');
  out.AppendTimeJson(CK_Time{1, 2});
  EXPECT_EQ(out.Take(), "-100/2997 {\"value\":1,\"scale\":2}");
}

}  // namespace
}  // namespace cktime
