// Python arguments to the library's records: frame numbers, times, rates,
// rounding names. Each refuses what the library could not take with the
// exception a Python caller expects (TypeError for a wrong type, the ck
// exceptions of errors.h for a value the records cannot hold).
#ifndef CK_PYTHON_SRC_ARGUMENTS_H
#define CK_PYTHON_SRC_ARGUMENTS_H

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "CK_Timecode.h"

namespace ck::python {

namespace py = pybind11;

// NotImplemented, which an operator returns for a type it leaves to the
// other operand.
inline py::object NotImplemented() {
  return py::reinterpret_borrow<py::object>(py::handle(Py_NotImplemented));
}

// A frame number from an int or any object with __index__ (numpy.int64):
// ck.OverflowError (CK_ErrOutOfRange) beyond 64 bits, TypeError for others.
int64_t FrameArgument(py::handle frame);

// Whether obj is an int (bool included) or an exact rational number
// (fractions.Fraction, ck.Time, any numbers.Rational).
bool IsExactNumber(py::handle obj);

// The exact time of an int, a ck.Time or a numbers.Rational: the record
// itself for a ck.Time, the number in lowest terms otherwise, or
// ck.OverflowError (FR_ErrOverflow) when it does not fit. TypeError for
// anything else, floats among them (they are not exact).
CK_Time TimeArgument(py::handle time);

// The record value/scale of two Python ints as given (not reduced):
// ck.OverflowError when value is not 32-bit signed or scale is above
// 4294967295, ck.ArgumentError for a scale of 0 (FR_ErrZeroDen) or below.
CK_Time TimeFromFields(py::handle value, py::handle scale);

// numerator / denominator in lowest terms, as a ck.Time, or
// ck.OverflowError when they do not fit.
CK_Time TimeFromRatio(py::handle numerator, py::handle denominator);

// A rate from a ck.Rate, a text ("29.97df"), an int or a numbers.Rational.
// For a text, *flags receives its suffix's choice (CK_Timecode_DropFrame,
// CK_Timecode_NonDrop or 0); for others 0. Errors: ck.ParseError for text
// that does not read, ck.ArgumentError (CK_ErrBadRate) for a rate out of
// range, TypeError for other types.
CK_Rate RateArgument(py::handle rate, uint32_t* flags);

// The rate num / den of two ints, reduced: ck.ArgumentError
// (CK_ErrBadRate) for 0, x/0, negatives or a rate out of range.
CK_Rate RateFromInts(py::handle num, py::handle den);

// Reads a rate from text: ck.ParseError on failure.
CK_Rate ParseRate(py::handle text, uint32_t* flags);

// CK_FrameRounding of "floor", "ceil", "nearest", "away-from-zero" and
// "toward-zero"; ck.ArgumentError (CK_ErrBadRounding) for another name.
int32_t RoundingArgument(const std::string& name);

// True for errors="coerce", false for errors="raise"; ValueError otherwise.
bool CoerceArgument(const std::string& errors);

// The UTF-8 bytes of a str, or the bytes of a bytes object; TypeError for
// others. The view lives as long as text.
struct TextView {
  const char* data;
  size_t length;
};
TextView TextArgument(py::handle text);

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_ARGUMENTS_H
