// Internal: frames to labels and back, for every nominal rate.
//
// A label counts frames at the nominal rate F (format->fps): frame n of a
// non-drop timecode is label n, so its seconds are n / F. Drop-frame
// (SMPTE ST 12-1) skips the first D = F / 15 labels of every minute whose
// number is not divisible by ten, so ten minutes hold 600 F - 9 D frames:
// the block's first minute 60 F, each of the nine others 60 F - D, whose
// labels run from D to 60 F - 1.
//
// The rules come in two kinds with one interface, `fps`, `drop` and `day`
// (frames in 24 hours): FixedRule, whose members are constants so that
// every division by them compiles to a multiplication, for the nominal
// rates of the standard rates; and RuntimeRule, read from the format, for
// every other. WithRule picks one and calls the work with it.
//
// Labels are split from the magnitude of the frame number, never from a
// label count, so no frame number (|n| <= INT64_MAX) overflows; joining
// forms the label index in 64 bits while the hours are small and in 128
// bits beyond, and refuses a frame past INT64_MAX.
//
// The hot functions are always inlined: each exported function runs one of
// them per rule, and as calls they handed the label back through memory,
// read again at once in other widths, a store the processor cannot forward
// to the load (it cost half of a label's time).
#ifndef CK_SRC_TIMECODE_LABELS_H
#define CK_SRC_TIMECODE_LABELS_H

#include <cstdint>

#include "CK_Timecode.h"
#include "timecode/format.h"

namespace ck::timecode_internal {

// A label's magnitude and sign, as the engine computes it.
struct Label {
  uint64_t hours;
  uint32_t minutes;
  uint32_t seconds;
  uint32_t frames;
  bool negative;
};

template <uint32_t kFps, uint32_t kDrop>
struct FixedRule {
  static constexpr uint32_t fps = kFps;
  static constexpr uint32_t drop = kDrop;
  static constexpr uint32_t perMinute = 60 * kFps;
  static constexpr uint32_t perBlock = 600 * kFps - 9 * kDrop;
  static constexpr uint32_t day =
      kDrop == 0 ? 86400 * kFps : 144 * (600 * kFps - 9 * kDrop);
  static constexpr uint32_t frameDigits = kFps > 100 ? 3 : 2;
};

struct RuntimeRule {
  uint32_t fps;
  uint32_t drop;
  uint32_t perMinute;
  uint32_t perBlock;
  uint32_t day;
  uint32_t frameDigits;
};

inline RuntimeRule MakeRuntimeRule(const CK_TimecodeFormat& format) {
  return RuntimeRule{format.fps,
                     format.dropLabels,
                     60 * format.fps,
                     600 * format.fps - 9 * format.dropLabels,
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
        return work(FixedRule<24, 0>{});
      case 25:
        return work(FixedRule<25, 0>{});
      case 30:
        return work(FixedRule<30, 0>{});
      case 48:
        return work(FixedRule<48, 0>{});
      case 50:
        return work(FixedRule<50, 0>{});
      case 60:
        return work(FixedRule<60, 0>{});
      case 72:
        return work(FixedRule<72, 0>{});
      case 96:
        return work(FixedRule<96, 0>{});
      case 100:
        return work(FixedRule<100, 0>{});
      case 120:
        return work(FixedRule<120, 0>{});
      default:
        break;
    }
  } else {
    switch (format.fps) {
      case 30:
        return work(FixedRule<30, 2>{});
      case 60:
        return work(FixedRule<60, 4>{});
      case 120:
        return work(FixedRule<120, 8>{});
      default:
        break;
    }
  }
  return work(MakeRuntimeRule(format));
}

