// The extension module ck._ck. ck/__init__.py imports it and re-exports its
// names as the package ck.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <string>

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "bindings.h"
#include "errors.h"
#include "parts.h"

namespace {

namespace py = pybind11;

// "2.0.9" from the loaded library's object version 0xMMmmpp.
std::string LibraryVersion() {
  const long version = CK_PkgObjectVersion();
  return std::to_string((version >> 16) & 0xFF) + "." +
         std::to_string((version >> 8) & 0xFF) + "." +
         std::to_string(version & 0xFF);
}

// The result codes by name, for ck.Code.
py::dict CodeNames() {
  struct Named {
    const char* name;
    int32_t code;
  };
  static constexpr Named kCodes[] = {
      {"NONE", CK_ErrNone},
      {"OUT_OF_RANGE", CK_ErrOutOfRange},
      {"OVERFLOW", FR_ErrOverflow},
      {"ZERO_SCALE", FR_ErrZeroDen},
      {"DIVIDE_BY_ZERO", FR_ErrDivByZero},
      {"PARSE_EMPTY", CK_ErrParseEmpty},
      {"PARSE_MALFORMED", CK_ErrParseMalformed},
      {"PARSE_FIELD_RANGE", CK_ErrParseFieldRange},
      {"PARSE_NO_SUCH_LABEL", CK_ErrParseNoSuchLabel},
      {"PARSE_TOO_LARGE", CK_ErrParseTooLarge},
      {"BAD_RATE", CK_ErrBadRate},
      {"NO_DROP_FRAME", CK_ErrNoDropFrame},
      {"BAD_FLAGS", CK_ErrBadFlags},
      {"BAD_FORMAT", CK_ErrBadFormat},
      {"NEGATIVE", CK_ErrNegative},
      {"BAD_ROUNDING", CK_ErrBadRounding},
      {"BAD_GAUGE", CK_ErrBadGauge},
      {"WORD_DIGIT", CK_ErrWordDigit},
      {"WORD_RATE", CK_ErrWordRate},
      {"WORD_DROP_FLAG", CK_ErrWordDropFlag},
  };
  py::dict names;
  for (const Named& named : kCodes) names[named.name] = named.code;
  return names;
}

}  // namespace

PYBIND11_MODULE(_ck, module) {
  module.doc() =
      "CK's exact times, rates, timecode, feet+frames and time-address "
      "words, bound from CK.h, CK_Timecode.h, CK_FeetFrames.h and "
      "CK_TimecodeWord.h. Import the package ck, not this module.";

  // The handshake, once, before any other call: is the loaded libCK the
  // one this module was compiled against?
  if (CK_CheckVersions(nullptr, CK_HEADER_VERSION) != CK_ErrNone) {
    throw py::import_error("ck: the loaded libCK does not match CK.h v" +
                           std::to_string(CK_HEADER_VERSION));
  }
  ck::python::LoadErrorClasses();
  ck::python::LoadPartClasses();

  module.attr("__version__") = LibraryVersion();
  module.attr("NO_FRAME") = std::numeric_limits<int64_t>::min();
  module.attr("FRAME_MAX") = std::numeric_limits<int64_t>::max();
  module.attr("_CODES") = CodeNames();

  ck::python::BindTime(module);
  ck::python::BindRate(module);
  py::class_<CK_TimecodeFormat> format = ck::python::BindTimecodeFormat(module);
  ck::python::BindVectorised(format);
  ck::python::BindWord(module, format);
  ck::python::BindFilm(module);
}
