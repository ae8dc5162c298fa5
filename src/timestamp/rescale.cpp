// Rescaling ticks between timebases, and the crossings that are rescales:
// a CK_Time is value ticks of 1/scale, frame k at a rate is tick k of the
// rate's frame timebase den/num.
//
// ticks at from restated at to are ticks * from.num * to.den /
// (from.den * to.num): a 64-bit magnitude times a 64-bit product, below
// 2^127, over a 64-bit divisor. Where the numerator fits 64 bits (every
// media timestamp of less than a few days at the common timebases), one
// 64-bit division gives quotient and remainder.
#include <cstdint>

#include "CK_Timestamp.h"
#include "timestamp/quotient.h"

namespace ck::timestamp_internal {

int32_t RescaleTicks(int64_t ticks, const CK_Timebase& from,
                     const CK_Timebase& to, int32_t rounding, bool exact,
                     bool allowMin, int64_t* out) {
  const uint64_t magnitude = Magnitude(ticks);
  const bool negative = ticks < 0;
  const uint64_t tick = uint64_t{from.num} * to.den;  // one from-tick ...
  const uint64_t den = uint64_t{from.den} * to.num;   // ... in to-ticks
  const uint64_t unit = exact ? 0 : tick;
  constexpr uint64_t kNarrow = uint64_t{1} << 62;
  uint64_t product = 0;
  if (!__builtin_mul_overflow(magnitude, tick, &product) &&
      (rounding != CK_FrameRound_AsWritten ||
       (den < kNarrow && unit < kNarrow))) {
    const Split<uint64_t> s{product / den, product % den, den, unit, negative};
    return InRange(
        ToSigned(RoundMagnitude(s, rounding), negative, allowMin, out));
  }
  const u128 wide = u128{magnitude} * tick;  // below 2^127
  const Split<u128> s{wide / den, wide % den, den, unit, negative};
  return InRange(
      ToSigned(RoundMagnitude(s, rounding), negative, allowMin, out));
}

}  // namespace ck::timestamp_internal

extern "C" {

int32_t CK_TimestampRescale(const CK_Timestamp* in, const CK_Timebase* to,
                            int32_t rounding, CK_Timestamp* out) {
  using namespace ck::timestamp_internal;
  if (in == nullptr || to == nullptr || out == nullptr) {
    return CK_ErrNullPointer;
  }
  const CK_Timestamp from = *in;
  const CK_Timebase base = *to;
  if (!IsTimebase(from.base) || !IsTimebase(base)) return CK_ErrBadTimebase;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  int64_t ticks = 0;
  const int32_t rc =
      RescaleTicks(from.ticks, from.base, base, rounding, false, true, &ticks);
  if (rc != CK_ErrNone) return rc;
  *out = CK_Timestamp{ticks, base};
  return CK_ErrNone;
}

int32_t CK_TimeToTimestamp(const CK_Time* time, const CK_Timebase* base,
                           int32_t rounding, CK_Timestamp* ts) {
  using namespace ck::timestamp_internal;
  if (time == nullptr || base == nullptr || ts == nullptr) {
    return CK_ErrNullPointer;
  }
  const CK_Time t = *time;
  const CK_Timebase to = *base;
  if (t.scale == 0) return FR_ErrZeroDen;
  if (!IsTimebase(to)) return CK_ErrBadTimebase;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  int64_t ticks = 0;
  const int32_t rc = RescaleTicks(t.value, CK_Timebase{1, t.scale}, to,
                                  rounding, true, true, &ticks);
  if (rc != CK_ErrNone) return rc;
  *ts = CK_Timestamp{ticks, to};
  return CK_ErrNone;
}

int32_t CK_TimestampToFrame(const CK_Timestamp* ts, const CK_Rate* rate,
                            int32_t rounding, int64_t* frame) {
  using namespace ck::timestamp_internal;
  if (ts == nullptr || rate == nullptr || frame == nullptr) {
    return CK_ErrNullPointer;
  }
  if (!IsTimebase(ts->base)) return CK_ErrBadTimebase;
  if (!IsRate(*rate)) return CK_ErrBadRate;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  return RescaleTicks(ts->ticks, ts->base, FrameBase(*rate), rounding, false,
                      false, frame);
}

int32_t CK_FrameToTimestamp(const CK_Rate* rate, int64_t frame,
                            const CK_Timebase* base, int32_t rounding,
                            CK_Timestamp* ts) {
  using namespace ck::timestamp_internal;
  if (rate == nullptr || base == nullptr || ts == nullptr) {
    return CK_ErrNullPointer;
  }
  const CK_Timebase to = *base;
  if (!IsRate(*rate)) return CK_ErrBadRate;
  if (!IsTimebase(to)) return CK_ErrBadTimebase;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  if (frame == INT64_MIN) return CK_ErrOutOfRange;
  int64_t ticks = 0;
  const int32_t rc =
      RescaleTicks(frame, FrameBase(*rate), to, rounding, true, true, &ticks);
  if (rc != CK_ErrNone) return rc;
  *ts = CK_Timestamp{ticks, to};
  return CK_ErrNone;
}

int32_t CK_FrameToFrame(const CK_Rate* from, int64_t frame, const CK_Rate* to,
                        int32_t rounding, int64_t* out) {
  using namespace ck::timestamp_internal;
  if (from == nullptr || to == nullptr || out == nullptr) {
    return CK_ErrNullPointer;
  }
  if (!IsRate(*from) || !IsRate(*to)) return CK_ErrBadRate;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  if (frame == INT64_MIN) return CK_ErrOutOfRange;
  return RescaleTicks(frame, FrameBase(*from), FrameBase(*to), rounding, true,
                      false, out);
}

}  // extern "C"
