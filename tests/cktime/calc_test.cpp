// Sums and differences of times.
#include <gtest/gtest.h>

#include <string>

#include "calc.h"
#include "core_formats.h"

namespace cktime {
namespace {

// Runs EvaluateSum on whole expressions under formats built by FormatAt, and compares the results
// as exact ratios of seconds, so no rounding can hide in a tolerance. Failing expressions are
// checked by a fragment of their message.
TEST(Calc, SumsOfTimecodesFramesAndSeconds) {
  struct {
    std::string expression;
    Time expected;
  } const cases[] = {
      // (107892 + 17982 - 120) frames of 1001/30000 s
      {"01:00:00;00 + 00:10:00;00 - 120f", Ratio(20979959, 5000)},
      {"1.5s + 1/2", Ratio(2, 1)},
      {"1s - 2s", Ratio(-1, 1)},
      {"-1s - -1s", Ratio(0, 1)},
      {"  3600s  ", Ratio(3600, 1)},
      {"00;01;00;02 - 1f", Ratio(1800799, 30000)},
  };
  const Format format = FormatAt("29.97df");
  for (const auto& c : cases) {
    Time got;
    const Status status = EvaluateSum(c.expression, format, &got);
    ASSERT_TRUE(status.ok()) << c.expression << ": " << status.message;
    EXPECT_TRUE(Equal(got, c.expected))
        << c.expression << " gave " << Text(got);
  }
}

// The format starts at 01:00:00:00, so the first term is a position, 0 s. The second is taken as a
// length of 1 s; read as a position too, it would be -3599 s.
TEST(Calc, LaterTermsAreAmounts) {
  const Format format = FormatAt("30", "01:00:00:00");
  Time got;
  ASSERT_TRUE(EvaluateSum("01:00:00:00 + 00:00:01:00", format, &got).ok());
  EXPECT_TRUE(Equal(got, Ratio(1, 1)));  // 0 + 1 s
}

// Past CK_Time's 19.9 hours at 1001/30000 s a frame.
TEST(Calc, DurationsPastADayStayExact) {
  // Ten hours of drop-frame labels are 1078920 frames, and the sum is three times that, 107999.892
  // s.
  const Format format = FormatAt("29.97df", "", true);
  Time got;
  ASSERT_TRUE(EvaluateSum("20:00:00;00 + 10:00:00;00", format, &got).ok());
  EXPECT_TRUE(Equal(got, Ratio(26999973, 250)));  // 3236760 frames
}

TEST(Calc, Errors) {
  // The last case is 2^63 frames, one more than int64_t holds. In "1s + -" the second sign is the
  // one reported, since no term stands between the two.
  struct {
    std::string expression;
    std::string message;
  } const cases[] = {
      {"", "empty expression"},
      {"1s +", "a term is missing at the end"},
      {"+ 1s", "a term is missing before '+'"},
      {"1s + -", "a term is missing before '-'"},
      {"1s 2s", "expected + or - before \"2s\""},
      {"1s * 2s", "expected + or - before \"*\""},
      {"1s + abc", "\"abc\": not a time"},
      {"1s + 9223372036854775808f", "too large"},
  };
  const Format format = FormatAt("30");
  for (const auto& c : cases) {
    Time got;
    const Status status = EvaluateSum(c.expression, format, &got);
    EXPECT_FALSE(status.ok()) << c.expression;
    EXPECT_NE(status.message.find(c.message), std::string::npos)
        << c.expression << ": " << status.message;
  }
}

}  // namespace
}  // namespace cktime
