// CK's frame counting, rounding to a quantum and frame-rate durations.
#include <benchmark/benchmark.h>

#include "CK.h"
#include "inputs.h"

namespace ck_bench {
namespace {

void BM_Frames_Count(benchmark::State& state) {
  const Inputs<FrameQuestion>& questions = FrameCounts();
  std::size_t i = 0;
  for (auto _ : state) {
    const FrameQuestion& q = questions[i++ & kInputMask];
    long count;
    // roundUp was drawn by coin toss per entry, so one run mixes both rounding directions.
    const int32_t rc =
        CK_CountFrames(&q.time, &q.frameDuration, q.roundUp, &count);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_Frames_Count);

void BM_Frames_RoundToNearest(benchmark::State& state) {
  const Inputs<TimePair>& pairs = Roundings();
  std::size_t i = 0;
  for (auto _ : state) {
    const TimePair& p = pairs[i++ & kInputMask];
    CK_Time out;
    // b is the quantum, one of the frame durations. For 7/60 s and a quantum of 1/24 s the ratio
    // is 168/60 = 2.8, so the nearest multiple is 3/24 s.
    const int32_t rc = CK_RoundToNearestTime(&p.a, &p.b, &out);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Frames_RoundToNearest);

void BM_Rate_FrameRate2Duration(benchmark::State& state) {
  // About half the entries are common rates such as 29.97; the rest are drawn evenly from 1 to 240
  // fps in 16.16.
  const Inputs<long>& rates = FrameRates();
  std::size_t i = 0;
  for (auto _ : state) {
    CK_Time duration;
    const int32_t rc =
        CK_FrameRate2Duration(rates[i++ & kInputMask], &duration);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(duration);
  }
}
BENCHMARK(BM_Rate_FrameRate2Duration);

}  // namespace
}  // namespace ck_bench
