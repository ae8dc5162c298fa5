// The vectorised calls of ck.TimecodeFormat on NumPy arrays: labels,
// frames and frames_of, on the engine of vectorised.h.
#include "vectorised.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "text_arrays.h"

namespace ck::python {
namespace {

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

// "S11", "<U12": a dtype as NumPy prints it.
std::string DtypeName(const py::dtype& type) {
  return py::str(py::handle(type));
}

// The kind of a dtype= or out's dtype: true for bytes, false for str;
// TypeError for any other, and for str of the other byte order. `what`
// names it in the message: "dtype 'f8'", "out of dtype >U11".
bool BytesKind(const py::dtype& type, const std::string& what) {
  const char kind = type.kind();
  if (kind == 'S') return true;
  if (kind != 'U') {
    ThrowTypeError(what + ": labels are str (\"U\") or bytes (\"S\")");
  }
  if (!type.attr("isnative").cast<bool>()) {
    ThrowTypeError(what + ": labels are str of the native byte order");
  }
  return false;
}

// The characters of a cell of type: 0 for an unsized "U" or "S".
size_t CellWidth(const py::dtype& type, bool bytes) {
  const auto size = static_cast<size_t>(type.itemsize());
  return bytes ? size : size / 4;
}

}  // namespace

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
                   DtypeName(given.dtype()));
  }
  return column;
}

py::object Result(const py::object& result, const CodeArray& codes,
                  bool coerce) {
  if (coerce) return py::make_tuple(result, codes);
  return result;
}

CodeArray CodesFor(bool coerce, const std::vector<py::ssize_t>& shape) {
  if (!coerce) return CodeArray(std::vector<py::ssize_t>{0});
  return CodeArray(shape);
}

LabelCells LabelCellsArgument(py::handle dtype, py::handle out,
                              const std::vector<py::ssize_t>& shape) {
  LabelCells cells;
  bool typed = false;
  py::dtype type;
  if (!dtype.is_none()) {
    // numpy.dtype reads every spelling: "S", bytes, numpy.bytes_, "<U12".
    // What it cannot read is a TypeError here, whatever it raised (a text
    // of commas even raises SyntaxError from its reader of record types).
    try {
      type = py::dtype::from_args(py::reinterpret_borrow<py::object>(dtype));
    } catch (py::error_already_set& error) {
      if (!error.matches(PyExc_Exception)) throw;
      ThrowTypeError("dtype " + ReprOf(dtype) +
                     ": labels are str (\"U\") or bytes (\"S\")");
    }
    cells.bytes = BytesKind(type, "dtype " + ReprOf(dtype));
    cells.width = CellWidth(type, cells.bytes);
    typed = true;
  }
  if (out.is_none()) return cells;
  if (!py::isinstance<py::array>(out)) {
    ThrowTypeError("out is a NumPy array of str or bytes, not " +
                   TypeName(out));
  }
  const auto array = py::reinterpret_borrow<py::array>(out);
  const bool bytes =
      BytesKind(array.dtype(), "out of dtype " + DtypeName(array.dtype()));
  const size_t width = CellWidth(array.dtype(), bytes);
  if (typed &&
      (bytes != cells.bytes || (cells.width != 0 && cells.width != width))) {
    ThrowTypeError("dtype " + ReprOf(dtype) + " is not out's dtype " +
                   DtypeName(array.dtype()));
  }
  if (ShapeOf(array) != shape) {
    throw py::value_error("out has the shape " +
                          std::string(py::str(array.attr("shape"))) +
                          ", not the frames' shape");
  }
  if (!array.writeable()) throw py::value_error("out is read-only");
  const py::object flags = array.attr("flags");
  if (!py::object(flags.attr("c_contiguous")).cast<bool>()) {
    throw py::value_error("out is not C-contiguous");
  }
  // str cells are written as 32-bit words.
  if (!bytes && !py::object(flags.attr("aligned")).cast<bool>()) {
    throw py::value_error("out is not aligned");
  }
  cells.bytes = bytes;
  // A cell of out is never narrower than 1 character: NumPy has no "S0"
  // array.
  cells.width = std::max<size_t>(width, 1);
  cells.out = array;
  return cells;
}

void ThrowCellsTooNarrow(size_t need, size_t width) {
  throw py::value_error("labels of " + std::to_string(need) +
                        " characters do not fit cells of " +
                        std::to_string(width));
}

bool SharesMemory(py::handle a, py::handle b) {
  static const py::handle mayShare =
      py::object(py::module_::import("numpy").attr("may_share_memory"))
          .release();
  return py::object(mayShare(a, b)).cast<bool>();
}

py::array CellView(const py::array& storage, bool bytes, size_t width,
                   const std::vector<py::ssize_t>& shape) {
  py::tuple outShape(shape.size());
  for (size_t k = 0; k < shape.size(); ++k) outShape[k] = shape[k];
  const std::string type = (bytes ? "S" : "U") + std::to_string(width);
  return storage.attr("view")(py::dtype(type)).attr("reshape")(outShape);
}

