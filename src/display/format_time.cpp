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

size_t FormatTime(const CK_Time& time, const CK_TimeFormatInfo& info,
                  CK_TimeFormatType formatType, long frameRate,
                  bool twoDigitHours, char* buffer, size_t bufferSize) {
  CK_TimeComponents components{};
  DisplayMode mode{};
  ThrowIfFailed(
      BreakTime(time, info, formatType, frameRate, &mode, &components));
  char text[kTextCapacity];
  const size_t length =
      ComponentsText(components, mode, info.framesPerFoot, twoDigitHours, text);
  if (bufferSize != 0) {
    const size_t kept = std::min(length, bufferSize - 1);
    std::memcpy(buffer, text, kept);
    buffer[kept] = '\0';
  }
  return length;
}

}  // namespace
}  // namespace ck::display_internal

int CK_GeneralFormatTime(const CK_Time* time, const CK_TimeFormatInfo* info,
                         CK_TimeFormatType formatType, long frameRate,
                         bool twoDigitHours, char* buffer, size_t bufferSize) {
  return static_cast<int>(ck::display_internal::FormatTime(
      *time, *info, formatType, frameRate, twoDigitHours, buffer, bufferSize));
}

int CK_GeneralFormatTime(const CK_Time* time, const CK_TimeFormatInfo* info,
                         CK_TimeFormatType formatType, long frameRate,
                         bool twoDigitHours, char* buffer) {
  constexpr auto kBufferSize = static_cast<size_t>(CK_kTimeTextMax);
  const size_t length = ck::display_internal::FormatTime(
      *time, *info, formatType, frameRate, twoDigitHours, buffer, kBufferSize);
  return static_cast<int>(std::min(length, kBufferSize - 1));
}
