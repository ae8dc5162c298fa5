// Turning display components back into the time they show.
//
// The components give a frame number: timecode labels (hours, minutes,
// seconds and frames at the timecode's frames per second, none held to its
// range, drop-frame's skipped labels removed, negated when negative), or
// feet+frames less startFrame for a position. The time is that many frames
// of the examined duration, less startTime.
//
// The frame number is formed in 64 bits, where no component overflows
// (|hours| * 3600 * 100 < 2^50, |feet * framesPerFoot| <= 2^62). One that
// does not fit 32 bits has no time: the result is the invalid time.
#include <cstdint>

#include "display/drop_frame.h"
#include "display/examine.h"
#include "display/failure.h"
#include "display/from_components.h"
#include "display/timebase.h"
#include "time/ratio.h"
#include "time/subtract.h"

namespace ck::display_internal {
namespace {

using time_internal::FitsInt32;
using time_internal::kInvalidTime;
using time_internal::ToRatio;

int64_t TimecodeFrameNumber(const CK_TimeComponents& c,
                            const CK_TimeFormatInfo& info, long frameRate,
                            const DisplayMode& mode) {
  const int64_t fps = Timebase(info, frameRate);
  int64_t frames =
      LabelIndex<int64_t>(c.hours, c.minutes, c.seconds, c.frames, fps);
  const DropFrameRule* rule = mode.dropFrame ? FindDropFrameRule(fps) : nullptr;
  if (rule != nullptr) frames = LabelsToFrames(frames, *rule);
  return c.negative != 0 ? -frames : frames;
}

int64_t FrameModeFrameNumber(const CK_TimeComponents& c,
                             const CK_TimeFormatInfo& info,
                             CK_TimeFormatType formatType) {
  int64_t frames = int64_t{c.feet} * info.framesPerFoot + c.frames;
  if (!IsDuration(formatType)) frames -= info.startFrame;
  return frames;
}

// frames whole frames of frameDuration, or the invalid time.
FR_Ratio FramesToTime(const CK_Time& frameDuration, int64_t frames) {
  if (!FitsInt32(frames)) return ToRatio(kInvalidTime);
  const FR_Ratio duration = ToRatio(frameDuration);
  const FR_Ratio count{static_cast<int32_t>(frames), 1};
  FR_Ratio product{};
  if (FR_MulRatio(&duration, &count, &product, FR_Exact) != 0) {
    return ToRatio(kInvalidTime);
  }
  return product;
}

// time - startTime, or the invalid time. Applied to whatever the product
// gave, the invalid time included: the ratio services decide what that
// yields.
FR_Ratio SubtractStartTime(const FR_Ratio& time, const CK_Time& startTime) {
  if (startTime.value == 0) return time;
  FR_Ratio difference{};
  if (time_internal::SubtractRatio(time, ToRatio(startTime), &difference) !=
      0) {
    return ToRatio(kInvalidTime);
  }
  return difference;
}

}  // namespace

int32_t ComponentsToTime(const CK_TimeComponents& components,
                         const CK_TimeFormatInfo& info,
                         CK_TimeFormatType formatType, long frameRate,
                         CK_Time* time) {
  const CK_Time startTime = info.startTime;
  CK_Time frameDuration{};
  DisplayMode mode{};
  const int32_t rc = Examine(info, frameRate, &mode, &frameDuration);
  if (rc != 0) return rc;
  const int64_t frames =
      mode.timecode ? TimecodeFrameNumber(components, info, frameRate, mode)
                    : FrameModeFrameNumber(components, info, formatType);
  const FR_Ratio product = FramesToTime(frameDuration, frames);
  *time = time_internal::ToTime(SubtractStartTime(product, startTime));
  return 0;
}

}  // namespace ck::display_internal

// Throws only here, at the exported edge: the core returns the
// examination's code.
void CK_ComponentsToTime(const CK_TimeComponents* components,
                         const CK_TimeFormatInfo* info,
                         CK_TimeFormatType formatType, long frameRate,
                         CK_Time* time) {
  ck::display_internal::ThrowIfFailed(ck::display_internal::ComponentsToTime(
      *components, *info, formatType, frameRate, time));
}
