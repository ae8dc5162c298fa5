// Sums and differences of times.
#include <gtest/gtest.h>

#include <string>

#include "calc.h"
#include "core_formats.h"

namespace cktime {
namespace {

TEST(Calc, SumsOfTimecodesFramesAndSeconds) {
  struct {
    std::string expression;
    CK_Time expected;
  } const cases[] = {
      // 3600 + 600 - 120 * 100/2997 = 4191800/999
      {"01:00:00;00 + 00:10:00;00 - 120f", {4191800, 999}},
      {"1.5 + 1/2", {2, 1}},
      {"1 - 2", {-1, 1}},
      {"-1 - -1", {0, 1}},
      {"  3600  ", {3600, 1}},
      {"00;01;00;02 - 1f", {179900, 2997}},
  };
  const Format format = FormatAt("29.97df");
  for (const auto& c : cases) {
    CK_Time got{};
    const Status status = EvaluateSum(c.expression, format, &got);
    ASSERT_TRUE(status.ok()) << c.expression << ": " << status.message;
    EXPECT_TRUE(SameTime(got, c.expected))
        << c.expression << " gave " << got.value << "/" << got.scale;
  }
}

TEST(Calc, LaterTermsAreAmounts) {
  const Format format = FormatAt("30", "01:00:00:00");
  CK_Time got{};
  ASSERT_TRUE(EvaluateSum("01:00:00:00 + 00:00:01:00", format, &got).ok());
  EXPECT_TRUE(SameTime(got, CK_Time{1, 1}));  // 0 + 1 s
}

TEST(Calc, Errors) {
  struct {
    std::string expression;
    std::string message;
  } const cases[] = {
      {"", "empty expression"},
      {"1 +", "a term is missing at the end"},
      {"+ 1", "a term is missing before '+'"},
      {"1 + -", "a term is missing before '-'"},
      {"1 2", "expected + or - before \"2\""},
      {"1 * 2", "expected + or - before \"*\""},
      {"1 + abc", "\"abc\": not a time"},
      {"2147483647 + 1", "does not fit"},
  };
  const Format format = FormatAt("30");
  for (const auto& c : cases) {
    CK_Time got{};
    const Status status = EvaluateSum(c.expression, format, &got);
    EXPECT_FALSE(status.ok()) << c.expression;
    EXPECT_NE(status.message.find(c.message), std::string::npos)
        << c.expression << ": " << status.message;
  }
}

}  // namespace
}  // namespace cktime
