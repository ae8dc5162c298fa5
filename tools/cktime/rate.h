// Frame rates as a user writes them, as the exact rates of CK_Timecode.h.
#ifndef CKTIME_RATE_H
#define CKTIME_RATE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "CK_Timecode.h"
#include "status.h"

namespace cktime {

// Whether a rate name chose drop-frame or non-drop labels.
enum class DropChoice { kUnset, kDropFrame, kNonDrop };

struct Rate {
  CK_Rate exact{30, 1};  // frames per second, lowest terms
  DropChoice drop = DropChoice::kUnset;
};

// Reads a frame rate, white space around it allowed:
//   - a decimal or ratio, as CK_RateParse reads it: 25, 120, 12.5,
//     30000/1001; a decimal that is a 1001 rate rounded (23.976, 23.98,
//     29.97, 59.94, 47.952, 95.904, 119.88) is that exact rate, so 29.97
//     is 30000/1001; 1 to 1000 frames per second;
//   - 16.16 fixed point, as hosts pass rates to CK.h: 0x1DF852, or a plain
//     integer of 65536 or more (1964114), read by CK_RateFromFixed (each
//     1001 rate is recognised within 4 units, so 1964116, 30000/1001
//     rounded, is 30000/1001 too); plain integers from 1001 to 65535 are
//     refused as ambiguous;
//   - any of these followed by "df" or "ndf", any case (29.97df,
//     59.94ndf, 119.88DF). "df" is refused at a rate without drop-frame.
// The error names the first offending form.
Status ParseRate(std::string_view text, Rate* rate);

// The error of drop-frame asked at a rate without it (CK_ErrNoDropFrame).
Status NoDropFrameError();

// Whether the rate has drop-frame labels: it rounds to a multiple of 30
// and is not whole (29.97, 59.94, 119.88, and the display's 2997/100).
bool HasDropFrame(const CK_Rate& rate);

// Whether the rate is a 1001 rate (24000/1001, 30000/1001, ...) or one of
// the display's NTSC rates (2997/100, 2997/125, ...): "NTSC" in the tool's
// descriptions.
bool IsNtsc(const CK_Rate& rate);

// The display's NTSC rate for a 1001 rate: nominal * 999 / 1000 frames per
// second (30000/1001 gives 2997/100, frames of exactly 1/29.97 s, as
// CK.h's display counts them); any other rate as it is.
CK_Rate LegacyNtscRate(const CK_Rate& rate);

// The rate with `labels` frames a second: labels/1, or labels * 1000/1001
// when rate is a 1001 rate (--timebase).
Status RateWithTimebase(const CK_Rate& rate, int64_t labels, CK_Rate* out);

// "30000/1001", or "25" for a whole rate.
std::string RateText(const CK_Rate& rate);

}  // namespace cktime

#endif  // CKTIME_RATE_H
