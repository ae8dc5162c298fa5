#include "errors.h"

#include "CK_Timecode.h"
#include "CK_Timestamp.h"

namespace ck::python {
namespace {

enum class ErrorClass : uint8_t { kArgument, kOverflow, kParse, kZeroDivision };

// A rule of the table below: the exception a code raises for a subject, and
// the words of its message (null: the library's message). "{}" in the words
// stands for the byte offset of the text refused.
struct Rule {
  int32_t code;
  Subject subject;
  ErrorClass cls;
  const char* words;
};

// Matches every code, or every subject, in a rule.
constexpr int32_t kAnyCode = -1;
constexpr auto kAnySubject = static_cast<Subject>(0xFF);

constexpr const char* kRateWords =
    "not a frame rate at byte {}: write 25, 29.97, 29.97df or 30000/1001";
constexpr const char* kGaugeWords =
    "not a film gauge at byte {}: write 35mm, 35mm-3perf, 16mm, 16 or 64/3";
constexpr const char* kWordWords =
    "not a time-address word at byte {}: write 0x and one to eight "
    "hexadecimal digits, 0x42000100";

// The one table of the exceptions: the first rule that matches the code
// and the subject decides. Every refusal of a text is a ck.ParseError, so
// that it carries the text and the offset; of the rest only an exact result
// too large for its fields is an overflow (a ck.Time's 32 bits, a
// timestamp's or a frame's 64 bits, a common timebase's 32-bit terms;
// CK_ErrOutOfRange refuses an argument outside its domain in every call
// bound here, never a result), and only a division by a zero time a
// ZeroDivisionError.
constexpr Rule kRules[] = {
    {CK_ErrParseEmpty, Subject::kRateText, ErrorClass::kParse, kRateWords},
    {CK_ErrParseMalformed, Subject::kRateText, ErrorClass::kParse, kRateWords},
    {CK_ErrParseTooLarge, Subject::kRateText, ErrorClass::kParse,
     "a rate's numerator or denominator is beyond 32 bits (at byte {})"},
    {CK_ErrParseEmpty, Subject::kGaugeText, ErrorClass::kParse, kGaugeWords},
    {CK_ErrParseMalformed, Subject::kGaugeText, ErrorClass::kParse,
     kGaugeWords},
    {CK_ErrParseEmpty, Subject::kWordText, ErrorClass::kParse, kWordWords},
    {CK_ErrParseMalformed, Subject::kWordText, ErrorClass::kParse, kWordWords},
    {CK_ErrParseTooLarge, Subject::kWordText, ErrorClass::kParse,
     "a time-address word has at most eight hexadecimal digits (at byte {})"},
    {kAnyCode, Subject::kRateText, ErrorClass::kParse, nullptr},
    {kAnyCode, Subject::kGaugeText, ErrorClass::kParse, nullptr},
    {kAnyCode, Subject::kWordText, ErrorClass::kParse, nullptr},
    {kAnyCode, Subject::kText, ErrorClass::kParse, nullptr},
    {CK_ErrOutOfRange, Subject::kFrame, ErrorClass::kArgument,
     "not a frame number: frames lie within -9223372036854775807 to "
     "9223372036854775807 (ck.FRAME_MAX)"},
    {CK_ErrOutOfRange, Subject::kFoot, ErrorClass::kArgument,
     "the foot starts beyond the frames -9223372036854775807 to "
     "9223372036854775807 (ck.FRAME_MAX)"},
    {CK_ErrOutOfRange, Subject::kWord, ErrorClass::kArgument,
     "a time-address word is 32 bits: 0 to 4294967295 (0xFFFFFFFF)"},
    {CK_ErrOutOfRange, Subject::kWordLabel, ErrorClass::kArgument,
     "the label is 24 hours or more, which no time-address word holds (its "
     "hours run from 0 to 23)"},
    {FR_ErrOverflow, kAnySubject, ErrorClass::kOverflow, nullptr},
    {CK_ErrTimestampRange, kAnySubject, ErrorClass::kOverflow, nullptr},
    {CK_ErrNoCommonTimebase, kAnySubject, ErrorClass::kOverflow, nullptr},
    {FR_ErrDivByZero, kAnySubject, ErrorClass::kZeroDivision,
     "division by a zero time"},
    {kAnyCode, kAnySubject, ErrorClass::kArgument, nullptr},
};

const Rule& RuleOf(int32_t code, Subject subject) {
  for (const Rule& rule : kRules) {
    if ((rule.code == kAnyCode || rule.code == code) &&
        (rule.subject == kAnySubject || rule.subject == subject)) {
      return rule;
    }
  }
  return kRules[sizeof kRules / sizeof kRules[0] - 1];
}

struct ErrorClasses {
  py::handle parse;
  py::handle overflow;
  py::handle argument;
  py::handle where;
};

// Filled once at import and kept for the life of the process: the classes
// are owned by ck._errors, and holding strong references here keeps them
// valid even while the interpreter tears modules down.
ErrorClasses& Classes() {
  static ErrorClasses classes;
  return classes;
}

py::object IndexObject(py::handle index) {
  if (!index) return py::none();
  return py::reinterpret_borrow<py::object>(index);
}

// A message in UTF-8 as a str. The messages are the library's (ASCII) or
// made of reprs, which are valid UTF-8; should one not be, its bytes are
// shown with replacement characters rather than a second exception.
py::str MessageObject(std::string_view message) {
  PyObject* text = PyUnicode_DecodeUTF8(
      message.data(), static_cast<Py_ssize_t>(message.size()), "replace");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

// The words of a rule, with the offset in place of its "{}".
std::string Words(const char* words, size_t offset) {
  std::string message = words;
  const size_t at = message.find("{}");
  if (at != std::string::npos) message.replace(at, 2, std::to_string(offset));
  return message;
}

}  // namespace

void Raise(int32_t code, const Context& context) {
  const Rule& rule = RuleOf(code, context.subject);
  std::string message;
  if (!context.words.empty()) {
    message = context.words;
  } else if (rule.words != nullptr) {
    message = Words(rule.words, context.offset);
  } else {
    message = CodeMessage(code);
  }
  const ErrorClasses& classes = Classes();
  py::handle cls;
  py::object error;
  switch (rule.cls) {
    case ErrorClass::kZeroDivision:
      PyErr_SetObject(PyExc_ZeroDivisionError, MessageObject(message).ptr());
      throw py::error_already_set();
    case ErrorClass::kParse:
      cls = classes.parse;
      error = cls(code, MessageObject(message), context.offset,
                  IndexObject(context.text), IndexObject(context.index));
      break;
    case ErrorClass::kOverflow:
      cls = classes.overflow;
      error = cls(code, MessageObject(message), IndexObject(context.index));
      break;
    case ErrorClass::kArgument:
      cls = classes.argument;
      error = cls(code, MessageObject(message), IndexObject(context.index));
      break;
  }
  PyErr_SetObject(cls.ptr(), error.ptr());
  throw py::error_already_set();
}

void LoadErrorClasses() {
  const py::module_ errors = py::module_::import("ck._errors");
  ErrorClasses& classes = Classes();
  classes.parse = py::object(errors.attr("ParseError")).release();
  classes.overflow = py::object(errors.attr("OverflowError")).release();
  classes.argument = py::object(errors.attr("ArgumentError")).release();
  classes.where = py::object(errors.attr("_where")).release();
}

const char* CodeMessage(int32_t code) { return CK_TimecodeErrorText(code); }

py::object Position(py::ssize_t flat, const std::vector<py::ssize_t>& shape) {
  if (shape.empty()) return py::none();
  if (shape.size() == 1) return py::int_(flat);
  py::tuple index(shape.size());
  for (size_t k = shape.size(); k-- > 0;) {
    const py::ssize_t extent = shape[k];
    index[k] = py::int_(extent > 0 ? flat % extent : 0);
    if (extent > 0) flat /= extent;
  }
  return std::move(index);
}

std::string Where(py::handle index) {
  return py::str(Classes().where(IndexObject(index)));
}

void ThrowTypeError(const std::string& message) {
  PyErr_SetObject(PyExc_TypeError, MessageObject(message).ptr());
  throw py::error_already_set();
}

std::string TypeName(py::handle obj) { return Py_TYPE(obj.ptr())->tp_name; }

std::string ReprOf(py::handle obj) { return py::str(py::repr(obj)); }

}  // namespace ck::python
