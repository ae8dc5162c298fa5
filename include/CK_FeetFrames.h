/*
 * CK_FeetFrames.h - film feet+frames for every common gauge, in C.
 *
 * OVERVIEW
 *
 * Film editors count in feet and frames, and the gauge sets the count:
 * 35 mm 4-perf film has 16 frames a foot, 2-perf 32 and 16 mm 40. Some
 * gauges have no whole number of frames a foot: 35 mm 3-perf has 64 frames
 * in every 3 feet, and 65 mm 5-perf 64 in every 5. A gauge here is
 * therefore an exact ratio, CK_Gauge: num frames in den feet.
 *
 * THE RULE
 *
 * Foot i starts at frame floor(i * num / den), for every i (negative ones
 * too). So foot i holds floor((i + 1) * num / den) - floor(i * num / den)
 * frames: 16 for every foot of 4-perf, and 21, 21, 22, 21, 21, 22, ... for
 * 3-perf (feet 0, 1 and 2 start at frames 0, 21 and 42; foot 3 at 64). A
 * frame number n lies in the foot i whose start is the greatest at or
 * below n, and is frame n - floor(i * num / den) of it.
 *
 * Negative frame numbers are shown as a '-' before the magnitude's feet and
 * frames: frame -1 is "-0000+01". (The display of CK.h writes negatives with
 * printf's signs instead, "-001+-8" for -24 at 16 frames a foot; for frame
 * numbers from 0 up, 16/1 here writes exactly what it writes.)
 *
 * TEXT
 *
 * [-] FEET + FRAMES: the feet with at least four digits, '+', the frames
 * with at least two: "0001+08" for frame 24 at 16/1, "0001+00" for frame 21
 * at 64/3. The reader accepts exactly that shape with any number of digits
 * in each field, an optional '+' or '-' sign first, and refuses a frame
 * field at or beyond the length of its foot.
 *
 * RESULT CODES
 *
 * As CK_Timecode.h: CK_ErrNone on success, CK_ErrNullPointer for a null
 * required pointer, the CK_ErrParse codes for text, CK_ErrOutOfRange for a
 * frame beyond CK_kTimecodeFrameMax, and CK_ErrBadGauge below. Outputs are
 * written only on success. No function allocates, keeps state, locks or
 * throws; text is never read at or past the length given.
 */
#ifndef CK_FEET_FRAMES_H
#define CK_FEET_FRAMES_H

#include <stddef.h>
#include <stdint.h>

#include "CK_Timecode.h"

/* A gauge: num frames in every den feet, num / den frames a foot. A valid
 * gauge has 1 <= den <= num <= CK_kGaugeMax (at least one frame in every
 * foot); the functions below accept any valid gauge, reduced or not.
 * Since: 2.1 */
typedef struct CK_Gauge {
  uint32_t num; /* frames ... */
  uint32_t den; /* ... in den feet */
} CK_Gauge;

/* The most frames a gauge may put in its den feet, and so in one foot.
 * Since: 2.1 */
enum { CK_kGaugeMax = 1000000 };

/* A gauge that is not valid (see CK_Gauge), or text that names none.
 * Since: 2.1 */
enum { CK_ErrBadGauge = 0x1410 };

/* The common gauges, as initialisers: CK_Gauge g = CK_GAUGE_35MM_3PERF;
 * Since: 2.1 */
/* clang-format off */
#define CK_GAUGE_35MM_4PERF {16u, 1u} /* 35 mm 4-perf: 16 frames a foot */
#define CK_GAUGE_35MM_3PERF {64u, 3u} /* 35 mm 3-perf: 64 frames in 3 feet */
#define CK_GAUGE_35MM_2PERF {32u, 1u} /* 35 mm 2-perf: 32 frames a foot */
#define CK_GAUGE_16MM {40u, 1u}       /* 16 mm: 40 frames a foot */
#define CK_GAUGE_65MM_5PERF {64u, 5u} /* 65 mm 5-perf: 64 frames in 5 feet */
#define CK_GAUGE_65MM_8PERF {8u, 1u}  /* 65 mm 8-perf: 8 frames a foot */
/* clang-format on */

/* A frame number as feet and frames. negative is 1 for a frame number below
 * 0, else 0; feet and frames are those of the magnitude: feet from 0 up,
 * frames from 0 to the foot's length - 1. 24 bytes in this order.
 * Since: 2.1 */
typedef struct CK_FeetFrames {
  int64_t feet;     /* whole feet, from 0 */
  int32_t frames;   /* frames into the foot, from 0 */
  int32_t negative; /* 1 for a frame number below 0, else 0 */
} CK_FeetFrames;