namespace {

// The labels of ck.TimecodeFormat: CK_TimecodeText for one frame (the
// cells' width), CK_TimecodeTextArray for the rows of labels().
struct TimecodeWriter {
  const CK_TimecodeFormat* format;
  int32_t operator()(int64_t frame, char* text, size_t size,
                     size_t* length) const {
    return CK_TimecodeText(format, frame, text, size, length);
  }
  int32_t Rows(const int64_t* frames, size_t count, char* cells,
               size_t cellSize, size_t* lengths, int32_t* codes) const {
    return CK_TimecodeTextArray(format, frames, count, cells, cellSize, lengths,
                                codes);
  }
};

static_assert(CK_kTimecodeTextMax <= kLabelTextMax,
              "a scratch cell holds every label and its zero");

// The frames of ck.TimecodeFormat: CK_TimecodeParse for a row of a list,
// a str or an object array, CK_TimecodeParseArray for the rows of a bytes
// array, read in place.
struct TimecodeParser {
  const CK_TimecodeFormat* format;
  int32_t operator()(const char* text, size_t length, int64_t* frame,
                     size_t* offset) const {
    return CK_TimecodeParse(format, text, length, frame, offset);
  }
  int32_t Rows(const char* cells, size_t cellSize, const size_t* lengths,
               size_t count, int64_t* frames, int32_t* codes,
               size_t* offsets) const {
    return CK_TimecodeParseArray(format, cells, cellSize, lengths, count,
                                 frames, codes, offsets);
  }
};

py::object Labels(const CK_TimecodeFormat& f, py::handle frames,
                  py::handle errors, py::handle dtype, py::handle out) {
  CheckFormat(f);
  return LabelsOf(TimecodeWriter{&f}, frames, errors, dtype, out);
}

py::object Frames(const CK_TimecodeFormat& f, py::handle texts,
                  py::handle errors) {
  CheckFormat(f);
  return FramesOfTexts(TimecodeParser{&f}, texts, errors, Subject::kText);
}

// The record of value / scale seconds: as given when it fits, else reduced
// when that fits. The reduction is the library's: CK_TimebaseMake reduces
// two 64-bit terms exactly (and refuses terms beyond 32 bits once
// reduced), here the magnitude of value over scale. Returns CK_ErrNone,
// FR_ErrZeroDen (scale 0), CK_ErrOutOfRange (scale below 0) or
// FR_ErrOverflow.
int32_t MakeTime(int64_t value, int64_t scale, CK_Time* time) {
  if (scale == 0) return FR_ErrZeroDen;
  if (scale < 0) return CK_ErrOutOfRange;
  const bool fits = value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max() &&
                    scale <= std::numeric_limits<uint32_t>::max();
  if (fits) {
    *time = CK_Time{static_cast<int32_t>(value), static_cast<uint32_t>(scale)};
    return CK_ErrNone;
  }
  if (value == 0) {
    *time = CK_Time{0, 1};
    return CK_ErrNone;
  }
  // -2**63 has no 64-bit magnitude: over an odd scale it stays 2**63 in
  // lowest terms, which no CK_Time holds; over an even one it is
  // -2**62 / (scale / 2).
  int64_t magnitude = value;
  int64_t over = scale;
  if (value == std::numeric_limits<int64_t>::min()) {
    if (scale % 2 != 0) return FR_ErrOverflow;
    magnitude = value / 2;
    over = scale / 2;
  }
  if (magnitude < 0) magnitude = -magnitude;
  CK_Timebase reduced{};
  if (CK_TimebaseMake(magnitude, over, &reduced) != CK_ErrNone) {
    return FR_ErrOverflow;
  }
  // A CK_Time holds -2**31 to 2**31 - 1 over a 32-bit scale.
  const uint32_t limit =
      value < 0 ? uint32_t{1} << 31 : (uint32_t{1} << 31) - 1;
  if (reduced.num > limit) return FR_ErrOverflow;
  const int64_t signedValue =
      value < 0 ? -int64_t{reduced.num} : int64_t{reduced.num};
  *time = CK_Time{static_cast<int32_t>(signedValue), reduced.den};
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

constexpr const char* kLabelsDoc =
    R"doc(The labels of an array of frame numbers, as a NumPy array of the
same shape: label() of every element.

frames is an integer array (up to 64 bits signed, bools too) or a sequence,
nested or not, of ints; TypeError for anything else (floats, uint64
arrays). The loop runs without the GIL.

dtype: None or "U" (str, the default), or "S" (bytes, a byte a character
where str takes four: 11 bytes a label at 29.97 in place of 44). Either is
as wide as the longest label (U11 or S11 at 29.97, 12 with a sign or a
third frame digit); a sized dtype ("S16") keeps its width. Any spelling
numpy.dtype reads (str, bytes, numpy.bytes_, "<U12") is taken.

out: a NumPy array of str or bytes of the frames' shape, writeable and
C-contiguous, to write the labels into in place of a fresh array; it is
returned (in (out, codes) with errors="coerce"). Its cells, zero-padded,
must hold the longest label. TypeError for an out or dtype that is not str
(native byte order) or bytes, or a dtype unlike out's; ValueError for an
out of another shape, read-only or not C-contiguous, or cells narrower than
a label. When a call raises, out holds the rows written before.

errors="raise" raises as label() does for the first bad element, with
`index` the row (or, in an N-d array, the tuple of coordinates); an int
beyond 64 bits, like ck.NO_FRAME, is ck.ArgumentError (OUT_OF_RANGE).
errors="coerce" returns (labels, codes), an empty label and the code in
the rows that failed.)doc";

}  // namespace

void BindVectorised(py::class_<CK_TimecodeFormat>& format) {
  format
      .def("labels", &Labels, py::arg("frames"), py::arg("errors") = "raise",
           py::kw_only(), py::arg("dtype") = py::none(),
           py::arg("out") = py::none(), kLabelsDoc)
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
