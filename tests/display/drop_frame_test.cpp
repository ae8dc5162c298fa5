// Drop-frame labelling (SMPTE ST 12-1): frames to labels and back, grouped
// by the boundary they test, and the labels of a whole day.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "labels/drop_frame.h"

namespace {

using ck::labels_internal::DropFrameRule;
using ck::labels_internal::FindDropFrameRule;
using ck::labels_internal::FramesToLabels;
using ck::labels_internal::LabelsToFrames;

// The rule of a drop-frame rate; the tests only ask for 30 and 60.
const DropFrameRule& Rule(int64_t fps) {
  const DropFrameRule* rule = FindDropFrameRule(fps);
  if (rule == nullptr) std::abort();
  return *rule;
}

// hours:minutes:seconds;frames as a label count.
int64_t Label(int64_t fps, int64_t h, int64_t m, int64_t s, int64_t f) {
  return ((h * 60 + m) * 60 + s) * fps + f;
}

struct Boundary {
  int64_t frames;
  int64_t h, m, s, f;
};

void ExpectBothDirections(int64_t fps, const Boundary& b) {
  SCOPED_TRACE(testing::Message() << fps << " fps, frame " << b.frames);
  const int64_t label = Label(fps, b.h, b.m, b.s, b.f);
  EXPECT_EQ(FramesToLabels(b.frames, Rule(fps)), label);
  EXPECT_EQ(LabelsToFrames(label, Rule(fps)), b.frames);
}

TEST(DropFrame, OnlyThirtyAndSixtyDropLabels) {
  EXPECT_NE(FindDropFrameRule(30), nullptr);
  EXPECT_NE(FindDropFrameRule(60), nullptr);
  EXPECT_EQ(FindDropFrameRule(24), nullptr);
  EXPECT_EQ(FindDropFrameRule(25), nullptr);
}

TEST(DropFrame, FirstMinuteSkipsTheFirstLabelsOfMinuteOne) {
  for (const Boundary& b :
       {Boundary{0, 0, 0, 0, 0}, Boundary{1799, 0, 0, 59, 29},
        Boundary{1800, 0, 1, 0, 2}, Boundary{1801, 0, 1, 0, 3},
        Boundary{3597, 0, 1, 59, 29}, Boundary{3598, 0, 2, 0, 2}}) {
    ExpectBothDirections(30, b);
  }
  for (const Boundary& b :
       {Boundary{3599, 0, 0, 59, 59}, Boundary{3600, 0, 1, 0, 4},
        Boundary{7195, 0, 1, 59, 59}, Boundary{7196, 0, 2, 0, 4}}) {
    ExpectBothDirections(60, b);
  }
}

TEST(DropFrame, TenthMinuteKeepsEveryLabel) {
  for (const Boundary& b :
       {Boundary{17981, 0, 9, 59, 29}, Boundary{17982, 0, 10, 0, 0},
        Boundary{17983, 0, 10, 0, 1}, Boundary{19781, 0, 10, 59, 29},
        Boundary{19782, 0, 11, 0, 2}}) {
    ExpectBothDirections(30, b);
  }
  for (const Boundary& b :
       {Boundary{35963, 0, 9, 59, 59}, Boundary{35964, 0, 10, 0, 0},
        Boundary{39563, 0, 10, 59, 59}, Boundary{39564, 0, 11, 0, 4}}) {
    ExpectBothDirections(60, b);
  }
}

TEST(DropFrame, HourIsExactlyItsNominalLabels) {
  for (const Boundary& b :
       {Boundary{107891, 0, 59, 59, 29}, Boundary{107892, 1, 0, 0, 0},
        Boundary{2589407, 23, 59, 59, 29}, Boundary{2589408, 24, 0, 0, 0}}) {
    ExpectBothDirections(30, b);
  }
  for (const Boundary& b :
       {Boundary{215783, 0, 59, 59, 59}, Boundary{215784, 1, 0, 0, 0},
        Boundary{5178816, 24, 0, 0, 0}}) {
    ExpectBothDirections(60, b);
  }
}

TEST(DropFrame, SkippedLabelsReadBackAsTheFramesBeforeTheMinute) {
  EXPECT_EQ(LabelsToFrames(Label(30, 0, 1, 0, 0), Rule(30)), 1798);
  EXPECT_EQ(LabelsToFrames(Label(30, 0, 1, 0, 1), Rule(30)), 1799);
  EXPECT_EQ(LabelsToFrames(Label(60, 0, 1, 0, 0), Rule(60)), 3596);
  EXPECT_EQ(LabelsToFrames(Label(60, 0, 1, 0, 3), Rule(60)), 3599);
}

// Every frame of a day gets the next label that exists, and reads back.
TEST(DropFrame, DayOfLabelsSkipsExactlyTheDroppedLabels) {
  for (const int64_t fps : {30, 60}) {
    const DropFrameRule& rule = Rule(fps);
    const int64_t skipped = rule.skippedPerMinute;
    int64_t previous = -1;
    const int64_t day = rule.framesPerBlock * 24 * 6;
    for (int64_t n = 0; n < day; ++n) {
      const int64_t label = FramesToLabels(n, rule);
      const int64_t minute = label / rule.labelsPerMinute;
      const bool dropping = minute % 10 != 0;
      const bool atMinuteStart =
          dropping && label % rule.labelsPerMinute == skipped;
      ASSERT_EQ(label - previous, atMinuteStart ? skipped + 1 : 1) << n;
      ASSERT_EQ(LabelsToFrames(label, rule), n) << n;
      previous = label;
    }
    EXPECT_EQ(FramesToLabels(day, rule), fps * 24 * 3600);
  }
}

TEST(DropFrame, ExtremeLabelsDoNotOverflow) {
  const int64_t huge = int64_t{INT32_MAX} * 3600 * 100;
  EXPECT_EQ(LabelsToFrames(huge, Rule(30)) + LabelsToFrames(-huge, Rule(30)),
            0);
  EXPECT_EQ(FramesToLabels(int64_t{1} << 31, Rule(60)),
            (int64_t{1} << 31) + 36 * ((int64_t{1} << 31) / 35964) +
                4 * ((((int64_t{1} << 31) % 35964) - 4) / 3596));
}

}  // namespace