/* The longest text CK_FeetFramesText writes, terminating zero included:
 * "-9223372036854775807+00" is frame -INT64_MAX at one frame a foot.
 * Since: 2.1 */
enum { CK_kFeetFramesTextMax = 32 };

#ifdef __cplusplus
extern "C" {
#endif

/* Makes the gauge of num frames in den feet and writes it to *gauge in
 * lowest terms (128/6 gives 64/3). Returns CK_ErrNone, CK_ErrBadGauge (den
 * below 1, num below den, or num above CK_kGaugeMax after reduction) or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_GaugeMake(int64_t num, int64_t den, CK_Gauge* gauge);

/* Reads a gauge from text[0, length), any case, which is one of the names
 * "35mm-4perf" (also "35mm"), "35mm-3perf", "35mm-2perf", "16mm",
 * "65mm-5perf" (also "65mm") and "65mm-8perf", a whole number of frames a
 * foot ("16"), or a ratio of frames to feet ("64/3"). Writes it to *gauge
 * in lowest terms. When errorOffset is non-null it receives the offset of
 * the first offending byte on failure (length on success): the first byte
 * that neither a name nor a ratio accepts after the bytes before it
 * ("35mm-4perfx" at 10, "16mx" at 3), the first digit of a number beyond
 * 32 bits, 0 for a ratio out of range.
 * Returns CK_ErrNone, or the first that applies of CK_ErrNullPointer
 * (gauge null, or text null with length non-zero), CK_ErrParseEmpty
 * (length 0), CK_ErrParseMalformed, CK_ErrBadGauge (a ratio that is not a
 * valid gauge).
 * Since: 2.1 */
CK_API int32_t CK_GaugeParse(const char* text, size_t length, CK_Gauge* gauge,
                             size_t* errorOffset);

/* Writes to *start the first frame of foot `foot` of *gauge, floor(foot *
 * num / den), and to *length (may be null) the frames that foot holds.
 * Returns CK_ErrNone, CK_ErrBadGauge, CK_ErrOutOfRange (a start beyond
 * CK_kTimecodeFrameMax in magnitude) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_GaugeFootStart(const CK_Gauge* gauge, int64_t foot,
                                 int64_t* start, int32_t* length);

/* Writes the feet and frames of frame number `frame` under *gauge to *out
 * (see THE RULE). Returns CK_ErrNone, CK_ErrBadGauge, CK_ErrOutOfRange
 * (INT64_MIN) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_FrameToFeetFrames(const CK_Gauge* gauge, int64_t frame,
                                    CK_FeetFrames* out);

/* Writes to *frame the frame number *in names under *gauge: the inverse of
 * CK_FrameToFeetFrames. "-0000+00" is frame 0. Returns CK_ErrNone,
 * CK_ErrBadGauge, CK_ErrParseFieldRange (negative other than 0 or 1, feet
 * below 0, frames below 0 or at or beyond the foot's length),
 * CK_ErrOutOfRange (a frame beyond CK_kTimecodeFrameMax) or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_FeetFramesToFrame(const CK_Gauge* gauge,
                                    const CK_FeetFrames* in, int64_t* frame);

/* Writes the text of frame number `frame` under *gauge into buffer with a
 * terminating zero, and its length without the zero to *length (may be
 * null). When bufferSize is too small, writes as much as fits and a zero
 * (nothing when bufferSize is 0; buffer may then be null), still writes the
 * full length, and returns CK_ErrBufferTooSmall. Returns CK_ErrNone,
 * CK_ErrBufferTooSmall, or what CK_FrameToFeetFrames returns (nothing
 * written then).
 * Since: 2.1 */
CK_API int32_t CK_FeetFramesText(const CK_Gauge* gauge, int64_t frame,
                                 char* buffer, size_t bufferSize,
                                 size_t* length);

/* Reads text[0, length) as feet+frames under *gauge (see TEXT) and writes
 * its frame number to *frame. When errorOffset is non-null it receives, on
 * failure, the offset of the first offending byte: the first byte that
 * does not fit the form, or the first digit of a field out of range or too
 * large; on success, length. Returns CK_ErrNone, CK_ErrParseEmpty,
 * CK_ErrParseMalformed, CK_ErrParseTooLarge (a frame beyond
 * CK_kTimecodeFrameMax), CK_ErrParseFieldRange (frames at or beyond the
 * foot's length), CK_ErrBadGauge or CK_ErrNullPointer (gauge or frame
 * null, or text null with length non-zero).
 * Since: 2.1 */
CK_API int32_t CK_FeetFramesParse(const CK_Gauge* gauge, const char* text,
                                  size_t length, int64_t* frame,
                                  size_t* errorOffset);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CK_FEET_FRAMES_H */
