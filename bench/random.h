// A small deterministic generator for benchmark inputs.
//
// splitmix64 gives the same sequence on every compiler and library, unlike
// the standard distributions, so every run and every machine measures the
// same inputs.
#ifndef CK_BENCH_RANDOM_H
#define CK_BENCH_RANDOM_H

#include <cstdint>

namespace ck_bench {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound); bound > 0. The tiny modulo bias does not matter
  // for benchmark inputs.
  uint64_t Below(uint64_t bound) { return Next() % bound; }

  // Uniform in [low, high].
  int64_t Between(int64_t low, int64_t high) {
    const auto span = static_cast<uint64_t>(high - low) + 1u;
    return low + static_cast<int64_t>(Below(span));
  }

  // A magnitude below 2^bits with bits drawn uniformly from [1, maxBits]:
  // small and large numbers alike, as media times are.
  int64_t LogUniform(int maxBits) {
    const auto bits = static_cast<int>(Between(1, maxBits));
    return static_cast<int64_t>(Below(uint64_t{1} << bits));
  }

  bool Coin() { return (Next() & 1u) != 0; }

 private:
  uint64_t state_;
};

}  // namespace ck_bench

#endif  // CK_BENCH_RANDOM_H
