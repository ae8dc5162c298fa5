// Counting frames with the library's frame count and multiplication.
#include "frames.h"

#include <limits>

namespace cktime {

Status FrameNumber(const CK_Time& time, const Format& format,
                   int64_t* number) {
  const bool negative = time.value < 0;
  const bool roundUp = negative || format.type == CK_TimeFormat_Duration;
  long count = 0;
  const int32_t rc = CK_CountFrames(&time, &format.frame, roundUp, &count);
  if (rc != 0) return Status::Error(CK_ParseErrorText(rc));
  *number = negative ? -static_cast<int64_t>(count) : count;
  return Status::Ok();
}

Status TimeOfFrames(int64_t n, const Format& format, CK_Time* time) {
  if (n < std::numeric_limits<int32_t>::min() + 1 ||
      n > std::numeric_limits<int32_t>::max()) {
    return Status::Error(CK_ParseErrorText(CK_ErrParseTooLarge));
  }
  const CK_Time count{static_cast<int32_t>(n), 1};
  const int32_t rc = CK_MulTime(&format.frame, &count, time);
  if (rc != 0) return Status::Error(CK_ParseErrorText(rc));
  return Status::Ok();
}

}  // namespace cktime
