// The floor of text formatting: one snprintf of a four-field timecode, with
// the format and arguments CK's drop-frame timecode is defined by.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "display_inputs.h"

namespace ck_bench {
namespace {

void BM_Printf_FourFieldTimecode(benchmark::State& state) {
  const Inputs<CK_TimeComponents>& components = DropFrameComponents();
  std::size_t i = 0;
  for (auto _ : state) {
    const CK_TimeComponents& c = components[i++ & kInputMask];
    char text[CK_kTimeTextMax];
    const int length = std::snprintf(
        text, sizeof text, "%s%1.2ld%c%1.2ld%c%1.2ld%c%1.2ld%s",
        c.negative != 0 ? "-" : "", static_cast<long>(c.hours), ';',
        static_cast<long>(c.minutes), ';', static_cast<long>(c.seconds), ';',
        static_cast<long>(c.frames), "");
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Printf_FourFieldTimecode);

}  // namespace
}  // namespace ck_bench
