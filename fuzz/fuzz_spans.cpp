// Fuzzes the span functions on raw records.
//
// The model follows the documented steps exactly: the two ends (exact sums
// in lowest terms), the later (or earlier) start and the earlier (or later)
// end chosen as they stand, then the exact difference, clamped to value 0
// when negative and replaced by value 0 over scale 0 when it cannot be held.
// A failure before the difference writes neither output.
#include <cstddef>
#include <cstdint>

#include "CK.h"
#include "check.h"
#include "input.h"
#include "model.h"
#include "reference.h"

namespace ck_fuzz {
namespace {

struct SpanResult {
  int32_t code = 0;
  bool written = false;  // whether the outputs are written
  CK_Time start{};
  CK_Time duration{};
};

// The greater (or lesser) of two valid records as the selecting services
// choose it: the first when they are equal.
const CK_Time& Pick(const CK_Time& a, const CK_Time& b, bool greater) {
  const int order = ModelOrder(b, a);
  return (greater ? order > 0 : order < 0) ? b : a;
}

SpanResult ModelSpan(const CK_Time& s1, const CK_Time& d1, const CK_Time& s2,
                     const CK_Time& d2, bool intersect) {
  const Outcome e1 = ModelAdd(s1, d1);
  if (e1.code != 0) return SpanResult{e1.code};
  const Outcome e2 = ModelAdd(s2, d2);
  if (e2.code != 0) return SpanResult{e2.code};
  const CK_Time end1 = ToTime(e1.value);
  const CK_Time end2 = ToTime(e2.value);
  // Both ends are valid; a start of scale 0 fails its selection.
  if (s1.scale == 0 || s2.scale == 0) return SpanResult{FR_ErrZeroDen};
  const CK_Time greater =
      intersect ? Pick(s1, s2, true) : Pick(end1, end2, true);
  const CK_Time lesser =
      intersect ? Pick(end1, end2, false) : Pick(s1, s2, false);
  const CK_Time start = intersect ? greater : lesser;
  const CK_Time end = intersect ? lesser : greater;
  SpanResult r{0, true, start, CK_Time{CK_kInvalidValue, CK_kInvalidScale}};
  const Outcome length = ModelSub(end, start);
  r.code = length.code;
  if (length.code == 0) r.duration = ToTime(length.value);
  if (r.duration.value < 0) r.duration.value = 0;
  return r;
}

using SpanFn = int32_t (*)(const CK_Time*, const CK_Time*, const CK_Time*,
                           const CK_Time*, CK_Time*, CK_Time*);

void CheckSpan(const char* name, SpanFn fn, bool intersect, const CK_Time& s1,
               const CK_Time& d1, const CK_Time& s2, const CK_Time& d2,
               const CK_Time& junk) {
  SetContext("%s(%d/%u + %d/%u, %d/%u + %d/%u)", name, s1.value, s1.scale,
             d1.value, d1.scale, s2.value, s2.scale, d2.value, d2.scale);
  const SpanResult want = ModelSpan(s1, d1, s2, d2, intersect);
  CK_Time start = junk;
  CK_Time duration = junk;
  const int32_t rc = fn(&s1, &d1, &s2, &d2, &start, &duration);
  CK_FUZZ_CHECK(rc == want.code);
  if (want.written) {
    CK_FUZZ_CHECK(Same(start, want.start));
    CK_FUZZ_CHECK(Same(duration, want.duration));
    // A duration is never negative.
    CK_FUZZ_CHECK(duration.value >= 0);
  } else {
    CK_FUZZ_CHECK(Same(start, junk) && Same(duration, junk));
  }

  // The result may go into the first span's own records.
  CK_Time s = s1;
  CK_Time d = d1;
  CK_FUZZ_CHECK(fn(&s, &d, &s2, &d2, &s, &d) == rc);
  CK_FUZZ_CHECK(want.written ? Same(s, start) && Same(d, duration)
                             : Same(s, s1) && Same(d, d1));
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ck_fuzz::Input in(data, size);
  const CK_Time s1 = in.Time();
  const CK_Time d1 = in.Time();
  const CK_Time s2 = in.Time();
  const CK_Time d2 = in.Time();
  const CK_Time junk = in.Time();
  ck_fuzz::CheckSpan("CK_IntersectSpanTime", CK_IntersectSpanTime, true, s1, d1,
                     s2, d2, junk);
  ck_fuzz::CheckSpan("CK_UnionSpanTime", CK_UnionSpanTime, false, s1, d1, s2,
                     d2, junk);
  return 0;
}
