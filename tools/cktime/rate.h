// Frame rates as a user writes them, turned into the library's 16.16 form.
#ifndef CKTIME_RATE_H
#define CKTIME_RATE_H

#include <string_view>

#include "status.h"

namespace cktime {

// Whether a rate name chose drop-frame or non-drop labels.
enum class DropChoice { kUnset, kDropFrame, kNonDrop };

struct Rate {
  long fixed = 0;  // frames per second, 16.16 fixed point
  DropChoice drop = DropChoice::kUnset;
};

// Reads a frame rate:
//   - decimal frames per second: 25, 29.97, 23.976, 59.94, 47.952;
//   - a ratio: 30000/1001, 24000/1001, 25/1;
//   - 16.16 fixed point: 0x1DF852, or a plain integer of 65536 or more
//     (1964114); plain integers from 1001 to 65535 are refused as
//     ambiguous;
//   - any of these followed by "df" or "ndf" (29.97df, 59.94ndf).
// A decimal or ratio within 0.005 frames per second of 24000/1001,
// 30000/1001 or 60000/1001 (so 23.976, 23.98, 29.97, 59.94 and the
// fractions themselves) becomes the library's value for that rate exactly
// (CK_kFixedRate23976, CK_kFixedRate2997, CK_kFixedRate5994): the nearest 16.16
// value of 30000/1001 is 1964116, outside the one-unit window in which the
// library shows NTSC timecode. Other rates are rounded to the nearest 16.16
// value, halves up. Decimal and ratio rates run from 1/65536 to 1000 frames per
// second. "df" is accepted only at 29.97 and 59.94.
Status ParseRate(std::string_view text, Rate* rate);

}  // namespace cktime

#endif  // CKTIME_RATE_H
