// Internal: the label engine (labels/engine.h) under a timecode format's
// options: which rule a format labels with, its range options (hours that
// wrap as a 24-hour clock both ways, or run on with a sign; negatives
// shown or refused), and the frame a label names under them.
#ifndef CK_SRC_TIMECODE_LABELS_H
#define CK_SRC_TIMECODE_LABELS_H

#include <cstdint>

#include "CK_Timecode.h"
#include "labels/engine.h"
#include "timecode/format.h"

namespace ck::timecode_internal {

using labels_internal::DropFrameRule;
using labels_internal::FrameOfDay;
using labels_internal::IsSkipped;
using labels_internal::JoinMagnitude;
using labels_internal::Label;
using labels_internal::SplitMagnitude;

// Calls work(rule) with the rule of format's labels (labels/engine.h).
template <typename Work>
[[gnu::always_inline]] inline decltype(auto) WithRule(
    const CK_TimecodeFormat& format, Work&& work) {
  return labels_internal::WithRule(format.fps, IsDropFrame(format),
                                   static_cast<Work&&>(work));
}

// The label of a magnitude from 2^31 frames up, hours running on: out of
// line, so that the 64-bit split does not hold registers in every call.
template <typename Rule>
[[gnu::noinline, gnu::cold]] Label SplitWide(uint64_t magnitude,
                                             const Rule& rule) {
  return SplitMagnitude(magnitude, rule);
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
    *label = SplitWide(magnitude, rule);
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
