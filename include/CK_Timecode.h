/*
 * CK_Timecode.h - timecode for every rate, range and caller, in C.
 *
 * OVERVIEW
 *
 * A second public interface of CK, beside the display of CK.h. Where the
 * display is C++, throws and counts NTSC frames of 1/29.97 s, this one is
 * plain C, returns a code from every function and works on exact rates:
 * 29.97 here is 30000/1001 frames per second, the rate media files carry.
 * It binds from any language (ctypes, Rust FFI, WebAssembly).
 *
 * The records:
 *   - CK_Rate: an exact rational number of frames per second, num/den.
 *   - CK_TimecodeFormat: how frames are labelled (the rate, drop-frame or
 *     non-drop, wrap at 24 hours or run-on hours, negatives, separators).
 *     Made by CK_TimecodeFormatInit (or CK_TimecodeFormatFromInfo from the
 *     display's record), never filled in by hand: it carries a check value,
 *     so a record that was never initialised, or was changed afterwards, is
 *     refused with CK_ErrBadFormat instead of being trusted.
 *   - CK_TimecodeLabel: a label taken apart: sign, hours, minutes, seconds
 *     and frames.
 *
 * The families:
 *   - Rates: CK_RateMake, CK_RateFromFixed (16.16), CK_RateFromDouble,
 *     CK_RateParse (text), and the named constants CK_RATE_23_976 ...
 *     CK_RATE_120.
 *   - Formats: CK_TimecodeFormatInit, CK_TimecodeFormatFromInfo,
 *     CK_TimecodeFormatCheck.
 *   - Frames and labels: CK_TimecodeFrameToLabel, CK_TimecodeLabelToFrame,
 *     CK_TimecodeNextLabel, CK_TimecodePreviousLabel.
 *   - Times and frames: CK_TimeToFrame, CK_FrameToTime (exact).
 *   - Text: CK_TimecodeText, CK_TimecodeLabelText, CK_TimecodeParse,
 *     CK_TimecodeParseLabel.
 *   - Messages: CK_TimecodeErrorText.
 *
 * EXAMPLE
 *
 *   CK_Rate rate = CK_RATE_29_97;                  // 30000/1001
 *   CK_TimecodeFormat tc;
 *   if (CK_TimecodeFormatInit(&tc, &rate, 0) == CK_ErrNone) {  // drop-frame
 *     CK_Time t = {1001, 30000};                   // frame 1 exactly
 *     int64_t frame;
 *     char text[CK_kTimecodeTextMax];
 *     CK_TimeToFrame(&tc.rate, &t, CK_FrameRound_Floor, &frame);  // 1
 *     CK_TimecodeText(&tc, 17982, text, sizeof text, NULL);  // "00:10:00;00"
 *     CK_TimecodeParse(&tc, "00:01:00;02", 11, &frame, NULL);  // 1800
 *   }
 *
 * RESULT CODES
 *
 * Every function returns a signed 32-bit code: CK_ErrNone (0) on success.
 * The codes are CK.h's own where they mean the same thing (CK_ErrOutOfRange,
 * the CK_ErrParse codes, FR_ErrZeroDen for a time of scale 0, FR_ErrOverflow
 * for a time the 32-bit fields cannot hold) and the CK_Err codes below for
 * the rest. Each function lists the codes it returns; no other code is ever
 * returned. CK_TimecodeErrorText gives a message for each.
 *
 * Unless a function says otherwise, its outputs are written only on
 * success. A pointer is required unless its documentation says it may be
 * null; a null required pointer gives CK_ErrNullPointer.
 *
 * RANGES
 *
 * Frame numbers are signed 64-bit, from -INT64_MAX to INT64_MAX
 * (CK_kTimecodeFrameMax); INT64_MIN is refused with CK_ErrOutOfRange. Rates
 * lie from 1 to 1000 frames per second, both included (CK_kRateMin,
 * CK_kRateMax). Every label within a format's range reads back, as text and
 * as a record, to its frame.
 *
 * DROP-FRAME (SMPTE ST 12-1)
 *
 * Labels count frames at a rate's nominal frames per second: the rate
 * rounded to the nearest whole number, halves up (24 for 24000/1001, 25
 * for 25, 30 for 29.5), except at the NTSC rates below, which count 30 n.
 *
 * Drop-frame exists at the NTSC rates, n x 29.97 frames per second for a
 * whole n, and nowhere else: n * 30000/1001 (29.97, 59.94, 119.88, 239.76,
 * ...) and, on the display's grid, exactly n * 2997/100 (see below). It
 * skips 2 n labels at the start of every minute whose number is not
 * divisible by ten: ;00 and ;01 at 29.97, ;00 to ;03 at 59.94, ;00 to ;07
 * at 119.88. No frame is dropped, only labels, so that labels counted at
 * 30 n a second keep in step with the clock. At any other rate, 30, 60,
 * 30.01, 29.98, 29.5 or 59.9 among them, it would not (at 30.01 fps its
 * labels would drift 4.8 s an hour, four times as far as non-drop ones):
 * formats there are non-drop, and asking for drop-frame (a flag, a "df"
 * suffix, the time-address word's flag) gives CK_ErrNoDropFrame.
 *
 * ONE CLOCK
 *
 * A format whose hours wrap (no CK_Timecode_RunOnHours) is a 24-hour
 * clock in both directions: frame framesPerDay is 00:00:00:00 again, and
 * frame -1, where negatives are allowed, is the previous day's last label
 * (23:59:59;29 at 29.97), as a clock shows it. Such a format writes no
 * sign, and reads a signed label as the clock counted back from midnight:
 * "-00:00:00;01" is frame framesPerDay - 1, the frame whose label is
 * 23:59:59;29, and "-00:00:00;00" is frame 0. Signed labels belong to
 * formats whose hours run on (CK_Timecode_Duration): there frame -1 is
 * -00:00:00;01 and reads back as -1. Without CK_Timecode_AllowNegative a
 * negative frame, or a signed label other than zero, is CK_ErrNegative in
 * either kind.
 *
 * THE DISPLAY'S NTSC RATE AND 30000/1001
 *
 * The display of CK.h counts NTSC frames of exactly 1/29.97 s (100/2997 s),
 * 1/59.94 s and 1/23.976 s: rates of 2997/100, 2997/50 and 2997/125. Media
 * files count frames of 1001/30000 s: rates of 30000/1001, 60000/1001 and
 * 24000/1001, which are the CK_RATE_ constants and what CK_RateFromFixed,
 * CK_RateFromDouble and CK_RateParse give. The two differ by one part in
 * a million (the grids drift a whole frame apart in about 9.3 hours), and
 * a time near a frame's start can fall in different frames: 1001/30000 s
 * is frame 1 at 30000/1001 but frame 0 on the display's grid. Both are exact
 * rates here and both have drop-frame; only CK_TimecodeFormatFromInfo chooses
 * the display's, so that its labels agree with CK_GeneralFormatTime.
 *
 * THREADS AND MEMORY
 *
 * No function keeps state, allocates, takes a lock or throws; every function
 * may be called from any thread at any time. Records are the caller's and no
 * pointer is kept beyond a call. Every input is safe: any bit pattern in a
 * record, any bytes of text (no byte at or past the given length is read).
 *
 * This header includes CK.h (for CK_Time, CK_TimeFormatInfo and CK_API) and
 * compiles alone, as C and as C++.
 */
