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

}  // namespace
}  // namespace cktime
