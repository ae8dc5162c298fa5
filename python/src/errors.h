// The exceptions of ck, raised from the library's result codes.
//
// The classes live in Python (ck/_errors.py), so that they carry their
// fields as plain attributes and pickle like any exception; the binding
// looks them up once and raises them here:
//   ck.ParseError     text that does not read (a ValueError), with the code,
//                     the message, the byte offset and the text;
//   ck.OverflowError  an exact result the fields cannot hold
//                     (FR_ErrOverflow): an ArithmeticError;
//   ck.ArgumentError  any other refusal (a ValueError): an argument outside
//                     its range (CK_ErrOutOfRange: a frame beyond 64 bits or
//                     -2**63, a negative scale, a NaN tolerance), a rate out
//                     of range, drop-frame where the rate has none, a
//                     negative frame where the format allows none, ...
// Each carries `index`, where a vectorised call failed: the row of a 1-D
// input (an int), the position of an element of an N-d array (a tuple of
// ints, so that array[index] is the element), or None.
#ifndef CK_PYTHON_SRC_ERRORS_H
#define CK_PYTHON_SRC_ERRORS_H

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ck::python {

namespace py = pybind11;

// Looks up the classes of ck._errors. Called once, from the module's init.
void LoadErrorClasses();

// The library's message for code.
const char* CodeMessage(int32_t code);

// The index of element `flat` (C order) of an array of shape: flat itself
// for one dimension, the tuple of its coordinates for more, None for a
// 0-d array (a scalar, as a scalar call reports).
py::object Position(py::ssize_t flat, const std::vector<py::ssize_t>& shape);

// "row 3: ", "item (1, 0): " or "" for an index as Position gives it: the
// start of a message about that element, as the exceptions print it.
std::string Where(py::handle index);

// Raises ck.OverflowError (FR_ErrOverflow) or ck.ArgumentError (any other
// code) for code, with the library's message or the one given (UTF-8). A
// null index is None.
[[noreturn]] void ThrowCode(int32_t code, py::handle index = {});
[[noreturn]] void ThrowCode(int32_t code, const std::string& message,
                            py::handle index = {});

// Raises ck.ArgumentError for code, whatever the code.
[[noreturn]] void ThrowArgumentError(int32_t code, const std::string& message);

// Raises ck.ParseError for code at byte offset of text (the caller's str or
// bytes, or None), with the library's message: a label that does not read.
[[noreturn]] void ThrowParseError(int32_t code, size_t offset, py::handle text,
                                  py::handle index = {});

// Raises ck.ParseError for a rate text that does not read (CK_RateParse's
// code and offset), in the words every face of the library uses.
[[noreturn]] void ThrowRateParseError(int32_t code, size_t offset,
                                      py::handle text);

// Raises ZeroDivisionError (a division by a zero time).
[[noreturn]] void ThrowZeroDivision();

// Raises TypeError with message.
[[noreturn]] void ThrowTypeError(const std::string& message);

// The type name of obj, for a message: "int", "numpy.ndarray".
std::string TypeName(py::handle obj);

// repr(obj) in UTF-8, for a message about what the caller gave: repr
// escapes what UTF-8 cannot hold (lone surrogates) and control characters.
std::string ReprOf(py::handle obj);

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_ERRORS_H
