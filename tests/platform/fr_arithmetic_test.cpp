// Sums, products, reciprocals and reductions: exact, in lowest terms, and
// refused exactly where the fields cannot hold the result.
#include <gtest/gtest.h>

#include "FR.h"
#include "ratio_values.h"

namespace {

// One row for a two-operand call. The add and multiply tables share it, and the loop that reads
// the row decides which operation is meant.
struct BinaryCase {
  FR_Ratio a;
  FR_Ratio b;
  int32_t code;
  FR_Ratio expected;  // kUntouched when the call fails
};

// The one-operand counterpart, shared by the reciprocal and reduction tables.
struct UnaryCase {
  FR_Ratio in;
  int32_t code;
  FR_Ratio expected;
};

TEST(FrAddRatio, ExactInLowestTermsAndOverflowAtTheBoundary) {
  // The limits apply to the reduced result, not to intermediate values: kMax32/2 + kMax32/2 passes
  // through 4294967294/2 and still yields kMax32/1. By contrast, 1/65536 + 1/65537 needs the
  // denominator 4295032832, which cannot be reduced and exceeds kMaxDen.
  const BinaryCase cases[] = {
      {{1, 2}, {1, 3}, 0, {5, 6}},
      {{1, 4}, {1, 4}, 0, {1, 2}},  // one denominator, reduced after
      {{1, 6}, {1, 10}, 0, {4, 15}},
      {{2, 4}, {3, 6}, 0, {1, 1}},  // unreduced inputs
      {{1, 2}, {-1, 2}, 0, {0, 1}},
      {{0, 7}, {0, 9}, 0, {0, 1}},
      {{kMin32, 1}, {0, 1}, 0, {kMin32, 1}},
      {{kMin32, 1}, {0, 5}, 0, {kMin32, 1}},
      {{kMax32 - 1, 1}, {1, 1}, 0, {kMax32, 1}},
      {{kMax32, 1}, {1, 1}, FR_ErrOverflow, kUntouched},
      {{kMin32 + 1, 1}, {-1, 1}, 0, {kMin32, 1}},
      {{kMin32, 1}, {-1, 1}, FR_ErrOverflow, kUntouched},
      {{kMin32, 1}, {kMin32, 1}, FR_ErrOverflow, kUntouched},
      {{kMax32, 2}, {kMax32, 2}, 0, {kMax32, 1}},
      {{kMax32, 3}, {kMax32, 3}, FR_ErrOverflow, kUntouched},
      // 1/65535 + 1/65537: the denominator 4294967295 still fits.
      {{1, 65535}, {1, 65537}, 0, {131072, kMaxDen}},
      {{1, 65536}, {1, 65537}, FR_ErrOverflow, kUntouched},
      {{1, kMaxDen}, {1, kMaxDen}, 0, {2, kMaxDen}},
      {{1, kMaxDen}, {-1, kMaxDen}, 0, {0, 1}},
      // Cross products at their largest cancel exactly.
      {{kMax32, kMaxDen}, {kMin32, kMaxDen - 1}, FR_ErrOverflow, kUntouched},
      {{kMax32, kMaxDen}, {-kMax32, kMaxDen}, 0, {0, 1}},
      {{1, 0}, {1, 1}, FR_ErrZeroDen, kUntouched},
      {{1, 1}, {kMin32, 0}, FR_ErrZeroDen, kUntouched},
  };
  for (const BinaryCase& c : cases) {
    // Set afresh for each row, so a failed call that writes something is noticed and no earlier
    // result can pass for this one.
    FR_Ratio out = kUntouched;
    EXPECT_EQ(FR_AddRatio(&c.a, &c.b, &out, FR_Exact), c.code)
        << c.a.num << "/" << c.a.den << " + " << c.b.num << "/" << c.b.den;
    EXPECT_EQ(out, c.expected)
        << c.a.num << "/" << c.a.den << " + " << c.b.num << "/" << c.b.den;
  }
}

TEST(FrMulRatio, ExactInLowestTermsAndOverflowAtTheBoundary) {
  // Common factors must cancel before the range check. kMin32/3 * 3/2 gives -1073741824/1,
  // although the raw numerator product is far outside int32_t. 65536 * 32768 is 2147483648, one
  // more than kMax32, so it is refused, while 65535 * 32768 fits.
  const BinaryCase cases[] = {
      {{2, 3}, {3, 4}, 0, {1, 2}},
      {{-2, 3}, {3, 4}, 0, {-1, 2}},
      {{-2, 3}, {-3, 4}, 0, {1, 2}},
      {{2, 4}, {1, 1}, 0, {1, 2}},  // an unreduced input is reduced
      {{6, 4}, {10, 15}, 0, {1, 1}},
      {{0, 5}, {7, 3}, 0, {0, 1}},
      {{0, 5}, {0, 3}, 0, {0, 1}},
      {{kMin32, 1}, {1, 1}, 0, {kMin32, 1}},
      {{kMin32, 1}, {-1, 1}, FR_ErrOverflow, kUntouched},
      {{kMin32, 3}, {3, 2}, 0, {-1073741824, 1}},
      {{46341, 1}, {46340, 1}, 0, {2147441940, 1}},
      {{65536, 1}, {32768, 1}, FR_ErrOverflow, kUntouched},
      {{65535, 1}, {32768, 1}, 0, {kMax32 - 32767, 1}},
      {{1, 65535}, {1, 65537}, 0, {1, kMaxDen}},
      {{1, 65536}, {1, 65536}, FR_ErrOverflow, kUntouched},
      {{kMax32, 1}, {2, 1}, FR_ErrOverflow, kUntouched},
      {{kMax32, kMaxDen}, {3, 1}, 0, {kMax32, 1431655765}},
      {{kMax32, kMaxDen},
       {static_cast<int32_t>(kMaxDen / 3), kMax32},
       0,
       {1, 3}},
      {{1, 0}, {1, 1}, FR_ErrZeroDen, kUntouched},
      {{1, 1}, {kMin32, 0}, FR_ErrZeroDen, kUntouched},
  };
  for (const BinaryCase& c : cases) {
    FR_Ratio out = kUntouched;
    EXPECT_EQ(FR_MulRatio(&c.a, &c.b, &out, FR_Exact), c.code)
        << c.a.num << "/" << c.a.den << " * " << c.b.num << "/" << c.b.den;
    EXPECT_EQ(out, c.expected)
        << c.a.num << "/" << c.a.den << " * " << c.b.num << "/" << c.b.den;
  }
}

TEST(FrRecipRatio, SignMovesToTheNumerator) {
  // The denominator is unsigned, so a negative sign has to end up in the numerator: -2/3 becomes
  // -3/2. The limits are therefore lopsided: -1/2147483648 turns into kMin32/1, but 1/2147483648
  // would need a numerator one above kMax32. A zero numerator has its own code, distinct from that
  // of a zero denominator.
  const UnaryCase cases[] = {
      {{2, 3}, 0, {3, 2}},
      {{-2, 3}, 0, {-3, 2}},
      {{4, 6}, 0, {3, 2}},
      {{kMin32, 1}, 0, {-1, 2147483648u}},
      {{kMax32, 1}, 0, {1, 2147483647u}},
      {{1, 2147483647u}, 0, {kMax32, 1}},
      {{1, 2147483648u}, FR_ErrOverflow, kUntouched},
      {{-1, 2147483648u}, 0, {kMin32, 1}},
      {{1, kMaxDen}, FR_ErrOverflow, kUntouched},
      {{3, kMaxDen}, 0, {1431655765, 1}},
      {{0, 5}, FR_ErrDivByZero, kUntouched},
      {{1, 0}, FR_ErrZeroDen, kUntouched},
      {{kMin32, 0}, FR_ErrZeroDen, kUntouched},
  };
  for (const UnaryCase& c : cases) {
    FR_Ratio out = kUntouched;
    EXPECT_EQ(FR_RecipRatio(&c.in, &out, 0), c.code)
        << c.in.num << "/" << c.in.den;
    EXPECT_EQ(out, c.expected) << c.in.num << "/" << c.in.den;
  }
}

TEST(FrReduceRatio, LowestTermsAndZeroOverOne) {
  // -3003/90000 shares the factor 3 and becomes -1001/30000. The kMin32 rows matter because its
  // magnitude, 2147483648, does not fit in int32_t, so the common divisor has to be found in a
  // wider or unsigned type.
  const UnaryCase cases[] = {
      {{2, 4}, 0, {1, 2}},
      {{-3003, 90000}, 0, {-1001, 30000}},
      {{0, 90000}, 0, {0, 1}},
      {{kMin32, 2147483648u}, 0, {-1, 1}},
      {{kMin32, 1}, 0, {kMin32, 1}},
      {{kMin32, 3}, 0, {kMin32, 3}},
      {{kMax32, kMaxDen}, 0, {kMax32, kMaxDen}},
      {{65535, kMaxDen}, 0, {1, 65537}},
      {{5, 0}, FR_ErrZeroDen, kUntouched},
  };
  for (const UnaryCase& c : cases) {
    FR_Ratio out = kUntouched;
    EXPECT_EQ(FR_ReduceRatio(&c.in, &out, 0), c.code)
        << c.in.num << "/" << c.in.den;
    EXPECT_EQ(out, c.expected) << c.in.num << "/" << c.in.den;
  }
}

// Callers may update a ratio in place, so every input field must be read before the output is
// written.
TEST(FrArithmetic, OutputMayBeAnInput) {
  FR_Ratio a{1, 2};
  const FR_Ratio b{1, 3};
  // The output is the first operand here, the second in the next sum, and both operands at once in
  // the product.
  ASSERT_EQ(FR_AddRatio(&a, &b, &a, FR_Exact), 0);
  EXPECT_EQ(a, (FR_Ratio{5, 6}));
  FR_Ratio c{1, 3};
  ASSERT_EQ(FR_AddRatio(&b, &c, &c, FR_Exact), 0);
  EXPECT_EQ(c, (FR_Ratio{2, 3}));
  FR_Ratio d{2, 3};
  ASSERT_EQ(FR_MulRatio(&d, &d, &d, FR_Exact), 0);
  EXPECT_EQ(d, (FR_Ratio{4, 9}));
  FR_Ratio e{-4, 6};
  ASSERT_EQ(FR_RecipRatio(&e, &e, 0), 0);
  EXPECT_EQ(e, (FR_Ratio{-3, 2}));
  FR_Ratio f{6, 4};
  ASSERT_EQ(FR_ReduceRatio(&f, &f, 0), 0);
  EXPECT_EQ(f, (FR_Ratio{3, 2}));
}

TEST(FrArithmetic, ModeArgumentDoesNotChangeTheResult) {
  const FR_Ratio a{1, 6};
  const FR_Ratio b{1, 10};
  // Values that name no rounding mode are accepted as well, unlike in FR_ConvRatio, which refuses
  // a mode such as INT32_MIN.
  for (const int32_t mode : {int32_t{FR_Exact}, 0, 1, 7, INT32_MIN}) {
    FR_Ratio sum{};
    FR_Ratio product{};
    ASSERT_EQ(FR_AddRatio(&a, &b, &sum, mode), 0);
    ASSERT_EQ(FR_MulRatio(&a, &b, &product, mode), 0);
    // 1/6 + 1/10 is 16/60, reduced to 4/15, whatever the mode.
    EXPECT_EQ(sum, (FR_Ratio{4, 15}));
    EXPECT_EQ(product, (FR_Ratio{1, 60}));
  }
}

}  // namespace
