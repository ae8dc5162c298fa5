// Reading items: the suffixed kinds (seconds, ratios, frames, words) here,
// labels through the library's readers of the format's display.
#include "time_item.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "CK_TimecodeWord.h"
#include "rate.h"
#include "show.h"
#include "text.h"

namespace cktime {
namespace {

constexpr uint64_t kMaxCount = std::numeric_limits<int64_t>::max();
constexpr uint64_t kMaxScale = std::numeric_limits<uint32_t>::max();
constexpr size_t kWordDigits = 8;

// Seconds are whole ticks of 1/10^decimals s: nine decimals at most, the
// largest power of ten a timebase's 32-bit term holds.
constexpr uint32_t kPowersOfTen[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr size_t kMaxDecimals = std::size(kPowersOfTen) - 1;

// Takes a leading '-' or '+' off *text; true for '-'.
bool TakeSign(std::string_view* text) {
  if (text->empty() || (text->front() != '-' && text->front() != '+')) {
    return false;
  }
  const bool negative = text->front() == '-';
  text->remove_prefix(1);
  return negative;
}

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool EndsWithLetter(std::string_view text, char lower) {
  const char last = text.back();
  return last == lower || last == lower - 'a' + 'A';
}

// Whether text is a number with the suffix: [sign] then digits (and, for
// seconds, a point) before it. Other text ending in the letter ("bogus")
// is a label, for the format's reader to judge.
bool HasSuffix(std::string_view text, char lower, bool point) {
  if (!EndsWithLetter(text, lower)) return false;
  text.remove_suffix(1);
  TakeSign(&text);
  return !text.empty() &&
         text.find_first_not_of(point ? "0123456789." : "0123456789") ==
             std::string_view::npos;
}

Status Malformed(const std::string& what) {
  return Status::Error(
      CK_ErrParseMalformed,
      "not a time (" + what + "; try 12s, 1001/30000, 120f or a timecode)");
}

Status TooLarge() { return Status::FromCode(CK_ErrParseTooLarge); }

Status LibraryError(int32_t rc) { return Status::FromCode(rc); }

// A count of digits with an optional sign, as a signed 64-bit number.
Status ReadCount(std::string_view text, const std::string& what,
                 int64_t* count) {
  const bool negative = TakeSign(&text);
  if (text.empty() || !AllDigits(text)) return Malformed(what);
  uint64_t n = 0;
  if (!ReadUnsigned(text, kMaxCount, &n)) return TooLarge();
  *count = negative ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
  return Status::Ok();
}

Status ReadFrames(std::string_view text, const Format& format, Time* time) {
  text.remove_suffix(1);
  int64_t n = 0;
  Status status = ReadCount(text, "frames are a whole number, 120f", &n);
  if (status.ok()) status = FrameStart(n, format.rate, time);
  return status;
}

// text, already checked to be of the form, as seconds at base: exact, as
// every seconds item is whole ticks of the base it is read at.
Status ReadSecondsAt(const std::string& text, const CK_Timebase& base,
                     bool written, Time* time) {
  Time out;
  const int32_t rc = CK_TimestampParseSeconds(
      text.data(), text.size(), &base, CK_FrameRound_Floor, &out.ts, nullptr);
  if (rc == CK_ErrTimestampRange || rc == CK_ErrParseTooLarge) {
    return TooLarge();
  }
  if (rc != CK_ErrNone) return LibraryError(rc);
  out.written = written;
  *time = out;
  return Status::Ok();
}

Status ReadRatio(std::string_view text, Time* time) {
  if (EndsWithLetter(text, 's')) text.remove_suffix(1);
  const bool negative = TakeSign(&text);
  const size_t slash = text.find('/');
  const std::string_view num = text.substr(0, slash);
  const std::string_view den = text.substr(slash + 1);
  if (num.empty() || den.empty() || !AllDigits(num) || !AllDigits(den)) {
    return Malformed("a ratio of seconds is two whole numbers, 1001/30000");
  }
  uint64_t p = 0;
  uint64_t q = 0;
  if (!ReadUnsigned(num, kMaxCount, &p)) return TooLarge();
  if (!ReadUnsigned(den, kMaxScale, &q)) {
    return Status::Error(CK_ErrParseTooLarge,
                         "a ratio's scale is at most 4294967295");
  }
  if (q == 0) {
    return Status::Error(FR_ErrZeroDen, "a ratio's scale is never 0");
  }
  // Exact: p ticks of 1/q s.
  const std::string ratio =
      (negative ? "-" : "") + std::string(num) + "/" + std::string(den);
  return ReadSecondsAt(ratio, CK_Timebase{1, static_cast<uint32_t>(q)}, false,
                       time);
}

// [sign] DIGITS [. DIGITS] s, exactly, as ticks of 1/10^decimals s: the
// decimals as written, so that the time is read as written (half a unit of
// its last digit either side). Zeros past the ninth decimal are dropped.
Status ReadSeconds(std::string_view text, Time* time) {
  text.remove_suffix(1);
  const bool negative = TakeSign(&text);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view part = point == std::string_view::npos
                              ? std::string_view{}
                              : text.substr(point + 1);
  if ((whole.empty() && part.empty()) || !AllDigits(whole) ||
      !AllDigits(part)) {
    return Malformed("seconds are a decimal number, 1.5s");
  }
  while (part.size() > kMaxDecimals && part.back() == '0') {
    part.remove_suffix(1);
  }
  if (part.size() > kMaxDecimals) {
    return Status::Error(CK_ErrParseTooLarge,
                         "seconds are read to nine decimals, a nanosecond "
                         "(a finer time is written as a ratio, 1/3000000000)");
  }
  // The library's form: digits on both sides of a point written.
  std::string seconds = negative ? "-" : "";
  seconds += whole.empty() ? std::string_view("0") : whole;
  if (!part.empty()) {
    seconds += '.';
    seconds += part;
  }
  return ReadSecondsAt(seconds, CK_Timebase{1, kPowersOfTen[part.size()]}, true,
                       time);
}

// --ticks: [sign] DIGITS, ticks of the format's timebase, read as written.
bool IsTicks(std::string_view text, const Format& format) {
  if (!format.readTicks) return false;
  TakeSign(&text);
  return !text.empty() && AllDigits(text);
}

Status ReadTicks(std::string_view text, const Format& format, Time* time) {
  int64_t n = 0;
  Status status = ReadCount(text, "ticks are a whole number", &n);
  if (!status.ok()) return status;
  Time out;
  out.ts = CK_Timestamp{n, *format.readTicks};
  out.written = true;
  out.ticks = true;
  *time = out;
  return Status::Ok();
}

bool IsWord(std::string_view text) {
  if (text.size() != 2 + kWordDigits || text[0] != '0' ||
      (text[1] != 'x' && text[1] != 'X')) {
    return false;
  }
  for (const char c : text.substr(2)) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

bool IsSeparator(char c) {
  return c == ':' || c == ';' || c == '.' || c == ',';
}

std::string Digits(int64_t n, uint32_t width) {
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// What the format reads as a label, for a message: "timecode at 25 fps
// (00:00:01:00)", "frame numbers (00024)".
std::string FormatNoun(const Format& format) {
  switch (format.display) {
    case Display::kFrameNumbers:
      return "frame numbers (00024)";
    case Display::kFeetFrames:
      return "feet+frames (0001+08)";
    case Display::kWord:
      return "time-address words (0x01000000) and timecode";
    case Display::kTimecode:
      break;
  }
  std::string noun = format.dropFrame ? "drop-frame timecode" : "timecode";
  noun += " at " + FpsText(format.rate) + " (";
  char text[kShownMax];
  size_t length = 0;
  if (ShowTimecodeFrame(format.labels.fps, format, text, &length).ok()) {
    noun.append(text, length);  // the label of one second
  }
  return noun + ")";
}

// Frames beyond their foot (text "0001+16"): how many a foot of the gauge
// holds.
Status FeetRangeError(std::string_view text, const CK_Gauge& gauge) {
  const uint32_t whole = gauge.num / gauge.den;
  std::string holds = std::to_string(whole);
  if (gauge.num % gauge.den != 0) holds += " or " + std::to_string(whole + 1);
  const size_t plus = text.rfind('+');
  const std::string frames(
      plus == std::string_view::npos ? text : text.substr(plus + 1));
  return Status::Error(CK_ErrParseFieldRange,
                       "the frames go past their foot (here " + frames +
                           "): a foot of " + std::to_string(gauge.num) + "/" +
                           std::to_string(gauge.den) + " holds " + holds +
                           " frames, from 00; a count of frames is written " +
                           frames + "f");
}

// A label the format reads, or a word that reads as none.
Status NotThisFormat(const Format& format) {
  return Status::Error(CK_ErrParseMalformed,
                       "not a time in this format, which reads " +
                           FormatNoun(format) +
                           ", and 12s, 1001/30000 or 120f");
}

// The field of a timecode label at offset (the first digit of the field
// CK_TimecodeParse refused): fields count from the right, so the
// separators after it tell which one.
Status FieldRangeError(std::string_view text, size_t offset,
                       const CK_TimecodeFormat& timecode) {
  size_t later = 0;
  for (size_t i = offset; i < text.size(); ++i) {
    if (IsSeparator(text[i])) ++later;
  }
  size_t end = offset;
  while (end < text.size() && IsDigit(text[end])) ++end;
  const std::string value(text.substr(offset, end - offset));
  const std::string here = " (here " + value + ")";
  std::string message;
  switch (later) {
    case 0:
      message = "frames go to " + Digits(timecode.fps - 1, 2) + " at " +
                FpsText(timecode.rate);
      if (timecode.rate.den != 1) {
        message += ", " + std::to_string(timecode.fps) + " labels a second";
      }
      message += here + "; a count of frames is written " + value + "f";
      break;
    case 1:
      message = "seconds go to 59" + here + "; a count of seconds is written " +
                value + "s";
      break;
    case 2:
      message =
          "minutes go to 59" + here + "; 60 minutes are an hour, 01:00:00:00";
      break;
    default:
      message = "hours go to 23 on a position's 24-hour clock" + here +
                "; a duration of 24 hours or more needs -d (--duration)";
      break;
  }
  return Status::Error(CK_ErrParseFieldRange, message);
}

// A label drop-frame skips: which labels the format skips, and where the
// minute begins.
Status SkippedLabelError(const CK_TimecodeFormat& timecode) {
  const uint32_t digits = timecode.frameDigits;
  const uint32_t skipped = timecode.dropLabels;
  std::string labels = ";" + Digits(0, digits);
  labels += skipped == 2 ? " and ;" : " to ;";
  labels += Digits(skipped - 1, digits);
  return Status::Error(
      CK_ErrParseNoSuchLabel,
      "drop-frame timecode at " + FpsText(timecode.rate) +
          " skips the labels " + labels +
          " at the start of every minute not divisible by ten; such a "
          "minute begins at ;" +
          Digits(skipped, digits) + " (--ndf reads non-drop labels)");
}

// The time of the frame a timecode label (or word) names, in role.
Status TimeOfLabelFrame(int64_t frame, const Format& format, Role role,
                        Time* time) {
  Time start;
  Status status = FrameStart(frame, format.rate, &start);
  if (!status.ok()) return status;
  if (role == Role::kAmount || format.duration) {
    *time = start;
    return Status::Ok();
  }
  return Subtract(start, format.startTime, time);
}

// The time of a frame number or feet+frames count, in role.
Status TimeOfCount(int64_t count, const Format& format, Role role, Time* time) {
  int64_t frame = count;
  if (role == Role::kAsFormat && !format.duration &&
      __builtin_sub_overflow(count, format.startFrame, &frame)) {
    return TooLarge();
  }
  return FrameStart(frame, format.rate, time);
}

Status ReadWord(std::string_view text, const Format& format, Role role,
                Time* time) {
  uint32_t word = 0;
  int32_t rc = CK_TimecodeWordParse(text.data(), text.size(), &word, nullptr);
  if (rc != CK_ErrNone) return LibraryError(rc);
  int64_t frame = 0;
  rc = CK_TimecodeWordUnpack(&format.labels, word, nullptr, &frame, nullptr);
  if (rc != CK_ErrNone) return LibraryError(rc);
  return TimeOfLabelFrame(frame, format, role, time);
}

bool LooksLikeNumber(std::string_view text) {
  TakeSign(&text);
  return !text.empty() &&
         text.find_first_not_of("0123456789.") == std::string_view::npos;
}

Status ReadTimecode(std::string_view text, const Format& format, Role role,
                    Time* time) {
  const CK_TimecodeFormat& timecode =
      role == Role::kAmount ? format.amounts : format.labels;
  int64_t frame = 0;
  size_t offset = 0;
  const int32_t rc =
      CK_TimecodeParse(&timecode, text.data(), text.size(), &frame, &offset);
  switch (rc) {
    case CK_ErrNone:
      return TimeOfLabelFrame(frame, format, role, time);
    case CK_ErrParseMalformed:
      if (LooksLikeNumber(text)) {
        return Status::Error(
            rc,
            "not a timecode: a bare number is a label read from the right "
            "(12 is frame 12, 1.05 one second and 5 frames); write 600s for "
            "seconds, 600f for frames");
      }
      return NotThisFormat(format);
    case CK_ErrParseFieldRange:
      return FieldRangeError(text, offset, timecode);
    case CK_ErrParseNoSuchLabel:
      return SkippedLabelError(timecode);
    default:
      return LibraryError(rc);
  }
}

Status ReadFrameNumber(std::string_view text, const Format& format, Role role,
                       Time* time) {
  int64_t n = 0;
  Status status = ReadCount(text, "a frame number is digits, 00024", &n);
  if (!status.ok()) {
    return status.code == CK_ErrParseMalformed ? NotThisFormat(format) : status;
  }
  return TimeOfCount(n, format, role, time);
}

// The display's old negative forms, "-001+-8" (minus one foot and eight
// frames) and "0000+-1" (minus one frame), in the shape the new reader
// takes: "-001+8", "-0000+1". A minus on the frames after positive feet
// stays malformed.
std::string FeetInNewShape(std::string_view text) {
  const size_t plus = text.find('+', 1);
  if (plus == std::string_view::npos || plus + 1 >= text.size() ||
      text[plus + 1] != '-') {
    return std::string(text);
  }
  std::string_view feet = text.substr(0, plus);
  const bool negative = TakeSign(&feet);
  if (!negative && feet.find_first_not_of('0') != std::string_view::npos) {
    return std::string(text);
  }
  return "-" + std::string(feet) + "+" + std::string(text.substr(plus + 2));
}

Status ReadFeetFrames(std::string_view text, const Format& format, Role role,
                      Time* time) {
  const std::string shaped = FeetInNewShape(text);
  int64_t n = 0;
  const int32_t rc = CK_FeetFramesParse(&format.gauge, shaped.data(),
                                        shaped.size(), &n, nullptr);
  if (rc == CK_ErrParseMalformed) return NotThisFormat(format);
  if (rc == CK_ErrParseFieldRange) return FeetRangeError(text, format.gauge);
  if (rc != CK_ErrNone) return LibraryError(rc);
  return TimeOfCount(n, format, role, time);
}

}  // namespace

Status ReadLabel(std::string_view text, const Format& format, Role role,
                 Time* time) {
  text = Trim(text);
  if (text.empty()) return Status::FromCode(CK_ErrParseEmpty);
  switch (format.display) {
    case Display::kFrameNumbers:
      return ReadFrameNumber(text, format, role, time);
    case Display::kFeetFrames:
      return ReadFeetFrames(text, format, role, time);
    case Display::kWord:
      if (IsWord(text)) return ReadWord(text, format, role, time);
      break;
    case Display::kTimecode:
      break;
  }
  return ReadTimecode(text, format, role, time);
}

Status ReadItem(std::string_view text, const Format& format, Role role,
                Time* time) {
  text = Trim(text);
  if (text.empty()) return Status::FromCode(CK_ErrParseEmpty);
  if (IsWord(text)) return ReadWord(text, format, role, time);
  if (text.find('/') != std::string_view::npos) return ReadRatio(text, time);
  if (HasSuffix(text, 'f', false)) return ReadFrames(text, format, time);
  if (HasSuffix(text, 's', true)) return ReadSeconds(text, time);
  if (IsTicks(text, format)) return ReadTicks(text, format, time);
  return ReadLabel(text, format, role, time);
}

}  // namespace cktime
