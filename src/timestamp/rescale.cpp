// Rescaling ticks between timebases, and the crossings that are rescales:
// a CK_Time is value ticks of 1/scale, frame k at a rate is tick k of the
// rate's frame timebase den/num.
//
// ticks at from restated at to are ticks * from.num * to.den /
// (from.den * to.num): a 64-bit magnitude times a 64-bit product, below
// 2^127, over a 64-bit divisor. Where the numerator fits 64 bits (every
// media timestamp of less than a few days at the common timebases), one
// 64-bit division gives quotient and remainder.
#include <cstddef>
#include <cstdint>

#include "CK_Timestamp.h"
#include "timestamp/quotient.h"

namespace ck::timestamp_internal {
namespace {

// A rounded count and its code (CK_ErrNone or CK_ErrTimestampRange),
// returned in two registers.
struct Rounded {
  int64_t value;
  int32_t code;
};

// How a count is read and what it may become, in one word: the rounding
// (bits 0-7), whether the count is exact (a CK_Time, a frame's start) or a
// rounded timestamp whose unit CK_FrameRound_AsWritten reads, and whether
// INT64_MIN is a result (ticks) or not (frames).
enum : uint32_t { kExact = 1u << 8, kAllowMin = 1u << 9 };

// Terms from here up take the 128-bit route: the 64-bit one needs 2 den
// and 2 rest + unit within 64 bits.
constexpr uint64_t kNarrow = uint64_t{1} << 62;

template <class U>
[[gnu::always_inline]] inline Rounded Finish(const Split<U>& s, uint32_t how) {
  Rounded r{0, CK_ErrNone};
  const U m = RoundMagnitude(s, static_cast<int32_t>(how & 0xFF));
  if (!ToSigned(m, s.negative, (how & kAllowMin) != 0, &r.value)) {
    r.code = CK_ErrTimestampRange;
  }
  return r;
}

// The numerator beyond 64 bits, or a divisor (or a written unit) beyond
// 2^62: the 128-bit route, out of line so that the common one stays small.
[[gnu::noinline]] Rounded RescaleWide(int64_t ticks, uint64_t tick,
                                      uint64_t den, uint32_t how) {
  const bool negative = ticks < 0;
  const u128 wide = static_cast<u128>(Magnitude(ticks)) * tick;  // below 2^127
  const uint64_t unit = (how & kExact) != 0 ? 0 : tick;
  return Finish(Split<u128>{wide / den, wide % den, den, unit, negative}, how);
}

// Read as written on 64 bits: three divisions, out of line as well.
[[gnu::noinline]] Rounded RescaleWritten(int64_t ticks, uint64_t product,
                                         uint64_t tick, uint64_t den,
                                         uint32_t how) {
  const uint64_t unit = (how & kExact) != 0 ? 0 : tick;
  return Finish(
      Split<uint64_t>{product / den, product % den, den, unit, ticks < 0}, how);
}

// ticks restated at tick / den ticks each (one tick of the source in the
// destination's: from.num to.den / (from.den to.num)), rounded as how says.
// The terms are non-zero and the rounding valid. The common case, a
// numerator within 64 bits rounded any way but as written, is one
// multiplication and one division with few registers live.
[[gnu::always_inline]] inline Rounded Rescale(int64_t ticks, uint64_t tick,
                                              uint64_t den, uint32_t how) {
  uint64_t product = 0;
  if (__builtin_mul_overflow(Magnitude(ticks), tick, &product) ||
      (den | tick) >= kNarrow) {
    return RescaleWide(ticks, tick, den, how);
  }
  if ((how & 0xFF) == CK_FrameRound_AsWritten) {
    return RescaleWritten(ticks, product, tick, den, how);
  }
  return Finish(
      Split<uint64_t>{product / den, product % den, den, 0, ticks < 0}, how);
}

// Rescale, written to *out with base on success.
[[gnu::noinline]] int32_t RescaleInto(int64_t ticks, uint64_t tick,
                                      uint64_t den, uint32_t how,
                                      CK_Timebase base, CK_Timestamp* out) {
  const Rounded r = Rescale(ticks, tick, den, how);
  if (r.code != CK_ErrNone) return r.code;
  *out = CK_Timestamp{r.value, base};
  return CK_ErrNone;
}

constexpr uint32_t How(int32_t rounding, uint32_t flags) {
  return static_cast<uint32_t>(rounding) | flags;
}

// Both products of the terms are non-zero exactly when every term is.
constexpr uint64_t Tick(const CK_Timebase& from, const CK_Timebase& to) {
  return uint64_t{from.num} * to.den;
}
constexpr uint64_t Den(const CK_Timebase& from, const CK_Timebase& to) {
  return uint64_t{from.den} * to.num;
}

}  // namespace
}  // namespace ck::timestamp_internal

