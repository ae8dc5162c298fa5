// The text of a frame's label, and of a label record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "timecode/format.h"
#include "timecode/label_record.h"
#include "timecode/labels.h"
#include "timecode/rows.h"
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

// Cells of at least this many bytes take every label and its zero: the
// label is written straight into the cell, over zeros.
constexpr size_t kRoomyCell = CK_kTimecodeTextMax;

// One row of WriteTextRows: the label of frame into cell as
// CK_TimecodeText writes it into a buffer of cellSize bytes, then zeros to
// the end of the cell (all zeros for a row that fails). Its code, and the
// text's length in *length (0 for a failed row).
// kRoomy is cellSize >= kRoomyCell.
template <bool kRoomy, typename Rule>
[[gnu::always_inline]] inline int32_t WriteRow(const CK_TimecodeFormat& format,
                                               const Rule& rule,
                                               const Separators& separators,
                                               int64_t frame, char* cell,
                                               size_t cellSize,
                                               size_t* length) {
  Label label{};
  const int32_t code = FrameToLabel(format, rule, frame, &label);
  if constexpr (kRoomy) {
    // Zeros first, then the text's bytes over them: wide stores, then
    // narrow ones, and nothing read back.
    std::memset(cell, 0, kRoomyCell);
    if (cellSize > kRoomyCell) {
      std::memset(cell + kRoomyCell, 0, cellSize - kRoomyCell);
    }
    *length = 0;
    if (code != CK_ErrNone) return code;
    *length = WriteLabel(separators, rule, label, cell);
    return CK_ErrNone;
  } else {
    // A narrow cell: the text in a zeroed array, of which the cell takes
    // its first cellSize bytes (fewer than the array's); a text that does
    // not fit is cut before a zero, as CK_TimecodeText cuts it.
    char text[kRoomyCell] = {};
    *length = 0;
    if (code != CK_ErrNone) {
      std::memcpy(cell, text, cellSize);
      return code;
    }
    const size_t n = WriteLabel(separators, rule, label, text);
    *length = n;
    std::memcpy(cell, text, cellSize);
    if (n < cellSize) return CK_ErrNone;
    cell[cellSize - 1] = '\0';
    return CK_ErrBufferTooSmall;
  }
}

// The rows, each by WriteRow; the first failed row's code.
template <bool kRoomy, typename Rule>
[[gnu::always_inline]] inline int32_t WriteRows(
    const CK_TimecodeFormat& format, const Rule& rule, const int64_t* frames,
    size_t count, char* cells, size_t cellSize, size_t* lengths,
    int32_t* codes) {
  const Separators separators = TextSeparators(format);
  int32_t first = CK_ErrNone;
  char* cell = cells;
  for (size_t i = 0; i < count; ++i, cell += cellSize) {
    size_t length = 0;
    const int32_t code = WriteRow<kRoomy>(format, rule, separators, frames[i],
                                          cell, cellSize, &length);
    if (lengths != nullptr) lengths[i] = length;
    codes[i] = code;
    if (first == CK_ErrNone) first = code;
  }
  return first;
}

}  // namespace

int32_t WriteTextRows(const CK_TimecodeFormat& format, const int64_t* frames,
                      size_t count, char* cells, size_t cellSize,
                      size_t* lengths, int32_t* codes) {
  // The cell's width chosen once, with the rule: one loop for each.
  return WithRule(format, [&](const auto& rule) {
    if (cellSize >= kRoomyCell) {
      return WriteRows<true>(format, rule, frames, count, cells, cellSize,
                             lengths, codes);
    }
    return WriteRows<false>(format, rule, frames, count, cells, cellSize,
                            lengths, codes);
  });
}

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
