// Internal: frames to labels and back, for every nominal rate: the one
// engine under every face (the C timecode interface, its text, the word,
// and the display of CK.h).
//
// A label counts frames at the nominal rate F: frame n of a non-drop
// timecode is label n, so its seconds are n / F. Drop-frame (SMPTE ST
// 12-1) skips the first F / 15 labels of every minute whose number is not
// divisible by ten (drop_frame.h).
//
// The rules come in two kinds with one interface (`fps`, `dropFrame`, the
// DropFrameRule `drop`, `day` frames in 24 hours and `frameDigits`):
// FixedRule, whose members are constants so that every division by them
// compiles to a multiplication, for the nominal rates of the standard
// rates; and RuntimeRule, made at run time, for every other. WithRule
// picks one and calls the work with it.
//
// Labels are split from the magnitude of a frame number below 2^63, whose
// label index (at most 0.2% more) fits 64 unsigned bits; joining forms the
// label index in 64 bits while the hours are small and in 128 bits beyond,
// and refuses a frame past INT64_MAX. What a sign means, and whether hours
// wrap, is each face's: the engine works on magnitudes and days.
//
// The hot functions are always inlined: each exported function runs one of
// them per rule, and as calls they handed the label back through memory,
// read again at once in other widths, a store the processor cannot forward
// to the load (it cost half of a label's time).
#ifndef CK_SRC_LABELS_ENGINE_H
#define CK_SRC_LABELS_ENGINE_H

#include <cstdint>

#include "labels/drop_frame.h"

