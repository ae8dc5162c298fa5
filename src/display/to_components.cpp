// Breaking a time into what a display shows.
//
// The time, with startTime added, is counted in whole frames of the examined
// duration: rounded toward minus infinity for a position (the frame that
// contains the time), away from zero for a duration (a partial frame counts
// whole). Timecode then labels the count (adding the labels drop-frame
// skips) and splits it into hours, minutes, seconds and frames; frame mode
// signs it, adds startFrame to a position and splits it into feet+frames.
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
#include "display/drop_frame.h"
#include "display/failure.h"
#include "display/timebase.h"
#include "time/ratio.h"

namespace ck::display_internal {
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
// the magnitude: CK_CountFramesFloat takes the signs off itself (and counts
// -2147483648 as 2^31), so the time goes in as it is.
int32_t CountFrames(const CK_Time& time, const CK_Time& frameDuration,
                    CK_TimeFormatType formatType, int64_t* frames) {
  const bool roundUp = IsDuration(formatType) || time.value < 0;
  double count = 0.0;
  const int32_t rc =
      CK_CountFramesFloat(&time, &frameDuration, roundUp, &count);
  if (rc == 0) *frames = static_cast<int64_t>(count);
  return rc;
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

// Frame mode shows counts up to 2^31, the 32-bit frame numbers' range. The
// frame number (with startFrame) then lies in [-2^32, 2^32], which keeps
// every feet+frames text within CK_kTimeTextMax: frames of ten digits need
// at least 10^9 frames per foot, and so leave at most four feet.
constexpr int64_t kMaxFrameModeCount = int64_t{1} << 31;

// Splits a label index into hours (wrapped at 24), minutes, seconds and
// frames. Word is uint32_t where the labels fit 32 bits, whose divisions
// take fewer cycles than 64-bit ones, else uint64_t.
template <typename Word>
void SplitLabels(Word labels, Word fps, CK_TimeComponents* components) {
  const Word totalSeconds = labels / fps;
  const Word totalMinutes = totalSeconds / 60;
  components->frames = static_cast<int32_t>(labels % fps);
  components->seconds = static_cast<int32_t>(totalSeconds % 60);
  components->minutes = static_cast<int32_t>(totalMinutes % 60);
  components->hours = static_cast<int32_t>(totalMinutes / 60 % 24);
}

int32_t BreakIntoTimecode(const CK_Time& time, const CK_TimeFormatInfo& info,
                          CK_TimeFormatType formatType, long frameRate,
                          const DisplayMode& mode, const CK_Time& frameDuration,
                          CK_TimeComponents* components) {
  components->negative = static_cast<uint8_t>(time.value < 0 ? 1 : 0);
  int64_t count = 0;
  const int32_t rc = CountFrames(time, frameDuration, formatType, &count);
  if (rc != 0) return rc;
  const int64_t fps = Timebase(info, frameRate);
  const int64_t labels = Labels(count, fps, mode.dropFrame);
  if (labels <= UINT32_MAX) {
    SplitLabels(static_cast<uint32_t>(labels), static_cast<uint32_t>(fps),
                components);
  } else {
    SplitLabels(static_cast<uint64_t>(labels), static_cast<uint64_t>(fps),
                components);
  }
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

int32_t BreakTime(const CK_Time& time, const CK_TimeFormatInfo& info,
                  CK_TimeFormatType formatType, long frameRate,
                  DisplayMode* mode, CK_TimeComponents* components) {
  CK_Time frameDuration{};
  int32_t rc = Examine(info, frameRate, mode, &frameDuration);
  if (rc != 0) return rc;
  CK_Time shown{};
  rc = AddStartTime(time, info, &shown);
  if (rc != 0) return rc;
  if (mode->timecode) {
    return BreakIntoTimecode(shown, info, formatType, frameRate, *mode,
                             frameDuration, components);
  }
  return BreakIntoFrames(shown, info, formatType, frameDuration, components);
}

}  // namespace ck::display_internal

void CK_TimeToComponents(const CK_Time* time, const CK_TimeFormatInfo* info,
                         CK_TimeFormatType formatType, long frameRate,
                         CK_TimeComponents* components) {
  ck::display_internal::DisplayMode mode{};
  ck::display_internal::ThrowIfFailed(ck::display_internal::BreakTime(
      *time, *info, formatType, frameRate, &mode, components));
}
