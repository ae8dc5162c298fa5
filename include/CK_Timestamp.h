/*
 * CK_Timestamp.h - media timestamps: 64-bit ticks at any timebase, exact,
 * in C.
 *
 * OVERVIEW
 *
 * A CK_Time holds a 32-bit value, so it ends after 6.6 hours at 1/90000 s
 * and after 2.1 seconds at 1/1000000000 s. Media files and clocks carry a
 * signed 64-bit count of ticks over a timebase, the exact length of one
 * tick: MPEG-TS and RTP count 1/90000 s, audio 1/48000 s, MXF and Windows
 * 100 ns, nanosecond clocks 1/1000000000 s, a stream of 29.97 frames one
 * tick of 1001/30000 s per frame. This header holds such a timestamp and
 * computes on it exactly, in 128-bit arithmetic: rescaling between
 * timebases, comparing, adding and subtracting, and every crossing to the
 * rest of the library (CK_Time, seconds text, frames at a rate, timecode
 * labels).
 *
 * The records:
 *   - CK_Timebase: the exact length of one tick, num/den seconds.
 *   - CK_Timestamp: a signed 64-bit tick count over a timebase.
 *
 * The families:
 *   - Timebases: CK_TimebaseMake, CK_TimebaseFromRate, CK_TimebaseCommon,
 *     CK_TimebaseParse, CK_TimebaseText, and the named constants
 *     CK_TIMEBASE_90K ... (ticks) and CK_TIMEBASE_23_976 ... (frames).
 *   - Arithmetic: CK_TimestampRescale, CK_TimestampCompare,
 *     CK_TimestampAdd, CK_TimestampSub.
 *   - Crossings: CK_TimestampToTime, CK_TimeToTimestamp (CK_Time);
 *     CK_TimestampSecondsText, CK_TimestampParseSeconds,
 *     CK_SecondsTextToFrame (seconds text); CK_TimestampToFrame,
 *     CK_FrameToTimestamp, CK_FrameToFrame (frames at a rate);
 *     CK_TimestampTimecodeText (labels).
 *   - Arrays: CK_TimestampToFrameArray, CK_TimecodeTextArray,
 *     CK_TimecodeParseArray: many rows in one call, a code for each.
 *
 * EXAMPLE
 *
 *   CK_Timestamp pts = {324324, CK_TIMEBASE_90K};   // 3.6036 s
 *   CK_Rate rate = CK_RATE_23_976;
 *   int64_t frame;
 *   CK_TimestampToFrame(&pts, &rate, CK_FrameRound_AsWritten, &frame);  // 86
 *   CK_Timebase ns = CK_TIMEBASE_NS;
 *   CK_Timestamp t;
 *   CK_TimestampRescale(&pts, &ns, CK_FrameRound_Nearest, &t);
 *   // t.ticks is 3603600000
 *   char text[CK_kSecondsTextMax];
 *   CK_TimestampSecondsText(&pts, 6, CK_FrameRound_Nearest, text,
 *                           sizeof text, NULL);             // "3.603600"
 *
 * RESULT CODES
 *
 * Every function returns a signed 32-bit code, CK_ErrNone (0) on success,
 * and lists the codes it returns; no other code is ever returned. The codes
 * are those of CK.h and CK_Timecode.h where they mean the same thing
 * (CK_ErrNullPointer, CK_ErrBadRate, CK_ErrBadRounding, CK_ErrOutOfRange
 * for an argument outside its range (the frame INT64_MIN, a count of
 * decimals, a cell size), CK_ErrBufferTooSmall, the CK_ErrParse codes,
 * FR_ErrZeroDen for a time or fraction of scale 0, FR_ErrOverflow for a
 * result a CK_Time cannot hold) and the three below. A result beyond the
 * 64-bit range is always CK_ErrTimestampRange, never a value that stands
 * for one. CK_TimecodeErrorText and CK_ErrorText give a message for each.
 *
 * Outputs are written only on success, unless a function says otherwise;
 * an output may be an input (rescaling a timestamp in place). A pointer is
 * required unless its documentation says it may be null; a null required
 * pointer gives CK_ErrNullPointer.
 *
 * RANGES
 *
 * Ticks are any signed 64-bit count, INT64_MIN and INT64_MAX included, in
 * and out: every tick count at every timebase gives an exact answer or a
 * code. Frame numbers are those of CK_Timecode.h, -INT64_MAX to INT64_MAX:
 * a frame of INT64_MIN given is CK_ErrOutOfRange, and one that a result
 * would be is CK_ErrTimestampRange. A timebase has num and den from 1 to
 * 4294967295; it need not be in lowest terms (2/180000 is 1/90000).
 *
 * ROUNDING
 *
 * A value that falls between two ticks or frames of its destination is
 * rounded as the caller's rounding says: a CK_FrameRounding, the same five
 * roundings as CK_TimeToFrame with the same ties (CK_FrameRound_Nearest
 * goes away from zero at halfway), and CK_FrameRound_AsWritten below. The
 * first five give what FFmpeg's av_rescale_q_rnd gives wherever its result
 * is in range: AV_ROUND_DOWN is CK_FrameRound_Floor, AV_ROUND_UP
 * CK_FrameRound_Ceil, AV_ROUND_NEAR_INF CK_FrameRound_Nearest, AV_ROUND_INF
 * CK_FrameRound_AwayFromZero and AV_ROUND_ZERO CK_FrameRound_TowardZero.
 *
 * READ AS WRITTEN (CK_FrameRound_AsWritten)
 *
 * A timestamp that was itself rounded does not mark an instant: it stands
 * for the interval of its last written unit. The pts of a 23.976 frame at
 * 1/90000 s is its start, 3753.75 ticks a frame, rounded to a whole tick;
 * ffprobe's pts_time "0.033367" is a time rounded to a microsecond. Floor
 * gives the frame before for such values whenever they were rounded down.
 * CK_FrameRound_AsWritten reads them as they were written:
 *   - ticks stand for [ticks - 1/2, ticks + 1/2] ticks; seconds text for
 *     half a unit of its last decimal digit either side ("0.033367" for
 *     [0.0333665, 0.0333675] s, "2" for [1.5, 2.5] s). Both ends belong
 *     to the interval: the writer's tie (halves up, to even, away from
 *     zero, or a double's nearest decimal) is not known, and an end
 *     included holds a start that was rounded either way to this value;
 *   - when exactly one tick or frame of the destination starts inside the
 *     interval, the value names that one;
 *   - when none starts inside it, or several do, the value names the one
 *     that contains it, as CK_FrameRound_Floor does. "1.5" at 29.97 has
 *     three frame starts inside [1.45, 1.55]: frame 44, which contains
 *     1.5 s.
 * So an exact time (a CK_Time, a frame's start, a fraction "1001/30000"),
 * or a coarse decimal, keeps floor's answer, and rounded timestamps name
 * their own frame. A value whose interval ends exactly on a start that
 * truly lies in the next unit cannot be told from one rounded from it, and
 * names that start. The functions that write text or add timestamps have
 * nothing written to read, and refuse it with CK_ErrBadRounding; so does
 * CK_TimeToFrame.
 *
 * A seconds text printed from rounded ticks was rounded twice: the pts
 * 11261 of 23.976 frame 3 at 1/90000 s (its start is 11261.25 ticks) is
 * printed "0.125122", and frame 3 starts at 0.125125 s, outside the text's
 * interval. CK_SecondsTextToFrame takes the timebase the text was printed
 * from, when it is known, and widens the interval by half a tick of it.
 *
 * THREADS AND MEMORY
 *
 * No function keeps state, allocates, takes a lock or throws; every function
 * may be called from any thread at any time. Records are the caller's and
 * no pointer is kept beyond a call. Every input is safe: any bit pattern in
 * a record, any bytes of text (no byte at or past the given length is
 * read).
 *
 * This header includes CK_Timecode.h (for CK_Rate, CK_TimecodeFormat and
 * the rounding) and compiles alone, as C and as C++.
 */
