// The call frames of the lesser, greater, clipping and comparing
// functions, against scripted services: the selecting services write the
// output themselves, and a failure leaves the invalid time over it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CK.h"
#include "support/fake_services.h"
#include "support/records.h"

namespace {

using ck_test::Codes;
using ck_test::Fakes;
using ck_test::IsInvalidTime;
using ck_test::IsTime;
using ::testing::ElementsAre;

// The functions under test hand their records to one service each, in the order given. Each test
// scripts that service with a fixed answer, so the outcome shows what the function adds: nothing
// on success, and for the storing functions the invalid time on a nonzero code. Functions with the
// same signature share one test through a table of function pointers.
class TimeOrderingTest : public ck_test::FakeServicesTest {};

using SelectingFunction = int32_t (*)(const CK_Time*, const CK_Time*, CK_Time*);

TEST_F(TimeOrderingTest, MinAndMaxStoreTheServicesChoiceOrTheInvalidTime) {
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
      // Starting afresh in each round keeps the log down to the single call checked below.
      Fakes().Reset();
      // The script picks the second operand for both functions. CK_MaxTime must then give 1/3
      // although 1/2 is larger, so the choice is seen to be the service's own.
      auto selects = [code](const FR_Ratio*, const FR_Ratio* b, FR_Ratio* out) {
        *out = *b;  // written on failure too: must be overwritten
        return code;
      };
      (c.isMax ? Fakes().maxRatio : Fakes().minRatio) = selects;
      const CK_Time a{1, 2};
      const CK_Time b{1, 3};
      // 7/7 is neither an operand nor the invalid time, so an output that was left alone would
      // fail both checks below.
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

TEST_F(TimeOrderingTest, ClipFunctionsPassTheirThreeInputsInOrder) {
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
      // Returning the second input ties the output to one position: 2/1 is expected only if x was
      // passed there.
      auto clips = [code](const FR_Ratio*, const FR_Ratio* second,
                          const FR_Ratio*, FR_Ratio* out) {
        *out = *second;
        return code;
      };
      (c.toSpan ? Fakes().clipRatioToSpan : Fakes().clipRatio) = clips;
      // Three different values make a swapped pair visible in the log.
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

// Comparing has no invalid result to store, so the sign is kept even with a nonzero code, and -5
// is not normalised to -1. The log also shows 2/4 passed on unreduced.
TEST_F(TimeOrderingTest, ComparePassesTheServiceThrough) {
  Fakes().compareRatio = [](const FR_Ratio*, const FR_Ratio*, int32_t* sign) {
    *sign = -5;
    return 43;
  };
  const CK_Time a{2, 4};
  const CK_Time b{1, 2};
  int32_t sign = 0;
  EXPECT_EQ(CK_CompareTime(&a, &b, &sign), 43);
  EXPECT_EQ(sign, -5);
  EXPECT_THAT(Fakes().calls, ElementsAre("FR_CompareRatio(2/4, 1/2)"));
}

}  // namespace
