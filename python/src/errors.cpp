#include "errors.h"

#include "CK_Timecode.h"

namespace ck::python {
namespace {

struct ErrorClasses {
  py::handle parse;
  py::handle overflow;
  py::handle argument;
};

// Filled once at import and kept for the life of the process: the classes
// are owned by ck._errors, and holding strong references here keeps them
// valid even while the interpreter tears modules down.
ErrorClasses& Classes() {
  static ErrorClasses classes;
  return classes;
}

bool IsOverflow(int32_t code) {
  return code == FR_ErrOverflow || code == CK_ErrOutOfRange;
}

[[noreturn]] void Raise(py::handle cls, const py::object& error) {
  PyErr_SetObject(cls.ptr(), error.ptr());
  throw py::error_already_set();
}

py::object IndexObject(py::ssize_t index) {
  if (index == kNoIndex) return py::none();
  return py::int_(index);
}

}  // namespace

void LoadErrorClasses() {
  const py::module_ errors = py::module_::import("ck._errors");
  ErrorClasses& classes = Classes();
  classes.parse = py::object(errors.attr("ParseError")).release();
  classes.overflow = py::object(errors.attr("OverflowError")).release();
  classes.argument = py::object(errors.attr("ArgumentError")).release();
}

const char* CodeMessage(int32_t code) { return CK_TimecodeErrorText(code); }

void ThrowCode(int32_t code, py::ssize_t index) {
  ThrowCode(code, CodeMessage(code), index);
}

void ThrowCode(int32_t code, const char* message, py::ssize_t index) {
  const ErrorClasses& classes = Classes();
  const py::handle cls = IsOverflow(code) ? classes.overflow : classes.argument;
  Raise(cls, cls(code, message, IndexObject(index)));
}

void ThrowArgumentError(int32_t code, const char* message) {
  const py::handle cls = Classes().argument;
  Raise(cls, cls(code, message, py::none()));
}

void ThrowParseError(int32_t code, size_t offset, py::handle text,
                     py::ssize_t index) {
  const py::handle cls = Classes().parse;
  Raise(cls, cls(code, CodeMessage(code), offset, text, IndexObject(index)));
}

void ThrowZeroDivision() {
  PyErr_SetString(PyExc_ZeroDivisionError, "division by a zero time");
  throw py::error_already_set();
}

}  // namespace ck::python
