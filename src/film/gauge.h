// Internal: the arithmetic of a gauge, num frames in every den feet.
//
// Foot i starts at frame floor(i * num / den). Every product of a 64-bit
// foot or frame number with a 32-bit num or den is formed in 128 bits, so
// no input overflows; results beyond the 64-bit frame range are refused by
// the callers.
#ifndef CK_SRC_FILM_GAUGE_H
#define CK_SRC_FILM_GAUGE_H

#include <cstdint>

#include "CK_FeetFrames.h"

namespace ck::film_internal {

__extension__ typedef __int128 Int128;

constexpr bool IsValidGauge(const CK_Gauge& g) {
  return g.den >= 1 && g.num >= g.den && g.num <= CK_kGaugeMax;
}

// CK_ErrNone, CK_ErrNullPointer or CK_ErrBadGauge.
constexpr int32_t VerifyGauge(const CK_Gauge* gauge) {
  if (gauge == nullptr) return CK_ErrNullPointer;
  return IsValidGauge(*gauge) ? int32_t{CK_ErrNone} : int32_t{CK_ErrBadGauge};
}

// floor(a / b) for b > 0, also for a negative a.
constexpr Int128 FloorDiv(Int128 a, Int128 b) {
  const Int128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The first frame of foot i: floor(i * num / den).
constexpr Int128 FootStart(const CK_Gauge& g, Int128 foot) {
  return FloorDiv(foot * g.num, g.den);
}

// The frames foot i holds: from 1 to num / den rounded up.
constexpr Int128 FootLength(const CK_Gauge& g, Int128 foot) {
  return FootStart(g, foot + 1) - FootStart(g, foot);
}

// The foot that holds frame n >= 0: the greatest i with FootStart(i) <= n,
// which is floor(((n + 1) * den - 1) / num).
constexpr Int128 FootOf(const CK_Gauge& g, Int128 frame) {
  return ((frame + 1) * g.den - 1) / g.num;
}

// The 3-perf cadence: 64 frames in 3 feet as 21, 21, 22.
static_assert(FootLength(CK_Gauge CK_GAUGE_35MM_3PERF, 0) == 21);
static_assert(FootLength(CK_Gauge CK_GAUGE_35MM_3PERF, 1) == 21);
static_assert(FootLength(CK_Gauge CK_GAUGE_35MM_3PERF, 2) == 22);
static_assert(FootOf(CK_Gauge CK_GAUGE_35MM_3PERF, 41) == 1);
static_assert(FootOf(CK_Gauge CK_GAUGE_35MM_3PERF, 42) == 2);

}  // namespace ck::film_internal

#endif  // CK_SRC_FILM_GAUGE_H
