// Breaking a time into what a display shows.
//
// The time, with startTime added, is counted in whole frames of the examined
// duration: rounded toward minus infinity for a position (the frame that
// contains the time), away from zero for a duration (a partial frame counts
// whole). Timecode then labels the count with the label engine
// (labels/engine.h: the labels drop-frame skips added, hours, minutes,
// seconds and frames); frame mode signs it, adds startFrame to a position
// and splits it into feet+frames.
//
// A count is at most 2^53 (CK_CountFramesFloat counts exactly in 64 bits
// where its 32-bit route overflows), and everything computed from it is
// 64-bit, so nothing overflows. Timecode components always fit: hours wrap
// at 24 with exact labels for any count. Frame mode fails with
// CK_ErrOutOfRange, before anything is written, for a count beyond 2^31 or
// a component that does not fit 32 bits (a count near 2^31 with a large
// startFrame, or framesPerFoot 1).
//
// The core returns a code; only the exported CK_TimeToComponents throws it.
#include <cstdint>

#include "display/components.h"
#include "display/failure.h"
#include "display/timebase.h"
#include "labels/engine.h"
#include "time/frames.h"
#include "time/ntsc.h"
#include "time/ratio.h"

namespace ck::display_internal {

using labels_internal::HasDropFrameRule;
using labels_internal::SplitMagnitude;
namespace {

using time_internal::FitsInt32;
using time_internal::ToRatio;
using time_internal::ToTime;

int32_t AddStartTime(const CK_Time& time, const CK_TimeFormatInfo& info,
                     CK_Time* shown) {
  if (info.startTime.value == 0) {
    *shown = time;
    return 0;
  }
  const FR_Ratio a = ToRatio(time);
  const FR_Ratio b = ToRatio(info.startTime);
  FR_Ratio sum{};
  const int32_t rc = FR_AddRatio(&a, &b, &sum, FR_Exact);
  if (rc == 0) *shown = ToTime(sum);
  return rc;
}

// Whole frames of frameDuration in |time|, from 0 to 2^53. A position is
// rounded toward minus infinity, a duration away from zero. The count is of
// the magnitude: the count takes the signs off itself (and counts
// -2147483648 as 2^31), so the time goes in as it is. The count is
// CK_CountFramesFloat's, with its service calls, as the integer it is.
int32_t CountFrames(const CK_Time& time, const CK_Time& frameDuration,
                    CK_TimeFormatType formatType, int64_t* frames) {
  const bool roundUp = IsDuration(formatType) || time.value < 0;
  uint64_t count = 0;
  const int32_t rc =
      time_internal::CountWholeFrames(time, frameDuration, roundUp, &count);
  if (rc == 0) *frames = static_cast<int64_t>(count);
  return rc;
}

// Frame mode shows counts up to 2^31, the 32-bit frame numbers' range. The
// frame number (with startFrame) then lies in [-2^32, 2^32], which keeps
// every feet+frames text within CK_kTimeTextMax: frames of ten digits need
// at least 10^9 frames per foot, and so leave at most four feet.
constexpr int64_t kMaxFrameModeCount = int64_t{1} << 31;

// The label of frame `count` (at most 2^53) at fps labels a second, split
// by the label engine: hours wrap at 24, as a day of frames is a day of
// labels. Drop-frame applies where the rate has a rule (examine.cpp makes
// it only at 30 and 60).
void SplitCount(uint64_t count, long fps, bool dropFrame,
                CK_TimeComponents* components) {
  const auto labelsPerSecond = static_cast<uint32_t>(fps);
  labels_internal::WithRule(
      labelsPerSecond, dropFrame && HasDropFrameRule(fps),
      [&](const auto& rule) {
        // A count below a day, nearly every one, needs no remainder.
        const auto ofDay =
            static_cast<uint32_t>(count < rule.day ? count : count % rule.day);
        const labels_internal::Label label = SplitMagnitude(ofDay, rule);
        components->hours = static_cast<int32_t>(label.hours);
        components->minutes = static_cast<int32_t>(label.minutes);
        components->seconds = static_cast<int32_t>(label.seconds);
        components->frames = static_cast<int32_t>(label.frames);
      });
}

int32_t BreakIntoTimecode(const CK_Time& time, CK_TimeFormatType formatType,
                          const Examination& examination,
                          CK_TimeComponents* components) {
  components->negative = static_cast<uint8_t>(time.value < 0 ? 1 : 0);
  int64_t count = 0;
  // Timecode's frames are nearly always one of the NTSC frames or 1/fps,
  // whose reciprocal is simple: as constants, the inlined services work out
  // the NTSC frames' reciprocal when compiling.
  const int32_t rc = time_internal::WithNtscFrameConstant(
      examination.frameDuration, [&](const CK_Time& frameDuration) {
        return CountFrames(time, frameDuration, formatType, &count);
      });
  if (rc != 0) return rc;
  SplitCount(static_cast<uint64_t>(count), examination.fps,
             examination.mode.dropFrame, components);
  return 0;
}

int32_t BreakIntoFrames(const CK_Time& time, const CK_TimeFormatInfo& info,
                        CK_TimeFormatType formatType,
                        const CK_Time& frameDuration,
                        CK_TimeComponents* components) {
  // A foot of a negative number of frames has no meaning; the text reader
  // refuses such a description with the same code.
  if (info.framesPerFoot < 0) return CK_ErrOutOfRange;
  int64_t count = 0;
  const int32_t rc = CountFrames(time, frameDuration, formatType, &count);
  if (rc != 0) return rc;
  if (count > kMaxFrameModeCount) return CK_ErrOutOfRange;
  int64_t frameNumber = time.value < 0 ? -count : count;
  if (!IsDuration(formatType)) frameNumber += info.startFrame;

  // Truncating division: a negative frame number gives feet <= 0 and a
  // remainder <= 0 (-24 at 16 frames per foot is -1 feet, -8 frames).
  const int64_t perFoot = info.framesPerFoot;
  const int64_t feet = perFoot != 0 ? frameNumber / perFoot : 0;
  const int64_t frames = perFoot != 0 ? frameNumber % perFoot : frameNumber;
  if (!FitsInt32(feet) || !FitsInt32(frames)) return CK_ErrOutOfRange;

  if (perFoot != 0) components->feet = static_cast<int32_t>(feet);
  components->frames = static_cast<int32_t>(frames);
  return 0;
}

}  // namespace

// Flattened: every call whose body link-time optimisation sees is inlined,
// the library's own ratio services among them, so the examination, the
// count and the split are one frame (the inliner's limits kept the services
// and the examination calls; BM_Display_TimeToComponents,
// BM_Display_FormatDropFrame2997). A host's own services (CK_FR_LIBRARY)
// are called as before, in the same order.
[[gnu::flatten]] int32_t BreakTime(const CK_Time& time,
                                   const CK_TimeFormatInfo& info,
                                   CK_TimeFormatType formatType, long frameRate,
                                   DisplayMode* mode,
                                   CK_TimeComponents* components) {
  Examination examination{};
  int32_t rc = Examine(info, frameRate, &examination);
  if (rc != 0) return rc;
  *mode = examination.mode;
  CK_Time shown{};
  rc = AddStartTime(time, info, &shown);
  if (rc != 0) return rc;
  if (examination.mode.timecode) {
    return BreakIntoTimecode(shown, formatType, examination, components);
  }
  return BreakIntoFrames(shown, info, formatType, examination.frameDuration,
                         components);
}

}  // namespace ck::display_internal

void CK_TimeToComponents(const CK_Time* time, const CK_TimeFormatInfo* info,
                         CK_TimeFormatType formatType, long frameRate,
                         CK_TimeComponents* components) {
  ck::display_internal::DisplayMode mode{};
  ck::display_internal::ThrowIfFailed(ck::display_internal::BreakTime(
      *time, *info, formatType, frameRate, &mode, components));
}
