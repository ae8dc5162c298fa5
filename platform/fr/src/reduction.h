// Internal: reduction to lowest terms over the denominators media uses.
//
// When the odd part of a denominator is in the table of the media scales'
// divisors (common_scales.h), the gcd of a numerator with it is a power of
// two times a product of known primes. The reduction cancels
// them directly: factors of two by counting trailing zeros, each odd prime
// by multiplying with its inverse modulo 2^64, which divides exactly when
// the prime divides and reveals whether it does. No division instruction
// runs. The common case, each odd prime cancelled at most once, is one
// pass over the (up to three) primes; a numerator that holds the square of
// a prime the denominator also holds twice takes a loop instead. Sums are
// reduced as signed values, without a separate sign and magnitude
// (StoreReducedSignedOver). Every other denominator is reduced by the gcd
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

// StoreReduced out of line: the table's paths reach it only for other
// denominators, and inlined it would crowd them. It stores the record
// itself, so that the caller keeps nothing across the call and can end
// with it: the table's paths then need no register saved and restored.
[[gnu::noinline]] inline int32_t StoreReducedOutOfLine(bool negative,
                                                       uint64_t magnitude,
                                                       uint64_t den,
                                                       FR_Ratio* out) {
  return StoreReduced(negative, magnitude, den, out);
}

// The power of two that x and den share: the trailing zeros of either
// that has fewer. den != 0.
[[gnu::always_inline]] inline uint32_t CommonTwos(uint64_t x, uint32_t den) {
  return static_cast<uint32_t>(TrailingZeros(x | den));
}

// Whether p divides x (never for the placeholder).
[[gnu::always_inline]] inline bool Divides(const OddFactor& p, uint64_t x) {
  return x * p.inverse <= p.limit;
}

// The multiplier that divides x once by each odd prime of f that divides
// it. (Written with masks in place of selections, the three products
// formed one long chain and measured slower: BM_Time_AddEqualScale 5.9
// against 4.1 ns.)
[[gnu::always_inline]] inline uint64_t OnceMultiplier(const ScaleFactors& f,
                                                      uint64_t x) {
  static_assert(kOnePassFactors == 3, "three places");
  const uint64_t first = Divides(f.odd[0], x) ? f.odd[0].inverse : 1;
  const uint64_t second = Divides(f.odd[1], x) ? f.odd[1].inverse : 1;
  const uint64_t third = Divides(f.odd[2], x) ? f.odd[2].inverse : 1;
  return first * second * third;
}

// Whether one pass of OnceMultiplier is not enough for x: x holds the
// square of a prime f holds at least twice (rare).
[[gnu::always_inline]] inline bool NeedsLoop(const ScaleFactors& f,
                                             uint64_t x) {
  // |= on bools, not ||: one branch for the caller, not one per test.
  bool loop = Divides(f.square[0], x);
  loop |= Divides(f.square[1], x);
  loop |= Divides(f.square[2], x);
  return loop;
}

