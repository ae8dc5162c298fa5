// Internal: drop-frame timecode labelling (SMPTE ST 12-1), the one rule
// every face of the library labels frames with.
//
// Drop-frame timecode counts frames of n x 29.97 frames per second (29.97,
// 59.94, 119.88 ...) but labels them as if there were fps = 30 n (30, 60,
// 120 ...) per second. To keep the labels in step with the clock, the first
// 2 * fps / 30 labels of every minute are skipped, except in minutes 0, 10,
// 20, 30, 40 and 50: ;00-;01 at 30, ;00-;03 at 60, ;00-;07 at 120. No frame
// is dropped; only labels are. Ten minutes are a block: its first minute
// has all its labels, the nine others lose theirs.
//
// Which rates have drop-frame (NtscMultiple), how many labels a second a
// rate counts (NominalFps), how many digits its frames take (FrameDigits)
// and how many frames a day holds (FramesPerDay) are decided here and
// nowhere else.
//
// Everything here reads one rule: the rows of kDropFrameRules for the
// nominal rates of the standard rates, and MakeDropFrameRule for any other
// multiple of 30, each checked at compile time against the definition
// above. A label is counted by LabelIndex; IsSkippedLabel says which labels
// do not exist (checked against the rows); FramesToLabels and
// LabelsToFrames convert between frames and labels. The conversions are
// templates on the integer type: 64-bit signed for the display, whose
// labels may be negative or out of range, 64-bit unsigned and 128-bit for
// the timecode interface's magnitudes up to 2^63, where no input of either
// direction overflows.
#ifndef CK_SRC_LABELS_DROP_FRAME_H
#define CK_SRC_LABELS_DROP_FRAME_H

#include <cstdint>

