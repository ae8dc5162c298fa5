// The expectation every frame-count case makes: the whole frames of a
// duration in a time, rounded down and up, the same from
// CK_CountFramesFloat and from CK_CountFrames.
#ifndef CK_TESTS_SUPPORT_FRAME_COUNTS_H
#define CK_TESTS_SUPPORT_FRAME_COUNTS_H

#include <gtest/gtest.h>

#include "CK.h"
#include "support/records.h"

namespace ck_test {

inline void ExpectFrameCounts(const CK_Time& time, const CK_Time& duration,
                              double down, double up) {
  SCOPED_TRACE(testing::PrintToString(time) + " in " +
               testing::PrintToString(duration));
  double count = -1;
  EXPECT_EQ(CK_CountFramesFloat(&time, &duration, false, &count), 0);
  EXPECT_EQ(count, down);
  EXPECT_EQ(CK_CountFramesFloat(&time, &duration, true, &count), 0);
  EXPECT_EQ(count, up);
  long whole = -1;
  EXPECT_EQ(CK_CountFrames(&time, &duration, false, &whole), 0);
  EXPECT_EQ(whole, static_cast<long>(down));
  EXPECT_EQ(CK_CountFrames(&time, &duration, true, &whole), 0);
  EXPECT_EQ(whole, static_cast<long>(up));
}

}  // namespace ck_test

#endif  // CK_TESTS_SUPPORT_FRAME_COUNTS_H
