// The inputs of the timestamp benchmarks, CK and peers alike: pts at
// 1/90000 s of media positions up to a day (past 2^31 ticks from 6.6 hours
// on), one in eight before zero, as streams carry them.
#ifndef CK_BENCH_TIMESTAMP_INPUTS_H
#define CK_BENCH_TIMESTAMP_INPUTS_H

#include <cstdint>

#include "inputs.h"
#include "random.h"

namespace ck_bench {

inline const Inputs<int64_t>& Pts90k() {
  static const Inputs<int64_t> pts = [] {
    Inputs<int64_t> out{};
    Random random(0x7153);
    for (int64_t& p : out) {
      p = random.Between(0, int64_t{86400} * 90000);
      if (random.Below(8) == 0) p = -p;
    }
    return out;
  }();
  return pts;
}

}  // namespace ck_bench

#endif  // CK_BENCH_TIMESTAMP_INPUTS_H
