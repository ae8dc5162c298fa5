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
#ifndef CK_PLATFORM_FR_SRC_REDUCTION_H
#define CK_PLATFORM_FR_SRC_REDUCTION_H

#include <cstddef>
#include <cstdint>

#include "FR.h"
#include "common_scales.h"
#include "ratio_math.h"

namespace ck::fr_internal {

// The reduction by the gcd, kept out of line: the table's paths reach it
// only for other denominators, and inlined it would crowd them.
[[gnu::noinline]] inline int32_t StoreReducedByGcd(bool negative,
                                                   uint64_t magnitude,
                                                   uint64_t den,
                                                   FR_Ratio* out) {
  return StoreReduced(negative, magnitude, den, out);
}

// min(twos, trailing zeros of x): the power of two that x and a multiple
// of 2^twos share. x != 0.
[[gnu::always_inline]] inline uint32_t CommonTwos(uint32_t twos, uint64_t x) {
  const auto xTwos = static_cast<uint32_t>(TrailingZeros(x));
  return xTwos < twos ? xTwos : twos;
}

// The inverse of p when p divides x, else 1, without a branch: the
// comparison's borrow becomes a mask that adds 1 - inverse.
[[gnu::always_inline]] inline uint64_t CancellingMultiplier(const OddFactor& p,
                                                            uint64_t x) {
  const uint64_t notDivisible =
      0 - static_cast<uint64_t>(p.limit < x * p.inverse);
  return p.inverse + (p.oneMinusInverse & notDivisible);
}

// Whether x holds p^2 where the scale does too.
[[gnu::always_inline]] inline bool HoldsSquare(const OddFactor& p, uint64_t x) {
  return x * p.squareInverse <= p.squareLimit;
}

// The product of the inverses of the odd primes of f that divide x:
// multiplied by it, x is divided by each of them once. The primes are
// distinct, so their multipliers are found side by side.
[[gnu::always_inline]] inline uint64_t OnceMultiplier(const ScaleFactors& f,
                                                      uint64_t x) {
  uint64_t multiplier =
      CancellingMultiplier(f.odd[0], x) * CancellingMultiplier(f.odd[1], x);
  if (f.exponent[2] != 0) {  // a third odd prime: 1001, 44100 and its kin
    multiplier *= CancellingMultiplier(f.odd[2], x);
  }
  return multiplier;
}

// Whether x holds the square of an odd prime that f holds at least twice.
[[gnu::always_inline]] inline bool HoldsSquareOf(const ScaleFactors& f,
                                                 uint64_t x) {
  // Bitwise |= keeps the test to one branch for the caller.
  bool square = HoldsSquare(f.odd[0], x);
  square |= HoldsSquare(f.odd[1], x);
  if (f.exponent[2] != 0) square |= HoldsSquare(f.odd[2], x);
  return square;
}

// Divides other and known, once, by each odd prime of f that divides
// other, and returns true; known is a multiple of those primes. Returns
// false, having changed nothing, when once is not enough: other holds the
// square of a prime f holds at least twice (rare). other is not 0.
[[gnu::always_inline]] inline bool CancelOddFactorsOnce(const ScaleFactors& f,
                                                        uint64_t& other,
                                                        uint64_t& known) {
  const uint64_t multiplier = OnceMultiplier(f, other);
  if (HoldsSquareOf(f, other)) return false;
  other *= multiplier;
  known *= multiplier;
  return true;
}

// A pair of words a reduction works on: the one whose factors are being
// found and the multiple of the scale.
struct Cancelled {
  uint64_t other;
  uint64_t known;
};

// other and known divided by each odd prime of f as often as other holds
// it, up to its exponent in f; known is a multiple of f's odd part. The
// general case of CancelOddFactorsOnce, out of line: it is rare. Taken and
// returned by value, so that the callers' words stay in registers. other
// is not 0.
[[gnu::noinline]] inline Cancelled CancelOddPowers(const ScaleFactors& f,
                                                   Cancelled words) {
  for (std::size_t i = 0; i < kMaxOddFactors; ++i) {
    const OddFactor& p = f.odd[i];
    for (int left = f.exponent[i];
         left > 0 && words.other * p.inverse <= p.limit; --left) {
      words.other *= p.inverse;
      words.known *= p.inverse;
    }
  }
  return words;
}

// Divides other and known by every odd prime of f, each as often as other
// holds it, up to its exponent in f; known is a multiple of f's odd part.
// other is not 0.
[[gnu::always_inline]] inline void CancelOddFactors(const ScaleFactors& f,
                                                    uint64_t& other,
                                                    uint64_t& known) {
  if (!CancelOddFactorsOnce(f, other, known)) {
    const Cancelled words = CancelOddPowers(f, Cancelled{other, known});
    other = words.other;
    known = words.known;
  }
}

// Whether p divides x (never for the placeholder).
[[gnu::always_inline]] inline bool Divides(const OddFactor& p, uint64_t x) {
  return x * p.inverse <= p.limit;
}

// Whether an odd prime of f divides x.
[[gnu::always_inline]] inline bool SharesOddPrime(const ScaleFactors& f,
                                                  uint64_t x) {
  bool shares = Divides(f.odd[0], x);
  shares |= Divides(f.odd[1], x);
  if (f.exponent[2] != 0) shares |= Divides(f.odd[2], x);
  return shares;
}

// The inverse modulo 2^64 of prime^min(exponent, its exponent in other).
[[gnu::always_inline]] inline uint64_t SharedPowerInverse(
    uint8_t prime, uint8_t exponent, const ScalePrimes& other) {
  const uint8_t otherExponent = other.exponentOf[prime];
  return kInversePowers[prime]
                       [exponent < otherExponent ? exponent : otherExponent];
}

// The inverse modulo 2^64 of the odd part of gcd(a, b), for common scales
// a and b: each odd prime of a to the lesser of its exponents in a and b.
[[gnu::always_inline]] inline uint64_t InverseOfSharedOddPart(
    const ScaleFactors& fa, const ScalePrimes& pa, const ScalePrimes& pb) {
  uint64_t inverse = SharedPowerInverse(pa.prime[0], fa.exponent[0], pb) *
                     SharedPowerInverse(pa.prime[1], fa.exponent[1], pb);
  if (fa.exponent[2] != 0) {
    inverse *= SharedPowerInverse(pa.prime[2], fa.exponent[2], pb);
  }
  return inverse;
}

// Whether x holds an odd prime of fa or fb.
[[gnu::always_inline]] inline bool HoldsOddPrimeOfEither(const ScaleFactors& fa,
                                                         const ScaleFactors& fb,
                                                         uint64_t x) {
  bool holds = SharesOddPrime(fa, x);
  holds |= SharesOddPrime(fb, x);
  return holds;
}

// As StoreReduced for magnitude / den.
[[gnu::always_inline]] inline int32_t StoreReducedOver(bool negative,
                                                       uint64_t magnitude,
                                                       uint32_t den,
                                                       FR_Ratio* out) {
  const ScaleFactors* f = FindScale(den);
  if (f == nullptr) return StoreReducedByGcd(negative, magnitude, den, out);
  if (magnitude == 0) return Store(negative, 0, 1, out);
  const uint32_t twos = CommonTwos(f->twos, magnitude);
  uint64_t reducedDen = den;
  CancelOddFactors(*f, magnitude, reducedDen);
  // The reduced denominator divides den, so 32 bits hold it.
  return Store(negative, magnitude >> twos,
               static_cast<uint32_t>(reducedDen >> twos), out);
}

// As StoreReduced for magnitude / (denA * denB).
//
// When both are common scales: cancelling the primes of denA, then those
// of denB, each to the power it holds, cancels every common prime to the
// power the product holds. (A prime of both is tried for each in turn, on
// what the first left.)
//
// When only denA is: cancelling its primes leaves the magnitude prime to
// what is left of denA, so the rest of the gcd is the gcd with denB alone,
// a narrower one.
[[gnu::always_inline]] inline int32_t StoreReducedOverProduct(
    bool negative, uint64_t magnitude, uint32_t denA, uint32_t denB,
    FR_Ratio* out) {
  const ScaleFactors* fa = FindScale(denA);
  const ScaleFactors* fb = FindScale(denB);
  if (fa == nullptr) {
    fa = fb;
    fb = nullptr;
    const uint32_t t = denA;
    denA = denB;
    denB = t;
  }
  const uint64_t den = uint64_t{denA} * denB;
  if (fa == nullptr) return StoreReducedByGcd(negative, magnitude, den, out);
  if (magnitude == 0) return Store(negative, 0, 1, out);
  if (fb != nullptr) {
    const uint32_t twos = CommonTwos(uint32_t{fa->twos} + fb->twos, magnitude);
    uint64_t reducedDen = den;
    CancelOddFactors(*fa, magnitude, reducedDen);
    CancelOddFactors(*fb, magnitude, reducedDen);
    return Store(negative, magnitude >> twos, reducedDen >> twos, out);
  }
  const uint32_t twos = CommonTwos(fa->twos, magnitude);
  uint64_t knownDen = denA;
  CancelOddFactors(*fa, magnitude, knownDen);
  magnitude >>= twos;
  knownDen >>= twos;
  uint64_t otherDen = denB;
  const uint64_t g = Gcd(magnitude, otherDen);
  if (g > 1) {
    magnitude = DivideWord(magnitude, g);
    otherDen = DivideWord(otherDen, g);
  }
  return Store(negative, magnitude, knownDen * otherDen, out);
}

// As StoreReduced for the cross sum magnitude / (denA * denB), where
// magnitude is |x * denB + y * denA| for some integers x and y.
//
// Such a sum is a multiple of gcd(denA, denB), and for common scales that
// gcd is known from their factorisations: it is cancelled without a test.
// What is left over the least common multiple behaves like a sum over one
// scale: each prime at most once, as a rule. (Cancelling prime by prime
// instead would meet the shared primes many times over: 10^6 and 48000
// share 5^3, so every such sum holds 5^3.)
[[gnu::always_inline]] inline int32_t StoreReducedCrossSum(bool negative,
                                                           uint64_t magnitude,
                                                           uint32_t denA,
                                                           uint32_t denB,
                                                           FR_Ratio* out) {
  const std::size_t ia = FindScaleIndex(denA);
  const std::size_t ib = FindScaleIndex(denB);
  if (ia == 0 || ib == 0) {
    return StoreReducedOverProduct(negative, magnitude, denA, denB, out);
  }
  if (magnitude == 0) return Store(negative, 0, 1, out);
  const ScaleFactors& fa = kScaleFactors[ia];
  const ScaleFactors& fb = kScaleFactors[ib];
  const uint32_t twos = CommonTwos(uint32_t{fa.twos} + fb.twos, magnitude);
  const uint64_t den = uint64_t{denA} * denB;
  const uint64_t shared =
      InverseOfSharedOddPart(fa, kScalePrimes[ia], kScalePrimes[ib]);
  uint64_t reduced = magnitude * shared;
  uint64_t reducedDen = den * shared;
  // Over the least common multiple, a prime of denA alone or of denB alone
  // divides only a sum of terms not in lowest terms, which is rare; a prime
  // of both, at the same power, divides as often as at one scale. So each
  // prime of denA is cancelled once, and any prime still dividing leaves
  // for the general case.
  const uint64_t multiplier = OnceMultiplier(fa, reduced);
  reduced *= multiplier;
  reducedDen *= multiplier;
  if (HoldsOddPrimeOfEither(fa, fb, reduced)) {
    // The general case, prime by prime from the start.
    Cancelled words = CancelOddPowers(fa, Cancelled{magnitude, den});
    words = CancelOddPowers(fb, words);
    reduced = words.other;
    reducedDen = words.known;
  }
  return Store(negative, reduced >> twos, reducedDen >> twos, out);
}

}  // namespace ck::fr_internal

#endif  // CK_PLATFORM_FR_SRC_REDUCTION_H
