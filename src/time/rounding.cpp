// Rounding a time to the nearest multiple of a quantum.
//
// The exact path restates the time at the quantum's scale and rounds the
// restated value to a multiple of the quantum's value, then corrects the
// one step that rounding twice can cost (NearestMultiple); it runs inside a
// deferred-reporting bracket so that the ratio services' reports about an
// overflow, which the floating-point fallback then handles, are dropped,
// while other failures are reported when the bracket closes. When the exact
// path overflows (0x1102 from the conversion, from either bracket call, or a
// rounded value beyond 32 bits), the rounding is done in doubles and the
// result handed back to the ratio services, which pick its scale.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "BS.h"
#include "CK.h"
#include "time/ratio.h"

namespace {

using ck::time_internal::kInvalidTime;
using ck::time_internal::ToTime;

// The bracket holds back reports of errors (the ratio services report their
// overflows as such).
constexpr int32_t kDeferKind = BS_kReportKindError;

// How the floating-point fallback reports a result the ratio fields cannot
// hold: as a failed verification, located by a module number and a line
// number. These two are the numbers hosts know this one report by (734 is
// not a line of this file); BS_ReportFailedVerification hands them on
// without reading them.
constexpr int32_t kRatioOverflowModule = 0x3F000E;
constexpr int32_t kRatioOverflowLine = 734;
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

__extension__ typedef __int128 Wide;

// Moves a multiple of step (a value at scale units per second) to the
// multiple nearest to time, halves toward plus infinity. The restated value
// was itself rounded, so rounding it again can land one step beside the
// nearest multiple: 0.3 s restated in thirds is 1/3 s, half of a quantum of
// 2/3 s, which rounds up to 2/3 s although 0 s is nearer. With the products
// in 128 bits, multiple m is the nearest exactly when
// (2m - step)·time.scale <= 2·time.value·scale < (2m + step)·time.scale.
long NearestMultiple(long multiple, long step, const CK_Time& time,
                     uint32_t scale) {
  const Wide twiceTime = Wide{2} * time.value * scale;
  const Wide upper = (Wide{2} * multiple + step) * time.scale;
  const Wide lower = (Wide{2} * multiple - step) * time.scale;
  if (twiceTime >= upper) return multiple + step;
  if (twiceTime < lower) return multiple - step;
  return multiple;
}

// The time rounded to a multiple of the quantum at the quantum's scale,
// from its restatement at that scale: FR_RoundToNearestMult, then the
// exact correction above. FR_ErrOverflow when the multiple is beyond 32
// bits.
int32_t RoundExactly(const CK_Time& time, const CK_Time& converted,
                     const CK_Time& quantum, CK_Time* result) {
  const long step = std::labs(long{quantum.value});
  const long rounded =
      NearestMultiple(FR_RoundToNearestMult(converted.value, quantum.value),
                      step, time, converted.scale);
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
        kRatioOverflowModule, kRatioOverflowLine, 0, kRatioOverflowText));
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
  if (rc == 0) rc = RoundExactly(t, attempt.converted, q, result);
  if (rc == FR_ErrOverflow) rc = RoundInDoubles(t, q, result);
  if (rc != 0) *result = attempt.converted;
  return rc;
}