#ifndef CK_TIMECODE_H
#define CK_TIMECODE_H

#include <stddef.h>
#include <stdint.h>

#include "CK.h"

/* ------------------------------------------------------------------------
 * Result codes
 *
 * Besides CK_ErrNone, CK_ErrOutOfRange, FR_ErrZeroDen, FR_ErrOverflow and
 * the CK_ErrParse codes of CK.h, the functions below return these.
 * ---------------------------------------------------------------------- */
/* The result codes of this header, 0x1401 to 0x1409.
 * Since: 2.1 */
enum {
  CK_ErrBadRate = 0x1401,        /* a rate of 0, x/0, below 1 or above 1000
                                    frames per second, NaN or infinite */
  CK_ErrNoDropFrame = 0x1402,    /* drop-frame asked at a rate without it */
  CK_ErrBadFlags = 0x1403,       /* an unknown flag bit, or conflicting bits */
  CK_ErrBadFormat = 0x1404,      /* a format record that was never
                                    initialised, failed to initialise, or
                                    was changed since */
  CK_ErrNegative = 0x1405,       /* a negative frame or label where the
                                    format does not allow negatives */
  CK_ErrBufferTooSmall = 0x1406, /* the text and its zero do not fit */
  CK_ErrNullPointer = 0x1407,    /* a required pointer is null */
  CK_ErrBadRounding = 0x1408,    /* a rounding outside CK_FrameRounding,
                                    or one the function does not take */
  CK_ErrNotTimecode = 0x1409     /* a display record that shows frame
                                    numbers or feet+frames, not timecode */
};

