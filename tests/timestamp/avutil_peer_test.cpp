// CK_TimestampRescale against FFmpeg's av_rescale_q_rnd (libavutil) in each
// of its five modes, wherever FFmpeg's result is in range: random 64-bit
// values and terms, and windows of consecutive values at both ends of the
// range and around zero. libavutil is a test-only dependency: without it
// the comparison is skipped with a message.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

#if CK_HAVE_AVUTIL
extern "C" {
#include <libavutil/mathematics.h>
}
#endif

namespace {

#if CK_HAVE_AVUTIL
struct Mode {
  AVRounding av;
  int32_t ck;
};

constexpr Mode kModes[] = {
    {AV_ROUND_ZERO, CK_FrameRound_TowardZero},
    {AV_ROUND_INF, CK_FrameRound_AwayFromZero},
    {AV_ROUND_DOWN, CK_FrameRound_Floor},
    {AV_ROUND_UP, CK_FrameRound_Ceil},
    {AV_ROUND_NEAR_INF, CK_FrameRound_Nearest},
};

// FFmpeg's rationals hold int terms.
bool FitsAv(const CK_Timebase& b) {
  return b.num <= INT_MAX && b.den <= INT_MAX;
}

// ticks at from -> to in each mode; counts the comparisons made. FFmpeg
// reads INT64_MIN as -INT64_MAX and returns INT64_MIN for a result beyond
// the range: those are left out.
void ExpectAsAvutil(int64_t ticks, CK_Timebase from, CK_Timebase to,
                    int64_t* compared) {
  if (ticks == INT64_MIN) return;
  const AVRational bq{static_cast<int>(from.num), static_cast<int>(from.den)};
  const AVRational cq{static_cast<int>(to.num), static_cast<int>(to.den)};
  for (const Mode& m : kModes) {
    const int64_t theirs = av_rescale_q_rnd(ticks, bq, cq, m.av);
    if (theirs == INT64_MIN) continue;
    const auto ours = ck_test::Rescale(ticks, from, to, m.ck);
    ASSERT_EQ(ours.code, CK_ErrNone)
        << ticks << " " << from << " -> " << to << " mode " << m.av;
    ASSERT_EQ(ours.value, theirs)
        << ticks << " " << from << " -> " << to << " mode " << m.av;
    ++*compared;
  }
}

std::vector<CK_Timebase> AvBases() {
  std::vector<CK_Timebase> bases;
  for (const auto& named : ck_test::Timebases()) {
    if (FitsAv(named.base)) bases.push_back(named.base);
  }
  bases.push_back(CK_Timebase{INT_MAX, 1});
  bases.push_back(CK_Timebase{1, INT_MAX});
  bases.push_back(CK_Timebase{INT_MAX, INT_MAX - 2});
  return bases;
}
#endif

TEST(AgainstAvutil, WindowsAtTheEndsAndAroundZero) {
#if CK_HAVE_AVUTIL
  std::vector<int64_t> ticks;
  for (int64_t i = 0; i < 64; ++i) {
    ticks.push_back(INT64_MAX - i);
    ticks.push_back(-INT64_MAX + i);
    ticks.push_back(i - 32);
  }
  // Where FFmpeg changes its route: a beyond INT_MAX, products beyond
  // INT_MAX.
  for (const int64_t centre :
       {int64_t{INT_MAX}, int64_t{1} << 32, int64_t{1} << 53, INT64_MAX / 90000,
        INT64_MAX / 1000000000}) {
    for (int64_t i = -3; i <= 3; ++i) {
      ticks.push_back(centre + i);
      ticks.push_back(-centre - i);
    }
  }
  int64_t compared = 0;
  const std::vector<CK_Timebase> bases = AvBases();
  for (const CK_Timebase& from : bases) {
    for (const CK_Timebase& to : bases) {
      for (const int64_t t : ticks) ExpectAsAvutil(t, from, to, &compared);
    }
  }
  EXPECT_GT(compared, 300000);
#else
  GTEST_SKIP() << "libavutil not found at configure time: the comparison with "
                  "av_rescale_q_rnd is skipped";
#endif
}

TEST(AgainstAvutil, RandomValuesAndTerms) {
#if CK_HAVE_AVUTIL
  std::mt19937_64 random(1234);
  const std::vector<CK_Timebase> bases = AvBases();
  int64_t compared = 0;
  for (int i = 0; i < 300000; ++i) {
    auto t = static_cast<int64_t>(random());
    if (i % 2 == 1) t >>= random() % 64;
    CK_Timebase from{};
    CK_Timebase to{};
    if (i % 3 == 0) {
      from = CK_Timebase{static_cast<uint32_t>(random() % INT_MAX + 1),
                         static_cast<uint32_t>(random() % INT_MAX + 1)};
      to = CK_Timebase{static_cast<uint32_t>(random() % INT_MAX + 1),
                       static_cast<uint32_t>(random() % INT_MAX + 1)};
    } else {
      from = bases[random() % bases.size()];
      to = bases[random() % bases.size()];
    }
    ExpectAsAvutil(t, from, to, &compared);
  }
  EXPECT_GT(compared, 300000);
#else
  GTEST_SKIP() << "libavutil not found at configure time: the comparison with "
                  "av_rescale_q_rnd is skipped";
#endif
}

// Frame starts as muxers write them: av_rescale_q of frame k from the
// frame timebase is CK_FrameToTimestamp's nearest.
TEST(AgainstAvutil, FrameStartsAsMuxersWriteThem) {
#if CK_HAVE_AVUTIL
  const CK_Timebase bases[] = {CK_TIMEBASE_90K, CK_TIMEBASE_NS, CK_TIMEBASE_48K,
                               CK_TIMEBASE_MS};
  for (const auto& named : ck_test::StandardRates()) {
    const AVRational frame{static_cast<int>(named.rate.den),
                           static_cast<int>(named.rate.num)};
    for (const CK_Timebase& base : bases) {
      const AVRational tick{static_cast<int>(base.num),
                            static_cast<int>(base.den)};
      for (int64_t k = -2000; k < 200000; k += 7) {
        CK_Timestamp ts{};
        ASSERT_EQ(CK_FrameToTimestamp(&named.rate, k, &base,
                                      CK_FrameRound_Nearest, &ts),
                  CK_ErrNone);
        ASSERT_EQ(ts.ticks, av_rescale_q(k, frame, tick))
            << named.name << " frame " << k << " at " << base;
      }
    }
  }
#else
  GTEST_SKIP() << "libavutil not found at configure time: the comparison with "
                  "av_rescale_q is skipped";
#endif
}

}  // namespace
