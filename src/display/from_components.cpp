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

#include "display/examine.h"
#include "display/failure.h"
#include "display/from_components.h"
#include "labels/engine.h"
#include "time/ntsc.h"
#include "time/ratio.h"
#include "time/subtract.h"

namespace ck::display_internal {

namespace {

using time_internal::FitsInt32;
using time_internal::kInvalidTime;
using time_internal::ToRatio;

int64_t TimecodeFrameNumber(const CK_TimeComponents& c,
                            const Examination& examination) {
  const int64_t fps = examination.fps;
  const int64_t minutes = int64_t{c.hours} * 60 + c.minutes;
  const int64_t labels = (minutes * 60 + c.seconds) * fps + c.frames;
  // Components as the display writes them, every field in range (what the
  // text reader's fast path gives), have their frame by one division; any
  // others go through the label index. &= on bools, not &&: one branch.
  bool inRange = c.hours >= 0;
  inRange &= static_cast<uint32_t>(c.minutes) < 60;
  inRange &= static_cast<uint32_t>(c.seconds) < 60;
  inRange &= static_cast<uint32_t>(c.frames) < static_cast<uint64_t>(fps);
  // The examination sets dropFrame only for NTSC frames at 30 and 60 fps
  // (examine.cpp), each of which has a drop-frame rule.
  const int64_t frames = labels_internal::WithRule(
      static_cast<uint32_t>(fps), examination.mode.dropFrame,
      [labels, minutes, inRange](const auto& rule) {
        if (inRange) {
          return labels - labels_internal::SkippedBefore(rule, minutes);
        }
        return labels_internal::FramesOfLabelIndex(rule, labels);
      });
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

// Flattened as BreakTime is (to_components.cpp): the product and the
// subtraction are inlined where the services are the library's own.
[[gnu::flatten]] int32_t ComponentsToTime(const CK_TimeComponents& components,
                                          const CK_TimeFormatInfo& info,
                                          CK_TimeFormatType formatType,
                                          long frameRate,
                                          const Examination& examination,
                                          CK_Time* time) {
  CK_Time frameDuration = examination.frameDuration;
  if (!examination.mode.timecode) {
    const int32_t rc = FrameModeDuration(frameRate, &frameDuration);
    if (rc != 0) return rc;
  }
  const int64_t frames =
      examination.mode.timecode
          ? TimecodeFrameNumber(components, examination)
          : FrameModeFrameNumber(components, info, formatType);
  // As constants, the NTSC frames let the inlined product's reduction
  // divide by a constant scale.
  const FR_Ratio product = time_internal::WithNtscFrameConstant(
      frameDuration,
      [frames](const CK_Time& frame) { return FramesToTime(frame, frames); });
  // Written last, after every read of info: time may be &info.startTime.
  *time = time_internal::ToTime(SubtractStartTime(product, info.startTime));
  return 0;
}

int32_t ComponentsToTime(const CK_TimeComponents& components,
                         const CK_TimeFormatInfo& info,
                         CK_TimeFormatType formatType, long frameRate,
                         CK_Time* time) {
  return ComponentsToTime(components, info, formatType, frameRate,
                          ExamineWithoutServices(info, frameRate), time);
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
