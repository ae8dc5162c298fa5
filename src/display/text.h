// Internal: the texts of display components.
//
// Each writer gives exactly what formatted printing gives for its format,
// the components printed as long values, followed by a terminating zero,
// and returns the length without the zero. The components may hold any
// 32-bit values: text is sized by kTextCapacity, which the longest text of
// any record fits (a timecode of four 11-character numbers). Each writes
// exactly its length and the zero, so a text can go straight into a
// caller's buffer that ComponentsTextLength says it fits.
#ifndef CK_SRC_DISPLAY_TEXT_H
#define CK_SRC_DISPLAY_TEXT_H

#include <cstddef>

#include "CK.h"
#include "display/examine.h"

namespace ck::display_internal {

inline constexpr size_t kTextCapacity = 64;

// "%04ld+%02ld" of feet and frames.
size_t FeetFramesText(const CK_TimeComponents& components, char* text);

// "%05ld" of frames.
size_t FrameNumberText(const CK_TimeComponents& components, char* text);

// "%s%1.2ld%c%1.2ld%c%1.2ld%c%1.2ld" (hours "%1.1ld" without
// twoDigitHours) of the sign text ("-" when negative is set, else ""),
// hours, minutes, seconds and frames, separated by separator.
size_t TimecodeText(const CK_TimeComponents& components, char separator,
                    bool twoDigitHours, char* text);

// ';' between drop-frame labels, ':' otherwise (NTSC non-drop included).
constexpr char TimecodeSeparator(const DisplayMode& mode) {
  return mode.dropFrame && !mode.ntscNonDrop ? ';' : ':';
}

// The text of components shown in mode: timecode, feet+frames when
// framesPerFoot is non-zero, else the frame number.
size_t ComponentsText(const CK_TimeComponents& components,
                      const DisplayMode& mode, int32_t framesPerFoot,
                      bool twoDigitHours, char* text);

// The length ComponentsText returns for the same arguments, without
// writing anything.
size_t ComponentsTextLength(const CK_TimeComponents& components,
                            const DisplayMode& mode, int32_t framesPerFoot,
                            bool twoDigitHours);

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_TEXT_H
