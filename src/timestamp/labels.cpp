// A timestamp's timecode label: its frame at the format's rate, written by
// the timecode interface itself; and labels both ways for many rows at
// once, in fixed-width cells.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "CK_Timestamp.h"

namespace {

// A cell's text: up to its first zero byte, or all of it.
size_t CellLength(const char* cell, size_t cellSize) {
  const void* zero = std::memchr(cell, 0, cellSize);
  return zero == nullptr
             ? cellSize
             : static_cast<size_t>(static_cast<const char*>(zero) - cell);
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
  if (count == 0) return CK_ErrNone;
  if (format == nullptr || frames == nullptr || cells == nullptr ||
      codes == nullptr) {
    return CK_ErrNullPointer;
  }
  const int32_t valid = CK_TimecodeFormatCheck(format);
  if (valid != CK_ErrNone) return valid;
  if (cellSize == 0 || count > SIZE_MAX / cellSize) return CK_ErrOutOfRange;
  int32_t first = CK_ErrNone;
  for (size_t i = 0; i < count; ++i) {
    char* cell = cells + i * cellSize;
    size_t length = 0;
    const int32_t code =
        CK_TimecodeText(format, frames[i], cell, cellSize, &length);
    const bool written = code == CK_ErrNone || code == CK_ErrBufferTooSmall;
    // The rest of the cell, or all of it for a row not written: zeros.
    const size_t used = written ? (length < cellSize ? length : cellSize) : 0;
    std::memset(cell + used, 0, cellSize - used);
    if (lengths != nullptr) lengths[i] = written ? length : 0;
    codes[i] = code;
    if (code != CK_ErrNone && first == CK_ErrNone) first = code;
  }
  return first;
}

int32_t CK_TimecodeParseArray(const CK_TimecodeFormat* format,
                              const char* cells, size_t cellSize,
                              const size_t* lengths, size_t count,
                              int64_t* frames, int32_t* codes,
                              size_t* offsets) {
  if (count == 0) return CK_ErrNone;
  if (format == nullptr || cells == nullptr || frames == nullptr ||
      codes == nullptr) {
    return CK_ErrNullPointer;
  }
  const int32_t valid = CK_TimecodeFormatCheck(format);
  if (valid != CK_ErrNone) return valid;
  if (cellSize == 0 || count > SIZE_MAX / cellSize) return CK_ErrOutOfRange;
  int32_t first = CK_ErrNone;
  for (size_t i = 0; i < count; ++i) {
    const char* cell = cells + i * cellSize;
    int32_t code = CK_ErrNone;
    size_t offset = 0;
    if (lengths != nullptr && lengths[i] > cellSize) {
      code = CK_ErrOutOfRange;
    } else {
      const size_t length =
          lengths != nullptr ? lengths[i] : CellLength(cell, cellSize);
      code = CK_TimecodeParse(format, cell, length, &frames[i], &offset);
    }
    codes[i] = code;
    if (offsets != nullptr) offsets[i] = offset;
    if (code != CK_ErrNone && first == CK_ErrNone) first = code;
  }
  return first;
}

}  // extern "C"
