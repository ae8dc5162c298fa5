// A time as the display shows it, without exceptions.
#ifndef CKTIME_SHOW_H
#define CKTIME_SHOW_H

#include <string_view>

#include "CK.h"
#include "format.h"
#include "status.h"

namespace cktime {

struct ShownTime {
  char text[CK_kTimeTextMax] = {};
  size_t length = 0;
  std::string_view view() const { return std::string_view(text, length); }
};

// CK_GeneralFormatTime under the format, its thrown code turned into an
// error. The time is first moved onto the format's frame grid
// (OnFrameGrid), so any time the fields hold can be shown.
Status ShowTime(const CK_Time& time, const Format& format, ShownTime* shown);

}  // namespace cktime

#endif  // CKTIME_SHOW_H
