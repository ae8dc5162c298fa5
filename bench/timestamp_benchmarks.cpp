// The timestamps of CK_Timestamp.h on the pts FFmpeg's av_rescale_q_rnd is
// measured on (peers/avutil_timestamp_benchmarks.cpp): rescales, frames and
// labels of 1/90000 s ticks, and seconds text both ways.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "CK_Timestamp.h"
#include "timestamp_inputs.h"

namespace ck_bench {
namespace {

// Shared by the rescales, which differ only in target base and rounding. The base comes by value
// so that the CK_TIMEBASE_ macros can be passed as they are and its address taken in the loop.
void RunRescale(benchmark::State& state, CK_Timebase to, int32_t rounding) {
  const Inputs<int64_t>& pts = Pts90k();
  std::size_t i = 0;
  for (auto _ : state) {
    const CK_Timestamp in{pts[i++ & kInputMask], CK_TIMEBASE_90K};
    CK_Timestamp out;
    const int32_t code = CK_TimestampRescale(&in, &to, rounding, &out);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(out);
  }
}

// 1/90000 s to 29.97 frames (1001/30000 s), to nearest.
void BM_Timestamp_Rescale90kTo2997Nearest(benchmark::State& state) {
  // A frame is 3003 ticks, so tick 4504 (1.4998 frames) goes to frame 1 and tick 4505 (1.5002) to
  // frame 2. As 3003 is odd, no tick lies exactly halfway.
  RunRescale(state, CK_TIMEBASE_29_97, CK_FrameRound_Nearest);
}
BENCHMARK(BM_Timestamp_Rescale90kTo2997Nearest);

void BM_Timestamp_Rescale90kToNsNearest(benchmark::State& state) {
  // A tick is 100000/9 ns, so tick 1 becomes 11111 ns. A day of ticks times 10^9 is 7.776 * 10^18,
  // still below 2^63.
  RunRescale(state, CK_TIMEBASE_NS, CK_FrameRound_Nearest);
}
BENCHMARK(BM_Timestamp_Rescale90kToNsNearest);

// 23.976 frames, 3753.75 ticks each, read as written.
void BM_Timestamp_Rescale90kTo23976AsWritten(benchmark::State& state) {
  // Only every fourth frame starts on a whole tick (15015). Frame 1 starts at 3753.75, which a
  // stream must carry as 3753 or 3754, and a plain floor would put 3753 in frame 0.
  RunRescale(state, CK_TIMEBASE_23_976, CK_FrameRound_AsWritten);
}
BENCHMARK(BM_Timestamp_Rescale90kTo23976AsWritten);

void BM_Timestamp_TimecodeText2997(benchmark::State& state) {
  const Inputs<int64_t>& pts = Pts90k();
  CK_TimecodeFormat format;
  const CK_Rate rate = CK_RATE_29_97;
  // One pts in eight is negated, hence the flag for negative labels. The format is made before the
  // loop, so its cost is not timed.
  CK_TimecodeFormatInit(&format, &rate, CK_Timecode_AllowNegative);
  std::size_t i = 0;
  for (auto _ : state) {
    const CK_Timestamp ts{pts[i++ & kInputMask], CK_TIMEBASE_90K};
    char text[CK_kTimecodeTextMax];
    size_t length = 0;
    // One call covers both steps, from ticks to frame and from frame to label: 3003 ticks is frame
    // 1.
    const int32_t code = CK_TimestampTimecodeText(
        &format, &ts, CK_FrameRound_AsWritten, text, sizeof text, &length);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Timestamp_TimecodeText2997);

// pts_time as ffprobe prints it, and read back as written at 23.976.
void BM_Timestamp_SecondsText6(benchmark::State& state) {
  const Inputs<int64_t>& pts = Pts90k();
  std::size_t i = 0;
  for (auto _ : state) {
    const CK_Timestamp ts{pts[i++ & kInputMask], CK_TIMEBASE_90K};
    char text[CK_kSecondsTextMax];
    size_t length = 0;
    // Six decimals, to nearest: tick 1 gives 0.000011 and tick 3003 gives 0.033367.
    const int32_t code = CK_TimestampSecondsText(&ts, 6, CK_FrameRound_Nearest,
                                                 text, sizeof text, &length);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Timestamp_SecondsText6);

void BM_Timestamp_SecondsTextToFrame23976(benchmark::State& state) {
  const Inputs<int64_t>& pts = Pts90k();
  // The library may run this function several times while it settles the iteration count. Each run
  // refills these tables with the same texts, before its timed loop starts.
  static char texts[kInputCount][CK_kSecondsTextMax];
  static size_t lengths[kInputCount];
  for (std::size_t k = 0; k < kInputCount; ++k) {
    const CK_Timestamp ts{pts[k], CK_TIMEBASE_90K};
    CK_TimestampSecondsText(&ts, 6, CK_FrameRound_Nearest, texts[k],
                            sizeof texts[k], &lengths[k]);
  }
  const CK_Rate rate = CK_RATE_23_976;
  std::size_t i = 0;
  for (auto _ : state) {
    // The index is taken once, because the text and its length must come from the same row.
    const std::size_t k = i++ & kInputMask;
    int64_t frame = 0;
    // These texts have been rounded to six decimals on top of the tick: 3754 ticks reads 0.041711,
    // while frame 1 starts at 0.0417083 s.
    const int32_t code = CK_SecondsTextToFrame(&rate, texts[k], lengths[k],
                                               CK_FrameRound_AsWritten, nullptr,
                                               &frame, nullptr);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(frame);
  }
}
BENCHMARK(BM_Timestamp_SecondsTextToFrame23976);

// The arrays, one row an iteration: a call for every kInputCount rows, so
// that the time shown is a row's. The label arrays run on the frames
// av_timecode_make_string and av_timecode_init_from_string are measured on.
void BM_Timestamp_ToFrameArray23976(benchmark::State& state) {
  const Inputs<int64_t>& pts = Pts90k();
  static int64_t frames[kInputCount];
  static int32_t codes[kInputCount];
  const CK_Timebase base = CK_TIMEBASE_90K;
  const CK_Rate rate = CK_RATE_23_976;
  std::size_t i = 0;
  for (auto _ : state) {
    // The call is made on iteration 0 and then once every kInputCount iterations; the others only
    // count. The average is a row's time when the iterations are many: a run that ends just past a
    // multiple of kInputCount has paid for a whole extra call.
    if ((i++ & kInputMask) == 0) {
      const int32_t code =
          CK_TimestampToFrameArray(pts.data(), kInputCount, &base, &rate,
                                   CK_FrameRound_AsWritten, frames, codes);
      benchmark::DoNotOptimize(code);
      // The results land in static arrays that nothing reads, so the compiler is told memory may
      // be observed; keeping the code alone would not cover them.
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_Timestamp_ToFrameArray23976);

const CK_TimecodeFormat& DropFrame2997() {
  static const CK_TimecodeFormat format = [] {
    CK_TimecodeFormat f;
    const CK_Rate rate = CK_RATE_29_97;
    CK_TimecodeFormatInit(&f, &rate,
                          CK_Timecode_DropFrame | CK_Timecode_AllowNegative);
    return f;
  }();
  return format;
}

// The array calls read int64_t elements through a pointer, and the display frames are int32_t, so
// they are widened once into a table of their own.
const Inputs<int64_t>& Frames2997() {
  static const Inputs<int64_t> frames = [] {
    Inputs<int64_t> out{};
    for (std::size_t k = 0; k < kInputCount; ++k) {
      out[k] = DisplayFrames2997()[k];
    }
    return out;
  }();
  return frames;
}

void BM_Timestamp_TextArrayDropFrame2997(benchmark::State& state) {
  static char cells[kInputCount][CK_kTimecodeTextMax];
  static int32_t codes[kInputCount];
  std::size_t i = 0;
  for (auto _ : state) {
    if ((i++ & kInputMask) == 0) {
      // The rows of cells lie end to end, so cells[0] points at the whole block and row k starts k
      // * CK_kTimecodeTextMax bytes in. The cell size passed must equal the row size, or labels
      // would land across rows.
      const int32_t code = CK_TimecodeTextArray(
          &DropFrame2997(), Frames2997().data(), kInputCount, cells[0],
          CK_kTimecodeTextMax, nullptr, codes);
      benchmark::DoNotOptimize(code);
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_Timestamp_TextArrayDropFrame2997);

void BM_Timestamp_ParseArrayDropFrame2997(benchmark::State& state) {
  static char cells[kInputCount][CK_kTimecodeTextMax];
  static size_t lengths[kInputCount];
  static int32_t codes[kInputCount];
  static int64_t frames[kInputCount];
  // Writes the labels and their lengths before the timed loop. The parse below must use the same
  // cell size to find each row; it reuses codes for its own results.
  CK_TimecodeTextArray(&DropFrame2997(), Frames2997().data(), kInputCount,
                       cells[0], CK_kTimecodeTextMax, lengths, codes);
  std::size_t i = 0;
  for (auto _ : state) {
    if ((i++ & kInputMask) == 0) {
      const int32_t code =
          CK_TimecodeParseArray(&DropFrame2997(), cells[0], CK_kTimecodeTextMax,
                                lengths, kInputCount, frames, codes, nullptr);
      benchmark::DoNotOptimize(code);
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_Timestamp_ParseArrayDropFrame2997);

}  // namespace
}  // namespace ck_bench
