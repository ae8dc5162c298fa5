// Internal: labels both ways for many rows at once, in fixed-width cells,
// the format's rule chosen once for all of them. The arrays of
// CK_Timestamp.h run on these after checking their arguments; each row's
// results are those of the single call (CK_TimecodeText, CK_TimecodeParse)
// on the row.
#ifndef CK_SRC_TIMECODE_ROWS_H
#define CK_SRC_TIMECODE_ROWS_H

#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"

namespace ck::timecode_internal {

// The rows of CK_TimecodeTextArray: format is valid, frames, cells and
// codes hold count rows (count * cellSize bytes of cells, cellSize >= 1),
// lengths may be null. Returns CK_ErrNone or the first row's code.
int32_t WriteTextRows(const CK_TimecodeFormat& format, const int64_t* frames,
                      size_t count, char* cells, size_t cellSize,
                      size_t* lengths, int32_t* codes);

// The rows of CK_TimecodeParseArray, its arguments as checked there
// (offsets and lengths may be null). Returns CK_ErrNone or the first
// row's code.
int32_t ReadTextRows(const CK_TimecodeFormat& format, const char* cells,
                     size_t cellSize, const size_t* lengths, size_t count,
                     int64_t* frames, int32_t* codes, size_t* offsets);

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_ROWS_H
