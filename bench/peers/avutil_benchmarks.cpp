// FFmpeg's libavutil on the same inputs as CK: rational arithmetic,
// rescaling and SMPTE timecode text.
#include <benchmark/benchmark.h>

#include <cstdint>

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/rational.h>
#include <libavutil/timecode.h>
}

#include "inputs.h"

namespace ck_bench {
namespace {

struct RationalPair {
  AVRational a;
  AVRational b;
};

// AVRational holds two ints, so the unsigned scale is narrowed. The scales in the sets used here
// reach at most 1000000, so the value is unchanged.
AVRational ToAv(const CK_Time& t) {
  return AVRational{t.value, static_cast<int>(t.scale)};
}

Inputs<RationalPair> ToAv(const Inputs<TimePair>& pairs) {
  Inputs<RationalPair> out{};
  for (std::size_t i = 0; i < kInputCount; ++i) {
    out[i] = RationalPair{ToAv(pairs[i].a), ToAv(pairs[i].b)};
  }
  return out;
}

// The result type is deduced because av_cmp_q returns an int while the arithmetic functions return
// an AVRational.
template <class Op>
void RunPairs(benchmark::State& state, const Inputs<TimePair>& inputs, Op op) {
  // The whole set is converted before the loop, so the timing covers op and not the change of
  // type.
  const Inputs<RationalPair> pairs = ToAv(inputs);
  std::size_t i = 0;
  for (auto _ : state) {
    const RationalPair& p = pairs[i++ & kInputMask];
    const auto result = op(p.a, p.b);
    benchmark::DoNotOptimize(result);
  }
}

void BM_AvUtil_AddQEqualScale(benchmark::State& state) {
  RunPairs(state, EqualScaleSums(), av_add_q);
}
BENCHMARK(BM_AvUtil_AddQEqualScale);

void BM_AvUtil_AddQEqualReducedScale(benchmark::State& state) {
  RunPairs(state, EqualReducedScaleSums(), av_add_q);
}
BENCHMARK(BM_AvUtil_AddQEqualReducedScale);

void BM_AvUtil_AddQDifferentScale(benchmark::State& state) {
  RunPairs(state, DifferentScaleSums(), av_add_q);
}
BENCHMARK(BM_AvUtil_AddQDifferentScale);

void BM_AvUtil_SubQEqualScale(benchmark::State& state) {
  RunPairs(state, EqualScaleSums(), av_sub_q);
}
BENCHMARK(BM_AvUtil_SubQEqualScale);

void BM_AvUtil_SubQEqualReducedScale(benchmark::State& state) {
  RunPairs(state, EqualReducedScaleSums(), av_sub_q);
}
BENCHMARK(BM_AvUtil_SubQEqualReducedScale);

void BM_AvUtil_SubQDifferentScale(benchmark::State& state) {
  RunPairs(state, DifferentScaleSums(), av_sub_q);
}
BENCHMARK(BM_AvUtil_SubQDifferentScale);

void BM_AvUtil_MulQ(benchmark::State& state) {
  RunPairs(state, Products(), av_mul_q);
}
BENCHMARK(BM_AvUtil_MulQ);

void BM_AvUtil_DivQ(benchmark::State& state) {
  // Each divisor is the inverse of the multiplier in Products(): a factor of 3/2 is stored as 2/3,
  // and dividing by it gives the same result as BM_AvUtil_MulQ computes.
  RunPairs(state, Quotients(), av_div_q);
}
BENCHMARK(BM_AvUtil_DivQ);

// av_cmp_q is inline in FFmpeg's header: no call at all.
void BM_AvUtil_CmpQ(benchmark::State& state) {
  RunPairs(state, Comparisons(), av_cmp_q);
}
BENCHMARK(BM_AvUtil_CmpQ);

void BM_AvUtil_RescaleQRnd(benchmark::State& state) {
  const Inputs<Conversion>& conversions = Conversions();
  std::size_t i = 0;
  for (auto _ : state) {
    const Conversion& c = conversions[i++ & kInputMask];
    // Time bases are seconds per unit, hence 1 over the scale. AV_ROUND_NEAR_INF takes halves away
    // from zero: 3 at scale 48 is 1.5 at scale 24 and becomes 2, and -3 becomes -2.
    const int64_t value = av_rescale_q_rnd(
        c.time.value, AVRational{1, static_cast<int>(c.time.scale)},
        AVRational{1, static_cast<int>(c.newScale)}, AV_ROUND_NEAR_INF);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_AvUtil_RescaleQRnd);

// 29.97 drop-frame timecode that prints negative frames with a sign, as
// CK's timecode does.
AVTimecode DropFrameTimecode() {
  AVTimecode tc{};
  // Drop-frame skips labels 00 and 01 at each minute not divisible by ten, so frame 1800 prints as
  // 00:01:00;02. The start frame is 0, so frame numbers passed later count from 00:00:00;00.
  av_timecode_init(&tc, AVRational{30000, 1001},
                   AV_TIMECODE_FLAG_DROPFRAME | AV_TIMECODE_FLAG_ALLOWNEGATIVE,
                   0, nullptr);
  return tc;
}

void BM_AvUtil_TimecodeMakeString(benchmark::State& state) {
  // FFmpeg formats a frame number, not a time. The step from time to frame is done in
  // DisplayFrames2997(), outside the loop, whereas CK_GeneralFormatTime starts from the time
  // itself.
  const Inputs<int32_t>& frames = DisplayFrames2997();
  const AVTimecode tc = DropFrameTimecode();
  std::size_t i = 0;
  for (auto _ : state) {
    char text[AV_TIMECODE_STR_SIZE];
    const char* result =
        av_timecode_make_string(&tc, text, frames[i++ & kInputMask]);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_AvUtil_TimecodeMakeString);

struct TimecodeText {
  char text[AV_TIMECODE_STR_SIZE];
};

void BM_AvUtil_TimecodeInitFromString(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles on an
  // iteration count; the texts are then written only once.
  static const Inputs<TimecodeText> texts = [] {
    Inputs<TimecodeText> out{};
    const AVTimecode tc = DropFrameTimecode();
    const Inputs<int32_t>& frames = DisplayFrames2997();
    for (std::size_t i = 0; i < kInputCount; ++i) {
      av_timecode_make_string(&tc, out[i].text, frames[i]);
    }
    return out;
  }();
  std::size_t i = 0;
  for (auto _ : state) {
    AVTimecode tc;
    // Drop-frame is recognised from the ';' before the frames field, not from a flag. The parse
    // ends in a start frame number inside tc, not in a time.
    const int rc = av_timecode_init_from_string(
        &tc, AVRational{30000, 1001}, texts[i++ & kInputMask].text, nullptr);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(tc);
  }
}
BENCHMARK(BM_AvUtil_TimecodeInitFromString);

}  // namespace
}  // namespace ck_bench
