// Internal: breaking a time into display components.
#ifndef CK_SRC_DISPLAY_COMPONENTS_H
#define CK_SRC_DISPLAY_COMPONENTS_H

#include "CK.h"
#include "display/examine.h"

namespace ck::display_internal {

// CK_TimeToComponents, returning the mode it examined so that a caller
// that prints the components need not examine again.
DisplayMode BreakTime(const CK_Time& time, const CK_TimeFormatInfo& info,
                      CK_TimeFormatType formatType, long frameRate,
                      CK_TimeComponents* components);

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_COMPONENTS_H
