#include "text_arrays.h"

#include <cmath>
#include <cstring>
#include <string>

namespace ck::python {
namespace {

// Writes the UTF-8 of code point c (any value below 2^32; those beyond
// Unicode become U+FFFD, which no parser accepts either) at out, and
// returns the end: at most 4 bytes.
char* PutUtf8(uint32_t c, char* out) {
  auto put = [&out](uint32_t byte) {
    *out++ = static_cast<char>(static_cast<unsigned char>(byte));
  };
  if (c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

void TextColumn::CopyObjects(PyObject* const* objects) {
  const auto n = static_cast<size_t>(size_);
  starts_.reserve(n + 1);
  kinds_.reserve(n);
  isBytes_.reserve(n);
  // Labels are short: reserve for a dozen bytes a row, grow past that.
  bytes_.reserve(12 * n);
  for (size_t i = 0; i < n; ++i) {
    PyObject* object = objects[i];
    starts_.push_back(bytes_.size());
    const char* data = nullptr;
    Py_ssize_t length = 0;
    if (PyUnicode_Check(object)) {
      data = PyUnicode_AsUTF8AndSize(object, &length);
      if (data == nullptr) throw py::error_already_set();
    } else if (PyBytes_Check(object)) {
      data = PyBytes_AS_STRING(object);
      length = PyBytes_GET_SIZE(object);
    }
    isBytes_.push_back(PyBytes_Check(object));
    if (data != nullptr) {
      bytes_.insert(bytes_.end(), data, data + length);
      kinds_.push_back(RowKind::kText);
    } else if (object == Py_None || (PyFloat_Check(object) &&
                                     std::isnan(PyFloat_AS_DOUBLE(object)))) {
      kinds_.push_back(RowKind::kMissing);
    } else {
      kinds_.push_back(RowKind::kOther);
    }
  }
  starts_.push_back(bytes_.size());
}

TextColumn::TextColumn(py::handle texts)
    : container_(py::reinterpret_borrow<py::object>(texts)) {
  if (PyList_Check(texts.ptr()) || PyTuple_Check(texts.ptr())) {
    // PySequence_Fast_ITEMS is the list's or tuple's own item array; no
    // other thread runs while it is read, as the GIL is held.
    size_ = PySequence_Fast_GET_SIZE(texts.ptr());
    shape_ = {size_};
    CopyObjects(PySequence_Fast_ITEMS(texts.ptr()));
    return;
  }
  py::array array =
      py::module_::import("numpy").attr("ascontiguousarray")(texts);
  const char kind = array.dtype().kind();
  size_ = array.size();
  shape_.assign(array.shape(), array.shape() + array.ndim());
  if (kind == 'U' || kind == 'S') {
    kind_ = kind == 'U' ? Kind::kUcs4 : Kind::kBytes;
    array_ = array;
    data_ = static_cast<const char*>(array_.data());
    itemSize_ = static_cast<size_t>(array_.itemsize());
    return;
  }
  if (kind != 'O') {
    throw py::type_error(
        "expected texts: a sequence of str or bytes, or an array of str, "
        "bytes or objects, not an array of dtype " +
        std::string(py::str(array.dtype())));
  }
  container_ = array;
  CopyObjects(static_cast<PyObject* const*>(array.data()));
}

TextRow TextColumn::Row(py::ssize_t i, std::vector<char>& scratch) const {
  const auto index = static_cast<size_t>(i);
  switch (kind_) {
    case Kind::kObjects:
      return TextRow{bytes_.data() + starts_[index],
                     starts_[index + 1] - starts_[index], kinds_[index]};
    case Kind::kBytes: {
      // NumPy pads a bytes item with zeros, and drops trailing zeros when
      // it hands the item out: so does the length here.
      const char* item = data_ + index * itemSize_;
      size_t length = itemSize_;
      while (length > 0 && item[length - 1] == '\0') --length;
      return TextRow{item, length, RowKind::kText};
    }
    case Kind::kUcs4:
      break;
  }
  const size_t chars = itemSize_ / 4;
  const char* item = data_ + index * itemSize_;
  size_t length = chars;
  uint32_t c = 0;
  while (length > 0) {
    std::memcpy(&c, item + 4 * (length - 1), 4);
    if (c != 0) break;
    --length;
  }
  // Each code point takes at most 4 bytes of UTF-8.
  if (scratch.size() < 4 * chars) scratch.resize(4 * chars);
  char* const begin = scratch.data();
  char* out = begin;
  for (size_t k = 0; k < length; ++k) {
    std::memcpy(&c, item + 4 * k, 4);
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
    } else {
      out = PutUtf8(c, out);
    }
  }
  return TextRow{begin, static_cast<size_t>(out - begin), RowKind::kText};
}

py::object TextColumn::Item(py::ssize_t i) const {
  std::vector<char> scratch;
  const TextRow row = Row(i, scratch);
  const auto index = static_cast<size_t>(i);
  if (row.kind != RowKind::kText) {
    // The object itself, for its type: the container may have changed
    // since, at worst naming another object.
    if (PySequence_Check(container_.ptr()) &&
        i < PySequence_Size(container_.ptr())) {
      return container_.attr("__getitem__")(i);
    }
    return py::none();
  }
  const bool isBytes =
      kind_ == Kind::kBytes || (kind_ == Kind::kObjects && isBytes_[index]);
  if (isBytes) return py::bytes(row.data, row.length);
  return py::str(row.data, row.length);
}

}  // namespace ck::python
