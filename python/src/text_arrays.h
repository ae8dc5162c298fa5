// Many texts read for a loop that runs without the GIL.
//
// A TextColumn is made (with the GIL) from a list or tuple of str / bytes,
// or a NumPy array of str (dtype U), bytes (dtype S) or objects, or anything
// numpy.asarray turns into one of those (a pandas Series among them), and
// hands out each row as bytes: UTF-8 for str, as they are for bytes. A
// lone surrogate, which a str may hold and UTF-8 cannot, is written in its
// 3-byte form ("surrogatepass"): bad text that no parser accepts, refused
// at its byte like any other. An array of any dimensions is read in C
// order: row i is the array's i-th element.
//
// A NumPy array of str or bytes is read in place: the column holds the
// array. The rows of a sequence or an object array are Python objects
// scattered over the heap, so their bytes are copied, while the GIL is
// held, into one buffer in row order; the loop then reads that buffer alone,
// and nothing it reads can be freed by another thread meanwhile.
#ifndef CK_PYTHON_SRC_TEXT_ARRAYS_H
#define CK_PYTHON_SRC_TEXT_ARRAYS_H

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ck::python {

namespace py = pybind11;

// What a row holds: a text, nothing (None, or a float NaN, which pandas
// uses for a missing value), or an object of another type.
enum class RowKind : uint8_t { kText, kMissing, kOther };

// One row of a column: its bytes when it holds a text.
struct TextRow {
  const char* data;
  size_t length;
  RowKind kind;
};

class TextColumn {
 public:
  // Needs the GIL. Raises TypeError for a container that holds no texts.
  explicit TextColumn(py::handle texts);

  TextColumn(const TextColumn&) = delete;
  TextColumn& operator=(const TextColumn&) = delete;

  py::ssize_t size() const { return size_; }
  // The shape of the result: the array's, or (len,) for a sequence.
  const std::vector<py::ssize_t>& shape() const { return shape_; }

  // Row i. Needs no GIL; scratch is the caller's, one per loop, and holds
  // the UTF-8 of a row of a str array until the next call.
  TextRow Row(py::ssize_t i, std::vector<char>& scratch) const;

  // For a NumPy bytes array: true, with *data its cells and *itemSize
  // their size in bytes (row i at *data + i * *itemSize, as Row reads it).
  // False for any other column. Needs no GIL.
  bool FixedBytes(const char** data, size_t* itemSize) const {
    if (kind_ != Kind::kBytes) return false;
    *data = data_;
    *itemSize = itemSize_;
    return true;
  }

  // The characters of a cell of a NumPy str array; 0 for any other
  // column. Needs no GIL.
  size_t StrChars() const { return kind_ == Kind::kUcs4 ? itemSize_ / 4 : 0; }

  // Row i as a Python object, for an error: the str or bytes it holds, or
  // the caller's object for a row that holds no text. Needs the GIL.
  py::object Item(py::ssize_t i) const;

 private:
  enum class Kind { kObjects, kUcs4, kBytes };

  void CopyObjects(PyObject* const* objects);

  Kind kind_ = Kind::kObjects;
  py::ssize_t size_ = 0;
  std::vector<py::ssize_t> shape_;
  // The container given, kept for Item().
  py::object container_;
  // The contiguous array (for kObjects, only when given an object array:
  // container_ is then the same array), and for kUcs4 and kBytes its data
  // and item size in bytes.
  py::array array_;
  const char* data_ = nullptr;
  size_t itemSize_ = 0;
  // kObjects: every row's bytes end to end, row i from starts_[i] to
  // starts_[i + 1], what it holds, and whether its text was bytes.
  std::vector<char> bytes_;
  std::vector<size_t> starts_;
  std::vector<RowKind> kinds_;
  std::vector<bool> isBytes_;
};

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_TEXT_ARRAYS_H
