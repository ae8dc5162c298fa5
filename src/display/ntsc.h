// Internal: the NTSC frame rates the display recognises.
//
// A 16.16 rate stands for 29.97, 59.94 or 23.976 frames per second when it
// lies within a small inclusive window of that rate's 16.16 value: 4 units
// when frames are counted at the media's rate (frame mode), 1 unit when a
// timecode is counted. The windows of the three rates do not overlap.
#ifndef CK_SRC_DISPLAY_NTSC_H
#define CK_SRC_DISPLAY_NTSC_H

#include "CK.h"

namespace ck::display_internal {

struct NtscRate {
  long centre;                // the rate in 16.16 fixed point
  CK_Time frameModeDuration;  // one frame, before reduction
};

inline constexpr NtscRate kNtsc2997{1964114, {100, 2997}};     // 0x1DF852
inline constexpr NtscRate kNtsc5994{3928228, {100, 5994}};     // 0x3BF0A4
inline constexpr NtscRate kNtsc23976{1571291, {1000, 23976}};  // 0x17F9DB

inline constexpr NtscRate kNtscRates[] = {kNtsc2997, kNtsc5994, kNtsc23976};

inline constexpr long kFrameModeWindow = 4;
inline constexpr long kTimecodeWindow = 1;

// Exactly 1/29.97, 1/59.94 and 1/23.976 second in lowest terms: the frame
// a 30, 60 or 24 frames-per-second timecode counts at an NTSC rate.
inline constexpr CK_Time kTimecodeFrame2997{100, 2997};
inline constexpr CK_Time kTimecodeFrame5994{50, 2997};
inline constexpr CK_Time kTimecodeFrame23976{125, 2997};

// |rate - centre| <= window, without forming the difference (rate is any
// long).
constexpr bool WithinWindow(long rate, const NtscRate& ntsc, long window) {
  return rate >= ntsc.centre - window && rate <= ntsc.centre + window;
}

// The NTSC rate whose window holds rate, or nullptr.
constexpr const NtscRate* FindNtscRate(long rate, long window) {
  for (const NtscRate& ntsc : kNtscRates) {
    if (WithinWindow(rate, ntsc, window)) return &ntsc;
  }
  return nullptr;
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_NTSC_H
