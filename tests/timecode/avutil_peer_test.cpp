// Labels against FFmpeg's av_timecode_make_string (libavutil, with its
// 24-hour flag) on every frame of a day, at each named rate in each mode
// libavutil accepts. libavutil is a test-only dependency: without it the
// comparison is skipped with a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CK_Timecode.h"
#include "timecode_test_util.h"

#if CK_HAVE_AVUTIL
extern "C" {
#include <libavutil/log.h>
#include <libavutil/timecode.h>
}
#endif

namespace {

using ck_test::RateMode;

class AgainstAvutil : public ::testing::TestWithParam<RateMode> {};

TEST_P(AgainstAvutil, EveryFrameOfADay) {
#if CK_HAVE_AVUTIL
  const RateMode& m = GetParam();
  const CK_TimecodeFormat f =
      ck_test::MakeFormat(m.named.rate, ck_test::DropFlag(m.dropFrame));
  av_log_set_level(AV_LOG_QUIET);  // it warns of rates it calls unusual
  AVTimecode tc{};
  const AVRational rate{static_cast<int>(m.named.rate.num),
                        static_cast<int>(m.named.rate.den)};
  const int flags = AV_TIMECODE_FLAG_24HOURSMAX |
                    (m.dropFrame ? AV_TIMECODE_FLAG_DROPFRAME : 0);
  if (av_timecode_init(&tc, rate, flags, 0, nullptr) < 0) {
    GTEST_SKIP() << "libavutil does not accept this rate and mode";
  }
  for (int64_t frame = 0; frame < f.framesPerDay; ++frame) {
    char theirs[AV_TIMECODE_STR_SIZE];
    av_timecode_make_string(&tc, theirs, static_cast<int>(frame));
    char ours[CK_kTimecodeTextMax];
    size_t length = 0;
    ASSERT_EQ(CK_TimecodeText(&f, frame, ours, sizeof ours, &length),
              CK_ErrNone);
    if (std::string(ours, length) != theirs) {
      FAIL() << "frame " << frame << ": " << ours << " vs " << theirs;
    }
  }
#else
  GTEST_SKIP() << "libavutil not found at configure time: the comparison "
                  "with av_timecode_make_string is skipped";
#endif
}

INSTANTIATE_TEST_SUITE_P(NamedRates, AgainstAvutil,
                         ::testing::ValuesIn(ck_test::EveryRateMode()),
                         [](const ::testing::TestParamInfo<RateMode>& mode) {
                           return ck_test::RateModeName(mode.param);
                         });

}  // namespace
