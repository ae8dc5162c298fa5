// Internal: how a format description shows times at a frame rate.
#ifndef CK_SRC_DISPLAY_EXAMINE_H
#define CK_SRC_DISPLAY_EXAMINE_H

#include <cstdint>

#include "CK.h"

namespace ck::display_internal {

// The display mode: timecode (with at most one of the two NTSC flags) or
// frame mode (feet+frames or frame numbers; every flag false). Aligned to a
// whole 32-bit word so that the compiler builds and returns it in a
// register: as a 3-byte record it went through the stack byte by byte and
// was read back as one word, a load the processor cannot forward from
// those stores (BM_Display_TimeToComponents shows the difference).
struct alignas(4) DisplayMode {
  bool timecode = false;
  bool dropFrame = false;
  bool ntscNonDrop = false;
};

// Decides the mode of info at frameRate. Needs no frame duration, so it
// reduces nothing and cannot fail.
DisplayMode ExamineMode(const CK_TimeFormatInfo& info, long frameRate);

// Everything the display conversions read of a description at a rate,
// examined once per call: the mode, and in timecode mode the timecode's
// frames per second (the timebase rule) and the exact frame it counts.
// Frame mode's frame needs the ratio services (FrameModeDuration), which
// each conversion calls at the point its order of service calls fixes; fps
// and frameDuration are then 0 and {0, 0}.
struct Examination {
  DisplayMode mode;
  long fps = 0;
  CK_Time frameDuration{0, 0};
};

// The examination of info at frameRate, without frame mode's frame. Calls
// no service and cannot fail.
Examination ExamineWithoutServices(const CK_TimeFormatInfo& info,
                                   long frameRate);

// One frame at frameRate in frame mode, reduced by the ratio services
// (FR_ReduceRatio in place), into *frameDuration. Returns 0 or their code;
// *frameDuration is then not written.
int32_t FrameModeDuration(long frameRate, CK_Time* frameDuration);

// The whole examination: ExamineWithoutServices, and in frame mode
// FrameModeDuration. Returns 0 or the reduction's code; *examination is
// then not written.
int32_t Examine(const CK_TimeFormatInfo& info, long frameRate,
                Examination* examination);

// Decides the mode of info at frameRate into *mode and writes the exact
// duration of one counted frame into *frameDuration. Returns 0, or in frame
// mode the ratio services' code when reducing the frame duration fails;
// neither output is then written.
int32_t ExamineModeAndFrame(const CK_TimeFormatInfo& info, long frameRate,
                            DisplayMode* mode, CK_Time* frameDuration);

// Any value other than CK_TimeFormat_Duration stands for a position.
constexpr bool IsDuration(CK_TimeFormatType formatType) {
  return formatType == CK_TimeFormat_Duration;
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_EXAMINE_H
