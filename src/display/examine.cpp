// Examining a format description against a frame rate.
//
// Frame mode (useTimecode clear and a non-zero rate) counts frames of the
// media's own rate: one frame is 65536/frameRate seconds, or exactly
// 1/29.97, 1/59.94 or 1/23.976 within 4 units of those rates, reduced by the
// ratio services. Timecode mode counts frames of the timecode's own frames
// per second, 1/fps, except that an NTSC rate (within 1 unit) makes a 30, 60
// or 24 fps timecode count exactly 100/2997, 50/2997 or 125/2997 seconds:
// drop-frame or NTSC non-drop labels at 30 and 60 as nonDrop says, and always
// non-drop at 24 (only 23.976 counts there).
#include <cstdint>

#include "display/examine.h"
#include "display/failure.h"
#include "display/timebase.h"
#include "time/ntsc.h"
#include "time/ratio.h"

namespace ck::display_internal {
namespace {

using time_internal::FindNtscRate;
using time_internal::InNtscWindow;
using time_internal::kNtsc23976;
using time_internal::kNtscFrameWindow;
using time_internal::kNtscRates;
using time_internal::kNtscTimecodeWindow;
using time_internal::NtscRate;

// Exactly 1/29.97, 1/59.94 and 1/23.976 second in lowest terms: the frame a
// 30, 60 or 24 frames-per-second timecode counts at an NTSC rate.
constexpr CK_Time kTimecodeFrame2997{100, 2997};
constexpr CK_Time kTimecodeFrame5994{50, 2997};
constexpr CK_Time kTimecodeFrame23976{125, 2997};

// One frame at the media's rate, before reduction. A rate that is no NTSC
// rate gives 65536 over the rate's low 32 bits taken as the unsigned scale
// (rates beyond 32 bits and negative rates wrap; a scale of 0 fails the
// reduction).
FR_Ratio FrameModeDuration(long frameRate) {
  const NtscRate* ntsc = FindNtscRate(frameRate, kNtscFrameWindow);
  if (ntsc != nullptr) return time_internal::ToRatio(ntsc->frameDuration);
  return FR_Ratio{static_cast<int32_t>(kOneFramePerSecond),
                  static_cast<uint32_t>(frameRate)};
}

int32_t ReduceFrameModeDuration(long frameRate, CK_Time* frameDuration) {
  FR_Ratio duration = FrameModeDuration(frameRate);
  const int32_t rc = FR_ReduceRatio(&duration, &duration, 0);
  if (rc == 0) *frameDuration = time_internal::ToTime(duration);
  return rc;
}

// How a timecode labels its frames, by the first row that applies: NTSC
// frames at 30 and 60 fps (drop-frame or non-drop as nonDrop says), NTSC
// frames at 24 fps (always non-drop), or plain 1/fps frames.
enum class TimecodeLabels { kPlain, kNtsc, kNtscAlwaysNonDrop };

TimecodeLabels ChooseTimecodeLabels(long fps, long frameRate) {
  const bool ntsc = FindNtscRate(frameRate, kNtscTimecodeWindow) != nullptr;
  if ((fps == 30 || fps == 60) && ntsc) return TimecodeLabels::kNtsc;
  const NtscRate& rate23976 = kNtscRates[kNtsc23976];
  if (fps == 24 && InNtscWindow(frameRate, rate23976, kNtscTimecodeWindow)) {
    return TimecodeLabels::kNtscAlwaysNonDrop;
  }
  return TimecodeLabels::kPlain;
}

// The frame such a timecode counts. Chosen as a value of its own rather
// than carried in a record beside the flags: the compiler built that record
// field by field on the stack and read it back whole, a load the processor
// cannot forward from the stores, which stalled every display call.
CK_Time TimecodeFrameDuration(long fps, TimecodeLabels labels) {
  if (labels == TimecodeLabels::kPlain) {
    return CK_Time{1, static_cast<uint32_t>(fps)};
  }
  if (fps == 30) return kTimecodeFrame2997;
  if (fps == 60) return kTimecodeFrame5994;
  return kTimecodeFrame23976;
}

DisplayMode TimecodeMode(const CK_TimeFormatInfo& info, TimecodeLabels labels) {
  const bool ntsc = labels != TimecodeLabels::kPlain;
  const bool nonDrop =
      labels == TimecodeLabels::kNtscAlwaysNonDrop || info.nonDrop != 0;
  return DisplayMode{true, ntsc && !nonDrop, ntsc && nonDrop};
}

bool IsFrameMode(const CK_TimeFormatInfo& info, long frameRate) {
  return info.useTimecode == 0 && frameRate != 0;
}

}  // namespace

DisplayMode ExamineMode(const CK_TimeFormatInfo& info, long frameRate) {
  if (IsFrameMode(info, frameRate)) return DisplayMode{};
  const long fps = Timebase(info, frameRate);
  return TimecodeMode(info, ChooseTimecodeLabels(fps, frameRate));
}

int32_t Examine(const CK_TimeFormatInfo& info, long frameRate,
                DisplayMode* mode, CK_Time* frameDuration) {
  if (IsFrameMode(info, frameRate)) {
    const int32_t rc = ReduceFrameModeDuration(frameRate, frameDuration);
    if (rc == 0) *mode = DisplayMode{};
    return rc;
  }
  const long fps = Timebase(info, frameRate);
  const TimecodeLabels labels = ChooseTimecodeLabels(fps, frameRate);
  *frameDuration = TimecodeFrameDuration(fps, labels);
  *mode = TimecodeMode(info, labels);
  return 0;
}

}  // namespace ck::display_internal

// Throws only here, at the exported edge: the cores return codes.
void CK_ExamineTimeInfo(const CK_TimeFormatInfo* info, long frameRate,
                        unsigned char* isTimecode, unsigned char* isDropFrame,
                        unsigned char* isNtscNonDrop, CK_Time* frameDuration) {
  using ck::display_internal::DisplayMode;
  *isTimecode = 0;
  *isDropFrame = 0;
  *isNtscNonDrop = 0;
  DisplayMode mode{};
  if (frameDuration == nullptr) {
    mode = ck::display_internal::ExamineMode(*info, frameRate);
  } else {
    ck::display_internal::ThrowIfFailed(
        ck::display_internal::Examine(*info, frameRate, &mode, frameDuration));
  }
  *isTimecode = mode.timecode ? 1 : 0;
  *isDropFrame = mode.dropFrame ? 1 : 0;
  *isNtscNonDrop = mode.ntscNonDrop ? 1 : 0;
}