// t with each odd prime of f cancelled as often as t.magnitude holds it,
// up to its exponent in f; f's odd part is t.den's (a zero magnitude
// cancels every one).
inline Terms CancelOddPowers(const ScaleFactors& f, Terms t) {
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

// The general case of the one-pass cancellation, out of line: a square
// shared with the denominator is rare in sums. As StoreReduced
// for magnitude / den, f the entry of den's odd part. A zero magnitude
// comes here when the odd part holds a square (every square divides it)
// and gives 0/1, as the one pass does for the other odd parts.
[[gnu::noinline]] inline int32_t StoreCancellingOddPowers(const ScaleFactors& f,
                                                          bool negative,
                                                          uint64_t magnitude,
                                                          uint32_t den,
                                                          FR_Ratio* out) {
  const uint32_t twos = CommonTwos(magnitude, den);
  const Terms t = CancelOddPowers(f, Terms{magnitude, den});
  // The reduced denominator divides den, so 32 bits hold it.
  return Store(negative, t.magnitude >> twos,
               static_cast<uint32_t>(t.den >> twos), out);
}

// A multiple of the square of every prime of kOddPrimes, (3 * 5 * ... *
// 37)^2, below 2^64. Added to the two's-complement word of a value of
// magnitude below kSignedReductionLimit, it gives a word in [0, 2^64) that
// each of those primes, and each square, divides exactly when it divides
// the value: so the tests of Divides, written for unsigned words, serve
// signed values.
constexpr uint64_t OddPrimesSquared() {
  uint64_t product = 1;
  for (const uint32_t p : kOddPrimes) product *= p;
  return product * product;
}
inline constexpr uint64_t kDivisibilityBias = OddPrimesSquared();
inline constexpr uint64_t kSignedReductionLimit = uint64_t{1} << 60;
static_assert(kDivisibilityBias / 4127218095u == 4127218095u &&
                  kDivisibilityBias % 4127218095u == 0,
              "the product of the odd primes, squared, without wrapping");
static_assert(kDivisibilityBias >= kSignedReductionLimit &&
                  UINT64_MAX - kDivisibilityBias >= kSignedReductionLimit,
              "a biased value neither wraps below 0 nor above 2^64 - 1");

// As StoreReducedOver for value / den, the value signed: |value| below
// kSignedReductionLimit (a sum of two numerators, or one), den != 0. The
// sign needs no separate handling: each prime's inverse divides the
// two's-complement word exactly as it divides the magnitude, the factors
// of two shift out arithmetically, and the fields' limits are one test of
// the signed result. Fewer values live at once than with a sign and a
// magnitude, and fewer instructions (BM_Time_AddEqualScale).
[[gnu::always_inline]] inline int32_t StoreReducedSignedOver(int64_t value,
                                                             uint32_t den,
                                                             FR_Ratio* out) {
  const ScaleFactors* f = FindScale(den);
  if (f == nullptr) {
    return StoreReducedOutOfLine(value < 0, Magnitude(value), den, out);
  }
  const auto word = static_cast<uint64_t>(value);
  const uint64_t biased = word + kDivisibilityBias;
  if (NeedsLoop(*f, biased)) {
    return StoreCancellingOddPowers(*f, value < 0, Magnitude(value), den, out);
  }
  const uint32_t twos = CommonTwos(word, den);
  const uint64_t multiplier = OnceMultiplier(*f, biased);
  // The quotient is exact, so its word is the signed quotient, and a
  // multiple of 2^twos: the arithmetic shift divides exactly. (GCC and
  // Clang shift signed values arithmetically and narrow them modulo 2^32,
  // as C++20 requires; neither is undefined.)
  const int64_t reduced = static_cast<int64_t>(word * multiplier) >> twos;
  // The fields hold it when it lies in the 32-bit range.
  if (reduced < INT32_MIN || reduced > INT32_MAX) return FR_ErrOverflow;
  const auto narrowed = static_cast<int32_t>(reduced);
  // The reduced denominator divides den, so 32 bits hold it.
  const auto reducedDen =
      static_cast<uint32_t>((uint64_t{den} * multiplier) >> twos);
  StoreRecord(FR_Ratio{narrowed, reducedDen}, out);
  return FR_ErrNone;
}

// As StoreReduced for magnitude / den (den != 0): by the table when it
// holds den's odd part, else by the gcd. Magnitudes from
// kSignedReductionLimit up take the gcd.
[[gnu::always_inline]] inline int32_t StoreReducedOver(bool negative,
                                                       uint64_t magnitude,
                                                       uint32_t den,
                                                       FR_Ratio* out) {
  if (magnitude >= kSignedReductionLimit) {
    return StoreReducedOutOfLine(negative, magnitude, den, out);
  }
  const auto value = static_cast<int64_t>(magnitude);
  return StoreReducedSignedOver(negative ? -value : value, den, out);
}

}  // namespace ck::fr_internal

#endif  // CK_PLATFORM_FR_SRC_REDUCTION_H