#ifndef CK_TIMESTAMP_H
#define CK_TIMESTAMP_H

#include <stddef.h>
#include <stdint.h>

#include "CK_Timecode.h"

/* ------------------------------------------------------------------------
 * Result codes
 *
 * Besides the codes of CK.h and CK_Timecode.h named in the overview, the
 * functions below return these.
 * ---------------------------------------------------------------------- */
/* The result codes of this header, 0x1420 to 0x1422.
 * Since: 2.1 */
enum {
  CK_ErrBadTimebase = 0x1420,     /* a timebase with a term of 0, or made
                                     from terms that do not give one */
  CK_ErrTimestampRange = 0x1421,  /* the exact result lies beyond the 64-bit
                                     range of ticks (or frames) */
  CK_ErrNoCommonTimebase = 0x1422 /* no timebase of 32-bit terms holds both
                                     timestamps exactly */
};

/* ------------------------------------------------------------------------
 * Records
 * ---------------------------------------------------------------------- */

/* The exact length of one tick: num / den seconds, both terms from 1. The
 * layout is fixed: 8 bytes, num then den.
 * Since: 2.1 */
typedef struct CK_Timebase {
  uint32_t num; /* seconds ... */
  uint32_t den; /* ... per den ticks */
} CK_Timebase;

/* A timestamp: ticks of base, ticks * base.num / base.den seconds. The
 * layout is fixed: 16 bytes, ticks then base.
 * Since: 2.1 */
