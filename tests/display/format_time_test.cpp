// CK_GeneralFormatTime's buffers: the sized form truncates like snprintf
// and returns the full length, the unsized form never writes past
// CK_kTimeTextMax, and a throw leaves the buffer as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/formats.h"
#include "support/records.h"

namespace {

using ck_test::FrameMode;
using ck_test::ThrownCode;
using ck_test::Timecode;

// Fill byte for the buffers. Formatted times consist of digits, signs and separators, so a
// surviving '#' marks a byte that was not written.
constexpr char kCanary = '#';

class GeneralFormatTimeTest : public ck_test::FakeServicesTest {
 protected:
  // The base setup runs first, so the exact handlers go in last and are in force when the test
  // body starts.
  void SetUp() override {
    FakeServicesTest::SetUp();
    ck_test::ScriptExactRatios();
  }
};

// The text has 12 characters, so size 13 is the first that holds it with its zero. Size 0 must
// write nothing, size 1 only the zero, and size 12 loses the last digit; the returned length is 12
// throughout.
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
    // Built with an explicit length, the strings compare all 32 bytes, including those after the
    // zero, so a write beyond size shows up as a lost canary.
    EXPECT_EQ(std::string(buffer, sizeof buffer),
              std::string(expected, sizeof expected));
  }
}

// The text goes straight into a buffer it fits and through a copy into one
// it does not: every size, in every kind of text (one and two hours
// digits, a sign, feet+frames and frame numbers of every width), gives the
// unsized form's text cut as snprintf cuts it, and writes nothing past it.
TEST_F(GeneralFormatTimeTest, EverySizeCutsTheFullText) {
  const struct {
    CK_TimeFormatInfo info;
    long rate;
  } formats[] = {
      {Timecode(30), CK_kFixedRate2997},
      {Timecode(25), 25L * CK_kFixedRateOne},
      {Timecode(100), 0},
      {FrameMode(16), 24L * CK_kFixedRateOne},
      {FrameMode(INT32_MAX), 65536},
      {FrameMode(0), 24L * CK_kFixedRateOne},
  };
  // Chosen for zero, both signs, fractions of a second (599/10 is 59.9 s), the hour and day edges,
  // and the extreme 32-bit values.
  const CK_Time times[] = {
      {0, 1},           {1, 1},           {-1, 1},
      {599, 10},        {3600, 1},        {-36001, 10},
      {86399, 1},       {INT32_MAX, 600}, {-INT32_MAX, 90000},
      {INT32_MIN, 1000}};
  for (const auto& f : formats) {
    for (const CK_Time& time : times) {
      for (const bool twoDigitHours : {false, true}) {
        char full[CK_kTimeTextMax + 8];
        std::memset(full, kCanary, sizeof full);
        const int length =
            CK_GeneralFormatTime(&time, &f.info, CK_TimeFormat_Position, f.rate,
                                 twoDigitHours, full);
        // Fatal on failure, because the size loop below takes this text as its reference.
        ASSERT_EQ(length, static_cast<int>(std::strlen(full)));
        // Runs past CK_kTimeTextMax so that both the cut sizes and those with room to spare are
        // covered.
        for (size_t size = 0; size <= CK_kTimeTextMax + 2; ++size) {
          SCOPED_TRACE(std::string(full) + " in " + std::to_string(size));
          char buffer[CK_kTimeTextMax + 8];
          char expected[CK_kTimeTextMax + 8];
          std::memset(buffer, kCanary, sizeof buffer);
          std::memset(expected, kCanary, sizeof expected);
          const int printed = std::snprintf(expected, size, "%s", full);
          EXPECT_EQ(CK_GeneralFormatTime(&time, &f.info, CK_TimeFormat_Position,
                                         f.rate, twoDigitHours, buffer, size),
                    printed);
          EXPECT_EQ(std::string(buffer, sizeof buffer),
                    std::string(expected, sizeof expected));
        }
      }
    }
  }
}

// Works as a length query, as with snprintf: one second at 24 fps is frame 24, shown with five
// digits, and nothing is written through the null pointer.
TEST_F(GeneralFormatTimeTest, SizedFormWithSizeZeroTakesANullBuffer) {
  const CK_TimeFormatInfo info = FrameMode(0);
  const CK_Time time{1, 1};
  EXPECT_EQ(CK_GeneralFormatTime(&time, &info, CK_TimeFormat_Position, 1572864,
                                 true, nullptr, 0),
            5);  // "00024"
}

// The longest texts a time can give: 16 characters and the zero.
TEST_F(GeneralFormatTimeTest, LongestTextsFitTheUnsizedBound) {
  // At rate 65536, one frame per second, the seconds are the frame count. With INT32_MAX frames
  // per foot, -2147483646 frames make no whole foot, so the full number lands after the plus sign
  // and gives the 16 characters; with 1 frame per foot it all goes into the feet.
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
    // Only bytes from CK_kTimeTextMax on are checked, since the unsized form may use the whole of
    // that bound.
    for (size_t i = CK_kTimeTextMax; i < sizeof buffer; ++i) {
      EXPECT_EQ(buffer[i], kCanary) << i;
    }
  }
}

// Two failures at different stages. In timecode mode the start time is added to the time, and
// INT32_MAX + 1 seconds overflows the ratio service. In frame mode the sum of the count and the
// start frame, INT32_MAX + 1, leaves the 32-bit frame range.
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

  // The buffer is not refilled: the check above has just shown that it still holds only canaries.
  // This call uses the sized form, so both forms are covered.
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
