// Frame rates as a user writes them, as the exact rates of CK_Timecode.h.
#ifndef CKTIME_RATE_H
#define CKTIME_RATE_H

#include <cstdint>
#include <optional>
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
  // A decimal typed near a standard rate but not equal to one (23.97,
  // 29.976, 59.9): the rate as typed, and the standard rate it is probably
  // meant to be (NearRateWarning). Unset for every other rate.
  std::string typed;
  std::optional<CK_Rate> meant;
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
//     59.94ndf, 119.88DF). "df" is refused where the library has no
//     drop-frame (HasDropFrame).
// The error names the first offending form.
Status ParseRate(std::string_view text, Rate* rate);

// The one line of warning for a rate typed near a standard one, given as
// option ("-r", "--to-rate"): "-r 23.97 is 2397/100 fps; did you mean
// 23.976 (24000/1001)? ...". Empty when rate.meant is unset.
std::string NearRateWarning(const std::string& option, const Rate& rate);

// The error of drop-frame asked at a rate without it (CK_ErrNoDropFrame),
// naming the rate, the rates that have it and the option that asked
// (--df, --to-df).
Status NoDropFrameError(const CK_Rate& rate,
                        const std::string& option = "--df");

// Whether the rate has drop-frame labels, as the library decides it
// (CK_TimecodeFormatInit): the NTSC rates, n x 30000/1001 and the
// display's n x 2997/100 for a whole n (29.97, 59.94, 119.88, 239.76 ...),
// and no other.
bool HasDropFrame(const CK_Rate& rate);

// The display's NTSC grid for a 1001 rate, k x 1000/1001 for a whole k:
// k x 999/1000 frames per second, frames of exactly 1/29.97 s at 30000/1001
// (2997/100), as CK.h's display counts them; 2997/125 at 24000/1001. The
// NTSC rates n x 30000/1001 become n x 2997/100, which have drop-frame too.
// Any other rate as it is.
CK_Rate LegacyNtscRate(const CK_Rate& rate);

// The rate with `labels` frames a second (--timebase): labels x 1000/1001
// at a 1001 rate (k x 1000/1001 for a whole k), labels/1 otherwise.
Status RateWithTimebase(const CK_Rate& rate, int64_t labels, CK_Rate* out);

// "30000/1001", or "25" for a whole rate.
std::string RateText(const CK_Rate& rate);

// "30000/1001 (29.97003 fps)", or "25 fps" for a whole rate: a rate named
// in a message.
std::string RateName(const CK_Rate& rate);

// "29.97 fps", "25 fps": a rate as people say it, to three decimals.
std::string FpsText(const CK_Rate& rate);

}  // namespace cktime

#endif  // CKTIME_RATE_H
