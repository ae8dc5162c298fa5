// The extension module ck._ck. ck/__init__.py imports it and re-exports its
// names as the package ck.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Names.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "arguments.h"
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

// The result codes by name, for ck.Code: every code of the library's table
// (CK_ResultCodeTable), named by the upper snake case of its short name
// (PARSE_MALFORMED). Two codes had other names before the table; those stay
// the members' names, the mechanical ones following them as aliases.
py::dict CodeNames() {
  struct Alias {
    const char* name;
    const char* mechanical;
  };
  static constexpr Alias kAliases[] = {
      {"ZERO_SCALE", "ZERO_DEN"},
      {"DIVIDE_BY_ZERO", "DIV_BY_ZERO"},
  };
  py::dict names;
  size_t count = 0;
  const CK_NamedCode* codes = CK_ResultCodeTable(&count);
  for (size_t i = 0; i < count; ++i) {
    const std::string mechanical = ck::python::UpperSnake(codes[i].name);
    for (const Alias& alias : kAliases) {
      if (mechanical == alias.mechanical) names[alias.name] = codes[i].code;
    }
    names[mechanical.c_str()] = codes[i].code;
  }
  return names;
}

// The library's tables of names as plain tuples, for the tests that hold
// the module's names to them: codes (code, cName, name), values
// (value, cName, name), ratios (num, den, cName, name).
py::dict NameTables() {
  py::dict tables;
  size_t count = 0;
  py::list codes;
  const CK_NamedCode* code = CK_ResultCodeTable(&count);
  for (size_t i = 0; i < count; ++i) {
    codes.append(py::make_tuple(code[i].code, code[i].cName, code[i].name));
  }
  tables["codes"] = codes;
  const std::pair<const char*, const CK_NamedValue* (*)(size_t*)> values[] = {
      {"timecode_flags", &CK_TimecodeFlagTable},
      {"word_flags", &CK_WordFlagTable},
      {"roundings", &CK_FrameRoundingTable},
      {"constants", &CK_ConstantTable},
  };
  for (const auto& [key, table] : values) {
    py::list list;
    const CK_NamedValue* value = table(&count);
    for (size_t i = 0; i < count; ++i) {
      list.append(
          py::make_tuple(value[i].value, value[i].cName, value[i].name));
    }
    tables[key] = list;
  }
  const std::pair<const char*, const CK_NamedRatio* (*)(size_t*)> ratios[] = {
      {"rates", &CK_RateTable},
      {"gauges", &CK_GaugeTable},
      {"timebases", &CK_TimebaseTable},
  };
  for (const auto& [key, table] : ratios) {
    py::list list;
    const CK_NamedRatio* ratio = table(&count);
    for (size_t i = 0; i < count; ++i) {
      list.append(py::make_tuple(ratio[i].num, ratio[i].den, ratio[i].cName,
                                 ratio[i].name));
    }
    tables[key] = list;
  }
  return tables;
}

}  // namespace

PYBIND11_MODULE(_ck, module) {
  module.doc() =
      "CK's exact times, rates, timecode, feet+frames, time-address words "
      "and media timestamps, bound from CK.h, CK_Timecode.h, "
      "CK_FeetFrames.h, CK_TimecodeWord.h and CK_Timestamp.h. Import the "
      "package ck, not this module.";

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
  module.attr("_NAME_TABLES") = NameTables();

  ck::python::BindTime(module);
  ck::python::BindRate(module);
  py::class_<CK_TimecodeFormat> format = ck::python::BindTimecodeFormat(module);
  ck::python::BindVectorised(format);
  ck::python::BindWord(module, format);
  ck::python::BindFilm(module);
  ck::python::BindTimestamps(module, format);
}