typedef struct CK_Timestamp {
  int64_t ticks;    /* a signed count of ticks */
  CK_Timebase base; /* the length of one */
} CK_Timestamp;

#if defined(__cplusplus)
static_assert(sizeof(CK_Timebase) == 8, "CK_Timebase is 8 bytes");
static_assert(sizeof(CK_Timestamp) == 16, "CK_Timestamp is 16 bytes");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(CK_Timebase) == 8, "CK_Timebase is 8 bytes");
_Static_assert(sizeof(CK_Timestamp) == 16, "CK_Timestamp is 16 bytes");
#endif

/* The common tick timebases, as initialisers: CK_Timebase b =
 * CK_TIMEBASE_90K; CK_TIMEBASE_US is FFmpeg's AV_TIME_BASE_Q, CK_TIMEBASE_NS
 * GStreamer's clock and CK_TIMEBASE_100NS the tick of MXF and Windows. A
 * frame at each of the sixteen standard rates, and a sample at each audio
 * rate from 8 kHz to 192 kHz, is a whole number of flicks
 * (CK_TIMEBASE_FLICK).
 * Since: 2.1 */
/* clang-format off */
#define CK_TIMEBASE_MS {1u, 1000u}         /* 1/1000 s: milliseconds */
#define CK_TIMEBASE_US {1u, 1000000u}      /* 1/1000000 s: microseconds */
#define CK_TIMEBASE_100NS {1u, 10000000u}  /* 1/10000000 s: 100 ns, MXF */
#define CK_TIMEBASE_NS {1u, 1000000000u}   /* 1/1000000000 s: nanoseconds */
#define CK_TIMEBASE_90K {1u, 90000u}       /* 1/90000 s: MPEG-TS, RTP video */
#define CK_TIMEBASE_27M {1u, 27000000u}    /* 1/27000000 s: MPEG system clock */
#define CK_TIMEBASE_44K1 {1u, 44100u}      /* 1/44100 s: 44.1 kHz audio */
#define CK_TIMEBASE_48K {1u, 48000u}       /* 1/48000 s: 48 kHz audio, BWF */
#define CK_TIMEBASE_96K {1u, 96000u}       /* 1/96000 s: 96 kHz audio */
#define CK_TIMEBASE_FLICK {1u, 705600000u} /* 1/705600000 s: the flick */
/* clang-format on */

/* The frame timebases of the standard rates: one tick a frame, the rate
 * CK_RATE_x turned over (CK_TimebaseFromRate gives the same).
 * Since: 2.1 */
/* clang-format off */
#define CK_TIMEBASE_23_976 {1001u, 24000u}  /* 1001/24000 s: 23.976 fps */
#define CK_TIMEBASE_24 {1u, 24u}            /* 1/24 s: 24 fps */
#define CK_TIMEBASE_25 {1u, 25u}            /* 1/25 s: 25 fps */
#define CK_TIMEBASE_29_97 {1001u, 30000u}   /* 1001/30000 s: 29.97 fps */
#define CK_TIMEBASE_30 {1u, 30u}            /* 1/30 s: 30 fps */
#define CK_TIMEBASE_47_952 {1001u, 48000u}  /* 1001/48000 s: 47.952 fps */
#define CK_TIMEBASE_48 {1u, 48u}            /* 1/48 s: 48 fps */
#define CK_TIMEBASE_50 {1u, 50u}            /* 1/50 s: 50 fps */
#define CK_TIMEBASE_59_94 {1001u, 60000u}   /* 1001/60000 s: 59.94 fps */
#define CK_TIMEBASE_60 {1u, 60u}            /* 1/60 s: 60 fps */
#define CK_TIMEBASE_72 {1u, 72u}            /* 1/72 s: 72 fps */
#define CK_TIMEBASE_95_904 {1001u, 96000u}  /* 1001/96000 s: 95.904 fps */
#define CK_TIMEBASE_96 {1u, 96u}            /* 1/96 s: 96 fps */
#define CK_TIMEBASE_100 {1u, 100u}          /* 1/100 s: 100 fps */
#define CK_TIMEBASE_119_88 {1001u, 120000u} /* 1001/120000 s: 119.88 fps */
#define CK_TIMEBASE_120 {1u, 120u}          /* 1/120 s: 120 fps */
/* clang-format on */

