// Delimited lines: fields split, valued and written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv.h"

namespace cktime {
namespace {

std::vector<std::string> Split(std::string_view line, char delimiter = ',') {
  std::vector<std::string> out;
  for (const std::string_view field : SplitFields(line, delimiter)) {
    out.emplace_back(field);
  }
  return out;
}

TEST(Csv, FieldsSplitOutsideQuotes) {
  EXPECT_EQ(Split("a,b,c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Split(""), (std::vector<std::string>{""}));
  EXPECT_EQ(Split("a,,"), (std::vector<std::string>{"a", "", ""}));
  EXPECT_EQ(Split("\"x,y\",2"), (std::vector<std::string>{"\"x,y\"", "2"}));
  EXPECT_EQ(Split("\"say \"\"hi\"\"\",2"),
            (std::vector<std::string>{"\"say \"\"hi\"\"\"", "2"}));
  EXPECT_EQ(Split("a\tb", '\t'), (std::vector<std::string>{"a", "b"}));
}

// A quote opens a quoted field only where the field starts (after white
// space at most); anywhere else it is a byte of the field. A quoted field
// holds delimiters and line breaks.
TEST(Csv, QuotesOpenAQuotedFieldOnlyAtItsStart) {
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"12\" monitor,1s", {"12\" monitor", "1s"}},
      {"a\"b,c\"d", {"a\"b", "c\"d"}},
      {"5'6\",2s,\"x\"", {"5'6\"", "2s", "\"x\""}},
      {" \"x,y\" ,z", {" \"x,y\" ", "z"}},
      {"\"a,b\"c,d", {"\"a,b\"c", "d"}},
      {"\"two\nlines\",1s", {"\"two\nlines\"", "1s"}},
      {"\"\"\"\",\"\"", {"\"\"\"\"", "\"\""}},
      {"\"open,to the end", {"\"open,to the end"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.fields) << c.line;
}

// Whether the bytes so far leave a reader inside a quoted field, where a
// line feed does not end the record.
TEST(Csv, TheStateAfterTheBytesSaysWhetherALineFeedEndsTheRecord) {
  const struct {
    const char* text;
    FieldState state;
  } cases[] = {
      {"", FieldState::kStart},
      {"a,b", FieldState::kBare},
      {"a,", FieldState::kStart},
      {"a,  ", FieldState::kStart},
      {"a,\"x", FieldState::kQuoted},
      {"a,  \"x,y", FieldState::kQuoted},
      {"a,\"x\"", FieldState::kClosed},
      {"a,\"x\"\"", FieldState::kQuoted},  // a doubled quote
      {"a,\"x\"\"\"", FieldState::kClosed},
      {"a,\"x\"y", FieldState::kBare},
      {"a,\"x\"y\"", FieldState::kBare},  // after the closing quote
      {"a,x\"", FieldState::kBare},
      {"\"x\ny", FieldState::kQuoted},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScanFields(c.text, ',', FieldState::kStart), c.state) << c.text;
  }
  // Read in pieces, the state carries over.
  EXPECT_EQ(
      ScanFields("y\",1", ',', ScanFields("a,\"x", ',', FieldState::kStart)),
      FieldState::kBare);
  // The delimiter is the one given: a tab, not a comma.
  EXPECT_EQ(ScanFields("a\t\"x,", '\t', FieldState::kStart),
            FieldState::kQuoted);
  EXPECT_EQ(ScanFields("a,\"x", '\t', FieldState::kStart), FieldState::kBare);
}

TEST(Csv, ValuesLoseTheirQuotes) {
  EXPECT_EQ(FieldValue("plain"), "plain");
  EXPECT_EQ(FieldValue("\"x,y\""), "x,y");
  EXPECT_EQ(FieldValue("\"say \"\"hi\"\"\""), "say \"hi\"");
  EXPECT_EQ(FieldValue(" \"01:00:00:00\" "), "01:00:00:00");
  EXPECT_EQ(FieldValue("\""), "\"");
}

std::string With(std::string_view line, size_t index, std::string_view value,
                 char delimiter = ',') {
  Output out;
  AppendWithField(SplitFields(line, delimiter), index, value, delimiter, out);
  return out.Take();
}

TEST(Csv, TheResultReplacesOrFollowsAndTheRestIsKept) {
  EXPECT_EQ(With("clip \"A\",01:00:00:00,x", 1, "00:00:00:00"),
            "clip \"A\",00:00:00:00,x");
  EXPECT_EQ(With("\"a,b\",1", 2, "r"), "\"a,b\",1,r");
  EXPECT_EQ(With("a;1", 1, "x;y", ';'), "a;\"x;y\"");
  EXPECT_EQ(With("a,1", 1, "say \"hi\""), "a,\"say \"\"hi\"\"\"");
  EXPECT_EQ(With("a,1", 1, ""), "a,");
}

// Text in columns: runs of blanks separate, blanks at the ends separate
// nothing, quotes are bytes.
TEST(Csv, BlanksSplitAtRunsOfSpacesAndTabs) {
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"001  AX       V     C        01:00:00:00",
       {"001", "AX", "V", "C", "01:00:00:00"}},
      {"  a\t \tb  ", {"a", "b"}},
      {"", {}},
      {" \t ", {}},
      {"\"A B\" c", {"\"A", "B\"", "c"}},
      {"a,b c", {"a,b", "c"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const std::string_view field : SplitBlankFields(c.line)) {
      got.emplace_back(field);
    }
    EXPECT_EQ(got, c.fields) << c.line;
  }
}

std::string WithBlanks(std::string_view line, size_t index,
                       std::string_view value) {
  CsvOptions options;
  options.blanks = true;
  Output out;
  AppendRecordWithField(line, RecordFields(line, options), index, value,
                        options, out);
  return out.Take();
}

// The field is replaced in place: every other byte stays, the runs of
// blanks too. An added field follows a blank.
TEST(Csv, BlanksKeepEveryOtherByte) {
  EXPECT_EQ(WithBlanks("001  AX  V  C  01:00:00:00 01:00:05:00", 4, "90000"),
            "001  AX  V  C  90000 01:00:05:00");
  EXPECT_EQ(WithBlanks("  a\tb  ", 1, "x"), "  a\tx  ");
  EXPECT_EQ(WithBlanks("a b", 2, "c"), "a b c");
  EXPECT_EQ(WithBlanks("a b  ", 2, "c"), "a b  c");
  EXPECT_EQ(WithBlanks("a b", 2, ""), "a b");
  EXPECT_EQ(WithBlanks("a b", 0, ""), " b");
}

}  // namespace
}  // namespace cktime
