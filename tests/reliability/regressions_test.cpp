// Faults that fuzzing found, each kept as the input that showed it and the
// answer now given (fuzz/corpus holds the same inputs for the fuzzers).
#include <gtest/gtest.h>

#include <cstring>

#include "CK.h"

namespace {

struct RoundingCase {
  CK_Time time;
  CK_Time quantum;
  CK_Time expected;
};

// Rounding restated the time at the quantum's scale (itself a rounding) and
// then rounded the restated value, so a time just off a half quantum could
// land one quantum from the nearest multiple, or beyond 32 bits and into the
// floating fallback. Found by fuzz_frames.
TEST(Regressions, RoundingToAQuantumRoundsOnce) {
  const RoundingCase cases[] = {
      // 0.3 s is 1/3 s in thirds, half a quantum of 2/3 s: 0 is nearer.
      {{3, 10}, {2, 3}, {0, 3}},
      {{-3, 10}, {2, 3}, {0, 3}},
      {{4, 10}, {2, 3}, {2, 3}},
      // Restated, 0.5 s is a tie that rounds beyond 32 bits; the nearest
      // multiple, 8388607 quanta, fits.
      {{256, 512}, {256, 4294967039u}, {2147483392, 4294967039u}},
  };
  for (const RoundingCase& c : cases) {
    CK_Time result{};
    EXPECT_EQ(CK_RoundToNearestTime(&c.time, &c.quantum, &result), 0);
    EXPECT_EQ(result.value, c.expected.value)
        << c.time.value << "/" << c.time.scale << " to " << c.quantum.value
        << "/" << c.quantum.scale;
    EXPECT_EQ(result.scale, c.expected.scale);
  }
}

struct ReadBackCase {
  CK_TimeFormatInfo format;
  long rate;
  CK_Time time;
  const char* text;  // what the display writes for time
};

// The reader refused two kinds of text the display writes: the frame
// number -2147483648 (a count of 2^31 shown negative) and feet+frames whose
// total passes 32 bits before startFrame is taken off (the display shows
// such a frame number when its feet and frames fit). Both read back now.
// Found by fuzz_parse.
TEST(Regressions, EveryDisplayedTextReadsBack) {
  const ReadBackCase cases[] = {
      // Frame numbers at 24 fps: -2^31/24 s is frame -2147483648.
      {{0, 0, 0, 30, 0, 0, {0, 1}}, 1572864, {INT32_MIN, 24}, "-2147483648"},
      // Feet+frames at 1 fps, 2^30 frames per foot, startFrame 2^31 - 1:
      // 59 s is frame number 2147483706, two feet and 58 frames.
      {{0, 0, 0, 30, 1 << 30, INT32_MAX, {0, 1}}, 65536, {59, 1}, "0002+58"},
  };
  for (const ReadBackCase& c : cases) {
    char text[CK_kTimeTextMax];
    CK_GeneralFormatTime(&c.time, &c.format, CK_TimeFormat_Position, c.rate,
                         true, text);
    EXPECT_STREQ(text, c.text);
    CK_Time read{};
    EXPECT_EQ(CK_ParseTime(text, std::strlen(text), &c.format,
                           CK_TimeFormat_Position, c.rate, &read),
              0)
        << text;
    CK_Time back{};
    CK_TimeComponents shown{};
    CK_TimeToComponents(&c.time, &c.format, CK_TimeFormat_Position, c.rate,
                        &shown);
    CK_ComponentsToTime(&shown, &c.format, CK_TimeFormat_Position, c.rate,
                        &back);
    EXPECT_EQ(read.value, back.value) << text;
    EXPECT_EQ(read.scale, back.scale) << text;
  }
}

}  // namespace
