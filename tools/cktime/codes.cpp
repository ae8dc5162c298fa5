// The names of result codes, in one table. The messages stay the
// library's (CK_TimecodeErrorText) for its codes; the tool's own messages
// are written where each failure is found.
#include "codes.h"

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "CK_Timestamp.h"
#include "FR.h"
#include "status.h"

namespace cktime {

// Turns numeric result codes into the names and messages that the tool reports. CodeName maps a
// code to a string literal, so the pointer it returns stays valid for the whole run and needs no
// freeing, while Status::FromCode pairs a code with the library's text for it.
const char* CodeName(int32_t code) {
  switch (code) {
// The # operator takes the argument as it is spelled, so the name is returned even if the constant
// is itself a macro. Two constants with the same value would be duplicate case labels and fail to
// compile.
#define CKTIME_NAME(c) \
  case c:              \
    return #c;
    CKTIME_NAME(CK_ErrNone)
    CKTIME_NAME(CK_ErrOutOfRange)
    CKTIME_NAME(CK_ErrVersionMismatch)
    CKTIME_NAME(FR_ErrOverflow)
    CKTIME_NAME(FR_ErrZeroDen)
    CKTIME_NAME(FR_ErrDivByZero)
    CKTIME_NAME(FR_ErrZeroNewDen)
    CKTIME_NAME(FR_ErrBadMode)
    CKTIME_NAME(CK_ErrParseEmpty)
    CKTIME_NAME(CK_ErrParseMalformed)
    CKTIME_NAME(CK_ErrParseFieldRange)
    CKTIME_NAME(CK_ErrParseNoSuchLabel)
    CKTIME_NAME(CK_ErrParseTooLarge)
    CKTIME_NAME(CK_ErrParseNoTime)
    CKTIME_NAME(CK_ErrBadRate)
    CKTIME_NAME(CK_ErrNoDropFrame)
    CKTIME_NAME(CK_ErrBadFlags)
    CKTIME_NAME(CK_ErrBadFormat)
    CKTIME_NAME(CK_ErrNegative)
    CKTIME_NAME(CK_ErrBufferTooSmall)
    CKTIME_NAME(CK_ErrNullPointer)
    CKTIME_NAME(CK_ErrBadRounding)
    CKTIME_NAME(CK_ErrNotTimecode)
    CKTIME_NAME(CK_ErrBadGauge)
    CKTIME_NAME(CK_ErrWordDigit)
    CKTIME_NAME(CK_ErrWordRate)
    CKTIME_NAME(CK_ErrWordDropFlag)
    CKTIME_NAME(CK_ErrBadTimebase)
    CKTIME_NAME(CK_ErrTimestampRange)
    CKTIME_NAME(CK_ErrNoCommonTimebase)
#undef CKTIME_NAME
    case kErrLineTooLong:
      // Written by hand because the reported name differs from the enumerator: kErrLineTooLong
      // becomes "cktime_ErrLineTooLong".
      return "cktime_ErrLineTooLong";
    case kErrNoField:
      return "cktime_ErrNoField";
    case kErrBadItem:
      return "cktime_ErrBadItem";
    case kErrNoSum:
      return "cktime_ErrNoSum";
    case kErrOpenQuote:
      return "cktime_ErrOpenQuote";
    default:
      return "unknown";
  }
}

Status Status::FromCode(int32_t code) {
  return Status{code, CK_TimecodeErrorText(code)};
}

}  // namespace cktime
