// Counting frames exactly.
//
// |time| / |frame| = |t.value| * f.scale / (t.scale * |f.value|): both
// products are below 2^31 * 2^32 = 2^63, so unsigned 64-bit division gives
// the exact quotient and remainder.
#include "frames.h"

#include <limits>

namespace cktime {
namespace {

uint64_t Magnitude(int32_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v))
               : static_cast<uint64_t>(v);
}

struct Quotient {
  uint64_t whole;
  bool exact;
};

bool Divide(const CK_Time& time, const CK_Time& frame, Quotient* q) {
  const uint64_t num = Magnitude(time.value) * frame.scale;
  const uint64_t den = uint64_t{time.scale} * Magnitude(frame.value);
  if (den == 0) return false;
  *q = Quotient{num / den, num % den == 0};
  return true;
}

}  // namespace

Status FrameNumber(const CK_Time& time, const Format& format, int64_t* number) {
  Quotient q{};
  if (!Divide(time, format.frame, &q)) {
    return Status::Error(CK_ParseErrorText(FR_ErrZeroDen));
  }
  const bool negative = time.value < 0;
  const bool roundUp = negative || format.type == CK_TimeFormat_Duration;
  const auto count = static_cast<int64_t>(q.whole + (roundUp && !q.exact));
  *number = negative ? -count : count;
  return Status::Ok();
}

Status TimeOfFrames(int64_t n, const Format& format, CK_Time* time) {
  if (n < -int64_t{std::numeric_limits<int32_t>::max()} ||
      n > std::numeric_limits<int32_t>::max()) {
    return Status::Error(CK_ParseErrorText(CK_ErrParseTooLarge));
  }
  const CK_Time count{static_cast<int32_t>(n), 1};
  const int32_t rc = CK_MulTime(&format.frame, &count, time);
  if (rc != 0) return Status::Error(CK_ParseErrorText(rc));
  return Status::Ok();
}

CK_Time OnFrameGrid(const CK_Time& time, const Format& format) {
  const CK_Time& start = format.info.startTime;
  CK_Time shown = time;  // what the display counts: time + start
  if (start.value != 0 && CK_AddTime(&time, &start, &shown) != 0) return time;
  Quotient q{};
  if (!Divide(shown, format.frame, &q) || q.exact) return time;  // on it

  int64_t n = 0;
  CK_Time grid{};
  if (!FrameNumber(shown, format, &n).ok() ||
      !TimeOfFrames(n, format, &grid).ok()) {
    return time;
  }
  if (start.value != 0 && CK_SubTime(&grid, &start, &grid) != 0) return time;
  return grid;
}

}  // namespace cktime
