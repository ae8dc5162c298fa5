// CK_TimestampRescale against GStreamer's gst_util_uint64_scale,
// gst_util_uint64_scale_round and gst_util_uint64_scale_ceil (floor,
// nearest and ceiling of val * num / denom for val from 0 up), wherever
// GStreamer's result is within int64. GStreamer is a test-only dependency:
// without it the comparison is skipped with a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

#if CK_HAVE_GSTREAMER
#include <gst/gst.h>
#endif

namespace {

#if CK_HAVE_GSTREAMER
// ticks (from 0) at from -> to by each of the three, against ours.
void ExpectAsGStreamer(int64_t ticks, CK_Timebase from, CK_Timebase to,
                       int64_t* compared) {
  const auto val = static_cast<guint64>(ticks);
  const guint64 num = guint64{from.num} * to.den;
  const guint64 denom = guint64{from.den} * to.num;
  struct Pair {
    guint64 theirs;
    int32_t rounding;
  };
  const Pair pairs[] = {
      {gst_util_uint64_scale(val, num, denom), CK_FrameRound_Floor},
      {gst_util_uint64_scale_round(val, num, denom), CK_FrameRound_Nearest},
      {gst_util_uint64_scale_ceil(val, num, denom), CK_FrameRound_Ceil},
  };
  for (const Pair& p : pairs) {
    // G_MAXUINT64 is GStreamer's overflow; anything above INT64_MAX is
    // beyond our range.
    if (p.theirs > static_cast<guint64>(INT64_MAX)) {
      const auto ours = ck_test::Rescale(ticks, from, to, p.rounding);
      if (p.theirs != G_MAXUINT64) {
        ASSERT_EQ(ours.code, CK_ErrTimestampRange) << ticks;
      }
      continue;
    }
    const auto ours = ck_test::Rescale(ticks, from, to, p.rounding);
    ASSERT_EQ(ours.code, CK_ErrNone)
        << ticks << " " << from << " -> " << to << " "
        << ck_test::RoundingName(p.rounding);
    ASSERT_EQ(static_cast<guint64>(ours.value), p.theirs)
        << ticks << " " << from << " -> " << to << " "
        << ck_test::RoundingName(p.rounding);
    ++*compared;
  }
}
#endif

TEST(AgainstGStreamer, WindowsAndRandomValues) {
#if CK_HAVE_GSTREAMER
  std::vector<CK_Timebase> bases;
  for (const auto& named : ck_test::Timebases()) bases.push_back(named.base);
  std::vector<int64_t> ticks;
  for (int64_t i = 0; i < 64; ++i) {
    ticks.push_back(INT64_MAX - i);
    ticks.push_back(i);
  }
  for (const int64_t centre : {int64_t{1} << 31, int64_t{1} << 32,
                               int64_t{1} << 53, int64_t{1} << 62}) {
    for (int64_t i = -3; i <= 3; ++i) ticks.push_back(centre + i);
  }
  int64_t compared = 0;
  for (const CK_Timebase& from : bases) {
    for (const CK_Timebase& to : bases) {
      for (const int64_t t : ticks) ExpectAsGStreamer(t, from, to, &compared);
    }
  }
  std::mt19937_64 random(99);
  for (int i = 0; i < 300000; ++i) {
    const auto t = static_cast<int64_t>(random() >> (1 + random() % 63));
    CK_Timebase from{};
    CK_Timebase to{};
    if (i % 3 == 0) {
      from = CK_Timebase{static_cast<uint32_t>(random() | 1),
                         static_cast<uint32_t>(random() | 1)};
      to = CK_Timebase{static_cast<uint32_t>(random() | 1),
                       static_cast<uint32_t>(random() | 1)};
    } else {
      from = bases[random() % bases.size()];
      to = bases[random() % bases.size()];
    }
    ExpectAsGStreamer(t, from, to, &compared);
  }
  EXPECT_GT(compared, 300000);
  // The usual call: 1/90000 s to GStreamer's nanoseconds.
  EXPECT_EQ(gst_util_uint64_scale(324324, GST_SECOND, 90000), 3603600000u);
#else
  GTEST_SKIP() << "GStreamer not found at configure time: the comparison "
                  "with gst_util_uint64_scale is skipped";
#endif
}

}  // namespace
