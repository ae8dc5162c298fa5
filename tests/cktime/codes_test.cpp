// The names of codes: every entry of the library's table under its C
// name, the tool's own codes beside them in a range of their own, and no
// name for anything else.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "CK_Names.h"
#include "CK_Timecode.h"
#include "codes.h"

namespace cktime {
namespace {

struct ToolName {
  int32_t code;
  const char* name;
};

// The tool's own codes (codes.h), the one list of them.
constexpr ToolName kToolNames[] = {{kErrLineTooLong, "cktime_ErrLineTooLong"},
                                   {kErrNoField, "cktime_ErrNoField"},
                                   {kErrBadItem, "cktime_ErrBadItem"},
                                   {kErrNoSum, "cktime_ErrNoSum"},
                                   {kErrOpenQuote, "cktime_ErrOpenQuote"}};

std::vector<CK_NamedCode> LibraryCodes() {
  size_t count = 0;
  const CK_NamedCode* table = CK_ResultCodeTable(&count);
  return {table, table + count};
}

TEST(Codes, EveryEntryOfTheLibrarysTableUnderItsCName) {
  const std::vector<CK_NamedCode> codes = LibraryCodes();
  ASSERT_FALSE(codes.empty());
  for (const CK_NamedCode& entry : codes) {
    EXPECT_STREQ(CodeName(entry.code), entry.cName) << std::hex << entry.code;
  }
}

TEST(Codes, TheToolsOwnCodesLieApartFromTheLibrarys) {
  for (const ToolName& tool : kToolNames) {
    EXPECT_STREQ(CodeName(tool.code), tool.name);
    EXPECT_EQ(tool.code & ~0xFF, 0x7F00) << std::hex << tool.code;
    EXPECT_EQ(CK_ErrorName(tool.code), nullptr) << std::hex << tool.code;
  }
  for (const CK_NamedCode& entry : LibraryCodes()) {
    EXPECT_NE(entry.code & ~0xFF, 0x7F00) << entry.cName;
  }
}

// Across every code near those in use, and the extremes: a name exactly
// for the table's codes and the tool's, and the library's message exactly
// for the table's.
TEST(Codes, NothingElseHasAName) {
  std::set<int32_t> library;
  for (const CK_NamedCode& entry : LibraryCodes()) library.insert(entry.code);
  std::set<int32_t> tool;
  for (const ToolName& entry : kToolNames) tool.insert(entry.code);
  const std::string unknownText = CK_TimecodeErrorText(INT32_MAX);

  std::vector<int32_t> sweep = {INT32_MIN, INT32_MIN + 1, INT32_MAX};
  for (int32_t code = -0x100; code < 0x10000; ++code) sweep.push_back(code);
  for (const int32_t code : sweep) {
    const bool named = library.count(code) != 0 || tool.count(code) != 0;
    EXPECT_EQ(std::string(CodeName(code)) != "unknown", named)
        << std::hex << code;
    EXPECT_EQ(CK_TimecodeErrorText(code) != unknownText,
              library.count(code) != 0)
        << std::hex << code;
  }
}

}  // namespace
}  // namespace cktime
