// Frame numbers under a format: the count of its counted frames in a time,
// the time of a number of them, and a time moved onto that frame grid.
#ifndef CKTIME_FRAMES_H
#define CKTIME_FRAMES_H

#include <cstdint>

#include "CK.h"
#include "format.h"
#include "status.h"

namespace cktime {

// The number of the frame a time falls in, counted in format.frame from
// time zero, as the display counts it: for positions the frame that
// contains the time (rounded toward minus infinity), for durations the
// frames it takes, any part counting whole (rounded away from zero).
// Exact in 64 bits for every time; fails only for a scale of 0.
Status FrameNumber(const CK_Time& time, const Format& format, int64_t* number);

// The time of n counted frames, exactly. n must fit 32 bits.
Status TimeOfFrames(int64_t n, const Format& format, CK_Time* time);

// The time of the first instant of the frame the display shows for time
// (the start time taken into account), or time itself when that time
// cannot be held. Shown, both give the same text; the display counts the
// frames of a time already on its frame grid without forming any product
// larger than the frame count, while the frames of an arbitrary time (for
// example 29.97 timecode shown at 25) can need a 32-bit intermediate that
// overflows for times of some hours.
CK_Time OnFrameGrid(const CK_Time& time, const Format& format);

}  // namespace cktime

#endif  // CKTIME_FRAMES_H
