// Fuzzes the time arithmetic functions and the operators on raw records:
// any bit pattern, the invalid time, scales of 0, values of -2147483648.
//
// Every result is checked against the exact rational computed here in 128
// bits: a result the fields can hold must be that result in lowest terms,
// and one they cannot hold must be reported (FR_ErrOverflow and the invalid
// time, or the invalid time from an operator). Outputs that alias inputs
// must give what separate outputs give.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK.h"
#include "check.h"
#include "input.h"
#include "model.h"
#include "reference.h"

namespace ck_fuzz {
namespace {

using BinaryFn = int32_t (*)(const CK_Time*, const CK_Time*, CK_Time*);

// The three ways to call a binary function: a separate output, the output
// on the first input, the output on the second. All must agree.
void CheckAliasing(BinaryFn fn, const CK_Time& a, const CK_Time& b,
                   const CK_Time& separate, int32_t rc) {
  CK_Time onA = a;
  CK_FUZZ_CHECK(fn(&onA, &b, &onA) == rc);
  CK_Time onB = b;
  CK_FUZZ_CHECK(fn(&a, &onB, &onB) == rc);
  // A failed reciprocal leaves the output as it was: the aliased input.
  if (rc != 0 && !IsInvalid(separate)) {
    CK_FUZZ_CHECK(Same(onA, a));
    CK_FUZZ_CHECK(Same(onB, b));
  } else {
    CK_FUZZ_CHECK(Same(onA, separate));
    CK_FUZZ_CHECK(Same(onB, separate));
  }
}

void CheckAddSubMul(const CK_Time& a, const CK_Time& b, const CK_Time& junk) {
  struct Case {
    const char* name;
    BinaryFn fn;
    Outcome want;
  };
  const Case cases[] = {{"CK_AddTime", CK_AddTime, ModelAdd(a, b)},
                        {"CK_SubTime", CK_SubTime, ModelSub(a, b)},
                        {"CK_MulTime", CK_MulTime, ModelMul(a, b)}};
  for (const Case& c : cases) {
    SetContext("%s(%d/%u, %d/%u)", c.name, a.value, a.scale, b.value, b.scale);
    CK_Time out = junk;
    const int32_t rc = c.fn(&a, &b, &out);
    CK_FUZZ_CHECK(rc == c.want.code);
    CheckValueOrInvalid(out, c.want);
    CheckAliasing(c.fn, a, b, out, rc);
  }
}

void CheckDiv(const CK_Time& a, const CK_Time& b, const CK_Time& junk) {
  SetContext("CK_DivTime(%d/%u, %d/%u)", a.value, a.scale, b.value, b.scale);
  const Division want = ModelDiv(a, b);
  CK_Time out = junk;
  const int32_t rc = CK_DivTime(&a, &b, &out);
  CK_FUZZ_CHECK(CodeMatches(rc, want.outcome.code, b));
  if (want.recipFailed) {
    CK_FUZZ_CHECK(Same(out, junk));
  } else {
    CheckValueOrInvalid(out, want.outcome);
  }
  if (!IsInvalid(junk)) {
    CheckAliasing(CK_DivTime, a, b, out, rc);
  }
}

// Min, max and the clips choose one of their inputs as it stands (the end
// of a span excepted, which is computed), or fail with the invalid time.
void CheckSelections(const CK_Time& a, const CK_Time& b, const CK_Time& c,
                     const CK_Time& junk) {
  const bool anyZero = a.scale == 0 || b.scale == 0 || c.scale == 0;
  const bool abZero = a.scale == 0 || b.scale == 0;
  CK_Time out = junk;

  SetContext("CK_MinTime(%d/%u, %d/%u)", a.value, a.scale, b.value, b.scale);
  int32_t rc = CK_MinTime(&a, &b, &out);
  if (abZero) {
    CK_FUZZ_CHECK(rc == FR_ErrZeroDen && IsInvalid(out));
  } else {
    CK_FUZZ_CHECK(rc == 0 && Same(out, ModelOrder(b, a) < 0 ? b : a));
  }

  SetContext("CK_MaxTime(%d/%u, %d/%u)", a.value, a.scale, b.value, b.scale);
  out = junk;
  rc = CK_MaxTime(&a, &b, &out);
  if (abZero) {
    CK_FUZZ_CHECK(rc == FR_ErrZeroDen && IsInvalid(out));
  } else {
    CK_FUZZ_CHECK(rc == 0 && Same(out, ModelOrder(b, a) > 0 ? b : a));
  }

  SetContext("CK_ClipTime(%d/%u, %d/%u, %d/%u)", a.value, a.scale, b.value,
             b.scale, c.value, c.scale);
  out = junk;
  rc = CK_ClipTime(&a, &b, &c, &out);
  if (anyZero) {
    CK_FUZZ_CHECK(rc == FR_ErrZeroDen && IsInvalid(out));
  } else {
    const CK_Time& want = ModelOrder(a, b) < 0   ? b
                          : ModelOrder(a, c) > 0 ? c
                                                 : a;
    CK_FUZZ_CHECK(rc == 0 && Same(out, want));
  }

  SetContext("CK_SpanClipTime(%d/%u, %d/%u, %d/%u)", a.value, a.scale, b.value,
             b.scale, c.value, c.scale);
  out = junk;
  rc = CK_SpanClipTime(&a, &b, &c, &out);
  const Outcome end = ModelAdd(b, c);
  if (anyZero) {
    CK_FUZZ_CHECK(rc == FR_ErrZeroDen && IsInvalid(out));
  } else if (end.code != 0) {
    CK_FUZZ_CHECK(rc == FR_ErrOverflow && IsInvalid(out));
  } else {
    CK_FUZZ_CHECK(rc == 0);
    const CK_Time endTime = ToTime(end.value);
    const bool endFirst = ModelOrder(endTime, b) < 0;
    const CK_Time& low = endFirst ? endTime : b;
    const CK_Time& high = endFirst ? b : endTime;
    const CK_Time& want = ModelOrder(a, low) < 0    ? low
                          : ModelOrder(a, high) > 0 ? high
                                                    : a;
    // The end is computed, so only its value is fixed; a chosen input
    // comes back as it stands.
    if (&want == &endTime) {
      CK_FUZZ_CHECK(out.scale != 0 && ModelOrder(out, endTime) == 0);
    } else {
      CK_FUZZ_CHECK(Same(out, want));
    }
  }
}

void CheckConversions(const CK_Time& a, uint32_t newScale, int32_t mode,
                      const CK_Time& junk) {
  SetContext("CK_ConvTime(%d/%u, %u, mode %d)", a.value, a.scale, newScale,
             mode);
  const CK_Time source = a;
  CK_Time out = junk;
  int32_t rc = CK_ConvTime(&a, newScale, &out, mode);
  CK_FUZZ_CHECK(Same(a, source));
  const bool badMode =
      mode < FR_Round_NearestAway || mode > FR_Round_NearestEven;
  if (a.scale == 0 || newScale == 0 || badMode) {
    CK_FUZZ_CHECK((a.scale == 0 && rc == FR_ErrZeroDen) ||
                  (newScale == 0 && rc == FR_ErrZeroNewDen) ||
                  (badMode && rc == FR_ErrBadMode));
  } else {
    const auto value =
        RoundDiv(i128{a.value} * newScale, i128{a.scale}, mode).value();
    if (value >= INT32_MIN && value <= INT32_MAX) {
      CK_FUZZ_CHECK(rc == 0);
      CK_FUZZ_CHECK(out.value == value && out.scale == newScale);
    } else {
      CK_FUZZ_CHECK(rc == FR_ErrOverflow);
    }
  }

  // In place: the output is the source.
  CK_Time inPlace = a;
  CK_FUZZ_CHECK(CK_ConvTime(&inPlace, newScale, &inPlace, mode) == rc);
  if (rc == 0) CK_FUZZ_CHECK(Same(inPlace, out));

  SetContext("CK_ShortConvTime(%d/%u, %u)", a.value, a.scale, newScale);
  int32_t newValue = 0x5EED;
  rc = CK_ShortConvTime(a, newScale, &newValue);
  if (a.scale == 0 || newScale == 0) {
    CK_FUZZ_CHECK((a.scale == 0 && rc == FR_ErrZeroDen) ||
                  (newScale == 0 && rc == FR_ErrZeroNewDen));
    CK_FUZZ_CHECK(newValue == 0x5EED);
  } else {
    const auto value =
        RoundDiv(i128{a.value} * newScale, i128{a.scale}, FR_Round_NearestAway)
            .value();
    if (value >= INT32_MIN && value <= INT32_MAX) {
      CK_FUZZ_CHECK(rc == 0 && newValue == value);
    } else {
      CK_FUZZ_CHECK(rc == FR_ErrOverflow && newValue == 0x5EED);
    }
  }

  SetContext("CK_ReduceTime(%d/%u)", a.value, a.scale);
  out = junk;
  rc = CK_ReduceTime(&a, &out, 0);
  if (a.scale == 0) {
    CK_FUZZ_CHECK(rc == FR_ErrZeroDen && Same(out, junk));
  } else {
    CK_FUZZ_CHECK(rc == 0 && Same(out, ToTime(*FromTime(a))));
  }
}

void CheckCompareAndSwap(const CK_Time& a, const CK_Time& b) {
  SetContext("CK_CompareTime(%d/%u, %d/%u)", a.value, a.scale, b.value,
             b.scale);
  int32_t sign = 0x5EED;
  const int32_t rc = CK_CompareTime(&a, &b, &sign);
  const int want = ModelOrder(a, b);
  CK_FUZZ_CHECK(rc == ((a.scale == 0 || b.scale == 0) ? FR_ErrZeroDen : 0));
  CK_FUZZ_CHECK(sign != 0x5EED);
  CK_FUZZ_CHECK((sign > 0) - (sign < 0) == want);

  SetContext("CK_TimeSwap(%d/%u)", a.value, a.scale);
  CK_Time swapped = a;
  CK_TimeSwap(&swapped);
  CK_FUZZ_CHECK(swapped.scale == __builtin_bswap32(a.scale));
  CK_FUZZ_CHECK(static_cast<uint32_t>(swapped.value) ==
                __builtin_bswap32(static_cast<uint32_t>(a.value)));
  CK_TimeSwap(&swapped);
  CK_FUZZ_CHECK(Same(swapped, a));
}

void CheckComparisonOperators(const CK_Time& a, const CK_Time& b) {
  SetContext("comparisons of %d/%u and %d/%u", a.value, a.scale, b.value,
             b.scale);
  const int want = ModelOrder(a, b);
  CK_FUZZ_CHECK((a < b) == (want < 0));
  CK_FUZZ_CHECK((a <= b) == (want <= 0));
  CK_FUZZ_CHECK((a == b) == (want == 0));
  CK_FUZZ_CHECK((a != b) == (want != 0));
  CK_FUZZ_CHECK((a >= b) == (want >= 0));
  CK_FUZZ_CHECK((a > b) == (want > 0));
}

// The value operators and their compound forms: the exact result, or the
// invalid time.
void CheckValueOperators(const CK_Time& a, const CK_Time& b, long n) {
  SetContext("operators on %d/%u and %d/%u, n %ld", a.value, a.scale, b.value,
             b.scale, n);
  const FR_Ratio rb{b.value, b.scale};
  const Outcome sum = ModelAdd(a, b);
  const Outcome difference = ModelSub(a, b);
  const Outcome product = ModelMul(a, b);
  const Outcome quotient = ModelDiv(a, b).outcome;
  CheckValueOrInvalid(a + b, sum);
  CheckValueOrInvalid(a - b, difference);
  CheckValueOrInvalid(a * b, product);
  CheckValueOrInvalid(a * rb, product);
  CheckValueOrInvalid(a / b, quotient);
  CheckValueOrInvalid(a / rb, quotient);

  // n stands for n/1; beyond 32 bits it has no record and gives the invalid
  // time.
  const bool nFits = n >= INT32_MIN && n <= INT32_MAX;
  const CK_Time nTime{static_cast<int32_t>(nFits ? n : 0), 1};
  if (nFits) {
    CheckValueOrInvalid(a * n, ModelMul(a, nTime));
    CheckValueOrInvalid(a / n, ModelDiv(a, nTime).outcome);
  } else {
    CK_FUZZ_CHECK(IsInvalid(a * n));
    CK_FUZZ_CHECK(IsInvalid(a / n));
  }

  CK_Time left = a;
  CK_FUZZ_CHECK(&(left += b) == &left);
  CheckValueOrInvalid(left, sum);
  left = a;
  CK_FUZZ_CHECK(&(left -= b) == &left);
  CheckValueOrInvalid(left, difference);
  left = a;
  CK_FUZZ_CHECK(&(left *= b) == &left);
  CheckValueOrInvalid(left, product);
  left = a;
  CK_FUZZ_CHECK(&(left *= rb) == &left);
  CheckValueOrInvalid(left, product);

  // The right operand may be the left one itself.
  SetContext("self-assignment operators on %d/%u", a.value, a.scale);
  // (Through a second name, which is how aliasing reaches the operator.)
  left = a;
  const CK_Time& self = left;
  left += self;
  CheckValueOrInvalid(left, ModelAdd(a, a));
  left = a;
  left -= self;
  CheckValueOrInvalid(left, ModelSub(a, a));
  left = a;
  left *= self;
  CheckValueOrInvalid(left, ModelMul(a, a));
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ck_fuzz::Input in(data, size);
  const CK_Time a = in.Time();
  const CK_Time b = in.Time();
  const CK_Time c = in.Time();
  const CK_Time junk = in.Time();  // what an output holds before the call
  const uint32_t newScale = in.Uint32();
  const int32_t mode = in.Int32();
  const long n = in.Long();

  ck_fuzz::CheckAddSubMul(a, b, junk);
  ck_fuzz::CheckDiv(a, b, junk);
  ck_fuzz::CheckSelections(a, b, c, junk);
  ck_fuzz::CheckConversions(a, newScale, mode, junk);
  ck_fuzz::CheckCompareAndSwap(a, b);
  ck_fuzz::CheckComparisonOperators(a, b);
  ck_fuzz::CheckValueOperators(a, b, n);
  return 0;
}