// The fields of the label of frame magnitude n, which lies in the first
// 2^32 frames (a wrapped day always does) or anywhere (Count = uint64_t).
template <typename Count, typename Rule>
[[gnu::always_inline]] inline Label SplitMagnitude(Count n, const Rule& rule) {
  Count totalMinutes = 0;
  uint32_t inMinute = 0;  // label within its minute: 0 to 60 F - 1
  if (rule.drop == 0) {
    totalMinutes = n / rule.perMinute;
    inMinute = static_cast<uint32_t>(n % rule.perMinute);
  } else {
    const Count blocks = n / rule.perBlock;
    uint32_t rest = static_cast<uint32_t>(n % rule.perBlock);
    totalMinutes = blocks * 10;
    if (rest >= rule.perMinute) {
      rest -= rule.perMinute;
      const uint32_t perLaterMinute = rule.perMinute - rule.drop;
      totalMinutes += 1 + rest / perLaterMinute;
      rest = rest % perLaterMinute + rule.drop;
    }
    inMinute = rest;
  }
  Label label{};
  label.hours = totalMinutes / 60;
  label.minutes = static_cast<uint32_t>(totalMinutes % 60);
  label.seconds = inMinute / rule.fps;
  label.frames = inMinute % rule.fps;
  return label;
}

// The label of frame under the format's range options, or a code:
// CK_ErrOutOfRange for INT64_MIN, CK_ErrNegative for a negative frame the
// format does not show.
template <typename Rule>
[[gnu::always_inline]] inline int32_t FrameToLabel(
    const CK_TimecodeFormat& format, const Rule& rule, int64_t frame,
    Label* label) {
  if (frame < 0) {
    if (frame == INT64_MIN) return CK_ErrOutOfRange;
    if (!AllowsNegative(format)) return CK_ErrNegative;
  }
  const auto bits = static_cast<uint64_t>(frame);
  const uint64_t magnitude = frame < 0 ? 0 - bits : bits;
  if (!RunsOnHours(format)) {
    *label = SplitMagnitude(static_cast<uint32_t>(magnitude % rule.day), rule);
  } else if (magnitude <= UINT32_MAX) {
    *label = SplitMagnitude(static_cast<uint32_t>(magnitude), rule);
  } else {
    *label = SplitMagnitude(magnitude, rule);
  }
  label->negative = frame < 0;
  return CK_ErrNone;
}

// Drop-frame has no label for the first D frames of each minute not
// divisible by ten.
template <typename Rule>
constexpr bool IsSkipped(const Rule& rule, uint32_t minutes, uint32_t seconds,
                         uint32_t frames) {
  return rule.drop != 0 && minutes % 10 != 0 && seconds == 0 &&
         frames < rule.drop;
}

// The frame magnitude of a label whose fields are in range, skipped or not:
// its index ((h * 60 + m) * 60 + s) * F + f less the labels skipped before
// it, D for each minute not divisible by ten. A skipped label gives the
// frame of the first label after it, less D - f. False when the frame lies
// beyond INT64_MAX.
template <typename Rule>
[[gnu::always_inline]] inline bool JoinMagnitude(const Rule& rule,
                                                 const Label& label,
                                                 uint64_t* frame) {
  // Below 2^40 hours, the index stays below 2^40 * 3600 * 1000 < 2^62.
  constexpr uint64_t kNarrowHours = uint64_t{1} << 40;
  if (label.hours < kNarrowHours) {
    const uint64_t minutes = label.hours * 60 + label.minutes;
    const uint64_t index =
        (minutes * 60 + label.seconds) * rule.fps + label.frames;
    const uint64_t skipped = rule.drop * (minutes - minutes / 10);
    *frame = index - skipped;
    return *frame <= INT64_MAX;
  }
  __extension__ typedef unsigned __int128 Wide;
  const Wide minutes = Wide{label.hours} * 60 + label.minutes;
  const Wide index = (minutes * 60 + label.seconds) * rule.fps + label.frames;
  const Wide skipped = Wide{rule.drop} * (minutes - minutes / 10);
  const Wide result = index - skipped;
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
  const auto value = static_cast<int64_t>(magnitude);
  *frame = label.negative ? -value : value;
  return CK_ErrNone;
}

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_LABELS_H
