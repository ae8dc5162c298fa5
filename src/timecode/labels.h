// Internal: frames to labels and back, for every nominal rate.
//
// A label counts frames at the nominal rate F (format->fps): frame n of a
// non-drop timecode is label n, so its seconds are n / F. Drop-frame
// (SMPTE ST 12-1) skips the first F / 15 labels of every minute whose
// number is not divisible by ten; the display's engine, display/drop_frame.h,
// converts between frames and label indices for both interfaces.
//
// The rules come in two kinds with one interface (`fps`, `dropFrame`, the
// DropFrameRule `drop`, `day` frames in 24 hours and `frameDigits`):
// FixedRule, whose members are constants so that every division by them
// compiles to a multiplication, for the nominal rates of the standard
// rates; and RuntimeRule, read from the format, for every other. WithRule
// picks one and calls the work with it.
//
// Labels are split from the magnitude of the frame number, which is below
// 2^63, so its label index (at most 0.2% more) fits 64 unsigned bits;
// joining forms the label index in 64 bits while the hours are small and
// in 128 bits beyond, and refuses a frame past INT64_MAX.
//
// The hot functions are always inlined: each exported function runs one of
// them per rule, and as calls they handed the label back through memory,
// read again at once in other widths, a store the processor cannot forward
// to the load (it cost half of a label's time).
#ifndef CK_SRC_TIMECODE_LABELS_H
#define CK_SRC_TIMECODE_LABELS_H

#include <cstdint>

#include "CK_Timecode.h"
#include "labels/drop_frame.h"
#include "timecode/format.h"

namespace ck::timecode_internal {

using labels_internal::DropFrameRule;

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
      kDropFrame ? *labels_internal::FindDropFrameRule(kFps) : DropFrameRule{};
  static constexpr auto day =
      static_cast<uint32_t>(labels_internal::FramesPerDay(kFps, kDropFrame));
  static constexpr uint32_t frameDigits = labels_internal::FrameDigits(kFps);
};

struct RuntimeRule {
  uint32_t fps;
  bool dropFrame;
  DropFrameRule drop;
  uint32_t day;
  uint32_t frameDigits;
};

inline RuntimeRule MakeRuntimeRule(const CK_TimecodeFormat& format) {
  const bool dropFrame = IsDropFrame(format);
  return RuntimeRule{format.fps, dropFrame,
                     dropFrame ? labels_internal::MakeDropFrameRule(format.fps)
                               : DropFrameRule{},
                     static_cast<uint32_t>(format.framesPerDay),
                     format.frameDigits};
}

