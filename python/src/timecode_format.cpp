// ck.TimecodeFormat: how frames are labelled at a rate, made by one call
// (CK_TimecodeFormatInit) from a rate and options, with the scalar
// conversions: frame <-> label text, time <-> frame. The vectorised ones
// are in vectorised.cpp.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "CK_Timecode.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "parts.h"
#include "records.h"

namespace ck::python {
namespace {

// The flags of the keyword options. drop is None (the rate's choice, or
// the rate text's suffix), True or False; an explicit drop that contradicts
// the suffix is refused.
uint32_t OptionFlags(uint32_t suffix, py::handle drop, py::handle hoursName,
                     bool negative, bool allSemicolons) {
  // A suffix of 0 with drop left at None leaves both drop bits clear, and the choice then falls to
  // CK_TimecodeFormatInit, which sees the rate.
  uint32_t flags = suffix;
  if (!drop.is_none()) {
    // As the bool options take it: True, False, numpy.bool_, 0 or 1, ...
    py::detail::make_caster<bool> isDrop;
    // The second argument lets pybind11 convert through the type's own truth method instead of
    // taking True and False alone. A str has no such method, so drop="no" raises TypeError and is
    // not read as true.
    if (!isDrop.load(drop, true)) {
      ThrowTypeError("drop is True, False or None, not " + TypeName(drop));
    }
    const uint32_t chosen = py::detail::cast_op<bool>(isDrop)
                                ? CK_Timecode_DropFrame
                                : CK_Timecode_NonDrop;
    // For "29.97df" with drop=False the suffix is CK_Timecode_DropFrame and chosen is
    // CK_Timecode_NonDrop, so the call is refused. With drop=True the two agree, and repeating the
    // choice does no harm.
    if (suffix != 0 && suffix != chosen) {
      Raise(CK_ErrBadFlags,
            Context("drop= contradicts the rate text's \"df\" or \"ndf\" "
                    "suffix"));
    }
    // Assigned, not or-ed: at this point the suffix is 0 or the same bit, so one drop bit is set
    // and the two never occur together. The option bits below are then added to it.
    flags = chosen;
  }
  const std::string hours = NameArgument(hoursName, "hours");
  if (hours == "run-on") {
    // Wrapping has no bit of its own. A clear CK_Timecode_RunOnHours means "wrap", and Hours()
    // reads it back that way, so the branch for "wrap" sets nothing.
    flags |= CK_Timecode_RunOnHours;
  } else if (hours != "wrap") {
    const std::string words =
        "hours is \"wrap\" or \"run-on\", not " + ReprOf(hoursName);
    Raise(CK_ErrBadFlags, Context(words));
  }
  if (negative) flags |= CK_Timecode_AllowNegative;
  if (allSemicolons) flags |= CK_Timecode_AllSemicolons;
  return flags;
}

// Turns the Python arguments into a finished record. A failing Check throws before the return, so
// a format the initialiser refused never reaches an instance.
CK_TimecodeFormat Construct(py::handle rate, py::handle drop, py::handle hours,
                            bool negative, bool allSemicolons) {
  uint32_t suffix = 0;
  // Has to run before OptionFlags, because it fills suffix from the rate text. A rate that cannot
  // be read is therefore reported ahead of a bad option.
  const CK_Rate exact = RateArgument(rate, &suffix);
  CK_TimecodeFormat format{};
  // With drop=None and no suffix neither drop bit goes in. IsDrop, Repr and __reduce__ later read
  // the choice from format.flags, so they depend on the flags the initialiser leaves there, not on
  // those passed to it.
  Check(CK_TimecodeFormatInit(
      &format, &exact,
      OptionFlags(suffix, drop, hours, negative, allSemicolons)));
  return format;
}

// The options a ck.TimecodeFormat can be made with.
constexpr uint32_t kOptionFlags =
    CK_Timecode_DropFrame | CK_Timecode_NonDrop | CK_Timecode_RunOnHours |
    CK_Timecode_AllowNegative | CK_Timecode_AllSemicolons;

// The format of the pickle state of earlier versions, (rate, flags).
CK_TimecodeFormat FromState(const py::tuple& state) {
  // The size is tested first, so an empty tuple is refused before state[0] is touched. Testing the
  // type before the cast gives this message in place of pybind11's cast error.
  if (state.size() != 2 || !py::isinstance<CK_Rate>(state[0])) {
    throw py::type_error("a ck.TimecodeFormat's state is (rate, flags)");
  }
  const auto rate = state[0].cast<CK_Rate>();
  long long flags = 0;
  // The range check comes first, so the narrowing to 32 bits loses nothing. It is not enough
  // alone, since a number below the mask can still hold a bit outside it: with a mask of binary
  // 101, the value 2 is in range but is no option.
  if (!IntArgument(state[1], 0, kOptionFlags, &flags) ||
      (static_cast<uint32_t>(flags) & ~kOptionFlags) != 0) {
    Raise(CK_ErrBadFlags);
  }
  CK_TimecodeFormat format{};
  // The state holds only the rate and flags, so the initialiser must run again to fill the other
  // fields, such as fps, frameDigits and framesPerDay.
  Check(CK_TimecodeFormatInit(&format, &rate, static_cast<uint32_t>(flags)));
  return format;
}

// The order is the one FromState reads. __reduce__ returns a call and no state, so pickling a
// format does not go through this tuple.
py::tuple State(const CK_TimecodeFormat& f) {
  return py::make_tuple(f.rate, f.flags);
}

// The record of an instance made by __new__ alone: zeros, which the library
// refuses as a format never made by its initialiser (CK_ErrBadFormat).
CK_TimecodeFormat NoFormat() { return CK_TimecodeFormat{}; }

// This and the three readers below only test a bit and do not check the format. On an instance
// made by __new__ alone, whose flags are 0, they answer False or "wrap" and raise nothing.
bool IsDrop(const CK_TimecodeFormat& f) {
  return (f.flags & CK_Timecode_DropFrame) != 0;
}
// The two spellings must stay the ones OptionFlags accepts, because __reduce__ hands this result
// back to the constructor as hours=.
const char* Hours(const CK_TimecodeFormat& f) {
  return (f.flags & CK_Timecode_RunOnHours) != 0 ? "run-on" : "wrap";
}
bool Negative(const CK_TimecodeFormat& f) {
  return (f.flags & CK_Timecode_AllowNegative) != 0;
}
bool AllSemicolons(const CK_TimecodeFormat& f) {
  return (f.flags & CK_Timecode_AllSemicolons) != 0;
}

// Shows the choice made, not the argument given: a format made from "29.97" with drop left out
// prints drop=True. all_semicolons appears only when set, which is right as long as the
// constructor's default stays False.
std::string Repr(const CK_TimecodeFormat& f) {
  std::string text = "ck.TimecodeFormat(" + RateRepr(f.rate) +
                     ", drop=" + (IsDrop(f) ? "True" : "False") + ", hours='" +
                     Hours(f) +
                     "', negative=" + (Negative(f) ? "True" : "False");
  if (AllSemicolons(f)) text += ", all_semicolons=True";
  return text + ")";
}

py::str Label(const CK_TimecodeFormat& f, py::handle frame) {
  char text[CK_kTimecodeTextMax];
  size_t length = 0;
  Check(CK_TimecodeText(&f, FrameArgument(frame), text, sizeof text, &length),
        Context(Subject::kFrame));
  // Built from the length the library reports, without looking for a terminator. The characters
  // are copied into the Python str, so the local buffer may go away on return.
  return {text, length};
}

// The inverse of Label. The format is checked before the text is converted, so an unusable format
// is reported first, whatever the text is.
int64_t Frame(const CK_TimecodeFormat& f, py::handle text) {
  CheckFormat(f);
  // Kept in a named variable so that the view outlives the parse, which reads through its data
  // pointer. The offset counts bytes from the start of that data, not characters of the str.
  const TextView view = TextArgument(text);
  int64_t frame = 0;
  size_t offset = 0;
  // The code first: the context reads the offset the call writes.
  const int32_t code =
      CK_TimecodeParse(&f, view.data, view.length, &frame, &offset);
  Check(code, Context(Subject::kText, text, offset));
  return frame;
}

int64_t FrameOf(const CK_TimecodeFormat& f, py::handle time,
                py::handle rounding) {
  // The library call below gets the rate alone and cannot tell whether the format was ever
  // initialised, so the check has to be made here.
  CheckFormat(f);
  const CK_Time exact = TimeArgument(time);
  int64_t frame = 0;
  // Neither the hours nor the negative option plays a part: the frame may be negative or lie
  // beyond one day. At 29.97, Time(1, 2) falls at 14.985 frames, so "floor" gives 14 and "ceil"
  // 15; Time(-1, 2) gives -15 with "floor" and -14 with "toward-zero".
  Check(CK_TimeToFrame(&f.rate, &exact, RoundingArgument(rounding), &frame));
  return frame;
}

CK_Time TimeOf(const CK_TimecodeFormat& f, py::handle frame) {
  CheckFormat(f);
  CK_Time time{};
  Check(CK_FrameToTime(&f.rate, FrameArgument(frame), &time));
  return time;
}

// The same label as Label gives, as numbers. At 29.97 drop-frame, frame 1799 is 0, 0, 59, 29 and
// frame 1800 is 0, 1, 0, 2, since frames 0 and 1 of that minute are skipped.
py::object Parts(const CK_TimecodeFormat& f, py::handle frame) {
  CheckFormat(f);
  CK_TimecodeLabel label{};
  Check(CK_TimecodeFrameToLabel(&f, FrameArgument(frame), &label),
        Context(Subject::kFrame));
  return LabelPartsObject(label);
}

// At 29.97 drop-frame the fields 0, 1, 0, 2 count 60 * 30 + 2 = 1802 labels, less the 2 skipped,
// which is frame 1800. The fields 0, 1, 0, 0 name a skipped label and are refused.
int64_t FrameOfParts(const CK_TimecodeFormat& f, py::handle parts) {
  CheckFormat(f);
  const CK_TimecodeLabel label = LabelPartsArgument(parts);
  int64_t frame = 0;
  Check(CK_TimecodeLabelToFrame(&f, &label, &frame), Context(Subject::kFrame));
  return frame;
}

using StepFunction = int32_t (*)(const CK_TimecodeFormat*,
                                 const CK_TimecodeLabel*, CK_TimecodeLabel*);

// The label next to parts, after or before it.
template <StepFunction step>
py::object Step(const CK_TimecodeFormat& f, py::handle parts) {
  // The direction is a template argument, so each instantiation is an ordinary function of the
  // format and parts that can be bound as a method. The whole format is passed on, as both the
  // skipped labels and the wrap at midnight depend on its flags.
  CheckFormat(f);
  const CK_TimecodeLabel label = LabelPartsArgument(parts);
  CK_TimecodeLabel next{};
  Check(step(&f, &label, &next), Context(Subject::kFrame));
  return LabelPartsObject(next);
}

// Shown by Python's help() as the class text. The signature in it is written by hand, so a change
// to the argument names or defaults in BindTimecodeFormat has to be repeated here.
constexpr const char* kFormatDoc =
    R"doc(How frames are labelled as timecode at an exact rate.

TimecodeFormat(rate, *, drop=None, hours="wrap", negative=True,
all_semicolons=False):
  rate            a ck.Rate, a rate text ("29.97", "29.97df", "30000/1001"),
                  an int or a fractions.Fraction.
  drop            True for drop-frame labels, False for non-drop, None for
                  the text's "df"/"ndf" suffix, else drop-frame where the
                  rate has it and non-drop elsewhere. Drop-frame exists at
                  n x 29.97 for a whole n alone (n x 30000/1001: 29.97,
                  59.94, 119.88, 239.76, ...; and n x 2997/100); 30, 60,
                  30.01, 29.98, 29.5, 59.9, 23.976 ... are non-drop, and
                  drop=True (or "df") there is refused (NO_DROP_FRAME).
  hours           "wrap": positions, a 24-hour clock both ways (hours 0 to
                  23): a day's frames on come round to 00:00:00:00, and
                  the frames before 0 are the day before's. "run-on":
                  durations, whose hours go on beyond 23 and whose
                  negative labels carry a '-'.
  negative        True: negative frames are allowed. With hours="wrap"
                  they show on the clock, with no sign (frame -1 is
                  "23:59:59;29" at 29.97), and a signed label reads as the
                  clock counted back from midnight ("-00:00:00;01" is
                  frames_per_day - 1); with hours="run-on" frame -1 is
                  "-00:00:00;01" and reads back as -1. False: a negative
                  frame or a signed label is refused (NEGATIVE).
  all_semicolons  drop-frame text with ';' between every field
                  ("00;01;00;02") in place of "00:01:00;02".

The defaults make positions: TimecodeFormat("29.97") labels frame -1
"23:59:59;29". For durations pass hours="run-on".

Labels are HH:MM:SS:FF (';' before the frames for drop-frame, a leading
'-' for a negative duration), frames with as many digits as the rate
needs ("00:00:00:119" at 120). Frame numbers are ints from -(2**63 - 1)
to 2**63 - 1.

Raises ck.ArgumentError (BAD_RATE, NO_DROP_FRAME, BAD_FLAGS) and
ck.ParseError for a rate text that does not read (NO_DROP_FRAME at the
suffix for a "df" at a rate without drop-frame).)doc";

}  // namespace

