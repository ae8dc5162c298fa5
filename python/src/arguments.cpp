#include "arguments.h"

#include <limits>

#include "errors.h"

namespace ck::python {
namespace {

const py::handle& RationalClass() {
  static const py::handle cls =
      py::object(py::module_::import("numbers").attr("Rational")).release();
  return cls;
}

// obj as a Python int: itself, or through __index__.
py::int_ AsInt(py::handle obj) {
  if (PyLong_Check(obj.ptr())) return py::reinterpret_borrow<py::int_>(obj);
  PyObject* index = PyNumber_Index(obj.ptr());
  if (index == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::int_>(index);
}

// The value of an int within [low, high]; false when it lies outside.
bool IntInRange(py::handle number, long long low, long long high,
                long long* out) {
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  if (value == -1 && PyErr_Occurred() != nullptr) {
    throw py::error_already_set();
  }
  if (overflow != 0 || value < low || value > high) return false;
  *out = value;
  return true;
}

}  // namespace

int64_t FrameArgument(py::handle frame) {
  if (PyFloat_Check(frame.ptr())) {
    throw py::type_error("a frame number is an int, not a float");
  }
  const py::int_ number = AsInt(frame);
  long long value = 0;
  if (!IntInRange(number, std::numeric_limits<long long>::min(),
                  std::numeric_limits<long long>::max(), &value)) {
    ThrowCode(CK_ErrOutOfRange,
              "frame number beyond 64 bits (frames lie within "
              "+-9223372036854775807)");
  }
  return value;
}

bool IsExactNumber(py::handle obj) {
  return PyLong_Check(obj.ptr()) || py::isinstance<CK_Time>(obj) ||
         PyObject_IsInstance(obj.ptr(), RationalClass().ptr()) == 1;
}

CK_Time TimeFromFields(py::handle value, py::handle scale) {
  long long v = 0;
  long long s = 0;
  if (!IntInRange(AsInt(value), std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max(), &v)) {
    ThrowCode(FR_ErrOverflow,
              "a time's value is 32-bit signed (-2147483648 to 2147483647)");
  }
  const py::int_ scaleInt = AsInt(scale);
  if (!IntInRange(scaleInt, 1, std::numeric_limits<uint32_t>::max(), &s)) {
    if (IntInRange(scaleInt, std::numeric_limits<long long>::min(), 0, &s)) {
      ThrowArgumentError(
          s == 0 ? int32_t{FR_ErrZeroDen} : int32_t{CK_ErrOutOfRange},
          "a time's scale counts units per second: 1 to 4294967295");
    }
    ThrowCode(FR_ErrOverflow, "a time's scale is 32-bit (1 to 4294967295)");
  }
  return CK_Time{static_cast<int32_t>(v), static_cast<uint32_t>(s)};
}

CK_Time TimeFromRatio(py::handle numerator, py::handle denominator) {
  // math.gcd works on ints of any size, so the reduction is exact before
  // the fields are checked.
  static const py::handle gcd =
      py::object(py::module_::import("math").attr("gcd")).release();
  py::object num = AsInt(numerator);
  py::object den = AsInt(denominator);
  if (den.equal(py::int_(0))) ThrowZeroDivision();
  if (den < py::int_(0)) {
    num = -num;
    den = -den;
  }
  const py::object divisor = gcd(num, den);
  if (!divisor.equal(py::int_(1)) && !divisor.equal(py::int_(0))) {
    num = num.attr("__floordiv__")(divisor);
    den = den.attr("__floordiv__")(divisor);
  }
  long long v = 0;
  long long s = 0;
  if (!IntInRange(num, std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max(), &v) ||
      !IntInRange(den, 1, std::numeric_limits<uint32_t>::max(), &s)) {
    ThrowCode(FR_ErrOverflow,
              "the time does not fit a ck.Time (a 32-bit value over a "
              "32-bit scale)");
  }
  return CK_Time{static_cast<int32_t>(v), static_cast<uint32_t>(s)};
}

CK_Time TimeArgument(py::handle time) {
  if (py::isinstance<CK_Time>(time)) return time.cast<CK_Time>();
  if (PyLong_Check(time.ptr())) return TimeFromRatio(time, py::int_(1));
  if (PyObject_IsInstance(time.ptr(), RationalClass().ptr()) == 1) {
    return TimeFromRatio(time.attr("numerator"), time.attr("denominator"));
  }
  if (PyFloat_Check(time.ptr())) {
    throw py::type_error(
        "a float is not an exact time: pass a ck.Time, an int or a "
        "fractions.Fraction");
  }
  throw py::type_error(
      "expected a ck.Time, an int or a fractions.Fraction, "
      "not " +
      std::string(Py_TYPE(time.ptr())->tp_name));
}

CK_Rate ParseRate(py::handle text, uint32_t* flags) {
  const TextView view = TextArgument(text);
  CK_Rate rate{};
  size_t offset = 0;
  const int32_t code =
      CK_RateParse(view.data, view.length, &rate, flags, &offset);
  if (code != CK_ErrNone) ThrowParseError(code, offset, text);
  return rate;
}

CK_Rate RateFromInts(py::handle num, py::handle den) {
  long long n = 0;
  long long d = 0;
  const long long low = std::numeric_limits<long long>::min();
  const long long high = std::numeric_limits<long long>::max();
  CK_Rate rate{};
  const int32_t code = IntInRange(AsInt(num), low, high, &n) &&
                               IntInRange(AsInt(den), low, high, &d)
                           ? CK_RateMake(n, d, &rate)
                           : CK_ErrBadRate;
  if (code != CK_ErrNone) ThrowCode(code);
  return rate;
}

CK_Rate RateArgument(py::handle rate, uint32_t* flags) {
  *flags = 0;
  if (py::isinstance<CK_Rate>(rate)) return rate.cast<CK_Rate>();
  if (PyUnicode_Check(rate.ptr()) || PyBytes_Check(rate.ptr())) {
    return ParseRate(rate, flags);
  }
  py::object num;
  py::object den;
  if (PyLong_Check(rate.ptr())) {
    num = py::reinterpret_borrow<py::object>(rate);
    den = py::int_(1);
  } else if (PyObject_IsInstance(rate.ptr(), RationalClass().ptr()) == 1) {
    num = rate.attr("numerator");
    den = rate.attr("denominator");
  } else if (PyFloat_Check(rate.ptr())) {
    throw py::type_error(
        "a float is not an exact rate: pass a text such as \"29.97\", a "
        "ck.Rate, or use ck.Rate.from_float(fps, tolerance)");
  } else {
    throw py::type_error(
        "expected a ck.Rate, a text such as \"29.97df\", an int or a "
        "fractions.Fraction, not " +
        std::string(Py_TYPE(rate.ptr())->tp_name));
  }
  return RateFromInts(num, den);
}

int32_t RoundingArgument(const std::string& name) {
  if (name == "floor") return CK_FrameRound_Floor;
  if (name == "ceil") return CK_FrameRound_Ceil;
  if (name == "nearest") return CK_FrameRound_Nearest;
  if (name == "away-from-zero") return CK_FrameRound_AwayFromZero;
  if (name == "toward-zero") return CK_FrameRound_TowardZero;
  ThrowCode(CK_ErrBadRounding,
            ("rounding is \"floor\", \"ceil\", \"nearest\", "
             "\"away-from-zero\" or \"toward-zero\", not \"" +
             name + "\"")
                .c_str());
}

bool CoerceArgument(const std::string& errors) {
  if (errors == "raise") return false;
  if (errors == "coerce") return true;
  throw py::value_error("errors is \"raise\" or \"coerce\", not \"" + errors +
                        "\"");
}

TextView TextArgument(py::handle text) {
  if (PyUnicode_Check(text.ptr())) {
    Py_ssize_t length = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &length);
    if (data == nullptr) throw py::error_already_set();
    return TextView{data, static_cast<size_t>(length)};
  }
  if (PyBytes_Check(text.ptr())) {
    return TextView{PyBytes_AS_STRING(text.ptr()),
                    static_cast<size_t>(PyBytes_GET_SIZE(text.ptr()))};
  }
  throw py::type_error("expected a str or bytes, not " +
                       std::string(Py_TYPE(text.ptr())->tp_name));
}

}  // namespace ck::python
