// The operators on CK_Time against scripted services: the calls they make,
// that a failure shows as the invalid time, and the compound assignments'
// aliasing of the left operand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CK.h"
#include "support/exact_services.h"
#include "support/fake_services.h"
#include "support/records.h"

namespace {

using ck_test::Codes;
using ck_test::Fails;
using ck_test::Fakes;
using ck_test::IsInvalidTime;
using ck_test::IsTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test scripts the ratio services, applies operators to small times and compares the results
// with the log of calls. Subtraction goes through the add service with the right operand negated,
// and division through the reciprocal followed by the product. A long operand is turned into a
// ratio over 1 first, if it fits 32 bits. Operators have no way to return a code, so a failure at
// any of these steps has to show in the resulting time.
class TimeOperatorsTest : public ck_test::FakeServicesTest {};

// Builds a comparison script that stores the sign even when it returns a failure code, so a test
// can tell which of the two an operator obeys.
auto ComparesAs(int32_t sign, int32_t code) {
  return [sign, code](const FR_Ratio*, const FR_Ratio*, int32_t* out) {
    *out = sign;
    return code;
  };
}

TEST_F(TimeOperatorsTest, ComparisonsFollowTheSignWhateverTheCode) {
  struct Case {
    int32_t sign;
    bool lt, le, eq, ne, ge, gt;
  };
  // The signs are -7 and 3 rather than -1 and 1, so an operator that compared against exactly 1 or
  // -1 would fail here.
  const Case cases[] = {
      {-7, true, true, false, true, false, false},
      {0, false, true, true, false, true, false},
      {3, false, false, false, true, true, true},
  };
  // 1/2 and 2/4 are equal in value, yet a scripted -7 must make a < b true: the answer comes from
  // the service alone.
  const CK_Time a{1, 2};
  const CK_Time b{2, 4};
  for (const Case& c : cases) {
    for (const int32_t code : Codes{0, FR_ErrZeroDen}) {
      SCOPED_TRACE(c.sign);
      SCOPED_TRACE(code);
      Fakes().Reset();
      Fakes().compareRatio = ComparesAs(c.sign, code);
      EXPECT_EQ(a < b, c.lt);
      EXPECT_EQ(a <= b, c.le);
      EXPECT_EQ(a == b, c.eq);
      EXPECT_EQ(a != b, c.ne);
      EXPECT_EQ(a >= b, c.ge);
      EXPECT_EQ(a > b, c.gt);
      // Six operators make six calls, and the operands stay in the written order: a > b is not
      // turned into b < a.
      EXPECT_EQ(Fakes().calls.size(), 6u);
      for (const std::string& call : Fakes().calls) {
        EXPECT_EQ(call, "FR_CompareRatio(1/2, 2/4)");
      }
    }
  }
}

TEST_F(TimeOperatorsTest, ValueOperatorsReturnTheServicesResult) {
  Fakes().addRatio = ck_test::ExactAdd;
  Fakes().mulRatio = ck_test::ExactMul;
  Fakes().recipRatio = ck_test::ExactRecip;
  const CK_Time a{1, 2};
  const CK_Time b{1, 3};
  const FR_Ratio r{1, 3};
  EXPECT_THAT(a + b, IsTime(5, 6));
  EXPECT_THAT(a - b, IsTime(1, 6));
  EXPECT_THAT(a * b, IsTime(1, 6));
  EXPECT_THAT(a * r, IsTime(1, 6));
  EXPECT_THAT(a * 3L, IsTime(3, 2));
  // 1/2 divided by 1/3 is 1/2 times the reciprocal 3/1, which is 3/2. This is why each division
  // adds two lines to the log below.
  EXPECT_THAT(a / b, IsTime(3, 2));
  EXPECT_THAT(a / r, IsTime(3, 2));
  EXPECT_THAT(a / 3L, IsTime(1, 6));
  EXPECT_THAT(
      Fakes().calls,
      ElementsAre("FR_AddRatio(1/2, 1/3, -1)", "FR_AddRatio(1/2, -1/3, -1)",
                  "FR_MulRatio(1/2, 1/3, -1)", "FR_MulRatio(1/2, 1/3, -1)",
                  "FR_MulRatio(1/2, 3/1, -1)", "FR_RecipRatio(1/3, 0)",
                  "FR_MulRatio(1/2, 3/1, -1)", "FR_RecipRatio(1/3, 0)",
                  "FR_MulRatio(1/2, 3/1, -1)", "FR_RecipRatio(3/1, 0)",
                  "FR_MulRatio(1/2, 1/3, -1)"));
}

TEST_F(TimeOperatorsTest, FailedServiceYieldsTheInvalidTime) {
  // FR_ErrOverflow is treated like the other codes here: the operators do not fall back to an
  // exact result as the frame counts do.
  for (const int32_t code : Codes{FR_ErrOverflow, FR_ErrZeroDen, 42}) {
    SCOPED_TRACE(code);
    Fakes().Reset();
    Fakes().addRatio = Fails(code);
    Fakes().mulRatio = Fails(code);
    // The reciprocal keeps working so that the divisions get as far as the failing product.
    Fakes().recipRatio = ck_test::ExactRecip;
    const CK_Time a{1, 2};
    const CK_Time b{1, 3};
    const FR_Ratio r{1, 3};
    EXPECT_THAT(a + b, IsInvalidTime());
    EXPECT_THAT(a - b, IsInvalidTime());
    EXPECT_THAT(a * b, IsInvalidTime());
    EXPECT_THAT(a * r, IsInvalidTime());
    EXPECT_THAT(a * 2L, IsInvalidTime());
    EXPECT_THAT(a / b, IsInvalidTime());
    EXPECT_THAT(a / r, IsInvalidTime());
    EXPECT_THAT(a / 2L, IsInvalidTime());
  }
}

TEST_F(TimeOperatorsTest, DivisionMakesNoProductWhenTheReciprocalFails) {
  Fakes().recipRatio = Fails(FR_ErrDivByZero);
  const CK_Time a{1, 2};
  const CK_Time zero{0, 1};
  const FR_Ratio zeroRatio{0, 1};
  EXPECT_THAT(a / zero, IsInvalidTime());
  EXPECT_THAT(a / zeroRatio, IsInvalidTime());
  EXPECT_THAT(a / 0L, IsInvalidTime());
  // Three reciprocals and no product: the failed reciprocal's output is not used as a factor. The
  // long 0 arrives as 0/1, like the other two divisors.
  EXPECT_THAT(Fakes().calls,
              ElementsAre("FR_RecipRatio(0/1, 0)", "FR_RecipRatio(0/1, 0)",
                          "FR_RecipRatio(0/1, 0)"));
}

TEST_F(TimeOperatorsTest, LongOperandBeyond32BitsYieldsTheInvalidTime) {
  Fakes().mulRatio = ck_test::ExactMul;
  Fakes().recipRatio = ck_test::ExactRecip;
  const CK_Time a{1, 2};
  for (const long n :
       {long{INT32_MAX} + 1, long{INT32_MIN} - 1, 1L << 32, -(1L << 40)}) {
    SCOPED_TRACE(n);
    EXPECT_THAT(a * n, IsInvalidTime());
    EXPECT_THAT(a / n, IsInvalidTime());
  }
  // The operand is refused before the reciprocal or the product is asked for.
  EXPECT_THAT(Fakes().calls, IsEmpty());
}

TEST_F(TimeOperatorsTest, LongOperandAtThe32BitLimitsIsUsedAsItIs) {
  Fakes().mulRatio = ck_test::ExactMul;
  Fakes().recipRatio = ck_test::ExactRecip;
  const CK_Time a{1, 2};
  // Half of -2^31 is -2^30, which reduces to scale 1. INT32_MAX is odd, so the next product keeps
  // its scale of 2.
  EXPECT_THAT(a * long{INT32_MIN}, IsTime(-1073741824, 1));
  EXPECT_THAT(a * long{INT32_MAX}, IsTime(INT32_MAX, 2));
  const CK_Time two{2, 1};
  // The reciprocal of -2^31 is -1/2^31, whose scale fits only because it is unsigned. Times 2 this
  // gives -1/2^30, with the sign on the value.
  EXPECT_THAT(two / long{INT32_MIN}, IsTime(-1, 1073741824u));
}

// Value and scale are compared separately, so both routes must give the same record and not just
// equal times. For n = 4 both products are 14/15 and both quotients 7/120.
TEST_F(TimeOperatorsTest, LongOperandMatchesTheRatioOfIt) {
  Fakes().mulRatio = ck_test::ExactMul;
  Fakes().recipRatio = ck_test::ExactRecip;
  const CK_Time a{7, 30};
  for (const long n : {-5L, -1L, 1L, 4L, 1001L}) {
    SCOPED_TRACE(n);
    const FR_Ratio r{static_cast<int32_t>(n), 1};
    const CK_Time byLong = a * n;
    EXPECT_THAT(byLong, IsTime((a * r).value, (a * r).scale));
    const CK_Time quotient = a / n;
    EXPECT_THAT(quotient, IsTime((a / r).value, (a / r).scale));
  }
}

TEST_F(TimeOperatorsTest, CompoundAssignmentStoresTheInvalidTimeOnFailure) {
  Fakes().addRatio = Fails(FR_ErrOverflow);
  Fakes().mulRatio = Fails(FR_ErrOverflow);
  const CK_Time b{1, 3};
  const FR_Ratio r{1, 3};
  CK_Time t{1, 2};
  // Comparing addresses shows that the operator returns the left operand itself and not a copy,
  // even when it fails.
  EXPECT_EQ(&(t += b), &t);
  EXPECT_THAT(t, IsInvalidTime());
  // The time is set again before each operator because the previous failure left the invalid time
  // in it.
  t = {1, 2};
  EXPECT_EQ(&(t -= b), &t);
  EXPECT_THAT(t, IsInvalidTime());
  t = {1, 2};
  EXPECT_EQ(&(t *= b), &t);
  EXPECT_THAT(t, IsInvalidTime());
  t = {1, 2};
  EXPECT_EQ(&(t *= r), &t);
  EXPECT_THAT(t, IsInvalidTime());
}

// Each assignment works on the result of the one before: 1/2 + 1/3 = 5/6, minus 1/2 = 1/3, times 3
// = 1, times 5/7 = 5/7.
TEST_F(TimeOperatorsTest, CompoundAssignmentStoresTheResult) {
  Fakes().addRatio = ck_test::ExactAdd;
  Fakes().mulRatio = ck_test::ExactMul;
  CK_Time t{1, 2};
  EXPECT_EQ(&(t += CK_Time{1, 3}), &t);
  EXPECT_THAT(t, IsTime(5, 6));
  EXPECT_EQ(&(t -= CK_Time{1, 2}), &t);
  EXPECT_THAT(t, IsTime(1, 3));
  EXPECT_EQ(&(t *= CK_Time{3, 1}), &t);
  EXPECT_THAT(t, IsTime(1, 1));
  EXPECT_EQ(&(t *= FR_Ratio{5, 7}), &t);
  EXPECT_THAT(t, IsTime(5, 7));
}

// The right operand must be read before the left one is written. Negating in place for the
// subtraction would turn both operands into -3/4, while the log must show 3/4 and -3/4.
TEST_F(TimeOperatorsTest, RightOperandMayBeTheLeftOperand) {
  Fakes().addRatio = ck_test::ExactAdd;
  Fakes().mulRatio = ck_test::ExactMul;
  CK_Time t{3, 4};
  const CK_Time& same = t;  // the right operand is the left operand
  t -= same;
  EXPECT_THAT(t, IsTime(0, 1));
  t = {3, 4};
  t += same;
  EXPECT_THAT(t, IsTime(3, 2));
  t = {3, 4};
  t *= same;
  EXPECT_THAT(t, IsTime(9, 16));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_AddRatio(3/4, -3/4, -1)",
                                         "FR_AddRatio(3/4, 3/4, -1)",
                                         "FR_MulRatio(3/4, 3/4, -1)"));
}

// Subtraction negates its right operand, but -INT32_MIN is 2^31 and does not fit int32_t. The
// difference can still fit: -1 + 2^31 is INT32_MAX, so it must not be given up just because the
// negation overflows.
TEST_F(TimeOperatorsTest, SubtractingTheMostNegativeValueSubtracts) {
  Fakes().addRatio = ck_test::ExactAdd;
  Fakes().reduceRatio = ck_test::ExactReduce;
  const CK_Time minusOne{-1, 1};
  const CK_Time mostNegative{INT32_MIN, 1};
  EXPECT_THAT(minusOne - mostNegative, IsTime(INT32_MAX, 1));
  CK_Time t{-1, 1};
  t -= mostNegative;
  EXPECT_THAT(t, IsTime(INT32_MAX, 1));
  t = {0, 1};
  t -= mostNegative;  // 2^31 cannot be held
  EXPECT_THAT(t, IsInvalidTime());
  // INT32_MIN/2 is -2^30, so the difference is 1 + 1073741824.
  EXPECT_THAT((CK_Time{1, 1} - CK_Time{INT32_MIN, 2}), IsTime(1073741825, 1));
}

}  // namespace
