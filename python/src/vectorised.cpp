// The vectorised calls of ck.TimecodeFormat on NumPy arrays: labels,
// frames and frames_of. Each converts its input with the GIL held, runs its
// loop over the library's scalar functions with the GIL released, so that
// other Python threads run meanwhile, then takes the GIL back to build the
// result or raise.
//
// errors="raise" stops at the first row the library refuses and raises its
// exception with `index` set to that row. errors="coerce" never stops: it
// returns (result, codes), codes an int32 array of the library's result
// codes (0 for a good row), and puts ck.NO_FRAME (-2**63, never a frame
// number) or "" in the rows that failed.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CK_Timecode.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "text_arrays.h"

namespace ck::python {
namespace {

using Int64Array = py::array_t<int64_t, py::array::c_style>;
using CodeArray = py::array_t<int32_t, py::array::c_style>;

constexpr int64_t kNoFrame = std::numeric_limits<int64_t>::min();

// No row has failed.
constexpr py::ssize_t kNoRow = -1;

// The first row a loop refused under errors="raise".
struct Failure {
  py::ssize_t index = kNoRow;
  int32_t code = CK_ErrNone;
  size_t offset = 0;
  RowKind kind = RowKind::kText;
};

std::vector<py::ssize_t> ShapeOf(const py::array& array) {
  return {array.shape(), array.shape() + array.ndim()};
}

// numpy.array(obj, dtype=object): a list's or tuple's elements as they are
// (no int turned into a float), nested ones as dimensions. A nesting NumPy
// cannot make an array of is a TypeError.
py::array ObjectArray(const py::module_& numpy, py::handle obj,
                      const char* what) {
  try {
    return numpy.attr("array")(obj, py::arg("dtype") = "O");
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_ValueError)) throw;
    ThrowTypeError(std::string(what) +
                   " must be ints, or nested sequences of ints of one shape");
  }
}

// An integer input as a C-contiguous int64 array of its shape. Rows that
// hold an int beyond 64 bits are set to `outsideValue` and marked in
// `outside` (empty when there is none).
struct IntegerColumn {
  Int64Array values;
  std::vector<py::ssize_t> shape;
  std::vector<uint8_t> outside;

  bool IsOutside(py::ssize_t i) const {
    return !outside.empty() && outside[static_cast<size_t>(i)] != 0;
  }
};

// The ints of an object array, one by one: each an int (or an object with
// __index__, numpy.int64 among them) or a TypeError naming its row.
void ReadObjectInts(const py::array& array, const char* what,
                    int64_t outsideValue, IntegerColumn* column) {
  const py::ssize_t n = array.size();
  column->values = Int64Array(column->shape);
  int64_t* out = column->values.mutable_data();
  auto* const* objects = static_cast<PyObject* const*>(array.data());
  for (py::ssize_t i = 0; i < n; ++i) {
    PyObject* item = objects[i];
    if (item == nullptr || PyFloat_Check(item) || !PyIndex_Check(item)) {
      const py::handle shown = item == nullptr ? Py_None : item;
      ThrowTypeError(Where(Position(i, column->shape)) + std::string(what) +
                     " must be ints, not " + TypeName(shown));
    }
    // Held: an __index__ of the caller's may change the array meanwhile.
    const auto held = py::reinterpret_borrow<py::object>(item);
    long long value = 0;
    if (IntArgument(held, std::numeric_limits<long long>::min(),
                    std::numeric_limits<long long>::max(), &value)) {
      out[i] = value;
      continue;
    }
    if (column->outside.empty()) {
      column->outside.assign(static_cast<size_t>(n), 0);
    }
    column->outside[static_cast<size_t>(i)] = 1;
    out[i] = outsideValue;
  }
}

