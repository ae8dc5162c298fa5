// Internal: breaking a time into display components.
#ifndef CK_SRC_DISPLAY_COMPONENTS_H
#define CK_SRC_DISPLAY_COMPONENTS_H

#include <cstdint>

#include "CK.h"
#include "display/examine.h"

namespace ck::display_internal {

// CK_TimeToComponents without the throw: writes the mode it examined into
// *mode, so that a caller that prints the components need not examine
// again, and the components into *components. Returns 0 or the code of the
// first step that failed (the examination, the start time's addition, the
// frame count, or CK_ErrOutOfRange for a frame-mode component beyond 32
// bits).
int32_t BreakTime(const CK_Time& time, const CK_TimeFormatInfo& info,
                  CK_TimeFormatType formatType, long frameRate,
                  DisplayMode* mode, CK_TimeComponents* components);

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_COMPONENTS_H
