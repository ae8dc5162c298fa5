// The names of result codes: the library's from its table (CK_Names.h),
// the tool's own beside them. The messages stay the library's
// (CK_TimecodeErrorText) for its codes; the tool's own messages are written
// where each failure is found.
#include "codes.h"

#include <cstddef>

#include "CK_Names.h"
#include "CK_Timecode.h"
#include "status.h"

namespace cktime {

namespace {

// The C name of a code of the library's table, or null.
const char* LibraryName(int32_t code) {
  size_t count = 0;
  const CK_NamedCode* table = CK_ResultCodeTable(&count);
  for (size_t i = 0; i < count; ++i) {
    if (table[i].code == code) return table[i].cName;
  }
  return nullptr;
}

}  // namespace

const char* CodeName(int32_t code) {
  switch (code) {
    case kErrLineTooLong:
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
      break;
  }
  const char* name = LibraryName(code);
  return name != nullptr ? name : "unknown";
}

Status Status::FromCode(int32_t code) {
  return Status{code, CK_TimecodeErrorText(code)};
}

}  // namespace cktime