/* ------------------------------------------------------------------------
 * Rates
 * ---------------------------------------------------------------------- */

/* An exact frame rate: num / den frames per second. A valid rate has num
 * and den from 1 up and lies from CK_kRateMin to CK_kRateMax frames per
 * second; the functions below write rates in lowest terms, and accept any
 * valid rate, reduced or not.
 * Since: 2.1 */
typedef struct CK_Rate {
  uint32_t num; /* frames ... */
  uint32_t den; /* ... per den seconds */
} CK_Rate;

/* The range of valid rates in frames per second, both ends included.
 * Since: 2.1 */
enum { CK_kRateMin = 1, CK_kRateMax = 1000 };

/* The standard rates, as initialisers: CK_Rate r = CK_RATE_29_97;
 * Since: 2.1 */
/* clang-format off */
#define CK_RATE_23_976 {24000u, 1001u}  /* 23.976 fps: 24000/1001, NTSC film */
#define CK_RATE_24 {24u, 1u}            /* 24 fps: film */
#define CK_RATE_25 {25u, 1u}            /* 25 fps: PAL video */
#define CK_RATE_29_97 {30000u, 1001u}   /* 29.97 fps: 30000/1001, NTSC video */
#define CK_RATE_30 {30u, 1u}            /* 30 fps */
#define CK_RATE_47_952 {48000u, 1001u}  /* 47.952 fps: 48000/1001, 2 x 23.976 */
#define CK_RATE_48 {48u, 1u}            /* 48 fps: high frame rate film */
#define CK_RATE_50 {50u, 1u}            /* 50 fps: PAL progressive */
#define CK_RATE_59_94 {60000u, 1001u}   /* 59.94 fps: 60000/1001, NTSC 60p */
#define CK_RATE_60 {60u, 1u}            /* 60 fps */
#define CK_RATE_72 {72u, 1u}            /* 72 fps: 3 x film */
#define CK_RATE_95_904 {96000u, 1001u}  /* 95.904 fps: 96000/1001, 4 x 23.976 */
#define CK_RATE_96 {96u, 1u}            /* 96 fps: 4 x film */
#define CK_RATE_100 {100u, 1u}          /* 100 fps: 2 x PAL progressive */
#define CK_RATE_119_88 {120000u, 1001u} /* 119.88 fps: 120000/1001, NTSC 120p */
#define CK_RATE_120 {120u, 1u}          /* 120 fps */
/* clang-format on */

/* How CK_RateFromDouble reached its rate.
 * Since: 2.1 */
