// Feet+frames of every gauge through the loaded library: the cadences, the
// text and its reader, agreement with the display's feet+frames at 16/1,
// and a round trip of every frame of 100,000 feet.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CK_FeetFrames.h"

namespace {

struct NamedGauge {
  const char* name;
  CK_Gauge gauge;
};

// The gauge macros are brace initialisers and not typed values, which is why later uses as an
// expression put CK_Gauge in front.
const NamedGauge kGauges[] = {
    {"35mm-4perf", CK_GAUGE_35MM_4PERF}, {"35mm-3perf", CK_GAUGE_35MM_3PERF},
    {"35mm-2perf", CK_GAUGE_35MM_2PERF}, {"16mm", CK_GAUGE_16MM},
    {"65mm-5perf", CK_GAUGE_65MM_5PERF}, {"65mm-8perf", CK_GAUGE_65MM_8PERF},
};

// The reported length leaves out the final zero, so it can be given straight to
// CK_FeetFramesParse.
std::string Text(const CK_Gauge& g, int64_t frame) {
  char text[CK_kFeetFramesTextMax];
  size_t length = 0;
  EXPECT_EQ(CK_FeetFramesText(&g, frame, text, sizeof text, &length),
            CK_ErrNone);
  EXPECT_EQ(length, std::strlen(text));
  return text;
}

std::vector<int32_t> FootLengths(const CK_Gauge& g, int feet) {
  std::vector<int32_t> lengths;
  for (int64_t foot = 0; foot < feet; ++foot) {
    int64_t start = 0;
    int32_t length = 0;
    EXPECT_EQ(CK_GaugeFootStart(&g, foot, &start, &length), CK_ErrNone);
    lengths.push_back(length);
  }
  return lengths;
}

// A foot holding a fraction of a frame spreads it over several feet: foot n starts at n times the
// ratio, rounded down. At 64/3 the starts are 0, 21, 42 and 64, giving lengths 21, 21 and 22. At
// 64/5 they are 0, 12, 25, 38, 51 and 64, so the short foot comes first.
TEST(FeetFrames, EachGaugeHasItsCadence) {
  using V = std::vector<int32_t>;
  EXPECT_EQ(FootLengths(CK_Gauge CK_GAUGE_35MM_4PERF, 3), (V{16, 16, 16}));
  EXPECT_EQ(FootLengths(CK_Gauge CK_GAUGE_35MM_3PERF, 6),
            (V{21, 21, 22, 21, 21, 22}));
  EXPECT_EQ(FootLengths(CK_Gauge CK_GAUGE_35MM_2PERF, 2), (V{32, 32}));
  EXPECT_EQ(FootLengths(CK_Gauge CK_GAUGE_16MM, 2), (V{40, 40}));
  EXPECT_EQ(FootLengths(CK_Gauge CK_GAUGE_65MM_5PERF, 10),
            (V{12, 13, 13, 13, 13, 12, 13, 13, 13, 13}));
  EXPECT_EQ(FootLengths(CK_Gauge CK_GAUGE_65MM_8PERF, 2), (V{8, 8}));
}

// One sign leads the text and both numbers are magnitudes, so frame -1 is "-0000+01" and the sign
// survives zero feet. At three perforations frame 41 lies in foot 1, which starts at 21, and reads
// "0001+20". Each text is also read back, so writer and reader must agree.
TEST(FeetFrames, TextOfFramesAroundFootBoundaries) {
  const CK_Gauge perf3 = CK_GAUGE_35MM_3PERF;
  const CK_Gauge perf4 = CK_GAUGE_35MM_4PERF;
  const struct {
    const CK_Gauge* gauge;
    int64_t frame;
    const char* text;
  } cases[] = {
      {&perf4, 0, "0000+00"},
      {&perf4, 24, "0001+08"},
      {&perf4, -24, "-0001+08"},
      {&perf4, -1, "-0000+01"},
      {&perf3, 20, "0000+20"},
      {&perf3, 21, "0001+00"},
      {&perf3, 41, "0001+20"},
      {&perf3, 42, "0002+00"},
      {&perf3, 63, "0002+21"},
      {&perf3, 64, "0003+00"},
      {&perf3, 640, "0030+00"},
      {&perf4, 160000, "10000+00"},
      {&perf4, INT64_MAX, "576460752303423487+15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(*c.gauge, c.frame), c.text) << c.frame;
    int64_t frame = 0;
    EXPECT_EQ(CK_FeetFramesParse(c.gauge, c.text, std::strlen(c.text), &frame,
                                 nullptr),
              CK_ErrNone);
    EXPECT_EQ(frame, c.frame) << c.text;
  }
}

// The display of CK.h writes feet+frames at a whole number of frames a
// foot; from frame 0 up, 16/1 writes the same text.
TEST(FeetFrames, FourPerfAgreesWithTheDisplay) {
  const CK_Gauge g = CK_GAUGE_35MM_4PERF;
  CK_TimeFormatInfo info{};
  info.framesPerFoot = 16;
  info.startTime = CK_Time{0, 1};
  // Negative frames are left out because the display signs each component, as in "-001+-8", while
  // this text has one leading sign. The step of 7 shares no factor with 16, so the loop still
  // meets all positions within a foot.
  for (int32_t frame = 0; frame < 2000000; frame += 7) {
    const CK_Time t{frame, 24};
    char shown[CK_kTimeTextMax];
    CK_GeneralFormatTime(&t, &info, CK_TimeFormat_Position, 24L * 65536, true,
                         shown);
    char text[CK_kFeetFramesTextMax];
    CK_FeetFramesText(&g, frame, text, sizeof text, nullptr);
    ASSERT_STREQ(text, shown) << frame;
  }
}

TEST(FeetFrames, EveryFrameOfAHundredThousandFeetReadsBack) {
  for (const NamedGauge& named : kGauges) {
    SCOPED_TRACE(named.name);
    const CK_Gauge& g = named.gauge;
    int64_t end = 0;
    // The start of foot 100000 is the first frame past the range, so it serves as the loop's end
    // for gauges of different foot lengths.
    ASSERT_EQ(CK_GaugeFootStart(&g, 100000, &end, nullptr), CK_ErrNone);
    // Begins one frame before foot 0 frame 0, so the first frame passes as an ordinary step.
    CK_FeetFrames previous{0, -1, 0};
    for (int64_t frame = 0; frame < end; ++frame) {
      CK_FeetFrames ff{};
      ASSERT_EQ(CK_FrameToFeetFrames(&g, frame, &ff), CK_ErrNone);
      // Frames count up within a foot and restart at each new foot.
      const bool next =
          ff.feet == previous.feet && ff.frames == previous.frames + 1;
      // Together with the step within a foot, this rules out a skipped foot, a repeated label or a
      // foot starting at a frame other than 0.
      const bool newFoot = ff.feet == previous.feet + 1 && ff.frames == 0;
      ASSERT_TRUE(next || newFoot || frame == 0) << frame;
      // Starts at -1, which no frame in the loop equals, so a result that was never written can't
      // pass.
      int64_t back = -1;
      ASSERT_EQ(CK_FeetFramesToFrame(&g, &ff, &back), CK_ErrNone);
      ASSERT_EQ(back, frame);
      char text[CK_kFeetFramesTextMax];
      size_t length = 0;
      // The text goes through the negative side while the structure above covers the positive one.
      // Frame 0 is its own negative and must read back as 0.
      CK_FeetFramesText(&g, -frame, text, sizeof text, &length);
      ASSERT_EQ(CK_FeetFramesParse(&g, text, length, &back, nullptr),
                CK_ErrNone);
      ASSERT_EQ(back, -frame) << text;
      previous = ff;
    }
  }
}

// The offset names the first bad character or the start of the bad field, and after success it's
// the text's length. Too many feet is CK_ErrParseTooLarge, but too many frames, however large, is
// a field range error. At 64/3 a foot 432345564227567616 starts at exactly 2^63, one past
// INT64_MAX; the offset is 1 because the number follows the sign.
TEST(FeetFrames, ReaderRefusals) {
  const CK_Gauge g = CK_GAUGE_35MM_3PERF;
  const struct {
    const char* text;
    int32_t code;
    size_t offset;
  } cases[] = {
      {"", CK_ErrParseEmpty, 0},
      {"12", CK_ErrParseMalformed, 2},
      {"0001+", CK_ErrParseMalformed, 5},
      {"+-1+00", CK_ErrParseMalformed, 1},
      {"0001+08 ", CK_ErrParseMalformed, 7},
      {"0000+21", CK_ErrParseFieldRange, 5},  // foot 0 holds 21 frames
      {"0002+21", CK_ErrNone, 7},             // foot 2 holds 22
      {"0002+22", CK_ErrParseFieldRange, 5},
      {"99999999999999999999+00", CK_ErrParseTooLarge, 0},
      {"-432345564227567616+00", CK_ErrParseTooLarge, 1},
      {"0001+99999999999999999999", CK_ErrParseFieldRange, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t frame = 7;
    size_t offset = 99;
    EXPECT_EQ(
        CK_FeetFramesParse(&g, c.text, std::strlen(c.text), &frame, &offset),
        c.code);
    EXPECT_EQ(offset, c.offset);
  }
  // Nothing past the length is read: the text has no zero after it.
  const char unterminated[4] = {'1', '+', '0', '2'};
  int64_t frame = 0;
  EXPECT_EQ(CK_FeetFramesParse(&g, unterminated, sizeof unterminated, &frame,
                               nullptr),
            CK_ErrNone);
  // Foot 1 starts at frame 21, and two more make 23.
  EXPECT_EQ(frame, 23);
}

// Names are matched without regard to case, and a bare "35mm" or "65mm" stands for the 4-perf or
// 5-perf gauge. Ratios are reduced, so 128/6 becomes 64/3, and a whole number gets the denominator
// 1. A well-formed ratio with an unusable value is CK_ErrBadGauge, while text that can't be read
// is a parse error.
TEST(FeetFrames, GaugesFromRatiosAndNames) {
  const struct {
    const char* text;
    int32_t code;
    CK_Gauge gauge;
  } cases[] = {
      {"35mm", CK_ErrNone, CK_GAUGE_35MM_4PERF},
      {"35MM-3PERF", CK_ErrNone, CK_GAUGE_35MM_3PERF},
      {"16mm", CK_ErrNone, CK_GAUGE_16MM},
      {"65mm", CK_ErrNone, CK_GAUGE_65MM_5PERF},
      {"128/6", CK_ErrNone, {64, 3}},
      {"16", CK_ErrNone, {16, 1}},
      {"1/2", CK_ErrBadGauge, {}},  // a foot with no frame
      {"0", CK_ErrBadGauge, {}},
      {"16/0", CK_ErrBadGauge, {}},
      {"1000001", CK_ErrBadGauge, {}},
      {"99999999999", CK_ErrBadGauge, {}},
      {"16/", CK_ErrParseMalformed, {}},
      {"35 mm", CK_ErrParseMalformed, {}},
      {"", CK_ErrParseEmpty, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CK_Gauge g{7, 7};
    EXPECT_EQ(CK_GaugeParse(c.text, std::strlen(c.text), &g, nullptr), c.code);
    if (c.code == CK_ErrNone) {
      EXPECT_EQ(g.num, c.gauge.num);
      EXPECT_EQ(g.den, c.gauge.den);
    }
  }
  // Three quarters of a frame a foot would leave some feet with no frame. The conversion checks
  // the gauge itself, so a structure filled in by hand is refused just like parsed text.
  const CK_Gauge bad{3, 4};
  CK_FeetFrames ff{};
  EXPECT_EQ(CK_FrameToFeetFrames(&bad, 1, &ff), CK_ErrBadGauge);
  EXPECT_EQ(CK_FrameToFeetFrames(nullptr, 1, &ff), CK_ErrNullPointer);
  const CK_Gauge g = CK_GAUGE_16MM;
  // INT64_MIN has no positive counterpart in 64 bits, so its magnitude can't be split into feet
  // and frames.
  EXPECT_EQ(CK_FrameToFeetFrames(&g, INT64_MIN, &ff), CK_ErrOutOfRange);
  // A 16mm foot holds frames 0 to 39, so 40 is refused and not carried into the next foot.
  const CK_FeetFrames past{0, 40, 0};
  int64_t frame = 0;
  EXPECT_EQ(CK_FeetFramesToFrame(&g, &past, &frame), CK_ErrParseFieldRange);
  // INT64_MAX feet of 40 frames each lies far beyond 64 bits and is reported as out of range, not
  // wrapped.
  const CK_FeetFrames huge{INT64_MAX, 0, 0};
  EXPECT_EQ(CK_FeetFramesToFrame(&g, &huge, &frame), CK_ErrOutOfRange);
}

}  // namespace
