// Internal: the fixed area of WebAssembly memory through which the
// JavaScript package calls the C interface.
//
// JavaScript writes a call's inputs (the format record, a gauge, a frame, a
// text, a chunk of frames or texts) into the one static Arena, calls an
// export, and reads the outputs back from it. Nothing is allocated, ever:
// the module is linked without malloc, its memory does not grow, and every
// record lives here for the length of a call. The package is
// single-threaded like the JavaScript that drives it, so one arena serves
// every call.
//
// JavaScript learns the layout from ckjs_layout() at start-up rather than
// from copied constants, so the two sides cannot drift apart.
#ifndef CK_JS_WASM_ARENA_H
#define CK_JS_WASM_ARENA_H

#include <cstddef>
#include <cstdint>

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_Timestamp.h"

namespace ck::js_internal {

// Frames or texts handled per step of an array call.
inline constexpr uint32_t kChunk = 4096;
// The scalar text area: far longer than any label or rate, so that a long
// text is read, and refused, by the parser rather than cut short here.
inline constexpr uint32_t kTextBytes = 1024;
// The array text area: kChunk labels of the longest text with its newline,
// kChunk cells of CK_kTimecodeTextMax bytes, or as many texts to read as
// fit.
inline constexpr uint32_t kTextsBytes = kChunk * CK_kTimecodeTextMax;

struct Arena {
  CK_TimecodeFormat format;  // the format of the call
  CK_TimecodeLabel label;    // a label record in or out
  CK_Rate rate;              // a rate in or out
  CK_Time a;                 // time operands and result
  CK_Time b;
  CK_Time out;
  int64_t frame;       // a frame in or out
  size_t length;       // a text's length in or out
  size_t offset;       // a reader's error offset
  uint32_t flags;      // a rate suffix's flags out
  int32_t match;       // how a double became a rate
  int32_t code;        // an array call's first failure
  uint32_t index;      // ... and the element where it failed
  CK_Gauge gauge;      // the gauge of a feet+frames call
  CK_FeetFrames feet;  // a feet+frames record in or out
  uint32_t word;       // a time-address word in or out
  int32_t count;       // a foot's length out
  CK_Rate rateB;       // a second rate: the rate a frame is taken to
  CK_Timebase baseA;   // timebases in and out
  CK_Timebase baseB;
  CK_Timestamp tsA;  // timestamp operands and result
  CK_Timestamp tsB;
  CK_Timestamp tsOut;
  char text[kTextBytes];
  int64_t frames[kChunk];
  double values[kChunk];
  int32_t codes[kChunk];
  size_t offsets[kChunk];  // offsets into texts out, as uint32 in JS
  char texts[kTextsBytes];
  int64_t ticks[kChunk];   // an array call's ticks in
  size_t lengths[kChunk];  // an array call's label lengths out
};

// The code an array call reports for an element that is not a whole number
// within range (a double frame such as 1.5 or 2^60, a time value beyond 32
// bits). Negative, so it is never one of the library's codes; JavaScript
// turns it into a RangeError naming the element.
inline constexpr int32_t kErrNotInteger = -1;

// The layout as ckjs_layout() reports it; JavaScript reads these words in
// this order. kLayoutVersion changes whenever the order does.
inline constexpr uint32_t kLayoutVersion = 3;
inline constexpr uint32_t kLayout[] = {
    kLayoutVersion,
    static_cast<uint32_t>(sizeof(Arena)),
    static_cast<uint32_t>(offsetof(Arena, format)),
    static_cast<uint32_t>(offsetof(Arena, label)),
    static_cast<uint32_t>(offsetof(Arena, rate)),
    static_cast<uint32_t>(offsetof(Arena, a)),
    static_cast<uint32_t>(offsetof(Arena, b)),
    static_cast<uint32_t>(offsetof(Arena, out)),
    static_cast<uint32_t>(offsetof(Arena, frame)),
    static_cast<uint32_t>(offsetof(Arena, length)),
    static_cast<uint32_t>(offsetof(Arena, offset)),
    static_cast<uint32_t>(offsetof(Arena, flags)),
    static_cast<uint32_t>(offsetof(Arena, match)),
    static_cast<uint32_t>(offsetof(Arena, code)),
    static_cast<uint32_t>(offsetof(Arena, index)),
    static_cast<uint32_t>(offsetof(Arena, text)),
    static_cast<uint32_t>(offsetof(Arena, frames)),
    static_cast<uint32_t>(offsetof(Arena, values)),
    static_cast<uint32_t>(offsetof(Arena, codes)),
    static_cast<uint32_t>(offsetof(Arena, offsets)),
    static_cast<uint32_t>(offsetof(Arena, texts)),
    kChunk,
    kTextBytes,
    kTextsBytes,
    static_cast<uint32_t>(offsetof(Arena, gauge)),
    static_cast<uint32_t>(offsetof(Arena, feet)),
    static_cast<uint32_t>(offsetof(Arena, word)),
    static_cast<uint32_t>(offsetof(Arena, count)),
    static_cast<uint32_t>(offsetof(Arena, rateB)),
    static_cast<uint32_t>(offsetof(Arena, baseA)),
    static_cast<uint32_t>(offsetof(Arena, baseB)),
    static_cast<uint32_t>(offsetof(Arena, tsA)),
    static_cast<uint32_t>(offsetof(Arena, tsB)),
    static_cast<uint32_t>(offsetof(Arena, tsOut)),
    static_cast<uint32_t>(offsetof(Arena, ticks)),
    static_cast<uint32_t>(offsetof(Arena, lengths)),
};

// JavaScript reads 64-bit fields as aligned pairs of 32-bit words and the
// arrays through typed views, which need natural alignment.
static_assert(sizeof(size_t) == 4, "the package is built for wasm32");
static_assert(offsetof(Arena, frame) % 8 == 0);
static_assert(offsetof(Arena, frames) % 8 == 0);
static_assert(offsetof(Arena, feet) % 8 == 0);
static_assert(offsetof(Arena, values) % 8 == 0);
static_assert(offsetof(Arena, codes) % 4 == 0);
static_assert(offsetof(Arena, tsA) % 8 == 0);
static_assert(offsetof(Arena, tsB) % 8 == 0);
static_assert(offsetof(Arena, tsOut) % 8 == 0);
static_assert(offsetof(Arena, ticks) % 8 == 0);
static_assert(offsetof(Arena, lengths) % 4 == 0);
static_assert(offsetof(Arena, offsets) % 4 == 0);

}  // namespace ck::js_internal

#endif  // CK_JS_WASM_ARENA_H
