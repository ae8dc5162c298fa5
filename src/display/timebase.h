// Internal: a timecode's frames per second.
#ifndef CK_SRC_DISPLAY_TIMEBASE_H
#define CK_SRC_DISPLAY_TIMEBASE_H

#include "CK.h"
#include "time/ntsc.h"

namespace ck::display_internal {

inline constexpr long kMinFps = 1;
inline constexpr long kMaxFps = 100;
using time_internal::kOneFramePerSecond;

// A 16.16 rate rounded to whole frames per second, halves up:
// floor((rate + 32768) / 65536). Rates whose rounding would leave
// [kMinFps, kMaxFps] are answered by the bound they fall beyond, so the sum
// is only formed where it cannot overflow.
constexpr long RoundRateToFps(long frameRate) {
  if (frameRate < kOneFramePerSecond / 2) return 0;
  if (frameRate >= kMaxFps * kOneFramePerSecond) return kMaxFps;
  return (frameRate + kOneFramePerSecond / 2) / kOneFramePerSecond;
}

constexpr long ClampFps(long fps) {
  if (fps < kMinFps) return kMinFps;
  if (fps > kMaxFps) return kMaxFps;
  return fps;
}

// The timecode's frames per second: from frameRate when timebaseFromRate is
// set and the rate is non-zero, else info.timebase; always in [1, 100].
constexpr long Timebase(const CK_TimeFormatInfo& info, long frameRate) {
  const long fps = info.timebaseFromRate != 0 && frameRate != 0
                       ? RoundRateToFps(frameRate)
                       : long{info.timebase};
  return ClampFps(fps);
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_TIMEBASE_H