extern "C" {

int32_t CK_TimestampRescale(const CK_Timestamp* in, const CK_Timebase* to,
                            int32_t rounding, CK_Timestamp* out) {
  using namespace ck::timestamp_internal;
  if (in == nullptr || to == nullptr || out == nullptr) {
    return CK_ErrNullPointer;
  }
  const int64_t ticks = in->ticks;
  const CK_Timebase base = *to;
  const uint64_t tick = Tick(in->base, base);
  const uint64_t den = Den(in->base, base);
  if (tick == 0 || den == 0) return CK_ErrBadTimebase;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  uint64_t product = 0;
  if (__builtin_mul_overflow(Magnitude(ticks), tick, &product) ||
      ((den | tick) >= kNarrow) || (product >> 63) != 0 ||
      rounding == CK_FrameRound_AsWritten) {
    // Out of line and in tail position: the common path below keeps no
    // register across a call.
    return RescaleInto(ticks, tick, den, How(rounding, kAllowMin), base, out);
  }
  // A numerator below 2^63 gives a quotient below 2^63 that rounding up
  // keeps there (it rounds up only with den >= 2, where the quotient is
  // below 2^62): in range, whatever the sign.
  const bool negative = ticks < 0;
  const uint64_t m = RoundMagnitude(
      Split<uint64_t>{product / den, product % den, den, 0, negative},
      rounding);
  const uint64_t mask = 0 - static_cast<uint64_t>(negative);
  *out = CK_Timestamp{static_cast<int64_t>((m ^ mask) - mask), base};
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
  const CK_Timebase own{1, t.scale};
  const Rounded r = Rescale(t.value, Tick(own, to), Den(own, to),
                            How(rounding, kExact | kAllowMin));
  if (r.code != CK_ErrNone) return r.code;
  *ts = CK_Timestamp{r.value, to};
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
  const CK_Timebase to = FrameBase(*rate);
  const Rounded r = Rescale(ts->ticks, Tick(ts->base, to), Den(ts->base, to),
                            How(rounding, 0));
  if (r.code == CK_ErrNone) *frame = r.value;
  return r.code;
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
  const CK_Timebase from = FrameBase(*rate);
  const Rounded r = Rescale(frame, Tick(from, to), Den(from, to),
                            How(rounding, kExact | kAllowMin));
  if (r.code != CK_ErrNone) return r.code;
  *ts = CK_Timestamp{r.value, to};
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
  const CK_Timebase a = FrameBase(*from);
  const CK_Timebase b = FrameBase(*to);
  const Rounded r =
      Rescale(frame, Tick(a, b), Den(a, b), How(rounding, kExact));
  if (r.code == CK_ErrNone) *out = r.value;
  return r.code;
}

int32_t CK_TimestampToFrameArray(const int64_t* ticks, size_t count,
                                 const CK_Timebase* base, const CK_Rate* rate,
                                 int32_t rounding, int64_t* frames,
                                 int32_t* codes) {
  using namespace ck::timestamp_internal;
  if (count == 0) return CK_ErrNone;
  if (ticks == nullptr || base == nullptr || rate == nullptr ||
      frames == nullptr || codes == nullptr) {
    return CK_ErrNullPointer;
  }
  if (!IsTimebase(*base)) return CK_ErrBadTimebase;
  if (!IsRate(*rate)) return CK_ErrBadRate;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  const CK_Timebase to = FrameBase(*rate);
  const uint64_t tick = Tick(*base, to);
  const uint64_t den = Den(*base, to);
  const uint32_t how = How(rounding, 0);
  int32_t first = CK_ErrNone;
  for (size_t i = 0; i < count; ++i) {
    const Rounded r = Rescale(ticks[i], tick, den, how);
    codes[i] = r.code;
    if (r.code == CK_ErrNone) {
      frames[i] = r.value;
    } else if (first == CK_ErrNone) {
      first = r.code;
    }
  }
  return first;
}

}  // extern "C"
