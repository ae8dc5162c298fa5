// A rate from frames per second held in a double.
//
// First the nearest standard rate, when within the caller's tolerance.
// Otherwise the simplest fraction that reads back as fps, with a
// denominator within kMaxDen, or else the closest within it: the search
// the ratio services use (simplest_fraction.h), with this limit.
#include <cmath>
#include <cstdint>

#include "CK_Timecode.h"
#include "simplest_fraction.h"
#include "timecode/rate.h"

namespace ck::timecode_internal {
namespace {

constexpr uint64_t kMaxDen = 1000000;

double RateValue(const CK_Rate& rate) {
  return static_cast<double>(rate.num) / static_cast<double>(rate.den);
}

const CK_Rate* NearestStandardRate(double fps, double* distance) {
  const CK_Rate* best = nullptr;
  for (const CK_Rate& rate : kStandardRates) {
    const double d = std::fabs(fps - RateValue(rate));
    if (best == nullptr || d < *distance) {
      best = &rate;
      *distance = d;
    }
  }
  return best;
}

int32_t FromDouble(double fps, double tolerance, CK_Rate* rate,
                   int32_t* match) {
  if (std::isnan(fps) || std::isinf(fps)) return CK_ErrBadRate;
  if (std::isnan(tolerance) || tolerance < 0) return CK_ErrOutOfRange;
  double distance = 0;
  const CK_Rate* standard = NearestStandardRate(fps, &distance);
  if (standard != nullptr && distance <= tolerance) {
    *rate = *standard;
    if (match != nullptr) {
      *match = distance == 0 ? CK_RateMatch_Exact : CK_RateMatch_Snapped;
    }
    return CK_ErrNone;
  }
  constexpr double kMin = CK_kRateMin;
  constexpr double kMax = CK_kRateMax;
  if (!(fps >= kMin && fps <= kMax)) return CK_ErrBadRate;
  // Numerators never reach 32 bits: a rate of at most 1000 over at most
  // kMaxDen.
  bool exact = false;
  const fraction_search::Fraction f =
      fraction_search::SimplestFraction(fps, UINT32_MAX, kMaxDen, &exact);
  CK_Rate made{};
  if (!MakeRate(f.num, f.den, &made)) return CK_ErrBadRate;
  *rate = made;
  if (match != nullptr) {
    *match = exact ? CK_RateMatch_Exact : CK_RateMatch_AsIs;
  }
  return CK_ErrNone;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_RateFromDouble(double fps, double tolerance, CK_Rate* rate,
                          int32_t* match) {
  if (rate == nullptr) return CK_ErrNullPointer;
  return ck::timecode_internal::FromDouble(fps, tolerance, rate, match);
}

}  // extern "C"