/* The largest timebase text, terminating zero included: the longest is
 * "4294967295/4294967295", 21 characters.
 * Since: 2.1 */
enum { CK_kTimebaseTextMax = 22 };

/* The largest seconds text CK_TimestampSecondsText writes, terminating zero
 * included, and the most decimals it writes or CK_TimestampParseSeconds
 * reads. The longest text is 49 characters: a sign, 29 digits (the
 * magnitude reaches 2^63 * 4294967295 seconds), the point and 18
 * decimals.
 * Since: 2.1 */
enum { CK_kSecondsTextMax = 64, CK_kSecondsDecimalsMax = 18 };

/* CK_TimestampSecondsText's decimals for the exact text.
 * Since: 2.1 */
enum { CK_kSecondsExact = -1 };

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Timebases
 * ---------------------------------------------------------------------- */

/* Makes the timebase num / den seconds and writes it to *base in lowest
 * terms (2/180000 gives 1/90000). Returns CK_ErrNone, CK_ErrBadTimebase
 * (num or den 0 or negative, or beyond 32 bits in lowest terms) or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimebaseMake(int64_t num, int64_t den, CK_Timebase* base);

/* Writes to *base the timebase of one frame at *rate, den / num seconds in
 * lowest terms (30000/1001 gives 1001/30000). Returns CK_ErrNone,
 * CK_ErrBadRate (not a valid rate of CK_Timecode.h) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimebaseFromRate(const CK_Rate* rate, CK_Timebase* base);

/* Writes to *common the longest tick that a tick of *a and a tick of *b
 * are both whole multiples of, in lowest terms: gcd(numerators) over
 * lcm(denominators) of the reduced timebases (1/90000 and 1/48000 give
 * 1/720000; 1001/30000 and 1/90000 give 1/90000). Every timestamp at
 * either timebase is then a whole number of ticks of *common. common may
 * be a or b. Returns CK_ErrNone, CK_ErrBadTimebase, CK_ErrNoCommonTimebase
 * (the lcm lies beyond 32 bits) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimebaseCommon(const CK_Timebase* a, const CK_Timebase* b,
                                 CK_Timebase* common);

/* Reads text[0, length) as a timebase as streams print it: "1/90000",
 * "1001/30000". Exactly NUM/DEN, each one or more decimal digits (leading
 * zeros allowed) and at most 4294967295, and nothing else: no sign, no
 * white space, no bare number. Writes the timebase as written, not reduced
 * (so that writing it gives the same text back but for leading zeros).
 *
 * No byte at or past length is read; text may be null when length is 0.
 * When errorOffset is non-null it receives the byte offset of the first
 * offending byte on failure (length on success): the first byte that does
 * not fit the form, or the first digit of a term too large or of 0.
 *
 * Returns CK_ErrNone, or the first that applies of:
 *   CK_ErrNullPointer      base null, or text null with length non-zero;
 *   CK_ErrParseEmpty       length 0;
 *   CK_ErrParseMalformed   not of the form above;
 *   CK_ErrParseTooLarge    a term above 4294967295;
 *   CK_ErrBadTimebase      a term of 0 ("0/1", "1/0").
 * Since: 2.1 */
CK_API int32_t CK_TimebaseParse(const char* text, size_t length,
                                CK_Timebase* base, size_t* errorOffset);

/* Writes *base as "num/den" into buffer with a terminating zero, and the
 * text's length without the zero to *length (length may be null). When
 * bufferSize is too small for the text and its zero, writes as much of the
 * text as fits and a zero (nothing when bufferSize is 0; buffer may then be
 * null), still writes the full length, and returns CK_ErrBufferTooSmall.
 * CK_kTimebaseTextMax always suffices. Returns CK_ErrNone,
 * CK_ErrBufferTooSmall, CK_ErrBadTimebase or CK_ErrNullPointer (nothing
 * written for these two).
 * Since: 2.1 */
