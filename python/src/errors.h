// The exceptions of ck, raised from the library's result codes.
//
// The classes live in Python (ck/_errors.py), so that they carry their
// fields as plain attributes and pickle like any exception; the binding
// looks them up once and raises them here:
//   ck.ParseError     text that does not read (a ValueError), with the code,
//                     the message, the byte offset and the text;
//   ck.OverflowError  a result the fields cannot hold (FR_ErrOverflow,
//                     CK_ErrOutOfRange): an ArithmeticError;
//   ck.ArgumentError  any other refusal (a ValueError): a rate out of range,
//                     drop-frame where the rate has none, a negative frame
//                     where the format allows none, ...
// Each carries `index`, the row of a vectorised call, or None.
#ifndef CK_PYTHON_SRC_ERRORS_H
#define CK_PYTHON_SRC_ERRORS_H

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>

namespace ck::python {

namespace py = pybind11;

// No row: the error of a scalar call.
inline constexpr py::ssize_t kNoIndex = -1;

// Looks up the classes of ck._errors. Called once, from the module's init.
void LoadErrorClasses();

// The library's message for code.
const char* CodeMessage(int32_t code);

// Raises ck.OverflowError or ck.ArgumentError for code, with the library's
// message or the one given.
[[noreturn]] void ThrowCode(int32_t code, py::ssize_t index = kNoIndex);
[[noreturn]] void ThrowCode(int32_t code, const char* message,
                            py::ssize_t index = kNoIndex);

// Raises ck.ArgumentError for code, whatever the code.
[[noreturn]] void ThrowArgumentError(int32_t code, const char* message);

// Raises ck.ParseError for code at byte offset of text (the caller's str or
// bytes, or None).
[[noreturn]] void ThrowParseError(int32_t code, size_t offset, py::handle text,
                                  py::ssize_t index = kNoIndex);

// Raises ZeroDivisionError (a division by a zero time).
[[noreturn]] void ThrowZeroDivision();

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_ERRORS_H