// obj as an integer column. A list or tuple is read element by element, so
// that an int beyond 64 bits is its row's error (not a float64 array, as
// NumPy would make of [1, 2**63]); so is an array of objects. Other arrays
// convert only where NumPy converts safely (ints of any width up to 64 bits
// signed, bools): TypeError for floats, strings, uint64 and the like.
IntegerColumn Integers(py::handle obj, const char* what, int64_t outsideValue) {
  const py::module_ numpy = py::module_::import("numpy");
  const bool sequence = PyList_Check(obj.ptr()) || PyTuple_Check(obj.ptr());
  py::array given = sequence ? ObjectArray(numpy, obj, what)
                             : py::array(numpy.attr("asarray")(obj));
  IntegerColumn column;
  column.shape = ShapeOf(given);
  if (given.dtype().kind() == 'O') {
    given = numpy.attr("ascontiguousarray")(given);
    ReadObjectInts(given, what, outsideValue, &column);
    return column;
  }
  column.values = Int64Array::ensure(given);
  if (!column.values) {
    // ensure() clears NumPy's error: say what was given instead.
    ThrowTypeError(std::string(what) +
                   " must be integers that fit 64 bits signed, not " +
                   std::string(py::str(given.dtype())));
  }
  return column;
}

// The result of a coercing call, or the result alone.
py::object Result(const py::object& result, const CodeArray& codes,
                  bool coerce) {
  if (coerce) return py::make_tuple(result, codes);
  return result;
}

CodeArray CodesFor(bool coerce, const std::vector<py::ssize_t>& shape) {
  if (!coerce) return CodeArray(std::vector<py::ssize_t>{0});
  return CodeArray(shape);
}

// The length of frame's label, 0 where the format refuses the frame.
size_t LabelLength(const CK_TimecodeFormat& f, int64_t frame) {
  char text[CK_kTimecodeTextMax];
  size_t length = 0;
  if (CK_TimecodeText(&f, frame, text, sizeof text, &length) != CK_ErrNone) {
    return 0;
  }
  return length;
}

// The width of the cells of the labels of frames, in two ways. First, the
// longer of the library's labels of the smallest and the largest frame (or
// of frame 0 when neither has one): a label grows only in its hours, which
// grow with the frame's distance from zero on either side, so this holds
// every label, in one call per end. Should a label be longer all the same,
// the width of the longest, measured label by label. At least 1 either way.
size_t FirstWidth(const CK_TimecodeFormat& f, const int64_t* frames,
                  py::ssize_t n) {
  int64_t smallest = 0;
  int64_t largest = 0;
  bool any = false;
  for (py::ssize_t i = 0; i < n; ++i) {
    const int64_t frame = frames[i];
    if (frame == kNoFrame) continue;  // never a frame
    if (!any || frame < smallest) smallest = frame;
    if (!any || frame > largest) largest = frame;
    any = true;
  }
  size_t width = std::max(LabelLength(f, smallest), LabelLength(f, largest));
  if (width == 0) width = LabelLength(f, 0);
  return std::max<size_t>(width, 1);
}

size_t MeasuredWidth(const CK_TimecodeFormat& f, const int64_t* frames,
                     py::ssize_t n) {
  size_t width = 1;
  for (py::ssize_t i = 0; i < n; ++i) {
    width = std::max(width, LabelLength(f, frames[i]));
  }
  return width;
}

// Writes text (ASCII) into a cell of width code points, zero-padded as
// NumPy stores str items.
void StoreUcs4(const char* text, size_t length, uint32_t* cell, size_t width) {
  size_t k = 0;
  for (; k < length; ++k) cell[k] = static_cast<unsigned char>(text[k]);
  for (; k < width; ++k) cell[k] = 0;
}

// Writes the labels of frames[0, n) into cells of width code points, and
// their codes into codeOut where it is not null; under errors="raise" stops
// at the first frame refused and records it in *failure. False, with cells
// and codes unfinished, at a label longer than width.
bool WriteLabels(const CK_TimecodeFormat& f, const int64_t* frames,
                 py::ssize_t n, uint32_t* cells, size_t width, bool coerce,
                 int32_t* codeOut, Failure* failure) {
  char text[CK_kTimecodeTextMax];
  for (py::ssize_t i = 0; i < n; ++i) {
    size_t length = 0;
    const int32_t code =
        CK_TimecodeText(&f, frames[i], text, sizeof text, &length);
    uint32_t* cell = cells + static_cast<size_t>(i) * width;
    if (code == CK_ErrNone) {
      if (length > width) return false;
      StoreUcs4(text, length, cell, width);
    } else if (coerce) {
      StoreUcs4(text, 0, cell, width);
    } else {
      failure->index = i;
      failure->code = code;
      return true;
    }
    if (codeOut != nullptr) codeOut[i] = code;
  }
  return true;
}