CK_API int32_t CK_TimebaseText(const CK_Timebase* base, char* buffer,
                               size_t bufferSize, size_t* length);

/* ------------------------------------------------------------------------
 * Arithmetic
 * ---------------------------------------------------------------------- */

/* Writes to *out the timestamp *in at the timebase *to: in->ticks *
 * in->base.num * to->den / (in->base.den * to->num) ticks, exact, rounded
 * as rounding (a CK_FrameRounding) says where it falls between two ticks
 * of *to; with CK_FrameRound_AsWritten, in->ticks stands for half a tick
 * of in->base either side (see the overview). out->base is *to as given.
 * out may be in, and to may point to out->base. The first five roundings
 * agree with av_rescale_q_rnd (see ROUNDING) and, for ticks from 0 up,
 * CK_FrameRound_Floor, _Nearest and _Ceil with GStreamer's
 * gst_util_uint64_scale, _round and _ceil.
 * Returns CK_ErrNone, CK_ErrBadTimebase (in->base or *to), CK_ErrBadRounding,
 * CK_ErrTimestampRange (the rounded result lies beyond int64) or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimestampRescale(const CK_Timestamp* in,
                                   const CK_Timebase* to, int32_t rounding,
                                   CK_Timestamp* out);

/* Compares the times of *a and *b exactly, across timebases, and writes -1,
 * 0 or 1 to *order for a before, at or after b (1/30 s at 1/30 and 3000
 * ticks of 1/90000 are equal). Returns CK_ErrNone, CK_ErrBadTimebase or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimestampCompare(const CK_Timestamp* a, const CK_Timestamp* b,
                                   int32_t* order);

/* Writes to *out the sum of *a and *b, exact before rounding:
 *   - base non-null: at *base, rounded as rounding says (the first five
 *     roundings; the sum of 1/2 s and 1/3 s at 1/25 is 20.83 ticks: 20 by
 *     floor, 21 by nearest). out->base is *base;
 *   - base null: at the exact common timebase of a->base and b->base
 *     (CK_TimebaseCommon), where it is exact; rounding is checked but has
 *     nothing to round. 3003 ticks of 1/90000 plus 1 tick of 1001/30000 is
 *     6006 ticks of 1/90000.
 * out may be a or b; base may point to out->base. Returns CK_ErrNone,
 * CK_ErrBadTimebase, CK_ErrBadRounding (CK_FrameRound_AsWritten among
 * them), CK_ErrNoCommonTimebase (base null and no common timebase of 32-bit
 * terms), CK_ErrTimestampRange or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimestampAdd(const CK_Timestamp* a, const CK_Timestamp* b,
                               const CK_Timebase* base, int32_t rounding,
                               CK_Timestamp* out);

/* As CK_TimestampAdd, for the difference *a - *b.
 * Since: 2.1 */
CK_API int32_t CK_TimestampSub(const CK_Timestamp* a, const CK_Timestamp* b,
                               const CK_Timebase* base, int32_t rounding,
                               CK_Timestamp* out);

/* ------------------------------------------------------------------------
 * CK_Time
 * ---------------------------------------------------------------------- */

/* Writes to *time the exact time of *ts, ts->ticks * base.num / base.den
 * seconds in lowest terms (324324 ticks of 1/90000 give 9009/2500).
 * Returns CK_ErrNone, CK_ErrBadTimebase, FR_ErrOverflow (the time does not
 * fit a CK_Time: value within 32 bits and never -2147483648, as
 * CK_FrameToTime writes) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimestampToTime(const CK_Timestamp* ts, CK_Time* time);

/* Writes to *ts the time *time in ticks of *base, rounded as rounding says
 * when it is not a whole number of them (a CK_Time is exact: read as
 * written, it keeps floor's answer). {1001, 30000} is 3003 ticks of
 * 1/90000, and any time is exactly its value in ticks of 1/scale.
 * ts->base is *base. Returns CK_ErrNone, FR_ErrZeroDen (a time of scale
 * 0, the invalid time among them), CK_ErrBadTimebase, CK_ErrBadRounding,
 * CK_ErrTimestampRange or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimeToTimestamp(const CK_Time* time, const CK_Timebase* base,
                                  int32_t rounding, CK_Timestamp* ts);

/* ------------------------------------------------------------------------
 * Seconds text
 *
 * Seconds text is [sign] DIGITS [. DIGITS] or [sign] DIGITS / DIGITS: a
 * whole number of seconds ("90"), a decimal with up to
 * CK_kSecondsDecimalsMax decimals ("3.603600", "-0.5"), or an exact
 * fraction of seconds with a denominator from 1 to 4294967295
 * ("1001/30000"). The sign is '-' or '+'. No white space, no exponent, no
 * digits left out on either side of the point ("5." and ".5" are refused).
 * ---------------------------------------------------------------------- */

