// What the arithmetic of the package must give, computed exactly in the
// target: the lowest-terms result of each ratio operation and the code the
// ratio services return when the fields cannot hold it (FR.h's failure
// policy: a scale of 0 is FR_ErrZeroDen, an exact result outside the fields
// FR_ErrOverflow).
#ifndef CK_FUZZ_MODEL_H
#define CK_FUZZ_MODEL_H

#include <cstdint>

#include "CK.h"
#include "check.h"
#include "exact.h"

namespace ck_fuzz {

struct Outcome {
  int32_t code = 0;  // 0: value holds the result
  Exact value{0, 1};
};

inline Outcome Fitted(const Exact& x) {
  return Outcome{Fits(x) ? 0 : int32_t{FR_ErrOverflow}, x};
}

inline Outcome ZeroDen() { return Outcome{FR_ErrZeroDen, Exact{0, 1}}; }

inline Outcome ModelAdd(const CK_Time& a, const CK_Time& b) {
  const auto ea = FromTime(a);
  const auto eb = FromTime(b);
  if (!ea || !eb) return ZeroDen();
  return Fitted(Add(*ea, *eb));
}

inline Outcome ModelSub(const CK_Time& a, const CK_Time& b) {
  const auto ea = FromTime(a);
  const auto eb = FromTime(b);
  if (!ea || !eb) return ZeroDen();
  return Fitted(Sub(*ea, *eb));
}

inline Outcome ModelMul(const CK_Time& a, const CK_Time& b) {
  const auto ea = FromTime(a);
  const auto eb = FromTime(b);
  if (!ea || !eb) return ZeroDen();
  return Fitted(Mul(*ea, *eb));
}

// 1 / b as FR_RecipRatio gives it. A b of 0 over 0 may be refused for
// either reason; the model names FR_ErrZeroDen and Matches accepts both.
inline Outcome ModelRecip(const CK_Time& b) {
  const auto eb = FromTime(b);
  if (!eb) return ZeroDen();
  if (eb->num == 0) return Outcome{FR_ErrDivByZero, Exact{0, 1}};
  return Fitted(Recip(*eb));
}

// The division of the package: a × (1 / b), or the exact a / b where 1 / b
// alone overflows. recipFailed tells whether the failure (if any) came from
// the reciprocal of a b of 0 or of scale 0, which leaves the output
// untouched.
struct Division {
  Outcome outcome;
  bool recipFailed = false;
};

inline Division ModelDiv(const CK_Time& a, const CK_Time& b) {
  const Outcome recip = ModelRecip(b);
  if (recip.code == FR_ErrOverflow) {
    const auto ea = FromTime(a);
    if (!ea) return Division{ZeroDen(), false};
    return Division{Fitted(Mul(*ea, recip.value)), false};
  }
  if (recip.code != 0) return Division{recip, true};
  return Division{ModelMul(a, ToTime(recip.value)), false};
}

inline bool CodeMatches(int32_t got, int32_t want, const CK_Time& b) {
  if (got == want) return true;
  // 0/0: no denominator and no reciprocal; either refusal is right.
  return b.value == 0 && b.scale == 0 &&
         (got == FR_ErrZeroDen || got == FR_ErrDivByZero) &&
         (want == FR_ErrZeroDen || want == FR_ErrDivByZero);
}

// Checks a result record against the model: on success the exact lowest
// terms, on failure the invalid time.
inline void CheckValueOrInvalid(const CK_Time& got, const Outcome& want) {
  if (want.code == 0) {
    CK_FUZZ_CHECK(Same(got, ToTime(want.value)));
  } else {
    CK_FUZZ_CHECK(IsInvalid(got));
  }
}

// The sign of a - b as the package orders times: by value, records of scale
// 0 below every valid time and equal to one another.
inline int ModelOrder(const CK_Time& a, const CK_Time& b) {
  const auto ea = FromTime(a);
  const auto eb = FromTime(b);
  if (!ea || !eb) {
    if (!ea && !eb) return 0;
    return !ea ? -1 : 1;
  }
  return CompareExact(*ea, *eb);
}

// The largest count CK_CountFramesFloat gives: every whole number up to
// 2^53 is exact in a double.
inline constexpr i128 kMaxExactCount = i128{1} << 53;

}  // namespace ck_fuzz

#endif  // CK_FUZZ_MODEL_H
