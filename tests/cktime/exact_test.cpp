// Exact times beyond CK_Time, checked against the library on every time
// it can hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "CK_Timecode.h"
#include "core_formats.h"
#include "exact.h"

namespace cktime {
namespace {

// FrameOf must count as CK_TimeToFrame does, for every rounding, wherever
// the record holds the time: a sweep of values over scales and rates.
TEST(Exact, FrameOfAgreesWithTheLibraryOnEveryTimeARecordHolds) {
  const CK_Rate rates[] = {{30000, 1001},  {24000, 1001}, {25, 1},
                           {120000, 1001}, {2997, 100},   {1, 1}};
  const uint32_t scales[] = {1, 2, 3, 7, 25, 1000, 2997, 30000, 4294967295u};
  const int32_t values[] = {0,    1,        -1,         2,
                            -2,   1000,     -1001,      29999,
                            1001, -1000000, 2147483647, -2147483647};
  for (const CK_Rate& rate : rates) {
    for (const uint32_t scale : scales) {
      for (const int32_t value : values) {
        for (int32_t step = 0; step < 40; ++step) {
          // Steps go towards zero and on past it: 2 gives 2, 1, 0, -1 and so on to -37. So the two
          // extreme values never leave 32 bits and the cast below loses nothing.
          const int64_t shifted = int64_t{value} + step * (value < 0 ? 1 : -1);
          const CK_Time time{static_cast<int32_t>(shifted), scale};
          // The loop relies on the rounding constants being consecutive, with Floor first and
          // TowardZero last.
          for (int32_t rounding = CK_FrameRound_Floor;
               rounding <= CK_FrameRound_TowardZero; ++rounding) {
            int64_t expected = 0;
            int64_t got = 0;
            ASSERT_EQ(CK_TimeToFrame(&rate, &time, rounding, &expected),
                      CK_ErrNone);
            ASSERT_TRUE(FrameOf(FromTime(time), rate, rounding, &got).ok());
            EXPECT_EQ(got, expected)
                << time.value << "/" << time.scale << " at " << rate.num << "/"
                << rate.den << " rounding " << rounding;
          }
        }
      }
    }
  }
}

// The start of a frame is in it, by every rounding but ceiling's next.
TEST(Exact, FrameStartAndFrameOfRoundTrip) {
  const CK_Rate rate{30000, 1001};
  const int64_t max = std::numeric_limits<int64_t>::max();
  // The lower extreme is -max, so both ends have the same magnitude.
  for (const int64_t frame : {int64_t{0}, int64_t{1}, int64_t{-1},
                              int64_t{107892}, int64_t{3236760}, max, -max}) {
    for (int32_t rounding = CK_FrameRound_Floor;
         rounding <= CK_FrameRound_TowardZero; ++rounding) {
      int64_t got = 0;
      // Frame 1 starts at exactly 1001/30000 s, and multiplying by 30000/1001 gives 1 with no
      // remainder. With nothing left to round, every rounding must return the same frame.
      ASSERT_TRUE(FrameOf(FrameStart(frame, rate), rate, rounding, &got).ok());
      EXPECT_EQ(got, frame) << frame << " rounding " << rounding;
    }
  }
}

// FrameMap is FrameOf(FrameStart(...)) without the time: the same frames
// and codes, on both of its paths (64-bit products and 128-bit).
TEST(Exact, FrameMapGivesTheFrameOfTheFramesStart) {
  const CK_Rate rates[] = {
      {30000, 1001}, {25, 1},       {50, 1}, {1000, 1},
      {1, 1},        {24000, 1001}, {3, 2},  {4294967295u, 4294967294u}};
  const int64_t max = std::numeric_limits<int64_t>::max();
  // Every rest, halves (for nearest) among them, on both sides of 0; then
  // the far frames, where the products need 128 bits.
  std::vector<int64_t> frames;
  // From 50 to 25 every odd frame lands on a half: 1 becomes 0.5 and -1 becomes -0.5, so ties are
  // tried on both sides of zero.
  for (int64_t frame = -2100; frame <= 2100; ++frame) frames.push_back(frame);
  for (const int64_t frame :
       {int64_t{1078920}, int64_t{-1078921}, int64_t{3236760}, int64_t{1} << 40,
        max / 3, -(max / 3), max, -max}) {
    frames.push_back(frame);
  }
  for (const CK_Rate& from : rates) {
    for (const CK_Rate& to : rates) {
      // One value past TowardZero runs as well; whatever code FrameOf gives for it, Map must give
      // too.
      for (int32_t rounding = CK_FrameRound_Floor;
           rounding <= CK_FrameRound_TowardZero + 1; ++rounding) {
        // One map serves all the frames, so a result must not depend on the frames mapped before
        // it.
        const FrameMap map(from, to, rounding);
        for (const int64_t frame : frames) {
          int64_t expected = 0;
          int64_t got = 0;
          const Status status =
              FrameOf(FrameStart(frame, from), to, rounding, &expected);
          // Failures must match as well: frame max from 1/1 to 1000/1 does not fit 64 bits. The
          // frames themselves are compared only on success.
          ASSERT_EQ(map.Map(frame, &got), status.code)
              << frame << " from " << from.num << "/" << from.den << " to "
              << to.num << "/" << to.den << " rounding " << rounding;
          if (status.ok()) {
            ASSERT_EQ(got, expected) << frame << " rounding " << rounding;
          }
        }
      }
    }
  }
}

TEST(Exact, RatesWithATermOfZeroAreRefused) {
  // A marker value: the last check finds it still 7, so neither refused call may write its result.
  int64_t frame = 7;
  EXPECT_EQ(
      FrameOf(Ratio(1, 2), CK_Rate{25, 0}, CK_FrameRound_Floor, &frame).code,
      CK_ErrBadRate);
  // The zero is the numerator here, by which a frame's start would be divided; the call above has
  // it in the denominator.
  EXPECT_EQ(FrameMap(CK_Rate{0, 1}, CK_Rate{25, 1}, CK_FrameRound_Floor)
                .Map(1, &frame),
            CK_ErrBadRate);
  EXPECT_EQ(frame, 7);
}

TEST(Exact, FramesPastSixtyFourBitsAreOutOfRange) {
  const CK_Rate rate{1000, 1};
  // At one frame a second this is max seconds, which Exact can hold. At 1000 frames a second the
  // count is a thousand times max, so only the conversion to a 64-bit frame fails.
  const Exact far = FrameStart(std::numeric_limits<int64_t>::max(), {1, 1});
  int64_t frame = 0;
  EXPECT_EQ(FrameOf(far, rate, CK_FrameRound_Floor, &frame).code,
            CK_ErrOutOfRange);
}

TEST(Exact, SumsAreExactAndReduced) {
  Exact sum;
  ASSERT_TRUE(Add(Ratio(1, 3), Ratio(1, 6), &sum).ok());
  EXPECT_TRUE(Equal(sum, Ratio(1, 2)));
  ASSERT_TRUE(Subtract(Ratio(1, 3), Ratio(1, 3), &sum).ok());
  EXPECT_TRUE(Equal(sum, Ratio(0, 1)));
  // The sum is below what the 32-bit value of a CK_Time holds, but an Exact keeps it.
  ASSERT_TRUE(Add(Ratio(-2147483647, 1), Ratio(-2147483647, 1), &sum).ok());
  EXPECT_TRUE(Equal(sum, Ratio(-4294967294, 1)));
}

TEST(Exact, SumsPastTheBoundOverflow) {
  Exact big;
  // The largest numerator accepted, since kExactBound itself is refused below. Doubling it
  // overflows, while its negative, from 0 - big, still fits.
  ASSERT_TRUE(MakeExact(kExactBound - 1, 1, &big).ok());
  Exact sum;
  EXPECT_EQ(Add(big, big, &sum).code, FR_ErrOverflow);
  EXPECT_EQ(Subtract(Ratio(0, 1), big, &sum).code, CK_ErrNone);
  EXPECT_EQ(MakeExact(kExactBound, 1, &sum).code, FR_ErrOverflow);
  EXPECT_EQ(MakeExact(1, 0, &sum).code, FR_ErrZeroDen);
  // Denominators whose product passes 128 bits.
  Exact a;
  Exact b;
  // Both denominators are odd and differ by 2, so they share no factor and the sum cannot be
  // reduced. Its denominator would be their product, near 2^188.
  ASSERT_TRUE(MakeExact(1, (Int128{1} << 94) - 1, &a).ok());
  ASSERT_TRUE(MakeExact(1, (Int128{1} << 94) - 3, &b).ok());
  EXPECT_EQ(Add(a, b, &sum).code, FR_ErrOverflow);
}

TEST(Exact, Ordering) {
  EXPECT_TRUE(Less(Ratio(1, 3), Ratio(1, 2)));
  EXPECT_FALSE(Less(Ratio(1, 2), Ratio(1, 3)));
  EXPECT_TRUE(Less(Ratio(-1, 2), Ratio(-1, 3)));
  // Less is strict: 2/4 equals 1/2, so neither is less.
  EXPECT_FALSE(Less(Ratio(2, 4), Ratio(1, 2)));
  // The cross products differ by just 1: 1000000 * 1000002 is 1000002000000, and 1000001 squared
  // is 1000002000001.
  EXPECT_TRUE(Less(Ratio(1000000, 1000001), Ratio(1000001, 1000002)));
}

TEST(Exact, RecordsOnlyWhereTheyFit) {
  CK_Time record{};
  // Value and scale have no common factor, so they must fit as they stand; the scale is the
  // largest 32 unsigned bits hold. The two refusals below are each one past a limit: the value's,
  // then the scale's.
  EXPECT_TRUE(ToTime(Ratio(-2147483647, 4294967295), &record));
  EXPECT_EQ(record.value, -2147483647);
  EXPECT_FALSE(ToTime(Ratio(2147483648, 1), &record));
  EXPECT_FALSE(ToTime(Ratio(1, 4294967296), &record));
}

}  // namespace
}  // namespace cktime