/* Writes the seconds of *ts as text into buffer, with a terminating zero,
 * and its length without the zero to *length (length may be null):
 *   - decimals CK_kSecondsExact: the exact value. A decimal where it has
 *     one of at most CK_kSecondsDecimalsMax decimals, as short as it is
 *     ("3.6036", "-2", "0.0000001"), else the fraction in lowest terms
 *     ("1001/30000", "-1/3"). rounding is checked but has nothing to round;
 *   - decimals 0 to CK_kSecondsDecimalsMax: exactly that many decimals
 *     (none and no point for 0), rounded as rounding says (the first five
 *     roundings): 3003 ticks of 1/90000 at 6 decimals and nearest is
 *     "0.033367", as ffprobe prints pts_time. Zero is written without a
 *     sign ("0.000000", never "-0.000000").
 * Every text reads back with CK_TimestampParseSeconds: the exact text to
 * the same ticks at ts->base, by any rounding. When bufferSize is too small
 * for the text and its zero, writes as much of the text as fits and a zero
 * (nothing when bufferSize is 0; buffer may then be null), still writes the
 * full length, and returns CK_ErrBufferTooSmall. CK_kSecondsTextMax always
 * suffices. Returns CK_ErrNone, CK_ErrBufferTooSmall, CK_ErrBadTimebase,
 * CK_ErrOutOfRange (decimals outside -1 to CK_kSecondsDecimalsMax),
 * CK_ErrBadRounding (CK_FrameRound_AsWritten among them) or
 * CK_ErrNullPointer (nothing written for these four).
 * Since: 2.1 */
CK_API int32_t CK_TimestampSecondsText(const CK_Timestamp* ts, int32_t decimals,
                                       int32_t rounding, char* buffer,
                                       size_t bufferSize, size_t* length);

/* Reads text[0, length) as seconds text (see above) and writes to *ts its
 * time in ticks of *base, rounded as rounding says when it is not a whole
 * number of them; with CK_FrameRound_AsWritten a decimal stands for half a
 * unit of its last digit either side, and a fraction is exact (see the
 * overview): "0.125122" at 1/90000 names tick 11261 (0.12512222 s), which
 * floor gives as 11260. ts->base is *base.
 *
 * No byte at or past length is read; text may be null when length is 0.
 * When errorOffset is non-null it receives the byte offset of the first
 * offending byte on failure (length on success): the first byte that does
 * not fit the form, the first decimal past CK_kSecondsDecimalsMax, the
 * first digit of a denominator too large or of 0, the first digit of the
 * number for a time beyond the range of ticks. It is left unwritten when
 * the other arguments are refused, before the text is read.
 *
 * Returns CK_ErrNone, or the first that applies of:
 *   CK_ErrNullPointer      base or ts null, or text null with length
 *                          non-zero;
 *   CK_ErrBadTimebase, CK_ErrBadRounding;
 *   CK_ErrParseEmpty       length 0;
 *   CK_ErrParseMalformed   not of the form above;
 *   CK_ErrParseTooLarge    more than CK_kSecondsDecimalsMax decimals, or a
 *                          denominator above 4294967295;
 *   FR_ErrZeroDen          a denominator of 0;
 *   CK_ErrTimestampRange   the rounded ticks lie beyond int64.
 * Since: 2.1 */
CK_API int32_t CK_TimestampParseSeconds(const char* text, size_t length,
                                        const CK_Timebase* base,
                                        int32_t rounding, CK_Timestamp* ts,
                                        size_t* errorOffset);

