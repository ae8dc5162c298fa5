// The exceptions of ck, raised from the library's result codes in one place.
//
// The classes live in Python (ck/_errors.py), so that they carry their
// fields as plain attributes and pickle like any exception; the binding
// looks them up once and raises them here:
//   ck.ParseError     text that does not read (a ValueError), with the code,
//                     the message, the byte offset and the text;
//   ck.OverflowError  an exact result the fields cannot hold
//                     (FR_ErrOverflow; CK_ErrTimestampRange beyond 64-bit
//                     ticks or frames, CK_ErrNoCommonTimebase): an
//                     ArithmeticError;
//   ck.ArgumentError  any other refusal (a ValueError): an argument outside
//                     its range (CK_ErrOutOfRange: a frame beyond 64 bits or
//                     -2**63, a negative scale, a NaN tolerance), a rate out
//                     of range, drop-frame where the rate has none, a
//                     negative frame where the format allows none, ...
//   ZeroDivisionError a division by a zero time (FR_ErrDivByZero).
// Each of ck's carries `index`, where a vectorised call failed: the row of
// a 1-D input (an int), the position of an element of an N-d array (a
// tuple of ints, so that array[index] is the element), or None.
//
// Every call of the library is checked by Check(code, context), and every
// refusal raised by Raise(code, context): the class and the words of each
// (code, subject) are chosen by one table in errors.cpp, so that the same
// code reads the same from every call.
#ifndef CK_PYTHON_SRC_ERRORS_H
#define CK_PYTHON_SRC_ERRORS_H

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CK_Timecode.h"

namespace ck::python {

namespace py = pybind11;

// What a refused call was given, which chooses the exception's class and
// its words (the table in errors.cpp).
enum class Subject : uint8_t {
  kValue,      // numbers and records: the default
  kFrame,      // a frame number (its range has words of its own)
  kFoot,       // a foot number of a gauge
  kWord,       // a time-address word, 32 bits
  kWordLabel,  // a label packed into a word (its hours run 0 to 23)
  kText,       // a label's or feet+frames text
  kRateText,   // a rate's text
  kGaugeText,  // a gauge's text
  kWordText,   // a time-address word's text
};

// What an exception says besides its code. `text` and `offset` are the text
// a reader refused and the byte of it where it went wrong (a ck.ParseError
// shows both); `index` is where a vectorised call failed (Position), null
// for a scalar call; `words`, when not empty, replace the table's and the
// library's message, and must live until Raise returns (a literal, or a
// string of the caller's).
struct Context {
  Context() = default;
  explicit Context(Subject about) : subject(about) {}
  explicit Context(std::string_view message) : words(message) {}
  Context(Subject about, py::handle read, size_t at)
      : subject(about), text(read), offset(at) {}

  // This context, for the element `where` of a vectorised call.
  Context At(py::handle where) const {
    Context context = *this;
    context.index = where;
    return context;
  }

  Subject subject = Subject::kValue;
  py::handle text;
  size_t offset = 0;
  py::handle index;
  std::string_view words;
};

// Raises the exception of code (not CK_ErrNone) in context.
[[noreturn]] void Raise(int32_t code, const Context& context = {});

// Returns for CK_ErrNone; raises the exception of any other code. The
// arguments of a call are evaluated in no set order: a context that reads
// an output of the call (a reader's offset) takes the code from a variable
// set by the call before, never from the call written in the argument list.
inline void Check(int32_t code, const Context& context = {}) {
  if (code != CK_ErrNone) Raise(code, context);
}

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

// Raises TypeError with message.
[[noreturn]] void ThrowTypeError(const std::string& message);

// The type name of obj, for a message: "int", "numpy.ndarray".
std::string TypeName(py::handle obj);

// repr(obj) in UTF-8, for a message about what the caller gave: repr
// escapes what UTF-8 cannot hold (lone surrogates) and control characters.
std::string ReprOf(py::handle obj);

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_ERRORS_H
