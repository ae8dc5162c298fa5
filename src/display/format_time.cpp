// The text of a time: its display components, printed.
//
// Every text fits CK_kTimeTextMax characters with its zero: timecode
// components are held to their ranges (at most "-23;59;59;99"), and frame
// mode throws rather than produce a component beyond 32 bits, so a frame
// number takes at most 11 characters and feet+frames at most 16
// ("0000+-2147483646"). The unsized form still never writes more than
// CK_kTimeTextMax characters, whatever happens.
#include <algorithm>
#include <cstring>

#include "display/components.h"
#include "display/failure.h"
#include "display/text.h"

namespace ck::display_internal {
namespace {

// Writes the text into buffer (at most bufferSize characters, the zero
// included) and its full length into *length. Returns 0, or the code of
// the step of BreakTime that failed; buffer is then not written.
int32_t FormatTime(const CK_Time& time, const CK_TimeFormatInfo& info,
                   CK_TimeFormatType formatType, long frameRate,
                   bool twoDigitHours, char* buffer, size_t bufferSize,
                   size_t* length) {
  CK_TimeComponents components{};
  DisplayMode mode{};
  const int32_t rc =
      BreakTime(time, info, formatType, frameRate, &mode, &components);
  if (rc != 0) return rc;
  *length =
      ComponentsTextLength(components, mode, info.framesPerFoot, twoDigitHours);
  if (bufferSize > *length) {
    // The text and its zero fit: written where the caller wants it.
    ComponentsText(components, mode, info.framesPerFoot, twoDigitHours, buffer);
  } else if (bufferSize != 0) {
    // Truncated as snprintf truncates, through a copy: rare, and no
    // writer stops part way through a number.
    char text[kTextCapacity];
    ComponentsText(components, mode, info.framesPerFoot, twoDigitHours, text);
    std::memcpy(buffer, text, bufferSize - 1);
    buffer[bufferSize - 1] = '\0';
  }
  return 0;
}

}  // namespace
}  // namespace ck::display_internal

// Both throw only here, at the exported edge: the core returns the code.
// Both are flattened (see BreakTime): each is one frame from the time to
// its text, the unsized form with its buffer's size a constant.
[[gnu::flatten]] int CK_GeneralFormatTime(const CK_Time* time,
                                          const CK_TimeFormatInfo* info,
                                          CK_TimeFormatType formatType,
                                          long frameRate, bool twoDigitHours,
                                          char* buffer, size_t bufferSize) {
  size_t length = 0;
  ck::display_internal::ThrowIfFailed(ck::display_internal::FormatTime(
      *time, *info, formatType, frameRate, twoDigitHours, buffer, bufferSize,
      &length));
  return static_cast<int>(length);
}

[[gnu::flatten]] int CK_GeneralFormatTime(const CK_Time* time,
                                          const CK_TimeFormatInfo* info,
                                          CK_TimeFormatType formatType,
                                          long frameRate, bool twoDigitHours,
                                          char* buffer) {
  constexpr auto kBufferSize = static_cast<size_t>(CK_kTimeTextMax);
  size_t length = 0;
  ck::display_internal::ThrowIfFailed(ck::display_internal::FormatTime(
      *time, *info, formatType, frameRate, twoDigitHours, buffer, kBufferSize,
      &length));
  return static_cast<int>(std::min(length, kBufferSize - 1));
}
