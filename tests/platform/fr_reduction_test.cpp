// The reduction over the media scales' divisors against the reduction by
// the gcd: the same code and the same fields for every numerator and
// denominator tried, exhaustively over small numerators and over the
// numerators that hold the scales' primes to every power, over every
// divisor of every media scale and every power-of-two multiple of one, and
// on random inputs of every width. White-box: the internal reduction is
// called directly, so each of its paths (the one-pass cancellation, the
// prime-by-prime loop, the gcd left to an uncommon denominator) meets the
// reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "FR.h"
#include "common_scales.h"
#include "ratio_values.h"
#include "reduction.h"

namespace {

namespace fr = ck::fr_internal;

struct Stored {
  int32_t code;
  FR_Ratio ratio;
};

// The reference: the one reduction by the gcd.
Stored ByGcd(bool negative, uint64_t magnitude, uint64_t den) {
  Stored s{0, kUntouched};
  s.code = fr::StoreReduced(negative, magnitude, den, &s.ratio);
  return s;
}

Stored Over(bool negative, uint64_t magnitude, uint32_t den) {
  Stored s{0, kUntouched};
  s.code = fr::StoreReducedOver(negative, magnitude, den, &s.ratio);
  return s;
}

// The signed form the sums use; magnitude below kSignedReductionLimit.
Stored SignedOver(bool negative, uint64_t magnitude, uint32_t den) {
  const auto value = static_cast<int64_t>(magnitude);
  Stored s{0, kUntouched};
  s.code = fr::StoreReducedSignedOver(negative ? -value : value, den, &s.ratio);
  return s;
}

::testing::AssertionResult Same(const Stored& got, const Stored& expected) {
  if (got.code == expected.code && got.ratio == expected.ratio) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "code " << got.code << " ratio " << got.ratio.num << "/"
         << got.ratio.den << ", by the gcd code " << expected.code << " ratio "
         << expected.ratio.num << "/" << expected.ratio.den;
}

std::string Describe(bool negative, uint64_t magnitude, uint64_t den) {
  return (negative ? "-" : "") + std::to_string(magnitude) + "/" +
         std::to_string(den);
}

// The odd part of den != 0, by division.
uint32_t OddPartOf(uint32_t den) {
  while (den % 2 == 0) den /= 2;
  return den;
}

// Every divisor of every media scale, by trial division: the scales that
// reduced times carry (30000 / 4 = 7500, 48000 / 16 = 3000).
const std::vector<uint32_t>& MediaDivisors() {
  static const std::vector<uint32_t> divisors = [] {
    std::set<uint32_t> all;
    for (const uint32_t scale : fr::kMediaScales) {
      for (uint32_t d = 1; uint64_t{d} * d <= scale; ++d) {
        if (scale % d == 0) all.insert({d, scale / d});
      }
    }
    return std::vector<uint32_t>(all.begin(), all.end());
  }();
  return divisors;
}

// Every denominator whose odd part is a media divisor's: each such odd
// part times every power of two that keeps it within 32 bits.
const std::vector<uint32_t>& MediaOddPartsTimesTwos() {
  static const std::vector<uint32_t> dens = [] {
    std::set<uint32_t> all;
    for (const uint32_t d : MediaDivisors()) {
      for (uint64_t den = OddPartOf(d); den <= kMaxDen; den *= 2) {
        all.insert(static_cast<uint32_t>(den));
      }
    }
    return std::vector<uint32_t>(all.begin(), all.end());
  }();
  return dens;
}

// Denominators the table does not hold: each has an odd prime factor no
// media scale has, or a power of one beyond every media scale's (3^5,
// 5^10, 7^3, 37^2), or primes no media scale holds together (2 * 13 is
// held: its odd part 13 is 13's; 7 * 17 is not).
const std::vector<uint32_t>& UncommonScales() {
  static const std::vector<uint32_t> scales = {
      29,   31,     97,      243,   343,         1369,         7 * 17, 1999,
      3001, 7 * 29, 9765625, 65537, 2147483647u, 3u << 30 | 1, kMaxDen};
  return scales;
}

std::vector<uint32_t> AllScales() {
  std::vector<uint32_t> all = MediaDivisors();
  all.insert(all.end(), UncommonScales().begin(), UncommonScales().end());
  // The field's extremes of the power of two: held, by odd part 1.
  all.insert(all.end(), {2147483648u, 1u << 20});
  return all;
}

// Numerators that hold the media scales' primes to every power they
// take, and their neighbours: products of powers of 2, 3, 5 and 7 and of
// the other primes, and each plus and minus one.
std::vector<uint64_t> FactorRichMagnitudes() {
  std::vector<uint64_t> all;
  for (uint64_t two = 1; two <= (uint64_t{1} << 12); two *= 8) {
    for (uint64_t three = 1; three <= 243; three *= 3) {
      for (uint64_t five = 1; five <= 1953125; five *= 5) {
        for (const uint64_t other :
             {1u, 7u, 49u, 1001u, 37u, 11 * 17 * 19u, 23u, 3 * 37 * 7u}) {
          const uint64_t m = two * three * five * other;
          all.insert(all.end(), {m - 1, m, m + 1});
        }
      }
    }
  }
  return all;
}

// The odd prime whose inverse modulo 2^64 a place holds, or 0.
uint64_t PrimeOf(const fr::OddFactor& factor) {
  for (const uint64_t p : fr::kOddPrimes) {
    if (p * factor.inverse == 1) return p;
  }
  return 0;
}

TEST(FrReduction, TheTableHoldsTheOddPartOfEveryMediaDivisorAsItsFactors) {
  for (const uint32_t den : MediaOddPartsTimesTwos()) {
    const fr::ScaleFactors* f = fr::FindScale(den);
    ASSERT_NE(f, nullptr) << den;
    const uint32_t oddPart = OddPartOf(den);
    EXPECT_EQ(f->oddPart, oddPart) << den;
    uint64_t product = 1;
    std::size_t primes = 0;
    for (std::size_t i = 0; i < fr::kMaxOddFactors; ++i) {
      if (f->exponent[i] == 0) {
        EXPECT_EQ(f->odd[i].limit, 0u) << den;  // the placeholder
        continue;
      }
      ++primes;
      const uint64_t p = PrimeOf(f->odd[i]);
      ASSERT_NE(p, 0u) << den;
      EXPECT_EQ(f->odd[i].limit, UINT64_MAX / p) << den;
      // The square where the odd part holds it, else the placeholder.
      EXPECT_EQ(f->square[i].limit,
                f->exponent[i] > 1 ? UINT64_MAX / (p * p) : 0u)
          << den;
      if (f->exponent[i] > 1) {
        EXPECT_EQ(p * p * f->square[i].inverse, 1u) << den;
      }
      for (int k = 0; k < f->exponent[i]; ++k) product *= p;
    }
    EXPECT_EQ(product, oddPart) << den;
    EXPECT_LE(primes, fr::kMaxOddFactors) << den;
  }
  for (const uint32_t scale : UncommonScales()) {
    EXPECT_EQ(fr::FindScale(scale), nullptr) << scale;
  }
}

TEST(FrReduction, OverOneScaleMatchesTheGcdOnSmallAndFactorRichNumerators) {
  std::vector<uint64_t> magnitudes = FactorRichMagnitudes();
  for (uint64_t m = 0; m <= 20000; ++m) magnitudes.push_back(m);
  for (const uint32_t den : AllScales()) {
    for (const uint64_t m : magnitudes) {
      for (const bool negative : {false, true}) {
        const Stored expected = ByGcd(negative, m, den);
        ASSERT_TRUE(Same(Over(negative, m, den), expected))
            << Describe(negative, m, den);
        ASSERT_TRUE(Same(SignedOver(negative, m, den), expected))
            << Describe(negative, m, den);
      }
    }
  }
}

// The numerators whose factors decide each step of the reduction over den:
// 2^a times each odd prime of den to every exponent from 0 to one beyond
// den's, times a cofactor that shares nothing with den (1, a prime beyond
// the table, a product of two such), and each of those plus and minus one.
// Kept below kSignedReductionLimit.
std::vector<uint64_t> FactorProfiles(uint32_t den) {
  const uint32_t twos = static_cast<uint32_t>(__builtin_ctz(den));
  std::vector<uint64_t> primes;
  std::vector<int> exponents;
  uint32_t rest = OddPartOf(den);
  for (uint32_t p = 3; rest > 1; p += 2) {
    int e = 0;
    while (rest % p == 0) {
      rest /= p;
      ++e;
    }
    if (e > 0) {
      primes.push_back(p);
      exponents.push_back(e);
    }
  }
  std::vector<uint64_t> bases = {1};
  for (std::size_t i = 0; i < primes.size(); ++i) {
    std::vector<uint64_t> next;
    for (const uint64_t b : bases) {
      uint64_t power = 1;
      for (int e = 0; e <= exponents[i] + 1; ++e, power *= primes[i]) {
        next.push_back(b * power);
      }
    }
    bases = next;
  }
  std::vector<uint64_t> all;
  for (const uint64_t b : bases) {
    for (uint32_t a = 0; a <= twos + 1; ++a) {
      for (const uint64_t cofactor :
           {uint64_t{1}, uint64_t{29}, uint64_t{41} * 43}) {
        const uint64_t m = (b << a) * cofactor;
        if (m >= fr::kSignedReductionLimit) continue;
        all.insert(all.end(), {m - 1, m, m + 1});
      }
    }
  }
  return all;
}

// Every denominator whose odd part the table holds, at every power of two
// the field takes, against every factor profile of a numerator over it:
// each combination of the one-pass cancellation's tests (each prime, each
// square) and of the shared power of two meets the gcd, by both entries.
TEST(FrReduction, OverEveryHeldDenominatorMatchesTheGcdOnEveryFactorProfile) {
  for (const uint32_t den : MediaOddPartsTimesTwos()) {
    for (const uint64_t m : FactorProfiles(den)) {
      for (const bool negative : {false, true}) {
        const Stored expected = ByGcd(negative, m, den);
        ASSERT_TRUE(Same(Over(negative, m, den), expected))
            << Describe(negative, m, den);
        ASSERT_TRUE(Same(SignedOver(negative, m, den), expected))
            << Describe(negative, m, den);
      }
    }
  }
}

// The signed entry at the ends of its range and of the fields: magnitudes
// up to kSignedReductionLimit - 1, and results on either side of the
// numerator's limits, over denominators held and not held.
TEST(FrReduction, SignedOverMatchesTheGcdAtTheLimits) {
  const uint64_t limit = fr::kSignedReductionLimit;
  std::vector<uint64_t> magnitudes = {
      limit - 1,         limit - 2,
      limit / 2,         (uint64_t{1} << 33) - 1,
      uint64_t{1} << 32, 4294967294u,
      2147483649u,       2147483648u,
      2147483647u,       0};
  for (const uint32_t den : AllScales()) {
    std::vector<uint64_t> near = magnitudes;
    // The fields' limits times den: results at the limits once reduced.
    for (const uint64_t edge : {uint64_t{2147483647}, uint64_t{2147483648}}) {
      near.insert(near.end(), {edge * den, edge * den + den, edge * den - den});
    }
    for (const uint64_t m : near) {
      if (m >= limit) continue;
      for (const bool negative : {false, true}) {
        ASSERT_TRUE(Same(SignedOver(negative, m, den), ByGcd(negative, m, den)))
            << Describe(negative, m, den);
      }
    }
  }
}

TEST(FrReduction, OverOneScaleMatchesTheGcdOnRandomNumerators) {
  std::mt19937_64 rng(20261230);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  const std::vector<uint32_t> scales = AllScales();
  for (int i = 0; i < 400000; ++i) {
    const uint32_t den = scales[rng() % scales.size()];
    // Every width up to 64 bits, sums of two numerators most often.
    const int bits = i % 2 == 0 ? 33 : static_cast<int>(rng() % 64) + 1;
    const uint64_t m = bits == 64 ? rng() : rng() % (uint64_t{1} << bits);
    const bool negative = (rng() & 1) != 0;
    const Stored expected = ByGcd(negative, m, den);
    ASSERT_TRUE(Same(Over(negative, m, den), expected))
        << Describe(negative, m, den);
    if (m < fr::kSignedReductionLimit) {
      ASSERT_TRUE(Same(SignedOver(negative, m, den), expected))
          << Describe(negative, m, den);
    }
  }
}

// Through the services: every sum of two small numerators over each
// scale, and every small ratio over it reduced, against the gcd.
TEST(FrReduction, SumsAndReductionsOverEachScaleMatchTheGcd) {
  for (const uint32_t den : AllScales()) {
    for (int32_t x = -40; x <= 40; ++x) {
      const FR_Ratio in{x, den};
      FR_Ratio out = kUntouched;
      const int32_t code = FR_ReduceRatio(&in, &out, 0);
      ASSERT_TRUE(
          Same(Stored{code, out}, ByGcd(x < 0, fr::Magnitude32(x), den)))
          << x << "/" << den;
      for (int32_t y = -40; y <= 40; ++y) {
        const FR_Ratio a{x, den};
        const FR_Ratio b{y, den};
        out = kUntouched;
        const int32_t sumCode = FR_AddRatio(&a, &b, &out, FR_Exact);
        const int64_t sum = int64_t{x} + y;
        ASSERT_TRUE(
            Same(Stored{sumCode, out}, ByGcd(sum < 0, fr::Magnitude(sum), den)))
            << x << "/" << den << " + " << y << "/" << den;
      }
    }
  }
}

}  // namespace
