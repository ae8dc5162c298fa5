// The call frames of the time arithmetic functions, against scripted
// services: what each function hands the services, which code it returns
// and what its output holds afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "CK.h"
#include "fake_services.h"
#include "time_test_util.h"

namespace {

using ck_test::Fakes;
using ck_time_test::Codes;
using ck_time_test::Fails;
using ck_time_test::IsInvalidTime;
using ck_time_test::IsTime;
using ::testing::ElementsAre;

// Runs the CK time functions against handlers installed in the shared Fakes() record, then
// compares the return code, the output and the exact list of logged service calls. Some scripted
// answers are arithmetically false, so a pass shows that the function stored the service's answer
// and did not work out its own; tests where one step feeds the next use exact handlers instead.
// The fixture resets the record before each test, and loops that compare the log reset it again
// each round. Outputs start from marker values such as 7/7, which tell an untouched output from a
// written one.
class TimeArithmeticTest : public ck_test::FakeServicesTest {};

// Writes *out = result and returns code, for the services taking (a, b, out,
// mode).
auto WritesSum(FR_Ratio result, int32_t code = 0) {
  // Both values are captured by copy, so the handler stays valid after this function returns. The
  // result is written even with a failing code, which exposes a caller that uses the output of a
  // failed service.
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

// 1/3 is inverted to 3/1, and 1/2 * 3/1 gives 3/2. The log order matters because the product takes
// the reciprocal as its second input.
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

// One row per function that answers these inputs with a single service call. Division has its own
// tests, since it makes two calls and leaves its output alone when the first one fails.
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

// The code must come back unchanged whether or not it is a named FR error, hence 42 and -1. The
// output must end as INT32_MIN/0, neither the service's 9/9 nor the starting 7/7.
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

// Sharing a record between input and output must not change what the service receives. For
// subtraction into b the log still has to show -1/3, so b must be read before 5/6 is stored there.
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

// The second division takes the first one's output, so the handlers must be exact: (1/2) / (1/3) =
// 3/2 goes into b, then (1/2) / (3/2) = 1/3 goes into a. The second step covers an output that is
// the dividend.
TEST_F(TimeArithmeticTest, DivideIntoItsOwnDivisor) {
  Fakes().recipRatio = ck_time_test::ExactRecip;
  Fakes().mulRatio = ck_time_test::ExactMul;
  CK_Time a{1, 2};
  CK_Time b{1, 3};
  EXPECT_EQ(CK_DivTime(&a, &b, &b), 0);
  EXPECT_THAT(b, IsTime(3, 2));
  EXPECT_EQ(CK_DivTime(&a, &b, &a), 0);
  EXPECT_THAT(a, IsTime(1, 3));
}

// The zero divisor is reported by the reciprocal service before a product is tried, so the log has
// one entry. Unlike after a failed sum, the output keeps its old 7/8.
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
  // The reciprocal of 4/4294967295 needs 4294967295 as its numerator, beyond INT32_MAX, yet the
  // quotient is small: the equal scales cancel and 6/4 reduces to 3/2.
  Fakes().recipRatio = Fails(FR_ErrOverflow);
  const CK_Time a{6, 4294967295u};
  const CK_Time b{4, 4294967295u};
  CK_Time out{7, 8};
  EXPECT_EQ(CK_DivTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(3, 2));
  // The operator runs a second full division, which is why the log holds the same reciprocal call
  // twice.
  EXPECT_THAT(a / b, IsTime(3, 2));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_RecipRatio(4/4294967295, 0)",
                                         "FR_RecipRatio(4/4294967295, 0)"));
}

// When the second step fails, the old 7/8 is replaced by the invalid time, so a caller cannot
// count on its previous value surviving a failed division.
TEST_F(TimeArithmeticTest, DivideWritesTheInvalidTimeWhenTheProductFails) {
  Fakes().recipRatio = ck_time_test::ExactRecip;
  Fakes().mulRatio = WritesSum({9, 9}, FR_ErrOverflow);
  const CK_Time a{1, 2};
  const CK_Time b{1, 3};
  CK_Time out{7, 8};
  EXPECT_EQ(CK_DivTime(&a, &b, &out), FR_ErrOverflow);
  EXPECT_THAT(out, IsInvalidTime());
}