// Calls work(rule) with the rule of format: a FixedRule for the nominal
// rates of the standard rates in their modes, a RuntimeRule otherwise.
template <typename Work>
decltype(auto) WithRule(const CK_TimecodeFormat& format, Work&& work) {
  if (format.dropLabels == 0) {
    switch (format.fps) {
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
    switch (format.fps) {
      case 30:
        return work(FixedRule<30, true>{});
      case 60:
        return work(FixedRule<60, true>{});
      case 120:
        return work(FixedRule<120, true>{});
      default:
        break;
    }
  }
  return work(MakeRuntimeRule(format));
}

// The fields of the label of frame magnitude n, in Count, an unsigned type
// that holds its label index (uint32_t below 2^31 frames, else uint64_t).
template <typename Count, typename Rule>
[[gnu::always_inline]] inline Label SplitMagnitude(Count n, const Rule& rule) {
  const Count labels =
      rule.dropFrame ? labels_internal::FramesToLabels<Count>(n, rule.drop) : n;
  const Count totalSeconds = labels / rule.fps;
  const Count totalMinutes = totalSeconds / 60;
  Label label{};
  label.hours = totalMinutes / 60;
  label.minutes = static_cast<uint32_t>(totalMinutes % 60);
  label.seconds = static_cast<uint32_t>(totalSeconds % 60);
  label.frames = static_cast<uint32_t>(labels % rule.fps);
  return label;
}

// The frame of a day that frame falls on, with the 24-hour wrap: a
// 24-hour clock both ways, so frame -1 is the day's last frame.
template <typename Rule>
[[gnu::always_inline]] inline uint32_t FrameOfDay(const Rule& rule,
                                                  int64_t frame) {
  const auto bits = static_cast<uint64_t>(frame);
  if (frame >= 0) return static_cast<uint32_t>(bits % rule.day);
  const auto back = static_cast<uint32_t>((0 - bits) % rule.day);
  return back == 0 ? 0 : rule.day - back;
}

// The label of frame under the format's range options, or a code:
// CK_ErrOutOfRange for INT64_MIN, CK_ErrNegative for a negative frame the
// format does not show. With the 24-hour wrap a label has no sign: a
// negative frame is a time of the day before.
template <typename Rule>
[[gnu::always_inline]] inline int32_t FrameToLabel(
    const CK_TimecodeFormat& format, const Rule& rule, int64_t frame,
    Label* label) {
  if (frame < 0) {
    if (frame == INT64_MIN) return CK_ErrOutOfRange;
    if (!AllowsNegative(format)) return CK_ErrNegative;
  }
  if (!RunsOnHours(format)) {
    *label = SplitMagnitude(FrameOfDay(rule, frame), rule);
    label->negative = false;
    return CK_ErrNone;
  }
  const auto bits = static_cast<uint64_t>(frame);
  const uint64_t magnitude = frame < 0 ? 0 - bits : bits;
  constexpr uint64_t kNarrow = uint64_t{1} << 31;  // label index < 2^32
  if (magnitude < kNarrow) {
    *label = SplitMagnitude(static_cast<uint32_t>(magnitude), rule);
  } else {
    *label = SplitMagnitude(magnitude, rule);
  }
  label->negative = frame < 0;
  return CK_ErrNone;
}

// The frame a label of magnitude `magnitude` (at most INT64_MAX) and sign
// names: minus the magnitude where hours run on; with the 24-hour wrap,
// where a magnitude is below a day, the clock counted back from midnight,
// so "-00:00:00:01" is the day's last frame, as frame -1 is written.
template <typename Rule>
[[gnu::always_inline]] inline int64_t SignedFrame(
    const CK_TimecodeFormat& format, const Rule& rule, bool negative,
    uint64_t magnitude) {
  const auto value = static_cast<int64_t>(magnitude);
  if (!negative || value == 0) return value;
  if (!RunsOnHours(format)) return static_cast<int64_t>(rule.day) - value;
  return -value;
}

// Drop-frame has no label for the first F / 15 frames of each minute not
// divisible by ten.
template <typename Rule>
constexpr bool IsSkipped(const Rule& rule, uint32_t minutes, uint32_t seconds,
                         uint32_t frames) {
  return rule.dropFrame && labels_internal::IsSkippedLabel<uint32_t>(
                               minutes, seconds, frames, rule.drop);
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
    const uint64_t index = labels_internal::LabelIndex<uint64_t>(
        label.hours, label.minutes, label.seconds, label.frames, rule.fps);
    *frame = rule.dropFrame
                 ? labels_internal::LabelsToFrames<uint64_t>(index, rule.drop)
                 : index;
    return *frame <= INT64_MAX;
  }
  __extension__ typedef unsigned __int128 Wide;
  const Wide index = labels_internal::LabelIndex<Wide>(
      label.hours, label.minutes, label.seconds, label.frames, rule.fps);
  const Wide result =
      rule.dropFrame ? labels_internal::LabelsToFrames<Wide>(index, rule.drop)
                     : index;
  if (result > INT64_MAX) return false;
  *frame = static_cast<uint64_t>(result);
  return true;
}

// Whether the fields are those of a label of the format (hours below 24
// unless hours run on; skipped labels pass).
template <typename Rule>
bool FieldsInRange(const CK_TimecodeFormat& format, const Rule& rule,
                   const Label& label) {
  return label.minutes < 60 && label.seconds < 60 && label.frames < rule.fps &&
         (RunsOnHours(format) || label.hours < 24);
}

// The frame a label in range names, or a code: CK_ErrParseNoSuchLabel,
// CK_ErrNegative, CK_ErrOutOfRange, in that order.
template <typename Rule>
[[gnu::always_inline]] inline int32_t LabelToFrame(
    const CK_TimecodeFormat& format, const Rule& rule, const Label& label,
    int64_t* frame) {
  if (IsSkipped(rule, label.minutes, label.seconds, label.frames)) {
    return CK_ErrParseNoSuchLabel;
  }
  uint64_t magnitude = 0;
  const bool fits = JoinMagnitude(rule, label, &magnitude);
  const bool zero = fits && magnitude == 0;
  if (label.negative && !zero && !AllowsNegative(format)) {
    return CK_ErrNegative;
  }
  if (!fits) return CK_ErrOutOfRange;
  *frame = SignedFrame(format, rule, label.negative, magnitude);
  return CK_ErrNone;
}

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_LABELS_H
