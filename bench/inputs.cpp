// Generation of the benchmark inputs (see inputs.h).
//
// Each set draws candidates from its own seed and keeps those on every
// library's success path; the checks below redo, in 64-bit integers, the
// intermediate steps of Boost.Rational<int32_t> (which overflows silently)
// and the exact result CK must hold.
#include "inputs.h"

#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>

#include "random.h"

namespace ck_bench {
namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Units per second a host meets: film, PAL, NTSC (x/1001 rates hold times at
// 2997, 24000, 30000), audio sample rates, MPEG's 90 kHz, microseconds.
constexpr std::array<uint32_t, 22> kScales = {
    1,     24,    25,    30,    48,    50,     60,    100,
    600,   1000,  2997,  5994,  8000,  24000,  25000, 30000,
    44100, 48000, 60000, 90000, 96000, 1000000};

// Scales of reduced times: each a proper divisor of a media scale (the NTSC
// 30000, 60000 and 2997, audio's 48000, 44100 and 96000, MPEG's 90000,
// microseconds), none of them in kScales. A time at 3003/30000 s reduces to
// 1001/10000, one at 12/48000 to 1/4000: the scale such a time is held at
// from then on.
constexpr std::array<uint32_t, 22> kReducedScales = {
    7500,  3000,  3750,  1875,  15000, 1500, 750,  375,   2250, 4500, 9000,
    18000, 22500, 45000, 11250, 3200,  4800, 9600, 14700, 2205, 999,  125000};

constexpr std::array<CK_Time, 12> kFrameDurations = {{{1, 24},
                                                      {1, 25},
                                                      {1, 30},
                                                      {1, 48},
                                                      {1, 50},
                                                      {1, 60},
                                                      {100, 2997},
                                                      {50, 2997},
                                                      {125, 2997},
                                                      {1001, 30000},
                                                      {1001, 60000},
                                                      {1, 1000}}};

bool Fits32(int64_t v) { return v >= -kInt32Max - 1 && v <= kInt32Max; }

uint32_t AnyScale(Random& rng) { return kScales[rng.Below(kScales.size())]; }

int64_t Signed(Random& rng, int64_t magnitude) {
  return rng.Coin() ? -magnitude : magnitude;
}

// A value in lowest terms over scale, of magnitude below 2^maxBits.
int32_t CoprimeValue(Random& rng, uint32_t scale, int maxBits) {
  for (;;) {
    const int64_t v = Signed(rng, rng.LogUniform(maxBits));
    if (std::gcd(v, int64_t{scale}) == 1) return static_cast<int32_t>(v);
  }
}

CK_Time ReducedTime(Random& rng, uint32_t scale, int maxBits) {
  return CK_Time{CoprimeValue(rng, scale, maxBits), scale};
}

// Boost.Rational's a + b: g = gcd(da, db); n = na·(db/g) + nb·(da/g);
// g2 = gcd(n, g); den = (da/g)·(db/g2). Every step must fit int32.
bool BoostSumFits(const CK_Time& a, const CK_Time& b) {
  const int64_t da = a.scale;
  const int64_t db = b.scale;
  const int64_t g = std::gcd(da, db);
  const int64_t left = int64_t{a.value} * (db / g);
  const int64_t right = int64_t{b.value} * (da / g);
  const int64_t n = left + right;
  if (!Fits32(left) || !Fits32(right) || !Fits32(n)) return false;
  const int64_t g2 = std::gcd(n, g);
  return (da / g) * (db / g2) <= kInt32Max;
}

// Boost.Rational's a · b with its cross reduction.
bool BoostProductFits(const CK_Time& a, const CK_Time& b) {
  const int64_t g1 = std::gcd(int64_t{a.value}, int64_t{b.scale});
  const int64_t g2 = std::gcd(int64_t{b.value}, int64_t{a.scale});
  if (g1 == 0 || g2 == 0) return true;  // a zero factor: 0/1
  const int64_t n = (a.value / g1) * (b.value / g2);
  const int64_t d = (a.scale / g2) * (b.scale / g1);
  return Fits32(n) && d <= kInt32Max;
}

// n / d in lowest terms fits a CK_Time (d > 0).
bool ReducedFits(int64_t n, int64_t d) {
  const int64_t g = std::gcd(n, d);
  return Fits32(n / g) && d / g <= std::numeric_limits<uint32_t>::max();
}

template <class T, class Make>
Inputs<T> Generate(uint64_t seed, Make make) {
  Random rng(seed);
  Inputs<T> out{};
  for (T& entry : out) {
    std::optional<T> candidate;
    while (!(candidate = make(rng))) {
    }
    entry = *candidate;
  }
  return out;
}

std::optional<TimePair> EqualScaleSum(Random& rng) {
  const uint32_t scale = AnyScale(rng);
  const TimePair p{ReducedTime(rng, scale, 30), ReducedTime(rng, scale, 30)};
  if (!BoostSumFits(p.a, p.b)) return std::nullopt;
  return p;
}

std::optional<TimePair> EqualReducedScaleSum(Random& rng) {
  const uint32_t scale = kReducedScales[rng.Below(kReducedScales.size())];
  const TimePair p{ReducedTime(rng, scale, 30), ReducedTime(rng, scale, 30)};
  if (!BoostSumFits(p.a, p.b)) return std::nullopt;
  return p;
}

std::optional<TimePair> DifferentScaleSum(Random& rng) {
  const uint32_t sa = AnyScale(rng);
  const uint32_t sb = AnyScale(rng);
  if (sa == sb) return std::nullopt;
  const TimePair p{ReducedTime(rng, sa, 26), ReducedTime(rng, sb, 26)};
  if (!BoostSumFits(p.a, p.b)) return std::nullopt;
  return p;
}

// A speed factor p/q with p, q in [1, 2000], in lowest terms.
CK_Time Multiplier(Random& rng) {
  for (;;) {
    const int64_t p = rng.Between(1, 2000);
    const int64_t q = rng.Between(1, 2000);
    if (std::gcd(p, q) == 1) {
      return CK_Time{static_cast<int32_t>(Signed(rng, p)),
                     static_cast<uint32_t>(q)};
    }
  }
}

std::optional<TimePair> Product(Random& rng) {
  const TimePair p{ReducedTime(rng, AnyScale(rng), 24), Multiplier(rng)};
  if (!BoostProductFits(p.a, p.b)) return std::nullopt;
  return p;
}

std::optional<TimePair> Comparison(Random& rng) {
  return TimePair{ReducedTime(rng, AnyScale(rng), 31),
                  ReducedTime(rng, AnyScale(rng), 31)};
}

std::optional<Conversion> MakeConversion(Random& rng) {
  const Conversion c{
      CK_Time{static_cast<int32_t>(Signed(rng, rng.LogUniform(30))),
              AnyScale(rng)},
      AnyScale(rng)};
  const int64_t restated =
      int64_t{c.time.value} * int64_t{c.newScale} / int64_t{c.time.scale};
  if (!Fits32(restated) || restated == -kInt32Max - 1) return std::nullopt;
  return c;
}

std::optional<long> FrameRate(Random& rng) {
  // 23.976, 24, 25, 29.97, 30, 50, 59.94, 60 and 120 in 16.16.
  constexpr long kOne = CK_kFixedRateOne;
  constexpr std::array<long, 9> kCommon = {
      CK_kFixedRate23976, 24 * kOne, 25 * kOne,
      CK_kFixedRate2997,  30 * kOne, 50 * kOne,
      CK_kFixedRate5994,  60 * kOne, 120 * kOne};
  if (rng.Coin()) return kCommon[rng.Below(kCommon.size())];
  return static_cast<long>(rng.Between(kOne, int64_t{240} * kOne));
}

CK_Time FrameDuration(Random& rng) {
  return kFrameDurations[rng.Below(kFrameDurations.size())];
}

std::optional<FrameQuestion> FrameCount(Random& rng) {
  const FrameQuestion q{ReducedTime(rng, AnyScale(rng), 30), FrameDuration(rng),
                        rng.Coin()};
  // time / duration = (value · dscale) / (scale · dvalue), held exactly.
  const int64_t n = std::abs(int64_t{q.time.value}) * q.frameDuration.scale;
  const int64_t d = int64_t{q.time.scale} * q.frameDuration.value;
  if (!ReducedFits(n, d)) return std::nullopt;
  return q;
}

std::optional<TimePair> Rounding(Random& rng) {
  const TimePair p{ReducedTime(rng, AnyScale(rng), 28), FrameDuration(rng)};
  const int64_t n = int64_t{p.a.value} * p.b.scale;
  const int64_t d = int64_t{p.a.scale} * p.b.value;
  if (!ReducedFits(n, d)) return std::nullopt;
  // The rounded multiple, at the quantum's scale, must fit too.
  const int64_t steps = n / d + (n < 0 ? -1 : 1);
  if (!Fits32(steps * p.b.value)) return std::nullopt;
  return p;
}

std::optional<CK_Time> DisplayTime(Random& rng) {
  constexpr std::array<uint32_t, 7> kDisplayScales = {2997,  30000, 600,  1000,
                                                      24000, 48000, 90000};
  const uint32_t scale = kDisplayScales[rng.Below(kDisplayScales.size())];
  const int64_t limit = std::min<int64_t>(int64_t{scale} * 36000, kInt32Max);
  int64_t value = rng.Between(0, limit - 1);
  if (rng.Below(8) == 0) value = -value;
  return CK_Time{static_cast<int32_t>(value), scale};
}

}  // namespace

const Inputs<TimePair>& EqualScaleSums() {
  static const auto inputs = Generate<TimePair>(1, EqualScaleSum);
  return inputs;
}

const Inputs<TimePair>& EqualReducedScaleSums() {
  static const auto inputs = Generate<TimePair>(10, EqualReducedScaleSum);
  return inputs;
}

const Inputs<TimePair>& DifferentScaleSums() {
  static const auto inputs = Generate<TimePair>(2, DifferentScaleSum);
  return inputs;
}

const Inputs<TimePair>& Products() {
  static const auto inputs = Generate<TimePair>(3, Product);
  return inputs;
}

const Inputs<TimePair>& Quotients() {
  static const Inputs<TimePair> inputs = [] {
    Inputs<TimePair> q = Products();
    for (TimePair& p : q) {
      // b becomes 1/b: the multiplier's sign moves to the numerator.
      const int32_t sign = p.b.value < 0 ? -1 : 1;
      p.b = CK_Time{sign * static_cast<int32_t>(p.b.scale),
                    static_cast<uint32_t>(std::abs(p.b.value))};
    }
    return q;
  }();
  return inputs;
}

const Inputs<TimePair>& Comparisons() {
  static const auto inputs = Generate<TimePair>(4, Comparison);
  return inputs;
}

const Inputs<Conversion>& Conversions() {
  static const auto inputs = Generate<Conversion>(5, MakeConversion);
  return inputs;
}

const Inputs<long>& FrameRates() {
  static const auto inputs = Generate<long>(6, FrameRate);
  return inputs;
}

const Inputs<FrameQuestion>& FrameCounts() {
  static const auto inputs = Generate<FrameQuestion>(7, FrameCount);
  return inputs;
}

const Inputs<TimePair>& Roundings() {
  static const auto inputs = Generate<TimePair>(8, Rounding);
  return inputs;
}

const Inputs<CK_Time>& DisplayTimes() {
  static const auto inputs = Generate<CK_Time>(9, DisplayTime);
  return inputs;
}

const Inputs<int32_t>& DisplayFrames2997() {
  static const Inputs<int32_t> inputs = [] {
    Inputs<int32_t> frames{};
    const Inputs<CK_Time>& times = DisplayTimes();
    for (std::size_t i = 0; i < kInputCount; ++i) {
      // One frame lasts 100/2997 s: frames = |value| · 2997 / (scale · 100).
      const int64_t v = times[i].value;
      const int64_t count =
          std::abs(v) * 2997 / (int64_t{times[i].scale} * 100);
      frames[i] = static_cast<int32_t>(v < 0 ? -count : count);
    }
    return frames;
  }();
  return inputs;
}

}  // namespace ck_bench
