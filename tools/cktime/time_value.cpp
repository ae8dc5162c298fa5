// Times on the library's timestamps: each function one library call, its
// codes turned into the tool's messages.
#include "time_value.h"

namespace cktime {
namespace {

Status RangeError(int32_t rc, bool subtract) {
  if (rc == CK_ErrTimestampRange) {
    return Status::Error(rc,
                         std::string(subtract ? "the difference" : "the sum") +
                             " passes the range of 64-bit ticks "
                             "(-9223372036854775808 to "
                             "9223372036854775807) at the timebase of "
                             "its terms");
  }
  if (rc == CK_ErrNoCommonTimebase) {
    return Status::Error(rc,
                         "no timebase of 32-bit terms holds both times "
                         "exactly (their scales' least common multiple "
                         "passes 4294967295)");
  }
  return Status::FromCode(rc);
}

bool IsZero(const Time& time) { return time.ts.ticks == 0; }

Status Combine(const Time& a, const Time& b, bool subtract, Time* out) {
  // A zero term returns before the bases meet, so it cannot fail for want of a common timebase,
  // and the other term keeps its base and flags.
  if (IsZero(b)) {
    *out = a;
    return Status::Ok();
  }
  // Zero minus b must still be negated, so only a sum takes this shortcut.
  if (IsZero(a) && !subtract) {
    *out = b;
    return Status::Ok();
  }
  const bool same = SameBase(a.ts.base, b.ts.base);
  // The result is built apart from *out, so out may point at a or b and stays unchanged on
  // failure.
  Time result;
  const int32_t rc = subtract
                         ? CK_TimestampSub(&a.ts, &b.ts, nullptr,
                                           CK_FrameRound_Floor, &result.ts)
                         : CK_TimestampAdd(&a.ts, &b.ts, nullptr,
                                           CK_FrameRound_Floor, &result.ts);
  if (rc != CK_ErrNone) return RangeError(rc, subtract);
  // Ticks at a new common base are no longer the ones written: 1.5s (15 of 1/10) plus 0.25s (25 of
  // 1/100) gives a sum with written false.
  result.written = same && a.written && b.written;
  result.ticks = same && a.ticks && b.ticks;
  *out = result;
  return Status::Ok();
}

}  // namespace

Status FrameStart(int64_t frame, const CK_Rate& rate, Time* time) {
  CK_Timebase base{};
  int32_t rc = CK_TimebaseFromRate(&rate, &base);
  Time out;
  if (rc == CK_ErrNone) {
    // The base comes from the rate itself, so frame 120 at 30000/1001 is tick 120 of 1001/30000
    // and Floor has nothing to round.
    rc = CK_FrameToTimestamp(&rate, frame, &base, CK_FrameRound_Floor, &out.ts);
  }
  if (rc != CK_ErrNone) return Status::FromCode(rc);
  *time = out;
  return Status::Ok();
}

Status FrameOf(const Time& time, const CK_Rate& rate, int32_t rounding,
               int64_t* frame) {
  int32_t rc = CK_TimestampToFrame(&time.ts, &rate, rounding, frame);
  // Both ways of being too large reach the caller as one code, the one used for labels.
  if (rc == CK_ErrTimestampRange) rc = CK_ErrOutOfRange;
  return rc == CK_ErrNone ? Status::Ok() : Status::FromCode(rc);
}

Status Add(const Time& a, const Time& b, Time* sum) {
  return Combine(a, b, false, sum);
}

Status Subtract(const Time& a, const Time& b, Time* difference) {
  return Combine(a, b, true, difference);
}

bool Equal(const Time& a, const Time& b) {
  // Starts nonzero, and a comparison that fails counts as not equal.
  int32_t order = 1;
  return CK_TimestampCompare(&a.ts, &b.ts, &order) == CK_ErrNone && order == 0;
}

// Terms are not reduced: 1/2 and 2/4 differ here, though Equal can match times across them.
bool SameBase(const CK_Timebase& a, const CK_Timebase& b) {
  return a.num == b.num && a.den == b.den;
}

std::string TimebaseText(const CK_Timebase& base) {
  char text[CK_kTimebaseTextMax];
  size_t length = 0;
  // The text only feeds output, so a base the library refuses becomes a placeholder instead of an
  // error.
  if (CK_TimebaseText(&base, text, sizeof text, &length) != CK_ErrNone) {
    return "?";
  }
  return std::string(text, length);
}

}  // namespace cktime
