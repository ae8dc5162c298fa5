// Times as the tool holds them: the library's timestamps (CK_Timestamp.h),
// a signed 64-bit count of ticks over an exact timebase of 32-bit terms.
//
// Every time the tool reads has a timebase it is whole ticks of: frames and
// labels the frame timebase of their rate, a ratio 1/its scale, seconds
// 1/10^decimals, ticks (--ticks) their own. At 1001/30000 s a frame, 64
// bits of ticks run for 9.7 billion years, so durations and sums run on
// past any day. Sums and differences go to the exact common timebase
// (CK_TimestampAdd); a pair with none of 32-bit terms is an error, never
// an approximation. All the arithmetic is the library's; this file only
// holds the records and turns the library's codes into messages.
#ifndef CKTIME_TIME_VALUE_H
#define CKTIME_TIME_VALUE_H

#include <cstdint>
#include <string>

#include "CK_Timestamp.h"
#include "status.h"

namespace cktime {

struct Time {
  CK_Timestamp ts{0, {1, 1}};
  // The ticks were written rounded, as seconds text or ticks are: unless
  // --round says otherwise they are read as written
  // (CK_FrameRound_AsWritten), each standing for its half a unit either
  // side. Exact items (frames, labels, ratios) and computed times have
  // false.
  bool written = false;
  // The ticks were read with --ticks: JSON results carry them.
  bool ticks = false;
};

// Frame `frame` at rate: tick `frame` of the rate's frame timebase
// (CK_FrameToTimestamp). Fails with CK_ErrOutOfRange for INT64_MIN and
// CK_ErrBadRate for a rate the library refuses.
Status FrameStart(int64_t frame, const CK_Rate& rate, Time* time);

// The frame of time at rate, rounded as rounding says (CK_TimestampToFrame,
// CK_FrameRound_AsWritten among them). A frame beyond CK_kTimecodeFrameMax
// is CK_ErrOutOfRange, as for labels.
Status FrameOf(const Time& time, const CK_Rate& rate, int32_t rounding,
               int64_t* frame);

// a + b and a - b, exactly, at the common timebase of the two
// (CK_TimestampAdd, CK_TimestampSub). A zero term leaves the other as it
// is. The result is written when both terms are at one timebase and
// written (a sum of pts is a pts); so for ticks. Fails with
// CK_ErrTimestampRange past 64 bits of ticks and CK_ErrNoCommonTimebase
// where no timebase of 32-bit terms holds both.
Status Add(const Time& a, const Time& b, Time* sum);
Status Subtract(const Time& a, const Time& b, Time* difference);

// Whether a and b are the same time, across timebases.
bool Equal(const Time& a, const Time& b);

// Whether two timebases are the same record, term for term.
bool SameBase(const CK_Timebase& a, const CK_Timebase& b);

// "1/90000".
std::string TimebaseText(const CK_Timebase& base);

}  // namespace cktime

#endif  // CKTIME_TIME_VALUE_H
