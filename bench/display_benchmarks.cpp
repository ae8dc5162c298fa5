// CK's display conversions: a time to components and text, and back.
#include <benchmark/benchmark.h>

#include "CK.h"
#include "display_inputs.h"
#include "formats.h"
#include "inputs.h"

namespace ck_bench {
namespace {

void BM_Display_TimeToComponents(benchmark::State& state) {
  // The set is generated on its first use, and this call stands ahead of the loop, so generation
  // stays out of the measured time.
  const Inputs<CK_Time>& times = DisplayTimes();
  const DisplayFormat& f = kDropFrame2997;
  std::size_t i = 0;
  for (auto _ : state) {
    CK_TimeComponents c{};
    // The mask wraps the index without a division: kInputCount is 1024, so i = 1024 reads entry 0
    // again and the index stays in range for any iteration count.
    CK_TimeToComponents(&times[i++ & kInputMask], &f.info,
                        CK_TimeFormat_Position, f.frameRate, &c);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_Display_TimeToComponents);

// Times CK_GeneralFormatTime for the format the caller passes. Its callers walk the same display
// times in the same order, so their results differ by format and frame rate, not by input.
void RunFormat(benchmark::State& state, const DisplayFormat& f) {
  const Inputs<CK_Time>& times = DisplayTimes();
  std::size_t i = 0;
  for (auto _ : state) {
    char text[CK_kTimeTextMax];
    const int length =
        CK_GeneralFormatTime(&times[i++ & kInputMask], &f.info,
                             CK_TimeFormat_Position, f.frameRate, true, text);
    benchmark::DoNotOptimize(length);
    // Sinking the buffer as well as the length keeps the written characters observable, so the
    // compiler cannot drop them as dead stores.
    benchmark::DoNotOptimize(text);
  }
}

void BM_Display_FormatDropFrame2997(benchmark::State& state) {
  RunFormat(state, kDropFrame2997);
}
BENCHMARK(BM_Display_FormatDropFrame2997);

void BM_Display_FormatTimecode25(benchmark::State& state) {
  RunFormat(state, kTimecode25);
}
BENCHMARK(BM_Display_FormatTimecode25);

void BM_Display_FormatFeetFrames(benchmark::State& state) {
  RunFormat(state, kFeetFrames24);
}
BENCHMARK(BM_Display_FormatFeetFrames);

void BM_Display_FormatFrameNumber(benchmark::State& state) {
  RunFormat(state, kFrameNumbers24);
}
BENCHMARK(BM_Display_FormatFrameNumber);

void BM_Display_ComponentsToTime(benchmark::State& state) {
  // These components were made from the display times with kDropFrame2997, so the loop has to pass
  // that same format to run the conversion backwards.
  const Inputs<CK_TimeComponents>& components = DropFrameComponents();
  const DisplayFormat& f = kDropFrame2997;
  std::size_t i = 0;
  for (auto _ : state) {
    CK_Time t;
    CK_ComponentsToTime(&components[i++ & kInputMask], &f.info,
                        CK_TimeFormat_Position, f.frameRate, &t);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_Display_ComponentsToTime);

// Typed text read back into a time: what a host does when a user edits a
// timecode field.
void RunParse(benchmark::State& state, const DisplayFormat& f) {
  // The texts are 29.97 drop-frame labels whatever f is, so only a format that describes those
  // labels belongs here.
  const Inputs<TimeText>& texts = DropFrameTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    const TimeText& t = texts[i++ & kInputMask];
    CK_Time time;
    const int32_t rc = CK_ParseTime(t.text, t.length, &f.info,
                                    CK_TimeFormat_Position, f.frameRate, &time);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(time);
  }
}

void BM_Display_ParseDropFrame2997(benchmark::State& state) {
  RunParse(state, kDropFrame2997);
}
BENCHMARK(BM_Display_ParseDropFrame2997);

// The same texts with the timecode's rate taken from the frame rate.
void BM_Display_ParseDropFrame2997FromRate(benchmark::State& state) {
  // This format holds 0 where kDropFrame2997 holds 30 frames per second, so the count has to come
  // from f.frameRate on each parse.
  RunParse(state, kDropFrame2997FromRate);
}
BENCHMARK(BM_Display_ParseDropFrame2997FromRate);

// The same texts read into components only.
void BM_Display_ParseComponentsDropFrame2997(benchmark::State& state) {
  const Inputs<TimeText>& texts = DropFrameTexts();
  const DisplayFormat& f = kDropFrame2997;
  std::size_t i = 0;
  for (auto _ : state) {
    const TimeText& t = texts[i++ & kInputMask];
    CK_TimeComponents c;
    const int32_t rc =
        CK_ParseTimeComponents(t.text, t.length, &f.info, f.frameRate, &c);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_Display_ParseComponentsDropFrame2997);

}  // namespace
}  // namespace ck_bench
