// Faults that fuzzing found, each kept as the input that showed it and the
// answer now given (fuzz/corpus holds the same inputs for the fuzzers).
#include <gtest/gtest.h>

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

}  // namespace