namespace ck::labels_internal {

// The whole n for which num/den frames per second is n * 30000/1001 (the
// NTSC rates media files carry) or exactly n * 2997/100 (the display's
// NTSC frames of exactly 1/29.97 s), or 0 for any other rate (den 0
// included). Drop-frame exists at these rates and nowhere else: it keeps
// labels counted at 30 n a second within a few parts per million of the
// clock, and at any other rate it would drift further than non-drop labels
// do (at 30.01 fps, 4.8 s an hour against 1.2 s). The terms of a 32-bit
// rate stay below 2^47.
constexpr uint64_t NtscMultiple(uint64_t num, uint64_t den) {
  if (den == 0) return 0;
  if (num * 1001 % (30000 * den) == 0) return num * 1001 / (30000 * den);
  if (num * 100 % (2997 * den) == 0) return num * 100 / (2997 * den);
  return 0;
}

constexpr bool HasDropFrame(uint64_t num, uint64_t den) {
  return NtscMultiple(num, den) != 0;
}

// Labels per second: 30 n at n x 29.97 frames per second, on either grid;
// else num/den rounded, halves up, floor((2 num + den) / (2 den)). The two
// agree up to n = 16; from n = 17 up (509.49 fps) the rounded rate would
// be 30 n - 1, and drop-frame counts 30 n. den is not 0.
constexpr uint64_t NominalFps(uint64_t num, uint64_t den) {
  const uint64_t ntsc = NtscMultiple(num, den);
  if (ntsc != 0) return 30 * ntsc;
  return (2 * num + den) / (2 * den);
}

// Digits of a label's frames field: two, three from 101 labels a second.
constexpr uint32_t FrameDigits(uint64_t fps) { return fps > 100 ? 3 : 2; }

struct DropFrameRule {
  int64_t fps;                   // labels per second: a multiple of 30
  int64_t labelsPerMinute;       // fps * 60
  int64_t labelsPerBlock;        // labels in ten minutes
  int64_t skippedPerMinute;      // labels skipped at a minute's start
  int64_t skippedPerBlock;       // nine minutes of a block skip labels
  int64_t framesPerBlock;        // frames in ten minutes
  int64_t framesInFirstMinute;   // a block's first minute skips nothing
  int64_t framesPerOtherMinute;  // each later minute of a block
};

// Whether fps labels per second have a drop-frame rule.
constexpr bool HasDropFrameRule(int64_t fps) {
  // Unsigned, the remainder by 30 is a multiplication and a subtraction.
  return fps > 0 && static_cast<uint64_t>(fps) % 30 == 0;
}

// The rule of fps labels per second, a multiple of 30, derived from the
// definition: 2 labels per 30 of fps skipped in nine minutes of ten.
constexpr DropFrameRule MakeDropFrameRule(int64_t fps) {
  const int64_t perMinute = fps * 60;
  const int64_t skipped = 2 * fps / 30;
  return DropFrameRule{
      fps,       perMinute,          perMinute * 10,
      skipped,   skipped * 9,        perMinute * 10 - skipped * 9,
      perMinute, perMinute - skipped};
}

// Frames in 24 hours of labels, 144 blocks of ten minutes: where labels
// wrap. Without drop-frame a block is 600 fps frames.
constexpr int64_t FramesPerDay(int64_t fps, bool dropFrame) {
  const int64_t perBlock =
      dropFrame ? MakeDropFrameRule(fps).framesPerBlock : 600 * fps;
  return 144 * perBlock;
}

// The rules of the nominal rates the standard rates label at, written out
// so that they can be read against the standard.
inline constexpr DropFrameRule kDropFrameRules[] = {
    {30, 1800, 18000, 2, 18, 17982, 1800, 1798},
    {60, 3600, 36000, 4, 36, 35964, 3600, 3596},
    {120, 7200, 72000, 8, 72, 71928, 7200, 7192},
};

constexpr bool IsConsistent(const DropFrameRule& r) {
  return HasDropFrameRule(r.fps) && r.skippedPerMinute * 15 == r.fps &&
         r.labelsPerMinute == r.fps * 60 &&
         r.labelsPerBlock == r.labelsPerMinute * 10 &&
         r.skippedPerBlock == r.skippedPerMinute * 9 &&
         r.framesPerBlock == r.labelsPerBlock - r.skippedPerBlock &&
         r.framesInFirstMinute == r.labelsPerMinute &&
         r.framesPerOtherMinute == r.labelsPerMinute - r.skippedPerMinute;
}

constexpr bool SameRule(const DropFrameRule& a, const DropFrameRule& b) {
  return a.fps == b.fps && a.labelsPerMinute == b.labelsPerMinute &&
         a.labelsPerBlock == b.labelsPerBlock &&
         a.skippedPerMinute == b.skippedPerMinute &&
         a.skippedPerBlock == b.skippedPerBlock &&
         a.framesPerBlock == b.framesPerBlock &&
         a.framesInFirstMinute == b.framesInFirstMinute &&
         a.framesPerOtherMinute == b.framesPerOtherMinute;
}

// The one lookup: the row for a drop-frame timecode of fps frames per
// second, or nullptr. Rates of other multiples of 30 make their rule with
// MakeDropFrameRule.
constexpr const DropFrameRule* FindDropFrameRule(int64_t fps) {
  for (const DropFrameRule& rule : kDropFrameRules) {
    if (rule.fps == fps) return &rule;
  }
  return nullptr;
}

// The index of the label hours:minutes:seconds;frames among all labels of
// fps per second, skipped ones included: ((h * 60 + m) * 60 + s) * fps + f.
// Int is wide enough for the caller's fields.
template <typename Int>
constexpr Int LabelIndex(Int hours, Int minutes, Int seconds, Int frames,
                         Int fps) {
  return ((hours * 60 + minutes) * 60 + seconds) * fps + frames;
}

// Whether drop-frame skips the label: one of the first skippedPerMinute
// frames of second 0 of a minute not divisible by ten.
template <typename Int>
constexpr bool IsSkippedLabel(Int minutes, Int seconds, Int frames,
                              const DropFrameRule& r) {
  return minutes % 10 != 0 && seconds == 0 &&
         frames < static_cast<Int>(r.skippedPerMinute);
}

// The label of frame `frames` (>= 0): the frames plus every label skipped
// before it.
template <typename Int>
constexpr Int FramesToLabels(Int frames, const DropFrameRule& r) {
  const auto perBlock = static_cast<Int>(r.framesPerBlock);
  const auto inFirstMinute = static_cast<Int>(r.framesInFirstMinute);
  const Int blocks = frames / perBlock;
  const Int intoBlock = frames % perBlock;
  Int labels = frames + static_cast<Int>(r.skippedPerBlock) * blocks;
  if (intoBlock >= inFirstMinute) {
    const Int laterMinutes = 1 + (intoBlock - inFirstMinute) /
                                     static_cast<Int>(r.framesPerOtherMinute);
    labels += static_cast<Int>(r.skippedPerMinute) * laterMinutes;
  }
  return labels;
}

// The frame a label stands for: the label minus every label skipped before
// it, the divisions truncating. A label that does not exist (;00 or ;01 of
// a dropping minute at 30) is not rejected: it gives the frames just before
// the minute's first real label. Negative labels are taken as they come.
template <typename Int>
constexpr Int LabelsToFrames(Int labels, const DropFrameRule& r) {
  const auto perBlock = static_cast<Int>(r.labelsPerBlock);
  return labels - static_cast<Int>(r.skippedPerBlock) * (labels / perBlock) -
         static_cast<Int>(r.skippedPerMinute) *
             ((labels % perBlock) / static_cast<Int>(r.labelsPerMinute));
}

// The labels IsSkippedLabel skips in one block, counted label by label:
// the table's skippedPerBlock, and every other label has its frame.
constexpr bool SkipsWhatTheRuleSays(const DropFrameRule& r) {
  int64_t skipped = 0;
  for (int64_t minute = 0; minute < 10; ++minute) {
    for (int64_t frame = 0; frame < r.fps; ++frame) {
      if (IsSkippedLabel<int64_t>(minute, 0, frame, r)) ++skipped;
      if (IsSkippedLabel<int64_t>(minute, 1, frame, r)) return false;
    }
  }
  // The first label after a skipped run is the frame that follows the last
  // one before it, in both directions.
  const int64_t firstKept =
      LabelIndex<int64_t>(0, 1, 0, r.skippedPerMinute, r.fps);
  return skipped == r.skippedPerBlock &&
         FramesToLabels<int64_t>(r.framesInFirstMinute, r) == firstKept &&
         LabelsToFrames<int64_t>(firstKept, r) == r.framesInFirstMinute &&
         FramesToLabels<int64_t>(r.framesPerBlock, r) == r.labelsPerBlock;
}

constexpr bool CheckRow(const DropFrameRule& r) {
  return IsConsistent(r) && SameRule(r, MakeDropFrameRule(r.fps)) &&
         SkipsWhatTheRuleSays(r);
}
static_assert(CheckRow(kDropFrameRules[0]));
static_assert(CheckRow(kDropFrameRules[1]));
static_assert(CheckRow(kDropFrameRules[2]));

// Every multiple of 30 up to the fastest timecode rate (1000 fps) makes a
// consistent rule.
constexpr bool EveryMadeRuleIsConsistent() {
  for (int64_t fps = 30; fps <= 1000; fps += 30) {
    const DropFrameRule r = MakeDropFrameRule(fps);
    if (!IsConsistent(r) ||
        FramesToLabels<int64_t>(r.framesPerBlock, r) != r.labelsPerBlock) {
      return false;
    }
  }
  return true;
}
static_assert(EveryMadeRuleIsConsistent());

static_assert(HasDropFrame(30000, 1001) && HasDropFrame(60000, 1001) &&
              HasDropFrame(120000, 1001) && HasDropFrame(2997, 100) &&
              !HasDropFrame(30, 1) && !HasDropFrame(24000, 1001) &&
              !HasDropFrame(3001, 100) && !HasDropFrame(59, 2));
static_assert(NominalFps(510000, 1001) == 510 && NominalFps(509, 1) == 509 &&
              NominalFps(24000, 1001) == 24 && NominalFps(49, 2) == 25);
static_assert(FramesPerDay(30, true) == 2589408 &&
              FramesPerDay(30, false) == 2592000);

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_DROP_FRAME_H
