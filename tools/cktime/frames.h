// Frame numbers under a format: the count of its counted frames in a time,
// and the time of a number of them.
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
// CK_CountFrames does the counting, exactly for every time whose count a
// double holds; fails for a scale of 0.
Status FrameNumber(const CK_Time& time, const Format& format, int64_t* number);

// The time of n counted frames, exactly. n must fit 32 bits.
Status TimeOfFrames(int64_t n, const Format& format, CK_Time* time);

}  // namespace cktime

#endif  // CKTIME_FRAMES_H
