// ck.Timebase and ck.Timestamp: signed 64-bit ticks over an exact timebase
// (CK_Timestamp.h), the crossings to times, seconds text, frames and
// labels, frame at another rate, and the vectorised ticks -> frames.
//
// Every call is one function of CK_Timestamp.h: the binding converts the
// arguments, calls it and turns its code into an exception (Check); it
// computes nothing of its own.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CK_Names.h"
#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "records.h"
#include "vectorised.h"

namespace ck::python {
namespace {

// --- Timebases -----------------------------------------------------------

// The record of an instance made by __new__ alone: 0/0, which the library
// refuses (CK_ErrBadTimebase).
CK_Timebase NoTimebase() { return CK_Timebase{0, 0}; }

// base in lowest terms (the library's CK_TimebaseMake), or the code that
// refuses it: CK_ErrBadTimebase for a term of 0.
int32_t Reduce(const CK_Timebase& base, CK_Timebase* reduced) {
  // The library's code is returned, not raised, because the callers differ: Checked turns it into
  // an exception, while TimebaseStr, SameTimebase, TimebaseHash and Valid take another path for a
  // refused record.
  return CK_TimebaseMake(base.num, base.den, reduced);
}

// Checks a timebase a call is given or called on: ck.ArgumentError
// (BAD_TIMEBASE) for the 0/0 of an instance made by __new__ alone.
const CK_Timebase& Checked(const CK_Timebase& base) {
  // The reduced form is computed just for its code and then dropped, so 2/180000 passes the check
  // and stays 2/180000. The reference returned is the argument itself: a caller that passes a
  // temporary has to copy the result within the same expression, as TimebaseArgument does by
  // returning a value.
  CK_Timebase reduced{};
  Check(Reduce(base, &reduced));
  return base;
}

CK_Timebase ParseTimebase(py::handle text) {
  const TextView view = TextArgument(text);
  CK_Timebase base{};
  size_t offset = 0;
  // The code first: the context reads the offset the call writes.
  const int32_t code = CK_TimebaseParse(view.data, view.length, &base, &offset);
  Check(code, Context(Subject::kText, text, offset));
  return base;
}

// Timebase(num, den): two ints, reduced by the library. An int beyond 64
// bits is no timebase (BAD_TIMEBASE), as a term beyond 32 bits is.
CK_Timebase TimebaseFromInts(py::handle num, py::handle den) {
  // Floats are turned away before any conversion, so Timebase(1.0, 90000) is a TypeError and not a
  // BAD_TIMEBASE.
  for (const py::handle term : {num, den}) {
    if (PyFloat_Check(term.ptr())) {
      ThrowTypeError("a timebase's terms are ints, not floats");
    }
  }
  long long n = 0;
  long long d = 0;
  const long long low = std::numeric_limits<long long>::min();
  const long long high = std::numeric_limits<long long>::max();
  CK_Timebase base{};
  // The ints are read at 64 bits, not 32, so that a pair which fits only once reduced still
  // reaches the library: 8589934592 over 17179869184 is 1/2. The && stops at the first int that
  // does not fit, and both failures end in the same code.
  const int32_t code =
      IntArgument(num, low, high, &n) && IntArgument(den, low, high, &d)
          ? CK_TimebaseMake(n, d, &base)
          : CK_ErrBadTimebase;
  Check(code);
  return base;
}

// A timebase argument: a ck.Timebase or its text ("1/90000").
CK_Timebase TimebaseArgument(py::handle base) {
  // An instance may hold 0/0, so it goes through Checked, while a text is validated by the parser
  // that reads it. Either way the terms come back as they were given, not reduced.
  if (py::isinstance<CK_Timebase>(base)) {
    return Checked(base.cast<CK_Timebase>());
  }
  if (PyUnicode_Check(base.ptr()) || PyBytes_Check(base.ptr())) {
    return ParseTimebase(base);
  }
  ThrowTypeError(
      "expected a ck.Timebase or a timebase text (\"1/90000\"), "
      "not " +
      TypeName(base));
}

// The timebase of a pickle's state of fields, (num, den), kept as given
// (not reduced, as the text "2/180000" is read): each from 1 to 2**32 - 1.
CK_Timebase TimebaseFromState(const py::tuple& state) {
  // The size is tested before state[0] and state[1] are read, so a malformed tuple gets a
  // TypeError that names the expected form.
  if (state.size() != 2) {
    throw py::type_error("a ck.Timebase's state is (num, den)");
  }
  long long n = 0;
  long long d = 0;
  // The lower bound of 1 keeps a zero term out: the (0, 0) that TimebaseState gives for an empty
  // instance is refused here. The upper bound is what makes the two casts to uint32_t below
  // lossless.
  if (!IntArgument(state[0], 1, std::numeric_limits<uint32_t>::max(), &n) ||
      !IntArgument(state[1], 1, std::numeric_limits<uint32_t>::max(), &d)) {
    Raise(CK_ErrBadTimebase);
  }
  return CK_Timebase{static_cast<uint32_t>(n), static_cast<uint32_t>(d)};
}

// Serves both as_integer_ratio and __getstate__, so the pair is not in lowest terms when the
// fields are not: Timebase("2/180000") gives (2, 180000).
py::tuple TimebaseState(const CK_Timebase& b) {
  return py::make_tuple(b.num, b.den);
}

// Throws for 0/0, which is why TimebaseStr and TimebaseRepr test the record with Reduce before
// calling it. The string is built from the length the library reports, not by looking for a
// terminator.
std::string TimebaseText(const CK_Timebase& base) {
  char text[CK_kTimebaseTextMax];
  size_t length = 0;
  Check(CK_TimebaseText(&base, text, sizeof text, &length));
  return {text, length};
}

// str(): the text, or the fields of the 0/0 of an instance made by __new__
// alone ("0/0"), which the library writes no text for.
std::string TimebaseStr(const CK_Timebase& base) {
  CK_Timebase reduced{};
  if (Reduce(base, &reduced) != CK_ErrNone) {
    return std::to_string(base.num) + "/" + std::to_string(base.den);
  }
  return TimebaseText(base);
}

// "ck.Timebase('1/90000')", which reads back to the same fields; the
// fields themselves for the 0/0 of an instance made by __new__ alone.
std::string TimebaseRepr(const CK_Timebase& base) {
  // The text form is used because the text constructor keeps the terms while the two-int one
  // reduces them: 2/180000 has to print as ck.Timebase('2/180000') to come back with the same
  // fields.
  CK_Timebase reduced{};
  if (Reduce(base, &reduced) != CK_ErrNone) {
    return "ck.Timebase(" + std::to_string(base.num) + ", " +
           std::to_string(base.den) + ")";
  }
  return "ck.Timebase('" + TimebaseText(base) + "')";
}

// Equality and hashing go by the length of a tick: 2/180000 is 1/90000.
// Records the library refuses compare by their fields.
bool SameTimebase(const CK_Timebase& a, const CK_Timebase& b) {
  // One refused record is enough to send the pair to the comparison of fields. So 0/0 equals
  // another 0/0 and differs from 1/90000, and no exception leaves this function for either.
  CK_Timebase x{};
  CK_Timebase y{};
  if (Reduce(a, &x) != CK_ErrNone || Reduce(b, &y) != CK_ErrNone) {
    return a.num == b.num && a.den == b.den;
  }
  return x.num == y.num && x.den == y.den;
}

Py_hash_t TimebaseHash(const CK_Timebase& base) {
  // Has to agree with SameTimebase, or equal timebases would land in different dict slots:
  // 2/180000 is hashed as the tuple (1, 90000). On a refusal the fields are copied in again, so
  // the hash does not depend on what the failed call left in reduced.
  CK_Timebase reduced = base;
  if (Reduce(base, &reduced) != CK_ErrNone) reduced = base;
  return py::hash(py::make_tuple(reduced.num, reduced.den));
}

CK_Rate RateOf(py::handle rate) {
  // RateArgument also reports flags through its second argument. The calls in these bindings take
  // just the rate, so the flags are dropped here.
  uint32_t flags = 0;
  return RateArgument(rate, &flags);
}

// --- Timestamps ----------------------------------------------------------

CK_Timestamp NoTimestamp() { return CK_Timestamp{0, NoTimebase()}; }

// A tick count: an int (or an object with __index__) within 64 bits;
// ck.OverflowError (TIMESTAMP_RANGE) beyond, as a result beyond is.
int64_t TicksArgument(py::handle ticks) {
  // Without this test first, a float could not be told from other bad input: 3.0 is refused with a
  // TypeError although its value is whole, while 2**63 is an int and gets TIMESTAMP_RANGE below.
  if (PyFloat_Check(ticks.ptr())) {
    throw py::type_error("ticks are an int, not a float");
  }
  long long value = 0;
  if (!IntArgument(ticks, std::numeric_limits<long long>::min(),
                   std::numeric_limits<long long>::max(), &value)) {
    Raise(CK_ErrTimestampRange,
          Context("ticks are 64-bit signed: -2**63 to 2**63 - 1"));
  }
  return value;
}

CK_Timestamp MakeTimestamp(py::handle ticks, py::handle base) {
  // The ticks are converted in a statement of their own, so when both arguments are bad it is the
  // exception about the ticks that is raised. The base keeps its terms as given.
  const int64_t count = TicksArgument(ticks);
  return CK_Timestamp{count, TimebaseArgument(base)};
}

// The timestamp of a pickle's state, (ticks, num, den).
CK_Timestamp TimestampFromState(const py::tuple& state) {
  if (state.size() != 3) {
    throw py::type_error("a ck.Timestamp's state is (ticks, num, den)");
  }
  // The ticks may have any sign, and the last two items go through TimebaseFromState, so a
  // timestamp's state meets the same limits of 1 to 2**32 - 1 as a timebase's own.
  const int64_t ticks = TicksArgument(state[0]);
  return CK_Timestamp{ticks,
                      TimebaseFromState(py::make_tuple(state[1], state[2]))};
}

py::tuple TimestampState(const CK_Timestamp& t) {
  return py::make_tuple(t.ticks, t.base.num, t.base.den);
}

// The timebase's repr is nested whole, giving ck.Timestamp(324324, ck.Timebase('1/90000')), an
// expression that builds the same ticks and terms again.
std::string TimestampRepr(const CK_Timestamp& t) {
  return "ck.Timestamp(" + std::to_string(t.ticks) + ", " +
         TimebaseRepr(t.base) + ")";
}

// The order of a and b (-1, 0, 1), through the library, exactly across
// timebases.
int32_t Order(const CK_Timestamp& a, const CK_Timestamp& b) {
  // Throws when either record is refused. Equal guards against that with Valid, whereas Ordered
  // lets it through, so < on an instance without a timebase raises. As an example, 1 tick of
  // 1/90000 against 2 ticks of 1/180000 gives 0.
  int32_t order = 0;
  Check(CK_TimestampCompare(&a, &b, &order));
  return order;
}

bool Valid(const CK_Timestamp& t) {
  CK_Timebase reduced{};
  return Reduce(t.base, &reduced) == CK_ErrNone;
}

// == and != never raise: a record the library refuses (made by __new__
// alone) equals only the same fields.
py::object Equal(const CK_Timestamp& a, py::handle other, bool equal) {
  // Returning NotImplemented rather than False lets Python ask the other operand next. If that
  // declines too, Python falls back to identity, so a timestamp compared with an int is simply
  // unequal.
  if (!py::isinstance<CK_Timestamp>(other)) return NotImplemented();
  const auto b = other.cast<CK_Timestamp>();
  bool same = false;
  // Both records have to be valid before Order is called, because it throws on a refused one. If
  // one is valid and the other is not, their bases differ and the comparison of fields gives
  // false.
  if (Valid(a) && Valid(b)) {
    same = Order(a, b) == 0;
  } else {
    same = a.ticks == b.ticks && a.base.num == b.base.num &&
           a.base.den == b.base.den;
  }
  // One body serves both operators: for != the caller passes equal as false, so two different
  // timestamps give false == false, which is True.
  return py::bool_(same == equal);
}

template <int op>
py::object Ordered(const CK_Timestamp& a, py::handle other) {
  // For another type Python tries the reflected comparison, and raises TypeError itself when
  // neither side answers.
  if (!py::isinstance<CK_Timestamp>(other)) return NotImplemented();
  const int32_t order = Order(a, other.cast<CK_Timestamp>());
  // op is a template argument, so each operator gets its own instantiation with the case already
  // settled. The default branch stands for Py_GE, the one remaining operator that is bound.
  switch (op) {
    case Py_LT:
      return py::bool_(order < 0);
    case Py_LE:
      return py::bool_(order <= 0);
    case Py_GT:
      return py::bool_(order > 0);
    default:
      return py::bool_(order >= 0);
  }
}

// Equal timestamps hash alike at any timebase: the hash is that of the
// seconds, ticks * num / den, as fractions.Fraction hashes the number
// (Python's integers hold the product exactly).
Py_hash_t TimestampHash(const CK_Timestamp& t) {
  // A refused record may have a den of 0, which Fraction would reject with ZeroDivisionError.
  // Hashing the three fields matches how Equal compares such records.
  if (!Valid(t)) return py::hash(TimestampState(t));
  // The Fraction class is looked up on the first hash and kept. release() gives up ownership so
  // that no destructor touches a Python object at process exit, when the interpreter may already
  // be gone.
  static const py::handle fraction =
      py::object(py::module_::import("fractions").attr("Fraction")).release();
  // 324324 ticks of 1/90000 become Fraction(324324, 90000), which is 9009/2500. The multiplication
  // is done on Python ints because a 64-bit count times a 32-bit term can need up to 96 bits.
  const py::object seconds =
      fraction(py::int_(t.ticks) * py::int_(t.base.num), py::int_(t.base.den));
  return py::hash(seconds);
}

CK_Timestamp Rescale(const CK_Timestamp& t, py::handle base,
                     py::handle rounding) {
  // Both arguments are converted before the library is called, so a bad base is reported ahead of
  // a bad rounding. As an example, 1 tick of 1/48000 is 1.875 ticks of 1/90000: "nearest" gives 2
  // and "floor" gives 1.
  const CK_Timebase to = TimebaseArgument(base);
  const int32_t mode = RoundingArgument(rounding);
  CK_Timestamp out{};
  Check(CK_TimestampRescale(&t, &to, mode, &out));
  return out;
}

using SumFunction = int32_t (*)(const CK_Timestamp*, const CK_Timestamp*,
                                const CK_Timebase*, int32_t, CK_Timestamp*);

// a + b or a - b: at base, rounded, or at the exact common timebase when
// base is None.
template <SumFunction function>
CK_Timestamp Sum(const CK_Timestamp& a, py::handle other, py::handle base,
                 py::handle rounding) {
  // This is a named method, so another type raises at once. SumOperator returns NotImplemented
  // instead, since Python still has the other operand to ask.
  if (!py::isinstance<CK_Timestamp>(other)) {
    ThrowTypeError("expected a ck.Timestamp, not " + TypeName(other));
  }
  const auto b = other.cast<CK_Timestamp>();
  // The rounding is converted even when base is None, so a rounding name that does not exist is
  // reported in both cases.
  const int32_t mode = RoundingArgument(rounding);
  CK_Timestamp out{};
  // A null timebase pointer is how the library is asked for the exact common timebase. Otherwise
  // the pointer is to a local, which lives until the call has returned.
  if (base.is_none()) {
    Check(function(&a, &b, nullptr, mode, &out));
  } else {
    const CK_Timebase at = TimebaseArgument(base);
    Check(function(&a, &b, &at, mode, &out));
  }
  return out;
}

// The operators + and -: at the exact common timebase.
template <SumFunction function>
py::object SumOperator(const CK_Timestamp& a, py::handle other) {
  if (!py::isinstance<CK_Timestamp>(other)) return NotImplemented();
  const auto b = other.cast<CK_Timestamp>();
  CK_Timestamp out{};
  // No rounding is needed at the common timebase, so the mode is merely a valid value to pass.
  // Adding 1 tick of 1/90000 and 1 tick of 1/48000 gives 8 + 15 = 23 ticks of 1/720000.
  Check(function(&a, &b, nullptr, CK_FrameRound_Nearest, &out));
  return py::cast(out);
}

// Takes no rounding, unlike the other crossings: a time that does not fit the fields of CK_Time is
// an error, not an approximation.
CK_Time ToTime(const CK_Timestamp& t) {
  CK_Time time{};
  Check(CK_TimestampToTime(&t, &time));
  return time;
}

CK_Timestamp FromTime(py::handle time, py::handle base, py::handle rounding) {
  const CK_Time exact = TimeArgument(time);
  const CK_Timebase to = TimebaseArgument(base);
  const int32_t mode = RoundingArgument(rounding);
  CK_Timestamp out{};
  Check(CK_TimeToTimestamp(&exact, &to, mode, &out));
  return out;
}

// The number of decimals of seconds_text: None for the exact text, else an
// int from 0 to 18 (OUT_OF_RANGE outside, as the library says).
int32_t DecimalsArgument(py::handle decimals) {
  // None has to be handled first, as it is no int and stands for a mode of its own: the exact
  // text, which may be a fraction.
  if (decimals.is_none()) return CK_kSecondsExact;
  if (PyFloat_Check(decimals.ptr())) {
    throw py::type_error("decimals is an int or None, not a float");
  }
  long long count = 0;
  // The limits are applied while the count is still 64 bits wide, so the cast to int32_t at the
  // end cannot cut it. The message spells out 18, so it has to change together with
  // CK_kSecondsDecimalsMax.
  if (!IntArgument(decimals, 0, CK_kSecondsDecimalsMax, &count)) {
    Raise(CK_ErrOutOfRange,
          Context("decimals is None (the exact text) or 0 to 18"));
  }
  return static_cast<int32_t>(count);
}

py::str SecondsText(const CK_Timestamp& t, py::handle decimals,
                    py::handle rounding) {
  const int32_t places = DecimalsArgument(decimals);
  const int32_t mode = RoundingArgument(rounding);
  // The buffer has the library's own maximum for seconds text, and its size is passed along. The
  // Python string is cut to the length reported back, so nothing past the text is read.
  char text[CK_kSecondsTextMax];
  size_t length = 0;
  Check(CK_TimestampSecondsText(&t, places, mode, text, sizeof text, &length));
  return {text, length};
}

// Whether a code of a reader refuses an argument other than the text (so
// that it is no ck.ParseError).
bool ArgumentCode(int32_t code) {
  // The list has to follow the library: a code about the rate, timebase or rounding that is absent
  // here would be reported by the readers below as an error in the text, at an offset that means
  // nothing.
  return code == CK_ErrNullPointer || code == CK_ErrBadTimebase ||
         code == CK_ErrBadRate || code == CK_ErrBadRounding;
}

CK_Timestamp ParseSeconds(py::handle text, py::handle base,
                          py::handle rounding) {
  const CK_Timebase to = TimebaseArgument(base);
  const int32_t mode = RoundingArgument(rounding);
  const TextView view = TextArgument(text);
  CK_Timestamp out{};
  size_t offset = 0;
  // By default the decimal stands for half its last digit either side: "0.125122" is 11260.98
  // ticks of 1/90000, and half of 0.000001 s is 0.045 tick. Tick 11261 lies within 11260.935 to
  // 11261.025 and is the answer, where floor gives 11260.
  const int32_t code = CK_TimestampParseSeconds(view.data, view.length, &to,
                                                mode, &out, &offset);
  // Codes about the other arguments are raised here without the text as context. What is left for
  // Check is success or a fault in the text, for which the offset is meaningful.
  if (ArgumentCode(code)) Raise(code);
  Check(code, Context(Subject::kText, text, offset));
  return out;
}

int64_t SecondsTextToFrame(py::handle text, py::handle rate,
                           py::handle rounding, py::handle printedFrom) {
  const CK_Rate exact = RateOf(rate);
  const int32_t mode = RoundingArgument(rounding);
  // from is filled, and its address passed, only when printed_from was given; a null pointer tells
  // the library that the text was not printed from ticks. With 1/90000 the interval grows by half
  // a tick, about 5.6 microseconds, on each side.
  CK_Timebase from{};
  const bool printed = !printedFrom.is_none();
  if (printed) from = TimebaseArgument(printedFrom);
  const TextView view = TextArgument(text);
  int64_t frame = 0;
  size_t offset = 0;
  // The code is stored before Context is built because C++ does not fix the order in which
  // arguments are evaluated: in a single call expression, Context could read offset before the
  // library had written it.
  const int32_t code =
      CK_SecondsTextToFrame(&exact, view.data, view.length, mode,
                            printed ? &from : nullptr, &frame, &offset);
  if (ArgumentCode(code)) Raise(code);
  Check(code, Context(Subject::kText, text, offset));
  return frame;
}

int64_t FrameOfTimestamp(const CK_Timestamp& t, py::handle rate,
                         py::handle rounding) {
  // At 23.976 a frame lasts 3753.75 ticks of 1/90000, so frame 3 starts at 11261.25. A pts of
  // 11261 is within half a tick of that start and gives 3 as written, while floor sees 2.9999
  // frames and gives 2.
  const CK_Rate exact = RateOf(rate);
  const int32_t mode = RoundingArgument(rounding);
  int64_t frame = 0;
  Check(CK_TimestampToFrame(&t, &exact, mode, &frame));
  return frame;
}

CK_Timestamp OfFrame(py::handle rate, py::handle frame, py::handle base,
                     py::handle rounding) {
  // Frame 1 at 23.976 starts at 3753.75 ticks of 1/90000, which "nearest" makes 3754 and "floor"
  // 3753. Reading 3754 back with frame() as written gives frame 1 again, since the start is a
  // quarter of a tick away.
  const CK_Rate exact = RateOf(rate);
  const int64_t number = FrameArgument(frame);
  const CK_Timebase to = TimebaseArgument(base);
  const int32_t mode = RoundingArgument(rounding);
  CK_Timestamp out{};
  Check(CK_FrameToTimestamp(&exact, number, &to, mode, &out),
        Context(Subject::kFrame));
  return out;
}

int64_t FrameToFrame(py::handle frame, py::handle fromRate, py::handle toRate,
                     py::handle rounding) {
  // What is converted is the instant at which the frame starts. Frame 1000 at 25 starts at 40 s,
  // which is 1198.80 frames at 29.97: "floor" gives 1198, the frame showing at that instant, and
  // "nearest" gives 1199.
  const int64_t number = FrameArgument(frame);
  const CK_Rate from = RateOf(fromRate);
  const CK_Rate to = RateOf(toRate);
  const int32_t mode = RoundingArgument(rounding);
  int64_t out = 0;
  Check(CK_FrameToFrame(&from, number, &to, mode, &out),
        Context(Subject::kFrame));
  return out;
}

py::str TimestampLabel(const CK_TimecodeFormat& f, py::handle ts,
                       py::handle rounding) {
  // The format is checked first, so a bad one is reported ahead of a bad timestamp. For
  // 35999964000000 ns at 29.97 the frame is 1078920; ten hours of drop-frame labels skip 2 in each
  // of 540 minutes, and 1080000 - 1080 is 1078920, hence "10:00:00;00".
  CheckFormat(f);
  if (!py::isinstance<CK_Timestamp>(ts)) {
    ThrowTypeError("expected a ck.Timestamp, not " + TypeName(ts));
  }
  const auto t = ts.cast<CK_Timestamp>();
  const int32_t mode = RoundingArgument(rounding);
  char text[CK_kTimecodeTextMax];
  size_t length = 0;
  Check(CK_TimestampTimecodeText(&f, &t, mode, text, sizeof text, &length),
        Context(Subject::kFrame));
  return {text, length};
}

// --- Many ticks at once --------------------------------------------------

// out= of frames_of_ticks: a writeable C-contiguous int64 array of the
// input's shape, written in place of a fresh one.
Int64Array FramesOut(py::handle out, const std::vector<py::ssize_t>& shape) {
  // The checks below refuse an unsuitable array where a converting cast could make a copy: the
  // frames would then go into the copy and the caller's array would stay unfilled.
  if (out.is_none()) return Int64Array(shape);
  if (!py::isinstance<py::array>(out)) {
    ThrowTypeError("out is a NumPy array of int64, not " + TypeName(out));
  }
  const auto array = py::reinterpret_borrow<py::array>(out);
  // The library writes native int64 values through a raw pointer, so the dtype has to be that very
  // one. A byte-swapped int64 is a different dtype and is refused as well.
  if (!array.dtype().is(py::dtype::of<int64_t>())) {
    ThrowTypeError("out is a NumPy array of int64, not of " +
                   std::string(py::str(py::handle(array.dtype()))));
  }
  // The number of dimensions counts too, and nothing is broadcast: for ticks of shape (2, 3), an
  // out of shape (6,) is refused although it has room for the 6 frames.
  if (std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim()) !=
      shape) {
    throw py::value_error("out has the shape " +
                          std::string(py::str(array.attr("shape"))) +
                          ", not the ticks' shape");
  }
  if (!array.writeable()) throw py::value_error("out is read-only");
  // The frames are written as one unbroken run. In a strided view such as a[::2] that run would
  // fall on the elements in between, which are not part of out.
  const py::object flags = array.attr("flags");
  if (!py::object(flags.attr("c_contiguous")).cast<bool>() ||
      !py::object(flags.attr("aligned")).cast<bool>()) {
    throw py::value_error("out is not C-contiguous and aligned");
  }
  // Takes a new reference to the caller's array without converting it, which is valid only because
  // its type, dtype and layout were checked above. The frames therefore land in the very object
  // that was passed.
  return py::reinterpret_borrow<Int64Array>(out);
}

py::object FramesOfTicks(py::handle ticks, py::handle base, py::handle rate,
                         py::handle rounding, py::handle errors,
                         py::handle out) {
  const CK_Timebase at = TimebaseArgument(base);
  const CK_Rate exact = RateOf(rate);
  const int32_t mode = RoundingArgument(rounding);
  const bool coerce = CoerceArgument(errors);
  // An int beyond 64 bits is its row's TIMESTAMP_RANGE.
  IntegerColumn in = Integers(ticks, "ticks", 0);
  // Refers to the shape inside in, not to in.values, so it stays valid when in.values is replaced
  // below.
  const std::vector<py::ssize_t>& shape = in.shape;
  Int64Array frames = FramesOut(out, shape);
  // When out overlaps the ticks, writing one frame could destroy a tick still to be read, as with
  // ticks being a[:-1] and out being a[1:]. Copying the input first also allows the same array to
  // be passed for both.
  if (!out.is_none() && SharesMemory(out, in.values)) {
    in.values = Int64Array(in.values.attr("copy")());
  }
  const py::ssize_t n = in.values.size();
  // Every row's code, 0 before the call: a code returned with none of
  // them set refuses the arguments, before any row.
  CodeArray codes(shape);
  // The 4 is the size in bytes of one int32 code, so it has to change if the element type of
  // CodeArray does.
  std::memset(codes.mutable_data(), 0, static_cast<size_t>(n) * 4);
  int32_t code = CK_ErrNone;
  {
    // Other Python threads may run during the call, so nothing in this block may create or touch
    // Python references. The arrays are kept alive by in, frames and codes, and the GIL is taken
    // back at the closing brace, before the loop that can raise.
    const py::gil_scoped_release release;
    // The code is kept rather than passed to Check at once: raising needs the GIL, and the row
    // codes below tell which element failed, which this single code does not.
    code = CK_TimestampToFrameArray(in.values.data(), static_cast<size_t>(n),
                                    &at, &exact, mode, frames.mutable_data(),
                                    codes.mutable_data());
  }
  int32_t* rowCodes = codes.mutable_data();
  int64_t* rows = frames.mutable_data();
  bool anyRow = false;
  for (py::ssize_t i = 0; i < n; ++i) {
    // An int64 column cannot hold such an int, so the library has judged some other value in its
    // place. Its verdict on that row is overwritten, even if it was a success.
    if (in.IsOutside(i)) rowCodes[i] = CK_ErrTimestampRange;
    if (rowCodes[i] == CK_ErrNone) continue;
    if (!coerce) {
      // The rows are visited in C order, so the error names the first bad element, and Position
      // turns the flat index into one for the shape. The library has already run by now, so a
      // caller's out may have been written to even though the call raises.
      Raise(rowCodes[i], Context(Subject::kFrame).At(Position(i, shape)));
    }
    // Set here for each failed row, so the value there does not depend on what the library left,
    // including in rows whose int was out of range.
    rows[i] = kNoFrame;
    anyRow = true;
  }
  // A code without any failed row is about the arguments, so it is raised even under "coerce",
  // where failures of single rows are returned instead. With no ticks at all the loop does not
  // run, and a refusal of the arguments still surfaces here.
  if (code != CK_ErrNone && !anyRow) Raise(code);
  return Result(frames, codes, coerce);
}

// --- Documentation -------------------------------------------------------

constexpr const char* kTimebaseDoc =
    R"doc(The exact length of one tick: num / den seconds, 32-bit terms.

Timebase(1, 90000) and Timebase("1/90000") are the tick of MPEG-TS and RTP;
Timebase(1001, 30000) a frame at 29.97. Timebase(num, den) reduces the
terms (Timebase(2, 180000) is 1/90000); a text is kept as written, as
streams print it ("NUM/DEN", no sign or spaces). Equal timebases compare
and hash alike whatever their terms. The named ones are the library's:
ck.TIMEBASE_90K, ck.TIMEBASE_NS, ck.TIMEBASE_29_97 ... and ck.TIMEBASES.

Raises ck.ArgumentError (BAD_TIMEBASE) for a term of 0, a negative one or
one beyond 32 bits in lowest terms, ck.ParseError (with the byte offset)
for a text that is no timebase ("0/1" is BAD_TIMEBASE at the 0), and
TypeError for floats and other types.)doc";

