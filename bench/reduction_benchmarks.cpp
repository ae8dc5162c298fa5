// The ratio services' reductions alone, on the inputs of the arithmetic
// benchmarks: the services' internal code inlined into the benchmark loop,
// with no call into libCK.so and no check of the records. What each takes
// is the floor the reduction itself sets under CK_AddTime and CK_MulTime,
// to read beside the same operation of a peer (compare.sh pairs them with
// Boost.Rational). The display's reductions likewise: those its frame count
// and its time of a label make, beside FFmpeg's timecode text both ways.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "FR.h"
#include "display_inputs.h"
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
// the media scales' divisors.
void BM_Reduction_SumOverOneScale(benchmark::State& state) {
  RunPairs(state, EqualScaleSums(), [](const TimePair& p, FR_Ratio* out) {
    return fr::StoreReducedSignedOver(int64_t{p.a.value} + int64_t{p.b.value},
                                      p.a.scale, out);
  });
}
BENCHMARK(BM_Reduction_SumOverOneScale);

// The same over the scales reduced times carry (divisors of the media
// scales).
void BM_Reduction_SumOverOneReducedScale(benchmark::State& state) {
  RunPairs(state, EqualReducedScaleSums(),
           [](const TimePair& p, FR_Ratio* out) {
             return fr::StoreReducedSignedOver(
                 int64_t{p.a.value} + int64_t{p.b.value}, p.a.scale, out);
           });
}
BENCHMARK(BM_Reduction_SumOverOneReducedScale);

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

// One frame of 29.97 drop-frame timecode, 100/2997 s, hidden from the
// compiler as the display's examination hides it: read from a table.
FR_Ratio DropFrameDuration() {
  FR_Ratio duration{100, 2997};
  benchmark::DoNotOptimize(duration);
  return duration;
}

// The reductions of the count CK_GeneralFormatTime makes at 29.97
// drop-frame, on the display times: FR_RecipRatio's of the frame (2997/100
// by the gcd) and FR_MulRatio's of |time| times it (by the gcd), then the
// count's division. The floor the ratio services set under
// BM_Display_FormatDropFrame2997, whose calls they are.
void BM_Reduction_DisplayCount(benchmark::State& state) {
  const Inputs<CK_Time>& times = DisplayTimes();
  std::size_t i = 0;
  for (auto _ : state) {
    const CK_Time& t = times[i++ & kInputMask];
    const FR_Ratio d = DropFrameDuration();
    FR_Ratio reciprocal;
    int32_t rc = fr::StoreReduced(false, static_cast<uint32_t>(d.num), d.den,
                                  &reciprocal);
    FR_Ratio product{};
    rc |= fr::StoreReduced(false,
                           uint64_t{fr::Magnitude32(t.value)} *
                               static_cast<uint32_t>(reciprocal.num),
                           uint64_t{t.scale} * reciprocal.den, &product);
    const uint32_t count =
        rc == 0 ? fr::Magnitude32(product.num) / product.den : 0;
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_Reduction_DisplayCount);

// The reduction of the time of a label CK_ParseTime makes at 29.97
// drop-frame, on the frames the display texts show: FR_MulRatio's of the
// frame and the frame number (by the gcd). The floor the ratio services set
// under BM_Display_ParseDropFrame2997.
void BM_Reduction_LabelTime(benchmark::State& state) {
  const Inputs<int32_t>& frames = DisplayFrames2997();
  std::size_t i = 0;
  for (auto _ : state) {
    const int32_t f = frames[i++ & kInputMask];
    const FR_Ratio d = DropFrameDuration();
    FR_Ratio time;
    const int32_t rc = fr::StoreReduced(
        f < 0, uint64_t{fr::Magnitude32(f)} * static_cast<uint32_t>(d.num),
        d.den, &time);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(time);
  }
}
BENCHMARK(BM_Reduction_LabelTime);

}  // namespace
}  // namespace ck_bench
