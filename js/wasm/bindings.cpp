// The exports of the WebAssembly module besides the C interface itself:
// the arena, and the calls JavaScript cannot make directly or well.
//
// JavaScript calls most of CK_Timecode.h, CK_FeetFrames.h,
// CK_TimecodeWord.h and CK.h directly, with pointers into the arena
// (arena.h). These add the rest: the calls that take a
// 64-bit frame by value, which read it from the arena so that a JavaScript
// number needs no BigInt on the way in, and the array calls, which loop
// here over a chunk of frames or texts so that a million labels cost one
// crossing per chunk rather than per label. The array calls of
// CK_Timestamp.h do the per-row work; these only turn JavaScript numbers
// into frames and lay the rows out as JavaScript reads them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "CK_Timestamp.h"
#include "arena.h"

namespace ck::js_internal {
namespace {

Arena gArena;

// 2^53 - 1: the largest whole number a double holds with its neighbours,
// as JavaScript's Number.MAX_SAFE_INTEGER. A frame passed as a double must
// lie within it, as a frame passed as a JavaScript number must; beyond it
// frames travel as int64 (BigInt).
constexpr double kSafeInteger = 9007199254740991.0;

// Converts a double that holds a safe integer.
bool SafeToInt64(double value, int64_t* out) {
  if (!(value >= -kSafeInteger && value <= kSafeInteger)) return false;  // NaN
  if (std::trunc(value) != value) return false;
  *out = static_cast<int64_t>(value);
  return true;
}

// Converts a double that holds a whole number of int32 range.
bool WholeToInt32(double value, int32_t* out) {
  if (!(value >= INT32_MIN && value <= INT32_MAX)) return false;
  if (std::trunc(value) != value) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// Records the first failure of an array call and returns its index.
uint32_t Fail(uint32_t index, int32_t code) {
  gArena.code = code;
  gArena.index = index;
  return index;
}

// Makes arena.frames of the first count elements of an array call
// (arena.values turned into frames when fromValues is set). Returns the
// index of the first value that is no safe integer, or count.
uint32_t ElementFrames(uint32_t count, int32_t fromValues) {
  if (fromValues == 0) return count;
  for (uint32_t i = 0; i < count; ++i) {
    if (!SafeToInt64(gArena.values[i], &gArena.frames[i])) return i;
  }
  return count;
}

// The index of the first row of codes[0, count) that failed, or count.
uint32_t FirstFailed(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (gArena.codes[i] != CK_ErrNone) return i;
  }
  return count;
}

// After an array call of count rows (count >= 1) made with codes[0] set to
// kErrNotInteger, which no row's code is: when the call refused its
// arguments (code, before any row was written), every row gets that code,
// as a call a row would have given it, with length and offset 0.
void GiveEveryRow(uint32_t count, int32_t code) {
  if (gArena.codes[0] != kErrNotInteger) return;
  for (uint32_t i = 0; i < count; ++i) {
    gArena.codes[i] = code;
    gArena.lengths[i] = 0;
    gArena.offsets[i] = 0;
  }
}

// Cells of this size hold every label text and its zero.
constexpr size_t kRoomyCell = CK_kTimecodeTextMax;
static_assert(kTextsBytes >= kChunk * kRoomyCell);

// Labels arena.frames[0, count) (count at most kChunk) into cells of
// kRoomyCell bytes from arena.texts by CK_TimecodeTextArray, each label's
// length in arena.lengths and code in arena.codes. Returns the index of
// the first row that failed, or count.
uint32_t WriteRoomyCells(uint32_t count) {
  if (count == 0) return 0;
  gArena.codes[0] = kErrNotInteger;
  const int32_t code =
      CK_TimecodeTextArray(&gArena.format, gArena.frames, count, gArena.texts,
                           kRoomyCell, gArena.lengths, gArena.codes);
  GiveEveryRow(count, code);
  return FirstFailed(count);
}

// Copies the kRoomyCell bytes at from to to: all of them read before any is
// written, so the two may overlap.
void MoveCell(char* to, const char* from) {
  char cell[kRoomyCell];
  std::memcpy(cell, from, kRoomyCell);
  std::memcpy(to, cell, kRoomyCell);
}

}  // namespace
}  // namespace ck::js_internal

