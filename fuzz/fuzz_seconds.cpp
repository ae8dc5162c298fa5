// Fuzzes the seconds and frame-rate conversions with any double (NaN,
// infinities, subnormals, huge values), any scale and any long rate.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "CK.h"
#include "check.h"
#include "input.h"
#include "reference.h"

namespace ck_fuzz {
namespace {

constexpr char kOutOfRange[] = "Time argument is out of range.";

void CheckTimeValue(double seconds, unsigned long scale) {
  SetContext("CK_FpLong2TimeValue(%a, %lu)", seconds, scale);
  const long value = CK_FpLong2TimeValue(seconds, scale);
  // Never the invalid time's value, never beyond 32 bits.
  CK_FUZZ_CHECK(value >= -2147483647L && value <= 2147483647L);
  // The scale is used at its full width, as a double.
  const double product = seconds * static_cast<double>(scale);
  long want = 0;
  if (!std::isnan(product)) {
    if (product >= 2147483647.0) {
      want = 2147483647L;
    } else if (product <= -2147483647.0) {
      want = -2147483647L;
    } else {
      want = std::lround(product);  // ties away from zero
    }
  }
  CK_FUZZ_CHECK(value == want);
}

// Whether seconds is m / 2^k with 2^k <= 2^31 and m within 32 bits, so that
// a ratio of the fields is exactly seconds; writes that smallest
// denominator.
bool DyadicDenominator(double seconds, uint32_t* den) {
  if (!std::isfinite(seconds) || std::fabs(seconds) > 2147483647.0) {
    return false;
  }
  double scaled = seconds;
  uint32_t d = 1;
  while (scaled != std::floor(scaled)) {
    if (d == (1u << 31)) return false;
    scaled *= 2;
    d *= 2;
  }
  if (std::fabs(scaled) > 2147483647.0) return false;
  *den = d;
  return true;
}

void CheckTime(double seconds, const CK_Time& junk) {
  SetContext("CK_FpLong2Time(%a)", seconds);
  ResetReports();
  CK_Time t = junk;
  const int32_t rc = CK_FpLong2Time(seconds, &t);
  const double magnitude = std::fabs(seconds);
  const bool outOfRange = !std::isfinite(seconds) || magnitude >= 2147483648.5;
  const bool inRange = std::isfinite(seconds) && magnitude <= 2147483647.0;
  if (outOfRange) CK_FUZZ_CHECK(rc == CK_ErrOutOfRange);
  if (inRange) CK_FUZZ_CHECK(rc == 0);
  if (rc != 0) {
    CK_FUZZ_CHECK(rc == CK_ErrOutOfRange);
    CK_FUZZ_CHECK(Same(t, junk));
    CK_FUZZ_CHECK(OnlyReport(kOutOfRange));
    return;
  }
  CK_FUZZ_CHECK(CaughtReports().count == 0);
  // A valid record in lowest terms, as near to seconds as a best
  // approximation is: |value - seconds × scale| < 1.
  CK_FUZZ_CHECK(t.scale != 0);
  const Exact e = *FromTime(t);
  CK_FUZZ_CHECK(e.num == t.value && e.den == t.scale);
  const long double error =
      std::fabs(static_cast<long double>(t.value) -
                static_cast<long double>(seconds) * t.scale);
  CK_FUZZ_CHECK(error < 1.0L);
  // When an exact ratio exists, the simplest one is chosen and converts
  // back exactly.
  uint32_t den = 0;
  if (DyadicDenominator(seconds, &den)) {
    CK_FUZZ_CHECK(static_cast<double>(t.value) / t.scale == seconds);
    CK_FUZZ_CHECK(t.scale <= den);
  }
}

void CheckFrameRate(long rate, const CK_Time& junk) {
  SetContext("CK_FrameRate2Duration(%ld)", rate);
  CK_Time d = junk;
  const int32_t rc = CK_FrameRate2Duration(rate, &d);
  if (rate <= 0 || rate > 4294967295L) {
    CK_FUZZ_CHECK(rc == CK_ErrOutOfRange && IsInvalid(d));
    return;
  }
  CK_FUZZ_CHECK(rc == 0);
  struct Window {
    long centre;
    CK_Time duration;
  };
  static constexpr Window kNtsc[] = {{CK_kFixedRate2997, {100, 2997}},
                                     {CK_kFixedRate5994, {50, 2997}},
                                     {CK_kFixedRate23976, {125, 2997}}};
  for (const Window& w : kNtsc) {
    if (rate >= w.centre - 4 && rate <= w.centre + 4) {
      CK_FUZZ_CHECK(Same(d, w.duration));
      return;
    }
  }
  CK_FUZZ_CHECK(Same(d, ToTime(Make(CK_kFixedRateOne, rate))));
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ck_fuzz::Input in(data, size);
  const double seconds = in.Double();
  const auto scale = static_cast<unsigned long>(in.Long());
  const long rate = in.Long();
  const CK_Time junk = in.Time();
  ck_fuzz::CheckTimeValue(seconds, scale);
  ck_fuzz::CheckTime(seconds, junk);
  ck_fuzz::CheckFrameRate(rate, junk);
  return 0;
}
