// The texts of display components, written with the digit writers instead
// of formatted printing; the characters are the same.
#include "display/text.h"

#include "display/digits.h"
#include "labels/label_text.h"

namespace ck::display_internal {
namespace {

// Terminates the text that runs from text to end, and returns its length.
size_t EndText(const char* text, char* end) {
  *end = '\0';
  return static_cast<size_t>(end - text);
}

// Whether hours, minutes, seconds and frames are each two digits or fewer,
// none negative: every timecode the display breaks a time into (hours below
// 24, frames below the 100 fps timebases reach).
bool IsTwoDigitTimecode(const CK_TimeComponents& c) {
  const auto below100 = [](int32_t v) {
    return static_cast<uint32_t>(v) < 100;
  };
  // &= on bools, not &&: one branch for the caller, not one per field.
  bool twoDigits = below100(c.hours);
  twoDigits &= below100(c.minutes);
  twoDigits &= below100(c.seconds);
  twoDigits &= below100(c.frames);
  return twoDigits;
}

// The hours of such a timecode take two digits, or one for 0 to 9 without
// twoDigitHours.
bool HasTwoHourDigits(const CK_TimeComponents& c, bool twoDigitHours) {
  return twoDigitHours || c.hours >= 10;
}

// TimecodeText of a two-digit timecode: the label layer's text, one
// separator in every place.
size_t TwoDigitTimecodeText(const CK_TimeComponents& c, char separator,
                            bool twoDigitHours, char* text) {
  const labels_internal::Label label{
      static_cast<uint64_t>(c.hours), static_cast<uint32_t>(c.minutes),
      static_cast<uint32_t>(c.seconds), static_cast<uint32_t>(c.frames),
      c.negative != 0};
  const size_t n = labels_internal::WriteLabel(
      labels_internal::Separators{separator, separator, separator}, 2, label,
      text, twoDigitHours);  // timebases stop at 100: two digits
  return EndText(text, text + n);
}

}  // namespace

size_t FeetFramesText(const CK_TimeComponents& components, char* text) {
  char* p = WriteZeroPadded(text, components.feet, 4);
  *p++ = '+';
  return EndText(text, WriteZeroPadded(p, components.frames, 2));
}

size_t FrameNumberText(const CK_TimeComponents& components, char* text) {
  return EndText(text, WriteZeroPadded(text, components.frames, 5));
}

size_t TimecodeText(const CK_TimeComponents& components, char separator,
                    bool twoDigitHours, char* text) {
  if (IsTwoDigitTimecode(components)) {
    return TwoDigitTimecodeText(components, separator, twoDigitHours, text);
  }
  char* p = text;
  if (components.negative != 0) *p++ = '-';
  p = WriteWithPrecision(p, components.hours, twoDigitHours ? 2 : 1);
  *p++ = separator;
  p = WriteWithPrecision(p, components.minutes, 2);
  *p++ = separator;
  p = WriteWithPrecision(p, components.seconds, 2);
  *p++ = separator;
  return EndText(text, WriteWithPrecision(p, components.frames, 2));
}

size_t ComponentsTextLength(const CK_TimeComponents& components,
                            const DisplayMode& mode, int32_t framesPerFoot,
                            bool twoDigitHours) {
  int length = 0;
  if (mode.timecode && IsTwoDigitTimecode(components)) {
    // Four pairs, three separators and the sign; one hours digit less.
    length = (components.negative != 0 ? 1 : 0) + 11 -
             (HasTwoHourDigits(components, twoDigitHours) ? 0 : 1);
  } else if (mode.timecode) {
    length = (components.negative != 0 ? 1 : 0) +
             PrecisionLength(components.hours, twoDigitHours ? 2 : 1) +
             PrecisionLength(components.minutes, 2) +
             PrecisionLength(components.seconds, 2) +
             PrecisionLength(components.frames, 2) + 3;
  } else if (framesPerFoot != 0) {
    length = ZeroPaddedLength(components.feet, 4) + 1 +
             ZeroPaddedLength(components.frames, 2);
  } else {
    length = ZeroPaddedLength(components.frames, 5);
  }
  return static_cast<size_t>(length);
}

size_t ComponentsText(const CK_TimeComponents& components,
                      const DisplayMode& mode, int32_t framesPerFoot,
                      bool twoDigitHours, char* text) {
  if (mode.timecode) {
    return TimecodeText(components, TimecodeSeparator(mode), twoDigitHours,
                        text);
  }
  if (framesPerFoot != 0) return FeetFramesText(components, text);
  return FrameNumberText(components, text);
}

}  // namespace ck::display_internal