#ifdef __cplusplus
enum CK_RateMatch : int32_t {
#else
enum CK_RateMatch {
#endif
  CK_RateMatch_Exact = 0,   /* the double is the rate's own nearest double */
  CK_RateMatch_Snapped = 1, /* moved to a standard rate within tolerance */
  CK_RateMatch_AsIs = 2     /* the closest fraction to the double, which is
                               not the rate's own nearest double */
};
#ifndef __cplusplus
typedef enum CK_RateMatch CK_RateMatch;
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Makes a rate of num / den frames per second and writes it to *rate in
 * lowest terms (60000/2002 gives 30000/1001). Returns CK_ErrNone,
 * CK_ErrBadRate (num or den 0 or negative, or beyond 32 bits after
 * reduction, or a rate outside [CK_kRateMin, CK_kRateMax]) or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_RateMake(int64_t num, int64_t den, CK_Rate* rate);

/* Makes a rate from a 16.16 fixed-point frame rate (65536 = 1 frame per
 * second), as hosts pass frame rates to CK.h. A 16.16 number cannot hold
 * 30000/1001, so each rate of the 1001 family (23.976, 29.97, 47.952, 59.94,
 * 95.904, 119.88) is recognised within 4 units, both ends included, of its
 * 16.16 value rounded to nearest: 1964110 to 1964118 give 30000/1001 (the
 * window CK_FrameRate2Duration gives 1/29.97 for, and 30000/1001 rounded
 * down or to nearest, never 30 fps). Any other rate is exactly
 * frameRate / 65536 in lowest terms (1638400 gives 25/1, 1966080 30/1,
 * 98304 3/2). Returns CK_ErrNone, CK_ErrBadRate (a rate below 65536 or
 * above 1000 * 65536) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_RateFromFixed(int32_t frameRate, CK_Rate* rate);

/* Makes a rate from frames per second held in a double, and writes to
 * *match how it was reached (match may be null):
 *   1. The standard rate nearest to fps, when it lies within tolerance
 *      (|fps - rate| <= tolerance, in frames per second): CK_RateMatch_Exact
 *      when fps is that rate's own nearest double (30000.0 / 1001.0),
 *      CK_RateMatch_Snapped otherwise (29.97 with a tolerance of 0.001
 *      gives 30000/1001).
 *   2. Else the simplest fraction whose nearest double is fps, when its
 *      denominator is at most 1,000,000: CK_RateMatch_Exact (25.0 gives
 *      25/1, 12.5 gives 25/2, and 29.97 with a tolerance of 0 gives
 *      2997/100, the display's NTSC rate, not 30000/1001).
 *   3. Else the fraction closest to fps with a denominator of at most
 *      1,000,000: CK_RateMatch_AsIs.
 * Returns CK_ErrNone, CK_ErrBadRate (fps NaN, infinite, or outside
 * [CK_kRateMin, CK_kRateMax] after these steps), CK_ErrOutOfRange
 * (tolerance NaN or negative) or CK_ErrNullPointer (rate null).
 * Since: 2.1 */
CK_API int32_t CK_RateFromDouble(double fps, double tolerance, CK_Rate* rate,
                                 int32_t* match);

/* Reads a rate from text[0, length), which is exactly one of:
 *   - a whole number: "25", "120";
 *   - a decimal: "12.5". A decimal that is a standard rate of the 1001
 *     family rounded to the decimals written, two or more, is that exact
 *     rate: "29.97", "29.970", "23.98", "23.976", "59.94", "47.95",
 *     "95.904", "119.88", "29.97003" (but "29.97000" is 2997/100). Any other
 *     decimal is its exact value: "29.9" is 299/10. At most 9 decimals;
 *   - a fraction: "30000/1001", "60000/2002" (reduced);
 * followed by an optional suffix, any case: "df" (drop-frame) or "ndf"
 * (non-drop): "29.97df", "119.88DF", "30000/1001ndf". No white space, no
 * sign. Writes the rate to *rate and, when flags is non-null, the suffix's
 * choice to *flags: CK_Timecode_DropFrame, CK_Timecode_NonDrop, or 0 with
 * no suffix (the format then chooses, see CK_TimecodeFormatInit).
 *
 * No byte at or past length is read; text may be null when length is 0.
 * When errorOffset is non-null it receives the byte offset of the first
 * offending byte on failure (length on success): the first byte that does
 * not fit the forms, a number's first digit when it is too large, the
 * first byte of the text for a rate out of range, the suffix's first byte
 * for a "df" at a rate without drop-frame.
 *
 * Returns CK_ErrNone, or the first that applies of:
 *   CK_ErrNullPointer      rate null, or text null with length non-zero;
 *   CK_ErrParseEmpty       length 0;
 *   CK_ErrParseMalformed   not of the forms above;
 *   CK_ErrParseTooLarge    a number beyond 32 bits as written, more than 9
 *                          decimals, or a decimal whose numerator or
 *                          denominator in lowest terms is beyond 32 bits
 *                          ("29.123456789" is 29123456789/1000000000);
 *   CK_ErrBadRate          0, x/0, outside the range;
 *   CK_ErrNoDropFrame      "df" at a rate without drop-frame.
 * Since: 2.1 */
CK_API int32_t CK_RateParse(const char* text, size_t length, CK_Rate* rate,
                            uint32_t* flags, size_t* errorOffset);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ------------------------------------------------------------------------
 * Timecode formats
 * ---------------------------------------------------------------------- */

/* Options of a timecode format: one flags word, the bits below or'ed
 * together.
 * Since: 2.1 */
enum {
  /* Drop-frame labels. Where the rate has no drop-frame (see the overview)
   * CK_TimecodeFormatInit refuses it with CK_ErrNoDropFrame, never falling
   * back to non-drop. */
  CK_Timecode_DropFrame = 0x1,
  /* Non-drop labels, also at a rate that has drop-frame. With neither this
   * bit nor CK_Timecode_DropFrame, a format has drop-frame labels where the
   * rate has them and non-drop labels elsewhere. Both bits: CK_ErrBadFlags. */
  CK_Timecode_NonDrop = 0x2,
  /* Hours run on beyond 23 (24:00:00:00, 100:00:00:00, ...). Without it,
   * frames wrap at 24 hours as SMPTE labels do, a clock both ways (see the
   * overview): frame 24 h is 00:00:00:00 again, frame -1 the last label
   * of the day before, and labels and parsed text have hours 0 to 23. */
  CK_Timecode_RunOnHours = 0x4,
  /* Negative frames are allowed. Where hours run on they are shown with a
   * leading '-' ("-00:00:00:01" for frame -1); with the 24-hour wrap they
   * are times of the day before ("23:59:59:24" for frame -1 at 25 fps).
   * Without it, a negative frame or a signed label gives CK_ErrNegative. */
  CK_Timecode_AllowNegative = 0x8,
  /* Drop-frame text separates every field with ';' ("00;01;00;02"), as
   * CK.h's display does, in place of ':' everywhere but before the frames
   * ("00:01:00;02"). No effect on non-drop text, which uses ':'. */
  CK_Timecode_AllSemicolons = 0x10,

