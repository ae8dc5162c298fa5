// Internal: turning display components back into the time they show.
#ifndef CK_SRC_DISPLAY_FROM_COMPONENTS_H
#define CK_SRC_DISPLAY_FROM_COMPONENTS_H

#include <cstdint>

#include "CK.h"
#include "display/examine.h"

namespace ck::display_internal {

// CK_ComponentsToTime without the throw. Writes to *time the time the
// components show, or the invalid time when it cannot be held, and returns
// 0; returns the examination's code (frame mode, a frame duration that does
// not reduce) with *time unwritten.
int32_t ComponentsToTime(const CK_TimeComponents& components,
                         const CK_TimeFormatInfo& info,
                         CK_TimeFormatType formatType, long frameRate,
                         CK_Time* time);

// The same with the description already examined (ExamineWithoutServices
// of info at frameRate): frame mode's frame is reduced here, as
// CK_ComponentsToTime reduces it.
int32_t ComponentsToTime(const CK_TimeComponents& components,
                         const CK_TimeFormatInfo& info,
                         CK_TimeFormatType formatType, long frameRate,
                         const Examination& examination, CK_Time* time);

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_FROM_COMPONENTS_H
