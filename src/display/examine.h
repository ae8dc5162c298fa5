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
// those stores.
struct alignas(4) DisplayMode {
  bool timecode = false;
  bool dropFrame = false;
  bool ntscNonDrop = false;
};

// Decides the mode of info at frameRate. Needs no frame duration, so it
// reduces nothing and cannot fail.
DisplayMode ExamineMode(const CK_TimeFormatInfo& info, long frameRate);

// Decides the mode of info at frameRate into *mode and writes the exact
// duration of one counted frame into *frameDuration. Returns 0, or in frame
// mode the ratio services' code when reducing the frame duration fails;
// neither output is then written.
int32_t Examine(const CK_TimeFormatInfo& info, long frameRate,
                DisplayMode* mode, CK_Time* frameDuration);

// Any value other than CK_TimeFormat_Duration stands for a position.
constexpr bool IsDuration(CK_TimeFormatType formatType) {
  return formatType == CK_TimeFormat_Duration;
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_EXAMINE_H
