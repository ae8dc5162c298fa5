// Output text: exact decimals and JSON strings.
#include <gtest/gtest.h>

#include <string>

#include "output.h"

namespace cktime {
namespace {

std::string Decimal(Int128 value, Int128 scale) {
  Output out;
  out.AppendDecimal(value, scale);
  return out.Take();
}

std::string Json(std::string_view text) {
  Output out;
  out.AppendJsonString(text);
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

TEST(Output, NumbersPast64Bits) {
  const Int128 big = Int128{1} << 94;
  Output out;
  out.AppendInt(big);
  out.Append(' ');
  out.AppendInt(-big);
  out.Append(' ');
  out.AppendDecimal(big, 3);
  EXPECT_EQ(out.Take(),
            "19807040628566084398385987584 -19807040628566084398385987584 "
            "6602346876188694799461995861.333333333");
}

TEST(Output, JsonStringsEscapeControlBytesAndBadUtf8) {
  EXPECT_EQ(Json(std::string("a\"b\\c\n\x01\xff", 8)),
            "\"a\\\"b\\\\c\\u000a\\u0001\\u00ff\"");
}

TEST(Output, JsonStringsKeepUtf8AsUtf8) {
  EXPECT_EQ(Json("caf\xc3\xa9"), "\"caf\xc3\xa9\"");            // é
  EXPECT_EQ(Json("\xe2\x82\xac"), "\"\xe2\x82\xac\"");          // €
  EXPECT_EQ(Json("\xf0\x9f\x8e\xac"), "\"\xf0\x9f\x8e\xac\"");  // U+1F3AC
  // Not well formed: overlong, a surrogate, cut short, a lone trail byte.
  EXPECT_EQ(Json("\xc0\xaf"), "\"\\u00c0\\u00af\"");
  EXPECT_EQ(Json("\xed\xa0\x80"), "\"\\u00ed\\u00a0\\u0080\"");
  EXPECT_EQ(Json("\xe2\x82"), "\"\\u00e2\\u0082\"");
  EXPECT_EQ(Json("\x80"), "\"\\u0080\"");
}

// A string that is not UTF-8 reads as Latin-1 in JSON, which does not
// give its bytes back (0xFF and the UTF-8 of U+00FF read alike): the
// member then has its bytes beside it in hexadecimal, and only then.
TEST(Output, JsonMembersOfTextThatIsNotUtf8CarryItsBytes) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"\xff", R"({"input":"\u00ff","inputHex":"ff","line":1})"},
      {"\xc3\xbf", "{\"input\":\"\xc3\xbf\",\"line\":1}"},
      {std::string("1s\0", 3), R"({"input":"1s\u0000","line":1})"},
      {"a\n\x7f", R"({"input":"a\u000a\u007f","line":1})"},
      {"\xe2\x82", R"({"input":"\u00e2\u0082","inputHex":"e282","line":1})"},
      {"", R"({"input":"","line":1})"},
  };
  for (const auto& c : cases) {
    Output out;
    JsonObject(out).String("input", c.text).Int("line", 1).End();
    EXPECT_EQ(out.Take(), c.json) << c.json;
  }
  Output out;
  EXPECT_FALSE(out.AppendJsonString("\x80"));
  EXPECT_TRUE(out.AppendJsonString("caf\xc3\xa9\x01"));
}

TEST(Output, RatiosAsHeld) {
  Output out;
  out.AppendRatio(CK_Time{-100, 2997});
  out.Append(' ');
  out.AppendTimeJson(CK_Time{1, 2});
  EXPECT_EQ(out.Take(), "-100/2997 {\"value\":1,\"scale\":2}");
}

// Text written in place joins the text around it, across the buffer's
// growth; a write of nothing appends nothing, and Take starts afresh.
TEST(Output, TextWrittenInPlace) {
  Output out;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    out.Append('<');
    const size_t n = out.AppendInPlace(40, [i](char* at) -> size_t {
      if (i % 3 == 0) return 0;
      const std::string text = std::to_string(i);
      text.copy(at, text.size());
      return text.size();
    });
    out.Append(">");
    expected += '<' + (i % 3 == 0 ? std::string() : std::to_string(i)) + '>';
    EXPECT_EQ(n, i % 3 == 0 ? 0 : std::to_string(i).size());
  }
  EXPECT_EQ(out.Take(), expected);
  out.Append("again");
  EXPECT_EQ(out.Take(), "again");
}

}  // namespace
}  // namespace cktime