using SelectingFunction = int32_t (*)(const CK_Time*, const CK_Time*, CK_Time*);

// The fake picks its second input for minimum and maximum alike, so 1/3 is expected even from
// CK_MaxTime, where 1/2 is larger. The choice has to be the service's.
TEST_F(TimeArithmeticTest, MinAndMaxStoreTheServicesChoiceOrTheInvalidTime) {
  struct Case {
    const char* name;
    SelectingFunction function;
    bool isMax;
  };
  for (const Case& c : {Case{"CK_MinTime", CK_MinTime, false},
                        Case{"CK_MaxTime", CK_MaxTime, true}}) {
    SCOPED_TRACE(c.name);
    for (const int32_t code : Codes{0, FR_ErrZeroDen, 42}) {
      SCOPED_TRACE(code);
      Fakes().Reset();
      auto selects = [code](const FR_Ratio*, const FR_Ratio* b, FR_Ratio* out) {
        *out = *b;  // written on failure too: must be overwritten
        return code;
      };
      (c.isMax ? Fakes().maxRatio : Fakes().minRatio) = selects;
      const CK_Time a{1, 2};
      const CK_Time b{1, 3};
      CK_Time out{7, 7};
      EXPECT_EQ(c.function(&a, &b, &out), code);
      if (code == 0) {
        EXPECT_THAT(out, IsTime(1, 3));
      } else {
        EXPECT_THAT(out, IsInvalidTime());
      }
      EXPECT_THAT(
          Fakes().calls,
          ElementsAre(std::string(c.isMax ? "FR_MaxRatio" : "FR_MinRatio") +
                      "(1/2, 1/3)"));
    }
  }
}

// Three different inputs let the log expose a swapped pair. The fake answers with the second one,
// 2/1, which must give way to the invalid time when the code is overflow.
TEST_F(TimeArithmeticTest, ClipFunctionsPassTheirThreeInputsInOrder) {
  using ClipFunction =
      int32_t (*)(const CK_Time*, const CK_Time*, const CK_Time*, CK_Time*);
  struct Case {
    const char* name;
    ClipFunction function;
    bool toSpan;
  };
  for (const Case& c : {Case{"CK_ClipTime", CK_ClipTime, false},
                        Case{"CK_SpanClipTime", CK_SpanClipTime, true}}) {
    SCOPED_TRACE(c.name);
    for (const int32_t code : Codes{0, FR_ErrOverflow}) {
      SCOPED_TRACE(code);
      Fakes().Reset();
      auto clips = [code](const FR_Ratio*, const FR_Ratio* second,
                          const FR_Ratio*, FR_Ratio* out) {
        *out = *second;
        return code;
      };
      (c.toSpan ? Fakes().clipRatioToSpan : Fakes().clipRatio) = clips;
      const CK_Time t{1, 1};
      const CK_Time x{2, 1};
      const CK_Time y{3, 1};
      CK_Time out{7, 7};
      EXPECT_EQ(c.function(&t, &x, &y, &out), code);
      if (code == 0) {
        EXPECT_THAT(out, IsTime(2, 1));
      } else {
        EXPECT_THAT(out, IsInvalidTime());
      }
      EXPECT_THAT(Fakes().calls,
                  ElementsAre(std::string(c.toSpan ? "FR_ClipRatioToSpan"
                                                   : "FR_ClipRatio") +
                              "(1/1, 2/1, 3/1)"));
    }
  }
}

// --- CK_ConvTime and CK_ShortConvTime: one retry on a reduced source ---

