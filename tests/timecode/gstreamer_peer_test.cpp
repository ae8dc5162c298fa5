// Labels against GStreamer's GstVideoTimeCode (gst_video_time_code_to_string)
// on every frame of a day, at the drop-frame rates and the fastest rates
// the installed version knows. GStreamer is a test-only dependency: without
// it, or where the installed version refuses a rate (119.88 drop-frame
// came late), the comparison is skipped with a message.
//
// GStreamer prints frames with at least two digits ("00:01:00;08" at
// 119.88, where CK writes "00:01:00;008"), so its text is compared as the
// label it reads as, and its fields one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CK_Timecode.h"
#include "timecode_test_util.h"

#if CK_HAVE_GSTREAMER
#include <gst/gst.h>
#include <gst/video/video.h>
#endif

namespace {

using ck_test::RateMode;

std::vector<RateMode> GStreamerModes() {
  std::vector<RateMode> modes;
  for (const RateMode& m : ck_test::EveryRateMode()) {
    if (m.dropFrame || m.named.rate.num > 100 * m.named.rate.den) {
      modes.push_back(m);
    }
  }
  return modes;
}

class AgainstGStreamer : public ::testing::TestWithParam<RateMode> {};

TEST_P(AgainstGStreamer, EveryFrameOfADay) {
#if CK_HAVE_GSTREAMER
  const RateMode& m = GetParam();
  const CK_TimecodeFormat f =
      ck_test::MakeFormat(m.named.rate, ck_test::DropFlag(m.dropFrame));
  gst_init(nullptr, nullptr);
  GstVideoTimeCode tc;
  gst_video_time_code_init(&tc, m.named.rate.num, m.named.rate.den, nullptr,
                           m.dropFrame ? GST_VIDEO_TIME_CODE_FLAGS_DROP_FRAME
                                       : GST_VIDEO_TIME_CODE_FLAGS_NONE,
                           0, 0, 0, 0, 0);
  if (!gst_video_time_code_is_valid(&tc)) {
    gst_video_time_code_clear(&tc);
    gchar* version = gst_version_string();  // the caller frees it
    const std::string name = version;
    g_free(version);
    GTEST_SKIP() << name << " does not know this rate and mode";
  }
  for (int64_t frame = 0; frame < f.framesPerDay; ++frame) {
    if (frame > 0) gst_video_time_code_increment_frame(&tc);
    gchar* text = gst_video_time_code_to_string(&tc);
    const std::string theirs = text;
    g_free(text);
    CK_TimecodeLabel ours{};
    ASSERT_EQ(CK_TimecodeFrameToLabel(&f, frame, &ours), CK_ErrNone);
    const ck_test::ParseResult read = ck_test::Parse(f, theirs);
    if (read.code != CK_ErrNone || read.frame != frame ||
        ours.hours != tc.hours ||
        ours.minutes != static_cast<int>(tc.minutes) ||
        ours.seconds != static_cast<int>(tc.seconds) ||
        ours.frames != static_cast<int>(tc.frames)) {
      gst_video_time_code_clear(&tc);
      FAIL() << "frame " << frame << ": " << ck_test::Text(f, frame) << " vs "
             << theirs;
    }
    if (f.frameDigits == 2) {
      ASSERT_EQ(ck_test::Text(f, frame), theirs) << frame;
    }
  }
  gst_video_time_code_clear(&tc);
#else
  GTEST_SKIP() << "GStreamer (gstreamer-video-1.0) not found at configure "
                  "time: the comparison with gst_video_time_code_to_string "
                  "is skipped";
#endif
}

INSTANTIATE_TEST_SUITE_P(NamedRates, AgainstGStreamer,
                         ::testing::ValuesIn(GStreamerModes()),
                         [](const ::testing::TestParamInfo<RateMode>& mode) {
                           return ck_test::RateModeName(mode.param);
                         });

}  // namespace
