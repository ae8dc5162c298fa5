/*
 * Turns the Python objects a caller passes into the C values the library works on: times, rates,
 * frame numbers, doubles, names and text. Integers become a Python int first and are range-checked
 * before they are narrowed, so an oversized one is reported and does not wrap. Times and rates are
 * exact: ints and rationals go through, while floats are refused with advice on what to pass. Text
 * is read as a pointer and length, borrowed from the Python object where possible, so that object
 * must outlive the view. Bad input leaves as an exception.
 */
#include "arguments.h"

#include <limits>
#include <string>
#include <utility>

#include "CK_Names.h"
#include "errors.h"

namespace ck::python {
namespace {

// The import runs on the first call, and again on a later one if it throws. Releasing the
// reference keeps the class alive for good, so no destructor touches Python after the interpreter
// has shut down.
const py::handle& RationalClass() {
  static const py::handle cls =
      py::object(py::module_::import("numbers").attr("Rational")).release();
  return cls;
}

// obj as a Python int: itself, or through __index__.
py::int_ AsInt(py::handle obj) {
  // Subclasses of int pass unchanged, bool among them, so True counts as 1.
  if (PyLong_Check(obj.ptr())) return py::reinterpret_borrow<py::int_>(obj);
  // __index__ refuses floats and fractions with a TypeError, so nothing is truncated silently. The
  // result is a new reference, which the return takes over.
  PyObject* index = PyNumber_Index(obj.ptr());
  if (index == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::int_>(index);
}

// The value of an int within [low, high]; false when it lies outside.
bool IntInRange(py::handle number, long long low, long long high,
                long long* out) {
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  // -1 is both a legitimate value and the error mark, so only a pending exception tells them
  // apart. An int too wide for long long sets overflow instead, with no exception.
  if (value == -1 && PyErr_Occurred() != nullptr) {
    throw py::error_already_set();
  }
  if (overflow != 0 || value < low || value > high) return false;
  *out = value;
  return true;
}

}  // namespace

// Only an int beyond 64 bits is out of range here: 2**63 raises CK_ErrOutOfRange, while 2**63 - 1
// passes.
int64_t FrameArgument(py::handle frame) {
  if (PyFloat_Check(frame.ptr())) {
    throw py::type_error("a frame number is an int, not a float");
  }
  long long value = 0;
  if (!IntArgument(frame, std::numeric_limits<long long>::min(),
                   std::numeric_limits<long long>::max(), &value)) {
    Raise(CK_ErrOutOfRange, Context(Subject::kFrame));
  }
  return value;
}

// A range miss returns false and leaves *out as it was, so the caller picks the error; an object
// that is no integer throws from AsInt.
bool IntArgument(py::handle number, long long low, long long high,
                 long long* out) {
  return IntInRange(AsInt(number), low, high, out);
}

double DoubleArgument(py::handle number) {
  if (PyUnicode_Check(number.ptr()) || PyBytes_Check(number.ptr())) {
    ThrowTypeError("expected a float, not " + TypeName(number));
  }
  const double value = PyFloat_AsDouble(number.ptr());
  // As with ints, -1.0 may be a real value. Errors other than an overflow go on to the caller
  // unchanged.
  if (value == -1.0 && PyErr_Occurred() != nullptr) {
    if (!PyErr_ExceptionMatches(PyExc_OverflowError)) {
      throw py::error_already_set();
    }
    // An int (or Fraction) beyond the doubles: an infinity of its sign.
    PyErr_Clear();
    // The sign comes from comparing the object itself with 0, since no double exists to inspect:
    // 10**400 gives plus infinity, -10**400 minus infinity. A negative result means the comparison
    // raised.
    const int positive =
        PyObject_RichCompareBool(number.ptr(), py::int_(0).ptr(), Py_GT);
    if (positive < 0) throw py::error_already_set();
    return positive != 0 ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
  }
  return value;
}

// A float answers false: Python registers it as a Real, not a Rational.
bool IsExactNumber(py::handle obj) {
  return PyLong_Check(obj.ptr()) || py::isinstance<CK_Time>(obj) ||
         PyObject_IsInstance(obj.ptr(), RationalClass().ptr()) == 1;
}

// The fields are kept as given, not reduced: 50 over 100 stays 50/100, where TimeFromRatio would
// give 1/2.
CK_Time TimeFromFields(py::handle value, py::handle scale) {
  long long v = 0;
  long long s = 0;
  if (!IntInRange(AsInt(value), std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max(), &v)) {
    Raise(FR_ErrOverflow,
          Context("a time's value is 32-bit signed (-2147483648 to "
                  "2147483647)"));
  }
  const py::int_ scaleInt = AsInt(scale);
  if (!IntInRange(scaleInt, 1, std::numeric_limits<uint32_t>::max(), &s)) {
    // The second range test sorts the failures and leaves the scale in s: 0 is a zero denominator,
    // -5 is out of range, and 4294967296 falls through to the overflow below.
    if (IntInRange(scaleInt, std::numeric_limits<long long>::min(), 0, &s)) {
      Raise(s == 0 ? int32_t{FR_ErrZeroDen} : int32_t{CK_ErrOutOfRange},
            Context("a time's scale counts units per second: 1 to "
                    "4294967295"));
    }
    Raise(FR_ErrOverflow,
          Context("a time's scale is 32-bit (1 to 4294967295)"));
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
  if (den.equal(py::int_(0))) Raise(FR_ErrDivByZero);
  // The scale field is unsigned, so the sign moves to the numerator: 6/-4 becomes -6/4, then -3/2
  // after the gcd of 2.
  if (den < py::int_(0)) {
    num = -num;
    den = -den;
  }
  const py::object divisor = gcd(num, den);
  if (!divisor.equal(py::int_(1)) && !divisor.equal(py::int_(0))) {
    // The divisor divides both terms, so floor division is exact for negative numerators too.
    // 10000000000/20000000000 fits the fields only because it becomes 1/2 here.
    num = num.attr("__floordiv__")(divisor);
    den = den.attr("__floordiv__")(divisor);
  }
  long long v = 0;
  long long s = 0;
  if (!IntInRange(num, std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max(), &v) ||
      !IntInRange(den, 1, std::numeric_limits<uint32_t>::max(), &s)) {
    Raise(FR_ErrOverflow,
          Context("the time does not fit a ck.Time (a 32-bit value over a "
                  "32-bit scale)"));
  }
  return CK_Time{static_cast<int32_t>(v), static_cast<uint32_t>(s)};
}

CK_Time TimeArgument(py::handle time) {
  // A CK_Time keeps its own value and scale; only the other kinds are reduced.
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
  // The view may own the bytes it points at, so it has to stay in scope until the parse is done.
  const TextView view = TextArgument(text);
  CK_Rate rate{};
  size_t offset = 0;
  const int32_t code =
      CK_RateParse(view.data, view.length, &rate, flags, &offset);
  Check(code, Context(Subject::kRateText, text, offset));
  return rate;
}

CK_Rate RateFromInts(py::handle num, py::handle den) {
  long long n = 0;
  long long d = 0;
  const long long low = std::numeric_limits<long long>::min();
  const long long high = std::numeric_limits<long long>::max();
  CK_Rate rate{};
  // An int beyond 64 bits counts as a bad rate, like a pair CK_RateMake refuses. When num is too
  // wide, den is not converted at all.
  const int32_t code = IntInRange(AsInt(num), low, high, &n) &&
                               IntInRange(AsInt(den), low, high, &d)
                           ? CK_RateMake(n, d, &rate)
                           : CK_ErrBadRate;
  Check(code);
  return rate;
}

// Only a text can set flags; every other kind leaves them 0. An int n becomes the rate n/1.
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

void CheckFormat(const CK_TimecodeFormat& format) {
  Check(CK_TimecodeFormatCheck(&format));
}

// Returns a copy, so the result does not depend on the Python object. The content of bytes is
// taken as it stands, with no check of its encoding.
std::string NameArgument(py::handle name, const char* what) {
  if (PyUnicode_Check(name.ptr())) {
    const TextView view = Utf8Of(name);
    return {view.data, view.length};
  }
  if (PyBytes_Check(name.ptr())) {
    return {PyBytes_AS_STRING(name.ptr()),
            static_cast<size_t>(PyBytes_GET_SIZE(name.ptr()))};
  }
  ThrowTypeError(std::string(what) + " is a str, not " + TypeName(name));
}

int32_t RoundingArgument(py::handle name) {
  const std::string rounding = NameArgument(name, "rounding");
  // The words are the library's (CK_FrameRoundingTable), in its order.
  size_t count = 0;
  const CK_NamedValue* roundings = CK_FrameRoundingTable(&count);
  for (size_t i = 0; i < count; ++i) {
    // The match is exact, case included, and the result is the entry's value, not its place in the
    // table.
    if (rounding == roundings[i].name) {
      return static_cast<int32_t>(roundings[i].value);
    }
  }
  std::string words = "rounding is ";
  for (size_t i = 0; i < count; ++i) {
    // Joins the words as a sentence does: three names read "a", "b" or "c".
    if (i > 0) words += i + 1 == count ? " or " : ", ";
    words += std::string("\"") + roundings[i].name + "\"";
  }
  words += ", not " + ReprOf(name);
  Raise(CK_ErrBadRounding, Context(words));
}

std::string UpperSnake(const char* name) {
  std::string snake;
  char previous = '\0';
  for (const char* at = name; *at != '\0'; ++at) {
    const char c = *at;
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    const bool previousLower = previous >= 'a' && previous <= 'z';
    const bool previousDigit = previous >= '0' && previous <= '9';
    const bool previousLetter =
        previousLower || (previous >= 'A' && previous <= 'Z');
    // A word starts at a capital after a small letter or digit, and at a digit after a letter:
    // dropFrame gives DROP_FRAME and ntsc30 gives NTSC_30. A run of capitals stays whole, and so
    // do letters after digits: 29.97df gives 29_97DF.
    if ((upper && (previousLower || previousDigit)) ||
        (digit && previousLetter)) {
      snake += '_';
    }
    if (lower) {
      snake += static_cast<char>(c - 'a' + 'A');
    } else if (c == '.' || c == '-') {
      snake += '_';
    } else {
      snake += c;
    }
    // Keeps the source character, not the converted one; otherwise the small letter before a
    // capital would go unseen.
    previous = c;
  }
  return snake;
}

bool CoerceArgument(py::handle errors) {
  const std::string name = NameArgument(errors, "errors");
  if (name == "raise") return false;
  if (name == "coerce") return true;
  throw py::value_error("errors is \"raise\" or \"coerce\", not " +
                        ReprOf(errors));
}

TextView Utf8Of(py::handle str) {
  Py_ssize_t length = 0;
  // Python caches this encoding inside the str, so the view borrows it and owns nothing. The call
  // fails for a str with lone surrogates.
  const char* data = PyUnicode_AsUTF8AndSize(str.ptr(), &length);
  if (data != nullptr) {
    return TextView{data, static_cast<size_t>(length), py::object()};
  }
  // Must directly follow the failed call, because SurrogatePassUtf8 reads the exception it left
  // pending.
  py::bytes owner = SurrogatePassUtf8(str);
  const char* bytes = PyBytes_AS_STRING(owner.ptr());
  const auto size = static_cast<size_t>(PyBytes_GET_SIZE(owner.ptr()));
  // Moving the owner hands over the reference without moving the bytes, so the pointer taken above
  // stays valid for the life of the view.
  return TextView{bytes, size, std::move(owner)};
}

py::bytes SurrogatePassUtf8(py::handle str) {
  // Needs a pending exception on entry. Only an encoding error is retried; others, such as a lack
  // of memory, are thrown on.
  if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) {
    throw py::error_already_set();
  }
  PyErr_Clear();
  // surrogatepass encodes a lone surrogate as three bytes, U+D800 as ED A0 80, so such a str still
  // yields bytes to parse.
  PyObject* bytes =
      PyUnicode_AsEncodedString(str.ptr(), "utf-8", "surrogatepass");
  if (bytes == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::bytes>(bytes);
}

// Bytes are viewed in place and not checked to be UTF-8. The length is carried along, so a zero
// byte inside does not end the text.
TextView TextArgument(py::handle text) {
  if (PyUnicode_Check(text.ptr())) return Utf8Of(text);
  if (PyBytes_Check(text.ptr())) {
    return TextView{PyBytes_AS_STRING(text.ptr()),
                    static_cast<size_t>(PyBytes_GET_SIZE(text.ptr())),
                    py::object()};
  }
  ThrowTypeError("expected a str or bytes, not " + TypeName(text));
}

}  // namespace ck::python
