// The messages of result codes, through the loaded CK shared library.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CK.h"
#include "FR.h"

namespace {

TEST(ResultText, EveryCodeHasItsOwnMessage) {
  const std::vector<int32_t> codes = {
      CK_ErrNone,           CK_ErrOutOfRange,      CK_ErrVersionMismatch,
      FR_ErrOverflow,       FR_ErrZeroDen,         FR_ErrDivByZero,
      FR_ErrZeroNewDen,     FR_ErrBadMode,         CK_ErrParseEmpty,
      CK_ErrParseMalformed, CK_ErrParseFieldRange, CK_ErrParseNoSuchLabel,
      CK_ErrParseTooLarge,  CK_ErrParseNoTime};
  const std::string unknown = CK_ErrorText(0x7fffffff);
  std::set<std::string> seen;
  for (const int32_t code : codes) {
    const char* text = CK_ErrorText(code);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text, unknown) << code;
    EXPECT_TRUE(seen.insert(text).second) << code;
  }
  EXPECT_STREQ(CK_ErrorText(-1), unknown.c_str());
}

// The readers' first name for the table answers every code alike.
TEST(ResultText, ParseErrorTextIsTheSameTable) {
  for (const int32_t code : {0, 3, 7, 0x1102, 0x1301, 0x1302, 0x1303, 0x1304,
                             0x1305, 0x1306, -1, 0x7fffffff}) {
    const char* text = CK_ParseErrorText(code);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, CK_ErrorText(code)) << code;
  }
}

}  // namespace
