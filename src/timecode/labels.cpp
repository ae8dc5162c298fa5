// Frames to labels and back, and stepping between valid labels.
#include <cstdint>

#include "CK_Timecode.h"
#include "timecode/format.h"
#include "timecode/label_record.h"
#include "timecode/labels.h"

namespace ck::timecode_internal {
namespace {

// The frame a step from *record lands on, before it is labelled: the next
// (or previous) frame of a valid label; for a label drop-frame skips, the
// first frame after it (or the last before it).
template <typename Rule>
int32_t StepFrame(const CK_TimecodeFormat& format, const Rule& rule,
                  const CK_TimecodeLabel& record, bool forward,
                  int64_t* frame) {
  Label label{};
  int32_t code = FromRecord(format, rule, record, &label);
  if (code != CK_ErrNone) return code;
  const bool skipped =
      IsSkipped(rule, label.minutes, label.seconds, label.frames);
  // A skipped label stands between the frames of the minute's first label,
  // c (its frames field raised to the first kept label), and the frame
  // before c. Negative labels run the other way: between -c and -c + 1.
  if (skipped) label.frames = static_cast<uint32_t>(rule.drop.skippedPerMinute);
  int64_t at = 0;
  code = LabelToFrame(format, rule, label, &at);
  if (code != CK_ErrNone) return code;
  int64_t step = forward ? 1 : -1;
  if (skipped && (forward != label.negative)) step = 0;
  if (at == (forward ? INT64_MAX : -INT64_MAX)) {
    if (step != 0) return CK_ErrOutOfRange;
  }
  at += step;
  // Before frame 0, with the 24-hour wrap: the last frame of the day
  // before (FrameToLabel wraps a negative frame itself where the format
  // allows negatives). With hours running on, only where negatives are
  // shown.
  if (at < 0 && !AllowsNegative(format)) {
    if (RunsOnHours(format)) return CK_ErrNegative;
    at += static_cast<int64_t>(rule.day);
  }
  *frame = at;
  return CK_ErrNone;
}

template <typename Rule>
int32_t Step(const CK_TimecodeFormat& format, const Rule& rule,
             const CK_TimecodeLabel& record, bool forward,
             CK_TimecodeLabel* result) {
  int64_t frame = 0;
  int32_t code = StepFrame(format, rule, record, forward, &frame);
  if (code != CK_ErrNone) return code;
  Label label{};
  code = FrameToLabel(format, rule, frame, &label);
  if (code == CK_ErrNone) *result = ToRecord(label);
  return code;
}

int32_t StepLabel(const CK_TimecodeFormat* format,
                  const CK_TimecodeLabel* label, bool forward,
                  CK_TimecodeLabel* result) {
  const int32_t code = VerifyFormat(format);
  if (code != CK_ErrNone) return code;
  if (label == nullptr || result == nullptr) return CK_ErrNullPointer;
  const CK_TimecodeLabel given = *label;
  return WithRule(*format, [&](const auto& rule) {
    return Step(*format, rule, given, forward, result);
  });
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_TimecodeFrameToLabel(const CK_TimecodeFormat* format, int64_t frame,
                                CK_TimecodeLabel* label) {
  using namespace ck::timecode_internal;
  const int32_t code = VerifyFormat(format);
  if (code != CK_ErrNone) return code;
  if (label == nullptr) return CK_ErrNullPointer;
  return WithRule(*format, [&](const auto& rule) {
    Label result{};
    const int32_t status = FrameToLabel(*format, rule, frame, &result);
    if (status == CK_ErrNone) *label = ToRecord(result);
    return status;
  });
}

int32_t CK_TimecodeLabelToFrame(const CK_TimecodeFormat* format,
                                const CK_TimecodeLabel* label, int64_t* frame) {
  using namespace ck::timecode_internal;
  const int32_t code = VerifyFormat(format);
  if (code != CK_ErrNone) return code;
  if (label == nullptr || frame == nullptr) return CK_ErrNullPointer;
  return WithRule(*format, [&](const auto& rule) {
    Label read{};
    const int32_t status = FromRecord(*format, rule, *label, &read);
    if (status != CK_ErrNone) return status;
    return LabelToFrame(*format, rule, read, frame);
  });
}

int32_t CK_TimecodeNextLabel(const CK_TimecodeFormat* format,
                             const CK_TimecodeLabel* label,
                             CK_TimecodeLabel* next) {
  return ck::timecode_internal::StepLabel(format, label, true, next);
}

int32_t CK_TimecodePreviousLabel(const CK_TimecodeFormat* format,
                                 const CK_TimecodeLabel* label,
                                 CK_TimecodeLabel* previous) {
  return ck::timecode_internal::StepLabel(format, label, false, previous);
}

}  // extern "C"