namespace ck::labels_internal {

// A label's magnitude and sign, as the engine computes it.
struct Label {
  uint64_t hours;
  uint32_t minutes;
  uint32_t seconds;
  uint32_t frames;
  bool negative;
};

template <uint32_t kFps, bool kDropFrame>
struct FixedRule {
  static constexpr uint32_t fps = kFps;
  static constexpr bool dropFrame = kDropFrame;
  static constexpr DropFrameRule drop =
      kDropFrame ? *FindDropFrameRule(kFps) : DropFrameRule{};
  static constexpr auto day =
      static_cast<uint32_t>(FramesPerDay(kFps, kDropFrame));
  static constexpr uint32_t frameDigits = FrameDigits(kFps);
};

struct RuntimeRule {
  uint32_t fps;
  bool dropFrame;
  DropFrameRule drop;
  uint32_t day;
  uint32_t frameDigits;
};

inline RuntimeRule MakeRuntimeRule(uint32_t fps, bool dropFrame) {
  return RuntimeRule{
      fps, dropFrame, dropFrame ? MakeDropFrameRule(fps) : DropFrameRule{},
      static_cast<uint32_t>(FramesPerDay(fps, dropFrame)), FrameDigits(fps)};
}

// Calls work(rule) with the rule of fps labels a second, drop-frame or
// not: a FixedRule for the nominal rates of the standard rates in their
// modes (and the display's timebases among them), a RuntimeRule otherwise.
// The one dispatch of every face: each division of the work by the rule's
// members is by a constant on the paths nearly every caller takes. Always
// inlined, with the work of each case, so that the caller's arguments stay
// in registers.
template <typename Work>
[[gnu::always_inline]] inline decltype(auto) WithRule(uint32_t fps,
                                                      bool dropFrame,
                                                      Work&& work) {
  if (!dropFrame) {
    switch (fps) {
      case 24:
        return work(FixedRule<24, false>{});
      case 25:
        return work(FixedRule<25, false>{});
      case 30:
        return work(FixedRule<30, false>{});
      case 48:
        return work(FixedRule<48, false>{});
      case 50:
        return work(FixedRule<50, false>{});
      case 60:
        return work(FixedRule<60, false>{});
      case 72:
        return work(FixedRule<72, false>{});
      case 96:
        return work(FixedRule<96, false>{});
      case 100:
        return work(FixedRule<100, false>{});
      case 120:
        return work(FixedRule<120, false>{});
      default:
        break;
    }
  } else {
    // 29.97 first: a test, not a chain of them.
    if (fps == 30) return work(FixedRule<30, true>{});
    switch (fps) {
      case 60:
        return work(FixedRule<60, true>{});
      case 120:
        return work(FixedRule<120, true>{});
      default:
        break;
    }
  }
  return work(MakeRuntimeRule(fps, dropFrame));
}

// The fields of the label of frame magnitude n, in Count, an unsigned type
// that holds its label index (uint32_t below 2^31 frames, else uint64_t).
//
// Drop-frame is split shallow, so that its multiplications run side by
// side: whole blocks of ten minutes, then the minute of the block and the
// labels into it (FramesToLabels and the split of its label in one step),
// then the hours and minutes of the blocks beside the seconds and frames:
// four divisions by constants in place of six.
template <typename Count, typename Rule>
[[gnu::always_inline]] inline Label SplitMagnitude(Count n, const Rule& rule) {
  const auto fps = static_cast<uint32_t>(rule.fps);
  if (rule.dropFrame) {
    // A block's first minute has all its labels (framesInFirstMinute of
    // them); each later one skips the first `skipped`: minute m >= 1 starts
    // at frame framesInFirstMinute + (m - 1) * perOther, its label
    // `skipped`, so the labels into the minute are r - m * perOther for
    // every m, 0 included.
    const auto perBlock = static_cast<Count>(rule.drop.framesPerBlock);
    const auto perOther = static_cast<uint32_t>(rule.drop.framesPerOtherMinute);
    const auto skipped = static_cast<uint32_t>(rule.drop.skippedPerMinute);
    const Count blocks = n / perBlock;
    const auto r = static_cast<uint32_t>(n - blocks * perBlock);
    const uint32_t minute = (r < skipped ? 0 : r - skipped) / perOther;
    const uint32_t intoMinute = r - minute * perOther;
    Label label{};
    label.hours = blocks / 6;
    label.minutes = static_cast<uint32_t>(blocks % 6) * 10 + minute;
    label.seconds = intoMinute / fps;
    label.frames = intoMinute % fps;
    return label;
  }
  const Count totalSeconds = n / fps;
  const Count totalMinutes = totalSeconds / 60;
  Label label{};
  label.hours = totalMinutes / 60;
  label.minutes = static_cast<uint32_t>(totalMinutes % 60);
  label.seconds = static_cast<uint32_t>(totalSeconds % 60);
  label.frames = static_cast<uint32_t>(n % fps);
  return label;
}

// The frame of a day that frame falls on, with the 24-hour wrap: a
// 24-hour clock both ways, so frame -1 is the day's last frame.
template <typename Rule>
[[gnu::always_inline]] inline uint32_t FrameOfDay(const Rule& rule,
                                                  int64_t frame) {
  const auto bits = static_cast<uint64_t>(frame);
  // Nearly every frame is within the day. (A day is never 0 frames; the
  // test says so to the static analyser, and costs nothing for the
  // constant rules.)
  if (bits < rule.day || rule.day == 0) return static_cast<uint32_t>(bits);
  if (frame >= 0) return static_cast<uint32_t>(bits % rule.day);
  const auto back = static_cast<uint32_t>((0 - bits) % rule.day);
  return back == 0 ? 0 : rule.day - back;
}

// Drop-frame has no label for the first F / 15 frames of each minute not
// divisible by ten.
template <typename Rule>
constexpr bool IsSkipped(const Rule& rule, uint32_t minutes, uint32_t seconds,
                         uint32_t frames) {
  return rule.dropFrame &&
         IsSkippedLabel<uint32_t>(minutes, seconds, frames, rule.drop);
}

// The labels skipped before a label of minute `minutes` (counted from 0:
// hours * 60 + minutes) whose seconds and frames are in range: those of
// every minute up to it whose number is not divisible by ten (a skipped
// label gives the frames just before its minute's first label, as
// LabelsToFrames does). The label's frame is its index less these: the
// LabelsToFrames of the index with one division, by ten. 0 without
// drop-frame.
template <typename Rule, typename Int>
[[gnu::always_inline]] inline Int SkippedBefore(const Rule& rule, Int minutes) {
  if (!rule.dropFrame) return 0;
  return static_cast<Int>(rule.drop.skippedPerMinute) *
         (minutes - minutes / 10);
}

// The frame magnitude of a label whose fields are in range: its label index
// less the labels skipped before it. A skipped label gives the frames just
// before its minute's first label. False when the frame lies beyond
// INT64_MAX.
template <typename Rule>
[[gnu::always_inline]] inline bool JoinMagnitude(const Rule& rule,
                                                 const Label& label,
                                                 uint64_t* frame) {
  // Below 2^40 hours, the index stays below 2^40 * 3600 * 1000 < 2^62.
  constexpr uint64_t kNarrowHours = uint64_t{1} << 40;
  if (label.hours < kNarrowHours) {
    // With one division (SkippedBefore). Out of range, the frame is some
    // number below the index, which the caller refuses.
    const uint64_t minutes = label.hours * 60 + label.minutes;
    const uint64_t index =
        (minutes * 60 + label.seconds) * rule.fps + label.frames;
    *frame = index - SkippedBefore(rule, minutes);
    return *frame <= INT64_MAX;
  }
  __extension__ typedef unsigned __int128 Wide;
  const Wide index = LabelIndex<Wide>(label.hours, label.minutes, label.seconds,
                                      label.frames, rule.fps);
  const Wide result =
      rule.dropFrame ? LabelsToFrames<Wide>(index, rule.drop) : index;
  if (result > INT64_MAX) return false;
  *frame = static_cast<uint64_t>(result);
  return true;
}

// The frame a label index of any sign stands for, fields not held to their
// ranges and skipped labels not refused (a skipped label gives the frames
// just before its minute's first label): the display's components, any
// 32-bit values. Indices of 0 to 2^32 - 1, nearly every one, take 32-bit
// arithmetic, where truncating division gives the same and takes fewer
// instructions.
template <typename Rule>
[[gnu::always_inline]] inline int64_t FramesOfLabelIndex(const Rule& rule,
                                                         int64_t labels) {
  if (!rule.dropFrame) return labels;
  if (labels >= 0 && labels <= UINT32_MAX) {
    return LabelsToFrames(static_cast<uint32_t>(labels), rule.drop);
  }
  return LabelsToFrames(labels, rule.drop);
}

}  // namespace ck::labels_internal

#endif  // CK_SRC_LABELS_ENGINE_H
