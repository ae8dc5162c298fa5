// ck.Gauge: a film gauge, num frames in every den feet, and the feet+frames
// of frame numbers under it, both ways (CK_FeetFrames.h), scalar and
// vectorised.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <string>

#include "CK_FeetFrames.h"
#include "CK_Names.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "parts.h"
#include "records.h"
#include "vectorised.h"

namespace ck::python {
namespace {

// The name of a named gauge, the library's (CK_GaugeTable: the text
// CK_GaugeParse reads for it), or null.
const char* NameOf(const CK_Gauge& gauge) {
  // Scans the library's table in order, so the first entry with the ratio gives the name. The two
  // fields are compared as they stand, with no cross-multiplying: this works because a gauge is
  // kept in lowest terms, so 128/6 has become 64/3 before it gets here.
  size_t count = 0;
  const CK_NamedRatio* gauges = CK_GaugeTable(&count);
  for (size_t i = 0; i < count; ++i) {
    if (gauges[i].num == gauge.num && gauges[i].den == gauge.den) {
      return gauges[i].name;
    }
  }
  // Null is the normal answer for a gauge without a name; Text and Repr then fall back to the
  // numbers.
  return nullptr;
}

// The gauge's name, else "num/den", or "num" for a whole number of frames
// a foot: a text ck.Gauge reads back to this gauge.
std::string Text(const CK_Gauge& gauge) {
  // The name wins over the numbers: 64/3 gives "35mm-3perf", while 50/3, which has no name, gives
  // "50/3" and 24/1 gives "24". The gauge is not checked first, so an instance made by __new__
  // alone can still be printed, as "0/0".
  if (const char* name = NameOf(gauge)) return name;
  if (gauge.den == 1) return std::to_string(gauge.num);
  return std::to_string(gauge.num) + "/" + std::to_string(gauge.den);
}

// Writes a call that one of the two constructors takes: the quoted name for FromOne, or two ints
// for FromInts. Unlike Text it writes a den of 1 as well, so 24 frames a foot is "ck.Gauge(24,
// 1)".
std::string Repr(const CK_Gauge& gauge) {
  if (const char* name = NameOf(gauge)) {
    return std::string("ck.Gauge('") + name + "')";
  }
  return "ck.Gauge(" + std::to_string(gauge.num) + ", " +
         std::to_string(gauge.den) + ")";
}

// Checks the gauge a method is called on, before any frame or text is
// looked at: ck.ArgumentError (BAD_GAUGE) for the 0/0 of an instance made
// by __new__ alone (see records.h).
void CheckGauge(const CK_Gauge& gauge) {
  // Only the code of CK_GaugeMake matters here: `made` is thrown away and the caller's record
  // stays as it is.
  CK_Gauge made{};
  Check(CK_GaugeMake(gauge.num, gauge.den, &made));
}

// num frames in den feet, two ints: BAD_GAUGE beyond 64 bits, as for any
// ratio that is no gauge.
CK_Gauge FromInts(py::handle num, py::handle den) {
  // Both ints are read into 64-bit values before the library sees them, and CK_GaugeMake then
  // reduces and judges the ratio: 128 and 6 make 64/3.
  long long n = 0;
  long long d = 0;
  const long long low = std::numeric_limits<long long>::min();
  const long long high = std::numeric_limits<long long>::max();
  // Both arguments are tested for floats before either is converted, so a float den is a TypeError
  // even when num is beyond 64 bits.
  for (const py::handle value : {num, den}) {
    if (PyFloat_Check(value.ptr())) {
      ThrowTypeError("a gauge's frames and feet are ints, not floats");
    }
  }
  CK_Gauge gauge{};
  // IntArgument returns false for an int beyond 64 bits, and that becomes CK_ErrBadGauge rather
  // than an overflow. The && stops at the first such number, so den is not converted when num is
  // already too large, and CK_GaugeMake runs only when both n and d were filled.
  const int32_t code =
      IntArgument(num, low, high, &n) && IntArgument(den, low, high, &d)
          ? CK_GaugeMake(n, d, &gauge)
          : CK_ErrBadGauge;
  Check(code);
  return gauge;
}

CK_Gauge Parse(py::handle text) {
  // The view may point into an encoded copy that it owns itself, so it has to stay in scope until
  // CK_GaugeParse has returned.
  const TextView view = TextArgument(text);
  CK_Gauge gauge{};
  size_t offset = 0;
  // The code is taken in a statement of its own because the context below reads `offset`, which
  // this call writes. With Subject::kGaugeText any failure becomes a ck.ParseError that carries
  // the caller's own text object.
  const int32_t code = CK_GaugeParse(view.data, view.length, &gauge, &offset);
  Check(code, Context(Subject::kGaugeText, text, offset));
  return gauge;
}

// Gauge(gauge): a name or ratio text, a ck.Gauge, an int of frames a foot
// or a numbers.Rational of frames a foot (Fraction(64, 3)).
CK_Gauge FromOne(py::handle gauge) {
  // A ck.Gauge is copied, but checked first, so the 0/0 of an instance made by __new__ alone
  // cannot be passed on through the constructor.
  if (py::isinstance<CK_Gauge>(gauge)) {
    const auto given = gauge.cast<CK_Gauge>();
    CheckGauge(given);
    return given;
  }
  if (PyUnicode_Check(gauge.ptr()) || PyBytes_Check(gauge.ptr())) {
    return Parse(gauge);
  }
  // An int is a whole number of frames in one foot: 16 becomes 16/1. A bool passes PyLong_Check
  // too, so True reads as 1.
  if (PyLong_Check(gauge.ptr())) return FromInts(gauge, py::int_(1));
  // Fraction(64, 3) goes on as the ints 64 and 3, with the same range checks as Gauge(64, 3). A
  // float is kept out here and falls through to the TypeError below.
  if (!PyFloat_Check(gauge.ptr()) && IsExactNumber(gauge)) {
    return FromInts(gauge.attr("numerator"), gauge.attr("denominator"));
  }
  ThrowTypeError(
      "expected a gauge's name or ratio (\"35mm-3perf\", \"64/3\"), a "
      "ck.Gauge, or ints of frames and feet, not " +
      TypeName(gauge));
}

// The gauge of a pickle's state, (num, den): as Gauge(num, den).
CK_Gauge FromState(const py::tuple& state) {
  // The size is checked before the two items are read. The values then go through FromInts, so a
  // state written by hand meets the same checks as a constructor call, and a state of (0, 0) is
  // refused.
  if (state.size() != 2) {
    throw py::type_error("a ck.Gauge's state is (num, den)");
  }
  return FromInts(state[0], state[1]);
}

// The order num, den is what FromState reads back; __reduce__ and __getstate__ both use this
// tuple.
py::tuple State(const CK_Gauge& g) { return py::make_tuple(g.num, g.den); }

// The record of an instance made by __new__ alone: 0/0, no gauge.
CK_Gauge NoGauge() { return CK_Gauge{0, 0}; }

// A foot number: an int within 64 bits, else OUT_OF_RANGE in the words of
// a foot.
int64_t FootArgument(py::handle foot) {
  // Floats are refused before IntArgument so that the message speaks of a foot number.
  if (PyFloat_Check(foot.ptr())) {
    throw py::type_error("a foot number is an int, not a float");
  }
  long long value = 0;
  // Only the 64-bit range is tested here, and negative feet pass. Whether the foot's first frame
  // fits as well is left to CK_GaugeFootStart: at 16 frames a foot, foot 2**60 is a valid int but
  // would start at frame 2**64.
  if (!IntArgument(foot, std::numeric_limits<long long>::min(),
                   std::numeric_limits<long long>::max(), &value)) {
    Raise(CK_ErrOutOfRange, Context(Subject::kFoot));
  }
  return value;
}

// The per-row step that Labels hands to LabelsOf. It holds a pointer, not a copy, so the gauge
// must outlive the call, and it touches no Python object, as the loop runs without the GIL.
struct FeetFramesWriter {
  const CK_Gauge* gauge;
  int32_t operator()(int64_t frame, char* text, size_t size,
                     size_t* length) const {
    return CK_FeetFramesText(gauge, frame, text, size, length);
  }
};

// The reading counterpart for FramesOfTexts, under the same two rules: the gauge must outlive it,
// and no Python object may be used inside. It also reports the byte offset at which a text was
// refused.
struct FeetFramesParser {
  const CK_Gauge* gauge;
  int32_t operator()(const char* text, size_t length, int64_t* frame,
                     size_t* offset) const {
    return CK_FeetFramesParse(gauge, text, length, frame, offset);
  }
};

static_assert(CK_kFeetFramesTextMax <= kLabelTextMax,
              "the engine's buffer holds every feet+frames text");

// At 35 mm 3-perf foot 2 starts at floor(2 * 64 / 3) = 42, so frame 43 gives "0002+01". The str is
// built from the length the library reports. Check may take the call directly, since this context
// reads none of its outputs.
py::str FeetFrames(const CK_Gauge& g, py::handle frame) {
  CheckGauge(g);
  char text[CK_kFeetFramesTextMax];
  size_t length = 0;
  Check(CK_FeetFramesText(&g, FrameArgument(frame), text, sizeof text, &length),
        Context(Subject::kFrame));
  return {text, length};
}

// The inverse of FeetFrames. At 35 mm 3-perf "0001+20" is 21 + 20 = 41, but "0001+21" is refused
// because foot 1 holds 21 frames, while "0002+21" is frame 63 because foot 2 holds 22.
int64_t Frame(const CK_Gauge& g, py::handle text) {
  CheckGauge(g);
  const TextView view = TextArgument(text);
  int64_t frame = 0;
  size_t offset = 0;
  // The code first: the context reads the offset the call writes.
  const int32_t code =
      CK_FeetFramesParse(&g, view.data, view.length, &frame, &offset);
  Check(code, Context(Subject::kText, text, offset));
  return frame;
}

py::object Parts(const CK_Gauge& g, py::handle frame) {
  CheckGauge(g);
  CK_FeetFrames parts{};
  Check(CK_FrameToFeetFrames(&g, FrameArgument(frame), &parts),
        Context(Subject::kFrame));
  return FeetFramesPartsObject(parts);
}

int64_t FrameOfParts(const CK_Gauge& g, py::handle parts) {
  CheckGauge(g);
  const CK_FeetFrames in = FeetFramesPartsArgument(parts);
  int64_t frame = 0;
  // The input is numbers, not text, so the subject is kFrame: even a PARSE_FIELD_RANGE code ends
  // as a ck.ArgumentError, with the library's message. Only CK_ErrOutOfRange gets the words about
  // frame numbers.
  Check(CK_FeetFramesToFrame(&g, &in, &frame), Context(Subject::kFrame));
  return frame;
}

// The first frame of a foot and the frames it holds.
void Foot(const CK_Gauge& g, py::handle foot, int64_t* start, int32_t* length) {
  // One library call yields both values, so foot_start and foot_length accept and refuse the same
  // feet. For foot 2 at 35 mm 3-perf the start is 42 and the length is 64 - 42 = 22.
  CheckGauge(g);
  Check(CK_GaugeFootStart(&g, FootArgument(foot), start, length),
        Context(Subject::kFoot));
}

py::object Labels(const CK_Gauge& g, py::handle frames, py::handle errors,
                  py::handle dtype, py::handle out) {
  // Checked once, outside the loop, so a bad gauge is raised even for an empty array or with
  // errors="coerce", and is not taken for the failure of a row.
  CheckGauge(g);
  return LabelsOf(FeetFramesWriter{&g}, frames, errors, dtype, out);
}

py::object Frames(const CK_Gauge& g, py::handle texts, py::handle errors) {
  CheckGauge(g);
  // Subject::kText makes a refused row a ck.ParseError, as in the scalar Frame.
  return FramesOfTexts(FeetFramesParser{&g}, texts, errors, Subject::kText);
}

// Comparing fields is enough because gauges are in lowest terms: Gauge(128, 6) and Gauge(64, 3)
// both hold 64 and 3.
bool Equal(const CK_Gauge& a, const CK_Gauge& b) {
  return a.num == b.num && a.den == b.den;
}

// The names and ratios in this text are written by hand, whereas the constants and ck.GAUGES are
// built from CK_GaugeTable in BindFilm; a change to the table has to be carried over here.
constexpr const char* kGaugeDoc =
    R"doc(A film gauge: num frames in every den feet, in lowest terms.

Gauge("35mm-3perf"), Gauge("16mm"), Gauge("64/3"), Gauge(64, 3), Gauge(16)
and Gauge(Fraction(64, 3)) are gauges. The names, in any case, are
"35mm-4perf" (also "35mm", 16 frames a foot), "35mm-3perf" (64/3),
"35mm-2perf" (32), "16mm" (40), "65mm-5perf" (also "65mm", 64/5) and
"65mm-8perf" (8), the constants ck.GAUGE_35MM_4PERF ... ck.GAUGE_65MM_8PERF;
ck.GAUGES lists the names. A gauge holds from 1 to 1000000 frames a foot
(at least one frame in every foot, and no more than 1000000 frames in its
den feet).

Foot i starts at frame floor(i * num / den): 35 mm 3-perf has feet of 21,
21 and 22 frames. Feet+frames text is the feet with at least four digits,
'+', and the frames with at least two ("0001+08" for frame 24 at 16 a
foot); a negative frame number is a '-' before its magnitude's
("-0000+01").

Raises ck.ParseError for a text that names no gauge ("not a film gauge at
byte 0: write 35mm, 35mm-3perf, 16mm, 16 or 64/3"; BAD_GAUGE for a ratio
that is no gauge), ck.ArgumentError (BAD_GAUGE) for numbers that make no
gauge, TypeError for floats and other types.)doc";

}  // namespace