extern "C" {

using ck::js_internal::gArena;

// The arena, and its layout: kLayout's words (arena.h).
ck::js_internal::Arena* ckjs_arena() { return &gArena; }
const uint32_t* ckjs_layout() { return ck::js_internal::kLayout; }
uint32_t ckjs_layout_count() {
  return sizeof ck::js_internal::kLayout / sizeof ck::js_internal::kLayout[0];
}

// CK_TimecodeText of arena.frame under arena.format into arena.text, its
// length to arena.length.
int32_t ckjs_text() {
  return CK_TimecodeText(&gArena.format, gArena.frame, gArena.text,
                         sizeof gArena.text, &gArena.length);
}

// CK_TimecodeFrameToLabel of arena.frame into arena.label.
int32_t ckjs_frame_to_label() {
  return CK_TimecodeFrameToLabel(&gArena.format, gArena.frame, &gArena.label);
}

// CK_FrameToTime of arena.frame at arena.rate into arena.out.
int32_t ckjs_frame_to_time() {
  return CK_FrameToTime(&gArena.rate, gArena.frame, &gArena.out);
}

// CK_FeetFramesText of arena.frame under arena.gauge into arena.text, its
// length to arena.length.
int32_t ckjs_feet_frames_text() {
  return CK_FeetFramesText(&gArena.gauge, gArena.frame, gArena.text,
                           sizeof gArena.text, &gArena.length);
}

// CK_FrameToFeetFrames of arena.frame under arena.gauge into arena.feet.
int32_t ckjs_frame_to_feet_frames() {
  return CK_FrameToFeetFrames(&gArena.gauge, gArena.frame, &gArena.feet);
}

// CK_GaugeFootStart of foot arena.frame under arena.gauge: the foot's first
// frame to arena.frame and its length to arena.count. On failure arena.frame
// is left as it was.
int32_t ckjs_foot_start() {
  int64_t start = 0;
  const int32_t code =
      CK_GaugeFootStart(&gArena.gauge, gArena.frame, &start, &gArena.count);
  if (code == CK_ErrNone) gArena.frame = start;
  return code;
}

// CK_TimecodeWordPack of arena.frame under arena.format, with flags, into
// arena.word.
int32_t ckjs_word_pack(uint32_t flags) {
  return CK_TimecodeWordPack(&gArena.format, gArena.frame, flags, &gArena.word);
}

// The labels of count frames (at most kChunk) under arena.format, from
// arena.frames, or from the whole doubles of arena.values when fromValues
// is set. Writes each text followed by '\n' to arena.texts, the offset just
// past each newline to arena.offsets, and the total length to
// arena.length. Returns count, or the index of the first frame
// that fails, its code in arena.code and arena.index (kErrNotInteger for a
// double that is no safe integer); arena.length then covers the labels
// before it.
//
// The labels are written by CK_TimecodeTextArray into cells of the longest
// text, then closed up one after another, each with its newline: faster
// than a CK_TimecodeText call a label (6.7 ns a 29.97 drop-frame label in
// place of 10.4).
uint32_t ckjs_text_many(uint32_t count, int32_t fromValues) {
  using namespace ck::js_internal;
  if (count > kChunk) count = kChunk;
  gArena.length = 0;
  const uint32_t whole = ElementFrames(count, fromValues);
  const uint32_t written = WriteRoomyCells(whole);
  size_t length = 0;
  for (uint32_t i = 0; i < written; ++i) {
    const size_t n = gArena.lengths[i];
    // Row i's cell starts at i * kRoomyCell, at or after length: moved
    // down whole (its text and zeros), then its newline put after the text.
    MoveCell(gArena.texts + length, gArena.texts + i * kRoomyCell);
    gArena.texts[length + n] = '\n';
    length += n + 1;
    gArena.offsets[i] = length;
  }
  gArena.length = length;
  if (written < whole) return Fail(written, gArena.codes[written]);
  if (whole < count) return Fail(whole, kErrNotInteger);
  return count;
}

// The labels of count frames under arena.format, as ckjs_text_many takes
// them, in cells of cellSize bytes from arena.texts: CK_TimecodeTextArray's
// cells, each label followed by zeros to the end of its cell, and each
// label's length in arena.lengths. count is at most kChunk and at most as
// many cells as arena.texts holds. Returns count, or the index of the first
// frame that fails, its code in arena.code and arena.index; the cells
// before it hold their labels. A label that does not fit its cell fails
// with CK_ErrBufferTooSmall, as CK_TimecodeTextArray reports it.
//
// Cells narrower than the longest text are written as cells of the
// longest text, then closed up: CK_TimecodeTextArray writes those faster
// than narrow ones, and the closing up costs less than the difference (6.5
// ns a 29.97 drop-frame label in 12-byte cells, in place of 8.5).
uint32_t ckjs_cells_many(uint32_t count, int32_t fromValues,
                         uint32_t cellSize) {
  using namespace ck::js_internal;
  if (cellSize == 0) return Fail(0, CK_ErrOutOfRange);
  if (count > kChunk) count = kChunk;
  if (count > kTextsBytes / cellSize) count = kTextsBytes / cellSize;
  const uint32_t whole = ElementFrames(count, fromValues);
  uint32_t written = whole;
  if (cellSize >= kRoomyCell) {
    if (whole > 0) {
      CK_TimecodeTextArray(&gArena.format, gArena.frames, whole, gArena.texts,
                           cellSize, gArena.lengths, gArena.codes);
    }
    written = FirstFailed(whole);
  } else {
    written = WriteRoomyCells(whole);
    for (uint32_t i = 0; i < written; ++i) {
      if (gArena.lengths[i] >= cellSize) {
        gArena.codes[i] = CK_ErrBufferTooSmall;
        written = i;
        break;
      }
      // The text and its zeros to the cell's end; the bytes moved beyond
      // it are rewritten by the cells after.
      MoveCell(gArena.texts + size_t{i} * cellSize,
               gArena.texts + i * kRoomyCell);
    }
  }
  if (written < whole) return Fail(written, gArena.codes[written]);
  if (whole < count) return Fail(whole, kErrNotInteger);
  return count;
}

// The frames at arena.rate of count ticks of arena.baseA
// (CK_TimestampToFrameArray), the ticks arena.ticks, or the whole doubles
// of arena.values when fromValues is set, rounded as rounding says. Writes
// each row's frame and code to arena.frames and arena.codes
// (kErrNotInteger for a double that is no safe integer). Returns the
// call's code for its arguments (CK_ErrBadTimebase, CK_ErrBadRate,
// CK_ErrBadRounding), before any row is written, else CK_ErrNone.
int32_t ckjs_frames_of_ticks(uint32_t count, int32_t fromValues,
                             int32_t rounding) {
  using namespace ck::js_internal;
  if (count > kChunk) count = kChunk;
  for (uint32_t i = 0; fromValues != 0 && i < count; ++i) {
    int64_t ticks = 0;
    if (!SafeToInt64(gArena.values[i], &ticks)) ticks = 0;
    gArena.ticks[i] = ticks;
  }
  const int32_t code =
      CK_TimestampToFrameArray(gArena.ticks, count, &gArena.baseA, &gArena.rate,
                               rounding, gArena.frames, gArena.codes);
  if (code == CK_ErrBadTimebase || code == CK_ErrBadRate ||
      code == CK_ErrBadRounding || code == CK_ErrNullPointer) {
    return code;
  }
  // The rows whose doubles gave no ticks: their code, over the call's.
  for (uint32_t i = 0; fromValues != 0 && i < count; ++i) {
    int64_t ticks = 0;
    if (!SafeToInt64(gArena.values[i], &ticks)) {
      gArena.codes[i] = kErrNotInteger;
    }
  }
  return CK_ErrNone;
}

// CK_FrameToTimestamp of arena.frame at arena.rate in ticks of
// arena.baseA, rounded as rounding says, into arena.tsOut.
int32_t ckjs_frame_to_timestamp(int32_t rounding) {
  return CK_FrameToTimestamp(&gArena.rate, gArena.frame, &gArena.baseA,
                             rounding, &gArena.tsOut);
}

// CK_FrameToFrame of arena.frame at arena.rate to arena.rateB, rounded as
// rounding says, into arena.frame.
int32_t ckjs_frame_to_frame(int32_t rounding) {
  int64_t out = 0;
  const int32_t code = CK_FrameToFrame(&gArena.rate, gArena.frame,
                                       &gArena.rateB, rounding, &out);
  if (code == CK_ErrNone) gArena.frame = out;
  return code;
}

// Reads the texts in arena.texts[0, arena.length), each ended by '\n', as
// labels of arena.format: the first count of them (at most kChunk). Writes
// element i's frame, code and error offset (within its own text) to
// arena.frames, arena.codes and arena.offsets; a text refused has the frame
// INT64_MIN, which no label names (the package's NO_FRAME). Returns how
// many texts the area holds, those read and any after them: more than the
// caller wrote when a text held a '\n' of its own.
//
// When the area holds count texts, each shorter than the longest label
// text, they are spread out into cells of that size, from the last down,
// and read by CK_TimecodeParseArray (9.7 ns a 29.97 drop-frame label, the
// spreading included, in place of 12 for a CK_TimecodeParse call each);
// else each is read by CK_TimecodeParse where it lies.
uint32_t ckjs_parse_many(uint32_t count) {
  using namespace ck::js_internal;
  if (count > kChunk) count = kChunk;
  const size_t end = gArena.length < kTextsBytes ? gArena.length : kTextsBytes;
  // The texts' starts and lengths, up to count of them.
  size_t start = 0;
  uint32_t texts = 0;
  bool short_texts = true;
  while (start < end) {
    size_t stop = start;
    while (stop < end && gArena.texts[stop] != '\n') ++stop;
    if (texts < count) {
      gArena.offsets[texts] = start;
      gArena.lengths[texts] = stop - start;
      if (stop - start >= kRoomyCell) short_texts = false;
    }
    ++texts;
    start = stop + 1;
  }
  const uint32_t read = texts < count ? texts : count;
  if (texts == count && short_texts) {
    // Text i starts at or before i * kRoomyCell (each text before it
    // takes at most kRoomyCell bytes with its newline), so moving the texts
    // from the last down overwrites only texts already moved.
    for (uint32_t i = read; i-- > 0;) {
      MoveCell(gArena.texts + i * kRoomyCell, gArena.texts + gArena.offsets[i]);
    }
    if (read > 0) {
      gArena.codes[0] = kErrNotInteger;
      const int32_t code = CK_TimecodeParseArray(
          &gArena.format, gArena.texts, kRoomyCell, gArena.lengths, read,
          gArena.frames, gArena.codes, gArena.offsets);
      GiveEveryRow(read, code);
    }
    for (uint32_t i = 0; i < read; ++i) {
      if (gArena.codes[i] != CK_ErrNone) gArena.frames[i] = INT64_MIN;
    }
    return texts;
  }
  for (uint32_t i = 0; i < read; ++i) {
    int64_t frame = 0;
    size_t offset = 0;
    const int32_t code =
        CK_TimecodeParse(&gArena.format, gArena.texts + gArena.offsets[i],
                         gArena.lengths[i], &frame, &offset);
    gArena.codes[i] = code;
    gArena.frames[i] = code == CK_ErrNone ? frame : INT64_MIN;
    gArena.offsets[i] = offset;
  }
  return texts;
}

// The rows of a reading array call that JavaScript may take whole: of the
// first count rows of arena.codes and arena.frames (at most kChunk), the
// index of the first that failed, or, when toValues is set, whose frame no
// safe integer holds; count when there is none. When toValues is set, the
// frames of the rows before it are written to arena.values as doubles, as
// JavaScript would make them of the frames' 32-bit halves.
uint32_t ckjs_rows_ok(uint32_t count, int32_t toValues) {
  using namespace ck::js_internal;
  if (count > kChunk) count = kChunk;
  const auto safe = static_cast<int64_t>(kSafeInteger);
  for (uint32_t i = 0; i < count; ++i) {
    if (gArena.codes[i] != CK_ErrNone) return i;
    if (toValues == 0) continue;
    const int64_t frame = gArena.frames[i];
    if (frame < -safe || frame > safe) return i;
    gArena.values[i] = static_cast<double>(frame);
  }
  return count;
}

// The frames at arena.rate of count times value / scale, the values the
// whole doubles of arena.values (each of 32-bit range), rounded as
// rounding says (CK_TimeToFrame). Writes element i's frame and code to
// arena.frames and arena.codes (kErrNotInteger for a value that is no
// 32-bit whole number). Returns count, at most kChunk.
uint32_t ckjs_frames_of_many(uint32_t count, uint32_t scale, int32_t rounding) {
  using namespace ck::js_internal;
  if (count > kChunk) count = kChunk;
  for (uint32_t i = 0; i < count; ++i) {
    CK_Time time{0, scale};
    int64_t frame = 0;
    int32_t code = kErrNotInteger;
    if (WholeToInt32(gArena.values[i], &time.value)) {
      code = CK_TimeToFrame(&gArena.rate, &time, rounding, &frame);
    }
    gArena.frames[i] = code == CK_ErrNone ? frame : 0;
    gArena.codes[i] = code;
  }
  return count;
}

}  // extern "C"
