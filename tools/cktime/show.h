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
// error.
Status ShowTime(const CK_Time& time, const Format& format, ShownTime* shown);

}  // namespace cktime

#endif  // CKTIME_SHOW_H
