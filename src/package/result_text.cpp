// The messages and short names of result codes: every code the package
// returns, from both of its interfaces, and those of the ratio services.
// Both come from the one list of CK_Names.h.
#include "CK.h"
#include "CK_Names.h"
#include "CK_Timecode.h"

namespace {

const char* ResultText(int32_t code) {
  switch (code) {
#define CK_NAMES_MESSAGE(cName, value, name, message) \
  case (value):                                       \
    return message;
    CK_RESULT_CODES(CK_NAMES_MESSAGE)
#undef CK_NAMES_MESSAGE
    default:
      return "unknown error";
  }
}

}  // namespace

extern "C" const char* CK_ErrorText(int32_t code) { return ResultText(code); }

extern "C" const char* CK_ErrorName(int32_t code) {
  switch (code) {
#define CK_NAMES_NAME(cName, value, name, message) \
  case (value):                                    \
    return name;
    CK_RESULT_CODES(CK_NAMES_NAME)
#undef CK_NAMES_NAME
    default:
      return nullptr;
  }
}

// The name the text readers introduced, kept for the hosts that call it.
const char* CK_ParseErrorText(int32_t code) { return ResultText(code); }

extern "C" const char* CK_TimecodeErrorText(int32_t code) {
  return ResultText(code);
}
