// Internal: reduction to lowest terms over the denominators media uses.
//
// When a denominator is a common scale (common_scales.h), the gcd of a
// numerator with it is a product of known primes. The reduction cancels
// them directly: factors of two by counting trailing zeros, each odd prime
// by multiplying with its inverse modulo 2^64, which divides exactly when
// the prime divides and reveals whether it does. No division instruction
// runs. Whether a prime divides is as good as random, so the common case,
// each odd prime cancelled at most once, is written without a branch; a
// numerator that holds the square of a prime the scale also holds twice
// takes a loop instead. Every other denominator is reduced by the gcd
// (StoreReduced). Either way the result is the one ratio in lowest terms,
// so every path writes the same fields.
//
// Only reductions over one denominator use the table: sums over one scale
// and FR_ReduceRatio. A sum over two denominators or a product is reduced
// by the gcd: cancelling two scales' primes (their shared part first, then
// each prime of the least common multiple once) took more instructions
// than the gcd's few divisions, and measured slower.
#ifndef CK_PLATFORM_FR_SRC_REDUCTION_H
#define CK_PLATFORM_FR_SRC_REDUCTION_H

#include <cstddef>
#include <cstdint>

#include "FR.h"
#include "common_scales.h"
#include "ratio_math.h"

namespace ck::fr_internal {

// ReduceByGcd out of line: the table's paths reach it only for other
// denominators, and inlined it would crowd them. Terms are taken and
// returned by value, so that the caller's words stay in registers and its
// output record is written in one place.
[[gnu::noinline]] inline Terms ReduceByGcdOutOfLine(Terms t) {
  return ReduceByGcd(t);
}

// min(twos, trailing zeros of x): the power of two that x and a multiple
// of 2^twos share. x != 0.
[[gnu::always_inline]] inline uint32_t CommonTwos(uint32_t twos, uint64_t x) {
  const auto xTwos = static_cast<uint32_t>(TrailingZeros(x));
  return xTwos < twos ? xTwos : twos;
}

// Whether p divides x (never for the placeholder).
[[gnu::always_inline]] inline bool Divides(const OddFactor& p, uint64_t x) {
  return x * p.inverse <= p.limit;
}

// The multiplier that divides x once by each of the first two odd primes
// of f that divide it, chosen without a branch: whether a prime divides is
// as good as random.
[[gnu::always_inline]] inline uint64_t OnceMultiplier(const ScaleFactors& f,
                                                      uint64_t x) {
  static_assert(kOnePassFactors == 2, "one bit per prime");
  const auto first = static_cast<std::size_t>(Divides(f.odd[0], x));
  const auto second = static_cast<std::size_t>(Divides(f.odd[1], x));
  return f.multiplier[first | second << 1];
}

// Whether one pass of OnceMultiplier is not enough for x: f has a third
// odd prime, or x holds the square of a prime f holds at least twice
// (rare).
[[gnu::always_inline]] inline bool NeedsLoop(const ScaleFactors& f,
                                             uint64_t x) {
  // |= on bools, not ||: one branch for the caller, not one per test.
  bool loop = f.exponent[2] != 0;
  loop |= Divides(f.square[0], x);
  loop |= Divides(f.square[1], x);
  return loop;
}

// t with each odd prime of f cancelled as often as t.magnitude holds it,
// up to its exponent in f; t.den is a multiple of f's odd part. The
// general case of the one-pass cancellation, out of line: it is rare in
// sums, and the scales with three odd primes are few.
// t.magnitude is not 0.
[[gnu::noinline]] inline Terms CancelOddPowers(const ScaleFactors& f, Terms t) {
  for (std::size_t i = 0; i < kMaxOddFactors; ++i) {
    const OddFactor& p = f.odd[i];
    for (int left = f.exponent[i];
         left > 0 && t.magnitude * p.inverse <= p.limit; --left) {
      t.magnitude *= p.inverse;
      t.den *= p.inverse;
    }
  }
  return t;
}

// As StoreReduced for magnitude / den: by the table when den is a common
// scale, else by the gcd.
[[gnu::always_inline]] inline int32_t StoreReducedOver(bool negative,
                                                       uint64_t magnitude,
                                                       uint32_t den,
                                                       FR_Ratio* out) {
  const ScaleFactors* f = FindScale(den);
  if (f == nullptr) {
    const Terms t = ReduceByGcdOutOfLine(Terms{magnitude, den});
    return Store(negative, t.magnitude, t.den, out);
  }
  if (magnitude == 0) return Store(negative, 0, 1, out);
  const uint32_t twos = CommonTwos(f->twos, magnitude);
  Terms t{magnitude, den};
  if (NeedsLoop(*f, magnitude)) {
    t = CancelOddPowers(*f, t);
  } else {
    const uint64_t multiplier = OnceMultiplier(*f, magnitude);
    t.magnitude *= multiplier;
    t.den *= multiplier;
  }
  // The reduced denominator divides den, so 32 bits hold it.
  return Store(negative, t.magnitude >> twos,
               static_cast<uint32_t>(t.den >> twos), out);
}

}  // namespace ck::fr_internal

#endif  // CK_PLATFORM_FR_SRC_REDUCTION_H
