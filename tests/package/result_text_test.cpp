// The messages and short names of result codes, through the loaded CK
// shared library: every entry of the table (CK_Names.h) has its own, and
// no other code has any.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "CK.h"
#include "CK_Names.h"

namespace {

std::vector<CK_NamedCode> Codes() {
  size_t count = 0;
  const CK_NamedCode* table = CK_ResultCodeTable(&count);
  return {table, table + count};
}

// Every code near those in use, and the extremes.
std::vector<int32_t> Sweep() {
  std::vector<int32_t> codes = {INT32_MIN, INT32_MIN + 1, -1, INT32_MAX};
  for (int32_t code = -0x100; code < 0x10000; ++code) codes.push_back(code);
  return codes;
}

TEST(ResultText, EveryEntryHasItsOwnMessageAndName) {
  const std::string unknown = CK_ErrorText(0x7fffffff);
  std::set<std::string> messages;
  std::set<std::string> names;
  for (const CK_NamedCode& entry : Codes()) {
    SCOPED_TRACE(entry.cName);
    const char* text = CK_ErrorText(entry.code);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, entry.message);
    EXPECT_NE(text, unknown);
    EXPECT_TRUE(messages.insert(text).second);
    ASSERT_NE(CK_ErrorName(entry.code), nullptr);
    EXPECT_STREQ(CK_ErrorName(entry.code), entry.name);
    EXPECT_TRUE(names.insert(entry.name).second);
  }
}

TEST(ResultText, NoOtherCodeHasAMessageOrAName) {
  std::set<int32_t> listed;
  for (const CK_NamedCode& entry : Codes()) listed.insert(entry.code);
  const std::string unknown = "unknown error";
  for (const int32_t code : Sweep()) {
    if (listed.count(code) != 0) continue;
    ASSERT_NE(CK_ErrorText(code), nullptr) << code;
    EXPECT_EQ(CK_ErrorText(code), unknown) << code;
    EXPECT_EQ(CK_ErrorName(code), nullptr) << code;
  }
}

// The readers' first name for the table answers every code alike.
TEST(ResultText, ParseErrorTextIsTheSameTable) {
  for (const int32_t code : Sweep()) {
    const char* text = CK_ParseErrorText(code);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, CK_ErrorText(code)) << code;
  }
}

}  // namespace
