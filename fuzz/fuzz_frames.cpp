// Fuzzes frame counting and rounding to a quantum on raw records.
//
// A count that succeeds must be the exact floor (or ceiling) of |time| /
// |duration|; it may fail only where the documented reciprocal-and-product
// route has an intermediate the fields cannot hold. A rounding that
// succeeds must be the nearest multiple of |quantum| (ties toward plus
// infinity): exactly, at the quantum's scale, when the exact route holds
// it; within the floating fallback's error otherwise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK.h"
#include "check.h"
#include "exact.h"
#include "input.h"
#include "model.h"

namespace ck_fuzz {
namespace {

constexpr char kRatioOverflow[] = "ratio overflow.";

void CheckCount(const CK_Time& time, const CK_Time& duration, bool roundUp) {
  SetContext("CK_CountFrames(%d/%u, %d/%u, %s)", time.value, time.scale,
             duration.value, duration.scale, roundUp ? "up" : "down");
  double count = -1.0;
  const int32_t rc = CK_CountFramesFloat(&time, &duration, roundUp, &count);
  long whole = -1;
  CK_FUZZ_CHECK(CK_CountFrames(&time, &duration, roundUp, &whole) == rc);
  // A count exists for valid records and a non-zero duration; it is given
  // wherever a double holds it exactly.
  const bool defined =
      time.scale != 0 && duration.scale != 0 && duration.value != 0;
  i128 want = -1;
  if (defined) {
    // |time| / |duration|, from the records themselves.
    const Exact ratio =
        Make(static_cast<i128>(Abs(time.value)) * duration.scale,
             i128{time.scale} * static_cast<i128>(Abs(duration.value)));
    want = roundUp ? Ceil(ratio) : Floor(ratio);
    CK_FUZZ_CHECK(want >= 0);
  }
  const bool fits = defined && want <= kMaxExactCount;
  if (fits) CK_FUZZ_CHECK(rc == 0);
  if (rc != 0) {
    CK_FUZZ_CHECK(!fits);
    CK_FUZZ_CHECK(rc == FR_ErrZeroDen || rc == FR_ErrDivByZero ||
                  rc == FR_ErrOverflow);
    CK_FUZZ_CHECK(count == -1.0 && whole == -1);
    return;
  }
  CK_FUZZ_CHECK(count == static_cast<double>(want));
  CK_FUZZ_CHECK(whole == static_cast<long>(want));
}

// The nearest multiple of |q| to t, ties toward plus infinity, and the
// multiplier k (the result is k × |q|).
struct Nearest {
  i128 k;
  Exact value;
};

Nearest ModelNearest(const CK_Time& t, const CK_Time& q) {
  const i128 step = static_cast<i128>(Abs(q.value));
  // t / |q| = t.value × q.scale / (t.scale × |q.value|); k = floor(x + 1/2).
  const i128 num = i128{t.value} * q.scale;
  const i128 den = i128{t.scale} * step;
  const i128 k = FloorDiv(2 * num + den, 2 * den);
  return Nearest{k, Make(k * step, i128{q.scale})};
}

long double ToLongDouble(const Exact& x) {
  return static_cast<long double>(x.num) / static_cast<long double>(x.den);
}

void CheckRound(const CK_Time& t, const CK_Time& q, const CK_Time& junk) {
  SetContext("CK_RoundToNearestTime(%d/%u, %d/%u)", t.value, t.scale, q.value,
             q.scale);
  ResetReports();
  CK_Time result = junk;
  const int32_t rc = CK_RoundToNearestTime(&t, &q, &result);
  const int reports = CaughtReports().count;
  char reported[sizeof CaughtReports().last];
  std::memcpy(reported, CaughtReports().last, sizeof reported);
  // No deferral bracket is left open: a report now is delivered at once.
  BSp_ReportErrString(0, 0, "after");
  CK_FUZZ_CHECK(CaughtReports().count == reports + 1);

  // The result may be the time or the quantum itself.
  CK_Time inTime = t;
  CK_FUZZ_CHECK(CK_RoundToNearestTime(&inTime, &q, &inTime) == rc);
  CK_FUZZ_CHECK(Same(inTime, result));
  CK_Time inQuantum = q;
  CK_FUZZ_CHECK(CK_RoundToNearestTime(&t, &inQuantum, &inQuantum) == rc);
  CK_FUZZ_CHECK(Same(inQuantum, result));

  if (t.scale == 0 || q.scale == 0) {
    CK_FUZZ_CHECK(rc != 0);
    CK_FUZZ_CHECK(reports == 0);
    return;
  }
  if (q.value == 0) {
    CK_FUZZ_CHECK(rc == CK_ErrOutOfRange && IsInvalid(result));
    return;
  }
  const Nearest want = ModelNearest(t, q);
  const i128 step = static_cast<i128>(Abs(q.value));
  const i128 exactValue = want.k * step;
  const auto converted =
      RoundDiv(i128{t.value} * q.scale, i128{t.scale}, FR_Round_NearestAway)
          .value();
  const bool convertedFits = converted >= INT32_MIN && converted <= INT32_MAX;
  const bool exactFits = exactValue >= INT32_MIN && exactValue <= INT32_MAX;

  if (rc != 0) {
    // Only the fallback's overflow remains: the nearest multiple is beyond
    // what any record holds, give or take the fallback's rounding.
    CK_FUZZ_CHECK(rc == CK_ErrOutOfRange);
    CK_FUZZ_CHECK(reports == 1 && std::strcmp(reported, kRatioOverflow) == 0);
    CK_FUZZ_CHECK(std::fabs(ToLongDouble(want.value)) >
                  2147483647.0L - ToLongDouble(Make(step, q.scale)) - 1.0L);
    return;
  }
  CK_FUZZ_CHECK(reports == 0);
  CK_FUZZ_CHECK(result.scale != 0);
  if (convertedFits && exactFits) {
    // The exact route: the nearest multiple itself, at the quantum's scale.
    CK_FUZZ_CHECK(result.scale == q.scale && result.value == exactValue);
    return;
  }
  // The floating fallback: no farther from t than half a quantum, up to the
  // error of doubles and of the ratio the services choose for the result.
  const long double tv = ToLongDouble(*FromTime(t));
  const long double qv = ToLongDouble(Make(step, q.scale));
  const long double rv = ToLongDouble(*FromTime(result));
  const long double size = std::fabs(tv) + qv;
  const long double tolerance = size * 0x1p-40L + size / 0x1p31L + 1e-12L;
  CK_FUZZ_CHECK(std::fabs(rv - tv) <= qv / 2 + tolerance);
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ck_fuzz::Input in(data, size);
  const CK_Time time = in.Time();
  const CK_Time duration = in.Time();
  const CK_Time junk = in.Time();
  ck_fuzz::CheckCount(time, duration, false);
  ck_fuzz::CheckCount(time, duration, true);
  ck_fuzz::CheckRound(time, duration, junk);
  return 0;
}
