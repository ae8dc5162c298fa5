// The texts of display components, written with the digit writers instead
// of formatted printing; the characters are the same.
#include "display/text.h"

#include "display/digits.h"

namespace ck::display_internal {
namespace {

// Terminates the text that runs from text to end, and returns its length.
size_t EndText(const char* text, char* end) {
  *end = '\0';
  return static_cast<size_t>(end - text);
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