// An FR_ConvRatio that raises the flag when one is given, else answers
// retryCode with *out = retried.
auto ConvOverflowsOnce(int32_t retryCode, FR_Ratio retried) {
  // The flag pointer tells the attempts apart: a call that passes one gets overflow with code 0
  // and no output, a call that passes null gets the scripted answer.
  return [retryCode, retried](const FR_Ratio*, uint32_t, FR_Ratio* out, int32_t,
                              bool* overflow) {
    if (overflow != nullptr) {
      *overflow = true;
      return 0;
    }
    *out = retried;
    return retryCode;
  };
}

TEST_F(TimeArithmeticTest, ConvTimeWithoutOverflowCostsOneCall) {
  Fakes().convRatio = [](const FR_Ratio*, uint32_t, FR_Ratio* out, int32_t,
                         bool*) {
    *out = {300, 600};
    return 0;
  };
  const CK_Time src{1, 2};
  CK_Time out{};
  EXPECT_EQ(CK_ConvTime(&src, 600, &out, 3), 0);
  EXPECT_THAT(out, IsTime(300, 600));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ConvRatio(1/2, 600, 3, flag)"));
}

// The retry's answer is final: its code is returned as it is, with no third call, and the 7/9 it
// wrote stays in out even when the code is a failure. The reduction to 1/2 must go to a copy,
// since src still has to read 4/8.
TEST_F(TimeArithmeticTest, ConvTimeReducesAndRetriesOnceOnOverflow) {
  for (const int32_t retryCode : Codes{0, FR_ErrOverflow, 42}) {
    SCOPED_TRACE(retryCode);
    Fakes().Reset();
    Fakes().convRatio = ConvOverflowsOnce(retryCode, {7, 9});
    Fakes().reduceRatio = ck_time_test::ExactReduce;
    const CK_Time src{4, 8};
    CK_Time out{};
    EXPECT_EQ(CK_ConvTime(&src, 9, &out, 5), retryCode);
    EXPECT_THAT(src, IsTime(4, 8));
    EXPECT_THAT(out, IsTime(7, 9));
    EXPECT_THAT(Fakes().calls, ElementsAre("FR_ConvRatio(4/8, 9, 5, flag)",
                                           "FR_ReduceRatio(4/8, 0)",
                                           "FR_ConvRatio(1/2, 9, 5, null)"));
  }
}

TEST_F(TimeArithmeticTest, ConvTimeStopsAtTheFirstFailingCall) {
  Fakes().convRatio = Fails(FR_ErrZeroNewDen);
  const CK_Time src{1, 2};
  CK_Time out{5, 5};
  EXPECT_EQ(CK_ConvTime(&src, 0, &out, 0), FR_ErrZeroNewDen);
  EXPECT_THAT(out, IsTime(5, 5));  // never the invalid time
  EXPECT_EQ(Fakes().calls.size(), 1u);

  Fakes().Reset();
  // The retry is scripted to succeed, so carrying on past the failed reduction would return 0
  // instead of FR_ErrZeroDen and add a third log entry.
  Fakes().convRatio = ConvOverflowsOnce(0, {0, 1});
  Fakes().reduceRatio = Fails(FR_ErrZeroDen);
  EXPECT_EQ(CK_ConvTime(&src, 9, &out, 0), FR_ErrZeroDen);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ConvRatio(1/2, 9, 0, flag)",
                                         "FR_ReduceRatio(1/2, 0)"));
}

TEST_F(TimeArithmeticTest, ConvTimeMayRestateInPlace) {
  Fakes().convRatio = ConvOverflowsOnce(0, {7, 9});
  Fakes().reduceRatio = ck_time_test::ExactReduce;
  CK_Time t{4, 8};
  EXPECT_EQ(CK_ConvTime(&t, 9, &t, 0), 0);
  EXPECT_THAT(t, IsTime(7, 9));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ConvRatio(4/8, 9, 0, flag)",
                                         "FR_ReduceRatio(4/8, 0)",
                                         "FR_ConvRatio(1/2, 9, 0, null)"));
}

