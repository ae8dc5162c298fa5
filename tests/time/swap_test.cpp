// CK_TimeSwap: each word of the record through BS_LongSwap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "CK.h"
#include "support/fake_services.h"
#include "support/records.h"

namespace {

using ck_test::Fakes;
using ck_test::IsTime;
using ::testing::ElementsAre;

// Checks that CK_TimeSwap passes the value and then the scale through BS_LongSwap, and that a
// second swap restores the record.
class TimeSwapTest : public ck_test::FakeServicesTest {};

TEST_F(TimeSwapTest, TimeSwapReversesEachWordAndIsItsOwnInverse) {
  CK_Time t{1, 600};
  CK_TimeSwap(&t);
  // 600 is 0x00000258, whose bytes reversed are 0x58020000.
  EXPECT_THAT(t, IsTime(0x01000000, 0x58020000u));
  EXPECT_THAT(Fakes().calls,
              ElementsAre("BS_LongSwap(0x1)", "BS_LongSwap(0x258)"));
  CK_TimeSwap(&t);
  EXPECT_THAT(t, IsTime(1, 600));

  CK_Time invalid{INT32_MIN, 0};
  CK_TimeSwap(&invalid);
  // 0x80000000 reverses to 0x80, and a scale of 0 stays 0.
  EXPECT_THAT(invalid, IsTime(0x80, 0));
}

}  // namespace
