// A timestamp's timecode label: its frame at the format's rate, written by
// the timecode interface itself; and labels both ways for many rows at
// once, in fixed-width cells: the arguments checked once, then the rows by
// the label engine under the format's rule, chosen once
// (timecode/rows.h).
#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "timecode/rows.h"

namespace {

// The checks both label arrays make before any row, in the order the
// header gives: nothing to do for count 0, then null pointers (pointers is
// whether every pointer the call needs is non-null), the format, and the
// cells' size. True when the rows are to be run; else *code is what the
// call returns.
bool StartRows(const CK_TimecodeFormat* format, bool pointers, size_t count,
               size_t cellSize, int32_t* code) {
  *code = CK_ErrNone;
  if (count == 0) return false;
  if (format == nullptr || !pointers) {
    *code = CK_ErrNullPointer;
  } else if (const int32_t valid = CK_TimecodeFormatCheck(format);
             valid != CK_ErrNone) {
    *code = valid;
  } else if (cellSize == 0 || count > SIZE_MAX / cellSize) {
    *code = CK_ErrOutOfRange;
  }
  return *code == CK_ErrNone;
}

}  // namespace

extern "C" {

int32_t CK_TimestampTimecodeText(const CK_TimecodeFormat* format,
                                 const CK_Timestamp* ts, int32_t rounding,
                                 char* buffer, size_t bufferSize,
                                 size_t* length) {
  if (format == nullptr || ts == nullptr ||
      (buffer == nullptr && bufferSize != 0)) {
    return CK_ErrNullPointer;
  }
  const int32_t valid = CK_TimecodeFormatCheck(format);
  if (valid != CK_ErrNone) return valid;
  int64_t frame = 0;
  const int32_t rc = CK_TimestampToFrame(ts, &format->rate, rounding, &frame);
  if (rc != CK_ErrNone) return rc;
  return CK_TimecodeText(format, frame, buffer, bufferSize, length);
}

int32_t CK_TimecodeTextArray(const CK_TimecodeFormat* format,
                             const int64_t* frames, size_t count, char* cells,
                             size_t cellSize, size_t* lengths, int32_t* codes) {
  int32_t code = CK_ErrNone;
  if (!StartRows(format,
                 frames != nullptr && cells != nullptr && codes != nullptr,
                 count, cellSize, &code)) {
    return code;
  }
  return ck::timecode_internal::WriteTextRows(*format, frames, count, cells,
                                              cellSize, lengths, codes);
}

int32_t CK_TimecodeParseArray(const CK_TimecodeFormat* format,
                              const char* cells, size_t cellSize,
                              const size_t* lengths, size_t count,
                              int64_t* frames, int32_t* codes,
                              size_t* offsets) {
  int32_t code = CK_ErrNone;
  if (!StartRows(format,
                 cells != nullptr && frames != nullptr && codes != nullptr,
                 count, cellSize, &code)) {
    return code;
  }
  return ck::timecode_internal::ReadTextRows(*format, cells, cellSize, lengths,
                                             count, frames, codes, offsets);
}

}  // extern "C"
