// Long media times through the loaded library: times whose frame count
// takes the ratio services' 32-bit route beyond 32 bits (72 s of 29.97 media
// on the 1001/30000 grid, hours at scale 600) show with the label of their
// exact frame count, and every text shown reads back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "CK.h"
#include "display_test_util.h"

namespace {

using ck_test::FrameMode;
using ck_test::kRate23976;
using ck_test::kRate24;
using ck_test::kRate25;
using ck_test::kRate2997;
using ck_test::kRate30;
using ck_test::kRate5994;
using ck_test::ThrownCode;
using ck_test::Timecode;

// A timecode the host shows, with its counted frame as a ratio of seconds
// (frameNum / frameDen) and the drop-frame labels it skips per minute.
struct Rate {
  const char* name;
  int32_t timebase;
  long rate;
  uint64_t frameNum, frameDen;
  int dropPerMinute;  // 0: non-drop
};

constexpr Rate kDf2997{"29.97 DF", 30, kRate2997, 100, 2997, 2};
constexpr Rate kDf5994{"59.94 DF", 60, kRate5994, 50, 2997, 4};
constexpr Rate k23976{"23.976", 24, kRate23976, 125, 2997, 0};
constexpr Rate k24{"24", 24, kRate24, 1, 24, 0};
constexpr Rate k25{"25", 25, kRate25, 1, 25, 0};
constexpr Rate k30{"30", 30, kRate30, 1, 30, 0};

// floor(t / frame) for t >= 0, in 64 bits: t.value * frameDen < 2^43.
int64_t ExactFrames(const CK_Time& t, const Rate& r) {
  return static_cast<int64_t>(uint64_t(t.value) * r.frameDen /
                              (uint64_t{t.scale} * r.frameNum));
}

// The drop-frame label of frame n, written the classic way (frames per
// ten-minute block, then per later minute) rather than as the library
// writes it, so the two check each other.
int64_t LabelIndex(int64_t n, const Rate& r) {
  if (r.dropPerMinute == 0) return n;
  const int64_t drop = r.dropPerMinute;
  const int64_t perMinute = int64_t{r.timebase} * 60 - drop;
  const int64_t perBlock = int64_t{r.timebase} * 600 - 9 * drop;
  const int64_t blocks = n / perBlock;
  const int64_t rest = n % perBlock;
  int64_t index = n + 9 * drop * blocks;
  if (rest >= drop) index += drop * ((rest - drop) / perMinute);
  return index;
}

std::string ExpectedLabel(int64_t n, const Rate& r) {
  const int64_t index = LabelIndex(n, r);
  const int64_t fps = r.timebase;
  const int64_t seconds = index / fps;
  char text[32];
  std::snprintf(
      text, sizeof text, "%02lld%c%02lld%c%02lld%c%02lld",
      static_cast<long long>(seconds / 3600 % 24),
      r.dropPerMinute != 0 ? ';' : ':',
      static_cast<long long>(seconds / 60 % 60),
      r.dropPerMinute != 0 ? ';' : ':', static_cast<long long>(seconds % 60),
      r.dropPerMinute != 0 ? ';' : ':', static_cast<long long>(index % fps));
  return text;
}

std::string Shown(const CK_Time& t, const Rate& r) {
  const CK_TimeFormatInfo info = Timecode(r.timebase);
  char text[CK_kTimeTextMax] = {};
  CK_GeneralFormatTime(&t, &info, CK_TimeFormat_Position, r.rate, true, text);
  return text;
}

TEST(LongTimes, CountsOfTheIssueExamples) {
  const CK_Time frame2997{100, 2997};
  long count = -1;
  const CK_Time a{6500001, 90000};
  EXPECT_EQ(CK_CountFrames(&a, &frame2997, false, &count), 0);
  EXPECT_EQ(count, 2164);
  const CK_Time b{7755106, 600};
  EXPECT_EQ(CK_CountFrames(&b, &frame2997, false, &count), 0);
  EXPECT_EQ(count, 387367);
  const CK_Time c{2147483647, 4294967291u};
  const CK_Time thirtieth{1, 30};
  EXPECT_EQ(CK_CountFrames(&c, &thirtieth, false, &count), 0);
  EXPECT_EQ(count, 15);

  EXPECT_EQ(Shown(CK_Time{2151149, 30000}, kDf2997), "00;01;11;20");
  EXPECT_EQ(Shown(a, kDf2997), "00;01;12;06");
  EXPECT_EQ(Shown(b, kDf2997), "03;35;25;05");
}

// Long times at the scales media uses, each at every host rate, against
// the label of their exact frame count. The largest value at a scale of 1
// is 2^31 - 1 seconds, about 68 years: the count then needs 36 bits.
TEST(LongTimes, LongTimesShowTheLabelOfTheirExactFrameCount) {
  const uint32_t scales[] = {1, 600, 1000, 24000, 30000, 48000, 60000, 90000};
  const int32_t values[] = {2147483647, 2000000011, 1234567891, 987654321,
                            7755106,    6500001,    2151149};
  const Rate rates[] = {kDf2997, kDf5994, k23976, k24, k25, k30};
  for (const Rate& r : rates) {
    for (const uint32_t scale : scales) {
      for (const int32_t value : values) {
        const CK_Time t{value, scale};
        SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(value) +
                     "/" + std::to_string(scale));
        const auto thrown = ThrownCode([&] { Shown(t, r); });
        ASSERT_FALSE(thrown.has_value()) << *thrown;
        EXPECT_EQ(Shown(t, r), ExpectedLabel(ExactFrames(t, r), r));
      }
    }
  }
}

