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
using time_internal::kNtscRates;
using time_internal::kNtscTimecodeWindow;
using time_internal::NtscRate;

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
// cannot forward from the stores, which stalled every display call
// (BM_Display_TimeToComponents, BM_Display_FormatDropFrame2997).
CK_Time TimecodeFrameDuration(long fps, TimecodeLabels labels) {
  const NtscRate* ntsc = labels == TimecodeLabels::kPlain
                             ? nullptr
                             : time_internal::FindNtscTimecode(fps);
  if (ntsc == nullptr) return CK_Time{1, static_cast<uint32_t>(fps)};
  return ntsc->reducedFrameDuration;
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

// One frame at the media's rate (time/ntsc.h), reduced by the ratio
// services; a rate whose low 32 bits are 0 fails the reduction.
int32_t FrameModeDuration(long frameRate, CK_Time* frameDuration) {
  FR_Ratio duration =
      time_internal::ToRatio(time_internal::FrameDurationAtRate(frameRate));
  const int32_t rc = FR_ReduceRatio(&duration, &duration, 0);
  if (rc == 0) *frameDuration = time_internal::ToTime(duration);
  return rc;
}

DisplayMode ExamineMode(const CK_TimeFormatInfo& info, long frameRate) {
  return ExamineWithoutServices(info, frameRate).mode;
}

Examination ExamineWithoutServices(const CK_TimeFormatInfo& info,
                                   long frameRate) {
  if (IsFrameMode(info, frameRate)) return Examination{};
  const long fps = Timebase(info, frameRate);
  const TimecodeLabels labels = ChooseTimecodeLabels(fps, frameRate);
  return Examination{TimecodeMode(info, labels), fps,
                     TimecodeFrameDuration(fps, labels)};
}

int32_t Examine(const CK_TimeFormatInfo& info, long frameRate,
                Examination* examination) {
  Examination found = ExamineWithoutServices(info, frameRate);
  if (!found.mode.timecode) {
    const int32_t rc = FrameModeDuration(frameRate, &found.frameDuration);
    if (rc != 0) return rc;
  }
  *examination = found;
  return 0;
}

int32_t ExamineModeAndFrame(const CK_TimeFormatInfo& info, long frameRate,
                            DisplayMode* mode, CK_Time* frameDuration) {
  Examination found{};
  const int32_t rc = Examine(info, frameRate, &found);
  if (rc != 0) return rc;
  *mode = found.mode;
  *frameDuration = found.frameDuration;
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
        ck::display_internal::ExamineModeAndFrame(*info, frameRate, &mode,
                                                  frameDuration));
  }
  *isTimecode = mode.timecode ? 1 : 0;
  *isDropFrame = mode.dropFrame ? 1 : 0;
  *isNtscNonDrop = mode.ntscNonDrop ? 1 : 0;
}
