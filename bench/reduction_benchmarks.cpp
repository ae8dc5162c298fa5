// The ratio services' reductions alone, on the inputs of the arithmetic
// benchmarks: the services' internal code inlined into the benchmark loop,
// with no call into libCK.so and no check of the records. What each takes
// is the floor the reduction itself sets under CK_AddTime and CK_MulTime,
// to read beside the same operation of a peer (compare.sh pairs them with
// Boost.Rational).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "FR.h"
#include "inputs.h"
#include "ratio_math.h"
#include "reduction.h"

namespace ck_bench {
namespace {

namespace fr = ck::fr_internal;

// Runs reduce(pair, &out) over the pairs, keeping every code and output.
template <class Reduce>
void RunPairs(benchmark::State& state, const Inputs<TimePair>& pairs,
              Reduce reduce) {
  std::size_t i = 0;
  for (auto _ : state) {
    const TimePair& p = pairs[i++ & kInputMask];
    FR_Ratio out;
    const int32_t rc = reduce(p, &out);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(out);
  }
}

// A sum over one scale, reduced as FR_AddRatio reduces it: by the table of
// common scales.
void BM_Reduction_SumOverOneScale(benchmark::State& state) {
  RunPairs(state, EqualScaleSums(), [](const TimePair& p, FR_Ratio* out) {
    const int64_t sum = int64_t{p.a.value} + int64_t{p.b.value};
    return fr::StoreReducedOver(sum < 0, fr::Magnitude(sum), p.a.scale, out);
  });
}
BENCHMARK(BM_Reduction_SumOverOneScale);

// A sum over two scales, reduced as FR_AddRatio reduces it: the cross sum
// over the product of the scales, by the gcd.
void BM_Reduction_SumOverTwoScales(benchmark::State& state) {
  RunPairs(state, DifferentScaleSums(), [](const TimePair& p, FR_Ratio* out) {
    const fr::Int128 sum = fr::Int128{int64_t{p.a.value} * p.b.scale} +
                           fr::Int128{int64_t{p.b.value} * p.a.scale};
    const bool negative = sum < 0;
    const auto magnitude = static_cast<uint64_t>(negative ? -sum : sum);
    return fr::StoreReduced(negative, magnitude,
                            uint64_t{p.a.scale} * p.b.scale, out);
  });
}
BENCHMARK(BM_Reduction_SumOverTwoScales);

// A product, reduced as FR_MulRatio reduces it: by the gcd.
void BM_Reduction_Product(benchmark::State& state) {
  RunPairs(state, Products(), [](const TimePair& p, FR_Ratio* out) {
    const uint64_t magnitude =
        uint64_t{fr::Magnitude32(p.a.value)} * fr::Magnitude32(p.b.value);
    return fr::StoreReduced((p.a.value < 0) != (p.b.value < 0), magnitude,
                            uint64_t{p.a.scale} * p.b.scale, out);
  });
}
BENCHMARK(BM_Reduction_Product);

}  // namespace
}  // namespace ck_bench
