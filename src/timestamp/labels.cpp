// A timestamp's timecode label: its frame at the format's rate, written by
// the timecode interface itself.
#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"

extern "C" {

int32_t CK_TimestampTimecodeText(const CK_TimecodeFormat* format,
                                 const CK_Timestamp* ts, int32_t rounding,
                                 char* buffer, size_t bufferSize,
                                 size_t* length) {
  if (format == nullptr || ts == nullptr ||
      (buffer == nullptr && bufferSize != 0)) {
    return CK_ErrNullPointer;
  }
  const int32_t valid = CK_TimecodeFormatCheck(format);
  if (valid != CK_ErrNone) return valid;
  int64_t frame = 0;
  const int32_t rc = CK_TimestampToFrame(ts, &format->rate, rounding, &frame);
  if (rc != CK_ErrNone) return rc;
  return CK_TimecodeText(format, frame, buffer, bufferSize, length);
}

}  // extern "C"