constexpr const char* kTimestampDoc =
    R"doc(A media timestamp: a signed 64-bit tick count over a ck.Timebase.

Timestamp(324324, "1/90000") is 3.6036 s. Exact throughout: rescale to
another timebase with any rounding, compare across timebases (== and the
orderings; equal timestamps hash alike), add and subtract (+ and - at the
exact common timebase), and cross to a ck.Time, seconds text, frames at a
rate and timecode labels, each one call of CK_Timestamp.h.

A timestamp that was itself rounded (a pts, ffprobe's pts_time) stands for
half a tick, or half its last digit, either side: rounding="as-written",
the default of frame() and of the readers of seconds text, names the one
frame that starts within that interval, and else the frame that contains
the value, as "floor" does. An exact value keeps floor's answer.

Raises ck.OverflowError (TIMESTAMP_RANGE) for ticks, or a result, beyond
64 bits (NO_COMMON_TIMEBASE where no timebase of 32-bit terms holds a sum
exactly), ck.ArgumentError for a bad timebase, rate or rounding
(BAD_ROUNDING where a call has nothing written to read as written), and
TypeError for floats and other types.)doc";

}  // namespace

// Timebase is registered before Timestamp, and both before the named constants, because converting
// a record to a Python object needs its class to be known. format is the class object for
// CK_TimecodeFormat, passed in so that timestamp_label can be added to it as a method.
void BindTimestamps(py::module_& module,
                    py::class_<CK_TimecodeFormat>& format) {
  py::class_<CK_Timebase> base(module, "Timebase", kTimebaseDoc);
  // Gives an instance made by __new__ alone the 0/0 record, so there is a value to read before any
  // constructor has run. That is the case which Checked, Valid and the repr functions allow for.
  HoldEmptyRecords<CK_Timebase, &NoTimebase>(base);
  // This constructor takes one argument and the next takes two, so the count decides between them.
  // The unary + turns the lambda into a plain function pointer, the same kind of argument as
  // &TimebaseFromInts. Another Timebase is copied with its terms unreduced.
  DefConstructor(
      base, "__init__",
      +[](py::handle text) {
        if (py::isinstance<CK_Timebase>(text)) {
          return Checked(text.cast<CK_Timebase>());
        }
        if (!PyUnicode_Check(text.ptr()) && !PyBytes_Check(text.ptr())) {
          ThrowTypeError(
              "expected a timebase text (\"1/90000\"), a "
              "ck.Timebase, or two ints, not " +
              TypeName(text));
        }
        return ParseTimebase(text);
      },
      py::arg("text"));
  DefConstructor(base, "__init__", &TimebaseFromInts, py::arg("num"),
                 py::arg("den"));
  base.def_static(
          "of_rate",
          [](py::handle rate) {
            // A rate counts frames in a second and a timebase seconds in a tick, so the terms
            // change places: 30000/1001 becomes 1001/30000.
            const CK_Rate exact = RateOf(rate);
            CK_Timebase out{};
            Check(CK_TimebaseFromRate(&exact, &out));
            return out;
          },
          py::arg("rate"),
          "The timebase of one frame at a rate, one tick a frame:\n"
          "of_rate(\"29.97\") is 1001/30000. Raises as ck.Rate does.")
      .def_static(
          "common",
          [](py::handle a, py::handle b) {
            // Either argument may be a text. For 1/90000 and 1/48000 the result 1/720000 fits 8
            // times into the first tick and 15 times into the second.
            const CK_Timebase x = TimebaseArgument(a);
            const CK_Timebase y = TimebaseArgument(b);
            CK_Timebase out{};
            Check(CK_TimebaseCommon(&x, &y, &out));
            return out;
          },
          py::arg("a"), py::arg("b"),
          "The longest tick that a tick of a and a tick of b are both whole\n"
          "multiples of (1/90000 and 1/48000 give 1/720000). Raises\n"
          "ck.OverflowError (NO_COMMON_TIMEBASE) when it needs terms beyond\n"
          "32 bits.")
      .def_property_readonly(
          "num", [](const CK_Timebase& b) { return b.num; },
          "Seconds in den ticks.")
      .def_property_readonly(
          "den", [](const CK_Timebase& b) { return b.den; },
          "Ticks in num seconds.")
      .def("as_integer_ratio", &TimebaseState, "(num, den).")
      .def("__str__", &TimebaseStr)
      .def("__repr__", &TimebaseRepr)
      .def("__eq__",
           [](const CK_Timebase& a, py::handle b) -> py::object {
             // A text is not converted for comparison: Timebase("1/90000") == "1/90000" is False,
             // although the methods that take a base accept that text.
             if (!py::isinstance<CK_Timebase>(b)) return NotImplemented();
             return py::bool_(SameTimebase(a, b.cast<CK_Timebase>()));
           })
      .def("__ne__",
           [](const CK_Timebase& a, py::handle b) -> py::object {
             if (!py::isinstance<CK_Timebase>(b)) return NotImplemented();
             return py::bool_(!SameTimebase(a, b.cast<CK_Timebase>()));
           })
      .def("__hash__", &TimebaseHash)
      // Pickles as Timebase(text), at every protocol, which keeps the
      // terms as they are; __setstate__ fills an instance made by __new__
      // alone from the fields, as for ck.Rate.
      .def("__reduce__",
           [](py::handle self) {
             // The text is passed on, not the two ints, since the two-int constructor would reduce
             // 2/180000. Taking self as a handle gives access to its Python type, so a subclass is
             // restored as itself. TimebaseText throws for 0/0, so an empty instance cannot be
             // pickled.
             const auto b = self.cast<CK_Timebase>();
             return py::make_tuple(py::type::of(self),
                                   py::make_tuple(TimebaseText(b)));
           })
      .def("__getstate__", &TimebaseState);
  // What __reduce__ returns has no state item, so loading such a pickle calls the constructor and
  // not this. It serves callers that hand over the (num, den) tuple themselves.
  DefConstructor(base, "__setstate__", &TimebaseFromState);

  py::class_<CK_Timestamp> stamp(module, "Timestamp", kTimestampDoc);
  HoldEmptyRecords<CK_Timestamp, &NoTimestamp>(stamp);
  DefConstructor(stamp, "__init__", &MakeTimestamp, py::arg("ticks"),
                 py::arg("base"));
  // The default rounding depends on which side is rounded. Methods that produce ticks or text
  // default to "nearest", while those that read a value already rounded when written,
  // parse_seconds and frame, default to "as-written".
  stamp
      .def_property_readonly(
          "ticks", [](const CK_Timestamp& t) { return t.ticks; },
          "The tick count, 64-bit signed.")
      .def_property_readonly(
          "base", [](const CK_Timestamp& t) { return t.base; },
          "The length of one tick, a ck.Timebase.")
      .def("rescale", &Rescale, py::arg("base"),
           py::arg("rounding") = "nearest",
           "The same time in ticks of another timebase, exact and rounded\n"
           "as rounding says between two ticks: \"nearest\" (halfway away\n"
           "from zero), \"floor\", \"ceil\", \"away-from-zero\",\n"
           "\"toward-zero\" (as FFmpeg's av_rescale_q_rnd rounds), or\n"
           "\"as-written\" (these ticks stand for half a tick either side).\n"
           "Raises ck.OverflowError (TIMESTAMP_RANGE) beyond 64 bits.")
      .def("add", &Sum<&CK_TimestampAdd>, py::arg("other"),
           py::arg("base") = py::none(), py::arg("rounding") = "nearest",
           "The sum with another ck.Timestamp: at base, rounded as rounding\n"
           "says (\"as-written\" refused: BAD_ROUNDING), or exact at the\n"
           "common timebase when base is None (what + gives). Raises\n"
           "ck.OverflowError (TIMESTAMP_RANGE, NO_COMMON_TIMEBASE).")
      .def("sub", &Sum<&CK_TimestampSub>, py::arg("other"),
           py::arg("base") = py::none(), py::arg("rounding") = "nearest",
           "The difference self - other, as add() takes its arguments.")
      .def("__add__", &SumOperator<&CK_TimestampAdd>)
      .def("__sub__", &SumOperator<&CK_TimestampSub>)
      .def("to_time", &ToTime,
           "The exact time, a ck.Time in lowest terms. Raises\n"
           "ck.OverflowError when it does not fit a ck.Time's 32-bit fields.")
      .def_static("from_time", &FromTime, py::arg("time"), py::arg("base"),
                  py::arg("rounding") = "nearest",
                  "The timestamp of a time (ck.Time, int or Fraction seconds)\n"
                  "in ticks of base, rounded as rounding says where it falls\n"
                  "between two ticks (a time is exact: \"as-written\" gives\n"
                  "floor's answer).")
      .def("seconds_text", &SecondsText, py::arg("decimals") = py::none(),
           py::kw_only(), py::arg("rounding") = "nearest",
           "The seconds as text: exact when decimals is None (\"3.6036\",\n"
           "or a fraction \"1001/30000\" where no decimal of 18 digits is\n"
           "exact), else that many decimals, rounded as rounding says (3003\n"
           "ticks of 1/90000 at 6 and \"nearest\" is \"0.033367\", as\n"
           "ffprobe prints pts_time; \"as-written\" refused: BAD_ROUNDING).\n"
           "Raises ck.ArgumentError (OUT_OF_RANGE) for decimals outside 0\n"
           "to 18.")
      .def_static(
          "parse_seconds", &ParseSeconds, py::arg("text"), py::arg("base"),
          py::arg("rounding") = "as-written",
          "The timestamp in ticks of base of seconds text: a decimal\n"
          "(\"3.603600\", \"-0.5\", at most 18 decimals) or a fraction\n"
          "(\"1001/30000\"). By default a decimal is read as written:\n"
          "\"0.125122\" at 1/90000 is tick 11261 (floor gives 11260).\n"
          "Raises ck.ParseError with the code and byte offset for a\n"
          "text that does not read or lies beyond 64 bits of ticks.")
      .def("frame", &FrameOfTimestamp, py::arg("rate"),
           py::arg("rounding") = "as-written",
           "The frame at a rate: by default as written, the one frame that\n"
           "starts within half a tick, else the frame that contains it (pts\n"
           "11261 at 1/90000 is 23.976 frame 3, which \"floor\" gives as 2).\n"
           "Raises ck.OverflowError (TIMESTAMP_RANGE) for a frame beyond\n"
           "ck.FRAME_MAX.")
      .def_static("of_frame", &OfFrame, py::arg("rate"), py::arg("frame"),
                  py::arg("base"), py::arg("rounding") = "nearest",
                  "The start of a frame at a rate in ticks of base, rounded\n"
                  "as rounding says where it is no whole tick: \"nearest\"\n"
                  "gives the pts a muxer writes (23.976 frame 1 is 3754 ticks\n"
                  "of 1/90000).")
      .def("__eq__", [](const CK_Timestamp& a,
                        py::handle b) { return Equal(a, b, true); })
      .def("__ne__", [](const CK_Timestamp& a,
                        py::handle b) { return Equal(a, b, false); })
      .def("__lt__", &Ordered<Py_LT>)
      .def("__le__", &Ordered<Py_LE>)
      .def("__gt__", &Ordered<Py_GT>)
      .def("__ge__", &Ordered<Py_GE>)
      .def("__hash__", &TimestampHash)
      .def("__repr__", &TimestampRepr)
      // Pickles as Timestamp(ticks, Timebase(text)) at every protocol;
      // __setstate__ fills an instance made by __new__ alone from
      // (ticks, num, den).
      .def("__reduce__",
           [](py::handle self) {
             // The base travels as a Timebase object and is pickled by its own __reduce__, so its
             // terms survive unreduced. For an empty instance that nested step raises, as the
             // library has no text for 0/0.
             const auto t = self.cast<CK_Timestamp>();
             return py::make_tuple(py::type::of(self),
                                   py::make_tuple(t.ticks, py::cast(t.base)));
           })
      .def("__getstate__", &TimestampState);
  DefConstructor(stamp, "__setstate__", &TimestampFromState);

  format.def("timestamp_label", &TimestampLabel, py::arg("ts"),
             py::arg("rounding") = "as-written",
             "The label of a ck.Timestamp: the frame of ts.frame(rate,\n"
             "rounding) labelled as label() does. 35999964000000 ns is\n"
             "\"10:00:00;00\" at 29.97 drop-frame.");

  // The default is "floor" here because the start of a frame is an exact time with no written
  // interval around it, so the natural answer is the frame that contains it.
  module.def("frame_to_frame", &FrameToFrame, py::arg("frame"),
             py::arg("from_rate"), py::arg("to_rate"),
             py::arg("rounding") = "floor",
             "The frame at to_rate that frame at from_rate starts in, rounded\n"
             "as rounding says: frame 3 at 50 is frame 1 at 25 by \"floor\"\n"
             "and 2 by \"nearest\" and \"ceil\" (a start is exact:\n"
             "\"as-written\" gives floor's answer). Raises ck.ArgumentError\n"
             "(OUT_OF_RANGE) for ck.NO_FRAME, ck.OverflowError\n"
             "(TIMESTAMP_RANGE) beyond ck.FRAME_MAX.");
  module.def("seconds_text_to_frame", &SecondsTextToFrame, py::arg("text"),
             py::arg("rate"), py::arg("rounding") = "as-written",
             py::arg("printed_from") = py::none(),
             "The frame at a rate of seconds text (\"0.066733\",\n"
             "\"1001/30000\"): by default as written, the one frame that\n"
             "starts within half a unit of its last digit, else the frame\n"
             "that contains it (\"0.066733\" is 29.97 frame 2, \"1.5\" frame\n"
             "44). printed_from, a ck.Timebase, says the text was printed\n"
             "from rounded ticks of it, and widens that interval by half a\n"
             "tick. Raises ck.ParseError with the code and byte offset.");
  module.def(
      "frames_of_ticks", &FramesOfTicks, py::arg("ticks"), py::arg("base"),
      py::arg("rate"), py::arg("rounding") = "as-written",
      py::arg("errors") = "raise", py::kw_only(), py::arg("out") = py::none(),
      "The frames at a rate of many tick counts of one timebase, as an\n"
      "int64 array of the input's shape: Timestamp(t, base).frame(rate,\n"
      "rounding) of every element, in one call of the library with the\n"
      "GIL released. ticks is an integer array (an int64 C-contiguous\n"
      "one is read in place) or a sequence of ints; out, an int64\n"
      "array of that shape, writeable and C-contiguous, receives the\n"
      "frames in place of a fresh array. errors=\"raise\" raises for\n"
      "the first bad row with its index; errors=\"coerce\" returns\n"
      "(frames, codes), ck.NO_FRAME and the code in the rows that\n"
      "failed (TIMESTAMP_RANGE for an int beyond 64 bits).");

  // The named timebases are the library's (CK_TimebaseTable), in its order:
  // CK_TIMEBASE_90K is ck.TIMEBASE_90K.
  py::list named;
  size_t count = 0;
  // The table supplies both names and values, so an entry added to the library appears in the
  // module without a change here.
  const CK_NamedRatio* table = CK_TimebaseTable(&count);
  for (size_t i = 0; i < count; ++i) {
    // The same Python object is bound to the module attribute and put in the list, so
    // ck.TIMEBASE_90K is also, by identity, an item of ck.TIMEBASES.
    const py::object tick = py::cast(CK_Timebase{table[i].num, table[i].den});
    const std::string cName = table[i].cName;
    // The first three characters are cut without being looked at, so each cName in the table has
    // to start with CK_. The temporary string behind c_str() lives to the end of the statement,
    // long enough for the assignment that uses it.
    module.attr(cName.substr(std::strlen("CK_")).c_str()) = tick;
    named.append(tick);
  }
  // Stored as a tuple, so the order of the library's table is kept and callers cannot add or
  // remove entries.
  module.attr("TIMEBASES") = py::tuple(named);
}

}  // namespace ck::python