// Every frame start k * 1001/30000 whose value fits 32 bits (about 19.9
// hours) at 29.97 drop-frame: the 100/2997 frame the host counts is a little
// longer, so the label is that of floor(t / (100/2997)), never a throw.
TEST(LongTimes, EveryFrameStartOfTheNtscGridShows) {
  const CK_TimeFormatInfo info = Timecode(30);
  int64_t mismatches = 0;
  for (int64_t k = 0; k * 1001 <= INT32_MAX; ++k) {
    const CK_Time t{static_cast<int32_t>(k * 1001), 30000};
    char text[CK_kTimeTextMax] = {};
    CK_GeneralFormatTime(&t, &info, CK_TimeFormat_Position, kRate2997, true,
                         text);
    if (ExpectedLabel(ExactFrames(t, kDf2997), kDf2997) != text &&
        ++mismatches <= 5) {
      ADD_FAILURE() << "frame " << k << " shows " << text;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Frame mode shows counts up to 2^31, the 32-bit frame numbers' range;
// beyond it the display refuses with CK_ErrOutOfRange, not an overflow of
// its own arithmetic.
TEST(LongTimes, FrameModeCountsBeyondThirtyTwoBitsAreOutOfRange) {
  const struct {
    CK_Time time;
    int32_t framesPerFoot;
    const char* text;  // nullptr: refused
  } cases[] = {
      {{INT32_MAX, 24}, 0, "2147483647"},
      {{INT32_MAX, 24}, 16, "134217727+15"},
      {{INT32_MIN, 24}, 16, "-134217728+00"},
      {{89478486, 1}, 16, nullptr},  // 2147483664 frames at 24 fps
      {{INT32_MAX, 1}, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time));
    const CK_TimeFormatInfo info = FrameMode(c.framesPerFoot);
    char text[CK_kTimeTextMax] = {};
    const auto thrown = ThrownCode([&] {
      CK_GeneralFormatTime(&c.time, &info, CK_TimeFormat_Position, kRate24,
                           true, text);
    });
    if (c.text == nullptr) {
      EXPECT_EQ(thrown, CK_ErrOutOfRange);
    } else {
      EXPECT_FALSE(thrown.has_value());
      EXPECT_STREQ(text, c.text);
    }
  }
}

// A negative framesPerFoot was shown with one rule and read back with
// another (62 frames showed as "-003+14" and read back as 34); both
// directions now refuse it with CK_ErrOutOfRange.
TEST(LongTimes, NegativeFramesPerFootIsRefusedBothWays) {
  const CK_TimeFormatInfo info = FrameMode(-16);
  const CK_Time t{62, 24};
  EXPECT_EQ(ThrownCode([&] {
              char text[CK_kTimeTextMax];
              CK_GeneralFormatTime(&t, &info, CK_TimeFormat_Position, kRate24,
                                   true, text);
            }),
            CK_ErrOutOfRange);
  CK_Time read{7, 1};
  EXPECT_EQ(
      CK_ParseTime("0003+14", 7, &info, CK_TimeFormat_Position, kRate24, &read),
      CK_ErrOutOfRange);
  EXPECT_EQ(read.value, 7);
}

}  // namespace
