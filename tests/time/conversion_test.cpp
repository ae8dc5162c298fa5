// The call frames of CK_ConvTime, CK_ShortConvTime and CK_ReduceTime,
// against scripted services: one retry on a reduced source after an
// overflow, and the services' codes and outputs passed through.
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
using ck_test::IsTime;
using ::testing::ElementsAre;

// Sends small ratios through the conversion functions and reads the call log to see which attempts
// were made. The first attempt passes an overflow flag; if the service raises it, the source is
// reduced into a copy and converted once more with a null flag, and that second answer stands
// whatever its code. Handlers live in the shared Fakes() record, which is reset before each test
// and in each loop round, so they have to be installed after the reset.
class TimeConversionTest : public ck_test::FakeServicesTest {};

// --- CK_ConvTime and CK_ShortConvTime: one retry on a reduced source ---

// An FR_ConvRatio that raises the flag when one is given, else answers
// retryCode with *out = retried.
auto ConvOverflowsOnce(int32_t retryCode, FR_Ratio retried) {
  // Overflow is signalled through the flag while the code stays 0, so a caller that looked at the
  // code alone would take the unwritten output for a result.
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

// With no flag raised, neither a reduction nor a retry may follow, and 300/600 must be stored as
// it is, not reduced to 1/2.
TEST_F(TimeConversionTest, ConvTimeWithoutOverflowCostsOneCall) {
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

TEST_F(TimeConversionTest, ConvTimeReducesAndRetriesOnceOnOverflow) {
  for (const int32_t retryCode : Codes{0, FR_ErrOverflow, 42}) {
    SCOPED_TRACE(retryCode);
    Fakes().Reset();
    Fakes().convRatio = ConvOverflowsOnce(retryCode, {7, 9});
    Fakes().reduceRatio = ck_test::ExactReduce;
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

// Covers two places to stop: a first attempt that fails without overflow, which must leave out at
// 5/5, and a reduction that fails after an overflow.
TEST_F(TimeConversionTest, ConvTimeStopsAtTheFirstFailingCall) {
  Fakes().convRatio = Fails(FR_ErrZeroNewDen);
  const CK_Time src{1, 2};
  CK_Time out{5, 5};
  EXPECT_EQ(CK_ConvTime(&src, 0, &out, 0), FR_ErrZeroNewDen);
  EXPECT_THAT(out, IsTime(5, 5));  // never the invalid time
  EXPECT_EQ(Fakes().calls.size(), 1u);

  Fakes().Reset();
  Fakes().convRatio = ConvOverflowsOnce(0, {0, 1});
  Fakes().reduceRatio = Fails(FR_ErrZeroDen);
  EXPECT_EQ(CK_ConvTime(&src, 9, &out, 0), FR_ErrZeroDen);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ConvRatio(1/2, 9, 0, flag)",
                                         "FR_ReduceRatio(1/2, 0)"));
}

// Source and output are one record here, so the reduction must still find 4/8 in t after the first
// attempt, and 7/9 may be stored only by the retry.
TEST_F(TimeConversionTest, ConvTimeMayRestateInPlace) {
  Fakes().convRatio = ConvOverflowsOnce(0, {7, 9});
  Fakes().reduceRatio = ck_test::ExactReduce;
  CK_Time t{4, 8};
  EXPECT_EQ(CK_ConvTime(&t, 9, &t, 0), 0);
  EXPECT_THAT(t, IsTime(7, 9));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ConvRatio(4/8, 9, 0, flag)",
                                         "FR_ReduceRatio(4/8, 0)",
                                         "FR_ConvRatio(1/2, 9, 0, null)"));
}

TEST_F(TimeConversionTest, ShortConvTimeRetriesOnceWithAReducedCopy) {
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
    Fakes().reduceRatio = ck_test::ExactReduce;
    // The source is passed by value, and the retry's log entry shows 1/2, so the reduced ratio and
    // not the original 4/8 is what gets converted again.
    const CK_Time src{4, 8};
    int32_t value = 0;
    EXPECT_EQ(CK_ShortConvTime(src, 6, &value), retryCode);
    EXPECT_EQ(value, 3);
    EXPECT_THAT(Fakes().calls, ElementsAre("FR_ShortConvRatio(4/8, 6, flag)",
                                           "FR_ReduceRatio(4/8, 0)",
                                           "FR_ShortConvRatio(1/2, 6, null)"));
  }
}

TEST_F(TimeConversionTest, ShortConvTimeWithoutOverflowCostsOneCall) {
  for (const int32_t code : Codes{0, FR_ErrZeroDen}) {
    SCOPED_TRACE(code);
    Fakes().Reset();
    Fakes().shortConvRatio = [code](FR_Ratio, uint32_t, int32_t* newNum,
                                    bool*) {
      if (code == 0) *newNum = 300;
      return code;
    };
    // -1 marks an untouched output: on FR_ErrZeroDen the service writes nothing, and the function
    // must not fill in a value of its own.
    int32_t value = -1;
    EXPECT_EQ(CK_ShortConvTime(CK_Time{1, 2}, 600, &value), code);
    EXPECT_EQ(value, code == 0 ? 300 : -1);
    EXPECT_THAT(Fakes().calls,
                ElementsAre("FR_ShortConvRatio(1/2, 600, flag)"));
  }
}

// The mode 7 has to reach the service, and its code 42 must be returned with 1/2 still stored: a
// failed reduction does not turn the output into the invalid time.
TEST_F(TimeConversionTest, ReducePassesTheServiceThrough) {
  Fakes().reduceRatio = [](const FR_Ratio*, FR_Ratio* out, int32_t) {
    *out = {1, 2};
    return 42;
  };
  const CK_Time src{2, 4};
  CK_Time out{};
  EXPECT_EQ(CK_ReduceTime(&src, &out, 7), 42);
  EXPECT_THAT(out, IsTime(1, 2));
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_ReduceRatio(2/4, 7)"));
}

}  // namespace
