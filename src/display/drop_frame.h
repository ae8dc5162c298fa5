// Internal: drop-frame timecode labelling (SMPTE ST 12-1).
//
// Drop-frame timecode counts frames of exactly 1/29.97 (or 1/59.94) second
// but labels them as if there were 30 (60) per second. To keep the labels
// in step with the clock, the first 2 (4) labels of every minute are
// skipped, except in minutes 0, 10, 20, 30, 40 and 50. No frame is dropped;
// only labels are. Ten minutes are a block: its first minute has all its
// labels, the nine others lose theirs.
//
// Both directions use the one table below. Frame counts and labels are
// 64-bit, so no input of either direction overflows.
#ifndef CK_SRC_DISPLAY_DROP_FRAME_H
#define CK_SRC_DISPLAY_DROP_FRAME_H

#include <cstdint>

namespace ck::display_internal {

struct DropFrameRule {
  int64_t fps;                   // labels per second: 30 or 60
  int64_t labelsPerMinute;       // fps * 60
  int64_t labelsPerBlock;        // labels in ten minutes
  int64_t skippedPerMinute;      // labels skipped at a minute's start
  int64_t skippedPerBlock;       // nine minutes of a block skip labels
  int64_t framesPerBlock;        // frames in ten minutes
  int64_t framesInFirstMinute;   // a block's first minute skips nothing
  int64_t framesPerOtherMinute;  // each later minute of a block
};

inline constexpr DropFrameRule kDropFrameRules[] = {
    {30, 1800, 18000, 2, 18, 17982, 1800, 1798},
    {60, 3600, 36000, 4, 36, 35964, 3600, 3596},
};

constexpr bool IsConsistent(const DropFrameRule& r) {
  return r.labelsPerMinute == r.fps * 60 &&
         r.labelsPerBlock == r.labelsPerMinute * 10 &&
         r.skippedPerBlock == r.skippedPerMinute * 9 &&
         r.framesPerBlock == r.labelsPerBlock - r.skippedPerBlock &&
         r.framesInFirstMinute == r.labelsPerMinute &&
         r.framesPerOtherMinute == r.labelsPerMinute - r.skippedPerMinute;
}
static_assert(IsConsistent(kDropFrameRules[0]));
static_assert(IsConsistent(kDropFrameRules[1]));

// The rule for a drop-frame timecode of fps frames per second, or nullptr
// (only 30 and 60 drop labels).
constexpr const DropFrameRule* FindDropFrameRule(int64_t fps) {
  for (const DropFrameRule& rule : kDropFrameRules) {
    if (rule.fps == fps) return &rule;
  }
  return nullptr;
}

// The label of frame `frames` (>= 0): the frames plus every label skipped
// before it.
constexpr int64_t FramesToLabels(int64_t frames, const DropFrameRule& r) {
  const int64_t blocks = frames / r.framesPerBlock;
  const int64_t intoBlock = frames % r.framesPerBlock;
  int64_t labels = frames + r.skippedPerBlock * blocks;
  if (intoBlock >= r.framesInFirstMinute) {
    const int64_t laterMinutes =
        1 + (intoBlock - r.framesInFirstMinute) / r.framesPerOtherMinute;
    labels += r.skippedPerMinute * laterMinutes;
  }
  return labels;
}

// The frame a label stands for: the label minus every label skipped before
// it, the divisions truncating. A label that does not exist (;00 or ;01 of
// a dropping minute at 30) is not rejected: it gives the frames just before
// the minute's first real label. Negative labels are taken as they come.
constexpr int64_t LabelsToFrames(int64_t labels, const DropFrameRule& r) {
  return labels - r.skippedPerBlock * (labels / r.labelsPerBlock) -
         r.skippedPerMinute * ((labels % r.labelsPerBlock) / r.labelsPerMinute);
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_DROP_FRAME_H
