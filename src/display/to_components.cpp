// Breaking a time into what a display shows.
//
// The time, with startTime added, is counted in whole frames of the examined
// duration: rounded toward minus infinity for a position (the frame that
// contains the time), away from zero for a duration (a partial frame counts
// whole). Timecode then labels the count (adding the labels drop-frame
// skips) and splits it into hours, minutes, seconds and frames; frame mode
// signs it, adds startFrame to a position and splits it into feet+frames.
//
// A count is at most 2^31 (CK_CountFramesFloat), and everything computed
// from it is 64-bit, so nothing overflows. Timecode components always fit:
// hours wrap at 24 with exact labels for any count. A frame-mode component
// that does not fit 32 bits (a count near 2^31 with a large startFrame, or
// framesPerFoot 1) is thrown as CK_ErrOutOfRange before anything is written.
#include <cstdint>

#include "display/components.h"
#include "display/drop_frame.h"
#include "display/failure.h"
#include "display/range.h"
#include "display/timebase.h"
#include "time/ratio.h"

namespace ck::display_internal {
namespace {

using time_internal::ToRatio;
using time_internal::ToTime;

CK_Time AddStartTime(const CK_Time& time, const CK_TimeFormatInfo& info) {
  if (info.startTime.value == 0) return time;
  const FR_Ratio a = ToRatio(time);
  const FR_Ratio b = ToRatio(info.startTime);
  FR_Ratio sum{};
  ThrowIfFailed(FR_AddRatio(&a, &b, &sum, FR_Exact));
  return ToTime(sum);
}

// Whole frames of frameDuration in |time|, from 0 to 2^31. A position is
// rounded toward minus infinity, a duration away from zero. The count is of
// the magnitude: CK_CountFramesFloat takes the signs off itself (and counts
// -2147483648 as 2^31), so the time goes in as it is.
int64_t CountFrames(const CK_Time& time, const CK_Time& frameDuration,
                    CK_TimeFormatType formatType) {
  const bool roundUp = IsDuration(formatType) || time.value < 0;
  double count = 0.0;
  ThrowIfFailed(CK_CountFramesFloat(&time, &frameDuration, roundUp, &count));
  return static_cast<int64_t>(count);
}

// The label of frame `count` in a timecode of fps frames per second: the
// count itself, or with the drop-frame rule's skipped labels added. Each
// rule is applied as a constant, so that its divisions compile to
// multiplications.
int64_t Labels(int64_t count, int64_t fps, bool dropFrame) {
  constexpr const DropFrameRule& kAt30 = kDropFrameRules[0];
  constexpr const DropFrameRule& kAt60 = kDropFrameRules[1];
  if (dropFrame && fps == kAt30.fps) return FramesToLabels(count, kAt30);
  if (dropFrame && fps == kAt60.fps) return FramesToLabels(count, kAt60);
  return count;
}

// Labels of every count (at most 2^31) fit 32 bits, so the timecode splits
// with 32-bit divisions, which take fewer cycles than 64-bit ones.
constexpr int64_t kMaxCount = int64_t{1} << 31;
static_assert(FramesToLabels(kMaxCount, kDropFrameRules[0]) <= UINT32_MAX);
static_assert(FramesToLabels(kMaxCount, kDropFrameRules[1]) <= UINT32_MAX);

void BreakIntoTimecode(const CK_Time& time, const CK_TimeFormatInfo& info,
                       CK_TimeFormatType formatType, long frameRate,
                       const DisplayMode& mode, const CK_Time& frameDuration,
                       CK_TimeComponents* components) {
  const auto fps = static_cast<uint32_t>(Timebase(info, frameRate));
  components->negative = static_cast<uint8_t>(time.value < 0 ? 1 : 0);
  const auto labels = static_cast<uint32_t>(Labels(
      CountFrames(time, frameDuration, formatType), fps, mode.dropFrame));

  const uint32_t totalSeconds = labels / fps;
  const uint32_t totalMinutes = totalSeconds / 60;
  components->frames = static_cast<int32_t>(labels % fps);
  components->seconds = static_cast<int32_t>(totalSeconds % 60);
  components->minutes = static_cast<int32_t>(totalMinutes % 60);
  components->hours = static_cast<int32_t>(totalMinutes / 60 % 24);
}

void BreakIntoFrames(const CK_Time& time, const CK_TimeFormatInfo& info,
                     CK_TimeFormatType formatType, const CK_Time& frameDuration,
                     CK_TimeComponents* components) {
  const int64_t count = CountFrames(time, frameDuration, formatType);
  int64_t frameNumber = time.value < 0 ? -count : count;
  if (!IsDuration(formatType)) frameNumber += info.startFrame;

  // Truncating division: a negative frame number gives feet <= 0 and a
  // remainder <= 0 (-24 at 16 frames per foot is -1 feet, -8 frames).
  const int64_t perFoot = info.framesPerFoot;
  const int64_t feet = perFoot != 0 ? frameNumber / perFoot : 0;
  const int64_t frames = perFoot != 0 ? frameNumber % perFoot : frameNumber;
  if (!FitsInt32(feet) || !FitsInt32(frames)) Throw(CK_ErrOutOfRange);

  if (perFoot != 0) components->feet = static_cast<int32_t>(feet);
  components->frames = static_cast<int32_t>(frames);
}

}  // namespace

DisplayMode BreakTime(const CK_Time& time, const CK_TimeFormatInfo& info,
                      CK_TimeFormatType formatType, long frameRate,
                      CK_TimeComponents* components) {
  const CK_Time working = time;
  CK_Time frameDuration{};
  const DisplayMode mode = Examine(info, frameRate, &frameDuration);
  const CK_Time shown = AddStartTime(working, info);
  if (mode.timecode) {
    BreakIntoTimecode(shown, info, formatType, frameRate, mode, frameDuration,
                      components);
  } else {
    BreakIntoFrames(shown, info, formatType, frameDuration, components);
  }
  return mode;
}

}  // namespace ck::display_internal

void CK_TimeToComponents(const CK_Time* time, const CK_TimeFormatInfo* info,
                         CK_TimeFormatType formatType, long frameRate,
                         CK_TimeComponents* components) {
  ck::display_internal::BreakTime(*time, *info, formatType, frameRate,
                                  components);
}
