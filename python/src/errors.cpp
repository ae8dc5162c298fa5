#include "errors.h"

#include "CK_Timecode.h"

namespace ck::python {
namespace {

struct ErrorClasses {
  py::handle parse;
  py::handle overflow;
  py::handle argument;
  py::handle where;
};

// Filled once at import and kept for the life of the process: the classes
// are owned by ck._errors, and holding strong references here keeps them
// valid even while the interpreter tears modules down.
ErrorClasses& Classes() {
  static ErrorClasses classes;
  return classes;
}

// Only an exact result too large for its fields is an overflow. In the
// calls bound here CK_ErrOutOfRange always refuses an argument outside its
// domain (ck.NO_FRAME or an int beyond 64 bits as a frame, a negative
// scale, a NaN or negative tolerance), never a result: a ValueError.
bool IsOverflow(int32_t code) { return code == FR_ErrOverflow; }

[[noreturn]] void Raise(py::handle cls, const py::object& error) {
  PyErr_SetObject(cls.ptr(), error.ptr());
  throw py::error_already_set();
}

py::object IndexObject(py::handle index) {
  if (!index) return py::none();
  return py::reinterpret_borrow<py::object>(index);
}

// A message in UTF-8 as a str. The messages are the library's (ASCII) or
// made of reprs, which are valid UTF-8; should one not be, its bytes are
// shown with replacement characters rather than a second exception.
py::str MessageObject(const std::string& message) {
  PyObject* text = PyUnicode_DecodeUTF8(
      message.data(), static_cast<Py_ssize_t>(message.size()), "replace");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

}  // namespace

void LoadErrorClasses() {
  const py::module_ errors = py::module_::import("ck._errors");
  ErrorClasses& classes = Classes();
  classes.parse = py::object(errors.attr("ParseError")).release();
  classes.overflow = py::object(errors.attr("OverflowError")).release();
  classes.argument = py::object(errors.attr("ArgumentError")).release();
  classes.where = py::object(errors.attr("_where")).release();
}

const char* CodeMessage(int32_t code) { return CK_TimecodeErrorText(code); }

py::object Position(py::ssize_t flat, const std::vector<py::ssize_t>& shape) {
  if (shape.empty()) return py::none();
  if (shape.size() == 1) return py::int_(flat);
  py::tuple index(shape.size());
  for (size_t k = shape.size(); k-- > 0;) {
    const py::ssize_t extent = shape[k];
    index[k] = py::int_(extent > 0 ? flat % extent : 0);
    if (extent > 0) flat /= extent;
  }
  return std::move(index);
}

std::string Where(py::handle index) {
  return py::str(Classes().where(IndexObject(index)));
}

void ThrowCode(int32_t code, py::handle index) {
  ThrowCode(code, CodeMessage(code), index);
}

void ThrowCode(int32_t code, const std::string& message, py::handle index) {
  const ErrorClasses& classes = Classes();
  const py::handle cls = IsOverflow(code) ? classes.overflow : classes.argument;
  Raise(cls, cls(code, MessageObject(message), IndexObject(index)));
}

void ThrowArgumentError(int32_t code, const std::string& message) {
  const py::handle cls = Classes().argument;
  Raise(cls, cls(code, MessageObject(message), py::none()));
}

void ThrowParseError(int32_t code, size_t offset, py::handle text,
                     py::handle index) {
  const py::handle cls = Classes().parse;
  Raise(cls, cls(code, CodeMessage(code), offset, IndexObject(text),
                 IndexObject(index)));
}

void ThrowRateParseError(int32_t code, size_t offset, py::handle text) {
  const std::string at = std::to_string(offset);
  std::string message;
  switch (code) {
    case CK_ErrParseEmpty:
    case CK_ErrParseMalformed:
      message = "not a frame rate at byte " + at +
                ": write 25, 29.97, 29.97df or 30000/1001";
      break;
    case CK_ErrParseTooLarge:
      message =
          "a rate's numerator or denominator is beyond 32 bits (at byte " + at +
          ")";
      break;
    default:
      message = CodeMessage(code);
      break;
  }
  const py::handle cls = Classes().parse;
  Raise(cls, cls(code, MessageObject(message), offset, IndexObject(text),
                 py::none()));
}

void ThrowZeroDivision() {
  PyErr_SetString(PyExc_ZeroDivisionError, "division by a zero time");
  throw py::error_already_set();
}

void ThrowTypeError(const std::string& message) {
  PyErr_SetObject(PyExc_TypeError, MessageObject(message).ptr());
  throw py::error_already_set();
}

std::string TypeName(py::handle obj) { return Py_TYPE(obj.ptr())->tp_name; }

std::string ReprOf(py::handle obj) { return py::str(py::repr(obj)); }

}  // namespace ck::python
