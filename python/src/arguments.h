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
// ck.ArgumentError (CK_ErrOutOfRange, in the words of Subject::kFrame)
// beyond 64 bits, TypeError for others (floats among them).
int64_t FrameArgument(py::handle frame);

// The value of an int (or an object with __index__; floats refused with
// TypeError) when it lies within [low, high]: false when it lies outside.
bool IntArgument(py::handle number, long long low, long long high,
                 long long* out);

// A float from a float, an int or any object with __float__ (a str is a
// TypeError): an int too large for a double is an infinity of its sign.
double DoubleArgument(py::handle number);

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

// Checks the format a method of ck.TimecodeFormat is called on, before any
// row, label or time is looked at: ck.ArgumentError (CK_ErrBadFormat) for
// the zeros of an instance made by __new__ alone (see records.h).
void CheckFormat(const CK_TimecodeFormat& format);

// The name an option is given as, a str (or bytes), in UTF-8 (a lone
// surrogate as "surrogatepass" writes it, matching no name): TypeError for
// other types, naming the option `what`.
std::string NameArgument(py::handle name, const char* what);

// CK_FrameRounding of "floor", "ceil", "nearest", "away-from-zero" and
// "toward-zero"; ck.ArgumentError (CK_ErrBadRounding) for another name.
int32_t RoundingArgument(py::handle name);

// The Python spelling of a name of the library's table of names (CK_Names.h):
// upper snake case, a word break before each capital after a small letter or
// a digit and before each digit after a letter, '.' and '-' as '_'
// ("ParseMalformed" is PARSE_MALFORMED, "BinaryGroup0" BINARY_GROUP_0,
// "35mm-3perf" 35MM_3PERF, "29.97" 29_97).
std::string UpperSnake(const char* name);

// True for errors="coerce", false for errors="raise"; ValueError otherwise.
bool CoerceArgument(py::handle errors);

// The bytes of a text: the UTF-8 of a str, or the bytes of a bytes object.
// A str UTF-8 cannot hold (a lone surrogate, which Python's str allows) is
// encoded with "surrogatepass": each code point as its 3-byte UTF-8 form,
// which no label or rate accepts, so the text is refused as bad text at
// the byte where it goes wrong, as a NumPy str array's rows are. The view
// lives as long as the text and `owner` (the encoded copy, if one was
// needed).
struct TextView {
  const char* data;
  size_t length;
  py::object owner;
};
TextView Utf8Of(py::handle str);

// After PyUnicode_AsUTF8AndSize(str) failed: the "surrogatepass" UTF-8 of
// str as bytes, when the failure was a lone surrogate (UnicodeEncodeError);
// any other error propagates.
py::bytes SurrogatePassUtf8(py::handle str);

// Utf8Of of a str, or the bytes of a bytes object; TypeError for others.
TextView TextArgument(py::handle text);

}  // namespace ck::python

#endif  // CK_PYTHON_SRC_ARGUMENTS_H
