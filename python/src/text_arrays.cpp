#include "text_arrays.h"

#include <cmath>
#include <cstring>
#include <string>

#include "arguments.h"
#include "errors.h"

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
    // NumPy reads a null item of an object array as None.
    PyObject* object = objects[i] != nullptr ? objects[i] : Py_None;
    starts_.push_back(bytes_.size());
    const char* data = nullptr;
    Py_ssize_t length = 0;
    py::object encoded;  // a str with a lone surrogate only (see Utf8Of)
    if (PyUnicode_Check(object)) {
      data = PyUnicode_AsUTF8AndSize(object, &length);
      if (data == nullptr) {
        encoded = SurrogatePassUtf8(object);
        data = PyBytes_AS_STRING(encoded.ptr());
        length = PyBytes_GET_SIZE(encoded.ptr());
      }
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
  if (kind == 'U' && !array.dtype().attr("isnative").cast<bool>()) {
    // Code points are read as native 32-bit words: a str array of the
    // other byte order (">U11" here) is swapped first.
    array = array.attr("astype")(array.dtype().attr("newbyteorder")("="));
  }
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
  array_ = array;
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
  const auto index = static_cast<size_t>(i);
  if (kind_ == Kind::kObjects && kinds_[index] != RowKind::kText) {
    // The object itself, for its type. An object array is held here and
    // its items read in C order, whatever its dimensions; a list may have
    // changed since, at worst naming another object.
    PyObject* object = nullptr;
    if (PyList_Check(container_.ptr())) {
      if (i < PyList_GET_SIZE(container_.ptr())) {
        object = PyList_GET_ITEM(container_.ptr(), i);
      }
    } else if (PyTuple_Check(container_.ptr())) {
      if (i < PyTuple_GET_SIZE(container_.ptr())) {
        object = PyTuple_GET_ITEM(container_.ptr(), i);
      }
    } else {
      object = static_cast<PyObject* const*>(array_.data())[index];
    }
    if (object == nullptr) return py::none();
    return py::reinterpret_borrow<py::object>(object);
  }
  std::vector<char> scratch;
  const TextRow row = Row(i, scratch);
  const bool isBytes =
      kind_ == Kind::kBytes || (kind_ == Kind::kObjects && isBytes_[index]);
  if (isBytes) return py::bytes(row.data, row.length);
  // The text read: UTF-8, where a lone surrogate of the str given is in
  // the form "surrogatepass" writes (see Utf8Of), so that it decodes back
  // to the same str.
  PyObject* text = PyUnicode_DecodeUTF8(
      row.data, static_cast<Py_ssize_t>(row.length), "surrogatepass");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(text);
}

}  // namespace ck::python
