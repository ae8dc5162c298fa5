// The drop-frame engine at every multiple of 30: the rules made from the
// definition, the skipped labels, and both directions at 120 and 240 fps
// and at the far end of 64 bits, where the C timecode interface uses it.
#include <gtest/gtest.h>

#include <cstdint>

#include "labels/drop_frame.h"

namespace {

using ck::labels_internal::DropFrameRule;
using ck::labels_internal::FindDropFrameRule;
using ck::labels_internal::FramesToLabels;
using ck::labels_internal::HasDropFrameRule;
using ck::labels_internal::IsSkippedLabel;
using ck::labels_internal::LabelIndex;
using ck::labels_internal::LabelsToFrames;
using ck::labels_internal::MakeDropFrameRule;

TEST(DropFrameRule, MadeRulesAreTheTableRows) {
  for (const int64_t fps : {30, 60, 120}) {
    const DropFrameRule* row = FindDropFrameRule(fps);
    ASSERT_NE(row, nullptr) << fps;
    const DropFrameRule made = MakeDropFrameRule(fps);
    EXPECT_EQ(made.skippedPerMinute, row->skippedPerMinute);
    EXPECT_EQ(made.framesPerBlock, row->framesPerBlock);
    EXPECT_EQ(made.framesPerOtherMinute, row->framesPerOtherMinute);
  }
  EXPECT_EQ(MakeDropFrameRule(240).skippedPerMinute, 16);
  EXPECT_EQ(MakeDropFrameRule(240).framesPerBlock, 143856);
  EXPECT_TRUE(HasDropFrameRule(90));
  EXPECT_FALSE(HasDropFrameRule(24));
  EXPECT_FALSE(HasDropFrameRule(0));
  EXPECT_FALSE(HasDropFrameRule(-30));
}

TEST(DropFrameRule, SkipsTheFirstLabelsOfMinutesNotDivisibleByTen) {
  const DropFrameRule r = MakeDropFrameRule(120);
  EXPECT_TRUE(IsSkippedLabel<int64_t>(1, 0, 0, r));
  EXPECT_TRUE(IsSkippedLabel<int64_t>(59, 0, 7, r));
  EXPECT_FALSE(IsSkippedLabel<int64_t>(1, 0, 8, r));
  EXPECT_FALSE(IsSkippedLabel<int64_t>(10, 0, 0, r));
  EXPECT_FALSE(IsSkippedLabel<int64_t>(1, 1, 0, r));
}

struct Boundary {
  int64_t frames;
  int64_t h, m, s, f;
};

TEST(DropFrameRule, BoundariesAtEveryMultipleOfThirty) {
  struct Case {
    int64_t fps;
    Boundary b;
  };
  const Case cases[] = {
      {120, {7199, 0, 0, 59, 119}},  {120, {7200, 0, 1, 0, 8}},
      {120, {71927, 0, 9, 59, 119}}, {120, {71928, 0, 10, 0, 0}},
      {120, {431568, 1, 0, 0, 0}},   {240, {14400, 0, 1, 0, 16}},
      {240, {143856, 0, 10, 0, 0}},  {90, {5400, 0, 1, 0, 6}},
      {90, {53946, 0, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    const DropFrameRule r = MakeDropFrameRule(c.fps);
    const int64_t label =
        LabelIndex<int64_t>(c.b.h, c.b.m, c.b.s, c.b.f, c.fps);
    EXPECT_EQ(FramesToLabels(c.b.frames, r), label)
        << c.fps << " " << c.b.frames;
    EXPECT_EQ(LabelsToFrames(label, r), c.b.frames) << c.fps;
  }
}

TEST(DropFrameRule, UnsignedMagnitudesUpToTwoToTheSixtyThree) {
  __extension__ typedef unsigned __int128 Wide;
  for (const int64_t fps : {30, 60, 120, 990}) {
    const DropFrameRule r = MakeDropFrameRule(fps);
    for (const uint64_t frames :
         {uint64_t{INT64_MAX}, uint64_t{INT64_MAX} - 1, uint64_t{1} << 62}) {
      const uint64_t labels = FramesToLabels<uint64_t>(frames, r);
      EXPECT_GT(labels, frames);
      EXPECT_EQ(static_cast<uint64_t>(LabelsToFrames<Wide>(labels, r)), frames)
          << fps;
      EXPECT_EQ(LabelsToFrames<uint64_t>(labels, r), frames) << fps;
    }
  }
}

}  // namespace
