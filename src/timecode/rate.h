// Internal: what makes a CK_Rate valid, and the facts derived from one.
//
// A rate is num/den frames per second with num, den >= 1 and
// CK_kRateMin <= num/den <= CK_kRateMax. Drop-frame exists at n * 29.97
// frames per second for a whole n (SMPTE ST 12-1 defines it at 29.97; the
// same rule, 2 n labels skipped a minute, carries it to every n), and its
// labels count 30 n a second; every other rate counts its rate rounded.
#ifndef CK_SRC_TIMECODE_RATE_H
#define CK_SRC_TIMECODE_RATE_H

#include <cstdint>

#include "CK_Timecode.h"

namespace ck::timecode_internal {

constexpr bool IsValidRate(uint64_t num, uint64_t den) {
  return num != 0 && den != 0 && num >= den * CK_kRateMin &&
         num <= den * CK_kRateMax;
}

constexpr bool IsValidRate(const CK_Rate& rate) {
  return IsValidRate(rate.num, rate.den);
}

// The whole n for which num/den is n * 30000/1001 (the NTSC rates media
// files carry) or exactly n * 2997/100 (the display's NTSC frames of
// exactly 1/29.97 s), or 0 for any other rate. Drop-frame exists at these
// rates and nowhere else: it keeps labels counted at 30 n a second within
// a few parts per million of the clock, and at any other rate it would
// drift further than non-drop labels do (at 30.01 fps, 4.8 s an hour
// against 1.2 s). The terms stay below 2^47.
constexpr uint32_t NtscMultiple(const CK_Rate& rate) {
  const uint64_t num = rate.num;
  const uint64_t den = rate.den;
  if (den == 0) return 0;
  if (num * 1001 % (30000 * den) == 0) {
    return static_cast<uint32_t>(num * 1001 / (30000 * den));
  }
  if (num * 100 % (2997 * den) == 0) {
    return static_cast<uint32_t>(num * 100 / (2997 * den));
  }
  return 0;
}

constexpr bool HasDropFrame(const CK_Rate& rate) {
  return NtscMultiple(rate) != 0;
}

// Labels per second: 30 n at n * 29.97 frames per second, on either grid;
// else num/den rounded, halves up, floor((2 num + den) / (2 den)). The two
// agree up to n = 16; from n = 17 up (509.49 fps) the rounded rate would
// be 30 n - 1, and drop-frame counts 30 n.
constexpr uint32_t NominalFps(const CK_Rate& rate) {
  const uint32_t ntsc = NtscMultiple(rate);
  if (ntsc != 0) return 30 * ntsc;
  const uint64_t twice = 2 * uint64_t{rate.num} + rate.den;
  return static_cast<uint32_t>(twice / (2 * uint64_t{rate.den}));
}

constexpr bool IsWholeRate(const CK_Rate& rate) {
  return rate.num % rate.den == 0;
}

static_assert(HasDropFrame(CK_Rate CK_RATE_29_97) &&
              HasDropFrame(CK_Rate CK_RATE_59_94) &&
              HasDropFrame(CK_Rate CK_RATE_119_88) &&
              HasDropFrame(CK_Rate{2997, 100}) &&
              !HasDropFrame(CK_Rate CK_RATE_30) &&
              !HasDropFrame(CK_Rate CK_RATE_23_976) &&
              !HasDropFrame(CK_Rate{3001, 100}) &&
              !HasDropFrame(CK_Rate{59, 2}));
static_assert(NominalFps(CK_Rate{510000, 1001}) == 510 &&
              NominalFps(CK_Rate{509, 1}) == 509 &&
              NominalFps(CK_Rate CK_RATE_23_976) == 24);

// The greatest common divisor, binary (Stein): shifts and subtractions in
// place of divisions. Gcd(a, 0) is a.
constexpr uint64_t Gcd(uint64_t a, uint64_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  do {
    b >>= __builtin_ctzll(b);
    if (a > b) {
      const uint64_t t = a;
      a = b;
      b = t;
    }
    b -= a;
  } while (b != 0);
  return a << shift;
}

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
