// ck.Rate: an exact frame rate, num / den frames per second, and the named
// standard rates.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <string>

#include "CK_Names.h"
#include "CK_Timecode.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "records.h"

namespace ck::python {
namespace {

// The labels of a rate: its nominal frames per second, and whether it has
// drop-frame, as the library's formats decide them.
CK_TimecodeFormat DefaultFormat(const CK_Rate& rate) {
  // Flags of 0 ask for neither drop-frame nor non-drop, which leaves that choice to the library. A
  // rate it refuses, such as the 0/0 of an unmade instance, raises through Check.
  CK_TimecodeFormat format{};
  Check(CK_TimecodeFormatInit(&format, &rate, 0));
  return format;
}

// Asks by trying: a drop-frame format is built and thrown away, and only the result code counts.
// The code is not passed to Check, so a refusal for whatever reason, a 0/0 rate included, reads as
// False and raises nothing.
bool HasDropFrame(const CK_Rate& rate) {
  CK_TimecodeFormat format{};
  return CK_TimecodeFormatInit(&format, &rate, CK_Timecode_DropFrame) ==
         CK_ErrNone;
}

const char* MatchName(int32_t match) {
  switch (match) {
    case CK_RateMatch_Exact:
      return "exact";
    case CK_RateMatch_Snapped:
      return "snapped";
    // Takes every value but the two above, so a further kind of match in the library would be
    // reported as "as-is" until it has a case here.
    default:
      return "as-is";
  }
}

py::tuple FromFloat(py::handle fpsNumber, py::handle toleranceNumber) {
  const double fps = DoubleArgument(fpsNumber);
  const double tolerance = DoubleArgument(toleranceNumber);
  CK_Rate rate{};
  int32_t match = 0;
  const int32_t code = CK_RateFromDouble(fps, tolerance, &rate, &match);
  // This code gets a message of its own that shows the tolerance received; other failures take the
  // plain path through Check below.
  if (code == CK_ErrOutOfRange) {
    const std::string words = "tolerance is 0 or more frames per second, not " +
                              ReprOf(py::float_(tolerance));
    Raise(code, Context(words));
  }
  Check(code);
  return py::make_tuple(rate, MatchName(match));
}

// A number that does not fit 32 bits gets CK_ErrBadRate without reaching the library, so it raises
// the same code as a rate out of range. The condition runs before either branch, so fixed is
// filled and known to fit when it is narrowed. In 16.16 form 25 frames per second is 25 * 65536 =
// 1638400.
CK_Rate FromFixed(py::handle frameRate) {
  long long fixed = 0;
  CK_Rate rate{};
  const int32_t code =
      IntArgument(frameRate, std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max(), &fixed)
          ? CK_RateFromFixed(static_cast<int32_t>(fixed), &rate)
          : CK_ErrBadRate;
  Check(code);
  return rate;
}

// The rate of a pickle's state, (num, den): as Rate(num, den).
CK_Rate FromState(const py::tuple& state) {
  // The size is checked before the items are indexed; the pair then passes through the same
  // function as the two-number constructor, so a state gets no looser treatment.
  if (state.size() != 2) {
    throw py::type_error("a ck.Rate's state is (num, den)");
  }
  return RateFromInts(state[0], state[1]);
}

// Shared by __reduce__ and __getstate__, so both give the pair that FromState takes.
py::tuple State(const CK_Rate& r) { return py::make_tuple(r.num, r.den); }

// The record of an instance made by __new__ alone: 0/0, no rate.
CK_Rate NoRate() { return CK_Rate{0, 0}; }

// The flags are read and then dropped, since equality and hashing know only num and den:
// Rate("29.97df") equals Rate("29.97"). Rate.parse is the call that returns the suffix's choice.
CK_Rate FromRate(py::handle rate) {
  uint32_t flags = 0;
  return RateArgument(rate, &flags);
}

// The drop-frame choice of a rate text's suffix: True, False or None.
py::object SuffixChoice(uint32_t flags) {
  // None is kept apart from False so that a caller can tell a text without a suffix from one
  // ending in "ndf".
  if ((flags & CK_Timecode_DropFrame) != 0) return py::bool_(true);
  if ((flags & CK_Timecode_NonDrop) != 0) return py::bool_(false);
  return py::none();
}

// Gives "25" for 25/1 and "30000/1001" for a true fraction, both forms that the constructor reads
// back. The 0/0 record prints as "0/0" without an error.
std::string Text(const CK_Rate& rate) {
  if (rate.den == 1) return std::to_string(rate.num);
  return std::to_string(rate.num) + "/" + std::to_string(rate.den);
}

constexpr const char* kRateDoc =
    R"doc(An exact frame rate: num / den frames per second.

Rate("29.97") and Rate(30000, 1001) are the same rate: the rates of the 1001
family are read from their usual decimals ("23.976", "23.98", "29.97",
"59.94", "119.88", ...), any other decimal is its exact value ("12.5" is
25/2), and a fraction is reduced ("60000/2002"). A text may end in "df" or
"ndf", which ck.TimecodeFormat honours (see Rate.parse); a "df" at a rate
without drop-frame ("30df", "29.98df") is refused here too.
Rate(25), Rate(Fraction(25, 2)) and the constants ck.RATE_23_976 ...
ck.RATE_120 are rates too. A rate lies from 1 to 1000 frames per second.

Raises ck.ParseError for a text that does not read ("not a frame rate at
byte 0: write 25, 29.97, 29.97df or 30000/1001"), a number beyond 32 bits
(PARSE_TOO_LARGE: "29.123456789" is 29123456789/1000000000), a rate out of
range (BAD_RATE) or a "df" where drop-frame does not exist (NO_DROP_FRAME),
and ck.ArgumentError (BAD_RATE) for numbers out of range. Floats are
refused: use Rate.from_float(fps, tolerance).)doc";

}  // namespace

// Written as the two-number constructor call even when den is 1, as in ck.Rate(25, 1).
std::string RateRepr(const CK_Rate& rate) {
  return "ck.Rate(" + std::to_string(rate.num) + ", " +
         std::to_string(rate.den) + ")";
}

// The class comes first and the constants last: py::cast can only turn a CK_Rate into a Python
// object once py::class_ has registered the type.
void BindRate(py::module_& module) {
  py::class_<CK_Rate> cls(module, "Rate", kRateDoc);
  HoldEmptyRecords<CK_Rate, &NoRate>(cls);
  // The two __init__ overloads are told apart by their arguments: Rate(x) reaches FromRate,
  // Rate(n, d) reaches RateFromInts.
  DefConstructor(cls, "__init__", &FromRate, py::arg("rate"));
  DefConstructor(cls, "__init__", &RateFromInts, py::arg("num"),
                 py::arg("den"));
  cls.def_static(
         "parse",
         [](py::handle text) {
           uint32_t flags = 0;
           const CK_Rate rate = ParseRate(text, &flags);
           return py::make_tuple(rate, SuffixChoice(flags));
         },
         py::arg("text"),
         "Reads a rate text and its suffix: (rate, drop), drop True for\n"
         "\"df\", False for \"ndf\", None without a suffix. Raises\n"
         "ck.ParseError (with the byte offset) for text that does not read,\n"
         "and for a \"df\" at a rate without drop-frame (NO_DROP_FRAME).")
      .def_static(
          "from_float",
          [](py::handle fps, py::handle tolerance) {
            // Takes the rate out of (rate, match). The conversion to py::object matters: a bare
            // [0] is an accessor into a temporary tuple that is gone once the statement ends,
            // while the object holds its own reference.
            return py::object(FromFloat(fps, tolerance)[0]);
          },
          py::arg("fps"), py::arg("tolerance") = 0.0,
          "The rate of frames per second held in a float: the standard rate\n"
          "within tolerance of fps, else the simplest fraction whose nearest\n"
          "float is fps (29.97 with tolerance 0 is 2997/100; with 0.001 it\n"
          "is 30000/1001). Raises ck.ArgumentError for NaN, infinities or\n"
          "a rate out of range (BAD_RATE), or a NaN or negative tolerance\n"
          "(OUT_OF_RANGE).")
      .def_static("from_float_match", &FromFloat, py::arg("fps"),
                  py::arg("tolerance") = 0.0,
                  "As from_float, with how the rate was reached: (rate,\n"
                  "match), match \"exact\", \"snapped\" (moved to a standard\n"
                  "rate within tolerance) or \"as-is\" (the closest fraction).")
      .def_static(
          "from_fixed", &FromFixed, py::arg("frame_rate"),
          "The rate of a 16.16 fixed-point frame rate, as CK.h's display\n"
          "takes it: the 1001 family is recognised within 4 units (1964114\n"
          "is 30000/1001); any other value is exact (1638400 is 25).\n"
          "Raises ck.ArgumentError (BAD_RATE) for a rate below 1 or above\n"
          "1000 frames per second, or beyond 32 bits.")
      .def_property_readonly(
          "num", [](const CK_Rate& r) { return r.num; },
          "Frames per den seconds (lowest terms).")
      .def_property_readonly(
          "den", [](const CK_Rate& r) { return r.den; },
          "Seconds per num frames (lowest terms).")
      .def_property_readonly(
          "nominal", [](const CK_Rate& r) { return DefaultFormat(r).fps; },
          "Labels per second: 30 n at n x 29.97 (30 for 29.97, 510 for\n"
          "17 x 29.97 = 509.49), else the rate rounded, halves up (24 for\n"
          "23.976).")
      .def_property_readonly(
          "has_drop_frame", &HasDropFrame,
          "Whether drop-frame labels exist at this rate: at n x 29.97 for\n"
          "a whole n alone (n x 30000/1001, and n x 2997/100), where they\n"
          "are the default. False at 30, 60, 30.01, 29.98, 29.5, 59.9,\n"
          "23.976 and every other rate.")
      .def_property_readonly(
          "frame_duration",
          [](const CK_Rate& r) {
            // The time of frame 1 serves as the length of one frame, since frame 0 lies at time
            // zero: 1001/30000 of a second at 30000/1001.
            CK_Time time{};
            Check(CK_FrameToTime(&r, 1, &time));
            return time;
          },
          "The exact duration of one frame, den / num seconds, as a "
          "ck.Time.")
      .def(
          "as_integer_ratio",
          [](const CK_Rate& r) { return py::make_tuple(r.num, r.den); },
          "(num, den).")
      .def("__float__",
           [](const CK_Rate& r) {
             // Dividing 0.0 by 0.0 would quietly give NaN, so the empty record raises instead.
             if (r.den == 0) Raise(CK_ErrBadRate);  // made by __new__
             return static_cast<double>(r.num) / static_cast<double>(r.den);
           })
      .def("__hash__",
           [](const CK_Rate& r) {
             // Hashes the same two fields that __eq__ compares, so equal rates share a dictionary
             // slot. A change to one has to be made to the other.
             return py::hash(py::make_tuple(r.num, r.den));
           })
      .def("__eq__",
           [](const CK_Rate& a, py::handle b) -> py::object {
             // NotImplemented lets Python ask the other operand and then fall back to identity, so
             // Rate(25) == 25 is False and not an error.
             if (!py::isinstance<CK_Rate>(b)) {
               return NotImplemented();
             }
             const CK_Rate r = b.cast<CK_Rate>();
             // Comparing the fields without cross-multiplying is enough because rates are held in
             // lowest terms: 60000/2002 is already 30000/1001 by the time it gets here.
             return py::bool_(a.num == r.num && a.den == r.den);
           })
      .def("__ne__",
           [](const CK_Rate& a, py::handle b) -> py::object {
             // Spelled out separately from __eq__, as its exact negation; the two must change
             // together.
             if (!py::isinstance<CK_Rate>(b)) {
               return NotImplemented();
             }
             const CK_Rate r = b.cast<CK_Rate>();
             return py::bool_(a.num != r.num || a.den != r.den);
           })
      .def("__repr__", &RateRepr)
      .def("__str__", &Text)
      // Pickles as Rate(num, den), at every protocol; __setstate__ reads
      // the pickles of earlier versions (see ck.Time).
      .def("__reduce__",
           [](py::handle self) {
             // Uses the instance's own class, so a subclass unpickles as itself. A rate of
             // 30000/1001 gives (ck.Rate, (30000, 1001)), and unpickling calls the first with the
             // second.
             return py::make_tuple(py::type::of(self),
                                   State(self.cast<CK_Rate>()));
           })
      .def("__getstate__", &State);
  // FromState is declared to take a tuple, so pybind11 refuses any other kind of state with a
  // TypeError before it runs.
  DefConstructor(cls, "__setstate__", &FromState);

  // The named rates are the library's (CK_RateTable), in its order: "29.97"
  // is ck.RATE_29_97.
  py::list standard;
  size_t count = 0;
  const CK_NamedRatio* rates = CK_RateTable(&count);
  for (size_t i = 0; i < count; ++i) {
    // Built straight from the table, without the reduction or checks of RateFromInts, so a
    // constant equals the same rate read from text only if its table entry is in lowest terms. One
    // Python object serves as both the RATE_ constant and the entry in STANDARD_RATES.
    const py::object rate = py::cast(CK_Rate{rates[i].num, rates[i].den});
    module.attr(("RATE_" + UpperSnake(rates[i].name)).c_str()) = rate;
    standard.append(rate);
  }
  // Copied into a tuple so that code importing the module cannot add to or reorder the shared
  // sequence.
  module.attr("STANDARD_RATES") = py::tuple(standard);
}

}  // namespace ck::python