  /* Durations: hours run on and negatives are shown. */
  CK_Timecode_Duration = CK_Timecode_RunOnHours | CK_Timecode_AllowNegative,
  /* Every bit defined above; any other bit gives CK_ErrBadFlags. */
  CK_kTimecodeFlagsKnown = 0x1F
};

/* A timecode format. Made by CK_TimecodeFormatInit or
 * CK_TimecodeFormatFromInfo; read its fields freely, but never write them:
 * check is a function of every other field, so a record that is filled in
 * by hand, changed, never initialised, or left by a failed initialisation
 * is refused by every function with CK_ErrBadFormat. The layout is fixed:
 * 64 bytes, the fields at natural alignment in this order.
 * Since: 2.1 */
typedef struct CK_TimecodeFormat {
  uint32_t check;       /* set by the initialisers; see above */
  uint32_t flags;       /* the options, with exactly one of
                           CK_Timecode_DropFrame and CK_Timecode_NonDrop */
  CK_Rate rate;         /* the exact rate, lowest terms */
  uint32_t fps;         /* nominal frames per second: labels per second */
  uint32_t dropLabels;  /* labels skipped at the start of each minute not
                           divisible by ten: 2 * fps / 30, or 0 */
  uint32_t frameDigits; /* digits of the frames field in text: 2, or as
                           many as fps - 1 has */
  uint32_t reserved0;   /* 0 */
  int64_t framesPerDay; /* frames in 24 hours of labels: where positions
                           wrap */
  int64_t reserved[3];  /* 0 */
} CK_TimecodeFormat;

#ifdef __cplusplus
extern "C" {
#endif

/* Makes the timecode format of *rate with the options flags (the
 * CK_Timecode_ bits) and writes it to *format. The rate is reduced; fps is
 * its nominal frames per second (see the overview). With neither
 * CK_Timecode_DropFrame nor CK_Timecode_NonDrop, the format is drop-frame
 * exactly where the rate has drop-frame. On failure the whole record is
 * cleared (every byte 0), so that any later use of it gives
 * CK_ErrBadFormat.
 * Returns CK_ErrNone, CK_ErrBadRate, CK_ErrBadFlags, CK_ErrNoDropFrame
 * (CK_Timecode_DropFrame at a rate without drop-frame) or
 * CK_ErrNullPointer (format or rate null; a null format is not written).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeFormatInit(CK_TimecodeFormat* format,
                                     const CK_Rate* rate, uint32_t flags);

/* Makes the timecode format that CK.h's display uses for timecode under
 * *info and frameRate (16.16), so that CK_TimecodeText of the frame
 * CK_TimeToFrame gives agrees with CK_GeneralFormatTime (two-digit hours):
 *   - fps is CK_GetTimeFormatInfoFrameMax(info, frameRate): the timebase,
 *     or the rounded rate with timebaseFromRate, clamped to [1, 100] as the
 *     display clamps it;
 *   - the rate is the display's: 2997/100, 2997/50 or 2997/125 at an NTSC
 *     rate (within 1 unit of 1964114, 3928228 or 1571291) with fps 30, 60
 *     or 24, else fps/1. These are not the 1001 family: see the overview;
 *   - drop-frame at 30 or 60 fps at an NTSC rate unless info->nonDrop is
 *     set; non-drop otherwise (always at 24 fps);
 *   - flags adds the range options (CK_Timecode_RunOnHours,
 *     CK_Timecode_AllowNegative); CK_Timecode_AllSemicolons is always set,
 *     as the display separates every drop-frame field with ';'. The
 *     display writes a time before zero as '-' and its magnitude's label;
 *     this format, a 24-hour clock, writes the day before's label with
 *     CK_Timecode_AllowNegative, and within a day CK_Timecode_Duration
 *     writes what the display does.
 * info->startTime and info->startFrame are not part of a format: add
 * startTime to a time (CK_AddTime) before CK_TimeToFrame, as the display
 * does. On failure *format is cleared as by CK_TimecodeFormatInit.
 * Returns CK_ErrNone, CK_ErrNotTimecode (useTimecode clear and frameRate
 * non-zero: the display shows frame numbers or feet+frames),
 * CK_ErrBadFlags (a bit other than the two range options) or
 * CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimecodeFormatFromInfo(CK_TimecodeFormat* format,
                                         const CK_TimeFormatInfo* info,
                                         int32_t frameRate, uint32_t flags);

/* Returns CK_ErrNone when *format is a record an initialiser made and has
 * not been changed since, CK_ErrBadFormat otherwise, CK_ErrNullPointer
 * for null. Every function below makes this check itself.
 * Since: 2.1 */
CK_API int32_t CK_TimecodeFormatCheck(const CK_TimecodeFormat* format);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ------------------------------------------------------------------------
 * Frames and labels
 * ---------------------------------------------------------------------- */

/* A label taken apart. negative is 1 for a label before frame 0, else 0;
 * hours, minutes, seconds and frames are the magnitude's fields: hours
 * from 0 (below 24 unless the format runs hours on), minutes and seconds 0
 * to 59, frames 0 to fps - 1. The layout is fixed: 24 bytes in this
 * order.
 * Since: 2.1 */
typedef struct CK_TimecodeLabel {
  int64_t hours;    /* from 0 */
  int32_t minutes;  /* 0 to 59 */
  int32_t seconds;  /* 0 to 59 */
  int32_t frames;   /* 0 to fps - 1 */
  int32_t negative; /* 1 before frame 0, else 0 */
} CK_TimecodeLabel;

/* How CK_TimeToFrame rounds a time that falls inside a frame.
 * Since: 2.1 */
#ifdef __cplusplus
enum CK_FrameRounding : int32_t {
#else
enum CK_FrameRounding {
#endif
  CK_FrameRound_Floor = 0,        /* the frame that contains the time:
                                     positions */
  CK_FrameRound_Ceil = 1,         /* the first frame starting at or after
                                     it: durations that count partial
                                     frames */
  CK_FrameRound_Nearest = 2,      /* the nearest frame start; halfway goes
                                     away from zero */
  CK_FrameRound_AwayFromZero = 3, /* magnitude up: the display's durations */
  CK_FrameRound_TowardZero = 4,   /* magnitude down */
  CK_FrameRound_AsWritten = 5     /* a rounded timestamp names the frame
                                     that starts within its last written
                                     unit: CK_Timestamp.h. CK_TimeToFrame,
                                     whose times are exact, refuses it */
};
#ifndef __cplusplus
typedef enum CK_FrameRounding CK_FrameRounding;
#endif

/* The largest frame number's magnitude: frames lie in
 * [-CK_kTimecodeFrameMax, CK_kTimecodeFrameMax].
 * Since: 2.1 */
#define CK_kTimecodeFrameMax INT64_MAX

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the label of frame under *format to *label. With the 24-hour wrap
 * it is the label of frame modulo framesPerDay, counted as a clock both
 * ways, and negative is 0: frame framesPerDay is 00:00:00:00, frame -1
 * the day's last label. Returns CK_ErrNone, CK_ErrNegative (frame < 0
 * without CK_Timecode_AllowNegative), CK_ErrOutOfRange (INT64_MIN),
 * CK_ErrBadFormat or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimecodeFrameToLabel(const CK_TimecodeFormat* format,
                                       int64_t frame, CK_TimecodeLabel* label);

/* Writes to *frame the frame that *label names under *format: the inverse
 * of CK_TimecodeFrameToLabel on every label it writes (modulo framesPerDay
 * with the 24-hour wrap, where it gives a frame of the day, 0 to
 * framesPerDay - 1). A negative label names minus the frame of its
 * magnitude where hours run on, and framesPerDay minus it with the 24-hour
 * wrap (the clock counted back from midnight); "-00:00:00:00" is frame 0.
 * Returns CK_ErrNone, or the first that applies of:
 *   CK_ErrNullPointer, CK_ErrBadFormat;
 *   CK_ErrParseFieldRange  negative other than 0 or 1, hours below 0 (or
 *                          above 23 with the 24-hour wrap), minutes or
 *                          seconds outside 0 to 59, frames outside 0 to
 *                          fps - 1;
 *   CK_ErrParseNoSuchLabel a label drop-frame skips (00:01:00;00 at 29.97);
 *   CK_ErrNegative         negative without CK_Timecode_AllowNegative
 *                          (for a label other than zero);
 *   CK_ErrOutOfRange       a frame beyond CK_kTimecodeFrameMax.
 * Since: 2.1 */
CK_API int32_t CK_TimecodeLabelToFrame(const CK_TimecodeFormat* format,
                                       const CK_TimecodeLabel* label,
                                       int64_t* frame);

/* Writes to *next the first valid label after *label, in frame order: the
 * label of the next frame for a valid label, the first label after it for
 * one drop-frame skips (00:01:00;00 gives 00:01:00;02 at 29.97). It wraps
 * from 23:59:59 to 00:00:00:00 with the 24-hour wrap, runs on to 24:00:00
 * otherwise, and goes from -00:00:00:01 to 00:00:00:00. next may be label.
 * Returns CK_ErrNone, or what CK_TimecodeLabelToFrame returns for *label
 * except CK_ErrParseNoSuchLabel (CK_ErrOutOfRange also after the last
 * frame).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeNextLabel(const CK_TimecodeFormat* format,
                                    const CK_TimecodeLabel* label,
                                    CK_TimecodeLabel* next);

/* Writes to *previous the last valid label before *label, in frame order:
 * the label of the frame before a valid label, the last label before one
 * drop-frame skips (00:01:00;01 gives 00:00:59;29 at 29.97). Before
 * 00:00:00:00 comes the day's last label (23:59:59 and the last frame)
 * with the 24-hour wrap; where hours run on, -00:00:00:01 with
 * CK_Timecode_AllowNegative, else CK_ErrNegative.
 * previous may be label. Returns as CK_TimecodeNextLabel.
 * Since: 2.1 */
CK_API int32_t CK_TimecodePreviousLabel(const CK_TimecodeFormat* format,
                                        const CK_TimecodeLabel* label,
                                        CK_TimecodeLabel* previous);

/* ------------------------------------------------------------------------
 * Times and frames, exactly
 *
 * Frame k of a rate starts at exactly k * den / num seconds. These take the
 * rate alone (a format's is format->rate), reduced or not.
 * ---------------------------------------------------------------------- */

/* Writes to *frame the frame of *time at *rate, rounded as rounding (a
 * CK_FrameRounding) says; exact, for every time: at 30000/1001, 1001/30000
 * s is frame 1 and 1001000/30000 s frame 1000, by every rounding. Returns
 * CK_ErrNone, CK_ErrBadRate, CK_ErrBadRounding, FR_ErrZeroDen (a time of
 * scale 0, the invalid time among them) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimeToFrame(const CK_Rate* rate, const CK_Time* time,
                              int32_t rounding, int64_t* frame);

/* Writes to *time the exact start of frame at *rate, frame * den / num
 * seconds, in lowest terms. Returns CK_ErrNone, CK_ErrBadRate,
 * FR_ErrOverflow (0x1102: the time does not fit a CK_Time, whose value is
 * 32-bit and never -2147483648 here) or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_FrameToTime(const CK_Rate* rate, int64_t frame,
                              CK_Time* time);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ------------------------------------------------------------------------
 * Text
 *
 * A label's text is [-] HH : MM : SS sep FF: hours with at least two
 * digits (more as they run on), minutes and seconds with two, frames with
 * format->frameDigits (two, three from 101 fps up: "00:00:00:119" at 120).
 * sep is ';' for drop-frame and ':' for non-drop; with
 * CK_Timecode_AllSemicolons drop-frame text has ';' everywhere.
 * ---------------------------------------------------------------------- */

/* The largest text the formatters write, terminating zero included: every
 * text fits: the longest, 26 characters, is "-2562047788015215:30:07:00"
 * (frame -INT64_MAX at 1 fps).
 * Since: 2.1 */
enum { CK_kTimecodeTextMax = 32 };

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the text of frame's label under *format into buffer, with a
 * terminating zero, and the text's length without the zero to *length
 * (length may be null). When bufferSize is too small for the text and its
 * zero, writes as much of the text as fits and a zero (nothing when
 * bufferSize is 0; buffer may then be null), still writes the full length,
 * and returns CK_ErrBufferTooSmall. Returns CK_ErrNone, CK_ErrBufferTooSmall,
 * or what CK_TimecodeFrameToLabel returns (nothing written then).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeText(const CK_TimecodeFormat* format, int64_t frame,
                               char* buffer, size_t bufferSize, size_t* length);

/* As CK_TimecodeText, for the label *label; returns what
 * CK_TimecodeLabelToFrame returns for it when it is not a valid label (a
 * skipped drop-frame label is refused, never printed). With the 24-hour
 * wrap a signed label is written as the frame it names is.
 * Since: 2.1 */
CK_API int32_t CK_TimecodeLabelText(const CK_TimecodeFormat* format,
                                    const CK_TimecodeLabel* label, char* buffer,
                                    size_t bufferSize, size_t* length);

/* Reads text[0, length) as a label of *format and writes its frame to
 * *frame. Accepted, and nothing else (no white space):
 *   [sign] [[[HH sep] MM sep] SS sep] FF
 * sign is '-' or '+'; the fields are read from the right, so "12" is frame
 * 12, "01:00" one second and "01:00:00" one minute; sep is any of : ; . ,
 * and separators may be mixed (the separator does not choose drop-frame:
 * "00:01:00:02" and "00;01;00;02" read alike). Hours have one digit or
 * more, minutes and seconds one or two, frames one to frameDigits. Every
 * text CK_TimecodeText writes reads back to its frame (with the 24-hour
 * wrap, to its frame of the day: 0 to framesPerDay - 1). A '-' names minus
 * the label's frame where hours run on; with the 24-hour wrap it counts
 * back from midnight, as frames before 0 are written: "-00:00:00;01" is
 * framesPerDay - 1, the frame of "23:59:59;29" (see ONE CLOCK).
 *
 * No byte at or past length is read; text may hold any bytes and needs no
 * terminating zero, and may be null when length is 0. When errorOffset is
 * non-null it receives, on failure, the byte offset of the first offending
 * byte: the first byte that does not fit the form (a byte that is neither
 * a digit nor a separator, a field without digits, a field's first digit
 * too many, the separator of a fifth field; the separators in the whole
 * text say which field is which, so "123:45:x" is at fault at byte 2, the
 * third digit of its minutes); the first digit of a field out of range or
 * too large; the first digit of the frames for a skipped label; the sign
 * for a negative label refused; on success, length.
 *
 * Returns CK_ErrNone, or the first that applies of:
 *   CK_ErrNullPointer, CK_ErrBadFormat;
 *   CK_ErrParseEmpty       length 0;
 *   CK_ErrParseMalformed   not of the form above;
 *   CK_ErrParseTooLarge    hours whose frame lies beyond
 *                          CK_kTimecodeFrameMax;
 *   CK_ErrParseFieldRange  as CK_TimecodeLabelToFrame;
 *   CK_ErrParseNoSuchLabel a label drop-frame skips;
 *   CK_ErrNegative         a '-' without CK_Timecode_AllowNegative (for a
 *                          label other than zero).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeParse(const CK_TimecodeFormat* format,
                                const char* text, size_t length, int64_t* frame,
                                size_t* errorOffset);

/* As CK_TimecodeParse, writing the label record to *label in place of the
 * frame (fields absent from the text are 0). A label CK_TimecodeParse would
 * refuse is refused alike. With the 24-hour wrap a signed text gives the
 * label of the frame it names ("-1" gives 23:59:59;29 at 29.97).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeParseLabel(const CK_TimecodeFormat* format,
                                     const char* text, size_t length,
                                     CK_TimecodeLabel* label,
                                     size_t* errorOffset);

/* ------------------------------------------------------------------------
 * Messages
 * ---------------------------------------------------------------------- */

/* Returns a short English message for a result code: every code these
 * functions return, every code of CK.h and of the ratio services, and a
 * generic text for any other. The text is static; never null.
 * Since: 2.1 */
CK_API const char* CK_TimecodeErrorText(int32_t code);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CK_TIMECODE_H */
