// Internal: the public label record to the engine's label and back.
#ifndef CK_SRC_TIMECODE_LABEL_RECORD_H
#define CK_SRC_TIMECODE_LABEL_RECORD_H

#include <cstdint>

#include "CK_Timecode.h"
#include "timecode/labels.h"

namespace ck::timecode_internal {

inline CK_TimecodeLabel ToRecord(const Label& label) {
  return CK_TimecodeLabel{
      static_cast<int64_t>(label.hours), static_cast<int32_t>(label.minutes),
      static_cast<int32_t>(label.seconds), static_cast<int32_t>(label.frames),
      label.negative ? 1 : 0};
}

// The record's fields as the engine's label, or CK_ErrParseFieldRange for
// fields no label of the format has (negative other than 0 or 1, a field
// below 0 or beyond its range). Skipped drop-frame labels pass.
template <typename Rule>
[[gnu::always_inline]] inline int32_t FromRecord(
    const CK_TimecodeFormat& format, const Rule& rule,
    const CK_TimecodeLabel& record, Label* label) {
  if (record.negative != 0 && record.negative != 1) {
    return CK_ErrParseFieldRange;
  }
  if (record.hours < 0 || record.minutes < 0 || record.seconds < 0 ||
      record.frames < 0) {
    return CK_ErrParseFieldRange;
  }
  const Label read{static_cast<uint64_t>(record.hours),
                   static_cast<uint32_t>(record.minutes),
                   static_cast<uint32_t>(record.seconds),
                   static_cast<uint32_t>(record.frames), record.negative != 0};
  if (!FieldsInRange(format, rule, read)) return CK_ErrParseFieldRange;
  *label = read;
  return CK_ErrNone;
}

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_LABEL_RECORD_H