// Only a numerator comes back, as the scale is the requested 6: 4/8 is 1/2, or 3/6, hence 3. It is
// kept even when the retry returns overflow.
TEST_F(TimeArithmeticTest, ShortConvTimeRetriesOnceWithAReducedCopy) {
  for (const int32_t retryCode : Codes{0, FR_ErrOverflow}) {
    SCOPED_TRACE(retryCode);
    Fakes().Reset();
    Fakes().shortConvRatio = [retryCode](FR_Ratio, uint32_t, int32_t* newNum,
                                         bool* overflow) {
      if (overflow != nullptr) {
        *overflow = true;
        return 0;
      }
      *newNum = 3;
      return retryCode;
    };
    Fakes().reduceRatio = ck_time_test::ExactReduce;
    const CK_Time src{4, 8};
    int32_t value = 0;
    EXPECT_EQ(CK_ShortConvTime(src, 6, &value), retryCode);
    EXPECT_EQ(value, 3);
    EXPECT_THAT(Fakes().calls, ElementsAre("FR_ShortConvRatio(4/8, 6, flag)",
                                           "FR_ReduceRatio(4/8, 0)",
                                           "FR_ShortConvRatio(1/2, 6, null)"));
  }
}

TEST_F(TimeArithmeticTest, ShortConvTimeWithoutOverflowCostsOneCall) {
  for (const int32_t code : Codes{0, FR_ErrZeroDen}) {
    SCOPED_TRACE(code);
    Fakes().Reset();
    Fakes().shortConvRatio = [code](FR_Ratio, uint32_t, int32_t* newNum,
                                    bool*) {
      if (code == 0) *newNum = 300;
      return code;
    };
    int32_t value = -1;
    EXPECT_EQ(CK_ShortConvTime(CK_Time{1, 2}, 600, &value), code);
    EXPECT_EQ(value, code == 0 ? 300 : -1);
    EXPECT_THAT(Fakes().calls,
                ElementsAre("FR_ShortConvRatio(1/2, 600, flag)"));
  }
}

// The codes and the sign must come back as they are; -5 is not narrowed to -1. The comparison
// takes the reduction's output as its second input, so the log shows 1/2 there.
TEST_F(TimeArithmeticTest, ReduceAndComparePassTheServiceThrough) {
  Fakes().reduceRatio = [](const FR_Ratio*, FR_Ratio* out, int32_t) {
    *out = {1, 2};
    return 42;
  };
  const CK_Time src{2, 4};
  CK_Time out{};
  EXPECT_EQ(CK_ReduceTime(&src, &out, 7), 42);
  EXPECT_THAT(out, IsTime(1, 2));

  Fakes().compareRatio = [](const FR_Ratio*, const FR_Ratio*, int32_t* sign) {
    *sign = -5;
    return 43;
  };
  int32_t sign = 0;
  EXPECT_EQ(CK_CompareTime(&src, &out, &sign), 43);
  EXPECT_EQ(sign, -5);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ReduceRatio(2/4, 7)",
                                         "FR_CompareRatio(2/4, 1/2)"));
}

// Value and scale are swapped as two separate 32-bit words: 1 becomes 0x01000000, and 600, which
// is 0x258, becomes 0x58020000. The log is checked before the second swap adds two more entries.
TEST_F(TimeArithmeticTest, TimeSwapReversesEachWordAndIsItsOwnInverse) {
  CK_Time t{1, 600};
  CK_TimeSwap(&t);
  EXPECT_THAT(t, IsTime(0x01000000, 0x58020000u));
  EXPECT_THAT(Fakes().calls,
              ElementsAre("BS_LongSwap(0x1)", "BS_LongSwap(0x258)"));
  CK_TimeSwap(&t);
  EXPECT_THAT(t, IsTime(1, 600));

  // The invalid time gets no special treatment: INT32_MIN is 0x80000000 and turns into 0x80, so a
  // swapped record is not recognisable as invalid until it is swapped back.
  CK_Time invalid{INT32_MIN, 0};
  CK_TimeSwap(&invalid);
  EXPECT_THAT(invalid, IsTime(0x80, 0));
}

