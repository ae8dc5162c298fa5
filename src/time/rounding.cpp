// Rounding a time to the nearest multiple of a quantum.
//
// The exact path restates the time at the quantum's scale and rounds the
// restated value to a multiple of the quantum's value; it runs inside a
// deferred-reporting bracket so that the ratio services' reports about an
// overflow, which the floating-point fallback then handles, are dropped,
// while other failures are reported when the bracket closes. When the exact
// path overflows (0x1102 from the conversion, from either bracket call, or a
// rounded value beyond 32 bits), the rounding is done in doubles and the
// result handed back to the ratio services, which pick its scale.
#include <cmath>
#include <cstdint>

#include "BS.h"
#include "CK.h"
#include "time/ratio.h"

namespace {

using ck::time_internal::kInvalidTime;
using ck::time_internal::ToTime;

constexpr int32_t kDeferKind = 16;

// How the floating-point fallback reports a result the ratio fields cannot
// hold.
constexpr int32_t kVerificationModule = 0x3F000E;
constexpr int32_t kVerificationLine = 734;
constexpr const char* kRatioOverflowText = "ratio overflow.";

// What the exact path leaves behind: its code, and the time converted to the
// quantum's scale as far as the conversion got (the invalid time where it
// wrote nothing or never ran).
struct ExactAttempt {
  int32_t code;
  CK_Time converted;
};

// Opens the bracket, converts, closes the bracket. The closing call's code
// counts only when the conversion succeeded; it is asked to report exactly
// when the conversion failed for a reason other than an overflow.
ExactAttempt ConvertDeferred(const CK_Time& time, uint32_t scale) {
  BS_DeferContext context{};
  const int32_t opened = BS_DeferredReportingStart(kDeferKind, &context);
  if (opened != 0) return {opened, kInvalidTime};

  ExactAttempt attempt{0, kInvalidTime};
  attempt.code =
      CK_ConvTime(&time, scale, &attempt.converted, FR_Round_NearestAway);
  const int32_t report =
      attempt.code != 0 && attempt.code != FR_ErrOverflow ? 1 : 0;
  const int32_t closed = BS_DeferredReportingEndAsync(report, 0, 0, &context);
  if (attempt.code == 0) attempt.code = closed;
  return attempt;
}

// The converted value rounded to a multiple of the quantum's value, at the
// converted scale; FR_ErrOverflow when the multiple is beyond 32 bits.
int32_t RoundExactly(const CK_Time& converted, int32_t quantumValue,
                     CK_Time* result) {
  const long rounded = FR_RoundToNearestMult(converted.value, quantumValue);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return FR_ErrOverflow;
  *result = CK_Time{static_cast<int32_t>(rounded), converted.scale};
  return 0;
}

// x rounded to the nearest multiple of q > 0, halves toward +infinity.
double RoundHalfUp(double x, double q) {
  double r = std::fmod(x, q);
  if (r < 0) r += q;
  x -= r;
  if (r >= q * 0.5) x += q;
  return x;
}

// The rounding in doubles. A non-zero code leaves *result alone. A time of
// scale 0 has no finite number of seconds and fails as an overflow would.
int32_t RoundInDoubles(const CK_Time& time, const CK_Time& quantum,
                       CK_Time* result) {
  const double q = std::fabs(static_cast<double>(quantum.value) /
                             static_cast<double>(quantum.scale));
  const double x = RoundHalfUp(
      static_cast<double>(time.value) / static_cast<double>(time.scale), q);
  bool overflow = !std::isfinite(x);
  FR_Ratio ratio{};
  if (!overflow) {
    const int32_t rc = FR_FpLong2Ratio(x, &ratio, &overflow);
    if (rc != 0) return rc;
  }
  if (overflow) {
    static_cast<void>(BS_ReportFailedVerification(
        kVerificationModule, kVerificationLine, 0, kRatioOverflowText));
    return CK_ErrOutOfRange;
  }
  *result = ToTime(ratio);
  return 0;
}

}  // namespace

extern "C" int32_t CK_RoundToNearestTime(const CK_Time* time,
                                         const CK_Time* quantum,
                                         CK_Time* result) {
  const CK_Time t = *time;
  const CK_Time q = *quantum;
  // Multiples of nothing, or of a quantum with no scale, do not exist.
  if (q.value == 0 || q.scale == 0) {
    *result = kInvalidTime;
    return CK_ErrOutOfRange;
  }

  const ExactAttempt attempt = ConvertDeferred(t, q.scale);
  int32_t rc = attempt.code;
  if (rc == 0) rc = RoundExactly(attempt.converted, q.value, result);
  if (rc == FR_ErrOverflow) rc = RoundInDoubles(t, q, result);
  if (rc != 0) *result = attempt.converted;
  return rc;
}
