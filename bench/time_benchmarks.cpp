// CK's time arithmetic, comparison and restatement, called as a host calls
// them: through the exported functions of libCK.so.
#include <benchmark/benchmark.h>

#include "CK.h"
#include "inputs.h"

namespace ck_bench {
namespace {

// Runs op(pair, &out) over the pairs, keeping every code and output.
template <class Op>
void RunPairs(benchmark::State& state, const Inputs<TimePair>& pairs, Op op) {
  // The counter only grows, and the mask folds it back into the table, so picking an input costs
  // an increment and an AND with no branch.
  std::size_t i = 0;
  for (auto _ : state) {
    const TimePair& p = pairs[i++ & kInputMask];
    // Left unset, so the loop pays for no store but the call's own.
    CK_Time out;
    const int32_t rc = op(p, &out);
    // The code is kept but not tested: a pair the call refused would be timed along its error
    // path, so the tables must hold pairs whose results fit.
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(out);
  }
}

// Runs on the pairs of BM_Reduction_SumOverOneScale, so the gap between the two is what the
// exported call adds to the bare reduction.
void BM_Time_AddEqualScale(benchmark::State& state) {
  RunPairs(state, EqualScaleSums(), [](const TimePair& p, CK_Time* out) {
    return CK_AddTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_AddEqualScale);

// Pairs with BM_Reduction_SumOverOneReducedScale in the same way.
void BM_Time_AddEqualReducedScale(benchmark::State& state) {
  RunPairs(state, EqualReducedScaleSums(), [](const TimePair& p, CK_Time* out) {
    return CK_AddTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_AddEqualReducedScale);

void BM_Time_AddDifferentScale(benchmark::State& state) {
  RunPairs(state, DifferentScaleSums(), [](const TimePair& p, CK_Time* out) {
    return CK_AddTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_AddDifferentScale);

// Subtraction takes the pairs of the additions, so the times of the two differ by the operation
// and not by the input.
void BM_Time_SubEqualScale(benchmark::State& state) {
  RunPairs(state, EqualScaleSums(), [](const TimePair& p, CK_Time* out) {
    return CK_SubTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_SubEqualScale);

void BM_Time_SubEqualReducedScale(benchmark::State& state) {
  RunPairs(state, EqualReducedScaleSums(), [](const TimePair& p, CK_Time* out) {
    return CK_SubTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_SubEqualReducedScale);

void BM_Time_SubDifferentScale(benchmark::State& state) {
  RunPairs(state, DifferentScaleSums(), [](const TimePair& p, CK_Time* out) {
    return CK_SubTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_SubDifferentScale);

// Same pairs as BM_Reduction_Product, where the reduction goes by the gcd.
void BM_Time_Mul(benchmark::State& state) {
  RunPairs(state, Products(), [](const TimePair& p, CK_Time* out) {
    return CK_MulTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_Mul);

void BM_Time_Div(benchmark::State& state) {
  RunPairs(state, Quotients(), [](const TimePair& p, CK_Time* out) {
    return CK_DivTime(&p.a, &p.b, out);
  });
}
BENCHMARK(BM_Time_Div);

// Has its own loop because RunPairs hands its operation a CK_Time to fill, and a comparison gives
// an int32_t sign.
void BM_Time_Compare(benchmark::State& state) {
  const Inputs<TimePair>& pairs = Comparisons();
  std::size_t i = 0;
  for (auto _ : state) {
    const TimePair& p = pairs[i++ & kInputMask];
    int32_t sign;
    const int32_t rc = CK_CompareTime(&p.a, &p.b, &sign);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(sign);
  }
}
BENCHMARK(BM_Time_Compare);

// Same pairs as BM_Time_Compare, to be read beside it. The operator yields a bare bool, so there
// is no code to keep.
void BM_Operator_Less(benchmark::State& state) {
  const Inputs<TimePair>& pairs = Comparisons();
  std::size_t i = 0;
  for (auto _ : state) {
    const TimePair& p = pairs[i++ & kInputMask];
    const bool less = p.a < p.b;
    benchmark::DoNotOptimize(less);
  }
}
BENCHMARK(BM_Operator_Less);

void BM_Time_Conv(benchmark::State& state) {
  const Inputs<Conversion>& conversions = Conversions();
  std::size_t i = 0;
  for (auto _ : state) {
    // The new scale comes from the table along with the time, so it varies from one call to the
    // next; only the rounding is fixed.
    const Conversion& c = conversions[i++ & kInputMask];
    CK_Time out;
    const int32_t rc =
        CK_ConvTime(&c.time, c.newScale, &out, FR_Round_NearestAway);
    benchmark::DoNotOptimize(rc);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Time_Conv);

}  // namespace
}  // namespace ck_bench
