// Showing times through the library's text writers.
#include "show.h"

#include <charconv>

#include "CK_FeetFrames.h"
#include "CK_TimecodeWord.h"

namespace cktime {
namespace {

constexpr size_t kFrameNumberWidth = 5;  // "00024", "-0001"

Status Checked(int32_t rc) {
  return rc == CK_ErrNone ? Status::Ok() : Status::FromCode(rc);
}

// The frame number or feet+frames count: the start frame added for
// positions.
Status CountOf(const Exact& time, const Format& format, int64_t* count) {
  int64_t frame = 0;
  Status status = FrameNumber(time, format, &frame);
  if (!status.ok()) return status;
  if (format.duration) {
    *count = frame;
  } else if (__builtin_add_overflow(frame, format.startFrame, count)) {
    return Status::FromCode(CK_ErrOutOfRange);
  }
  return Status::Ok();
}

// Drops the first digit of two-digit hours below 10: "01:00:00:00" to
// "1:00:00:00", "-09;59;59;29" to "-9;59;59;29".
void OneDigitHours(char* text, size_t* length) {
  const size_t at = text[0] == '-' ? 1 : 0;
  if (*length < at + 3 || text[at] != '0' ||
      !(text[at + 2] == ':' || text[at + 2] == ';')) {
    return;
  }
  for (size_t i = at; i + 1 <= *length; ++i) text[i] = text[i + 1];
  --*length;
}

Status ShowTimecode(const Exact& time, const Format& format, ShownTime* shown) {
  int64_t frame = 0;
  Status status = LabelFrame(time, format, &frame);
  if (!status.ok()) return status;
  return ShowTimecodeFrame(frame, format, shown->text, &shown->length);
}

Status ShowWord(const Exact& time, const Format& format, ShownTime* shown) {
  int64_t frame = 0;
  Status status = LabelFrame(time, format, &frame);
  if (!status.ok()) return status;
  uint32_t word = 0;
  status = Checked(CK_TimecodeWordPack(&format.labels, frame, 0, &word));
  if (!status.ok()) return status;
  return Checked(CK_TimecodeWordText(word, shown->text, sizeof shown->text,
                                     &shown->length));
}

// At least five characters, zeros after the sign: printf's "%05lld".
Status ShowFrameNumber(const Exact& time, const Format& format,
                       ShownTime* shown) {
  int64_t count = 0;
  Status status = CountOf(time, format, &count);
  if (!status.ok()) return status;
  char digits[24];
  const uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count)
                                       : static_cast<uint64_t>(count);
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
  const auto length = static_cast<size_t>(result.ptr - digits);
  size_t at = 0;
  if (count < 0) shown->text[at++] = '-';
  const size_t zeros =
      at + length < kFrameNumberWidth ? kFrameNumberWidth - at - length : 0;
  for (size_t i = 0; i < zeros; ++i) shown->text[at++] = '0';
  for (size_t i = 0; i < length; ++i) shown->text[at++] = digits[i];
  shown->length = at;
  return Status::Ok();
}

Status ShowFeetFrames(const Exact& time, const Format& format,
                      ShownTime* shown) {
  int64_t count = 0;
  Status status = CountOf(time, format, &count);
  if (!status.ok()) return status;
  return Checked(CK_FeetFramesText(&format.gauge, count, shown->text,
                                   sizeof shown->text, &shown->length));
}

}  // namespace

Status ShowTimecodeFrame(int64_t frame, const Format& format, char* text,
                         size_t* length) {
  Status status =
      Checked(CK_TimecodeText(&format.labels, frame, text, kShownMax, length));
  if (status.ok() && format.oneDigitHours) OneDigitHours(text, length);
  return status;
}

Status LabelFrame(const Exact& time, const Format& format, int64_t* frame) {
  if (format.duration) return FrameNumber(time, format, frame);
  Exact shifted;
  Status status = Add(time, format.startTime, &shifted);
  if (!status.ok()) return status;
  return FrameNumber(shifted, format, frame);
}

Status FrameNumber(const Exact& time, const Format& format, int64_t* frame) {
  return FrameOf(time, format.rate, format.rounding, frame);
}

Status ShowTime(const Exact& time, const Format& format, ShownTime* shown) {
  switch (format.display) {
    case Display::kFeetFrames:
      return ShowFeetFrames(time, format, shown);
    case Display::kFrameNumbers:
      return ShowFrameNumber(time, format, shown);
    case Display::kWord:
      return ShowWord(time, format, shown);
    case Display::kTimecode:
      break;
  }
  return ShowTimecode(time, format, shown);
}

}  // namespace cktime