// --- subtracting -2147483648, which has no 32-bit negation ---

class SubtractMostNegativeTest : public TimeArithmeticTest {
 protected:
  // The base SetUp must run first, because its reset would remove handlers installed before it.
  void SetUp() override {
    TimeArithmeticTest::SetUp();
    Fakes().addRatio = ck_time_test::ExactAdd;
    Fakes().reduceRatio = ck_time_test::ExactReduce;
  }
};

// -2147483648/2 reduces to -1073741824/1, whose negation fits in 32 bits, so the usual addition
// works again: 1 + 1073741824 = 1073741825.
TEST_F(SubtractMostNegativeTest, EvenScaleIsReducedBeforeNegating) {
  const CK_Time a{1, 1};
  const CK_Time b{INT32_MIN, 2};  // -2^30
  CK_Time out{};
  EXPECT_EQ(CK_SubTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(1073741825, 1));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ReduceRatio(-2147483648/2, 0)",
                                         "FR_AddRatio(1/1, 1073741824/1, -1)"));
}

// An odd scale shares no factor with 2^31, so reducing does not shrink the numerator. The function
// forms b - a instead, here -2147483648 + 1 = -2147483647, and flips its sign to get 2147483647.
TEST_F(SubtractMostNegativeTest, OddScaleSubtractsTheOtherWayAndNegates) {
  const CK_Time a{-1, 1};
  const CK_Time b{INT32_MIN, 1};
  CK_Time out{};
  EXPECT_EQ(CK_SubTime(&a, &b, &out), 0);
  EXPECT_THAT(out, IsTime(INT32_MAX, 1));
  EXPECT_THAT(Fakes().calls,
              ElementsAre("FR_ReduceRatio(-2147483648/1, 0)",
                          "FR_AddRatio(-2147483648/1, 1/1, -1)"));
}

TEST_F(SubtractMostNegativeTest, ExactWhenTheDifferenceFitsElseOverflow) {
  struct Case {
    CK_Time a, b;
    int32_t code;
    CK_Time expected;
  };
  // The range limit applies to the reduced result. (2^31 + 1)/3 divides evenly to 715827883 and
  // fits, while (2^31 + 2)/3 does not reduce and its numerator 2147483650 is too large. 0 -
  // (-2^31) misses the range by one. Failing rows expect INT32_MIN/0, so one comparison serves
  // both outcomes.
  const Case cases[] = {
      {{-1, 3}, {INT32_MIN, 3}, 0, {INT32_MAX, 3}},
      {{-1, 1}, {INT32_MIN, 3}, 0, {2147483645, 3}},
      {{INT32_MIN, 3}, {INT32_MIN, 3}, 0, {0, 1}},
      {{INT32_MIN, 6}, {INT32_MIN, 3}, 0, {1073741824, 3}},
      {{0, 1}, {INT32_MIN, 1}, FR_ErrOverflow, {INT32_MIN, 0}},
      {{1, 3}, {INT32_MIN, 3}, 0, {715827883, 1}},  // (2^31 + 1) / 3
      {{2, 3}, {INT32_MIN, 3}, FR_ErrOverflow, {INT32_MIN, 0}},
      {{INT32_MIN, 1}, {INT32_MIN, 3}, FR_ErrOverflow, {INT32_MIN, 0}},
      {{1, 1}, {INT32_MIN, 0}, FR_ErrZeroDen, {INT32_MIN, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " - " +
                 testing::PrintToString(c.b));
    CK_Time out{7, 7};
    EXPECT_EQ(CK_SubTime(&c.a, &c.b, &out), c.code);
    EXPECT_THAT(out, IsTime(c.expected.value, c.expected.scale));
  }
}

}  // namespace
