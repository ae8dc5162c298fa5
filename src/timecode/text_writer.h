// Internal: a format's separators; the label text itself and its
// delivery into a caller's buffer are the label layer's
// (labels/label_text.h).
#ifndef CK_SRC_TIMECODE_TEXT_WRITER_H
#define CK_SRC_TIMECODE_TEXT_WRITER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "labels/label_text.h"
#include "timecode/format.h"
#include "timecode/labels.h"

namespace ck::timecode_internal {

using labels_internal::Deliver;
using labels_internal::Separators;
using labels_internal::WriteLabel;

// The separators of a format's text.
constexpr Separators TextSeparators(const CK_TimecodeFormat& format) {
  if (!IsDropFrame(format)) return Separators{':', ':', ':'};
  if ((format.flags & CK_Timecode_AllSemicolons) != 0) {
    return Separators{';', ';', ';'};
  }
  return Separators{':', ':', ';'};
}

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_TEXT_WRITER_H
