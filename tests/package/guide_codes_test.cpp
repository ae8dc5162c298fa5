// The integration guide's table of code ranges (docs/guide.md, "Errors")
// against the library's table of codes: every code but CK_ErrNone lies in
// exactly one of its rows, every range is a run of codes with no gap, and
// every code the guide names has the value and the row it is given.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CK.h"
#include "CK_Names.h"

namespace {

struct Row {
  std::string text;  // the first cell
  std::vector<std::pair<int64_t, int64_t>>
      ranges;  // "A to B", and "N" as N to N
  std::vector<std::pair<int64_t, std::string>> singles;  // "N `Name`"
  std::vector<std::string> names;                        // every `Name`
};

int64_t Number(const std::string& text) { return std::stoll(text, nullptr, 0); }

// The rows of the table whose header is "| Codes | Meaning |".
std::vector<Row> GuideRows() {
  std::ifstream in(std::string(CK_SOURCE_DIR) + "/docs/guide.md");
  std::vector<Row> rows;
  std::string line;
  bool inTable = false;
  const std::regex range("(0x[0-9A-Fa-f]+|[0-9]+) to (0x[0-9A-Fa-f]+|[0-9]+)");
  const std::regex single("(0x[0-9A-Fa-f]+|[0-9]+) `([A-Za-z0-9_]+)`");
  const std::regex name("`([A-Za-z0-9_]+)`");
  while (std::getline(in, line)) {
    if (line.rfind("| Codes | Meaning |", 0) == 0) {
      inTable = true;
      std::getline(in, line);  // |---|---|
      continue;
    }
    if (!inTable) continue;
    if (line.rfind('|', 0) != 0) break;
    Row row;
    row.text = line.substr(1, line.find('|', 1) - 1);
    std::string rest = row.text;
    for (std::smatch m; std::regex_search(rest, m, range);) {
      row.ranges.emplace_back(Number(m[1]), Number(m[2]));
      rest = std::string(m.prefix()) + " " + std::string(m.suffix());
    }
    for (auto m = std::sregex_iterator(rest.begin(), rest.end(), single);
         m != std::sregex_iterator(); ++m) {
      const int64_t value = Number((*m)[1]);
      row.ranges.emplace_back(value, value);
      row.singles.emplace_back(value, (*m)[2]);
    }
    for (auto m = std::sregex_iterator(row.text.begin(), row.text.end(), name);
         m != std::sregex_iterator(); ++m) {
      row.names.push_back((*m)[1]);
    }
    rows.push_back(row);
  }
  return rows;
}

bool InRow(const Row& row, int64_t code) {
  for (const auto& [low, high] : row.ranges) {
    if (low <= code && code <= high) return true;
  }
  return false;
}

class GuideCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    size_t count = 0;
    const CK_NamedCode* table = CK_ResultCodeTable(&count);
    for (size_t i = 0; i < count; ++i) {
      byName_[table[i].cName] = table[i].code;
      byCode_[table[i].code] = table[i].cName;
    }
    rows_ = GuideRows();
    ASSERT_FALSE(rows_.empty()) << "no \"| Codes | Meaning |\" table";
  }

  std::map<std::string, int64_t> byName_;
  std::map<int64_t, std::string> byCode_;
  std::vector<Row> rows_;
};

TEST_F(GuideCodes, EveryCodeButSuccessIsInExactlyOneRow) {
  for (const auto& [code, cName] : byCode_) {
    if (code == CK_ErrNone) continue;  // the sentence above the table
    int rows = 0;
    for (const Row& row : rows_) rows += InRow(row, code) ? 1 : 0;
    EXPECT_EQ(rows, 1) << cName << " (0x" << std::hex << code
                       << ") is in no row of the guide's code table, or in "
                          "several: extend a range or add a row";
  }
}

TEST_F(GuideCodes, EveryRangeIsARunOfCodes) {
  for (const Row& row : rows_) {
    ASSERT_FALSE(row.ranges.empty()) << "a row without codes: " << row.text;
    for (const auto& [low, high] : row.ranges) {
      EXPECT_LE(low, high) << row.text;
      for (int64_t code = low; code <= high; ++code) {
        EXPECT_EQ(byCode_.count(code), 1u)
            << "0x" << std::hex << code << " is in the guide's range but "
            << "not a code: " << row.text;
      }
    }
  }
}

TEST_F(GuideCodes, EveryNamedCodeHasItsValueAndRow) {
  for (const Row& row : rows_) {
    for (const auto& [value, cName] : row.singles) {
      ASSERT_EQ(byName_.count(cName), 1u) << cName << " is not a code";
      EXPECT_EQ(byName_.at(cName), value) << row.text;
    }
    for (const std::string& cName : row.names) {
      ASSERT_EQ(byName_.count(cName), 1u) << cName << " is not a code";
      EXPECT_TRUE(InRow(row, byName_.at(cName))) << cName << ": " << row.text;
    }
  }
}

}  // namespace
