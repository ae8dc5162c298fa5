// Every code the library or the tool can report has a name.
#include <gtest/gtest.h>

#include <string>

#include "CK_Timecode.h"
#include "codes.h"

namespace cktime {
namespace {

TEST(Codes, EveryCodeWithAMessageHasAName) {
  const std::string unknown = CK_TimecodeErrorText(0x7FFFFFFF);
  for (int32_t code = 0; code < 0x2000; ++code) {
    if (CK_TimecodeErrorText(code) == unknown) continue;
    EXPECT_STRNE(CodeName(code), "unknown") << std::hex << code;
  }
}

TEST(Codes, NamesAreTheEnumerators) {
  EXPECT_STREQ(CodeName(CK_ErrParseNoSuchLabel), "CK_ErrParseNoSuchLabel");
  EXPECT_STREQ(CodeName(FR_ErrOverflow), "FR_ErrOverflow");
  EXPECT_STREQ(CodeName(CK_ErrNoDropFrame), "CK_ErrNoDropFrame");
  EXPECT_STREQ(CodeName(kErrLineTooLong), "cktime_ErrLineTooLong");
  EXPECT_STREQ(CodeName(kErrOpenQuote), "cktime_ErrOpenQuote");
  EXPECT_STREQ(CodeName(0x12345), "unknown");
}

}  // namespace
}  // namespace cktime
