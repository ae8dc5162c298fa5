// The bridge from the display's record: CK_TimecodeFormatFromInfo gives the
// labels CK_GeneralFormatTime shows, on every frame of a day at the
// display's NTSC and whole rates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "CK.h"
#include "CK_Timecode.h"
#include "timecode_test_util.h"

namespace {

struct Host {
  const char* name;
  CK_TimeFormatInfo info;
  int32_t frameRate;  // 16.16
  CK_Rate rate;       // the format's
  bool dropFrame;
};

CK_TimeFormatInfo Timecode(uint8_t nonDrop, int32_t timebase) {
  CK_TimeFormatInfo info{};
  info.useTimecode = 1;
  info.nonDrop = nonDrop;
  info.timebaseFromRate = timebase == 0 ? 1 : 0;
  info.timebase = timebase;
  return info;
}

const Host kHosts[] = {
    {"29_97DF", Timecode(0, 0), 1964114, {2997, 100}, true},
    {"29_97NDF", Timecode(1, 0), 1964114, {2997, 100}, false},
    {"59_94DF", Timecode(0, 0), 3928228, {2997, 50}, true},
    {"59_94NDF", Timecode(1, 0), 3928228, {2997, 50}, false},
    {"23_976", Timecode(0, 0), 1571291, {2997, 125}, false},
    {"24", Timecode(0, 0), 24 * 65536, {24, 1}, false},
    {"25", Timecode(0, 0), 25 * 65536, {25, 1}, false},
    {"30", Timecode(0, 0), 30 * 65536, {30, 1}, false},
    {"50", Timecode(0, 0), 50 * 65536, {50, 1}, false},
    {"60", Timecode(0, 0), 60 * 65536, {60, 1}, false},
    // The timebase, not the rate, sets the labels when timebaseFromRate is
    // clear: 30 fps labels of a 25 fps rate.
    {"Timebase30At25", Timecode(0, 30), 25 * 65536, {30, 1}, false},
    // 120 fps clamps to 100 on the display; the bridge follows it.
    {"Clamped120", Timecode(0, 0), 120 * 65536, {100, 1}, false},
};

void PrintTo(const Host& h, std::ostream* os) { *os << h.name; }

class Bridge : public ::testing::TestWithParam<Host> {};

TEST_P(Bridge, MakesTheDisplaysFormat) {
  const Host& h = GetParam();
  CK_TimecodeFormat f;
  ASSERT_EQ(CK_TimecodeFormatFromInfo(&f, &h.info, h.frameRate,
                                      CK_Timecode_AllowNegative),
            CK_ErrNone);
  EXPECT_EQ(f.rate.num, h.rate.num);
  EXPECT_EQ(f.rate.den, h.rate.den);
  EXPECT_EQ((f.flags & CK_Timecode_DropFrame) != 0, h.dropFrame);
  EXPECT_NE(f.flags & CK_Timecode_AllSemicolons, 0u);
  EXPECT_EQ(f.flags & CK_Timecode_RunOnHours, 0u);
}

std::string Legacy(const CK_Time& t, const Host& h, CK_TimeFormatType type) {
  char text[CK_kTimeTextMax];
  const int n = CK_GeneralFormatTime(&t, &h.info, type, h.frameRate, true, text,
                                     sizeof text);
  return std::string(text, static_cast<size_t>(n));
}

std::string Bridged(const CK_Time& t, const CK_TimecodeFormat& f,
                    int32_t rounding) {
  int64_t frame = 0;
  if (CK_TimeToFrame(&f.rate, &t, rounding, &frame) != CK_ErrNone) {
    return "<time>";
  }
  return ck_test::Text(f, frame);
}

// Every frame's start: the times the display's own frames begin at,
// exactly, where floor and the display's count meet at their edge. At
// every host, the timebase's 30 fps labels of a 25 fps rate and the clamp
// of 120 fps to 100 included.
TEST_P(Bridge, AgreesOnEveryFrameOfADay) {
  const Host& h = GetParam();
  CK_TimecodeFormat f;
  ASSERT_EQ(CK_TimecodeFormatFromInfo(&f, &h.info, h.frameRate,
                                      CK_Timecode_AllowNegative),
            CK_ErrNone);
  for (int64_t frame = 0; frame < f.framesPerDay; ++frame) {
    CK_Time t{};
    ASSERT_EQ(CK_FrameToTime(&f.rate, frame, &t), CK_ErrNone);
    const std::string legacy = Legacy(t, h, CK_TimeFormat_Position);
    const std::string bridged = Bridged(t, f, CK_FrameRound_Floor);
    if (legacy != bridged) {
      FAIL() << "frame " << frame << ": " << legacy << " vs " << bridged;
    }
  }
}

// Inside frames, before zero, past a day, and as durations (the display
// rounds their magnitude up). Before zero the display writes a sign and
// its magnitude's label; the format is a 24-hour clock, on which a time
// before zero has the label of the same time a day later.
TEST_P(Bridge, AgreesInsideFramesOnNegativesAndOnDurations) {
  const Host& h = GetParam();
  CK_TimecodeFormat f;
  ASSERT_EQ(CK_TimecodeFormatFromInfo(&f, &h.info, h.frameRate,
                                      CK_Timecode_AllowNegative),
            CK_ErrNone);
  CK_Time one{};
  ASSERT_EQ(CK_FrameToTime(&f.rate, 1, &one), CK_ErrNone);
  const int64_t reach = f.framesPerDay + f.framesPerDay / 10;
  for (int64_t frame = -reach; frame < reach; frame += 997) {
    // The start of the frame, and one third and one half into it:
    // (frame * split + 1) / split frames, which fits 32 bits over this
    // reach at every host rate.
    for (const int64_t split : {1, 3, 2}) {
      const int64_t value = (frame * split + (split > 1 ? 1 : 0)) * one.value;
      ASSERT_LE(value, INT32_MAX);
      ASSERT_GE(value, -INT32_MAX);
      const uint32_t scale = one.scale * static_cast<uint32_t>(split);
      const CK_Time t{static_cast<int32_t>(value), scale};
      if (frame >= 0) {
        EXPECT_EQ(Legacy(t, h, CK_TimeFormat_Position),
                  Bridged(t, f, CK_FrameRound_Floor))
            << frame << " split " << split;
        EXPECT_EQ(Legacy(t, h, CK_TimeFormat_Duration),
                  Bridged(t, f, CK_FrameRound_AwayFromZero))
            << frame << " split " << split;
        continue;
      }
      // The magnitude's label, rounded up, both as a position and as a
      // duration.
      const CK_Time magnitude{static_cast<int32_t>(-value), scale};
      const std::string signed_ =
          "-" + Bridged(magnitude, f, CK_FrameRound_Ceil);
      EXPECT_EQ(Legacy(t, h, CK_TimeFormat_Position), signed_)
          << frame << " split " << split;
      EXPECT_EQ(Legacy(t, h, CK_TimeFormat_Duration), signed_)
          << frame << " split " << split;
      const int64_t later =
          ((frame + f.framesPerDay) * split + (split > 1 ? 1 : 0)) * one.value;
      ASSERT_LE(later, INT32_MAX);
      const CK_Time nextDay{static_cast<int32_t>(later), scale};
      EXPECT_EQ(Bridged(t, f, CK_FrameRound_Floor),
                Bridged(nextDay, f, CK_FrameRound_Floor))
          << frame << " split " << split;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, Bridge, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<Host>& host) {
                           return host.param.name;
                         });

TEST(BridgeRefusals, FrameModeFlagsAndNulls) {
  CK_TimecodeFormat f;
  CK_TimeFormatInfo feet{};
  feet.framesPerFoot = 16;
  EXPECT_EQ(CK_TimecodeFormatFromInfo(&f, &feet, 1572864, 0),
            CK_ErrNotTimecode);
  EXPECT_EQ(CK_TimecodeFormatCheck(&f), CK_ErrBadFormat);
  // Frame mode needs a rate: without one the display shows timecode.
  feet.timebase = 24;
  EXPECT_EQ(CK_TimecodeFormatFromInfo(&f, &feet, 0, 0), CK_ErrNone);
  EXPECT_EQ(f.fps, 24u);
  const CK_TimeFormatInfo tc = Timecode(0, 0);
  EXPECT_EQ(CK_TimecodeFormatFromInfo(&f, &tc, 1964114, CK_Timecode_DropFrame),
            CK_ErrBadFlags);
  EXPECT_EQ(CK_TimecodeFormatFromInfo(&f, &tc, 1964114, 0x100), CK_ErrBadFlags);
  EXPECT_EQ(CK_TimecodeFormatFromInfo(&f, nullptr, 1964114, 0),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeFormatFromInfo(nullptr, &tc, 1964114, 0),
            CK_ErrNullPointer);
  // Durations: hours run on, as requested.
  ASSERT_EQ(CK_TimecodeFormatFromInfo(&f, &tc, 1964114, CK_Timecode_Duration),
            CK_ErrNone);
  EXPECT_EQ(ck_test::Text(f, 2589408 + 1800), "24;01;00;02");
}

}  // namespace
