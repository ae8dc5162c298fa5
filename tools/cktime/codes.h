// Result codes: the tool's own, beside the library's, and the name of
// every code the tool reports (JSON error objects carry both).
#ifndef CKTIME_CODES_H
#define CKTIME_CODES_H

#include <cstdint>

namespace cktime {

// Failures that no code of the library describes: the tool's own codes,
// named and numbered here and nowhere else. They lie in a range of their
// own, 0x7F01 up, far from the library's (CK_Names.h lists those, none of
// them 0x7Fxx; the tests hold the two apart).
enum ToolCode : int32_t {
  kErrLineTooLong = 0x7F01,  // an input line beyond the line limit
  kErrNoField = 0x7F02,      // CSV: the line has no such column
  kErrBadItem = 0x7F03,      // an item of no kind the grammar knows
  kErrNoSum = 0x7F04,        // sum: a line failed, so there is no total
  kErrOpenQuote = 0x7F05     // CSV: the input ends inside a quoted field
};

// The name of a code: the C name of the library's table
// (CK_ResultCodeTable: "CK_ErrParseNoSuchLabel", "FR_ErrOverflow"), the
// tool's ("cktime_ErrLineTooLong"), or "unknown". Never null.
const char* CodeName(int32_t code);

}  // namespace cktime

#endif  // CKTIME_CODES_H
