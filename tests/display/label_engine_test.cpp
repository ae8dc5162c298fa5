// The label engine's split and join against the drop-frame rule's own
// conversions (drop_frame.h) and plain division: every frame of a day at
// each rule with constant divisors, the first block and a sample of two
// days at every multiple of 30 up to 990 fps made at run time, and
// magnitudes near 2^31, 2^62 and 2^63.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "labels/engine.h"

namespace {

using ck::labels_internal::FixedRule;
using ck::labels_internal::FramesToLabels;
using ck::labels_internal::JoinMagnitude;
using ck::labels_internal::Label;
using ck::labels_internal::LabelsToFrames;
using ck::labels_internal::MakeRuntimeRule;
using ck::labels_internal::RuntimeRule;
using ck::labels_internal::SplitMagnitude;

// The label of frame n by the definition: the label index, then whole
// seconds, minutes and hours.
template <typename Count, typename Rule>
Label Reference(Count n, const Rule& rule) {
  const Count labels = rule.dropFrame ? FramesToLabels<Count>(n, rule.drop) : n;
  const Count seconds = labels / rule.fps;
  const Count minutes = seconds / 60;
  Label label{};
  label.hours = minutes / 60;
  label.minutes = static_cast<uint32_t>(minutes % 60);
  label.seconds = static_cast<uint32_t>(seconds % 60);
  label.frames = static_cast<uint32_t>(labels % rule.fps);
  return label;
}

template <typename Count, typename Rule>
void ExpectSplit(Count n, const Rule& rule) {
  const Label want = Reference(n, rule);
  const Label got = SplitMagnitude(n, rule);
  ASSERT_EQ(got.hours, want.hours) << n << " at " << rule.fps;
  ASSERT_EQ(got.minutes, want.minutes) << n << " at " << rule.fps;
  ASSERT_EQ(got.seconds, want.seconds) << n << " at " << rule.fps;
  ASSERT_EQ(got.frames, want.frames) << n << " at " << rule.fps;
  // And back, by the rule's own LabelsToFrames.
  uint64_t frame = 0;
  ASSERT_TRUE(JoinMagnitude(rule, got, &frame));
  ASSERT_EQ(frame, uint64_t{n}) << n << " at " << rule.fps;
}

// Every frame of a day and the first blocks of the next.
template <typename Rule>
void ExpectEveryFrameOfADay(const Rule& rule) {
  for (uint32_t n = 0; n < rule.day + 3 * 600 * rule.fps; ++n) {
    ExpectSplit(n, rule);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(LabelEngine, EveryFrameOfADayAtTheConstantRules) {
  ExpectEveryFrameOfADay(FixedRule<30, true>{});
  ExpectEveryFrameOfADay(FixedRule<60, true>{});
  ExpectEveryFrameOfADay(FixedRule<120, true>{});
  ExpectEveryFrameOfADay(FixedRule<24, false>{});
  ExpectEveryFrameOfADay(FixedRule<25, false>{});
  ExpectEveryFrameOfADay(FixedRule<30, false>{});
  ExpectEveryFrameOfADay(FixedRule<60, false>{});
}

TEST(LabelEngine, EveryMultipleOfThirtyMadeAtRunTime) {
  for (uint32_t fps = 30; fps <= 990; fps += 30) {
    const RuntimeRule rule = MakeRuntimeRule(fps, true);
    // Every frame of the first block and its neighbour's first minute,
    // then a stride over two days.
    const auto perBlock = static_cast<uint32_t>(rule.drop.framesPerBlock);
    for (uint32_t n = 0; n < perBlock + 60 * fps; ++n) ExpectSplit(n, rule);
    for (uint32_t n = 0; n < 2 * rule.day; n += 1999) ExpectSplit(n, rule);
  }
}

TEST(LabelEngine, MagnitudesNearTwoToTheSixtyThree) {
  std::vector<uint64_t> magnitudes;
  for (uint64_t d = 0; d < 4000; ++d) {
    magnitudes.push_back(uint64_t{INT64_MAX} - d);
    magnitudes.push_back((uint64_t{1} << 31) + d);
    magnitudes.push_back((uint64_t{1} << 62) + d * 101);
  }
  for (const uint64_t n : magnitudes) {
    ExpectSplit(n, FixedRule<30, true>{});
    ExpectSplit(n, FixedRule<120, true>{});
    ExpectSplit(n, MakeRuntimeRule(240, true));
    ExpectSplit(n, MakeRuntimeRule(990, true));
    ExpectSplit(n, FixedRule<25, false>{});
    ExpectSplit(n, MakeRuntimeRule(1000, false));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