// Gives the class object back so that the caller can go on adding methods to the same class.
py::class_<CK_TimecodeFormat> BindTimecodeFormat(py::module_& module) {
  py::class_<CK_TimecodeFormat> cls(module, "TimecodeFormat", kFormatDoc);
  // Lets __setstate__ work on older pickles, which create the instance through __new__ before any
  // rate or flags are known.
  HoldEmptyRecords<CK_TimecodeFormat, &NoFormat>(cls);
  // Names are matched to Construct's parameters by position. The last two are both bool, so
  // swapping them would still compile and silently exchange the options. The keyword-only marker
  // is what makes __reduce__ need functools.partial.
  DefConstructor(cls, "__init__", &Construct, py::arg("rate"), py::kw_only(),
                 py::arg("drop") = py::none(), py::arg("hours") = "wrap",
                 py::arg("negative") = true, py::arg("all_semicolons") = false);
  cls.def_property_readonly(
         "rate", [](const CK_TimecodeFormat& f) { return f.rate; },
         "The exact rate, a ck.Rate.")
      .def_property_readonly("drop", &IsDrop,
                             "Whether the labels are drop-frame.")
      .def_property_readonly("hours", &Hours, "\"wrap\" or \"run-on\".")
      .def_property_readonly("negative", &Negative,
                             "Whether negative frames are shown.")
      .def_property_readonly("all_semicolons", &AllSemicolons,
                             "Whether drop-frame text has ';' everywhere.")
      .def_property_readonly(
          "fps", [](const CK_TimecodeFormat& f) { return f.fps; },
          "Labels per second: 30 n at n x 29.97 (30 at 29.97, 510 at\n"
          "509.49), else the rate rounded, halves up (24 at 23.976).")
      .def_property_readonly(
          "frame_digits",
          [](const CK_TimecodeFormat& f) { return f.frameDigits; },
          "Digits of the frames field: 2, or 3 above 100 fps.")
      .def_property_readonly(
          "frames_per_day",
          [](const CK_TimecodeFormat& f) { return f.framesPerDay; },
          "Frames in 24 hours of labels: the length of the clock's day,\n"
          "where positions wrap.")
      .def("label", &Label, py::arg("frame"),
           "The label text of a frame number: label(1800) is\n"
           "\"00:01:00;02\" at 29.97 drop-frame. With hours=\"wrap\" it\n"
           "is the frame's place on the 24-hour clock: label(-1) is\n"
           "\"23:59:59;29\", as is label(frames_per_day - 1). With\n"
           "hours=\"run-on\" a negative frame's label has a '-'. Raises\n"
           "ck.ArgumentError (NEGATIVE) for a negative frame when\n"
           "negative=False, and (OUT_OF_RANGE) for ck.NO_FRAME or an int\n"
           "beyond 64 bits.")
      .def("frame", &Frame, py::arg("text"),
           "The frame number of a label text (str or bytes). Reads what\n"
           "label writes, any of : ; . , as separators, fields from the\n"
           "right (\"12\" is frame 12, \"01:00\" one second) and a leading\n"
           "sign: with hours=\"wrap\" every label reads as its frame of the\n"
           "day, 0 to frames_per_day - 1, and a signed one counts back from\n"
           "midnight (\"-00:00:00;01\" is frames_per_day - 1); with\n"
           "hours=\"run-on\" it is minus its magnitude's frame. Raises\n"
           "ck.ParseError with the code and the byte offset of the first\n"
           "offending byte (a str holding a lone surrogate is read as its\n"
           "\"surrogatepass\" UTF-8, and refused there): a label drop-frame\n"
           "skips (PARSE_NO_SUCH_LABEL), a field out of range\n"
           "(PARSE_FIELD_RANGE), text not of that form (PARSE_MALFORMED), a\n"
           "signed label when negative=False (NEGATIVE), ...")
      .def("parts", &Parts, py::arg("frame"),
           "A frame's label taken apart, as a ck.LabelParts(negative,\n"
           "hours, minutes, seconds, frames): label(1800) is\n"
           "LabelParts(False, 0, 1, 0, 2) at 29.97. Raises as label() does.")
      .def("frame_of_parts", &FrameOfParts, py::arg("parts"),
           "The frame a label given as a ck.LabelParts (or a tuple of its\n"
           "five fields) names: the inverse of parts(); with\n"
           "hours=\"wrap\" a frame of the day. Raises ck.ArgumentError:\n"
           "PARSE_FIELD_RANGE (a field out of range), PARSE_NO_SUCH_LABEL\n"
           "(a label drop-frame skips), NEGATIVE (a negative label where\n"
           "negatives are refused), OUT_OF_RANGE (a frame beyond 64 bits);\n"
           "TypeError for anything but such a tuple of ints.")
      .def("next_parts", &Step<&CK_TimecodeNextLabel>, py::arg("parts"),
           "The first valid label after parts, in frame order: after a\n"
           "label drop-frame skips, the first label after it. Wraps from\n"
           "23:59:59 to 00:00:00:00 with hours=\"wrap\". Raises as\n"
           "frame_of_parts does (but not for a skipped label), and\n"
           "OUT_OF_RANGE after the last frame.")
      .def("previous_parts", &Step<&CK_TimecodePreviousLabel>, py::arg("parts"),
           "The last valid label before parts, in frame order; before\n"
           "00:00:00:00 the day's last label with hours=\"wrap\". Raises\n"
           "as next_parts does, and NEGATIVE before 00:00:00:00 where\n"
           "hours run on and negatives are refused.")
      .def("frame_of", &FrameOf, py::arg("time"), py::arg("rounding") = "floor",
           "The frame of a time (ck.Time, int or Fraction seconds), exactly:\n"
           "rounding \"floor\" (the frame that holds it: positions),\n"
           "\"ceil\" (the first frame starting at or after it: durations),\n"
           "\"nearest\" (halfway away from zero), \"away-from-zero\" or\n"
           "\"toward-zero\". At 29.97, Time(1001, 30000) is frame 1.")
      .def("time_of", &TimeOf, py::arg("frame"),
           "The exact start of a frame, frame * den / num seconds, as a\n"
           "ck.Time in lowest terms. Raises ck.OverflowError when it does\n"
           "not fit, ck.ArgumentError (OUT_OF_RANGE) for an int beyond 64\n"
           "bits.")
      .def("__repr__", &Repr)
      .def("__eq__",
           [](const CK_TimecodeFormat& a, py::handle b) -> py::object {
             // For another type Python then tries the other operand's comparison and in the end
             // falls back to identity, so == with a stranger is False and raises nothing.
             if (!py::isinstance<CK_TimecodeFormat>(b)) {
               return NotImplemented();
             }
             const auto& f = b.cast<const CK_TimecodeFormat&>();
             // The initialiser is given nothing but the rate and flags, so the remaining fields
             // follow from these and need no comparison. A format made with drop=None equals one
             // made with the explicit drop it resolved to, when their flags match.
             return py::bool_(a.flags == f.flags && a.rate.num == f.rate.num &&
                              a.rate.den == f.rate.den);
           })
      .def("__hash__",
           [](const CK_TimecodeFormat& f) {
             // Built from the same three values that __eq__ compares, so equal formats hash alike.
             // A field that __eq__ ignores must not be added here.
             return py::hash(py::make_tuple(f.rate.num, f.rate.den, f.flags));
           })
      // Pickles as a call of the class with its options, at every protocol
      // (the options are keywords, which a pickle passes through
      // functools.partial); __setstate__ reads the pickles of earlier
      // versions (see ck.Time).
      .def("__reduce__",
           [](py::handle self) {
             // Looked up once and never released: a static py::object would drop its reference at
             // process exit, when the interpreter may already be gone.
             static const py::handle partial =
                 py::object(py::module_::import("functools").attr("partial"))
                     .release();
             const auto& f = self.cast<const CK_TimecodeFormat&>();
             // The type of self is used, so a subclass unpickles as itself. drop goes in as the
             // resolved True or False, not None, so loading repeats the choice and does not make
             // it afresh.
             const py::object make = partial(
                 py::type::of(self), py::arg("drop") = IsDrop(f),
                 py::arg("hours") = Hours(f), py::arg("negative") = Negative(f),
                 py::arg("all_semicolons") = AllSemicolons(f));
             // Unpickling calls make(rate), which is the class called with that rate and the
             // stored keywords. The rate travels as a ck.Rate, not a text, so no suffix can
             // contradict drop.
             return py::make_tuple(make, py::make_tuple(f.rate));
           })
      .def("__getstate__", &State);
  // Bound through the constructor helper because FromState returns a whole record, which has to be
  // placed in an instance that already exists.
  DefConstructor(cls, "__setstate__", &FromState);
  return cls;
}

}  // namespace ck::python
