// Internal: the text of a label, and its delivery into a caller's buffer.
//
// [-] HH sep MM sep SS sep FF: hours with at least two digits, minutes and
// seconds with two, frames with the rule's frameDigits. Digits come two at
// a time from the table of pairs "00" to "99" that the display's writers
// use. The text is built in a local array of CK_kTimecodeTextMax bytes,
// which every label fits, then copied out as snprintf would.
#ifndef CK_SRC_TIMECODE_TEXT_WRITER_H
#define CK_SRC_TIMECODE_TEXT_WRITER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "display/digits.h"
#include "timecode/format.h"
#include "timecode/labels.h"

namespace ck::timecode_internal {

// The separators of a format's text: before the minutes, the seconds and
// the frames.
struct Separators {
  char minutes;
  char seconds;
  char frames;
};

constexpr Separators TextSeparators(const CK_TimecodeFormat& format) {
  if (!IsDropFrame(format)) return Separators{':', ':', ':'};
  if ((format.flags & CK_Timecode_AllSemicolons) != 0) {
    return Separators{';', ';', ';'};
  }
  return Separators{':', ':', ';'};
}

using labels_internal::WritePair;

// Writes the text of label (fields in range) to out, which has room for
// CK_kTimecodeTextMax bytes, without a terminating zero, and returns its
// length.
template <typename Rule>
[[gnu::always_inline]] inline size_t WriteLabel(const Separators& separators,
                                                const Rule& rule,
                                                const Label& label, char* out) {
  char* p = out;
  if (label.negative) *p++ = '-';
  if (label.hours < 100) {
    p = WritePair(p, static_cast<uint32_t>(label.hours));
  } else {
    p = labels_internal::WriteUnsigned(p, label.hours, 2);
  }
  *p++ = separators.minutes;
  p = WritePair(p, label.minutes);
  *p++ = separators.seconds;
  p = WritePair(p, label.seconds);
  *p++ = separators.frames;
  uint32_t frames = label.frames;
  if (rule.frameDigits == 3) {
    *p++ = static_cast<char>('0' + frames / 100);
    frames %= 100;
  }
  p = WritePair(p, frames);
  return static_cast<size_t>(p - out);
}

// Copies n bytes, 8 <= n <= 32, as two fixed-size copies that overlap:
// exactly the bytes asked for, without a call to the C library.
inline void CopyShort(char* to, const char* from, size_t n) {
  if (n <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  }
}

// Copies text (textLength bytes, 8 to 31) and a terminating zero into
// buffer as snprintf does: all of it when bufferSize exceeds textLength,
// else as much as fits with a zero (nothing for a size of 0), and
// CK_ErrBufferTooSmall. Writes the full length to *length when length is
// non-null. text has room for the zero after it.
inline int32_t Deliver(char* text, size_t textLength, char* buffer,
                       size_t bufferSize, size_t* length) {
  if (length != nullptr) *length = textLength;
  if (bufferSize > textLength) {
    text[textLength] = '\0';
    CopyShort(buffer, text, textLength + 1);
    return CK_ErrNone;
  }
  if (bufferSize > 0) {
    std::memcpy(buffer, text, bufferSize - 1);
    buffer[bufferSize - 1] = '\0';
  }
  return CK_ErrBufferTooSmall;
}

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_TEXT_WRITER_H
