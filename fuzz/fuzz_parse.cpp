// Fuzzes the readers of typed text with any bytes, under any format
// description, CK_TimeFormatType value and long rate.
//
// Properties: the readers never throw and never read past the length given
// (the text sits at the very end of the input's heap buffer, so a read past
// it is an AddressSanitizer report); a failure writes nothing and returns a
// documented code, which has a message; components read are inside their
// ranges and name no skipped drop-frame label; what a text reads as reads
// the same through CK_ParseTime and through CK_ComponentsToTime; and the
// text CK_GeneralFormatTime writes for any time reads back as the
// components it shows, so as the frame it shows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "CK.h"
#include "check.h"
#include "display_model.h"
#include "exact.h"
#include "input.h"

namespace ck_fuzz {
namespace {

constexpr CK_TimeComponents kUntouched = {0xA5,       0x5EED0001, 0x5EED0002,
                                          0x5EED0003, 0x5EED0004, 0x5EED0005};
constexpr CK_Time kJunk = {0x5EED, 0x5EED};

bool SameComponents(const CK_TimeComponents& a, const CK_TimeComponents& b) {
  return a.negative == b.negative && a.hours == b.hours &&
         a.minutes == b.minutes && a.seconds == b.seconds && a.feet == b.feet &&
         a.frames == b.frames;
}

bool IsParseCode(int32_t code) {
  return code == CK_ErrParseEmpty || code == CK_ErrParseMalformed ||
         code == CK_ErrParseFieldRange || code == CK_ErrParseNoSuchLabel ||
         code == CK_ErrParseTooLarge || code == CK_ErrParseNoTime;
}

void CheckMessage(int32_t code) {
  const char* text = CK_ParseErrorText(code);
  CK_FUZZ_CHECK(text != nullptr && text[0] != '\0');
  CK_FUZZ_CHECK(std::strlen(text) < 200);
}

// Whether a drop-frame label is one that drop-frame timecode skips.
bool IsSkippedLabel(const CK_TimeComponents& c, long fps) {
  const int32_t skipped = fps == 60 ? 4 : 2;
  return c.seconds == 0 && c.minutes % 10 != 0 && c.frames < skipped;
}

struct Mode {
  unsigned char timecode = 0, dropFrame = 0, ntscNonDrop = 0;
};

Mode Examine(const CK_TimeFormatInfo& info, long rate) {
  Mode m;
  CK_ExamineTimeInfo(&info, rate, &m.timecode, &m.dropFrame, &m.ntscNonDrop,
                     nullptr);
  return m;
}

// Reads arbitrary bytes; returns the components read, if any.
std::optional<CK_TimeComponents> CheckReadText(const char* text, size_t length,
                                               const CK_TimeFormatInfo& info,
                                               CK_TimeFormatType type,
                                               long rate) {
  SetContext(
      "CK_ParseTimeComponents(%zu bytes, useTimecode %u, timebase %d, "
      "perFoot %d, rate %ld)",
      length, info.useTimecode, info.timebase, info.framesPerFoot, rate);
  CK_TimeComponents c = kUntouched;
  const int32_t rc = CK_ParseTimeComponents(text, length, &info, rate, &c);
  CheckMessage(rc);
  CK_Time t = kJunk;
  const int32_t timeRc = CK_ParseTime(text, length, &info, type, rate, &t);
  CheckMessage(timeRc);
  if (rc != 0) {
    // Feet+frames refuse a negative framesPerFoot as the display does.
    const bool negativePerFoot = rc == CK_ErrOutOfRange &&
                                 info.framesPerFoot < 0 &&
                                 info.useTimecode == 0 && rate != 0;
    CK_FUZZ_CHECK((IsParseCode(rc) && rc != CK_ErrParseNoTime) ||
                  negativePerFoot);
    CK_FUZZ_CHECK(SameComponents(c, kUntouched));
    // The time reader fails the same way on text it cannot read, unless
    // the rate already fails its examination.
    CK_FUZZ_CHECK(timeRc == rc || timeRc == FR_ErrZeroDen);
    CK_FUZZ_CHECK(Same(t, kJunk));
    return std::nullopt;
  }

  const Mode mode = Examine(info, rate);
  if (mode.timecode != 0) {
    const long fps = ModelFps(info, rate);
    CK_FUZZ_CHECK(c.negative <= 1 && c.feet == 0);
    CK_FUZZ_CHECK(c.hours >= 0);
    CK_FUZZ_CHECK(c.minutes >= 0 && c.minutes < 60);
    CK_FUZZ_CHECK(c.seconds >= 0 && c.seconds < 60);
    CK_FUZZ_CHECK(c.frames >= 0 && c.frames < fps);
    if (mode.dropFrame != 0) CK_FUZZ_CHECK(!IsSkippedLabel(c, fps));
  } else {
    CK_FUZZ_CHECK(c.negative == 0 && c.hours == 0 && c.minutes == 0 &&
                  c.seconds == 0);
    if (info.framesPerFoot == 0) {
      CK_FUZZ_CHECK(c.feet == 0);
    } else if (info.framesPerFoot > 0) {
      CK_FUZZ_CHECK(c.frames > -info.framesPerFoot &&
                    c.frames < info.framesPerFoot);
    }
  }

  // The time reader gives what the components give, or says why not.
  SetContext("CK_ParseTime(%zu bytes) against CK_ComponentsToTime", length);
  CK_Time viaComponents = kJunk;
  std::optional<long> thrown;
  try {
    CK_ComponentsToTime(&c, &info, type, rate, &viaComponents);
  } catch (long code) {
    thrown = code;
  }
  if (thrown) {
    CK_FUZZ_CHECK(timeRc == *thrown && Same(t, kJunk));
  } else if (IsInvalid(viaComponents)) {
    CK_FUZZ_CHECK(timeRc == CK_ErrParseNoTime && Same(t, kJunk));
  } else {
    CK_FUZZ_CHECK(timeRc == 0 && Same(t, viaComponents));
  }
  return c;
}

// The text the display writes for a time reads back as what it shows.
void CheckDisplayedTextReadsBack(const CK_Time& time,
                                 const CK_TimeFormatInfo& info,
                                 CK_TimeFormatType type, long rate,
                                 bool twoDigitHours) {
  if (info.framesPerFoot < 0) return;  // feet+frames take 0 or more per foot
  SetContext(
      "reading back the text of %d/%u (useTimecode %u, timebase %d, "
      "perFoot %d, rate %ld)",
      time.value, time.scale, info.useTimecode, info.timebase,
      info.framesPerFoot, rate);
  CK_TimeComponents shown = kUntouched;
  char text[CK_kTimeTextMax];
  try {
    CK_TimeToComponents(&time, &info, type, rate, &shown);
    CK_GeneralFormatTime(&time, &info, type, rate, twoDigitHours, text);
  } catch (long) {
    return;  // nothing shown (fuzz_display checks when that may be)
  }
  CK_TimeComponents read = kUntouched;
  const int32_t rc =
      CK_ParseTimeComponents(text, std::strlen(text), &info, rate, &read);
  CK_FUZZ_CHECK(rc == 0);
  const Mode mode = Examine(info, rate);
  if (mode.timecode != 0) {
    CK_FUZZ_CHECK(read.negative == shown.negative &&
                  read.hours == shown.hours && read.minutes == shown.minutes &&
                  read.seconds == shown.seconds && read.frames == shown.frames);
  } else {
    const i128 perFoot = info.framesPerFoot;
    const i128 shownFrames =
        (perFoot != 0 ? i128{shown.feet} * perFoot : 0) + shown.frames;
    const i128 readFrames =
        (perFoot != 0 ? i128{read.feet} * perFoot : 0) + read.frames;
    CK_FUZZ_CHECK(readFrames == shownFrames);
  }
  // And so as the time the shown components stand for.
  CK_Time back = kJunk;
  CK_ComponentsToTime(&shown, &info, type, rate, &back);
  CK_Time parsed = kJunk;
  const int32_t timeRc =
      CK_ParseTime(text, std::strlen(text), &info, type, rate, &parsed);
  if (IsInvalid(back)) {
    CK_FUZZ_CHECK(timeRc == CK_ErrParseNoTime);
  } else {
    CK_FUZZ_CHECK(timeRc == 0 && Same(parsed, back));
  }
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ck_fuzz::Input in(data, size);
  CK_TimeFormatInfo info{};
  info.useTimecode = in.Byte();
  info.nonDrop = in.Byte();
  info.timebaseFromRate = in.Byte();
  info.timebase = in.Int32();
  info.framesPerFoot = in.Int32();
  info.startFrame = in.Int32();
  info.startTime = in.Time();
  const auto type = static_cast<CK_TimeFormatType>(in.Int32());
  const long rate = in.Long();
  const CK_Time time = in.Time();
  const bool twoDigitHours = in.Flag();
  size_t length = 0;
  // The rest of the input is the text, up to the end of the buffer.
  const auto* text = reinterpret_cast<const char*>(in.Rest(&length));

  ck_fuzz::CheckReadText(text, length, info, type, rate);
  if (length == 0) ck_fuzz::CheckReadText(nullptr, 0, info, type, rate);
  ck_fuzz::CheckDisplayedTextReadsBack(time, info, type, rate, twoDigitHours);
  return 0;
}
