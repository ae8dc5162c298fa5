// The inputs every benchmark draws from, CK and peers alike.
//
// Each set is an array of kInputCount entries made once from a fixed seed:
// varied values, scales and rates, so that no call folds to a constant and
// branch predictors see realistic variety. Every entry is on the success
// path of every library measured on it: CK gives the exact result, FFmpeg
// does not need to approximate, and Boost.Rational<int32_t> does not
// overflow its intermediate products. Rational inputs are in lowest terms,
// so the three libraries see the same numbers in the same form.
#ifndef CK_BENCH_INPUTS_H
#define CK_BENCH_INPUTS_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "CK.h"

namespace ck_bench {

inline constexpr std::size_t kInputCount = 1024;  // a power of two
inline constexpr std::size_t kInputMask = kInputCount - 1;

template <class T>
using Inputs = std::array<T, kInputCount>;

struct TimePair {
  CK_Time a;
  CK_Time b;
};

struct Conversion {
  CK_Time time;
  uint32_t newScale;
};

struct FrameQuestion {
  CK_Time time;
  CK_Time frameDuration;
  bool roundUp;
};

// Two times at one scale.
const Inputs<TimePair>& EqualScaleSums();

// Two times at one scale that a reduced time carries: a proper divisor of a
// media scale that is not itself one of the host scales (30000 / 4 = 7500,
// 48000 / 16 = 3000, 90000 / 8 = 11250, ...).
const Inputs<TimePair>& EqualReducedScaleSums();

// Two times at different scales.
const Inputs<TimePair>& DifferentScaleSums();

// A time and a multiplier (speed factors such as 1001/1000 or 3/2).
const Inputs<TimePair>& Products();

// A time and a divisor; the quotient is the matching product's result.
const Inputs<TimePair>& Quotients();

// Two times, mostly at different scales, over the full 32-bit range.
const Inputs<TimePair>& Comparisons();

// A time and a new scale whose restatement fits 32 bits.
const Inputs<Conversion>& Conversions();

// Frame rates in 16.16: the common rates and arbitrary ones.
const Inputs<long>& FrameRates();

// A time, a frame duration and a rounding direction.
const Inputs<FrameQuestion>& FrameCounts();

// A time (a) and a quantum (b) to round it to.
const Inputs<TimePair>& Roundings();

// Positions of magnitude below 10 hours at media scales, one in eight
// negative, each counted in frames of 29.97, 25 and 24 fps exactly.
const Inputs<CK_Time>& DisplayTimes();

// The signed 29.97 frame each display time falls in (the frame counted
// toward zero from the magnitude, the time's sign kept).
const Inputs<int32_t>& DisplayFrames2997();

}  // namespace ck_bench

#endif  // CK_BENCH_INPUTS_H
