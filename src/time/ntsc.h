// Internal: the NTSC frame rates as 16.16 fixed-point numbers, and the exact
// frame duration each stands for.
//
// A 16.16 rate cannot hold 30000/1001 or 29.97 exactly, so each NTSC rate is
// recognised inside a small window around its nearest 16.16 value. The
// durations are exactly 1/29.97, 1/59.94 and 1/23.976 seconds (not the
// 1001/30000 family), written before reduction as the package has always
// stored them. The frame-rate conversion and the display's rate examination
// both read this one table.
#ifndef CK_SRC_TIME_NTSC_H
#define CK_SRC_TIME_NTSC_H

#include <cstdint>

#include "CK.h"

namespace ck::time_internal {

struct NtscRate {
  int64_t centre;         // the rate in 16.16 fixed point
  CK_Time frameDuration;  // exact, not reduced
};

// In the order the rates are tested.
enum NtscIndex { kNtsc2997 = 0, kNtsc5994 = 1, kNtsc23976 = 2 };

inline constexpr NtscRate kNtscRates[] = {
    {1964114, {100, 2997}},    // 29.97, 0x1DF852
    {3928228, {100, 5994}},    // 59.94, 0x3BF0A4
    {1571291, {1000, 23976}},  // 23.976, 0x17F9DB
};

// Half-widths of the inclusive windows, in 16.16 units: frame durations
// accept a rate within 4 of a centre, timecode labels within 1.
inline constexpr int64_t kNtscFrameWindow = 4;
inline constexpr int64_t kNtscTimecodeWindow = 1;

// Whether rate lies within window of the rate's centre, both ends included.
// The bounds are formed from the small centre rather than the difference
// from the rate, so no rate, however far out of range, overflows them.
constexpr bool InNtscWindow(int64_t rate, const NtscRate& ntsc,
                            int64_t window) {
  return rate >= ntsc.centre - window && rate <= ntsc.centre + window;
}

// The first NTSC rate whose window holds rate, or null. The windows do not
// overlap, so the first is the only one.
constexpr const NtscRate* FindNtscRate(int64_t rate, int64_t window) {
  for (const NtscRate& ntsc : kNtscRates) {
    if (InNtscWindow(rate, ntsc, window)) return &ntsc;
  }
  return nullptr;
}

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_NTSC_H
