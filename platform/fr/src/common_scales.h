// Internal: the prime factorisations of the denominators media uses.
//
// Film, video, NTSC, audio and clock scales (24, 25, 30000, 1001, 2997,
// 48000, 90000, 1000000, ...) are products of 2 and a few small odd
// primes. Knowing the factorisation of a denominator lets a reduction find
// the common factors with a numerator by testing only those primes, with
// multiplications in place of divisions (reduction.h). The table is built
// at compile time from the list of scales below; a scale is found in it by
// a multiplicative hash with no collisions, checked when it is built.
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

// The odd primes the common scales are made of.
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

// The most distinct odd primes in one common scale: two in most, three in
// 1001 = 7 * 11 * 13 and in 44100 = 2^2 * 3^2 * 5^2 * 7^2 and its kin.
inline constexpr std::size_t kMaxOddFactors = 3;

// The primes a reduction cancels in one pass, without a loop: the first
// two. A scale with a third takes the loop.
inline constexpr std::size_t kOnePassFactors = 2;

// scale = 2^twos * the product of the primes of odd, each to its exponent;
// unused places hold the placeholder with exponent 0. square[i] is
// odd[i]^2 where the scale holds it, else the placeholder. multiplier[k]
// is the product of the inverses of the first two primes whose bit is set
// in k (bit i for odd[i]): what divides x once by those of them that
// divide it. An empty entry has scale 0, which no denominator is. Entries
// are 128 bytes, so that an index becomes an offset by a shift.
struct alignas(128) ScaleFactors {
  uint32_t scale;
  uint8_t twos;
  std::array<uint8_t, kMaxOddFactors> exponent;
  std::array<OddFactor, kMaxOddFactors> odd;
  std::array<OddFactor, kOnePassFactors> square;
  std::array<uint64_t, std::size_t{1} << kOnePassFactors> multiplier;
};
static_assert(sizeof(ScaleFactors) == 128, "entries are a power of two");

// The scales: every scale from 1 to 24 and 25, 30, 48, 50, 60 (frame rates
// and their small multiples), 120 and 240 (high frame rates), the NTSC
// family 1001, 2997, 5994, 24000, 30000, 60000, 120000, decimal scales
// (100 to 10^9, 600, 6000, 25000, 50000), audio sample rates (8000 to
// 384000), the MPEG clocks 90000 and 27000000, and 65536 (16.16 frame
// rates).
inline constexpr std::array<uint32_t, 66> kCommonScales = {
    1,        2,         3,      4,      5,      6,      7,       8,
    9,        10,        11,     12,     13,     14,     15,      16,
    17,       18,        19,     20,     21,     22,     23,      24,
    25,       30,        48,     50,     60,     100,    120,     240,
    600,      1000,      1001,   2997,   5994,   6000,   8000,    10000,
    11025,    12000,     16000,  22050,  24000,  25000,  30000,   32000,
    44100,    48000,     50000,  60000,  65536,  88200,  90000,   96000,
    100000,   120000,    176400, 192000, 352800, 384000, 1000000, 10000000,
    27000000, 1000000000};

// The table's slots: a power of two, about twice the scales. Each slot
// holds a scale's entry itself, or the empty entry: one load from the hash
// to the factors (16 KiB of entries, of which a host touches the few its
// scales use).
inline constexpr int kScaleSlotBits = 7;

// The hash multiplier. Chosen by trying random odd multipliers until every
// scale of kCommonScales landed in a slot of its own (one in about 400000
// did). If a scale added to the list collides, the build stops below, and
// another multiplier must be found the same way: a loop of a few lines
// over the list, seconds to run.
inline constexpr uint32_t kScaleHashMultiplier = 0x33bcc721u;

constexpr std::size_t ScaleSlot(uint32_t scale) {
  return (scale * kScaleHashMultiplier) >> (32 - kScaleSlotBits);
}

// scale's factorisation over kOddPrimes; a scale with another prime factor
// or too many odd primes gives the empty entry (and stops the build below).
constexpr ScaleFactors Factorise(uint32_t scale) {
  ScaleFactors f{scale,
                 0,
                 {},
                 {kPlaceholderFactor, kPlaceholderFactor, kPlaceholderFactor},
                 {kPlaceholderFactor, kPlaceholderFactor},
                 {}};
  uint32_t rest = scale;
  while (rest % 2 == 0) {
    rest /= 2;
    ++f.twos;
  }
  std::size_t used = 0;
  for (const uint32_t p : kOddPrimes) {
    uint8_t exponent = 0;
    while (rest % p == 0) {
      rest /= p;
      ++exponent;
    }
    if (exponent == 0) continue;
    if (used == kMaxOddFactors) return ScaleFactors{};
    f.exponent[used] = exponent;
    f.odd[used] = MakeOddFactor(p);
    if (used < kOnePassFactors && exponent > 1) {
      const uint64_t square = uint64_t{p} * p;
      f.square[used] = MakeOddFactor(square);
    }
    ++used;
  }
  for (std::size_t k = 0; k < f.multiplier.size(); ++k) {
    uint64_t product = 1;
    for (std::size_t i = 0; i < kOnePassFactors; ++i) {
      if ((k >> i & 1) != 0) product *= f.odd[i].inverse;
    }
    f.multiplier[k] = product;
  }
  return rest == 1 ? f : ScaleFactors{};
}

using ScaleTable = std::array<ScaleFactors, std::size_t{1} << kScaleSlotBits>;

// The table, or an empty one when a scale does not factor or two collide.
// Slots no scale lands in hold the empty entry, whose scale 0 no
// denominator is.
constexpr ScaleTable MakeScaleTable() {
  ScaleTable table{};
  for (const uint32_t scale : kCommonScales) {
    const ScaleFactors f = Factorise(scale);
    ScaleFactors& slot = table[ScaleSlot(scale)];
    if (f.scale == 0 || slot.scale != 0) return ScaleTable{};
    slot = f;
  }
  return table;
}

inline constexpr ScaleTable kScaleFactors = MakeScaleTable();

static_assert(kScaleFactors[ScaleSlot(kCommonScales[0])].scale != 0,
              "every common scale factors over kOddPrimes into at most "
              "kMaxOddFactors odd primes and has a slot of its own");

// The factorisation of scale != 0, or nullptr when it is not a common
// scale. (The empty entry holds scale 0, which no caller asks for.)
inline const ScaleFactors* FindScale(uint32_t scale) {
  const ScaleFactors& entry = kScaleFactors[ScaleSlot(scale)];
  return entry.scale == scale ? &entry : nullptr;
}

}  // namespace ck::fr_internal

#endif  // CK_PLATFORM_FR_SRC_COMMON_SCALES_H