void BindFilm(py::module_& module) {
  py::class_<CK_Gauge> cls(module, "Gauge", kGaugeDoc);
  // Gives an instance made by __new__ alone the 0/0 record of NoGauge, which the methods that
  // compute with a gauge refuse through CheckGauge.
  HoldEmptyRecords<CK_Gauge, &NoGauge>(cls);
  DefConstructor(cls, "__init__", &FromOne, py::arg("gauge"));
  DefConstructor(cls, "__init__", &FromInts, py::arg("num"), py::arg("den"));
  // num and den have no setters; __hash__ below is computed from them and relies on their staying
  // put.
  cls.def_property_readonly(
         "num", [](const CK_Gauge& g) { return g.num; },
         "Frames in den feet (lowest terms).")
      .def_property_readonly(
          "den", [](const CK_Gauge& g) { return g.den; },
          "Feet that hold num frames (lowest terms).")
      .def_property_readonly(
          "text", &Text,
          "The gauge's name when it is a named gauge (\"35mm-3perf\"),\n"
          "else \"num/den\", or \"num\" for a whole number of frames a\n"
          "foot: a text ck.Gauge reads back to this gauge.")
      .def("feet_frames", &FeetFrames, py::arg("frame"),
           "The feet+frames text of a frame number: \"0001+08\" for 24 at\n"
           "16 frames a foot, \"-0000+01\" for -1. Raises ck.ArgumentError\n"
           "(OUT_OF_RANGE) for ck.NO_FRAME or an int beyond 64 bits.")
      .def("frame", &Frame, py::arg("text"),
           "The frame number a feet+frames text (str or bytes) names: an\n"
           "optional sign, feet, '+', frames, each of any number of\n"
           "digits. Raises ck.ParseError with the code and the byte offset\n"
           "of the first offending byte: PARSE_EMPTY, PARSE_MALFORMED,\n"
           "PARSE_FIELD_RANGE (frames at or beyond the foot's length),\n"
           "PARSE_TOO_LARGE (a frame beyond 64 bits).")
      .def("parts", &Parts, py::arg("frame"),
           "A frame number's feet+frames taken apart, as a\n"
           "ck.FeetFramesParts(negative, feet, frames): those of the\n"
           "magnitude, and the sign. Raises as feet_frames does.")
      .def("frame_of_parts", &FrameOfParts, py::arg("parts"),
           "The frame number of feet+frames given as a ck.FeetFramesParts\n"
           "(or a tuple (negative, feet, frames)). Raises\n"
           "ck.ArgumentError: PARSE_FIELD_RANGE (feet or frames below 0,\n"
           "frames at or beyond the foot's length, negative other than\n"
           "0 or 1), OUT_OF_RANGE (a frame beyond 64 bits); TypeError for\n"
           "anything but such a tuple of ints.")
      .def(
          "foot_start",
          [](const CK_Gauge& g, py::handle foot) {
            // The library writes start and length together; the length is dropped here, and
            // foot_length drops the start.
            int64_t start = 0;
            int32_t length = 0;
            Foot(g, foot, &start, &length);
            return start;
          },
          py::arg("foot"),
          "The first frame of foot `foot`, floor(foot * num / den).\n"
          "Raises ck.ArgumentError (OUT_OF_RANGE) for a foot that starts\n"
          "beyond the frames of 64 bits, or an int beyond 64 bits.")
      .def(
          "foot_length",
          [](const CK_Gauge& g, py::handle foot) {
            int64_t start = 0;
            int32_t length = 0;
            Foot(g, foot, &start, &length);
            return length;
          },
          py::arg("foot"),
          "The frames foot `foot` holds: 21, 21 and 22 for feet 0, 1 and\n"
          "2 at 35 mm 3-perf. Raises as foot_start does.")
      .def("labels", &Labels, py::arg("frames"), py::arg("errors") = "raise",
           py::kw_only(), py::arg("dtype") = py::none(),
           py::arg("out") = py::none(),
           "The feet+frames texts of an array of frame numbers, as a NumPy\n"
           "array of the same shape: feet_frames() of every element, with\n"
           "the options of ck.TimecodeFormat.labels (errors=, dtype=\"S\"\n"
           "for bytes, out= for an array of the caller's). The loop runs\n"
           "without the GIL.")
      .def("frames", &Frames, py::arg("texts"), py::arg("errors") = "raise",
           "The frame numbers of many feet+frames texts, as an int64 array:\n"
           "frame() of every element, with the inputs and errors= of\n"
           "ck.TimecodeFormat.frames (ck.NO_FRAME in a coerced row). The\n"
           "loop runs without the GIL.")
      .def("__repr__", &Repr)
      .def("__str__", &Text)
      .def("__eq__",
           [](const CK_Gauge& a, py::handle b) -> py::object {
             // With NotImplemented Python tries the other operand and then falls back to identity,
             // so comparing a gauge with the str "16mm" gives False rather than an error.
             if (!py::isinstance<CK_Gauge>(b)) return NotImplemented();
             return py::bool_(Equal(a, b.cast<CK_Gauge>()));
           })
      .def("__ne__",
           [](const CK_Gauge& a, py::handle b) -> py::object {
             if (!py::isinstance<CK_Gauge>(b)) return NotImplemented();
             return py::bool_(!Equal(a, b.cast<CK_Gauge>()));
           })
      .def("__hash__",
           [](const CK_Gauge& g) {
             // Built from the same two fields that Equal compares, so equal gauges hash alike,
             // however they were spelled when made.
             return py::hash(py::make_tuple(g.num, g.den));
           })
      // Pickles as Gauge(num, den), at every protocol; __setstate__ fills
      // an instance made by __new__ alone from the same state, as for
      // ck.Rate.
      .def("__reduce__",
           [](py::handle self) {
             // Takes the type from self, so an instance of a subclass is rebuilt as that subclass,
             // by calling it with num and den.
             return py::make_tuple(py::type::of(self),
                                   State(self.cast<CK_Gauge>()));
           })
      .def("__getstate__", &State);
  DefConstructor(cls, "__setstate__", &FromState);

  // The named gauges are the library's, in its order: "35mm-3perf" is
  // ck.GAUGE_35MM_3PERF.
  py::list names;
  size_t count = 0;
  const CK_NamedRatio* gauges = CK_GaugeTable(&count);
  for (size_t i = 0; i < count; ++i) {
    // The py::cast needs CK_Gauge registered, so this loop comes after the class. The fields are
    // copied without CK_GaugeMake, which relies on the table being in lowest terms for a constant
    // to equal its constructed twin. The prefix also makes a valid identifier of a name that
    // starts with a digit.
    module.attr(("GAUGE_" + UpperSnake(gauges[i].name)).c_str()) =
        py::cast(CK_Gauge{gauges[i].num, gauges[i].den});
    // The list keeps the library's own spelling, which ck.Gauge reads, not the upper snake case of
    // the constants.
    names.append(gauges[i].name);
  }
  module.attr("GAUGES") = py::tuple(names);
}

}  // namespace ck::python