/* Reads text[0, length) as seconds text and writes to *frame the frame at
 * *rate it falls in, rounded as rounding says; with
 * CK_FrameRound_AsWritten a decimal names the one frame that starts within
 * half a unit of its last digit, if exactly one does, and else the frame
 * that contains it (see the overview). At 29.97, "0.066733" is frame 2
 * (which starts at 0.0667333 s; floor gives 1), "1.5" frame 44 and
 * "1001/30000" frame 1.
 *
 * printedFrom may be null. When it is not, the text is taken as printed
 * from ticks of *printedFrom, themselves rounded, and the interval of
 * CK_FrameRound_AsWritten is widened by half a tick of *printedFrom on
 * each side (for a fraction, it is then half a tick). With it, "0.125122"
 * printed from pts 11261 at 1/90000 names 23.976 frame 3 (which starts at
 * 0.125125 s), where without it the text names frame 2. Other roundings
 * do not read it.
 *
 * No byte at or past length is read; errorOffset as for
 * CK_TimestampParseSeconds. Returns CK_ErrNone, or the first that applies
 * of: CK_ErrNullPointer (rate or frame null, or text null with length
 * non-zero), CK_ErrBadRate, CK_ErrBadTimebase (*printedFrom),
 * CK_ErrBadRounding, the parse codes of CK_TimestampParseSeconds and
 * FR_ErrZeroDen, and CK_ErrTimestampRange (a frame beyond
 * CK_kTimecodeFrameMax).
 * Since: 2.1 */
CK_API int32_t CK_SecondsTextToFrame(const CK_Rate* rate, const char* text,
                                     size_t length, int32_t rounding,
                                     const CK_Timebase* printedFrom,
                                     int64_t* frame, size_t* errorOffset);

/* ------------------------------------------------------------------------
 * Frames
 *
 * Frame k at rate num/den starts at exactly k * den / num seconds: it is
 * tick k of the rate's frame timebase (CK_TimebaseFromRate). Rates are
 * those of CK_Timecode.h (1 to 1000 frames per second), reduced or not.
 * ---------------------------------------------------------------------- */

/* Writes to *frame the frame at *rate of *ts, rounded as rounding says:
 * CK_FrameRound_Floor gives the frame that contains it, and
 * CK_FrameRound_AsWritten the frame that starts within half a tick, if
 * exactly one does (see the overview): pts 11261 at 1/90000 is 23.976
 * frame 3 (which starts at 11261.25 ticks) as written, and frame 2 by
 * floor.
 * Returns CK_ErrNone, CK_ErrBadTimebase, CK_ErrBadRate, CK_ErrBadRounding,
 * CK_ErrTimestampRange (a frame beyond CK_kTimecodeFrameMax) or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimestampToFrame(const CK_Timestamp* ts, const CK_Rate* rate,
                                   int32_t rounding, int64_t* frame);

/* Writes to *ts the start of frame at *rate in ticks of *base: exact where
 * it is a whole number of them, else rounded as rounding says (a frame's
 * start is exact: read as written, it keeps floor's answer).
 * CK_FrameRound_Nearest gives the pts a muxer writes for the frame
 * (av_rescale_q of the frame from the frame timebase): 23.976 frame 1 is
 * 3754 ticks of 1/90000. ts->base is *base. Returns CK_ErrNone,
 * CK_ErrBadRate, CK_ErrBadTimebase, CK_ErrBadRounding, CK_ErrOutOfRange
 * (frame INT64_MIN), CK_ErrTimestampRange or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_FrameToTimestamp(const CK_Rate* rate, int64_t frame,
                                   const CK_Timebase* base, int32_t rounding,
                                   CK_Timestamp* ts);

/* Writes to *out the frame at *to that frame at *from starts in, rounded
 * as rounding says (the start is exact: read as written, it keeps floor's
 * answer). Frame 3 at 50 is frame 1 at 25 by floor and frame 2 by ceiling
 * and nearest; frame -1 at 50 is frame -1 at 25 by nearest (halfway goes
 * away from zero). Returns CK_ErrNone, CK_ErrBadRate, CK_ErrBadRounding,
 * CK_ErrOutOfRange (frame INT64_MIN), CK_ErrTimestampRange or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_FrameToFrame(const CK_Rate* from, int64_t frame,
                               const CK_Rate* to, int32_t rounding,
                               int64_t* out);

/* ------------------------------------------------------------------------
 * Labels
 * ---------------------------------------------------------------------- */

