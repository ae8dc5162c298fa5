// Internal: whole frames in a time, as an integer.
#ifndef CK_SRC_TIME_FRAMES_H
#define CK_SRC_TIME_FRAMES_H

#include <cstdint>

#include "CK.h"

namespace ck::time_internal {

// CK_CountFramesFloat's count as the integer it is: the whole frames of
// |frameDuration| in |time|, rounded down or, with roundUp, up, from 0 to
// 2^53 (kMaxExactCount). The same service calls in the same order, the same
// codes; *count is written only when 0 is returned. Callers that need the
// count as an integer (the display) take it here rather than through a
// double.
int32_t CountWholeFrames(const CK_Time& time, const CK_Time& frameDuration,
                         bool roundUp, uint64_t* count);

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_FRAMES_H
