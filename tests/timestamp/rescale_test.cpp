// CK_TimestampRescale: exact at every timebase, with every rounding, and a
// code wherever the result leaves int64; against an arbitrary-precision
// reference at the ends of the range, around zero and at random.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

namespace {

using ck_test::Rescale;

constexpr CK_Timebase k90k = CK_TIMEBASE_90K;
constexpr CK_Timebase kNs = CK_TIMEBASE_NS;
constexpr CK_Timebase k2997 = CK_TIMEBASE_29_97;
constexpr CK_Timebase k23976 = CK_TIMEBASE_23_976;

struct Case {
  int64_t ticks;
  CK_Timebase from;
  CK_Timebase to;
  int32_t rounding;
  int64_t expected;
};

TEST(Rescale, KnownCases) {
  const Case cases[] = {
      // 29.97 frames at 1/90000 are 3003 ticks: exact both ways.
      {3003, k90k, k2997, CK_FrameRound_Floor, 1},
      {1000, k2997, k90k, CK_FrameRound_Floor, 3003000},
      {324324, k90k, kNs, CK_FrameRound_Floor, 3603600000},
      // 1/3 of a tick either way of a frame: each rounding.
      {3004, k90k, k2997, CK_FrameRound_Floor, 1},
      {3004, k90k, k2997, CK_FrameRound_Ceil, 2},
      {3004, k90k, k2997, CK_FrameRound_Nearest, 1},
      {-3004, k90k, k2997, CK_FrameRound_Floor, -2},
      {-3004, k90k, k2997, CK_FrameRound_Ceil, -1},
      {-3004, k90k, k2997, CK_FrameRound_TowardZero, -1},
      {-3004, k90k, k2997, CK_FrameRound_AwayFromZero, -2},
      // Halfway goes away from zero.
      {1, {1, 2}, {1, 1}, CK_FrameRound_Nearest, 1},
      {-1, {1, 2}, {1, 1}, CK_FrameRound_Nearest, -1},
      {3, {1, 2}, {1, 1}, CK_FrameRound_Nearest, 2},
      {-3, {1, 2}, {1, 1}, CK_FrameRound_Nearest, -2},
      // 23.976 frames are 3753.75 ticks of 1/90000: the pts 11261 of frame
      // 3 (11261.25) is frame 2 by floor, frame 3 as written.
      {11261, k90k, k23976, CK_FrameRound_Floor, 2},
      {11261, k90k, k23976, CK_FrameRound_AsWritten, 3},
      {3754, k90k, k23976, CK_FrameRound_AsWritten, 1},
      {-11261, k90k, k23976, CK_FrameRound_AsWritten, -3},
      {-11261, k90k, k23976, CK_FrameRound_Floor, -3},
      // Ticks coarser than the destination: several starts inside, floor.
      {5, {1, 25}, k90k, CK_FrameRound_AsWritten, 18000},
      {-5, {1, 25}, k90k, CK_FrameRound_AsWritten, -18000},
      // The timebase need not be reduced.
      {3, {2, 180000}, k90k, CK_FrameRound_Floor, 3},
      // The ends of the range at the same timebase, and doubled.
      {INT64_MIN, kNs, kNs, CK_FrameRound_Floor, INT64_MIN},
      {INT64_MAX, kNs, kNs, CK_FrameRound_AsWritten, INT64_MAX},
      {INT64_MIN / 2, {1, 2}, {1, 1}, CK_FrameRound_Floor, INT64_MIN / 4},
  };
  for (const Case& c : cases) {
    const auto r = Rescale(c.ticks, c.from, c.to, c.rounding);
    EXPECT_EQ(r.code, CK_ErrNone) << c.ticks << " " << c.from << " -> " << c.to;
    EXPECT_EQ(r.value, c.expected) << c.ticks << " " << c.from << " -> " << c.to
                                   << " " << ck_test::RoundingName(c.rounding);
  }
}

// The interval of a tick includes both its ends. A tick of 1/60000 s is 1.5
// ticks of 1/90000: pts 1, whose interval [0.5, 1.5] ends on the start of
// tick 1, names it, as pts 2 does (both are 1.5 rounded, one way or the
// other); pts 4 and 5 both name tick 3 (4.5). With the ends left out, pts 1
// and 4 would keep floor's answer, the tick before.
TEST(Rescale, AsWrittenIntervalIncludesItsEnds) {
  const CK_Timebase fine{1, 60000};
  const int64_t expected[] = {0, 1, 1, 2, 3, 3, 4, 5, 5};
  for (int64_t pts = 0; pts < 9; ++pts) {
    EXPECT_EQ(Rescale(pts, k90k, fine, CK_FrameRound_AsWritten).value,
              expected[pts])
        << pts;
    EXPECT_EQ(Rescale(-pts, k90k, fine, CK_FrameRound_AsWritten).value,
              -expected[pts])
        << -pts;
  }
  EXPECT_EQ(Rescale(1, k90k, fine, CK_FrameRound_Floor).value, 0);
  EXPECT_EQ(Rescale(4, k90k, fine, CK_FrameRound_Floor).value, 2);
  // Two starts inside: 1/45000 s ticks are 2 of 1/90000, and a tick of
  // 1/30000 s holds 1.5 of them: tick 1 of 1/30000 s (3 ticks of 1/90000)
  // read at 1/45000 spans [1.25, 1.75] and holds none, floor.
  EXPECT_EQ(Rescale(1, {1, 30000}, {1, 45000}, CK_FrameRound_AsWritten).value,
            1);
  // A tick of 1/30000 s read at 1/60000: [1, 3] holds 1, 2 and 3: floor.
  EXPECT_EQ(Rescale(1, {1, 30000}, {1, 60000}, CK_FrameRound_AsWritten).value,
            2);
}

TEST(Rescale, BeyondTheRangeIsACode) {
  const Case cases[] = {
      {INT64_MAX, {1, 1}, {1, 2}, CK_FrameRound_Floor, 0},
      {INT64_MIN, {1, 1}, {1, 2}, CK_FrameRound_Floor, 0},
      {INT64_MAX, {UINT32_MAX, 1}, {1, UINT32_MAX}, CK_FrameRound_Floor, 0},
      {INT64_MIN, {UINT32_MAX, 1}, {1, UINT32_MAX}, CK_FrameRound_Ceil, 0},
      {INT64_MAX, {1, 2}, {1, 4}, CK_FrameRound_Nearest, 0},
  };
  for (const Case& c : cases) {
    const auto r = Rescale(c.ticks, c.from, c.to, c.rounding);
    EXPECT_EQ(r.code, CK_ErrTimestampRange) << c.ticks << " " << c.from;
    EXPECT_EQ(r.value, -7) << "written on failure";
  }
  // INT64_MIN fits exactly; one further does not.
  EXPECT_EQ(Rescale(INT64_MIN / 2, {1, 1}, {1, 2}, CK_FrameRound_Floor).value,
            INT64_MIN);
  EXPECT_EQ(
      Rescale(INT64_MIN / 2 - 1, {1, 1}, {1, 2}, CK_FrameRound_Floor).code,
      CK_ErrTimestampRange);
  // A quotient that fits 64 bits unsigned but not signed, and INT64_MAX
  // reached by rounding up alone.
  EXPECT_EQ(Rescale(INT64_MAX, {3, 2}, {1, 1}, CK_FrameRound_Floor).code,
            CK_ErrTimestampRange);
  EXPECT_EQ(Rescale(INT64_MAX, {1, 3}, {1, 3}, CK_FrameRound_Ceil).value,
            INT64_MAX);
  EXPECT_EQ(Rescale(INT64_MAX, {3, 1}, {2, 1}, CK_FrameRound_Floor).code,
            CK_ErrTimestampRange);
  EXPECT_EQ(Rescale(INT64_MAX - 1, {1, 1}, {1, 1}, CK_FrameRound_Floor).value,
            INT64_MAX - 1);
}

TEST(Rescale, RefusesBadArguments) {
  const CK_Timestamp ok{1, k90k};
  const CK_Timebase to = kNs;
  CK_Timestamp out{-7, {7, 7}};
  for (const CK_Timebase bad :
       {CK_Timebase{0, 1}, CK_Timebase{1, 0}, CK_Timebase{0, 0}}) {
    const CK_Timestamp in{1, bad};
    EXPECT_EQ(CK_TimestampRescale(&in, &to, 0, &out), CK_ErrBadTimebase);
    EXPECT_EQ(CK_TimestampRescale(&ok, &bad, 0, &out), CK_ErrBadTimebase);
  }
  for (const int32_t rounding : {-1, 6, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(CK_TimestampRescale(&ok, &to, rounding, &out), CK_ErrBadRounding);
  }
  EXPECT_EQ(CK_TimestampRescale(nullptr, &to, 0, &out), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampRescale(&ok, nullptr, 0, &out), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampRescale(&ok, &to, 0, nullptr), CK_ErrNullPointer);
  EXPECT_EQ(out.ticks, -7);
}

TEST(Rescale, InPlace) {
  CK_Timestamp ts{3003, k90k};
  const CK_Timebase frames = k2997;
  ASSERT_EQ(CK_TimestampRescale(&ts, &frames, CK_FrameRound_Floor, &ts),
            CK_ErrNone);
  EXPECT_EQ(ts, (CK_Timestamp{1, k2997}));
  // to inside the output record.
  CK_Timestamp back{1, {1, 90000}};
  const CK_Timestamp in{1, k2997};
  ASSERT_EQ(CK_TimestampRescale(&in, &back.base, CK_FrameRound_Floor, &back),
            CK_ErrNone);
  EXPECT_EQ(back, (CK_Timestamp{3003, k90k}));
}

#if CK_HAVE_BOOST
void ExpectAsReference(int64_t ticks, CK_Timebase from, CK_Timebase to) {
  for (const int32_t rounding : ck_test::kRoundings) {
    const auto want = ck_test::ExpectedRescale(ticks, from, to, rounding);
    const auto got = Rescale(ticks, from, to, rounding);
    if (!want) {
      ASSERT_EQ(got.code, CK_ErrTimestampRange)
          << ticks << " " << from << " -> " << to << " "
          << ck_test::RoundingName(rounding);
    } else {
      ASSERT_EQ(got.code, CK_ErrNone) << ticks << " " << from << " -> " << to
                                      << " " << ck_test::RoundingName(rounding);
      ASSERT_EQ(got.value, *want) << ticks << " " << from << " -> " << to << " "
                                  << ck_test::RoundingName(rounding);
    }
  }
}
#endif

// Windows of consecutive ticks at both ends of the range and around zero,
// and around 2^31, 2^32, 2^53 and 2^63 / 2^32 where the arithmetic changes
// width, between every two timebases of the list.
TEST(Rescale, WindowsAgainstTheReference) {
#if CK_HAVE_BOOST
  std::vector<int64_t> ticks;
  for (int64_t i = 0; i < 40; ++i) {
    ticks.push_back(INT64_MIN + i);
    ticks.push_back(INT64_MAX - i);
    ticks.push_back(i - 20);
  }
  for (const int64_t centre :
       {int64_t{1} << 31, int64_t{1} << 32, int64_t{1} << 53, int64_t{1} << 62,
        INT64_MAX / UINT32_MAX, INT64_MAX / 90000}) {
    for (int64_t i = -3; i <= 3; ++i) {
      ticks.push_back(centre + i);
      ticks.push_back(-centre - i);
    }
  }
  for (const auto& from : ck_test::Timebases()) {
    for (const auto& to : ck_test::Timebases()) {
      for (const int64_t t : ticks) ExpectAsReference(t, from.base, to.base);
    }
  }
#else
  GTEST_SKIP() << "Boost.Multiprecision not found at configure time: the "
                  "comparison with an exact reference is skipped";
#endif
}

TEST(Rescale, RandomAgainstTheReference) {
#if CK_HAVE_BOOST
  std::mt19937_64 random(20240611);
  const auto& bases = ck_test::Timebases();
  for (int i = 0; i < 200000; ++i) {
    // Any bits, or a magnitude below 2^k for a random k: large and small
    // values alike.
    auto t = static_cast<int64_t>(random());
    if (i % 2 == 1) t >>= random() % 64;
    CK_Timebase from{};
    CK_Timebase to{};
    if (i % 3 == 0) {
      from = CK_Timebase{static_cast<uint32_t>(random() | 1),
                         static_cast<uint32_t>(random() | 1)};
      to = CK_Timebase{static_cast<uint32_t>(random() | 1),
                       static_cast<uint32_t>(random() | 1)};
    } else {
      from = bases[random() % bases.size()].base;
      to = bases[random() % bases.size()].base;
    }
    ExpectAsReference(t, from, to);
  }
#else
  GTEST_SKIP() << "Boost.Multiprecision not found at configure time: the "
                  "comparison with an exact reference is skipped";
#endif
}

}  // namespace
