// Counting frames through the library, and the time of a frame count.
#include "frames.h"

#include <limits>

namespace cktime {

Status FrameNumber(const CK_Time& time, const Format& format, int64_t* number) {
  const bool negative = time.value < 0;
  // The sign is put back after counting, so rounding the size up gives the floor for a negative
  // position: -2.5 frames counts 3 and becomes -3.
  const bool roundUp = negative || format.type == CK_TimeFormat_Duration;
  long count = 0;
  const int32_t rc = CK_CountFrames(&time, &format.frame, roundUp, &count);
  if (rc != 0) return Status::Error(CK_ParseErrorText(rc));
  *number = negative ? -int64_t{count} : int64_t{count};
  return Status::Ok();
}

Status TimeOfFrames(int64_t n, const Format& format, CK_Time* time) {
  // Tested before the cast below, which would change a larger n; the range is symmetric, so
  // INT32_MIN is refused too.
  if (n < -int64_t{std::numeric_limits<int32_t>::max()} ||
      n > std::numeric_limits<int32_t>::max()) {
    return Status::Error(CK_ParseErrorText(CK_ErrParseTooLarge));
  }
  const CK_Time count{static_cast<int32_t>(n), 1};
  const int32_t rc = CK_MulTime(&format.frame, &count, time);
  if (rc != 0) return Status::Error(CK_ParseErrorText(rc));
  return Status::Ok();
}

}  // namespace cktime
