// A time as a user writes it on the command line or on an input line: the
// one grammar of items that every subcommand reads.
#ifndef CKTIME_TIME_ITEM_H
#define CKTIME_TIME_ITEM_H

#include <string_view>

#include "format.h"
#include "status.h"
#include "time_value.h"

namespace cktime {

// How a label is read.
enum class Role {
  kAsFormat,  // under the whole format: start time and start frame apply
  kAmount     // an amount: hours run on, no start time or start frame
};

// The grammar of an item, white space around it allowed. A suffix names
// each kind that a bare number could be mistaken for:
//   - seconds, with "s": 12s, 1.5s, -0.25s (to nine decimals, exact, and
//     read as written: ticks of 1/10^decimals s);
//   - a ratio of seconds: 1001/30000, -1/2, 3/2s ("s" optional; a scale
//     of at most 4294967295, ticks of 1/scale s);
//   - frames counted from time zero, with "f": 120f, -3f;
//   - a time-address word: 0x and eight hexadecimal digits, read under the
//     format's timecode (0x00000001 is frame 1; start time applies);
//   - with --ticks, a bare integer ([sign] digits): ticks of its timebase,
//     read as written;
//   - anything else is a label of the format, read as the format shows
//     times: timecode ("01:00:00;00", separators : ; . , mixed, fewer
//     fields read from the right, so a bare number such as "12" is frame
//     12 and "1.05" is one second and five frames), feet+frames ("0001+08",
//     and the display's old negative forms "-001+-8", "0000+-1"), a frame
//     number ("00024"), or with the word display a word.
// Fails with the library's code for a label it refuses (with the byte
// offset of the fault), CK_ErrParseEmpty, CK_ErrParseMalformed or
// CK_ErrParseTooLarge for an item of a suffixed kind, FR_ErrZeroDen for a
// ratio over 0.
Status ReadItem(std::string_view text, const Format& format, Role role,
                Time* time);

// Reads a label alone, as the format shows times, in role (the last kind
// above). White space around it is allowed.
Status ReadLabel(std::string_view text, const Format& format, Role role,
                 Time* time);

}  // namespace cktime

#endif  // CKTIME_TIME_ITEM_H
