// The text of a frame's label, and of a label record.
#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"
#include "timecode/format.h"
#include "timecode/label_record.h"
#include "timecode/labels.h"
#include "timecode/text_writer.h"

namespace ck::timecode_internal {
namespace {

// The checks every writer makes before it forms a label.
int32_t CheckWriter(const CK_TimecodeFormat* format, const char* buffer,
                    size_t bufferSize) {
  const int32_t code = VerifyFormat(format);
  if (code != CK_ErrNone) return code;
  if (buffer == nullptr && bufferSize != 0) return CK_ErrNullPointer;
  return CK_ErrNone;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_TimecodeText(const CK_TimecodeFormat* format, int64_t frame,
                        char* buffer, size_t bufferSize, size_t* length) {
  using namespace ck::timecode_internal;
  const int32_t code = CheckWriter(format, buffer, bufferSize);
  if (code != CK_ErrNone) return code;
  return WithRule(*format, [&](const auto& rule) {
    Label label{};
    const int32_t status = FrameToLabel(*format, rule, frame, &label);
    if (status != CK_ErrNone) return status;
    char text[CK_kTimecodeTextMax];
    const size_t n = WriteLabel(TextSeparators(*format), rule, label, text);
    return Deliver(text, n, buffer, bufferSize, length);
  });
}

int32_t CK_TimecodeLabelText(const CK_TimecodeFormat* format,
                             const CK_TimecodeLabel* label, char* buffer,
                             size_t bufferSize, size_t* length) {
  using namespace ck::timecode_internal;
  const int32_t code = CheckWriter(format, buffer, bufferSize);
  if (code != CK_ErrNone) return code;
  if (label == nullptr) return CK_ErrNullPointer;
  return WithRule(*format, [&](const auto& rule) {
    Label read{};
    int32_t status = FromRecord(*format, rule, *label, &read);
    if (status != CK_ErrNone) return status;
    // Refused as CK_TimecodeLabelToFrame refuses it: skipped, a negative
    // the format does not show, or beyond the frame range.
    int64_t frame = 0;
    status = LabelToFrame(*format, rule, read, &frame);
    if (status != CK_ErrNone) return status;
    // With the 24-hour wrap, a negative label is written as its frame is:
    // the day before's label, without a sign.
    if (read.negative && !RunsOnHours(*format)) {
      status = FrameToLabel(*format, rule, frame, &read);
      if (status != CK_ErrNone) return status;
    }
    char text[CK_kTimecodeTextMax];
    const size_t n = WriteLabel(TextSeparators(*format), rule, read, text);
    return Deliver(text, n, buffer, bufferSize, length);
  });
}

}  // extern "C"
