// ck.Time: an exact time, value / scale seconds, on CK.h's arithmetic.
//
// Immutable (no attribute can be set) and hashable. Comparison and hashing
// go by the time, not the fields: Time(1, 2) == Time(2, 4), and both hash
// as fractions.Fraction(1, 2) does, so times, ints and fractions that are
// equal hash alike. Arithmetic with a ck.Time, an int or a
// fractions.Fraction is exact through the library and raises
// ck.OverflowError when the result does not fit the fields.
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "CK.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "records.h"

namespace ck::python {
namespace {

using TimeFunction = int32_t (*)(const CK_Time*, const CK_Time*, CK_Time*);

// The other operand of an arithmetic operator as an exact time; false for a
// type the operators leave to Python (NotImplemented).
bool TimeOperand(py::handle other, CK_Time* time) {
  if (PyFloat_Check(other.ptr()) || !IsExactNumber(other)) return false;
  *time = TimeArgument(other);
  return true;
}

py::object AsFraction(const CK_Time& time);

// A record that holds a number: a scale of 0 (the invalid time, which only
// an instance made by __new__ alone holds) is none, and converts to no
// number.
const CK_Time& Number(const CK_Time& time) {
  if (time.scale == 0) {
    Raise(FR_ErrZeroDen,
          Context("the invalid time (a scale of 0) is no number"));
  }
  return time;
}

py::object Apply(TimeFunction function, const CK_Time& a, const CK_Time& b) {
  CK_Time out{};
  const int32_t code = function(&a, &b, &out);
  if (code == FR_ErrOverflow && function == &CK_DivTime) {
    // CK_DivTime multiplies by the reciprocal, which overflows for a
    // divisor of scale above 2^31 even where the quotient fits (0 / 2^-31
    // is 0): the exact quotient decides, as it does for the other
    // operators.
    return TimeObject(
        TimeArgument(AsFraction(a).attr("__truediv__")(AsFraction(b))));
  }
  Check(code);
  return TimeObject(out);
}

// The binary operator of function: forward (self op other) or reflected
// (other op self).
template <TimeFunction function, bool reflected>
py::object Operator(const CK_Time& self, py::handle other) {
  CK_Time time{};
  if (!TimeOperand(other, &time)) return NotImplemented();
  return reflected ? Apply(function, time, self) : Apply(function, self, time);
}

uint64_t MulMod(uint64_t a, uint64_t b, uint64_t m) {
  __extension__ typedef unsigned __int128 Wide;
  return static_cast<uint64_t>(static_cast<Wide>(a) * b % m);
}

// Python's hash of the rational value/scale (the hash of numbers.Rational,
// as fractions.Fraction computes it): |value| times the inverse of scale
// modulo the hash modulus, with the sign of value. It does not depend on
// the representation, so equal times hash alike.
Py_hash_t RationalHash(const CK_Time& time) {
  const auto modulus = static_cast<uint64_t>(_PyHASH_MODULUS);
  // modulus is prime: the inverse is scale^(modulus - 2).
  uint64_t inverse = 1;
  uint64_t base = time.scale % modulus;
  for (uint64_t e = modulus - 2; e != 0; e >>= 1) {
    if ((e & 1) != 0) inverse = MulMod(inverse, base, modulus);
    base = MulMod(base, base, modulus);
  }
  const int64_t value = time.value;
  const auto magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
  auto hash = static_cast<Py_hash_t>(MulMod(magnitude, inverse, modulus));
  if (value < 0) hash = -hash;
  return hash == -1 ? -2 : hash;
}

// value / scale in lowest terms, as Python ints: the library's reduction
// (CK_ReduceTime), which takes the value -2147483648 over an even scale too.
py::tuple LowestTerms(const CK_Time& time) {
  CK_Time reduced{};
  Check(CK_ReduceTime(&Number(time), &reduced, 0));
  return py::make_tuple(reduced.value, reduced.scale);
}

const py::handle& FractionClass() {
  static const py::handle fraction =
      py::object(py::module_::import("fractions").attr("Fraction")).release();
  return fraction;
}

py::object AsFraction(const CK_Time& time) {
  return FractionClass()(Number(time).value, time.scale);
}

// Whether a comparison op holds between two numbers whose difference has
// the sign `sign`.
bool Holds(int32_t sign, int op) {
  switch (op) {
    case Py_LT:
      return sign < 0;
    case Py_LE:
      return sign <= 0;
    case Py_EQ:
      return sign == 0;
    case Py_NE:
      return sign != 0;
    case Py_GT:
      return sign > 0;
    default:
      return sign >= 0;
  }
}

// Comparison with another ck.Time through the library; with an int, a
// fraction or a float through fractions.Fraction, which compares exactly.
// The invalid time (which only an instance made by __new__ alone holds)
// lies below every number, as CK_CompareTime orders it below every valid
// time, and is unordered against NaN, as every number is.
py::object Compare(const CK_Time& self, py::handle other, int op) {
  if (py::isinstance<CK_Time>(other)) {
    const CK_Time time = other.cast<CK_Time>();
    int32_t sign = 0;
    CK_CompareTime(&self, &time, &sign);
    return py::bool_(Holds(sign, op));
  }
  if (!PyFloat_Check(other.ptr()) && !IsExactNumber(other)) {
    return NotImplemented();
  }
  if (self.scale == 0) {
    if (PyFloat_Check(other.ptr()) &&
        std::isnan(PyFloat_AS_DOUBLE(other.ptr()))) {
      return py::bool_(op == Py_NE);
    }
    return py::bool_(Holds(-1, op));
  }
  PyObject* result =
      PyObject_RichCompare(AsFraction(self).ptr(), other.ptr(), op);
  if (result == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(result);
}

std::string Repr(const CK_Time& time) {
  return "ck.Time(" + std::to_string(time.value) + ", " +
         std::to_string(time.scale) + ")";
}

CK_Time Negate(const CK_Time& time) {
  const CK_Time zero{0, 1};
  CK_Time out{};
  Check(CK_SubTime(&zero, &time, &out));
  return out;
}

// Time(value, scale=1): ints are taken as the record's fields, unreduced;
// any other exact number is divided by scale and reduced. The scale is an
// int of 1 or more either way (one beyond 32 bits may still reduce away).
CK_Time Construct(py::handle value, py::handle scale) {
  if (PyLong_Check(value.ptr()) ||
      (!PyFloat_Check(value.ptr()) && PyIndex_Check(value.ptr()) &&
       !py::isinstance<CK_Time>(value))) {
    return TimeFromFields(value, scale);
  }
  const CK_Time time = TimeArgument(value);
  if (PyFloat_Check(scale.ptr()) || !IsExactNumber(scale)) {
    ThrowTypeError("a time's scale is an int, not " + TypeName(scale));
  }
  const py::int_ zero(0);
  const int positive = PyObject_RichCompareBool(scale.ptr(), zero.ptr(), Py_GT);
  if (positive < 0) throw py::error_already_set();
  if (positive == 0) {
    Raise(py::reinterpret_borrow<py::object>(scale).equal(zero)
              ? int32_t{FR_ErrZeroDen}
              : int32_t{CK_ErrOutOfRange},
          Context("a time's scale counts units per second: more than 0"));
  }
  // Both as Fractions: Fraction / Time and Fraction / numpy.int64 would
  // leave the division to the other operand.
  const py::object divisor = FractionClass()(scale);
  return TimeArgument(AsFraction(time).attr("__truediv__")(divisor));
}

// The record of a pickle's state, (value, scale): as Time(value, scale).
CK_Time FromState(const py::tuple& state) {
  if (state.size() != 2) {
    throw py::type_error("a ck.Time's state is (value, scale)");
  }
  return TimeFromFields(state[0], state[1]);
}

py::tuple State(const CK_Time& t) { return py::make_tuple(t.value, t.scale); }

// The record of an instance made by __new__ alone: the invalid time.
CK_Time InvalidTime() {
  return CK_Time{CK_kInvalidValue, static_cast<uint32_t>(CK_kInvalidScale)};
}

constexpr const char* kTimeDoc = R"doc(An exact time: value / scale seconds.

value is a 32-bit signed int and scale an unsigned 32-bit count of units per
second (1 to 4294967295). Time(1001, 30000) is one frame at 29.97. Given an
int, value and scale are kept as given (Time(2, 4) keeps 2/4); given a
fractions.Fraction or another exact number, value / scale is reduced
(Time(Fraction(1, 2)) is Time(1, 2)). Floats are refused: they are not exact.

A Time is immutable and hashable, and compares and hashes as the number it
holds: Time(1, 2) == Time(2, 4) == Fraction(1, 2). + - * / with a Time, an
int or a Fraction are exact and give a Time; ck.OverflowError (an
ArithmeticError) when the exact result does not fit the fields,
ZeroDivisionError for a division by zero. fractions.Fraction(t) and float(t)
convert; ck.Time is a numbers.Rational.

Raises ck.OverflowError for a value or scale beyond 32 bits and
ck.ArgumentError for a scale of 0 or below.

An instance made by ck.Time.__new__ alone, as a pickle of protocol 2 makes
one before its __setstate__, holds the invalid time, -2147483648/0: below
every time and number, no number itself (ck.ArgumentError, ZERO_SCALE, from
float, Fraction and arithmetic).)doc";

}  // namespace

py::object TimeObject(const CK_Time& time) { return py::cast(time); }

void BindTime(py::module_& module) {
  py::class_<CK_Time> cls(module, "Time", kTimeDoc);
  HoldEmptyRecords<CK_Time, &InvalidTime>(cls);
  DefConstructor(cls, "__init__", &Construct, py::arg("value") = 0,
                 py::arg("scale") = 1);
  cls.def_static(
         "from_fraction",
         [](py::handle number) { return TimeArgument(number); },
         py::arg("number"),
         "The exact time of an int, a fractions.Fraction or a ck.Time, in\n"
         "lowest terms. Raises ck.OverflowError when it does not fit.")
      .def_property_readonly(
          "value", [](const CK_Time& t) { return t.value; },
          "The record's value: 32-bit signed.")
      .def_property_readonly(
          "scale", [](const CK_Time& t) { return t.scale; },
          "The record's scale: units per second.")
      .def_property_readonly(
          "numerator",
          [](const CK_Time& t) { return py::object(LowestTerms(t)[0]); },
          "value / scale in lowest terms: the numerator.")
      .def_property_readonly(
          "denominator",
          [](const CK_Time& t) { return py::object(LowestTerms(t)[1]); },
          "value / scale in lowest terms: the denominator (positive).")
      .def("as_integer_ratio", &LowestTerms,
           "(numerator, denominator) in lowest terms, as "
           "Fraction.as_integer_ratio.")
      .def(
          "reduced",
          [](const CK_Time& t) {
            CK_Time out{};
            Check(CK_ReduceTime(&t, &out, 0));
            return out;
          },
          "The same time in lowest terms: Time(2, 4).reduced() is "
          "Time(1, 2).")
      .def("__float__",
           [](const CK_Time& t) {
             // Both fields are exact doubles, so the quotient is the
             // correctly rounded value.
             return static_cast<double>(Number(t).value) /
                    static_cast<double>(t.scale);
           })
      .def("__bool__", [](const CK_Time& t) { return t.value != 0; })
      .def("__hash__", &RationalHash)
      .def("__repr__", &Repr)
      .def("__str__",
           [](const CK_Time& t) {
             return std::to_string(t.value) + "/" + std::to_string(t.scale);
           })
      .def("__lt__",
           [](const CK_Time& a, py::handle b) { return Compare(a, b, Py_LT); })
      .def("__le__",
           [](const CK_Time& a, py::handle b) { return Compare(a, b, Py_LE); })
      .def("__eq__",
           [](const CK_Time& a, py::handle b) { return Compare(a, b, Py_EQ); })
      .def("__ne__",
           [](const CK_Time& a, py::handle b) { return Compare(a, b, Py_NE); })
      .def("__gt__",
           [](const CK_Time& a, py::handle b) { return Compare(a, b, Py_GT); })
      .def("__ge__",
           [](const CK_Time& a, py::handle b) { return Compare(a, b, Py_GE); })
      .def("__add__", &Operator<CK_AddTime, false>)
      .def("__radd__", &Operator<CK_AddTime, true>)
      .def("__sub__", &Operator<CK_SubTime, false>)
      .def("__rsub__", &Operator<CK_SubTime, true>)
      .def("__mul__", &Operator<CK_MulTime, false>)
      .def("__rmul__", &Operator<CK_MulTime, true>)
      .def("__truediv__", &Operator<CK_DivTime, false>)
      .def("__rtruediv__", &Operator<CK_DivTime, true>)
      .def("__neg__", &Negate)
      .def("__pos__", [](const CK_Time& t) { return t; })
      .def("__abs__",
           [](const CK_Time& t) { return t.value < 0 ? Negate(t) : t; })
      // A pickle calls the class with the fields, at every protocol: a
      // class of pybind11 has no instance that protocols 0 and 1 could make
      // and fill. __setstate__ stays, for the pickles (protocol 2 and up)
      // of earlier versions, which make the instance with __new__ first and
      // fill it (see records.h).
      .def("__reduce__",
           [](py::handle self) {
             return py::make_tuple(py::type::of(self),
                                   State(self.cast<CK_Time>()));
           })
      .def("__getstate__", &State);
  DefConstructor(cls, "__setstate__", &FromState);
}

}  // namespace ck::python