py::object Labels(const CK_TimecodeFormat& f, py::handle frames,
                  py::handle errors) {
  CheckFormat(f);
  const bool coerce = CoerceArgument(errors);
  // An int beyond 64 bits is no frame, as ck.NO_FRAME is not: both are
  // refused by CK_TimecodeText with CK_ErrOutOfRange.
  const IntegerColumn in = Integers(frames, "frames", kNoFrame);
  const py::ssize_t n = in.values.size();
  const int64_t* src = in.values.data();
  const std::vector<py::ssize_t>& shape = in.shape;

  size_t width = 1;
  {
    const py::gil_scoped_release release;
    width = FirstWidth(f, src, n);
  }
  CodeArray codes = CodesFor(coerce, shape);
  int32_t* codeOut = coerce ? codes.mutable_data() : nullptr;
  for (;;) {
    // The cells are allocated as a plain uint32 array and viewed as str:
    // NumPy zero-fills a new str array, through an allocation that skips
    // the huge-page advice it gives plain arrays, and on a virtual machine
    // the page faults of that fresh memory cost as much as the labelling.
    // Every cell is written in full below, so no fill is needed.
    py::array_t<uint32_t> storage(
        std::vector<py::ssize_t>{n, static_cast<py::ssize_t>(width)});
    auto* cells = storage.mutable_data();
    Failure failure;
    bool fits = true;
    {
      const py::gil_scoped_release release;
      fits = WriteLabels(f, src, n, cells, width, coerce, codeOut, &failure);
      if (!fits) width = MeasuredWidth(f, src, n);
    }
    if (!fits) continue;  // at most once: the measured width holds them all
    if (failure.index != kNoRow) {
      Raise(failure.code,
            Context(Subject::kFrame).At(Position(failure.index, shape)));
    }
    py::tuple outShape(shape.size());
    for (size_t k = 0; k < shape.size(); ++k) outShape[k] = shape[k];
    const py::array out =
        storage.attr("view")(py::dtype("U" + std::to_string(width)))
            .attr("reshape")(outShape);
    return Result(out, codes, coerce);
  }
}

py::object Frames(const CK_TimecodeFormat& f, py::handle texts,
                  py::handle errors) {
  CheckFormat(f);
  const bool coerce = CoerceArgument(errors);
  const TextColumn column(texts);
  const py::ssize_t n = column.size();
  Int64Array out(column.shape());
  CodeArray codes = CodesFor(coerce, column.shape());
  int64_t* frames = out.mutable_data();
  int32_t* codeOut = coerce ? codes.mutable_data() : nullptr;

  Failure failure;
  {
    const py::gil_scoped_release release;
    std::vector<char> scratch;
    for (py::ssize_t i = 0; i < n; ++i) {
      const TextRow row = column.Row(i, scratch);
      int64_t frame = kNoFrame;
      size_t offset = 0;
      int32_t code = CK_ErrParseMalformed;
      if (row.kind == RowKind::kText) {
        code = CK_TimecodeParse(&f, row.data, row.length, &frame, &offset);
      } else if (row.kind == RowKind::kMissing) {
        code = CK_ErrParseEmpty;
      }
      if (code != CK_ErrNone && !coerce) {
        failure = Failure{i, code, offset, row.kind};
        break;
      }
      frames[i] = code == CK_ErrNone ? frame : kNoFrame;
      if (codeOut != nullptr) codeOut[i] = code;
    }
  }
  if (failure.index != kNoRow) {
    const py::object item = column.Item(failure.index);
    const py::object where = Position(failure.index, column.shape());
    if (failure.kind == RowKind::kOther) {
      ThrowTypeError(Where(where) + "expected a str or bytes, not " +
                     TypeName(item));
    }
    Raise(failure.code,
          Context(Subject::kText, item, failure.offset).At(where));
  }
  return Result(out, codes, coerce);
}

