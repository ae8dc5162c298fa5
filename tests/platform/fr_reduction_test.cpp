// The reduction over the common scales against the reduction by the gcd:
// the same code and the same fields for every numerator and denominator
// tried, exhaustively over small numerators and over the numerators that
// hold the scales' primes to every power, and on random inputs of every
// width. White-box: the internal reduction is called directly, so each of
// its paths (the one-pass cancellation, the prime-by-prime loop, the gcd
// left to an uncommon denominator) meets the reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

// Denominators the table does not hold: primes beyond it, products with
// one, the field limits. Mixed with common ones they take the gcd's paths.
const std::vector<uint32_t>& UncommonScales() {
  static const std::vector<uint32_t> scales = {
      26,   27,   29,     31,    97,          125,         1999,
      2000, 3001, 7 * 29, 65537, 2147483647u, 2147483648u, kMaxDen};
  return scales;
}

std::vector<uint32_t> AllScales() {
  std::vector<uint32_t> all(fr::kCommonScales.begin(), fr::kCommonScales.end());
  all.insert(all.end(), UncommonScales().begin(), UncommonScales().end());
  return all;
}

// Numerators that hold the common scales' primes to every power they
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

TEST(FrReduction, TheTableHoldsEveryCommonScaleAsItsFactors) {
  for (const uint32_t scale : fr::kCommonScales) {
    const fr::ScaleFactors* f = fr::FindScale(scale);
    ASSERT_NE(f, nullptr) << scale;
    EXPECT_EQ(f->scale, scale);
    uint64_t product = uint64_t{1} << f->twos;
    for (std::size_t i = 0; i < fr::kMaxOddFactors; ++i) {
      if (f->exponent[i] == 0) continue;
      const uint64_t p = PrimeOf(f->odd[i]);
      ASSERT_NE(p, 0u) << scale;
      EXPECT_EQ(f->odd[i].limit, UINT64_MAX / p) << scale;
      if (i < fr::kOnePassFactors) {
        // The square where the scale holds it, else the placeholder.
        EXPECT_EQ(f->square[i].limit,
                  f->exponent[i] > 1 ? UINT64_MAX / (p * p) : 0u)
            << scale;
        if (f->exponent[i] > 1) {
          EXPECT_EQ(p * p * f->square[i].inverse, 1u) << scale;
        }
      }
      for (int k = 0; k < f->exponent[i]; ++k) product *= p;
    }
    EXPECT_EQ(product, scale);
    // Each multiplier undoes the primes of its bits.
    for (std::size_t k = 0; k < f->multiplier.size(); ++k) {
      uint64_t divisor = 1;
      for (std::size_t i = 0; i < fr::kOnePassFactors; ++i) {
        if ((k >> i & 1) != 0 && f->exponent[i] != 0)
          divisor *= PrimeOf(f->odd[i]);
      }
      EXPECT_EQ(divisor * f->multiplier[k], 1u) << scale << " bits " << k;
    }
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
        ASSERT_TRUE(Same(Over(negative, m, den), ByGcd(negative, m, den)))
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
    ASSERT_TRUE(Same(Over(negative, m, den), ByGcd(negative, m, den)))
        << Describe(negative, m, den);
  }
}

// Through the services: every sum of two small numerators over each
// common scale, and every small ratio over it reduced, against the gcd.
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
