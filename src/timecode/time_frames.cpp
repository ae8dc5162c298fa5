// Times to frames and back, exactly, at a rate num/den.
//
// Frame k starts at k * den / num seconds, so a time value/scale lies in
// frame value * num / (scale * den). Both products fit 64 bits: |value| <=
// 2^31 and num < 2^32 give a magnitude below 2^63, scale and den below 2^32
// a divisor below 2^64. The division is of magnitudes, unsigned, and the
// sign and the rounding are applied to its quotient and remainder.
#include <cstdint>

#include "CK_Timecode.h"
#include "timecode/rate.h"

namespace ck::timecode_internal {
namespace {

// Rounds the quotient of magnitudes q, r / divisor, of a number whose sign
// is negative, as rounding says; the result is signed.
int64_t RoundQuotient(uint64_t q, uint64_t r, uint64_t divisor, bool negative,
                      int32_t rounding) {
  bool up = false;  // whether the magnitude rounds up
  if (r != 0) {
    switch (rounding) {
      case CK_FrameRound_Floor:
        up = negative;
        break;
      case CK_FrameRound_Ceil:
        up = !negative;
        break;
      case CK_FrameRound_Nearest:
        up = r >= divisor - r;
        break;
      case CK_FrameRound_AwayFromZero:
        up = true;
        break;
      default:
        up = false;
        break;  // CK_FrameRound_TowardZero
    }
  }
  // A valid rate has num <= 1000 den, so the quotient is at most
  // 2^31 * 1000: far inside 64 bits, q + 1 included.
  const auto magnitude = static_cast<int64_t>(q + (up ? 1 : 0));
  return negative ? -magnitude : magnitude;
}

constexpr bool IsRounding(int32_t rounding) {
  return rounding >= CK_FrameRound_Floor &&
         rounding <= CK_FrameRound_TowardZero;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_TimeToFrame(const CK_Rate* rate, const CK_Time* time,
                       int32_t rounding, int64_t* frame) {
  using namespace ck::timecode_internal;
  if (rate == nullptr || time == nullptr || frame == nullptr) {
    return CK_ErrNullPointer;
  }
  if (!IsValidRate(*rate)) return CK_ErrBadRate;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  if (time->scale == 0) return FR_ErrZeroDen;
  const bool negative = time->value < 0;
  const auto value = static_cast<uint64_t>(static_cast<int64_t>(time->value));
  const uint64_t magnitude = (negative ? 0 - value : value) * rate->num;
  const uint64_t divisor = uint64_t{time->scale} * rate->den;
  *frame = RoundQuotient(magnitude / divisor, magnitude % divisor, divisor,
                         negative, rounding);
  return CK_ErrNone;
}

int32_t CK_FrameToTime(const CK_Rate* rate, int64_t frame, CK_Time* time) {
  using namespace ck::timecode_internal;
  if (rate == nullptr || time == nullptr) return CK_ErrNullPointer;
  if (!IsValidRate(*rate)) return CK_ErrBadRate;
  // frame * den / num in lowest terms: divided by g = gcd(frame * den,
  // num), which is gcd((frame mod num) * (den mod num) mod num, num), a
  // product below 2^64.
  const uint64_t num = rate->num;
  const auto bits = static_cast<uint64_t>(frame);
  const uint64_t magnitude = frame < 0 ? 0 - bits : bits;
  const uint64_t g = Gcd(num, (magnitude % num) * (rate->den % num) % num);
  const uint64_t scale = num / g;
  // The factors of g not in den come out of the frame: g / gcd(g, den).
  const uint64_t fromDen = Gcd(g, rate->den);
  const uint64_t reduced = magnitude / (g / fromDen);
  const uint64_t den = rate->den / fromDen;
  // |value| = reduced * den must stay below 2^31.
  if (reduced > (uint64_t{INT32_MAX}) / den) return FR_ErrOverflow;
  const auto value = static_cast<int32_t>(reduced * den);
  *time = CK_Time{frame < 0 ? -value : value, static_cast<uint32_t>(scale)};
  return CK_ErrNone;
}

}  // extern "C"
