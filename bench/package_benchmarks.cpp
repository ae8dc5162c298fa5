// The floor under every CK benchmark: a call into libCK.so (through the
// PLT, as a host calls it) of a function that only returns a constant.
#include <benchmark/benchmark.h>

#include "CK.h"

namespace ck_bench {
namespace {

void BM_Package_ObjectVersion(benchmark::State& state) {
  for (auto _ : state) {
    const long version = CK_PkgObjectVersion();
    benchmark::DoNotOptimize(version);
  }
}
BENCHMARK(BM_Package_ObjectVersion);

}  // namespace
}  // namespace ck_bench
