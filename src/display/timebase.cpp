// The timecode's frames per second, exported for hosts that size a frames
// field or a spin box by it.
#include "display/timebase.h"

extern "C" {

long CK_GetTimeFormatInfoFrameMax(const CK_TimeFormatInfo* info,
                                  long frameRate) {
  return ck::display_internal::Timebase(*info, frameRate);
}

}  // extern "C"