/* Writes the timecode label of *ts under *format as text: the frame of
 * CK_TimestampToFrame at format->rate with rounding, written as
 * CK_TimecodeText writes it (into buffer, with a terminating zero, its
 * length to *length, which may be null; CK_kTimecodeTextMax suffices).
 * 35999964000000 ns (the start of frame 1078920, past 2^31 ticks) under
 * 29.97 drop-frame is "10:00:00;00". On CK_ErrBufferTooSmall, writes as
 * CK_TimecodeText does. Returns CK_ErrNone, CK_ErrNullPointer, CK_ErrBadFormat,
 * the codes of CK_TimestampToFrame, or what CK_TimecodeText returns for the
 * frame (CK_ErrNegative, CK_ErrBufferTooSmall).
 * Since: 2.1 */
CK_API int32_t CK_TimestampTimecodeText(const CK_TimecodeFormat* format,
                                        const CK_Timestamp* ts,
                                        int32_t rounding, char* buffer,
                                        size_t bufferSize, size_t* length);

/* ------------------------------------------------------------------------
 * Arrays
 *
 * Many rows in one call, for bindings and batch tools: no call per row
 * from the caller, no allocation. Each row gets its own code (and, for the
 * reader, its own offset), as the single call gives it; a row that fails
 * leaves its output unwritten and the other rows go on. Each function
 * returns CK_ErrNone when every row succeeded and the code of the first row
 * that failed otherwise, or a code of its arguments (null pointers, a bad
 * timebase, rate, format, rounding or cell size), before any row is read
 * or written. With count 0 nothing is read or written and the pointers may
 * be null. An argument's code leaves codes[] as it was, so a caller that
 * must tell it from a row's (CK_ErrOutOfRange can be either) fills codes
 * with a value no function returns, such as -1, before the call.
 * ---------------------------------------------------------------------- */

/* For each i below count, writes to frames[i] and codes[i] what
 * CK_TimestampToFrame writes and returns for {ticks[i], *base} at *rate
 * with rounding. Returns as the overview of arrays says; the argument codes
 * are CK_ErrNullPointer (ticks, base, rate, frames or codes), then
 * CK_ErrBadTimebase, CK_ErrBadRate, CK_ErrBadRounding.
 * Since: 2.1 */
CK_API int32_t CK_TimestampToFrameArray(const int64_t* ticks, size_t count,
                                        const CK_Timebase* base,
                                        const CK_Rate* rate, int32_t rounding,
                                        int64_t* frames, int32_t* codes);

/* Writes the label text of each frames[i] under *format into a cell of
 * cellSize bytes, cells + i * cellSize: the text CK_TimecodeText writes,
 * then zero bytes to the end of the cell (fixed-width strings, as NumPy's
 * "S" arrays hold them), so that a cell of CK_kTimecodeTextMax bytes holds
 * every label. codes[i] is what CK_TimecodeText returns for the frame
 * (CK_ErrBufferTooSmall with as much as fits and a zero for a cell too
 * small; a failed row's cell is all zeros), and lengths[i] (lengths may be
 * null) the text's full length on success or CK_ErrBufferTooSmall, else
 * 0. Returns as the overview of arrays says; the argument codes are
 * CK_ErrNullPointer (format, frames, cells or codes), CK_ErrBadFormat, and
 * CK_ErrOutOfRange (cellSize 0, or count * cellSize beyond SIZE_MAX).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeTextArray(const CK_TimecodeFormat* format,
                                    const int64_t* frames, size_t count,
                                    char* cells, size_t cellSize,
                                    size_t* lengths, int32_t* codes);

/* Reads each row's text as CK_TimecodeParse reads it under *format, and
 * writes the frame, the code and the offset it gives to frames[i],
 * codes[i] and offsets[i] (offsets may be null). Row i's text lies in the
 * cell cells + i * cellSize: its first lengths[i] bytes when lengths is
 * non-null (a length beyond cellSize is CK_ErrOutOfRange for the row, at
 * offset 0), else the cell up to its first zero byte or its end, as
 * CK_TimecodeTextArray writes them. No byte beyond the cells is read.
 * Returns as the overview of arrays says; the argument codes are
 * CK_ErrNullPointer (format, cells, frames or codes), CK_ErrBadFormat,
 * and CK_ErrOutOfRange (cellSize 0, or count * cellSize beyond
 * SIZE_MAX).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeParseArray(const CK_TimecodeFormat* format,
                                     const char* cells, size_t cellSize,
                                     const size_t* lengths, size_t count,
                                     int64_t* frames, int32_t* codes,
                                     size_t* offsets);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CK_TIMESTAMP_H */
