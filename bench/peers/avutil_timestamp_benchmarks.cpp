// FFmpeg's av_rescale_q_rnd on the pts CK_TimestampRescale is measured on
// (timestamp_benchmarks.cpp).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/rational.h>
}

#include "timestamp_inputs.h"

namespace ck_bench {
namespace {

// Rescales 90 kHz pts to the time base to, which is given in seconds per unit.
void RunRescale(benchmark::State& state, AVRational to, AVRounding rounding) {
  const Inputs<int64_t>& pts = Pts90k();
  const AVRational from{1, 90000};
  std::size_t i = 0;
  for (auto _ : state) {
    const int64_t out =
        av_rescale_q_rnd(pts[i++ & kInputMask], from, to, rounding);
    benchmark::DoNotOptimize(out);
  }
}

void BM_AvUtil_Rescale90kTo2997Nearest(benchmark::State& state) {
  // One unit is a 29.97 frame, 90000 · 1001 / 30000 = 3003 ticks, so a pts of 4504 gives 1 and
  // 4505 gives 2.
  RunRescale(state, AVRational{1001, 30000}, AV_ROUND_NEAR_INF);
}
BENCHMARK(BM_AvUtil_Rescale90kTo2997Nearest);

void BM_AvUtil_Rescale90kToNsNearest(benchmark::State& state) {
  // A tick is 11111.1 ns: a pts of 9 is exactly 100000, while 1 rounds to 11111.
  RunRescale(state, AVRational{1, 1000000000}, AV_ROUND_NEAR_INF);
}
BENCHMARK(BM_AvUtil_Rescale90kToNsNearest);

}  // namespace
}  // namespace ck_bench
