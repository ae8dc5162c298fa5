// The time-address word against FFmpeg (libavutil, a test-only peer): on
// every frame of one day at 24, 25, 29.97 DF, 30, 50, 59.94 DF and 60,
// packing gives av_timecode_get_smpte's word, and that word printed by
// av_timecode_make_smpte_tc_string2 is the label it unpacks to, the pair
// bit giving back the odd frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "CK_TimecodeWord.h"

extern "C" {
#include <libavutil/rational.h>
#include <libavutil/timecode.h>
}

namespace {

struct PeerRate {
  CK_Rate rate;
  AVRational avRate;
  int drop;
};

TEST(TimecodeWordAgainstFfmpeg, EveryFrameOfADay) {
  const PeerRate rates[] = {
      {CK_RATE_24, {24, 1}, 0},          {CK_RATE_25, {25, 1}, 0},
      {CK_RATE_29_97, {30000, 1001}, 1}, {CK_RATE_30, {30, 1}, 0},
      {CK_RATE_50, {50, 1}, 0},          {CK_RATE_59_94, {60000, 1001}, 1},
      {CK_RATE_60, {60, 1}, 0},
  };
  for (const PeerRate& r : rates) {
    CK_TimecodeFormat f{};
    ASSERT_EQ(CK_TimecodeFormatInit(
                  &f, &r.rate,
                  r.drop != 0 ? CK_Timecode_DropFrame : CK_Timecode_NonDrop),
              CK_ErrNone);
    SCOPED_TRACE(f.fps);
    for (int64_t frame = 0; frame < f.framesPerDay; ++frame) {
      CK_TimecodeLabel label{};
      ASSERT_EQ(CK_TimecodeFrameToLabel(&f, frame, &label), CK_ErrNone);
      uint32_t word = 0;
      ASSERT_EQ(CK_TimecodeWordPack(&f, frame, 0, &word), CK_ErrNone);
      const uint32_t peer =
          av_timecode_get_smpte(r.avRate, r.drop, static_cast<int>(label.hours),
                                label.minutes, label.seconds, label.frames);
      ASSERT_EQ(word, peer) << frame;

      char peerText[AV_TIMECODE_STR_SIZE];
      av_timecode_make_smpte_tc_string2(peerText, r.avRate, word, 0, 0);
      char text[CK_kTimecodeTextMax];
      int64_t back = -1;
      ASSERT_EQ(CK_TimecodeWordUnpack(&f, word, &label, &back, nullptr),
                CK_ErrNone);
      ASSERT_EQ(back, frame);
      ASSERT_EQ(CK_TimecodeText(&f, back, text, sizeof text, nullptr),
                CK_ErrNone);
      ASSERT_STREQ(text, peerText) << frame;
    }
  }
}

}  // namespace
