// A time as a user writes it on the command line or on an input line.
#ifndef CKTIME_TIME_ITEM_H
#define CKTIME_TIME_ITEM_H

#include <string_view>

#include "CK.h"
#include "format.h"
#include "status.h"

namespace cktime {

// How a label (a timecode or feet+frames text) is read.
enum class Role {
  kAsFormat,  // under the whole format: start time and start frame apply
  kAmount     // as a duration, without start time or start frame
};

// Reads one time, white space around it allowed:
//   - seconds: 1.5, -0.25, 3600 (a plain number is always seconds); exact
//     when value/scale can hold it, else the nearest time CK_FpLong2Time
//     gives;
//   - a ratio of seconds: 1001/30000, -1/2;
//   - frames: 120f, -3f (the format's counted frames);
//   - a label the format reads (CK_ParseTime): any text holding : ; , or a
//     '+' after the first byte, or more than one '.' (01:00:00;00,
//     0001+08).
Status ParseTimeItem(std::string_view text, const Format& format, Role role,
                     CK_Time* time);

// Reads a label alone, as the format shows times (CK_ParseTime): timecode,
// feet+frames or a frame number, in role. White space around it is allowed.
Status ParseLabel(std::string_view text, const Format& format, Role role,
                  CK_Time* time);

}  // namespace cktime

#endif  // CKTIME_TIME_ITEM_H
