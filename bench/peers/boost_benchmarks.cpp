// Boost.Rational<int32_t> on the same inputs as CK. Its operators reduce to
// lowest terms as CK does, but overflow silently; the inputs keep clear of
// that (inputs.h).
#include <benchmark/benchmark.h>

#include <boost/rational.hpp>
#include <cstdint>
#include <vector>

#include "inputs.h"

namespace ck_bench {
namespace {

using Rational = boost::rational<int32_t>;

struct RationalPair {
  Rational a;
  Rational b;
};

// The constructor reduces by the gcd, which changes nothing here since the inputs are already in
// lowest terms. The scales are at most 1000000 and fit int32_t.
Rational ToBoost(const CK_Time& t) {
  return Rational(t.value, static_cast<int32_t>(t.scale));
}

template <class Op>
void RunPairs(benchmark::State& state, const Inputs<TimePair>& inputs, Op op) {
  // Built before the loop, so the constructors' gcd work is not measured; reserve avoids regrowth
  // while filling.
  std::vector<RationalPair> pairs;
  pairs.reserve(kInputCount);
  for (const TimePair& p : inputs) {
    pairs.push_back(RationalPair{ToBoost(p.a), ToBoost(p.b)});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const RationalPair& p = pairs[i++ & kInputMask];
    const auto result = op(p.a, p.b);
    benchmark::DoNotOptimize(result);
  }
}

void BM_Boost_AddEqualScale(benchmark::State& state) {
  // Boost's operators are overloaded, so a lambda picks the one for Rational.
  RunPairs(state, EqualScaleSums(),
           [](const Rational& a, const Rational& b) { return a + b; });
}
BENCHMARK(BM_Boost_AddEqualScale);

void BM_Boost_AddEqualReducedScale(benchmark::State& state) {
  RunPairs(state, EqualReducedScaleSums(),
           [](const Rational& a, const Rational& b) { return a + b; });
}
BENCHMARK(BM_Boost_AddEqualReducedScale);

void BM_Boost_AddDifferentScale(benchmark::State& state) {
  RunPairs(state, DifferentScaleSums(),
           [](const Rational& a, const Rational& b) { return a + b; });
}
BENCHMARK(BM_Boost_AddDifferentScale);

void BM_Boost_SubEqualScale(benchmark::State& state) {
  RunPairs(state, EqualScaleSums(),
           [](const Rational& a, const Rational& b) { return a - b; });
}
BENCHMARK(BM_Boost_SubEqualScale);

void BM_Boost_SubDifferentScale(benchmark::State& state) {
  RunPairs(state, DifferentScaleSums(),
           [](const Rational& a, const Rational& b) { return a - b; });
}
BENCHMARK(BM_Boost_SubDifferentScale);

void BM_Boost_Mul(benchmark::State& state) {
  // Factors are cross-reduced before multiplying: 25/24 · 12/5 drops 5 and 12 first and gives 5/2.
  RunPairs(state, Products(),
           [](const Rational& a, const Rational& b) { return a * b; });
}
BENCHMARK(BM_Boost_Mul);

void BM_Boost_Div(benchmark::State& state) {
  // The divisors are inverted multipliers with a numerator of at least 1 in magnitude, so division
  // by zero, which Boost reports by throwing, does not arise.
  RunPairs(state, Quotients(),
           [](const Rational& a, const Rational& b) { return a / b; });
}
BENCHMARK(BM_Boost_Div);

void BM_Boost_Less(benchmark::State& state) {
  // Boost compares by continued-fraction steps rather than cross products, which would overflow
  // int32_t at these magnitudes, so the cost varies with the operands.
  RunPairs(state, Comparisons(),
           [](const Rational& a, const Rational& b) { return a < b; });
}
BENCHMARK(BM_Boost_Less);

}  // namespace
}  // namespace ck_bench
