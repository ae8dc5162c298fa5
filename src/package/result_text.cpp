// The one table of messages for result codes: every code the package
// returns, from both of its interfaces, and those of the ratio services.
#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "CK_Timestamp.h"
#include "FR.h"

namespace {

// Maps a result code to a fixed English message through one switch, which the three exported
// lookups share, so a code reads the same whichever is called. Each message is a string literal:
// it stays valid for the whole run, needs no lock and must not be freed or written to. The codes
// come from several headers but must all differ in value, since two equal case labels would not
// compile.
const char* ResultText(int32_t code) {
  switch (code) {
    case CK_ErrNone:
      return "no error";
    // Rounding returns this for a quantum of value 0 or scale 0, and when its floating-point
    // fallback gets a result that cannot be held.
    case CK_ErrOutOfRange:
      return "a value is out of range";
    case CK_ErrVersionMismatch:
      return "version mismatch";
    case FR_ErrOverflow:
      return "the exact result does not fit a time";
    // The frame count also returns this itself when the product it would divide by has scale 0.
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
      // Adjacent literals join into one string, so the space before the closing quote keeps the
      // words apart.
      return "a field is out of range (minutes and seconds below 60, frames "
             "below the frames per second or per foot)";
    case CK_ErrParseNoSuchLabel:
      // For example, at 29.97 the label after 00:00:59;29 is 00:01:00;02, while 00:10:00;00 does
      // exist.
      return "drop-frame timecode skips this label (the first frames of each "
             "minute not divisible by ten: 00 and 01 at 29.97, 00 to 03 at "
             "59.94)";
    case CK_ErrParseTooLarge:
      return "a number is too large for its field or for the frames it names";
    case CK_ErrParseNoTime:
      return "the time named cannot be held";
    case CK_ErrBadRate:
      return "not a frame rate (from 1 to 1000 frames per second)";
    case CK_ErrNoDropFrame:
      return "drop-frame timecode does not exist at this rate";
    case CK_ErrBadFlags:
      return "unknown or conflicting timecode options";
    case CK_ErrBadFormat:
      return "the timecode format was not made by its initialiser";
    case CK_ErrNegative:
      return "the timecode format does not show negative values";
    case CK_ErrBufferTooSmall:
      return "the buffer is too small for the text";
    case CK_ErrNullPointer:
      return "a required pointer is null";
    case CK_ErrBadRounding:
      return "unknown frame rounding";
    case CK_ErrNotTimecode:
      return "the display format shows frames, not timecode";
    case CK_ErrBadGauge:
      return "not a film gauge (at least one frame a foot, at most 1000000 "
             "frames)";
    case CK_ErrWordDigit:
      return "the timecode word holds a digit no label has";
    case CK_ErrWordRate:
      return "no timecode word exists above 60 frames per second";
    case CK_ErrWordDropFlag:
      return "the timecode word's drop-frame flag disagrees with the format";
    case CK_ErrBadTimebase:
      return "not a timebase (two terms from 1 to 4294967295)";
    case CK_ErrTimestampRange:
      return "the result lies beyond the 64-bit range of ticks or frames";
    case CK_ErrNoCommonTimebase:
      return "no timebase of 32-bit terms holds both timestamps exactly";
    // Any value without a case ends here, so callers never get null; a newly added code reads as
    // unknown until it gets its own case.
    default:
      return "unknown error";
  }
}

}  // namespace

extern "C" const char* CK_ErrorText(int32_t code) { return ResultText(code); }

// The name the text readers introduced, kept for the hosts that call it.
const char* CK_ParseErrorText(int32_t code) { return ResultText(code); }

extern "C" const char* CK_TimecodeErrorText(int32_t code) {
  return ResultText(code);
}
