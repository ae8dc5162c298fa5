// Division by a prepared divisor must equal the processor's division for
// every divisor and dividend, the extremes above all.
#include "divisor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace cktime {
namespace {

TEST(Divisor, DividesAsTheProcessorDoes) {
  const uint64_t top = UINT64_MAX;
  const uint64_t divisors[] = {1,
                               2,
                               3,
                               7,
                               10,
                               25,
                               1000,
                               30000,
                               1001ull * 30000,
                               (1ull << 32) - 1,
                               1ull << 32,
                               (1ull << 32) + 1,
                               4294967295ull * 4294967294ull,
                               (1ull << 63) - 1,
                               1ull << 63,
                               (1ull << 63) + 1,
                               top - 1,
                               top};
  // The state carries on from one divisor to the next, so each gets new dividends, yet the same
  // ones in every run. It must not start at 0, where xorshift stays.
  uint64_t x = 88172645463325252ull;  // xorshift64
  for (const uint64_t d : divisors) {
    const Divisor divisor(d);
    // d + 1 and 2 * d may wrap, which unsigned arithmetic defines; the result is still a valid
    // dividend. top / d * d is the largest multiple of d that fits, and one less must lower the
    // quotient by 1 (for d = 1 too).
    std::vector<uint64_t> dividends = {
        0,   1,       d - 1,      d,           d + 1,          2 * d,
        top, top - 1, 1ull << 63, top / d * d, top / d * d - 1};
    for (int i = 0; i < 2000; ++i) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      dividends.push_back(x);
      // Shifts of 0 to 63 vary the dividend's length, down to a bit or none.
      dividends.push_back(x >> (i % 64));
    }
    for (const uint64_t n : dividends) {
      ASSERT_EQ(divisor.Divide(n), n / d) << n << " / " << d;
    }
  }
}

}  // namespace
}  // namespace cktime
