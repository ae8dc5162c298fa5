// Internal: what makes a CK_Rate valid, and the facts derived from one.
//
// A rate is num/den frames per second with num, den >= 1 and
// CK_kRateMin <= num/den <= CK_kRateMax. Which rates have drop-frame and
// how many labels a second a rate counts is the label layer's rule
// (labels/drop_frame.h).
#ifndef CK_SRC_TIMECODE_RATE_H
#define CK_SRC_TIMECODE_RATE_H

#include <cstdint>

#include "CK_Timecode.h"
#include "labels/drop_frame.h"
#include "time/gcd.h"

namespace ck::timecode_internal {

constexpr bool IsValidRate(uint64_t num, uint64_t den) {
  return num != 0 && den != 0 && num >= den * CK_kRateMin &&
         num <= den * CK_kRateMax;
}

constexpr bool IsValidRate(const CK_Rate& rate) {
  return IsValidRate(rate.num, rate.den);
}

// Drop-frame and the labels a second (labels/drop_frame.h) of a rate.
constexpr bool HasDropFrame(const CK_Rate& rate) {
  return labels_internal::HasDropFrame(rate.num, rate.den);
}

constexpr uint32_t NominalFps(const CK_Rate& rate) {
  return static_cast<uint32_t>(labels_internal::NominalFps(rate.num, rate.den));
}

using time_internal::Gcd;

// num/den in lowest terms, or false when it is not a valid rate (num or den
// beyond 32 bits after reduction among the reasons).
constexpr bool MakeRate(uint64_t num, uint64_t den, CK_Rate* rate) {
  if (num == 0 || den == 0) return false;
  const uint64_t g = Gcd(num, den);
  num /= g;
  den /= g;
  if (num > UINT32_MAX || den > UINT32_MAX || !IsValidRate(num, den)) {
    return false;
  }
  *rate = CK_Rate{static_cast<uint32_t>(num), static_cast<uint32_t>(den)};
  return true;
}

// The standard rates of the public header, in its order.
inline constexpr CK_Rate kStandardRates[] = {
    CK_RATE_23_976, CK_RATE_24,     CK_RATE_25,     CK_RATE_29_97,
    CK_RATE_30,     CK_RATE_47_952, CK_RATE_48,     CK_RATE_50,
    CK_RATE_59_94,  CK_RATE_60,     CK_RATE_72,     CK_RATE_95_904,
    CK_RATE_96,     CK_RATE_100,    CK_RATE_119_88, CK_RATE_120};

constexpr bool IsThousandOneFamily(const CK_Rate& rate) {
  return rate.den == 1001;
}

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_RATE_H
