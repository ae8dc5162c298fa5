// Internal: the prime factorisations of the denominators media uses.
//
// Film, video, NTSC, audio and clock scales (24, 25, 30000, 1001, 2997,
// 48000, 90000, 1000000, ...) are products of 2 and a few small odd
// primes. Knowing the factorisation of a denominator lets a reduction find
// the common factors with a numerator by testing only those primes, with
// multiplications in place of divisions (reduction.h); the power of two
// needs no table (trailing zeros). The table is built at compile time from
// the list of media scales below and holds the odd part of each of their
// divisors; a denominator's odd part is found in it by a multiplicative
// hash with no collisions, checked when it is built.
#ifndef CK_PLATFORM_FR_SRC_COMMON_SCALES_H
#define CK_PLATFORM_FR_SRC_COMMON_SCALES_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace ck::fr_internal {

// The inverse of odd p modulo 2^64 by Newton's iteration: x = p is right to
// 3 bits (p * p == 1 mod 8), and each step doubles the correct bits.
constexpr uint64_t InverseModulo2To64(uint64_t p) {
  uint64_t x = p;
  for (int bits = 3; bits < 64; bits *= 2) x *= 2 - p * x;
  return x;
}

// The odd primes the media scales are made of.
inline constexpr std::array<uint32_t, 9> kOddPrimes = {3,  5,  7,  11, 13,
                                                       17, 19, 23, 37};

// An odd prime p, or its square, as a reduction uses it. inverse * p == 1
// modulo 2^64, so for any 64-bit x, p divides x exactly when x * inverse
// (mod 2^64) is at most limit = (2^64 - 1) / p, and x * inverse is then
// x / p (Granlund and Montgomery, "Division by invariant integers using
// multiplication", 1994, section 9). The placeholder {1, 0} divides no
// x >= 1.
struct OddFactor {
  uint64_t inverse;
  uint64_t limit;
};

constexpr OddFactor MakeOddFactor(uint64_t p) {
  return OddFactor{InverseModulo2To64(p), UINT64_MAX / p};
}

inline constexpr OddFactor kPlaceholderFactor = {1, 0};

// The most distinct odd primes in one media scale: two in most, three in
// 1001 = 7 * 11 * 13 and in 44100 = 2^2 * 3^2 * 5^2 * 7^2 and its kin.
inline constexpr std::size_t kMaxOddFactors = 3;

// The primes a reduction cancels in one pass, without a loop: all of them.
inline constexpr std::size_t kOnePassFactors = kMaxOddFactors;

// One odd part's factorisation: oddPart = the product of the primes of
// odd, each to its exponent; unused places hold the placeholder with
// exponent 0. square[i] is odd[i]^2 where the odd part holds it, else the
// placeholder. An empty entry has oddPart 0, which no denominator has.
// Entries are 128 bytes, so that an index becomes an offset by a shift.
struct alignas(128) ScaleFactors {
  uint32_t oddPart;
  std::array<uint8_t, kMaxOddFactors> exponent;
  std::array<OddFactor, kMaxOddFactors> odd;
  std::array<OddFactor, kOnePassFactors> square;
};
static_assert(sizeof(ScaleFactors) == 128, "entries are a power of two");

// The media scales: every scale from 1 to 24 and 25, 30, 48, 50, 60 (frame
// rates and their small multiples), 120 and 240 (high frame rates), the
// NTSC family 1001, 2997, 5994, 24000, 30000, 60000, 120000, decimal
// scales (100 to 10^9, 600, 6000, 25000, 50000), audio sample rates (8000
// to 384000), the MPEG clocks 90000 and 27000000, and 65536 (16.16 frame
// rates).
//
// The table serves more than these: a reduced time's scale divides the
// scale it was made at (3003/30000 is 1001/10000, 12/48000 is 1/4000,
// 1001/30000 * 4 is 1001/7500), so the table is keyed by odd part, and
// holds the odd part of every divisor of every media scale. Any
// denominator whose odd part it holds, whatever its power of two, is
// reduced by it: every divisor of a media scale, and each of those times
// any power of two (the twos cancel by counting trailing zeros, whatever
// their number).
inline constexpr std::array<uint32_t, 66> kMediaScales = {
    1,        2,         3,      4,      5,      6,      7,       8,
    9,        10,        11,     12,     13,     14,     15,      16,
    17,       18,        19,     20,     21,     22,     23,      24,
    25,       30,        48,     50,     60,     100,    120,     240,
    600,      1000,      1001,   2997,   5994,   6000,   8000,    10000,
    11025,    12000,     16000,  22050,  24000,  25000,  30000,   32000,
    44100,    48000,     50000,  60000,  65536,  88200,  90000,   96000,
    100000,   120000,    176400, 192000, 352800, 384000, 1000000, 10000000,
    27000000, 1000000000};

// The table's slots: a power of two, twice the 64 odd parts of the media
// scales' divisors. Each slot holds an odd part's entry itself, or the
// empty entry: one load from the hash to the factors (16 KiB of entries,
// of which a host touches the few its scales use).
inline constexpr int kScaleSlotBits = 7;

