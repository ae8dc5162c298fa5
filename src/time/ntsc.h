// Internal: the facts about 16.16 fixed-point frame rates that the package
// keeps in one place: the unit (one frame per second), the NTSC rates and
// the exact frame each stands for, and the duration of one frame at a rate.
//
// A 16.16 rate cannot hold 30000/1001 or 29.97 exactly, so each NTSC rate is
// recognised inside a small window around its nearest 16.16 value (the
// CK_kFixedRate constants of CK.h). The durations are exactly 1/29.97,
// 1/59.94 and 1/23.976 seconds (not the 1001/30000 family), written before
// reduction as the package has always stored them. The frame-rate
// conversion and the display's rate examination both read this one table.
#ifndef CK_SRC_TIME_NTSC_H
#define CK_SRC_TIME_NTSC_H

#include <cstdint>

#include "CK.h"
#include "time/gcd.h"

namespace ck::time_internal {

// 16.16 fixed point: the number that stands for one frame per second.
inline constexpr long kOneFramePerSecond = CK_kFixedRateOne;

// The greatest common divisor of a positive duration's two fields.
constexpr uint32_t CommonFactor(const CK_Time& t) {
  return static_cast<uint32_t>(Gcd(static_cast<uint32_t>(t.value), t.scale));
}

// A positive duration in lowest terms.
constexpr CK_Time Reduced(const CK_Time& t) {
  return CK_Time{
      static_cast<int32_t>(static_cast<uint32_t>(t.value) / CommonFactor(t)),
      t.scale / CommonFactor(t)};
}

struct NtscRate {
  int64_t centre;                // the rate in 16.16 fixed point
  CK_Time frameDuration;         // exact, not reduced
  CK_Time reducedFrameDuration;  // the same in lowest terms
  int64_t timecodeFps;  // the timecode that counts these frames at an NTSC
                        // rate: 30, 60 or 24 frames per second
};

constexpr NtscRate MakeNtscRate(int64_t centre, CK_Time frameDuration,
                                int64_t timecodeFps) {
  return NtscRate{centre, frameDuration, Reduced(frameDuration), timecodeFps};
}

// In the order the rates are tested.
enum NtscIndex { kNtsc2997 = 0, kNtsc5994 = 1, kNtsc23976 = 2 };

inline constexpr NtscRate kNtscRates[] = {
    MakeNtscRate(CK_kFixedRate2997, {100, 2997}, 30),
    MakeNtscRate(CK_kFixedRate5994, {100, 5994}, 60),
    MakeNtscRate(CK_kFixedRate23976, {1000, 23976}, 24),
};
static_assert(kNtscRates[kNtsc2997].centre == CK_kFixedRate2997);
static_assert(kNtscRates[kNtsc5994].centre == CK_kFixedRate5994);
static_assert(kNtscRates[kNtsc23976].centre == CK_kFixedRate23976);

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

// The NTSC rate whose frames a timecode of fps frames per second counts
// (30: 29.97, 60: 59.94, 24: 23.976), or null.
constexpr const NtscRate* FindNtscTimecode(int64_t fps) {
  for (const NtscRate& ntsc : kNtscRates) {
    if (ntsc.timecodeFps == fps) return &ntsc;
  }
  return nullptr;
}

// Calls use(frame) and returns what it returns; when frame is one of the
// reduced NTSC frames (100/2997, 50/2997, 125/2997 s), use gets that frame
// as a constant instead. Inlined with the library's own ratio services, the
// work use does on the frame alone (its reciprocal, a remainder by its
// scale) is then done when compiling. use sees the same values either way.
template <typename Use>
[[gnu::always_inline]] inline auto WithNtscFrameConstant(const CK_Time& frame,
                                                         Use use) {
  constexpr CK_Time k2997 = kNtscRates[kNtsc2997].reducedFrameDuration;
  constexpr CK_Time k5994 = kNtscRates[kNtsc5994].reducedFrameDuration;
  constexpr CK_Time k23976 = kNtscRates[kNtsc23976].reducedFrameDuration;
  const auto is = [&frame](const CK_Time& constant) {
    return frame.value == constant.value && frame.scale == constant.scale;
  };
  if (is(k2997)) return use(k2997);
  if (is(k5994)) return use(k5994);
  if (is(k23976)) return use(k23976);
  return use(frame);
}

// One frame at a 16.16 frame rate, before reduction: exactly 1/29.97,
// 1/59.94 or 1/23.976 s within kNtscFrameWindow of an NTSC rate, else
// 65536 over the rate's low 32 bits taken as the unsigned scale (a negative
// rate or one beyond 32 bits wraps; callers that refuse such rates do so
// first).
constexpr CK_Time FrameDurationAtRate(long frameRate) {
  const NtscRate* ntsc = FindNtscRate(frameRate, kNtscFrameWindow);
  if (ntsc != nullptr) return ntsc->frameDuration;
  return CK_Time{static_cast<int32_t>(kOneFramePerSecond),
                 static_cast<uint32_t>(frameRate)};
}

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_NTSC_H
