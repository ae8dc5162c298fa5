// The engine of the vectorised calls on NumPy arrays: integer columns in,
// label cells out (str or bytes, fresh or the caller's), texts in, frames
// out. ck.TimecodeFormat's labels and frames (vectorised.cpp) and
// ck.Gauge's (film.cpp) are each one of these loops over a scalar function
// of the library.
//
// Each converts its input with the GIL held, runs its loop over the
// library's scalar function with the GIL released, so that other Python
// threads run meanwhile, then takes the GIL back to build the result or
// raise.
//
// errors="raise" stops at the first row the library refuses and raises its
// exception with `index` set to that row. errors="coerce" never stops: it
// returns (result, codes), codes an int32 array of the library's result
// codes (0 for a good row), and puts ck.NO_FRAME (-2**63, never a frame
// number) or an empty label in the rows that failed.
#ifndef CK_PYTHON_SRC_VECTORISED_H
#define CK_PYTHON_SRC_VECTORISED_H

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "CK_Timecode.h"
#include "arguments.h"
#include "errors.h"
#include "text_arrays.h"

namespace ck::python {

namespace py = pybind11;

using Int64Array = py::array_t<int64_t, py::array::c_style>;
using CodeArray = py::array_t<int32_t, py::array::c_style>;

// The one value of a coerced row that names no frame: ck.NO_FRAME.
constexpr int64_t kNoFrame = std::numeric_limits<int64_t>::min();

// No row has failed.
constexpr py::ssize_t kNoRow = -1;

// The longest label any writer below writes, terminating zero included.
constexpr size_t kLabelTextMax = 32;

// The first row a loop refused under errors="raise".
struct Failure {
  py::ssize_t index = kNoRow;
  int32_t code = CK_ErrNone;
  size_t offset = 0;
  RowKind kind = RowKind::kText;
};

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

// obj as an integer column. A list or tuple is read element by element, so
// that an int beyond 64 bits is its row's error (not a float64 array, as
// NumPy would make of [1, 2**63]); so is an array of objects. Other arrays
// convert only where NumPy converts safely (ints of any width up to 64 bits
// signed, bools): TypeError for floats, strings, uint64 and the like.
IntegerColumn Integers(py::handle obj, const char* what, int64_t outsideValue);

// The result of a coercing call, (result, codes), or the result alone.
py::object Result(const py::object& result, const CodeArray& codes,
                  bool coerce);

// The codes array of a call: of the shape for errors="coerce", else empty.
CodeArray CodesFor(bool coerce, const std::vector<py::ssize_t>& shape);

// Where a labels() call writes: cells of NumPy str (four bytes a character)
// or bytes (one), `width` characters each (0: as wide as the longest
// label), either a fresh array or the caller's `out`.
struct LabelCells {
  bool bytes = false;
  size_t width = 0;
  // The caller's array, or null for a fresh one. (A py::array is never
  // null: made empty, it holds an empty array.)
  py::object out;
};

// The cells of labels(frames, dtype=, out=) for an input of `shape`:
//   dtype  None (str, or out's kind), or anything numpy.dtype reads as str
//          or bytes: "U", "S", str, bytes, numpy.str_, numpy.bytes_, and
//          sized ones ("S16"), whose width the cells keep;
//   out    None, or a writeable C-contiguous NumPy array of str (native
//          byte order) or bytes of the shape of the input.
// TypeError for a dtype or out of another kind (or str of the other byte
// order), or a dtype that disagrees with out's; ValueError for an out of
// another shape, read-only, not C-contiguous, or (str) not aligned.
LabelCells LabelCellsArgument(py::handle dtype, py::handle out,
                              const std::vector<py::ssize_t>& shape);

// ValueError: labels of `need` characters do not fit cells of `width`.
[[noreturn]] void ThrowCellsTooNarrow(size_t need, size_t width);

// Whether the caller's out shares memory with the frames read: the frames
// are then copied before any cell is written.
bool SharesMemory(py::handle a, py::handle b);

// The array of cells of `width` characters, of the shape, over storage
// (a plain uint8 or uint32 array of n x width).
py::array CellView(const py::array& storage, bool bytes, size_t width,
                   const std::vector<py::ssize_t>& shape);

// A label writer: write(frame, buffer, size, &length) writes frame's label
// as CK_TimecodeText does and returns its code.

// The length of frame's label, 0 where the writer refuses the frame.
template <typename Writer>
size_t LabelLength(const Writer& write, int64_t frame) {
  char text[kLabelTextMax];
  size_t length = 0;
  if (write(frame, text, sizeof text, &length) != CK_ErrNone) return 0;
  return length;
}

// The longer of the labels of the smallest and the largest frame (0 when
// neither has one). A label grows with the frame's distance from zero on
// either side, so this is the width of every label in one call per end;
// should one be longer all the same, the loop below finds it, and the
// caller measures every label (MeasuredWidth).
template <typename Writer>
size_t ExtremeWidth(const Writer& write, const int64_t* frames, py::ssize_t n) {
  // kNoFrame is never a frame: it counts as the largest int64 for the
  // smallest frame, and is the largest frame only when every row holds it.
  // No branch in the loop, two rows a step: it runs at the speed of
  // reading the frames.
  constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
  int64_t smallest[2] = {kTop, kTop};
  int64_t largest[2] = {kNoFrame, kNoFrame};
  py::ssize_t i = 0;
  for (; i + 1 < n; i += 2) {
    for (py::ssize_t k = 0; k < 2; ++k) {
      const int64_t frame = frames[i + k];
      smallest[k] = std::min(smallest[k], frame == kNoFrame ? kTop : frame);
      largest[k] = std::max(largest[k], frame);
    }
  }
  if (i < n) {
    smallest[0] =
        std::min(smallest[0], frames[i] == kNoFrame ? kTop : frames[i]);
    largest[0] = std::max(largest[0], frames[i]);
  }
  const int64_t low = std::min(smallest[0], smallest[1]);
  const int64_t high = std::max(largest[0], largest[1]);
  if (high == kNoFrame) return 0;  // no row holds a frame
  return std::max(LabelLength(write, low), LabelLength(write, high));
}

template <typename Writer>
size_t MeasuredWidth(const Writer& write, const int64_t* frames,
                     py::ssize_t n) {
  size_t width = 0;
  for (py::ssize_t i = 0; i < n; ++i) {
    width = std::max(width, LabelLength(write, frames[i]));
  }
  return width;
}

// Writes text (ASCII) into a cell of width characters, zero-padded as
// NumPy stores str and bytes items.
inline void StoreCell(const char* text, size_t length, uint8_t* cell,
                      size_t width) {
  std::memcpy(cell, text, length);
  std::memset(cell + length, 0, width - length);
}
inline void StoreCell(const char* text, size_t length, uint32_t* cell,
                      size_t width) {
  size_t k = 0;
  for (; k < length; ++k) cell[k] = static_cast<unsigned char>(text[k]);
  for (; k < width; ++k) cell[k] = 0;
}

// A writer or parser may also do many rows in one call of the library:
// write.Rows(frames, count, cells, cellSize, lengths, codes) as
// CK_TimecodeTextArray, parse.Rows(cells, cellSize, lengths, count,
// frames, codes, offsets) as CK_TimecodeParseArray. The loops below then
// go through it a chunk of rows at a time.
template <typename T, typename = void>
struct HasRows : std::false_type {};
template <typename T>
struct HasRows<T, std::void_t<decltype(&T::Rows)>> : std::true_type {};

// The rows of one call of Rows: its scratch cells stay in the first-level
// cache.
constexpr size_t kChunkRows = 256;

// A code no call of the library returns (they are all 0 or above): the
// first row's code before a call, to tell a call that refused its
// arguments, and wrote no row, from one that ran.
constexpr int32_t kNoCode = -1;

// Copies n bytes, n at most 128, as two overlapping copies of a fixed size
// (the first and the last bytes), never beyond dst + n.
inline void CopyShort(void* dst, const void* src, size_t n) {
  auto* d = static_cast<unsigned char*>(dst);
  const auto* s = static_cast<const unsigned char*>(src);
  if (n >= 64) {
    std::memcpy(d, s, 64);
    std::memcpy(d + n - 64, s + n - 64, 64);
  } else if (n >= 32) {
    std::memcpy(d, s, 32);
    std::memcpy(d + n - 32, s + n - 32, 32);
  } else if (n >= 16) {
    std::memcpy(d, s, 16);
    std::memcpy(d + n - 16, s + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 4, s + n - 4, 4);
  } else {
    for (size_t k = 0; k < n; ++k) d[k] = s[k];
  }
}

// Copies a scratch cell of kLabelTextMax bytes, a label then zeros, into a
// cell of width characters: the cell's bytes as StoreCell writes them.
inline void CopyCell(const char* text, uint8_t* cell, size_t width) {
  if (width <= kLabelTextMax) {
    CopyShort(cell, text, width);
    return;
  }
  std::memcpy(cell, text, kLabelTextMax);
  std::memset(cell + kLabelTextMax, 0, width - kLabelTextMax);
}
inline void CopyCell(const char* text, uint32_t* cell, size_t width) {
  // Every byte widened (a fixed count, which the compiler vectorises),
  // then as many characters as the cell holds.
  uint32_t wide[kLabelTextMax];
  for (size_t k = 0; k < kLabelTextMax; ++k) {
    wide[k] = static_cast<unsigned char>(text[k]);
  }
  if (width <= kLabelTextMax) {
    CopyShort(cell, wide, width * sizeof(uint32_t));
    return;
  }
  std::memcpy(cell, wide, sizeof wide);
  std::fill(cell + kLabelTextMax, cell + width, uint32_t{0});
}

// Copies rows scratch cells into cells of width characters, in order;
// false at the first label longer than width, whose cell and those after
// it are left as they were. The cells' width is tested once, not a row:
// cells of 8 to 16 bytes (the labels of most rates, as bytes) take two
// 8-byte copies a row.
template <typename Cell>
bool CopyRows(const char (*text)[kLabelTextMax], const size_t* lengths,
              size_t rows, Cell* cells, size_t width) {
  if constexpr (std::is_same_v<Cell, uint8_t>) {
    if (width >= 8 && width <= 16) {
      Cell* out = cells;
      for (size_t k = 0; k < rows; ++k, out += width) {
        if (lengths[k] > width) return false;
        std::memcpy(out, text[k], 8);
        std::memcpy(out + width - 8, text[k] + width - 8, 8);
      }
      return true;
    }
  } else {
    // str cells of 8 to 16 characters: the first 16 bytes widened, then
    // two 32-byte copies.
    if (width >= 8 && width <= 16) {
      Cell* out = cells;
      for (size_t k = 0; k < rows; ++k, out += width) {
        if (lengths[k] > width) return false;
        uint32_t wide[16];
        for (size_t j = 0; j < 16; ++j) {
          wide[j] = static_cast<unsigned char>(text[k][j]);
        }
        std::memcpy(out, wide, 32);
        std::memcpy(out + width - 8, wide + width - 8, 32);
      }
      return true;
    }
  }
  for (size_t k = 0; k < rows; ++k) {
    if (lengths[k] > width) return false;
    CopyCell(text[k], cells + k * width, width);
  }
  return true;
}

// WriteLabels through write.Rows, a chunk at a time: each chunk's labels
// into scratch cells of kLabelTextMax bytes (room for every label and its
// zero), then row by row into the caller's cells, as the loop of single
// calls below does: the same cells and codes, the same stop at the first
// row refused, the same false at the first label wider than width.
template <typename Writer, typename Cell>
bool WriteLabelChunks(const Writer& write, const int64_t* frames, py::ssize_t n,
                      Cell* cells, size_t width, bool coerce, int32_t* codeOut,
                      Failure* failure) {
  alignas(64) char text[kChunkRows][kLabelTextMax];
  size_t lengths[kChunkRows];
  int32_t codes[kChunkRows];
  const auto count = static_cast<size_t>(n);
  for (size_t start = 0; start < count; start += kChunkRows) {
    const size_t rows = std::min(kChunkRows, count - start);
    codes[0] = kNoCode;
    const int32_t code = write.Rows(frames + start, rows, text[0],
                                    kLabelTextMax, lengths, codes);
    // A call that refuses its arguments writes no row: each row is then
    // refused with its code. (Not seen: the format is checked before.)
    if (codes[0] == kNoCode) {
      std::fill(codes, codes + rows, code);
      std::memset(text, 0, sizeof text);
    }
    if (code == CK_ErrNone) {
      // Every row written: one copy loop, which stops, as the loop below
      // does, at a label wider than the cells.
      if (!CopyRows(text, lengths, rows, cells + start * width, width)) {
        return false;
      }
      if (codeOut != nullptr) {
        std::fill(codeOut + start, codeOut + start + rows, CK_ErrNone);
      }
      continue;
    }
    for (size_t k = 0; k < rows; ++k) {
      const size_t i = start + k;
      Cell* cell = cells + i * width;
      if (codes[k] == CK_ErrNone) {
        if (lengths[k] > width) return false;
      } else if (!coerce) {
        failure->index = static_cast<py::ssize_t>(i);
        failure->code = codes[k];
        return true;
      }
      // A refused row's scratch cell is all zeros: an empty label.
      CopyCell(text[k], cell, width);
      if (codeOut != nullptr) codeOut[i] = codes[k];
    }
  }
  return true;
}

// Writes the labels of frames[0, n) into cells of width characters, and
// their codes into codeOut where it is not null; under errors="raise" stops
// at the first frame refused and records it in *failure. False, with cells
// and codes unfinished, at a label longer than width.
template <typename Writer, typename Cell>
bool WriteLabels(const Writer& write, const int64_t* frames, py::ssize_t n,
                 Cell* cells, size_t width, bool coerce, int32_t* codeOut,
                 Failure* failure) {
  if constexpr (HasRows<Writer>::value) {
    return WriteLabelChunks(write, frames, n, cells, width, coerce, codeOut,
                            failure);
  }
  char text[kLabelTextMax];
  for (py::ssize_t i = 0; i < n; ++i) {
    size_t length = 0;
    const int32_t code = write(frames[i], text, sizeof text, &length);
    Cell* cell = cells + static_cast<size_t>(i) * width;
    if (code == CK_ErrNone) {
      if (length > width) return false;
      StoreCell(text, length, cell, width);
    } else if (coerce) {
      StoreCell(text, 0, cell, width);
    } else {
      failure->index = i;
      failure->code = code;
      return true;
    }
    if (codeOut != nullptr) codeOut[i] = code;
  }
  return true;
}

// The cells of a fresh array of n x width characters, or of out.
template <typename Cell>
Cell* CellsOf(py::array& array) {
  return static_cast<Cell*>(array.mutable_data());
}

// labels(frames, errors, dtype, out) over a writer: the whole call. A
// refused row raises as a frame's refusal does (Subject::kFrame). When a
// call raises, the caller's out holds the rows written before.
template <typename Writer>
py::object LabelsOf(const Writer& write, py::handle frames, py::handle errors,
                    py::handle dtype, py::handle out) {
  const bool coerce = CoerceArgument(errors);
  // An int beyond 64 bits is no frame, as ck.NO_FRAME is not: both are
  // refused by the writers with CK_ErrOutOfRange.
  IntegerColumn in = Integers(frames, "frames", kNoFrame);
  const std::vector<py::ssize_t>& shape = in.shape;
  LabelCells cells = LabelCellsArgument(dtype, out, shape);
  if (cells.out && SharesMemory(cells.out, in.values)) {
    in.values = Int64Array(in.values.attr("copy")());
  }
  const py::ssize_t n = in.values.size();
  const int64_t* src = in.values.data();

  const bool sized = cells.width == 0;
  // Cells sized from the labels are as wide as the longest. The longer
  // label of the first and the last row, when either has one, is the
  // width tried first, without a pass over the frames: it is one row's
  // label, so when every label fits, it is the longest (the common case,
  // frames in order); when one does not fit, the loop below says so and
  // the labels are measured. Cells of a given width are checked against
  // the frames' extremes before any is written, unless they hold the
  // labels of the ends of the frame range (every label on a 24-hour
  // clock): then no label is wider.
  size_t need = 0;
  if (sized && n > 0) {
    need = std::max(LabelLength(write, src[0]), LabelLength(write, src[n - 1]));
  }
  if (!sized) {
    constexpr int64_t kEnd = std::numeric_limits<int64_t>::max();
    const size_t widest =
        std::max(LabelLength(write, kEnd), LabelLength(write, -kEnd));
    if (widest != 0 && widest <= cells.width) need = widest;
  }
  if (need == 0) {
    const py::gil_scoped_release release;
    need = ExtremeWidth(write, src, n);
  }
  // Cells sized from the labels, when no frame has one (none given, or
  // every one refused), are as wide as the label of frame 0.
  size_t width = !sized      ? cells.width
                 : need != 0 ? need
                             : std::max<size_t>(LabelLength(write, 0), 1);
  if (!sized && need > width) ThrowCellsTooNarrow(need, width);
  CodeArray codes = CodesFor(coerce, shape);
  int32_t* codeOut = coerce ? codes.mutable_data() : nullptr;
  for (;;) {
    // Fresh cells are allocated as a plain uint8 or uint32 array and viewed
    // as bytes or str: NumPy zero-fills a new str array, through an
    // allocation that skips the huge-page advice it gives plain arrays, and
    // on a virtual machine the page faults of that fresh memory cost as
    // much as the labelling. Every cell is written in full below, so no
    // fill is needed.
    py::array storage =
        cells.out ? py::reinterpret_borrow<py::array>(cells.out)
        : cells.bytes
            ? py::array(py::array_t<uint8_t>(
                  std::vector<py::ssize_t>{n, static_cast<py::ssize_t>(width)}))
            : py::array(py::array_t<uint32_t>(std::vector<py::ssize_t>{
                  n, static_cast<py::ssize_t>(width)}));
    Failure failure;
    bool fits = true;
    {
      const py::gil_scoped_release release;
      fits = cells.bytes
                 ? WriteLabels(write, src, n, CellsOf<uint8_t>(storage), width,
                               coerce, codeOut, &failure)
                 : WriteLabels(write, src, n, CellsOf<uint32_t>(storage), width,
                               coerce, codeOut, &failure);
      if (!fits) need = MeasuredWidth(write, src, n);
    }
    if (!fits) {
      if (!sized) ThrowCellsTooNarrow(need, width);
      // At most once: the measured width holds every label.
      width = need;
      continue;
    }
    if (failure.index != kNoRow) {
      Raise(failure.code,
            Context(Subject::kFrame).At(Position(failure.index, shape)));
    }
    if (cells.out) return Result(cells.out, codes, coerce);
    return Result(CellView(storage, cells.bytes, width, shape), codes, coerce);
  }
}

// The rows of frames() through parse.Rows, a chunk at a time, as the loop
// of single calls in FramesOfTexts reads them: the same frames, codes and
// offsets, and under errors="raise" the first row refused. fill(start,
// rows, lengths) gives the cells (of cellSize bytes) of rows start to
// start + rows, and their texts' lengths.
template <typename Parser, typename Fill>
Failure ReadTextChunks(const Parser& parse, const Fill& fill, size_t cellSize,
                       py::ssize_t n, bool coerce, int64_t* frames,
                       int32_t* codeOut) {
  size_t lengths[kChunkRows];
  size_t offsets[kChunkRows];
  int32_t codes[kChunkRows];
  const auto count = static_cast<size_t>(n);
  for (size_t start = 0; start < count; start += kChunkRows) {
    const size_t rows = std::min(kChunkRows, count - start);
    const char* chunk = fill(start, rows, lengths);
    codes[0] = kNoCode;
    const int32_t code = parse.Rows(chunk, cellSize, lengths, rows,
                                    frames + start, codes, offsets);
    // A call that refuses its arguments reads no row: each row is then
    // refused with its code, at offset 0. (Not seen: the format is checked
    // before.)
    if (codes[0] == kNoCode) {
      std::fill(codes, codes + rows, code);
      std::fill(offsets, offsets + rows, size_t{0});
    }
    if (code == CK_ErrNone) {
      if (codeOut != nullptr) {
        std::fill(codeOut + start, codeOut + start + rows, CK_ErrNone);
      }
      continue;
    }
    for (size_t k = 0; k < rows; ++k) {
      const size_t i = start + k;
      if (codes[k] != CK_ErrNone) {
        if (!coerce) {
          return Failure{static_cast<py::ssize_t>(i), codes[k], offsets[k],
                         RowKind::kText};
        }
        frames[i] = kNoFrame;
      }
      if (codeOut != nullptr) codeOut[i] = codes[k];
    }
  }
  return Failure{};
}

// The widest str cell whose rows frames() copies into scratch cells for
// parse.Rows (four bytes of UTF-8 a character at most): wider ones are
// read a row at a time.
constexpr size_t kChunkCharsMax = 64;

// frames() through parse.Rows, for a NumPy bytes array (read in place,
// each row its cell up to its last non-zero byte, as NumPy hands a bytes
// item out and TextColumn::Row reads it) or str array (each row's UTF-8,
// as TextColumn::Row writes it, copied into scratch cells). False, with
// nothing read, for any other column. Needs no GIL.
template <typename Parser>
bool ReadRowsInChunks(const Parser& parse, const TextColumn& column,
                      bool coerce, int64_t* frames, int32_t* codeOut,
                      Failure* failure) {
  const py::ssize_t n = column.size();
  const char* cells = nullptr;
  size_t cellSize = 0;
  if (column.FixedBytes(&cells, &cellSize)) {
    if (cellSize == 0) return false;
    auto fill = [cells, cellSize](size_t start, size_t rows, size_t* lengths) {
      const char* chunk = cells + start * cellSize;
      for (size_t k = 0; k < rows; ++k) {
        const char* item = chunk + k * cellSize;
        size_t length = cellSize;
        while (length > 0 && item[length - 1] == '\0') --length;
        lengths[k] = length;
      }
      return chunk;
    };
    *failure =
        ReadTextChunks(parse, fill, cellSize, n, coerce, frames, codeOut);
    return true;
  }
  const size_t chars = column.StrChars();
  if (chars == 0 || chars > kChunkCharsMax) return false;
  const size_t size = 4 * chars;
  std::vector<char> scratch;
  std::vector<char> copies(kChunkRows * size);
  auto fill = [&](size_t start, size_t rows, size_t* lengths) {
    for (size_t k = 0; k < rows; ++k) {
      const TextRow row =
          column.Row(static_cast<py::ssize_t>(start + k), scratch);
      std::memcpy(copies.data() + k * size, row.data, row.length);
      lengths[k] = row.length;
    }
    return static_cast<const char*>(copies.data());
  };
  *failure = ReadTextChunks(parse, fill, size, n, coerce, frames, codeOut);
  return true;
}

// frames(texts, errors) over a parser: parse(data, length, &frame, &offset)
// reads one text as CK_TimecodeParse does and returns its code. A refused
// row raises a ck.ParseError in the words of `subject`.
template <typename Parser>
py::object FramesOfTexts(const Parser& parse, py::handle texts,
                         py::handle errors, Subject subject) {
  const bool coerce = CoerceArgument(errors);
  const TextColumn column(texts);
  const py::ssize_t n = column.size();
  Int64Array out(column.shape());
  CodeArray codes = CodesFor(coerce, column.shape());
  int64_t* frames = out.mutable_data();
  int32_t* codeOut = coerce ? codes.mutable_data() : nullptr;

  Failure failure;
  bool done = false;
  if constexpr (HasRows<Parser>::value) {
    const py::gil_scoped_release release;
    done = ReadRowsInChunks(parse, column, coerce, frames, codeOut, &failure);
  }
  if (!done) {
    const py::gil_scoped_release release;
    std::vector<char> scratch;
    for (py::ssize_t i = 0; i < n; ++i) {
      const TextRow row = column.Row(i, scratch);
      int64_t frame = kNoFrame;
      size_t offset = 0;
      int32_t code = CK_ErrParseMalformed;
      if (row.kind == RowKind::kText) {
        code = parse(row.data, row.length, &frame, &offset);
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
    Raise(failure.code, Context(subject, item, failure.offset).At(where));
  }
  return Result(out, codes, coerce);
}

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_VECTORISED_H
