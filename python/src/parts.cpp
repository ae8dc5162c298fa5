/*
 * Converts labels, feet+frames and word contents between the library's C structs and the Python
 * classes of ck._parts. LoadPartClasses fills one process-wide set of class handles; the functions
 * that return Python objects call through those handles, so it has to run before any of them. The
 * way back needs no handles: a tuple of the right length is read field by field, each within its
 * integer range, into a zeroed struct.
 */
#include "parts.h"

#include <cstddef>
#include <limits>
#include <string>

#include "arguments.h"
#include "errors.h"

namespace ck::python {
namespace {

// Null until LoadPartClasses runs. A py::handle counts no references, so destroying the static at
// process exit never touches an interpreter that may already be gone.
struct PartClasses {
  py::handle label;
  py::handle feetFrames;
  py::handle word;
  py::handle flags;
};

// Filled once at import and kept for the life of the process, as the
// exception classes are (errors.cpp).
PartClasses& Classes() {
  static PartClasses classes;
  return classes;
}

// The items of a tuple of `size` fields, named `what` in a TypeError.
py::tuple Fields(py::handle parts, size_t size, const char* what) {
  // The type is tested first because PyTuple_GET_SIZE checks nothing itself. Tuple subclasses
  // pass, so a NamedTuple and a plain tuple both do; a list does not.
  if (!PyTuple_Check(parts.ptr()) ||
      static_cast<size_t>(PyTuple_GET_SIZE(parts.ptr())) != size) {
    ThrowTypeError(std::string("parts is a ") + what + ", not " +
                   TypeName(parts));
  }
  return py::reinterpret_borrow<py::tuple>(parts);
}

// A field of a record: an int within [low, high], else PARSE_FIELD_RANGE
// (TypeError for a float or a non-number).
long long Field(py::handle value, long long low, long long high) {
  // Tested ahead of IntArgument, so even a whole float such as 1.0 is a TypeError, not a range
  // error.
  if (PyFloat_Check(value.ptr())) {
    ThrowTypeError("a field is an int, not a float");
  }
  long long field = 0;
  if (!IntArgument(value, low, high, &field)) Raise(CK_ErrParseFieldRange);
  return field;
}

int32_t Field32(py::handle value) {
  return static_cast<int32_t>(Field(value, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()));
}

int64_t Field64(py::handle value) {
  return Field(value, std::numeric_limits<long long>::min(),
               std::numeric_limits<long long>::max());
}

}  // namespace

void LoadPartClasses() {
  const py::module_ parts = py::module_::import("ck._parts");
  PartClasses& classes = Classes();
  // release() hands the owned reference to the bare handle without dropping it, which keeps the
  // class alive after this function returns.
  classes.label = py::object(parts.attr("LabelParts")).release();
  classes.feetFrames = py::object(parts.attr("FeetFramesParts")).release();
  classes.word = py::object(parts.attr("WordContents")).release();
  classes.flags = py::object(parts.attr("_flags")).release();
}

py::object LabelPartsObject(const CK_TimecodeLabel& label) {
  return Classes().label(py::bool_(label.negative != 0), label.hours,
                         label.minutes, label.seconds, label.frames);
}

CK_TimecodeLabel LabelPartsArgument(py::handle parts) {
  const py::tuple fields = Fields(
      parts, 5, "ck.LabelParts (negative, hours, minutes, seconds, frames)");
  CK_TimecodeLabel label{};
  // Kept as the integer given, not reduced to 0 or 1: True is stored as 1, and 2 stays 2.
  label.negative = Field32(fields[0]);
  label.hours = Field64(fields[1]);
  label.minutes = Field32(fields[2]);
  label.seconds = Field32(fields[3]);
  label.frames = Field32(fields[4]);
  return label;
}

py::object FeetFramesPartsObject(const CK_FeetFrames& parts) {
  return Classes().feetFrames(py::bool_(parts.negative != 0), parts.feet,
                              parts.frames);
}

CK_FeetFrames FeetFramesPartsArgument(py::handle parts) {
  const py::tuple fields =
      Fields(parts, 3, "ck.FeetFramesParts (negative, feet, frames)");
  CK_FeetFrames feetFrames{};
  feetFrames.negative = Field32(fields[0]);
  feetFrames.feet = Field64(fields[1]);
  feetFrames.frames = Field32(fields[2]);
  return feetFrames;
}

py::object WordFlagsObject(uint32_t flags) { return Classes().flags(flags); }

py::object WordContentsObject(int64_t frame, const CK_TimecodeLabel& label,
                              uint32_t flags) {
  return Classes().word(frame, LabelPartsObject(label), WordFlagsObject(flags));
}

}  // namespace ck::python
