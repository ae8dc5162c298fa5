// CK_GeneralFormatTime's buffers: the sized form truncates like snprintf
// and returns the full length, the unsized form never writes past
// CK_kTimeTextMax, and a throw leaves the buffer as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "CK.h"
#include "display_test_util.h"
#include "exact_ratios.h"
#include "fake_services.h"

namespace {

using ck_test::FrameMode;
using ck_test::ThrownCode;
using ck_test::Timecode;

constexpr char kCanary = '#';

class GeneralFormatTimeTest : public ck_test::FakeServicesTest {
 protected:
  void SetUp() override {
    FakeServicesTest::SetUp();
    ck_test::ScriptExactRatios();
  }
};

TEST_F(GeneralFormatTimeTest, SizedFormTruncatesLikeSnprintf) {
  const CK_TimeFormatInfo info = Timecode(30);
  const CK_Time time{-3601, 1};
  const std::string full = "-01:00:01:00";
  for (size_t size = 0; size <= 20; ++size) {
    SCOPED_TRACE(size);
    char buffer[32];
    char expected[32];
    std::memset(buffer, kCanary, sizeof buffer);
    std::memset(expected, kCanary, sizeof expected);
    const int printed = std::snprintf(expected, size, "%s", full.c_str());
    const int n = CK_GeneralFormatTime(&time, &info, CK_TimeFormat_Position,
                                       1966080, true, buffer, size);
    EXPECT_EQ(n, printed);
    EXPECT_EQ(std::string(buffer, sizeof buffer),
              std::string(expected, sizeof expected));
  }
}

TEST_F(GeneralFormatTimeTest, SizedFormWithSizeZeroTakesANullBuffer) {
  const CK_TimeFormatInfo info = FrameMode(0);
  const CK_Time time{1, 1};
  EXPECT_EQ(CK_GeneralFormatTime(&time, &info, CK_TimeFormat_Position, 1572864,
                                 true, nullptr, 0),
            5);  // "00024"
}

// The longest texts a time can give: 16 characters and the zero.
TEST_F(GeneralFormatTimeTest, LongestTextsFitTheUnsizedBound) {
  const struct {
    CK_Time time;
    CK_TimeFormatInfo info;
    long rate;
    const char* text;
  } cases[] = {
      {{-INT32_MAX + 1, 1}, FrameMode(INT32_MAX), 65536, "0000+-2147483646"},
      {{INT32_MIN, 1}, FrameMode(1), 65536, "-2147483648+00"},
      {{INT32_MIN, 1}, FrameMode(0), 65536, "-2147483648"},
      {{-86399, 1}, Timecode(100), 0, "-23:59:59:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[32];
    std::memset(buffer, kCanary, sizeof buffer);
    const int n = CK_GeneralFormatTime(&c.time, &c.info, CK_TimeFormat_Position,
                                       c.rate, true, buffer);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    for (size_t i = CK_kTimeTextMax; i < sizeof buffer; ++i) {
      EXPECT_EQ(buffer[i], kCanary) << i;
    }
  }
}

TEST_F(GeneralFormatTimeTest, FailureLeavesTheBufferUnwritten) {
  CK_TimeFormatInfo info = Timecode(30);
  info.startTime = CK_Time{1, 1};
  const CK_Time time{INT32_MAX, 1};
  char buffer[CK_kTimeTextMax];
  std::memset(buffer, kCanary, sizeof buffer);
  EXPECT_EQ(ThrownCode([&] {
              CK_GeneralFormatTime(&time, &info, CK_TimeFormat_Position,
                                   1966080, true, buffer);
            }),
            FR_ErrOverflow);
  EXPECT_EQ(std::string(buffer, sizeof buffer),
            std::string(sizeof buffer, kCanary));

  const CK_TimeFormatInfo frames = FrameMode(0, 1);
  const CK_Time most{INT32_MAX, 1};
  EXPECT_EQ(ThrownCode([&] {
              CK_GeneralFormatTime(&most, &frames, CK_TimeFormat_Position,
                                   65536, true, buffer, sizeof buffer);
            }),
            CK_ErrOutOfRange);
  EXPECT_EQ(std::string(buffer, sizeof buffer),
            std::string(sizeof buffer, kCanary));
}

}  // namespace
