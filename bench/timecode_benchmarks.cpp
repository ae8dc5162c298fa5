// The C timecode interface (CK_Timecode.h) on the inputs its peers see:
// 29.97 drop-frame text both ways on the display benchmarks' frames (the
// same frames FFmpeg's av_timecode_make_string and
// av_timecode_init_from_string are measured on, in peers/), then the other
// label paths and exact time <-> frame.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "inputs.h"

namespace ck_bench {
namespace {

// Taking the rate by value lets callers pass the CK_RATE_ macros, which are brace initialisers,
// and gives the init call an object to point at. The init's code is not read here, so pass only
// rates and flags it accepts.
CK_TimecodeFormat Format(CK_Rate rate, uint32_t flags) {
  CK_TimecodeFormat format;
  CK_TimecodeFormatInit(&format, &rate, flags);
  return format;
}

// 29.97 drop-frame with negatives shown, as the peer's is made.
const CK_TimecodeFormat& DropFrame2997() {
  // Built on the first call and shared by reference afterwards.
  static const CK_TimecodeFormat format =
      Format(CK_RATE_29_97, CK_Timecode_DropFrame | CK_Timecode_AllowNegative);
  return format;
}

// The format is only borrowed: a temporary from Format() in the caller's argument lives until this
// call returns, which covers the whole loop.
void RunText(benchmark::State& state, const CK_TimecodeFormat& format) {
  const Inputs<int32_t>& frames = DisplayFrames2997();
  std::size_t i = 0;
  for (auto _ : state) {
    char text[CK_kTimecodeTextMax];
    size_t length = 0;
    const int32_t code = CK_TimecodeText(&format, frames[i++ & kInputMask],
                                         text, sizeof text, &length);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(text);
  }
}

void BM_Timecode_TextDropFrame2997(benchmark::State& state) {
  RunText(state, DropFrame2997());
}
BENCHMARK(BM_Timecode_TextDropFrame2997);

// The frame numbers are the 29.97 table's, counted here at 25 a second: frame 1500 is labelled as
// one minute.
void BM_Timecode_TextNonDrop25(benchmark::State& state) {
  RunText(state, Format(CK_RATE_25, CK_Timecode_AllowNegative));
}
BENCHMARK(BM_Timecode_TextNonDrop25);

// Four times the 29.97 rate on the same frame numbers, so each stands for a quarter of the time:
// frame 107892, about an hour at 29.97, is about 15 minutes here.
void BM_Timecode_TextDropFrame11988(benchmark::State& state) {
  RunText(state, Format(CK_RATE_119_88, CK_Timecode_Duration));
}
BENCHMARK(BM_Timecode_TextDropFrame11988);

// A rate without constant divisors: 239.76 (240000/1001) drop-frame.
void BM_Timecode_TextDropFrameAnyRate(benchmark::State& state) {
  // Keeps the flags and frames of the 119.88 run, so the rate is what differs between the two
  // results.
  RunText(state, Format(CK_Rate{240000, 1001}, CK_Timecode_Duration));
}
BENCHMARK(BM_Timecode_TextDropFrameAnyRate);

// The length is stored beside the text so that the parse loop needs no strlen.
struct Text {
  char bytes[CK_kTimecodeTextMax];
  size_t length;
};

void BM_Timecode_ParseDropFrame2997(benchmark::State& state) {
  // The labels are written once, by the same format that parses them below, so each text is one
  // the parser has a frame for.
  static const Inputs<Text> texts = [] {
    Inputs<Text> out{};
    const Inputs<int32_t>& frames = DisplayFrames2997();
    for (std::size_t i = 0; i < kInputCount; ++i) {
      CK_TimecodeText(&DropFrame2997(), frames[i], out[i].bytes,
                      sizeof out[i].bytes, &out[i].length);
    }
    return out;
  }();
  // Fetched before the loop, which keeps the static's initialisation check out of the timing.
  const CK_TimecodeFormat& format = DropFrame2997();
  std::size_t i = 0;
  for (auto _ : state) {
    const Text& t = texts[i++ & kInputMask];
    int64_t frame = 0;
    const int32_t code =
        CK_TimecodeParse(&format, t.bytes, t.length, &frame, nullptr);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(frame);
  }
}
BENCHMARK(BM_Timecode_ParseDropFrame2997);

// Stops at the label's fields. Set against BM_Timecode_TextDropFrame2997, it shows what writing
// the characters adds.
void BM_Timecode_FrameToLabel2997(benchmark::State& state) {
  const Inputs<int32_t>& frames = DisplayFrames2997();
  const CK_TimecodeFormat& format = DropFrame2997();
  std::size_t i = 0;
  for (auto _ : state) {
    CK_TimecodeLabel label;
    const int32_t code =
        CK_TimecodeFrameToLabel(&format, frames[i++ & kInputMask], &label);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(label);
  }
}
BENCHMARK(BM_Timecode_FrameToLabel2997);

void BM_Timecode_TimeToFrame2997(benchmark::State& state) {
  const Inputs<CK_Time>& times = DisplayTimes();
  const CK_Rate rate = CK_RATE_29_97;
  std::size_t i = 0;
  for (auto _ : state) {
    // Floor gives the frame on show at the time: 1 s is 29.97 frames in, so frame 29.
    int64_t frame = 0;
    const int32_t code = CK_TimeToFrame(&rate, &times[i++ & kInputMask],
                                        CK_FrameRound_Floor, &frame);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(frame);
  }
}
BENCHMARK(BM_Timecode_TimeToFrame2997);

void BM_Timecode_FrameToTime2997(benchmark::State& state) {
  const Inputs<int32_t>& frames = DisplayFrames2997();
  const CK_Rate rate = CK_RATE_29_97;
  std::size_t i = 0;
  for (auto _ : state) {
    CK_Time time;
    // A CK_Time value has 32 bits, and frame f starts at f * 1001 / 30000 s, so from frame 2145339
    // on the numerator passes 2^31 - 1 unless a factor cancels. Dividing by 8 keeps clear of that:
    // a day's 2589408 frames become 323676, with a numerator of 323999676.
    const int32_t code =
        CK_FrameToTime(&rate, frames[i++ & kInputMask] / 8, &time);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(time);
  }
}
BENCHMARK(BM_Timecode_FrameToTime2997);

}  // namespace
}  // namespace ck_bench
