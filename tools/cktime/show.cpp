// Showing times through the library's text writers.
#include "show.h"

#include <charconv>

#include "CK_FeetFrames.h"
#include "CK_TimecodeWord.h"

namespace cktime {
namespace {

constexpr size_t kFrameNumberWidth = 5;  // "00024", "-0001"

// Every CK call but the rescale in TicksOf reports through here, so a failure carries the
// library's own message for its code.
Status Checked(int32_t rc) {
  return rc == CK_ErrNone ? Status::Ok() : Status::FromCode(rc);
}

// The frame number or feet+frames count: the start frame added for
// positions.
Status CountOf(const Time& time, const Format& format, int64_t* count) {
  int64_t frame = 0;
  Status status = FrameNumber(time, format, &frame);
  if (!status.ok()) return status;
  // A duration is a length and ignores the start frame; a position at frame 24 with start frame
  // 1000 counts as 1024.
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
  // The length test comes first, so the separator is looked for only inside the label. Hours of
  // three digits have no separator at that place and stay whole, as does "10:00:00:00", which has
  // no leading zero.
  if (*length < at + 3 || text[at] != '0' ||
      !(text[at + 2] == ':' || text[at + 2] == ';')) {
    return;
  }
  // The last pass copies text[*length], the byte after the label, so a terminator there moves down
  // too. The buffer must hold that byte.
  for (size_t i = at; i + 1 <= *length; ++i) text[i] = text[i + 1];
  --*length;
}

Status ShowTimecode(const Time& time, const Format& format, ShownTime* shown) {
  int64_t frame = 0;
  Status status = LabelFrame(time, format, &frame);
  if (!status.ok()) return status;
  return ShowTimecodeFrame(frame, format, shown->text, &shown->length);
}

// The word is packed from the same frame ShowTimecode would label, so the start time counts here
// too, but one-digit hours have no effect.
Status ShowWord(const Time& time, const Format& format, ShownTime* shown) {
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
Status ShowFrameNumber(const Time& time, const Format& format,
                       ShownTime* shown) {
  int64_t count = 0;
  Status status = CountOf(time, format, &count);
  if (!status.ok()) return status;
  char digits[24];
  // Negating in unsigned arithmetic keeps the lowest int64_t defined, where -count would overflow.
  const uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count)
                                       : static_cast<uint64_t>(count);
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
  const auto length = static_cast<size_t>(result.ptr - digits);
  size_t at = 0;
  if (count < 0) shown->text[at++] = '-';
  // The sign takes one of the five places: -1 has at = 1 and length = 1, so three zeros give
  // "-0001". The comparison keeps the unsigned subtraction from wrapping for longer numbers such
  // as 123456.
  const size_t zeros =
      at + length < kFrameNumberWidth ? kFrameNumberWidth - at - length : 0;
  for (size_t i = 0; i < zeros; ++i) shown->text[at++] = '0';
  for (size_t i = 0; i < length; ++i) shown->text[at++] = digits[i];
  // No terminator is written, so the text ends where length says.
  shown->length = at;
  return Status::Ok();
}

Status ShowFeetFrames(const Time& time, const Format& format,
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
  // Only a label that was really written has a length to shorten.
  if (status.ok() && format.oneDigitHours) OneDigitHours(text, length);
  return status;
}

Status LabelFrame(const Time& time, const Format& format, int64_t* frame) {
  if (format.duration || format.startTime.ts.ticks == 0) {
    return FrameNumber(time, format, frame);
  }
  // Adding whole frames after rounding leaves the time as it was read: own frame 10 with 86400
  // start frames gives 86410.
  if (format.startWhole &&
      RoundingFor(time, format) == CK_FrameRound_AsWritten) {
    // Read as written, a time stands for an interval; a whole number of
    // frames moves the interval and the frame starts in it alike, so the
    // label is that of the time's own frame, moved on.
    int64_t own = 0;
    Status status = FrameNumber(time, format, &own);
    if (!status.ok()) return status;
    if (__builtin_add_overflow(own, format.startFrames, frame)) {
      return Status::FromCode(CK_ErrOutOfRange);
    }
    return Status::Ok();
  }
  // Here the sum is rounded once. When rounding down, half a frame plus a start of half a frame
  // gives frame 1, while rounding each part first would give 0.
  Time shifted;
  Status status = Add(time, format.startTime, &shifted);
  if (!status.ok()) return status;
  return FrameNumber(shifted, format, frame);
}

// Every display except ticks gets its frame through this call, so a change to the rounding here
// moves labels, words, counts and feet alike.
Status FrameNumber(const Time& time, const Format& format, int64_t* frame) {
  return FrameOf(time, format.rate, RoundingFor(time, format), frame);
}

Status TicksOf(const Time& time, const Format& format, int64_t* ticks) {
  // This test must precede the dereference of writeTicks below.
  if (!format.writeTicks) return Status::FromCode(CK_ErrBadTimebase);
  CK_Timestamp out{};
  const int32_t rc = CK_TimestampRescale(&time.ts, &*format.writeTicks,
                                         RoundingFor(time, format), &out);
  // A range failure gets its own message, because the user needs to know which timebase the ticks
  // did not fit.
  if (rc == CK_ErrTimestampRange) {
    return Status::Error(rc, "the time passes the range of 64-bit ticks at " +
                                 TimebaseText(*format.writeTicks));
  }
  if (rc != CK_ErrNone) return Status::FromCode(rc);
  *ticks = out.ticks;
  return Status::Ok();
}

Status ShowTime(const Time& time, const Format& format, ShownTime* shown) {
  // Ticks are tested before the display, so they override it.
  if (format.writeTicks) {
    int64_t ticks = 0;
    Status status = TicksOf(time, format, &ticks);
    if (!status.ok()) return status;
    // An int64_t needs at most 20 characters with its sign and the buffer has 40, so the
    // conversion cannot run out of room.
    const auto result =
        std::to_chars(shown->text, shown->text + sizeof shown->text, ticks);
    shown->length = static_cast<size_t>(result.ptr - shown->text);
    return Status::Ok();
  }
  switch (format.display) {
    case Display::kFeetFrames:
      return ShowFeetFrames(time, format, shown);
    case Display::kFrameNumbers:
      return ShowFrameNumber(time, format, shown);
    case Display::kWord:
      return ShowWord(time, format, shown);
    // Timecode leaves the switch for the return below it, which also ends the function for a value
    // outside the enumeration.
    case Display::kTimecode:
      break;
  }
  return ShowTimecode(time, format, shown);
}

}  // namespace cktime