// The hash multiplier. Chosen by trying random odd multipliers until every
// odd part landed in a slot of its own (one in about a million did). If a
// scale added to kMediaScales brings an odd part that collides, the build
// stops below, and another multiplier must be found the same way: a loop
// of a few lines over the odd parts, seconds to run.
inline constexpr uint32_t kScaleHashMultiplier = 0x5e3c5edbu;

constexpr std::size_t ScaleSlot(uint32_t oddPart) {
  return (oddPart * kScaleHashMultiplier) >> (32 - kScaleSlotBits);
}

// The odd part of scale != 0: scale without its factors of two.
constexpr uint32_t OddPart(uint32_t scale) {
  return scale >> __builtin_ctz(scale);
}

// oddPart over kOddPrimes: up to kMaxOddFactors primes in increasing
// order, each with its exponent (unused places 0). fits is false when
// oddPart has another prime factor or more odd primes than that.
struct OddPrimePowers {
  bool fits;
  std::array<uint32_t, kMaxOddFactors> prime;
  std::array<uint8_t, kMaxOddFactors> exponent;
};

constexpr OddPrimePowers FactorOverOddPrimes(uint32_t oddPart) {
  OddPrimePowers powers{false, {}, {}};
  uint32_t rest = oddPart;
  std::size_t used = 0;
  for (const uint32_t p : kOddPrimes) {
    uint8_t exponent = 0;
    while (rest % p == 0) {
      rest /= p;
      ++exponent;
    }
    if (exponent == 0) continue;
    if (used == kMaxOddFactors) return powers;
    powers.prime[used] = p;
    powers.exponent[used] = exponent;
    ++used;
  }
  powers.fits = rest == 1;
  return powers;
}

// oddPart's entry; an odd part that does not factor over kOddPrimes into at
// most kMaxOddFactors primes gives the empty entry (and stops the build
// below).
constexpr ScaleFactors Factorise(uint32_t oddPart) {
  const OddPrimePowers powers = FactorOverOddPrimes(oddPart);
  if (!powers.fits) return ScaleFactors{};
  ScaleFactors f{oddPart,
                 powers.exponent,
                 {kPlaceholderFactor, kPlaceholderFactor, kPlaceholderFactor},
                 {kPlaceholderFactor, kPlaceholderFactor, kPlaceholderFactor}};
  for (std::size_t i = 0; i < kMaxOddFactors; ++i) {
    if (powers.exponent[i] == 0) continue;
    const uint64_t p = powers.prime[i];
    f.odd[i] = MakeOddFactor(p);
    if (i < kOnePassFactors && powers.exponent[i] > 1) {
      f.square[i] = MakeOddFactor(p * p);
    }
  }
  return f;
}

using ScaleTable = std::array<ScaleFactors, std::size_t{1} << kScaleSlotBits>;

// Places oddPart's entry in its slot. False when it does not factor or
// another odd part holds the slot; an odd part already placed is left.
constexpr bool Place(ScaleTable& table, uint32_t oddPart) {
  ScaleFactors& slot = table[ScaleSlot(oddPart)];
  if (slot.oddPart == oddPart) return true;
  const ScaleFactors f = Factorise(oddPart);
  if (f.oddPart == 0 || slot.oddPart != 0) return false;
  slot = f;
  return true;
}

// The table, or an empty one when an odd part does not factor or two
// collide. Every odd divisor of each media scale's odd part is placed: the
// products of its primes to every exponent up to its own. Slots no odd
// part lands in hold the empty entry, whose odd part 0 no denominator has.
constexpr ScaleTable MakeScaleTable() {
  ScaleTable table{};
  for (const uint32_t scale : kMediaScales) {
    const OddPrimePowers powers = FactorOverOddPrimes(OddPart(scale));
    if (!powers.fits) return ScaleTable{};
    // One exponent per prime, each from 0 to the scale's own, counted like
    // the digits of a number.
    std::array<uint8_t, kMaxOddFactors> e{};
    for (;;) {
      uint32_t divisor = 1;
      for (std::size_t i = 0; i < kMaxOddFactors; ++i) {
        for (int k = 0; k < e[i]; ++k) divisor *= powers.prime[i];
      }
      if (!Place(table, divisor)) return ScaleTable{};
      std::size_t i = 0;
      while (i < kMaxOddFactors && e[i] == powers.exponent[i]) e[i++] = 0;
      if (i == kMaxOddFactors) break;
      ++e[i];
    }
  }
  return table;
}

inline constexpr ScaleTable kScaleFactors = MakeScaleTable();

static_assert(kScaleFactors[ScaleSlot(1)].oddPart == 1,
              "every media scale factors over kOddPrimes into at most "
              "kMaxOddFactors odd primes, and each odd divisor of theirs has "
              "a slot of its own");

// The factorisation of den's odd part, or nullptr when the table does not
// hold it. den != 0. (The empty entry holds odd part 0, which no den has.)
inline const ScaleFactors* FindScale(uint32_t den) {
  const uint32_t oddPart = OddPart(den);
  const ScaleFactors& entry = kScaleFactors[ScaleSlot(oddPart)];
  return entry.oddPart == oddPart ? &entry : nullptr;
}

}  // namespace ck::fr_internal

#endif  // CK_PLATFORM_FR_SRC_COMMON_SCALES_H
