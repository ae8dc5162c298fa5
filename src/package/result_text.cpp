// The one table of messages for result codes: every code the package
// returns and those of the ratio services that it passes on.
#include "CK.h"
#include "FR.h"

namespace {

const char* ResultText(int32_t code) {
  switch (code) {
    case CK_ErrNone:
      return "no error";
    case CK_ErrOutOfRange:
      return "a value is out of range";
    case CK_ErrVersionMismatch:
      return "version mismatch";
    case FR_ErrOverflow:
      return "the exact result does not fit a time";
    case FR_ErrZeroDen:
      return "a time has a scale of 0";
    case FR_ErrDivByZero:
      return "division by zero";
    case FR_ErrZeroNewDen:
      return "conversion to a scale of 0";
    case FR_ErrBadMode:
      return "unknown rounding mode";
    case CK_ErrParseEmpty:
      return "empty text";
    case CK_ErrParseMalformed:
      return "not a time in this format";
    case CK_ErrParseFieldRange:
      return "a field is out of range (minutes and seconds below 60, frames "
             "below the frames per second or per foot)";
    case CK_ErrParseNoSuchLabel:
      return "drop-frame timecode skips this label (frames 00 and 01, or 00 "
             "to 03 at 59.94, of each minute not divisible by ten)";
    case CK_ErrParseTooLarge:
      return "a number is too large (more than 2147483647 frames)";
    case CK_ErrParseNoTime:
      return "the time named cannot be held";
    default:
      return "unknown error";
  }
}

}  // namespace

extern "C" const char* CK_ErrorText(int32_t code) { return ResultText(code); }

// The name the text readers introduced, kept for the hosts that call it.
const char* CK_ParseErrorText(int32_t code) { return ResultText(code); }