uint64_t Gcd(uint64_t a, uint64_t b) {
  while (b != 0) {
    const uint64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// The record of value / scale seconds: as given when it fits, else reduced
// when that fits. Returns CK_ErrNone, FR_ErrZeroDen (scale 0),
// CK_ErrOutOfRange (scale below 0) or FR_ErrOverflow.
int32_t MakeTime(int64_t value, int64_t scale, CK_Time* time) {
  if (scale == 0) return FR_ErrZeroDen;
  if (scale < 0) return CK_ErrOutOfRange;
  const auto scaleU = static_cast<uint64_t>(scale);
  const bool fits = value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max() &&
                    scaleU <= std::numeric_limits<uint32_t>::max();
  if (fits) {
    *time = CK_Time{static_cast<int32_t>(value), static_cast<uint32_t>(scaleU)};
    return CK_ErrNone;
  }
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value)
                                       : static_cast<uint64_t>(value);
  const uint64_t divisor = Gcd(magnitude, scaleU);
  const uint64_t reducedMagnitude = magnitude / divisor;
  const uint64_t reducedScale = scaleU / divisor;
  const uint64_t limit =
      value < 0 ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (reducedMagnitude > limit ||
      reducedScale > std::numeric_limits<uint32_t>::max()) {
    return FR_ErrOverflow;
  }
  const auto signedValue = static_cast<int64_t>(reducedMagnitude);
  *time = CK_Time{static_cast<int32_t>(value < 0 ? -signedValue : signedValue),
                  static_cast<uint32_t>(reducedScale)};
  return CK_ErrNone;
}

// The message of a row of frames_of refused with CK_ErrOutOfRange.
std::string OutOfRangeMessage(bool valueOutside, bool scaleOutside) {
  if (valueOutside) {
    return "a value beyond 64 bits: values lie within -2**63 to 2**63 - 1";
  }
  if (scaleOutside) {
    return "a scale beyond 64 bits: scales lie within 1 to 2**63 - 1";
  }
  return "a time's scale counts units per second: more than 0";
}

py::object FramesOf(const CK_TimecodeFormat& f, py::handle values,
                    py::handle scale, py::handle rounding, py::handle errors) {
  CheckFormat(f);
  const bool coerce = CoerceArgument(errors);
  const int32_t mode = RoundingArgument(rounding);
  // A row beyond 64 bits is refused with CK_ErrOutOfRange, whatever
  // value it is given here.
  const IntegerColumn in = Integers(values, "values", 0);
  const py::ssize_t n = in.values.size();
  const std::vector<py::ssize_t>& shape = in.shape;

  // One scale for every value, or one per value.
  int64_t oneScale = 0;
  IntegerColumn scales;
  const bool perValue = py::isinstance<py::array>(scale) ||
                        PyList_Check(scale.ptr()) || PyTuple_Check(scale.ptr());
  if (perValue) {
    scales = Integers(scale, "scale", 1);
    if (scales.shape != shape) {
      throw py::value_error(
          "scale is one int, or an array of the shape of values");
    }
  } else {
    if (PyFloat_Check(scale.ptr())) {
      throw py::type_error("scale is an int, not a float");
    }
    long long value = 0;
    if (!IntArgument(scale, std::numeric_limits<long long>::min(),
                     std::numeric_limits<long long>::max(), &value)) {
      const std::string words = OutOfRangeMessage(false, true);
      Raise(CK_ErrOutOfRange, Context(words));
    }
    oneScale = value;
  }

  Int64Array out(shape);
  CodeArray codes = CodesFor(coerce, shape);
  const int64_t* src = in.values.data();
  const int64_t* scaleSrc = perValue ? scales.values.data() : nullptr;
  int64_t* frames = out.mutable_data();
  int32_t* codeOut = coerce ? codes.mutable_data() : nullptr;
  const bool anyOutside = !in.outside.empty() || !scales.outside.empty();

  Failure failure;
  {
    const py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) {
      CK_Time time{};
      int64_t frame = kNoFrame;
      int32_t code = CK_ErrOutOfRange;
      if (!anyOutside || (!in.IsOutside(i) && !scales.IsOutside(i))) {
        code = MakeTime(src[i], scaleSrc != nullptr ? scaleSrc[i] : oneScale,
                        &time);
      }
      if (code == CK_ErrNone) {
        code = CK_TimeToFrame(&f.rate, &time, mode, &frame);
      }
      if (code != CK_ErrNone && !coerce) {
        failure.index = i;
        failure.code = code;
        break;
      }
      frames[i] = code == CK_ErrNone ? frame : kNoFrame;
      if (codeOut != nullptr) codeOut[i] = code;
    }
  }
  if (failure.index != kNoRow) {
    const py::object where = Position(failure.index, shape);
    std::string words;
    if (failure.code == CK_ErrOutOfRange) {
      words = OutOfRangeMessage(in.IsOutside(failure.index),
                                scales.IsOutside(failure.index));
    }
    Raise(failure.code, Context(words).At(where));
  }
  return Result(out, codes, coerce);
}

}  // namespace

