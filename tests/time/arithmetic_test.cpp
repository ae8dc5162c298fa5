// The call frames of the sums, differences, products and quotients of
// times, against scripted services: what each function hands the services,
// which code it returns and what its output holds afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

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

class TimeArithmeticTest : public ck_test::FakeServicesTest {};

// Writes *out = result and returns code, for the services taking (a, b, out,
// mode).
auto WritesSum(FR_Ratio result, int32_t code = 0) {
  return
      [result, code](const FR_Ratio*, const FR_Ratio*, FR_Ratio* out, int32_t) {
        *out = result;
        return code;
      };
}

TEST_F(TimeArithmeticTest, AddHandsBothInputsToTheServiceAndStoresItsResult) {
  Fakes().addRatio = WritesSum({5, 6});
  const CK_Time a{1, 2};
  const CK_Time b{1, 3};
  CK_Time out{7, 7};
  EXPECT_EQ(CK_AddTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(5, 6));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_AddRatio(1/2, 1/3, -1)"));
}

TEST_F(TimeArithmeticTest, SubtractAddsTheNegatedSubtrahend) {
  Fakes().addRatio = WritesSum({1, 6});
  const CK_Time a{1, 2};
  const CK_Time b{1, 3};
  CK_Time out{};
  EXPECT_EQ(CK_SubTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(1, 6));
  EXPECT_THAT(b, IsTime(1, 3));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_AddRatio(1/2, -1/3, -1)"));
}

TEST_F(TimeArithmeticTest, MultiplyHandsBothInputsToTheService) {
  Fakes().mulRatio = WritesSum({1, 6});
  const CK_Time a{1, 2};
  const CK_Time b{1, 3};
  CK_Time out{};
  EXPECT_EQ(CK_MulTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(1, 6));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_MulRatio(1/2, 1/3, -1)"));
}

TEST_F(TimeArithmeticTest, DivideMultipliesByTheReciprocal) {
  Fakes().recipRatio = [](const FR_Ratio*, FR_Ratio* out, int32_t) {
    *out = {3, 1};
    return 0;
  };
  Fakes().mulRatio = WritesSum({3, 2});
  const CK_Time a{1, 2};
  const CK_Time b{1, 3};
  CK_Time out{};
  EXPECT_EQ(CK_DivTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(3, 2));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RecipRatio(1/3, 0)",
                                         "FR_MulRatio(1/2, 3/1, -1)"));
}

using BinaryTimeFunction = int32_t (*)(const CK_Time*, const CK_Time*,
                                       CK_Time*);

struct BinaryCase {
  const char* name;
  BinaryTimeFunction function;
  bool multiplies;  // else the service is FR_AddRatio
};

const BinaryCase kSumsAndProducts[] = {
    {"CK_AddTime", CK_AddTime, false},
    {"CK_SubTime", CK_SubTime, false},
    {"CK_MulTime", CK_MulTime, true},
};

TEST_F(TimeArithmeticTest, FailedSumOrProductWritesTheInvalidTimeAndTheCode) {
  for (const BinaryCase& c : kSumsAndProducts) {
    for (const int32_t code : Codes{FR_ErrOverflow, FR_ErrZeroDen, 42, -1}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(code);
      Fakes().Reset();
      // The service writes a result and still fails: it must not be used.
      (c.multiplies ? Fakes().mulRatio : Fakes().addRatio) =
          WritesSum({9, 9}, code);
      const CK_Time a{1, 2};
      const CK_Time b{1, 3};
      CK_Time out{7, 7};
      EXPECT_EQ(c.function(&a, &b, &out), code);
      EXPECT_THAT(out, IsInvalidTime());
    }
  }
}

TEST_F(TimeArithmeticTest, OutputMayBeEitherInput) {
  for (const BinaryCase& c : kSumsAndProducts) {
    for (const bool intoFirst : {true, false}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(intoFirst);
      Fakes().Reset();
      (c.multiplies ? Fakes().mulRatio : Fakes().addRatio) = WritesSum({5, 6});
      CK_Time a{1, 2};
      CK_Time b{1, 3};
      CK_Time* out = intoFirst ? &a : &b;
      EXPECT_EQ(c.function(&a, &b, out), 0);
      EXPECT_THAT(*out, IsTime(5, 6));
      const char* expected = c.multiplies ? "FR_MulRatio(1/2, 1/3, -1)"
                                          : (c.function == CK_SubTime
                                                 ? "FR_AddRatio(1/2, -1/3, -1)"
                                                 : "FR_AddRatio(1/2, 1/3, -1)");
      EXPECT_THAT(Fakes().calls, ElementsAre(expected));
    }
  }
}

TEST_F(TimeArithmeticTest, DivideIntoItsOwnDivisor) {
  Fakes().recipRatio = ck_test::ExactRecip;
  Fakes().mulRatio = ck_test::ExactMul;
  CK_Time a{1, 2};
  CK_Time b{1, 3};
  EXPECT_EQ(CK_DivTime(&a, &b, &b), 0);
  EXPECT_THAT(b, IsTime(3, 2));
  EXPECT_EQ(CK_DivTime(&a, &b, &a), 0);
  EXPECT_THAT(a, IsTime(1, 3));
}

TEST_F(TimeArithmeticTest, DivideLeavesTheOutputWhenTheReciprocalFails) {
  Fakes().recipRatio = [](const FR_Ratio*, FR_Ratio* out, int32_t) {
    *out = {9, 9};
    return FR_ErrDivByZero;
  };
  const CK_Time a{1, 2};
  const CK_Time zero{0, 1};
  CK_Time out{7, 8};
  EXPECT_EQ(CK_DivTime(&a, &zero, &out), FR_ErrDivByZero);
  EXPECT_THAT(out, IsTime(7, 8));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RecipRatio(0/1, 0)"));
}

// An overflowing reciprocal is no failure of the quotient: a / b is then
// formed exactly from the records, with no product service called.
TEST_F(TimeArithmeticTest, DivideFormsTheQuotientWhenTheReciprocalOverflows) {
  Fakes().recipRatio = Fails(FR_ErrOverflow);
  const CK_Time a{6, 4294967295u};
  const CK_Time b{4, 4294967295u};
  CK_Time out{7, 8};
  EXPECT_EQ(CK_DivTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(3, 2));
  EXPECT_THAT(a / b, IsTime(3, 2));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RecipRatio(4/4294967295, 0)",
                                         "FR_RecipRatio(4/4294967295, 0)"));
}

TEST_F(TimeArithmeticTest, DivideWritesTheInvalidTimeWhenTheProductFails) {
  Fakes().recipRatio = ck_test::ExactRecip;
  Fakes().mulRatio = WritesSum({9, 9}, FR_ErrOverflow);
  const CK_Time a{1, 2};
  const CK_Time b{1, 3};
  CK_Time out{7, 8};
  EXPECT_EQ(CK_DivTime(&a, &b, &out), FR_ErrOverflow);
  EXPECT_THAT(out, IsInvalidTime());
}

}  // namespace
