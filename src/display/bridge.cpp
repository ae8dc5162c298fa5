// The timecode format of a display record: the bridge from CK.h's display
// to the C timecode interface, the one file that knows both records.
//
// The display's own examination decides everything, so the two cannot
// drift apart: timecode or frame mode, drop-frame, and the frame it counts
// (1/fps, or exactly 100/2997, 50/2997 or 125/2997 s at an NTSC rate). The
// format's rate is that frame's reciprocal, so its labels are the display's
// on every time.
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "display/examine.h"
#include "timecode/format.h"
#include "timecode/rate.h"

namespace ck::display_internal {
namespace {

using timecode_internal::BuildFormat;
using timecode_internal::MakeRate;

constexpr uint32_t kRangeFlags =
    CK_Timecode_RunOnHours | CK_Timecode_AllowNegative;

int32_t FormatFromInfo(const CK_TimeFormatInfo& info, int32_t frameRate,
                       uint32_t flags, CK_TimecodeFormat* format) {
  if ((flags & ~kRangeFlags) != 0) return CK_ErrBadFlags;
  if (info.useTimecode == 0 && frameRate != 0) return CK_ErrNotTimecode;
  // Timecode mode reduces nothing and calls no service: it cannot fail.
  CK_Time frame{};
  DisplayMode mode{};
  if (ExamineModeAndFrame(info, frameRate, &mode, &frame) != 0) {
    return CK_ErrNotTimecode;  // not reached: only frame mode fails
  }
  CK_Rate rate{};
  if (frame.value <= 0 ||
      !MakeRate(frame.scale, static_cast<uint64_t>(frame.value), &rate)) {
    return CK_ErrBadRate;  // not reached: the display's frames are 1 to 100 fps
  }
  const uint32_t drop =
      mode.dropFrame ? CK_Timecode_DropFrame : CK_Timecode_NonDrop;
  *format = BuildFormat(rate, flags | drop | CK_Timecode_AllSemicolons);
  return CK_ErrNone;
}

}  // namespace
}  // namespace ck::display_internal

extern "C" {

int32_t CK_TimecodeFormatFromInfo(CK_TimecodeFormat* format,
                                  const CK_TimeFormatInfo* info,
                                  int32_t frameRate, uint32_t flags) {
  if (format == nullptr) return CK_ErrNullPointer;
  const CK_TimeFormatInfo* given = info;
  CK_TimeFormatInfo copy{};
  if (given != nullptr) copy = *given;
  std::memset(format, 0, sizeof *format);
  if (given == nullptr) return CK_ErrNullPointer;
  return ck::display_internal::FormatFromInfo(copy, frameRate, flags, format);
}

}  // extern "C"
