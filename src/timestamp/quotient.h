// Internal: exact quotients of timestamps and their rounding.
//
// Every conversion of this interface ends in one step: a non-negative
// rational magnitude, held as whole + rest / den with 0 <= rest < den, and
// a sign apart, is rounded to a whole number of destination units. The
// magnitudes come from products of a 64-bit tick count and 32-bit terms,
// so they need up to 127 bits: unsigned __int128, in gcc and clang (and
// Emscripten) alike. Splits that fit 64 bits take the same steps on
// uint64_t, one hardware division instead of a call to the 128-bit one.
#ifndef CK_SRC_TIMESTAMP_QUOTIENT_H
#define CK_SRC_TIMESTAMP_QUOTIENT_H

#include <cstdint>

#include "CK_Timestamp.h"

namespace ck::timestamp_internal {

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

inline constexpr u128 kU64Max = UINT64_MAX;

// gcd(a, b), gcd(0, b) = b.
constexpr uint64_t Gcd(uint64_t a, uint64_t b) {
  while (b != 0) {
    const uint64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

constexpr bool IsTimebase(const CK_Timebase& b) {
  return b.num != 0 && b.den != 0;
}

// A valid rate of CK_Timecode.h: 1 to 1000 frames per second.
constexpr bool IsRate(const CK_Rate& r) {
  const uint64_t num = r.num;
  const uint64_t den = r.den;
  return num != 0 && den != 0 && num >= den * CK_kRateMin &&
         num <= den * CK_kRateMax;
}

constexpr bool IsRounding(int32_t rounding) {
  return rounding >= CK_FrameRound_Floor && rounding <= CK_FrameRound_AsWritten;
}

// The time of a frame's start as a tick of the rate's frame timebase.
constexpr CK_Timebase FrameBase(const CK_Rate& r) {
  return CK_Timebase{r.den, r.num};
}

// A magnitude whole + rest / den (0 <= rest < den) of a value whose sign
// is negative, and the unit it was written in: unit / den destination
// units, or 0 for an exact value. For U = uint64_t, den lies below 2^62;
// CK_FrameRound_AsWritten needs den and unit below 2^126 (for U = u128) or
// 2^62 (for U = uint64_t), so that 2 rest + unit and 2 den fit.
template <class U>
struct Split {
  U whole;
  U rest;
  U den;
  U unit;
  bool negative;
};

// The rounded magnitude of s, as rounding says (a valid rounding). The
// result's sign is s.negative (a magnitude of 0 has none).
template <class U>
constexpr U RoundMagnitude(const Split<U>& s, int32_t rounding) {
  // Nearest first: what muxers and most callers ask for.
  if (rounding == CK_FrameRound_Nearest) {
    if constexpr (sizeof(U) == sizeof(uint64_t)) {
      // rest >= den - rest as the borrow of (den - 1 - rest) - rest, with
      // den below 2^63: a shift, never a branch the data mispredicts half
      // the time. Halfway goes away from zero, as CK_TimeToFrame's
      // nearest does.
      return s.whole + (((s.den - 1 - s.rest) - s.rest) >> 63);
    } else {
      return s.whole + (s.rest >= s.den - s.rest ? 1 : 0);
    }
  }
  bool up = false;  // whether the magnitude rounds up from whole
  switch (rounding) {
    case CK_FrameRound_Floor:
      up = s.negative && s.rest != 0;
      break;
    case CK_FrameRound_Ceil:
      up = !s.negative && s.rest != 0;
      break;
    case CK_FrameRound_AwayFromZero:
      up = s.rest != 0;
      break;
    case CK_FrameRound_TowardZero:
      break;
    default: {  // CK_FrameRound_AsWritten
      if (s.unit != 0) {
        // The interval [x - u/2, x + u/2] with x = whole + rest / den and
        // u = unit / den, both ends included. Its last start is whole +
        // hi, its first whole + lo (lo may be below 0); one start alone
        // when they meet. The magnitude's interval mirrors the value's, so
        // the start found is the value's with its sign.
        const U twice = 2 * s.rest;
        const U width = 2 * s.den;
        const U hi = (twice + s.unit) / width;
        bool one = false;
        if (twice >= s.unit) {
          one = (twice - s.unit + width - 1) / width == hi;
        } else {
          one = hi == 0 && (s.unit - twice) < width;  // lo == 0 == hi
        }
        if (one) return s.whole + hi;
      }
      up = s.negative && s.rest != 0;  // no single start: floor
      break;
    }
  }
  return s.whole + (up ? 1 : 0);
}

// The signed value of magnitude m with the sign negative, when it lies in
// [-limit - extra, limit] with extra 0 or 1 (INT64_MIN allowed for ticks,
// not for frames).
template <class U>
constexpr bool ToSigned(U m, bool negative, bool allowMin, int64_t* out) {
  // Without branches on the sign, which media timestamps give no pattern
  // to: the limit and the negation are arithmetic on the sign's mask.
  const U limit = U{INT64_MAX} + U{negative && allowMin};
  if (m > limit) return false;
  const uint64_t mask = 0 - static_cast<uint64_t>(negative);
  *out = static_cast<int64_t>((static_cast<uint64_t>(m) ^ mask) - mask);
  return true;
}

// The code of a result that fits (CK_ErrNone) or not.
constexpr int32_t InRange(bool fits) {
  return fits ? int32_t{CK_ErrNone} : int32_t{CK_ErrTimestampRange};
}

// |v| as an unsigned word, INT64_MIN included.
constexpr uint64_t Magnitude(int64_t v) {
  const auto bits = static_cast<uint64_t>(v);
  return v < 0 ? 0 - bits : bits;
}

// Writes to *common the common timebase of a and b (valid timebases), as
// CK_TimebaseCommon documents; false when its denominator needs more than
// 32 bits.
bool CommonTimebase(const CK_Timebase& a, const CK_Timebase& b,
                    CK_Timebase* common);

}  // namespace ck::timestamp_internal

#endif  // CK_SRC_TIMESTAMP_QUOTIENT_H
