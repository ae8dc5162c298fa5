// The time-address word (CK_TimecodeWord.h): a frame's label and its flags
// packed into 32 bits under a ck.TimecodeFormat and unpacked again, and the
// word's text both ways ("0x42000100").
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <string>

#include "CK_Names.h"
#include "CK_TimecodeWord.h"
#include "arguments.h"
#include "bindings.h"
#include "errors.h"
#include "parts.h"

namespace ck::python {
namespace {

// 4294967295, the upper bound that both WordArgument and FlagsArgument give IntArgument. It is a
// long long, like the value they read into, because a signed 32-bit type could not hold it.
constexpr long long kWordMax = std::numeric_limits<uint32_t>::max();

// A word: an int from 0 to 2**32 - 1, else OUT_OF_RANGE in the words of a
// word (TypeError for a float or a non-number).
uint32_t WordArgument(py::handle word) {
  // Floats are turned away before IntArgument sees them, so even a whole one such as 1.0 is a
  // TypeError with this message, whatever its value.
  if (PyFloat_Check(word.ptr())) {
    throw py::type_error("a time-address word is an int, not a float");
  }
  long long value = 0;
  if (!IntArgument(word, 0, kWordMax, &value)) {
    Raise(CK_ErrOutOfRange, Context(Subject::kWord));
  }
  // The cast drops no bits: a value that gets here has passed the 0 to kWordMax test above.
  return static_cast<uint32_t>(value);
}

// A word's flags (ck.WordFlag bits): an int from 0 to 2**32 - 1, else
// BAD_FLAGS, as for a bit the library does not know.
uint32_t FlagsArgument(py::handle flags) {
  if (PyFloat_Check(flags.ptr())) {
    throw py::type_error("a word's flags are an int, not a float");
  }
  long long value = 0;
  // Only the range is tested here. An int in range that sets an unknown bit passes, and the
  // library call that packs the word is left to refuse it.
  if (!IntArgument(flags, 0, kWordMax, &value)) Raise(CK_ErrBadFlags);
  return static_cast<uint32_t>(value);
}

// Checks run in a fixed order, format, frame, flags, then the library's own, so when several
// arguments are bad the error raised is that of the earliest.
uint32_t PackWord(const CK_TimecodeFormat& f, py::handle frame,
                  py::handle flags) {
  CheckFormat(f);
  const int64_t number = FrameArgument(frame);
  const uint32_t bits = FlagsArgument(flags);
  uint32_t word = 0;
  // The code is held because the context depends on number. In a 30 fps non-drop format whose
  // hours run on, frame 2592000 is 24:00:00:00 and is reported under kWordLabel; -2**63 is
  // reported under kFrame, as it has no label to speak of.
  const int32_t code = CK_TimecodeWordPack(&f, number, bits, &word);
  // CK_ErrOutOfRange is the frame -2**63, or a label of 24 hours or more.
  Check(code, Context(number == std::numeric_limits<int64_t>::min()
                          ? Subject::kFrame
                          : Subject::kWordLabel));
  return word;
}

// Packs from a label with no frame number involved, so unlike PackWord it has one subject for its
// context, the label.
uint32_t PackWordParts(const CK_TimecodeFormat& f, py::handle parts,
                       py::handle flags) {
  CheckFormat(f);
  const CK_TimecodeLabel label = LabelPartsArgument(parts);
  const uint32_t bits = FlagsArgument(flags);
  uint32_t word = 0;
  Check(CK_TimecodeWordPackLabel(&f, &label, bits, &word),
        Context(Subject::kWordLabel));
  return word;
}

// One library call fills the label, the frame and the flags together, so the three returned always
// describe the same word under the same format.
py::object UnpackWord(const CK_TimecodeFormat& f, py::handle word) {
  CheckFormat(f);
  const uint32_t bits = WordArgument(word);
  CK_TimecodeLabel label{};
  int64_t frame = 0;
  uint32_t flags = 0;
  Check(CK_TimecodeWordUnpack(&f, bits, &label, &frame, &flags));
  return WordContentsObject(frame, label, flags);
}

// Takes no format, since the text shows the bits and not their meaning: a word that UnpackWord
// refuses under some format can still be printed.
py::str WordText(py::handle word) {
  // This must stay an array: sizeof text below is the capacity given to the library, and on a
  // pointer it would be the pointer's size.
  char text[CK_kTimecodeWordTextMax];
  size_t length = 0;
  Check(CK_TimecodeWordText(WordArgument(word), text, sizeof text, &length));
  // The Python string copies its characters, so it outlives the local buffer.
  return {text, length};
}

uint32_t ParseWord(py::handle text) {
  const TextView view = TextArgument(text);
  uint32_t word = 0;
  size_t offset = 0;
  // The code first: the context reads the offset the call writes.
  const int32_t code =
      CK_TimecodeWordParse(view.data, view.length, &word, &offset);
  // C++ does not fix the order in which a call's arguments are evaluated. With the parse nested in
  // this call, the context could be built while offset was still 0.
  Check(code, Context(Subject::kWordText, text, offset));
  return word;
}

// The flags of a word by name, for ck.WordFlag: the library's
// (CK_WordFlagTable), in upper snake case (COLOUR_FRAME).
py::dict FlagNames() {
  py::dict names;
  size_t count = 0;
  const CK_NamedValue* flags = CK_WordFlagTable(&count);
  for (size_t i = 0; i < count; ++i) {
    // The string UpperSnake returns lives until the end of this statement, long enough for the
    // dict to make its own key from c_str(). If two names gave the same key, the later value would
    // replace the earlier.
    names[UpperSnake(flags[i].name).c_str()] = flags[i].value;
  }
  return names;
}

}  // namespace

// The functions whose first parameter is a format become methods of its class, with that parameter
// as self, which is why py::arg names start at the second. The two that need no format go on the
// module.
void BindWord(py::module_& module, py::class_<CK_TimecodeFormat>& format) {
  format
      .def("pack_word", &PackWord, py::arg("frame"), py::arg("flags") = 0,
           "The 32-bit time-address word of a frame's label, with flags\n"
           "(ck.WordFlag bits, 0 by default); the drop-frame flag is set\n"
           "for a drop-frame format, and above 30 fps the frames go in\n"
           "pairs (the field bit set for an odd frame). With hours=\"wrap\"\n"
           "a negative frame packs as the day before's label. Raises\n"
           "ck.ArgumentError: WORD_RATE (above 60 fps), BAD_FLAGS (an\n"
           "unknown bit, or FIELD_MARK above 30 fps), NEGATIVE (a negative\n"
           "frame where hours run on or negatives are refused),\n"
           "OUT_OF_RANGE (a label of 24 hours or more, ck.NO_FRAME, an int\n"
           "beyond 64 bits).")
      .def("pack_word_parts", &PackWordParts, py::arg("parts"),
           py::arg("flags") = 0,
           "The word of a label given as a ck.LabelParts (or a tuple\n"
           "(negative, hours, minutes, seconds, frames)), with flags; raises\n"
           "as pack_word does, and as frame_of_parts does for a label the\n"
           "format does not have.")
      .def("unpack_word", &UnpackWord, py::arg("word"),
           "What a word holds under this format: ck.WordContents(frame,\n"
           "parts, flags), frame the frame of the day its label names,\n"
           "parts a ck.LabelParts, flags a ck.WordFlag. A word that\n"
           "unpacks packs back to itself with those flags. Raises\n"
           "ck.ArgumentError: WORD_RATE, WORD_DIGIT (a digit no label has),\n"
           "NO_DROP_FRAME (the drop-frame flag at a rate without\n"
           "drop-frame), WORD_DROP_FLAG (the flag disagreeing with the\n"
           "format), PARSE_NO_SUCH_LABEL (a label drop-frame skips),\n"
           "OUT_OF_RANGE (a word beyond 0 to 2**32 - 1).");
  module
      .def("word_text", &WordText, py::arg("word"),
           "\"0x\" and the word's eight hexadecimal digits, upper case:\n"
           "word_text(0x42000100) is \"0x42000100\". Raises\n"
           "ck.ArgumentError (OUT_OF_RANGE) for a word beyond 0 to\n"
           "2**32 - 1.")
      .def("parse_word", &ParseWord, py::arg("text"),
           "The word a text (str or bytes) writes: an optional \"0x\" or\n"
           "\"0X\", then one to eight hexadecimal digits of either case.\n"
           "Raises ck.ParseError with the byte offset: PARSE_EMPTY,\n"
           "PARSE_MALFORMED, PARSE_TOO_LARGE (more than eight digits).");
  // Built once, when BindWord runs, from the library's own table, so a flag added there appears
  // here with no edit to this binding.
  module.attr("_WORD_FLAGS") = FlagNames();
}

}  // namespace ck::python
