// Exact times beyond CK_Time: rationals of 128-bit integers, and the
// frames of a rate.
//
// A CK_Time holds a 32-bit value over a 32-bit scale, so at 1001/30000 s a
// frame it reaches only 19.9 hours exactly (2^31 / 30000 s), and at
// 100/2997 s 199 hours. Durations of several days, and sums of long lists,
// go past that. The tool therefore holds every time as an Exact, reduced,
// with numerator and denominator below 2^95 in magnitude: the start of
// every 64-bit frame number at every rate fits (2^63 * 2^32), and products
// with a rate's 32-bit terms stay below 2^127, inside 128 bits, so the
// frame computations below are exact with no overflow to guard against.
// Sums are checked and fail with FR_ErrOverflow past the bound.
#ifndef CKTIME_EXACT_H
#define CKTIME_EXACT_H

#include <cstdint>

#include "CK.h"
#include "CK_Timecode.h"
#include "status.h"

namespace cktime {

__extension__ typedef __int128 Int128;

// num / den seconds: den > 0, gcd(|num|, den) = 1, both below kExactBound.
struct Exact {
  Int128 num = 0;
  Int128 den = 1;
};

constexpr Int128 kExactBound = Int128{1} << 95;

// num / den reduced into *out. Fails with FR_ErrZeroDen for den 0 and
// FR_ErrOverflow when the reduced terms reach kExactBound; num and den may
// be any 128-bit values but den must not be negative.
Status MakeExact(Int128 num, Int128 den, Exact* out);

// The time of a valid record (scale not 0), exactly.
Exact FromTime(const CK_Time& time);

// The record of an exact time when its terms fit CK_Time (value not
// -2^31, as CK_FrameToTime gives it); false when they do not.
bool ToTime(const Exact& time, CK_Time* record);

// a + b and a - b, exactly; FR_ErrOverflow past the bound.
Status Add(const Exact& a, const Exact& b, Exact* sum);
Status Subtract(const Exact& a, const Exact& b, Exact* difference);

// a < b, a == b.
bool Less(const Exact& a, const Exact& b);
bool Equal(const Exact& a, const Exact& b);

// The start of frame `frame` at rate: frame * den / num seconds. Every
// frame number of 64 bits has one (|frame| * den < 2^95), exactly.
Exact FrameStart(int64_t frame, const CK_Rate& rate);

// The frame of time at rate, rounded as rounding says (a CK_FrameRounding:
// floor, ceiling, nearest with halves away from zero, away from zero,
// toward zero): the count CK_TimeToFrame makes of every time a CK_Time
// holds, and the same count of the times beyond it.
// Fails with CK_ErrOutOfRange when the frame lies beyond
// CK_kTimecodeFrameMax in magnitude, CK_ErrBadRounding for an unknown
// rounding, CK_ErrBadRate for a rate with a term of 0.
Status FrameOf(const Exact& time, const CK_Rate& rate, int32_t rounding,
               int64_t* frame);

// The frames of one rate at another, for a run of frames: the frame at
// rate `to` of the start of each frame at rate `from`, rounded as rounding
// says. Map(frame) is FrameOf(FrameStart(frame, from), to, rounding), the
// same result with the same failures, without forming the time; the
// products of the rates' terms are formed once.
class FrameMap {
 public:
  FrameMap(const CK_Rate& from, const CK_Rate& to, int32_t rounding);

  // Writes the frame to *out and returns CK_ErrNone, or returns FrameOf's
  // code (CK_ErrOutOfRange, CK_ErrBadRounding, CK_ErrBadRate) with *out
  // untouched: a bare code, as it runs for every line of a batch.
  int32_t Map(int64_t frame, int64_t* out) const;

 private:
  uint64_t across_;  // from.den * to.num
  uint64_t over_;    // from.num * to.den
  int32_t rounding_;
};

}  // namespace cktime

#endif  // CKTIME_EXACT_H