void BindVectorised(py::class_<CK_TimecodeFormat>& format) {
  format
      .def("labels", &Labels, py::arg("frames"), py::arg("errors") = "raise",
           "The labels of an array of frame numbers, as a NumPy array of\n"
           "str of the same shape: label() of every element. frames is an\n"
           "integer array (up to 64 bits signed, bools too) or a sequence,\n"
           "nested or not, of ints; TypeError for anything else (floats,\n"
           "uint64 arrays). The loop runs without the GIL.\n"
           "errors=\"raise\" raises as label() does for the first bad\n"
           "element, with `index` the row (or, in an N-d array, the tuple\n"
           "of coordinates); an int beyond 64 bits, like ck.NO_FRAME, is\n"
           "ck.ArgumentError (OUT_OF_RANGE). errors=\"coerce\" returns\n"
           "(labels, codes), \"\" and the code in the rows that failed.")
      .def("frames", &Frames, py::arg("texts"), py::arg("errors") = "raise",
           "The frame numbers of many label texts: a list or tuple of str\n"
           "or bytes, or a NumPy array of str, bytes or objects (a pandas\n"
           "Series), as an int64 array: frame() of every element. The loop\n"
           "runs without the GIL. errors=\"raise\" raises ck.ParseError for\n"
           "the first bad row (its `index`: the row, or the coordinates in\n"
           "an N-d array), TypeError for a row that is not text or missing;\n"
           "a str holding a lone surrogate is text that does not read.\n"
           "errors=\"coerce\" returns\n"
           "(frames, codes): ck.NO_FRAME and the code (PARSE_EMPTY for None\n"
           "or NaN, PARSE_MALFORMED for a row that is not text) in the rows\n"
           "that failed, so a bad row never stops the good ones.")
      .def("frames_of", &FramesOf, py::arg("values"), py::arg("scale"),
           py::arg("rounding") = "floor", py::arg("errors") = "raise",
           "The frames of times value / scale seconds, exactly, as an int64\n"
           "array: frame_of(Time(value, scale)) of every element. values is\n"
           "an integer array; scale one int or an integer array of the same\n"
           "shape. A time beyond a ck.Time's 32-bit fields is reduced first\n"
           "(180000/90000 is 2/1), and fails with OVERFLOW when it still does\n"
           "not fit. A scale of 0 fails with ZERO_SCALE, a negative one or\n"
           "an int beyond 64 bits with OUT_OF_RANGE (ck.ArgumentError). The\n"
           "loop runs without the GIL; errors as frames().");
}

}  // namespace ck::python
