/*
 * CK.h - exact media times for a compositing host and its plug-ins.
 *
 * OVERVIEW
 *
 * A CK_Time is an exact rational number of seconds: a signed 32-bit `value`
 * over an unsigned 32-bit `scale` (units per second). Half a second is 1/2,
 * 2/4 or 50/100; comparisons compare times, not fields. The package
 * computes on times without rounding through the ratio services (FR.h) and
 * shows them as SMPTE timecode, feet+frames or frame numbers.
 *
 * The families, in the order this header gives them:
 *   - Messages: CK_ErrorText, a text for every result code, and
 *     CK_ErrorName, its short name (CK_Names.h tables every name).
 *   - Time arithmetic: CK_AddTime ... CK_TimeSwap. Return a result code and
 *     write the result through a pointer; the output may be an input.
 *   - Spans: CK_IntersectSpanTime, CK_UnionSpanTime.
 *   - Seconds and frame rates: CK_FpLong2TimeValue, CK_FpLong2Time,
 *     CK_FrameRate2Duration.
 *   - Frame counting and rounding: CK_CountFramesFloat, CK_CountFrames,
 *     CK_RoundToNearestTime.
 *   - Timecode frames per second: CK_GetTimeFormatInfoFrameMax.
 *   - Package handshake: CK_PkgObjectVersion, CK_CheckVersions, CK_G_zref.
 *   - Operators on CK_Time (C++): the same computations in expressions; a
 *     failure yields the invalid time instead of a code.
 *   - Display (C++): CK_ExamineTimeInfo, CK_TimeToComponents,
 *     CK_ComponentsToTime, CK_GeneralFormatTime.
 *   - Reading typed text (C++): CK_ParseTimeComponents, CK_ParseTime
 *     (return a code, never throw), and CK_ParseErrorText, the first name
 *     of CK_ErrorText.
 *
 * The header has three parts: the records and constants, which C and C++
 * share; the functions with C names, inside one extern "C" block; and the
 * C++ functions (operators and overloadable names), which C does not see.
 *
 * A second interface, in plain C with exact rates (30000/1001), lives in
 * CK_Timecode.h, which includes this header: timecode formats for any rate
 * from 1 to 1000 frames per second, drop-frame at the NTSC rates
 * (n x 30000/1001: 29.97, 59.94, 119.88 ...), run-on hours, and text both
 * ways, with a result code from every function.
 *
 * THE INVALID TIME AND RESULT CODES
 *
 * The invalid time is value 0x80000000 (-2147483648) with scale 0. It is
 * what a time output holds after a failed computation, where a function's
 * documentation says so. Result codes are signed 32-bit; 0 is success,
 * CK_ErrOutOfRange (3) a value out of range, CK_ErrVersionMismatch (7) a
 * version mismatch, FR_ErrOverflow (0x1102) an exact result the fields
 * cannot hold, and CK_ErrParse* (0x1301 to 0x1306) the text readers'
 * refusals. Every other code is the ratio services' own (FR.h), passed
 * through unchanged. Functions with plain C names never throw; the display
 * conversions report failure by throwing a `long` holding the code, and the
 * text readers return it.
 *
 * HOW A FUNCTION IS DOCUMENTED
 *
 * Each function has a summary line and then, in this order:
 *   Writes      what it stores through its pointers on success;
 *   Returns     its result: 0 or the codes it gives, or the value;
 *   On failure  what its outputs hold then (or what it throws);
 *   Example     a call and its result, where one helps;
 *   Note        a caveat, where there is one.
 * Which ratio and base services a family calls, and in what order, is told
 * once per family in its "Service calls" paragraph, for hosts that link
 * their own services (see the README) or trace them.
 *
 * EXAMPLE
 *
 *   CK_Time a = {1, 2}, b = {1, 3}, sum;
 *   if (CK_AddTime(&a, &b, &sum) == 0) {
 *     // sum is 5/6
 *   }
 *   CK_TimeFormatInfo tc = {1, 0, 0, 30, 0, 0, {0, 1}};  // 30 fps timecode
 *   char text[CK_kTimeTextMax];
 *   CK_Time t = {3600, 1};
 *   CK_GeneralFormatTime(&t, &tc, CK_TimeFormat_Position,
 *                        30 * CK_kFixedRateOne, true, text,
 *                        sizeof text);                   // "01:00:00:00"
 *
 * THREADS
 *
 * Every function but CK_CheckVersions keeps no state and may be called from
 * any thread at any time. CK_CheckVersions writes the package's one flag and
 * the base services' report buffers without a lock: make the handshake from
 * one thread at a time.
 */
#ifndef CK_H
#define CK_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "FR.h"

/* The header version that callers pass to CK_CheckVersions, and the object
 * version CK_PkgObjectVersion returns: 0xMMmmpp (major, minor, patch). The
 * build reads the library's VERSION and SOVERSION from this line.
 * Since: 2.0 */
#define CK_HEADER_VERSION 2
#define CK_OBJECT_VERSION 0x20009

/* Marks a declaration that libCK.so exports.
 * Since: 2.0 */
#if defined(_WIN32)
#define CK_API
#else
#define CK_API __attribute__((visibility("default")))
#endif

/* ========================================================================
 * Records and constants (C and C++)
 * ===================================================================== */

/* value / scale seconds. Laid out exactly like FR_Ratio.
 * Since: 2.0 */
typedef struct CK_Time {
  int32_t value;  /* the time in units of 1/scale second */
  uint32_t scale; /* units per second; never 0 in a valid time */
} CK_Time;

/* The invalid time's fields.
 * Since: 2.0 */
enum { CK_kInvalidValue = INT32_MIN };
enum { CK_kInvalidScale = 0 };

/* Result codes the package makes itself (see the overview).
 * Since: 2.0 */
enum { CK_ErrNone = 0, CK_ErrOutOfRange = 3, CK_ErrVersionMismatch = 7 };

/* The text readers' result codes (CK_ParseTimeComponents, CK_ParseTime).
 * Since: 2.0 */
enum {
  CK_ErrParseEmpty = 0x1301,       /* nothing but white space */
  CK_ErrParseMalformed = 0x1302,   /* not a time text of this mode */
  CK_ErrParseFieldRange = 0x1303,  /* minutes/seconds >= 60, frames >= fps
                                      or >= framesPerFoot */
  CK_ErrParseNoSuchLabel = 0x1304, /* a label drop-frame timecode skips */
  CK_ErrParseTooLarge = 0x1305,    /* a number beyond a 32-bit component
                                      (2147483647, or 2147483648 after a
                                      minus sign), or a timecode naming
                                      more than 2147483647 frames */
  CK_ErrParseNoTime = 0x1306       /* the time named does not fit a CK_Time
                                      (with the start time or start frame) */
};

/* Frame rates in 16.16 fixed point, the form every frameRate argument
 * takes: CK_kFixedRateOne is 1 frame per second, so 25 fps is
 * 25 * CK_kFixedRateOne. 16.16 cannot hold 29.97 or 30000/1001 exactly;
 * the package knows the NTSC rates by these three values, the nearest to
 * 29.97, 59.94 and 23.976, and by the few values around each that
 * CK_FrameRate2Duration and CK_ExamineTimeInfo name.
 * Since: 2.1 */
enum {
  CK_kFixedRateOne = 65536,
  CK_kFixedRate2997 = 1964114, /* 29.97 fps, 0x1DF852 */
  CK_kFixedRate5994 = 3928228, /* 59.94 fps, 0x3BF0A4 */
  CK_kFixedRate23976 = 1571291 /* 23.976 fps, 0x17F9DB */
};

/* How a display shows times.
 *
 * A time is shown as SMPTE timecode (hours, minutes, seconds, frames;
 * drop-frame or non-drop), as film feet+frames, or as a plain frame number.
 * CK_TimeFormatInfo says which; CK_TimeFormatType says whether the time is a
 * position (the frame that contains it) or a duration (partial frames count
 * whole). These records are shared with hosts: their layout is fixed
 * (CK_TimeFormatInfo and CK_TimeComponents are 24 bytes, the three 8-bit
 * flags first, then the 32-bit fields at natural alignment). */

/* The display format description, read only by the package.
 * Since: 2.0 */
typedef struct CK_TimeFormatInfo {
  uint8_t useTimecode;      /* show timecode (also when frameRate is 0) */
  uint8_t nonDrop;          /* NTSC 30/60 timecode: non-drop labels */
  uint8_t timebaseFromRate; /* timecode fps from frameRate, not timebase */
  int32_t timebase;         /* timecode frames per second */
  int32_t framesPerFoot;    /* frame mode: feet+frames; 0 = frame numbers */
  int32_t startFrame;       /* frame mode, positions: added when shown */
  CK_Time startTime;        /* what time zero is shown as (value 0: none) */
} CK_TimeFormatInfo;

/* Whether a time is a position or a duration, passed as a 32-bit number.
 * Any value other than CK_TimeFormat_Duration is treated as
 * CK_TimeFormat_Position.
 * Since: 2.0 */
#ifdef __cplusplus
enum CK_TimeFormatType : int32_t {
#else
enum CK_TimeFormatType {
#endif
  CK_TimeFormat_Position = 0, /* frame count rounded toward minus infinity */
  CK_TimeFormat_Duration = 1  /* magnitude rounded up; no startFrame */
};
#ifndef __cplusplus
typedef enum CK_TimeFormatType CK_TimeFormatType;
#endif

/* What a display shows. Timecode mode writes negative (1 for a negative
 * time), and the magnitude's hours (0 to 23: whole days are dropped),
 * minutes and seconds (0 to 59) and frames (0 to fps - 1). Frame mode
 * writes frames, signed: the frame number, or with framesPerFoot the frame
 * within the foot, feet then holding the whole feet (both truncated toward
 * zero, so -24 frames at 16 per foot are -1 feet, -8 frames). Fields a
 * mode does not write keep the caller's values.
 * Since: 2.0 */
typedef struct CK_TimeComponents {
  uint8_t negative; /* timecode: 1 for a negative time, else 0 */
  int32_t hours;    /* timecode: hours */
  int32_t minutes;  /* timecode: minutes */
  int32_t seconds;  /* timecode: seconds */
  int32_t feet;     /* frame mode with framesPerFoot: whole feet */
  int32_t frames;   /* timecode: frames; frame mode: see above */
} CK_TimeComponents;

/* The largest text CK_GeneralFormatTime writes, terminating zero included.
 * Every text fits: a timecode takes at most 12 characters ("-23;59;59;99"),
 * a frame number 11 ("-2147483648"), feet+frames 16 ("0000+-2147483646").
 * Since: 2.0 */
enum { CK_kTimeTextMax = 17 };

/* The package reference record: nine pointer-sized words, in this order.
 * The address fields are filled in when the library is loaded (no code runs
 * to set them); the package itself never reads or writes the record. What
 * its consumers make of the fields is theirs to decide.
 * Since: 2.0 */
typedef struct CK_PackageRef {
  const void* nameRef;     /* the address of the `name` field */
  const char* name;        /* "CK", the name the mismatch message prints */
  intptr_t one;            /* 1 */
  const void* reservedRef; /* the address of the `reserved1` field */
  intptr_t reserved0;      /* 0 */
  intptr_t reserved1;      /* 0 */
  intptr_t minusOne0;      /* -1 */
  intptr_t minusOne1;      /* -1 */
  intptr_t reserved2;      /* 0 */
} CK_PackageRef;

/* ========================================================================
 * Functions with C names (C and C++)
 * ===================================================================== */

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Messages
 *
 * Service calls: none.
 * ---------------------------------------------------------------------- */

/* A short English message for a result code.
 * Returns: the message of the package's own codes, the text readers'
 *          CK_ErrParse codes, the ratio services' codes and 0; a generic
 *          text ("unknown error") for any other code. The text is static.
 * On failure: never fails; never null.
 * Example: CK_ErrorText(CK_ErrParseEmpty) is "empty text".
 * Since: 2.1 */
CK_API const char* CK_ErrorText(int32_t code);

/* The short name of a result code: its C name without "CK_Err" or
 * "FR_Err", as the other faces of the library name it.
 * Returns: the name of every code CK_ErrorText has a message of its own
 *          for ("ParseEmpty" for CK_ErrParseEmpty, "Overflow" for
 *          FR_ErrOverflow, "None" for 0); null for any other code. The
 *          text is static.
 * On failure: never fails; null only for a code no table entry has.
 * Note: CK_Names.h holds every code with its C name, name and message.
 * Since: 2.1 */
CK_API const char* CK_ErrorName(int32_t code);

/* ------------------------------------------------------------------------
 * Time arithmetic
 *
 * Each function hands copies of its records to the ratio services and
 * returns the service's code unchanged (0 on success). Outputs are written
 * only after the services have returned, so an output may be one of the
 * inputs.
 *
 * Service calls, in order. CK_AddTime: FR_AddRatio(a, b, temporary,
 * FR_Exact). CK_SubTime: FR_AddRatio(a, -b, ...); a b of -2147483648 is
 * first reduced with FR_ReduceRatio to negate it, and when it stays
 * -2147483648 (an odd scale) the difference is formed as -(b - a), with a
 * reduced the same way where its value is -2147483648. CK_MulTime:
 * FR_MulRatio(a, b, temporary, FR_Exact). CK_DivTime: FR_RecipRatio(b, ...,
 * 0), then only on success FR_MulRatio(a, reciprocal, ..., FR_Exact); a
 * reciprocal that overflows calls nothing more (the quotient is formed in
 * 64-bit integers). CK_MinTime, CK_MaxTime, CK_ClipTime and
 * CK_SpanClipTime: FR_MinRatio, FR_MaxRatio, FR_ClipRatio and
 * FR_ClipRatioToSpan, once. CK_ConvTime: FR_ConvRatio(src, newScale, out,
 * mode, overflow flag); a raised flag with code 0 leads to
 * FR_ReduceRatio(src, out, 0) and one more FR_ConvRatio(out, newScale, out,
 * mode, null). CK_ShortConvTime: the same with FR_ShortConvRatio, the
 * retry on a reduced copy of src. CK_ReduceTime: FR_ReduceRatio with the
 * caller's arguments. CK_CompareTime: FR_CompareRatio with the caller's
 * arguments. CK_TimeSwap: BS_LongSwap(value), then BS_LongSwap(scale).
 * ---------------------------------------------------------------------- */

/* The sum of two times.
 * Writes: *out = *a + *b, exact, in lowest terms.
 * Returns: 0, or the service's code (FR_ErrOverflow when the exact sum
 *          does not fit, FR_ErrZeroDen for a scale of 0).
 * On failure: *out receives the invalid time.
 * Example: {1, 2} + {1, 3} writes {5, 6}.
 * Since: 2.0 */
CK_API int32_t CK_AddTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* The difference of two times.
 * Writes: *out = *a - *b, exact, in lowest terms.
 * Returns: as CK_AddTime.
 * On failure: *out receives the invalid time.
 * Note: a *b whose value is -2147483648 is subtracted exactly when the
 *       difference fits (it is never added in place of being subtracted);
 *       otherwise the result is FR_ErrOverflow.
 * Since: 2.0 */
CK_API int32_t CK_SubTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* The product of two times (or of a time and a factor).
 * Writes: *out = *a * *b, exact, in lowest terms.
 * Returns: as CK_AddTime.
 * On failure: *out receives the invalid time.
 * Since: 2.0 */
CK_API int32_t CK_MulTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* The quotient of two times, computed as *a * (1 / *b).
 * Writes: *out = *a / *b, exact, in lowest terms.
 * Returns: 0; the reciprocal's code when *b is 0 (FR_ErrDivByZero) or has
 *          scale 0 (FR_ErrZeroDen); FR_ErrOverflow when the quotient
 *          cannot be held; FR_ErrZeroDen when *a has scale 0.
 * On failure: when the reciprocal fails, *out is left untouched; when the
 *          quotient cannot be held or *a has scale 0, *out receives the
 *          invalid time.
 * Note: when 1 / *b cannot be held in 32 bits although *a / *b can
 *       ({1, 4294967295} divided by itself), the quotient is formed exactly
 *       from the two records in 64-bit integers instead.
 * Since: 2.0 */
CK_API int32_t CK_DivTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* The lesser (CK_MinTime) or greater (CK_MaxTime) of two times.
 * Writes: *out = that time as it stands (not reduced; *a when equal).
 * Returns: 0 or the service's code (FR_ErrZeroDen for a scale of 0).
 * On failure: *out receives the invalid time, whatever the service left.
 * Since: 2.0 */
CK_API int32_t CK_MinTime(const CK_Time* a, const CK_Time* b, CK_Time* out);
CK_API int32_t CK_MaxTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* A time clamped into [*low, *high] (see FR_ClipRatio).
 * Writes: *out = the clamped time.
 * Returns: 0 or the service's code.
 * On failure: *out receives the invalid time.
 * Since: 2.0 */
CK_API int32_t CK_ClipTime(const CK_Time* t, const CK_Time* low,
                           const CK_Time* high, CK_Time* out);

/* A time clamped into the span *start + *duration (see
 * FR_ClipRatioToSpan).
 * Writes: *out = the clamped time.
 * Returns: 0 or the service's code (FR_ErrOverflow when the span's end
 *          does not fit).
 * On failure: *out receives the invalid time.
 * Since: 2.0 */
CK_API int32_t CK_SpanClipTime(const CK_Time* t, const CK_Time* start,
                               const CK_Time* duration, CK_Time* out);

/* A time restated at another scale.
 * Writes: *out = *src at newScale units per second, rounded as mode (an
 *         FR_Rounding) says; not reduced. When the exact restatement
 *         overflows, *src is reduced into *out and the restatement retried
 *         once. *src is never changed.
 * Returns: the last service's code: 0, FR_ErrOverflow when the retry
 *          overflows too, or another of the services' codes.
 * On failure: *out holds whatever the services left in it; the function
 *          itself never writes the invalid time.
 * Example: {1, 2} at scale 30 writes {15, 30}.
 * Since: 2.0 */
CK_API int32_t CK_ConvTime(const CK_Time* src, uint32_t newScale, CK_Time* out,
                           int32_t mode);

/* The value of a time at another scale.
 * Writes: *newValue = the value of src at newScale units per second,
 *         rounded to nearest with ties away from zero, with one retry on a
 *         reduced copy as CK_ConvTime.
 * Returns: the last service's code.
 * On failure: *newValue is not written.
 * Since: 2.0 */
CK_API int32_t CK_ShortConvTime(CK_Time src, uint32_t newScale,
                                int32_t* newValue);

/* A time in lowest terms.
 * Writes: *out = *src reduced (mode is passed to FR_ReduceRatio; pass 0).
 * Returns: the service's code (FR_ErrZeroDen for a scale of 0).
 * On failure: *out as the service left it.
 * Example: {50, 100} writes {1, 2}.
 * Since: 2.0 */
CK_API int32_t CK_ReduceTime(const CK_Time* src, CK_Time* out, int32_t mode);

/* The order of two times, comparing times, not fields.
 * Writes: *sign = negative, zero or positive as *a <, ==, > *b, on every
 *         call.
 * Returns: 0, or the service's code (FR_ErrZeroDen when either has scale
 *          0: such records order below every valid time).
 * On failure: *sign is still written.
 * Example: {1, 2} against {2, 4} writes 0.
 * Since: 2.0 */
CK_API int32_t CK_CompareTime(const CK_Time* a, const CK_Time* b,
                              int32_t* sign);

/* A record between the two byte orders.
 * Writes: t->value and t->scale, each with its bytes reversed, in place.
 * Returns: nothing.
 * On failure: never fails.
 * Note: applied twice it restores the record.
 * Since: 2.0 */
CK_API void CK_TimeSwap(CK_Time* t);

/* ------------------------------------------------------------------------
 * Spans: a start and a duration; the end is start + duration.
 *
 * Every input is read before an output is written, so an output may be an
 * input.
 *
 * Service calls, in order: FR_AddRatio for the end of span 1, then of span
 * 2; FR_MaxRatio of the two starts (intersection) or of the two ends
 * (union); FR_MinRatio of the two ends (intersection) or of the two starts
 * (union); then the subtraction end - start, made as CK_SubTime makes it.
 * A failed call ends the sequence.
 * ---------------------------------------------------------------------- */

/* The intersection of two spans.
 * Writes: *resultStart = the later start; *resultDuration = the earlier
 *         end minus the later start, a negative duration clamped to value
 *         0 (its scale kept).
 * Returns: 0 or the first failing service's code.
 * On failure: when forming the ends or choosing the later start or earlier
 *          end fails, nothing is written. When the last subtraction fails,
 *          the start is written, and value 0 / scale 0 as the duration.
 * Example: [0, 2) and [1, 3) (starts {0, 1}, {1, 1}, durations {2, 1},
 *          {2, 1}) give start {1, 1}, duration {1, 1}.
 * Since: 2.0 */
CK_API int32_t CK_IntersectSpanTime(
    const CK_Time* start1, const CK_Time* duration1, const CK_Time* start2,
    const CK_Time* duration2, CK_Time* resultStart, CK_Time* resultDuration);

/* The union of two spans: from the earlier start to the later end, any gap
 * between them included.
 * Writes: *resultStart = the earlier start; *resultDuration = the later
 *         end minus the earlier start.
 * Returns: as CK_IntersectSpanTime.
 * On failure: as CK_IntersectSpanTime.
 * Since: 2.0 */
CK_API int32_t CK_UnionSpanTime(const CK_Time* start1, const CK_Time* duration1,
                                const CK_Time* start2, const CK_Time* duration2,
                                CK_Time* resultStart, CK_Time* resultDuration);

/* ------------------------------------------------------------------------
 * Seconds and frame rates
 *
 * Service calls. CK_FpLong2TimeValue: FR_RoundDoubleSafe(scale * seconds).
 * CK_FpLong2Time: FR_FpLong2Ratio(seconds, time, overflow flag), and when
 * the flag is raised BSp_ReportErrString(0, BS_kReportKindArgument, "Time
 * argument is out of range."). CK_FrameRate2Duration: FR_ReduceRatio of the
 * unreduced duration, in place, for a rate it accepts; nothing otherwise.
 * ---------------------------------------------------------------------- */

/* The value a number of seconds has at a scale.
 * Returns: seconds * scale rounded to nearest (ties away from zero) by
 *          FR_RoundDoubleSafe and so saturated to the 32-bit range, with
 *          -2147483648 (the invalid time's value) moved to -2147483647.
 *          NaN gives 0.
 * On failure: never fails, and reports nothing.
 * Example: 1.5 s at 600 gives 900.
 * Note: scale is used at its full value, not truncated to 32 bits.
 * Since: 2.0 */
CK_API long CK_FpLong2TimeValue(double seconds, unsigned long scale);

/* The simplest time that converts back to exactly seconds.
 * Writes: *time = that ratio (FR_FpLong2Ratio chooses), or the nearest
 *         ratio the fields hold where none does.
 * Returns: 0; CK_ErrOutOfRange for seconds out of range (below); another
 *          code is the service's.
 * On failure: out of range, "Time argument is out of range." is reported
 *          through the base services and *time is not written; after
 *          another code, *time is as the service left it.
 * Example: 1.5 gives {3, 2}, 0.1 gives {1, 10}.
 * Note: seconds are first rounded to a whole number, ties away from zero,
 *       and that whole number must fit a 32-bit value. So every seconds
 *       with -2147483648.5 < seconds < 2147483647.5 converts (2147483647.4
 *       gives 2147483647/1; -2147483648.0 and -2147483648.4 give
 *       -2147483648/1); seconds outside that range, NaN and the infinities
 *       are out of range.
 * Since: 2.0 */
CK_API int32_t CK_FpLong2Time(double seconds, CK_Time* time);

/* The exact duration of one frame at a 16.16 frame rate.
 * Writes: *duration = the duration in lowest terms. Rates within 4 units
 *         (both ends included) of CK_kFixedRate2997, CK_kFixedRate5994 and
 *         CK_kFixedRate23976 give exactly 1/29.97, 1/59.94 and 1/23.976
 *         seconds: 100/2997, 50/2997 and 125/2997 (not 1001/30000 and its
 *         kin). Any other rate gives 65536 / frameRate reduced.
 * Returns: 0 (the reduction's code); CK_ErrOutOfRange for a rate of 0 or
 *          below, or above 4294967295, which has no frame duration.
 * On failure: out of range, *duration receives the invalid time and no
 *          service is called.
 * Example: 25 * CK_kFixedRateOne gives {1, 25}; CK_kFixedRate2997 gives
 *          {100, 2997}.
 * Since: 2.0 */
CK_API int32_t CK_FrameRate2Duration(long frameRate, CK_Time* duration);

/* ------------------------------------------------------------------------
 * Frame counting and rounding
 *
 * Service calls. CK_CountFramesFloat: FR_RecipRatio(|frameDuration|, ...,
 * 0), then FR_MulRatio(|time|, reciprocal, ..., FR_Exact); when either
 * overflows, nothing more is called (the count is formed in 64-bit
 * integers). CK_CountFrames: CK_CountFramesFloat's calls.
 * CK_RoundToNearestTime: BS_DeferredReportingStart(BS_kReportKindError,
 * context); CK_ConvTime(time, quantum's scale, FR_Round_NearestAway) with
 * its calls; BS_DeferredReportingEndAsync(report, 0, 0, context), report 1
 * when the conversion failed other than by overflow; FR_RoundToNearestMult
 * of the restated value and the quantum's value. The floating fallback
 * calls FR_FpLong2Ratio, and BS_ReportFailedVerification(0x3F000E, 734, 0,
 * "ratio overflow.") for a result it cannot hold. A quantum of value 0 or
 * scale 0 calls nothing.
 * ---------------------------------------------------------------------- */

/* The number of whole frames in a time.
 * Writes: *count = the whole frames of |*frameDuration| in |*time| (signs
 *         ignored, -2147483648 included), rounded down, or up when roundUp
 *         is true: exactly floor (or ceiling) of |time.value| *
 *         frameDuration.scale / (time.scale * |frameDuration.value|), a
 *         whole number from 0 to 2^53.
 * Returns: 0; FR_ErrOverflow only for a count beyond 2^53; another
 *          service's code (a frame duration of 0, a scale of 0).
 * On failure: *count is not written.
 * Example: {2147483647, 4294967291} in frames of {1, 30} counts 15.
 * Note: the services form |time| * (1 / |frameDuration|); when that route
 *       overflows 32 bits (FR_ErrOverflow) although the count is small,
 *       the count is taken exactly from the two records in 64-bit integers
 *       instead.
 * Since: 2.0 */
CK_API int32_t CK_CountFramesFloat(const CK_Time* time,
                                   const CK_Time* frameDuration, bool roundUp,
                                   double* count);

/* The number of whole frames in a time, as a long.
 * Writes: *count = the count CK_CountFramesFloat gives (a long holds every
 *         count up to 2^53 on LP64 platforms).
 * Returns: as CK_CountFramesFloat.
 * On failure: *count is not written.
 * Since: 2.0 */
CK_API int32_t CK_CountFrames(const CK_Time* time, const CK_Time* frameDuration,
                              bool roundUp, long* count);

/* A time rounded to the nearest multiple of a quantum.
 * Writes: *result = the multiple of |*quantum| nearest *time; result may be
 *         time or quantum. Exactly: *time restated at the quantum's scale,
 *         its value rounded to a multiple of the quantum's value (ties
 *         toward plus infinity), at the quantum's scale; the multiple is
 *         then checked exactly against *time and moved by one quantum
 *         where rounding twice missed the nearest. When that exact path
 *         overflows (FR_ErrOverflow from the conversion or from either
 *         bracket call, or a rounded value beyond 32 bits), the rounding is
 *         done in doubles, halves toward plus infinity (2.5 quanta give 3,
 *         -2.5 give -2), and FR_FpLong2Ratio gives the result at a scale of
 *         its choice.
 * Returns: 0; CK_ErrOutOfRange for a quantum of value 0 or scale 0 (no
 *          multiples), or for a fallback result that cannot be held (or a
 *          time of scale 0 there), reported as "ratio overflow."; any other
 *          failure returns its code (the services'; the closing bracket
 *          call's only when the conversion succeeded).
 * On failure: a quantum without multiples writes the invalid time. Any
 *          other failure writes the time converted as far as the
 *          conversion got, or the invalid time when the conversion wrote
 *          nothing or never ran (the bracket failed to open). Failures
 *          other than an overflow are reported when the bracket closes.
 * Example: 0.5 s to a quantum of 1/10 gives 5/10; 0.3 s to a quantum of
 *          2/3 gives 0/3, not 2/3.
 * Since: 2.0 */
CK_API int32_t CK_RoundToNearestTime(const CK_Time* time,
                                     const CK_Time* quantum, CK_Time* result);

/* ------------------------------------------------------------------------
 * Timecode frames per second
 *
 * Service calls: none.
 * ---------------------------------------------------------------------- */

/* The number of values a timecode's frames component takes.
 * Returns: the timecode's frames per second for *info and frameRate: the
 *          rate rounded to the nearest whole fps (halves up) when
 *          timebaseFromRate is set and frameRate is non-zero, else
 *          info->timebase; clamped to [1, 100] (negative rates and rates
 *          below 0.5 fps give 1, any larger rate 100).
 * On failure: never fails.
 * Example: timebaseFromRate set and CK_kFixedRate2997 give 30.
 * Note: it ignores useTimecode and NTSC rates.
 * Since: 2.0 */
CK_API long CK_GetTimeFormatInfoFrameMax(const CK_TimeFormatInfo* info,
                                         long frameRate);

/* ------------------------------------------------------------------------
 * Package handshake
 *
 * Service calls. The first CK_CheckVersions in a loading of the library:
 * BS_CheckVersions(0x3F000F, 61), TXT_CheckVersions(0x3F000F, 3) and
 * FR_CheckVersions(0x3F000F, 18), all three, in this order. For a
 * callerVersion other than CK_HEADER_VERSION: the message is formatted
 * into BSp_G_buffer after a 32-bit 0 is stored at the start of
 * BSp_G_err_buf, then BSp_ReportError(reportContext, BS_kReportKindError).
 * CK_PkgObjectVersion: none.
 * ---------------------------------------------------------------------- */

/* The package's reference record.
 * Since: 2.0 */
CK_API extern const CK_PackageRef CK_G_zref;

/* The package's object version.
 * Returns: CK_OBJECT_VERSION (0x20009).
 * On failure: never fails.
 * Since: 2.0 */
CK_API long CK_PkgObjectVersion(void);

/* The version handshake: checks that the loaded package is the one the
 * caller's header describes.
 * Returns: 0 when callerVersion is CK_HEADER_VERSION and the dependency
 *          checks (if run) passed; CK_ErrVersionMismatch when a dependency
 *          is incompatible, or for any other callerVersion, whatever the
 *          dependencies said.
 * On failure: a dependency check reports its own failure (the package adds
 *          no report of its own). A wrong callerVersion makes one report
 *          through the base services, the message
 *            "Plug-in version mismatch detected (did you install over an
 *            older version of Kinetrix?). Try uninstalling and
 *            re-installing. (CK package v2 != CK.h v<callerVersion>)"
 *          formatted into BSp_G_buffer, bounded by its size and always
 *          terminated.
 * Example: CK_CheckVersions(NULL, CK_HEADER_VERSION) is 0 in a sound
 *          installation.
 * Note: the first call in a loading of the library also checks the base
 *       services, the string library and the ratio services; later calls
 *       skip those checks and count them as passed, even when the first
 *       call found a library incompatible. reportContext is the caller's
 *       report context, an opaque pointer that the package hands on
 *       unchanged to BSp_ReportError and never dereferences (the base
 *       services of this repository accept null). Writes the package's one
 *       flag and the base services' buffers without a lock: make the
 *       handshake from one thread at a time.
 * Since: 2.0 */
CK_API int32_t CK_CheckVersions(void* reportContext, long callerVersion);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ========================================================================
 * C++ functions: operators and overloadable names
 * ===================================================================== */

#ifdef __cplusplus

/* ------------------------------------------------------------------------
 * Operators
 *
 * Exactly these exist: the six comparisons, + - * / and += -= *=. There is
 * no unary minus, no /=, and no + or - with a long or an FR_Ratio.
 *
 * Returns: the result; a failure yields the invalid time (for the compound
 * assignments: stored in the left operand). Comparisons compare times:
 * {1, 2} == {2, 4}; a record of scale 0 orders below every valid time. The
 * right operand may be the left operand itself (t -= t gives zero).
 *
 * Service calls: each arithmetic operator makes the calls of its C
 * function (+ of CK_AddTime, - of CK_SubTime, * of CK_MulTime, / of
 * CK_DivTime); each comparison one FR_CompareRatio. A long n stands for
 * n/1; an n outside the 32-bit range calls nothing.
 * ---------------------------------------------------------------------- */

/* Compares the times a and b.
 * Since: 2.0 */
CK_API bool operator<(const CK_Time& a, const CK_Time& b);
CK_API bool operator<=(const CK_Time& a, const CK_Time& b);
CK_API bool operator==(const CK_Time& a, const CK_Time& b);
CK_API bool operator!=(const CK_Time& a, const CK_Time& b);
CK_API bool operator>=(const CK_Time& a, const CK_Time& b);
CK_API bool operator>(const CK_Time& a, const CK_Time& b);
/* The exact a + b, a - b or a * b, or the invalid time.
 * Since: 2.0 */
CK_API CK_Time operator+(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator-(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator*(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator*(const CK_Time& a, const FR_Ratio& b);
/* n stands for n/1; an n outside the 32-bit range yields the invalid
 * time.
 * Since: 2.0 */
CK_API CK_Time operator*(const CK_Time& a, long n);
/* The exact a / b, or the invalid time (also for b zero); n as above.
 * Since: 2.0 */
CK_API CK_Time operator/(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator/(const CK_Time& a, const FR_Ratio& b);
CK_API CK_Time operator/(const CK_Time& a, long n);
/* Stores a + b, a - b or a * b in a (as above) and returns a.
 * Since: 2.0 */
CK_API CK_Time& operator+=(CK_Time& a, const CK_Time& b);
CK_API CK_Time& operator-=(CK_Time& a, const CK_Time& b);
CK_API CK_Time& operator*=(CK_Time& a, const CK_Time& b);
CK_API CK_Time& operator*=(CK_Time& a, const FR_Ratio& b);

/* ------------------------------------------------------------------------
 * Display
 *
 * CK_ExamineTimeInfo decides the mode; CK_TimeToComponents breaks a time
 * into components (the records above), CK_ComponentsToTime turns
 * components back into the time, and CK_GeneralFormatTime prints them.
 * frameRate is always 16.16 fixed point (CK_kFixedRateOne = 1 frame per
 * second). For every frame count n within one day, the components of a
 * position of exactly n frames come back as exactly n frames.
 *
 * Failures are thrown as a `long` holding the result code (the ratio
 * services' code, or CK_ErrOutOfRange); only the functions documented to
 * throw do, and nothing in the package catches. Frame arithmetic is done in
 * 64 bits, so no record and no long overflows: what lies beyond the 32-bit
 * fields is stated on each function.
 *
 * Service calls, in order. CK_ExamineTimeInfo: in frame mode with a
 * frameDuration, FR_ReduceRatio of the unreduced duration, in place;
 * otherwise none. CK_TimeToComponents: the examination's; FR_AddRatio(time,
 * startTime, ..., FR_Exact) unless startTime's value is 0; then
 * CK_CountFramesFloat's. CK_ComponentsToTime: the examination's;
 * FR_MulRatio(frame duration, frames/1, ..., FR_Exact) for a frame number
 * that fits 32 bits; the subtraction of startTime, made as CK_SubTime
 * makes it, unless startTime's value is 0. CK_GeneralFormatTime:
 * CK_TimeToComponents's, the examination made once.
 * ---------------------------------------------------------------------- */

/* How a format description shows times at a frame rate.
 * Writes: *isTimecode    1 for timecode mode: useTimecode set, or
 *                        frameRate 0; 0 for frame mode (feet+frames or
 *                        frame numbers);
 *         *isDropFrame   1 for drop-frame timecode: 30 or 60 fps (the
 *                        timebase rule, CK_GetTimeFormatInfoFrameMax) at an
 *                        NTSC rate with nonDrop clear;
 *         *isNtscNonDrop 1 for NTSC non-drop timecode: 30 or 60 fps at an
 *                        NTSC rate with nonDrop set, or 24 fps at 23.976;
 *         at most one of the last two is 1, and only with *isTimecode.
 *         When frameDuration is non-null, *frameDuration = the exact
 *         duration of one counted frame. Timecode: 1/fps, except exactly
 *         100/2997 (30 fps), 50/2997 (60 fps) or 125/2997 (24 fps, 23.976
 *         only) at an NTSC rate. Frame mode: 65536/frameRate reduced, or
 *         exactly 1/29.97, 1/59.94 or 1/23.976 at an NTSC rate; the rate's
 *         low 32 bits are the scale (a negative rate or one beyond 32 bits
 *         wraps, and one whose low 32 bits are 0 fails).
 *         An NTSC rate is one within 1 unit of CK_kFixedRate2997,
 *         CK_kFixedRate5994 or CK_kFixedRate23976 in timecode mode, within
 *         4 units in frame mode.
 * Returns: nothing.
 * On failure: throws a long only in frame mode with a non-null
 *          frameDuration, when the ratio services fail to reduce the
 *          duration (FR_ErrZeroDen for a scale of 0); the three flags are
 *          then 0 and *frameDuration is not written.
 * Example: timecode at 30 fps and CK_kFixedRate2997 give isTimecode 1,
 *          isDropFrame 1, isNtscNonDrop 0 and a frame of {100, 2997}.
 * Since: 2.0 */
CK_API void CK_ExamineTimeInfo(const CK_TimeFormatInfo* info, long frameRate,
                               unsigned char* isTimecode,
                               unsigned char* isDropFrame,
                               unsigned char* isNtscNonDrop,
                               CK_Time* frameDuration);

/* What the display shows for a time under *info, formatType and frameRate
 * (see CK_ExamineTimeInfo).
 * Writes: *components, as the record's comment says. info->startTime
 *         (unless its value is 0) is added first. The frame count is then
 *         of the frame durations in the time: rounded toward minus
 *         infinity for a position, away from zero for a duration. Timecode
 *         labels it (drop-frame skips the labels ;00 and ;01, at 60 fps
 *         ;00 to ;03, of every minute but each tenth, SMPTE ST 12-1) and
 *         wraps hours at 24, exactly for every time. Frame mode adds
 *         info->startFrame to a position.
 * Returns: nothing.
 * On failure: throws a long holding the code, and writes nothing, when the
 *          examination, the start-time addition or the frame count fails
 *          (in timecode mode the count's failure comes after negative is
 *          written; the count fails only for a scale of 0, or beyond 2^53
 *          frames, which no time reaches at a frame of 1/100 s or longer);
 *          CK_ErrOutOfRange in frame mode for a count beyond 2^31, when
 *          feet or frames would not fit 32 bits (a frame number beyond 32
 *          bits after startFrame, or framesPerFoot 1 at such a number), and
 *          for a negative framesPerFoot, which has no feet (the readers
 *          refuse it too).
 * Example: {3600, 1} as 30 fps timecode at 30 * CK_kFixedRateOne gives
 *          hours 1, minutes 0, seconds 0, frames 0.
 * Note: the count is exact for every count up to 2^53
 *       (CK_CountFramesFloat), so every time the fields hold shows in
 *       timecode at every rate: 2^31 - 1 seconds at 29.97 fps are about
 *       2^36 frames. Frame mode shows counts up to 2^31 frames, the range
 *       of a 32-bit frame number.
 * Since: 2.0 */
CK_API void CK_TimeToComponents(const CK_Time* time,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                CK_TimeComponents* components);

/* The time that components show, under the same *info, formatType and
 * frameRate.
 * Writes: *time, always (it may be &info->startTime). Timecode reads
 *         negative, hours, minutes, seconds and frames, none held to its
 *         range (hours are not reduced modulo 24; 0:00:00 frame 30 at 30
 *         fps is one second); drop-frame labels that do not exist read as
 *         the frames before the minute. Frame mode reads feet *
 *         framesPerFoot + frames, less startFrame for a position. The time
 *         is that many frame durations, less info->startTime (unless its
 *         value is 0).
 * Returns: nothing.
 * On failure: *time receives the invalid time when the ratio services fail
 *          and when the frame total does not fit 32 bits. Throws a long
 *          only when the examination fails (frame mode); *time is then not
 *          written.
 * Example: hours 1, minutes 0, seconds 0, frames 0 as 30 fps timecode at
 *          30 * CK_kFixedRateOne give {3600, 1}.
 * Since: 2.0 */
CK_API void CK_ComponentsToTime(const CK_TimeComponents* components,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                CK_Time* time);

/* The text of a time, as the display shows it.
 * Writes: buffer = the text with a terminating zero, exactly as formatted
 *         printing gives it:
 *           timecode     "%s%1.2ld%c%1.2ld%c%1.2ld%c%1.2ld" with
 *                        twoDigitHours, else hours as "%1.1ld": "-" when
 *                        negative, then hours, minutes, seconds and frames
 *                        separated by ';' for drop-frame, else ':'
 *                        ("00;10;00;00", "1:00:00:00");
 *           feet+frames  "%04ld+%02ld" ("0001+08", "-001+-8");
 *           frame number "%05ld" ("00024", "-0001").
 *         Never more than CK_kTimeTextMax characters, the zero included;
 *         every text fits.
 * Returns: the number of characters written without the zero.
 * On failure: throws what CK_TimeToComponents throws; buffer is then not
 *          written.
 * Example: see the overview.
 * Since: 2.0 */
CK_API int CK_GeneralFormatTime(const CK_Time* time,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                bool twoDigitHours, char* buffer);

/* The text of a time, into a buffer of a given size.
 * Writes: as above, but at most bufferSize characters, the terminating
 *         zero included, truncating like snprintf (nothing is written when
 *         bufferSize is 0, and buffer may then be null).
 * Returns: the length of the full text, without the zero.
 * On failure: as above.
 * Since: 2.0 */
CK_API int CK_GeneralFormatTime(const CK_Time* time,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                bool twoDigitHours, char* buffer,
                                size_t bufferSize);

/* ------------------------------------------------------------------------
 * Reading typed text
 *
 * The inverse of CK_GeneralFormatTime for what a user types: text in the
 * display's own forms becomes components, or a time. Every form
 * CK_GeneralFormatTime writes reads back to the frame it shows. The mode
 * (timecode, feet+frames or frame numbers) is the one *info and frameRate
 * select, exactly as for display; the text does not choose it.
 *
 * Accepted, with white space allowed around the whole text only:
 *   - Timecode: [sign] [[[HH sep] MM sep] SS sep] FF, fields read from the
 *     right ("12" is frame 12, "01:00" one second, "00:01:00" one second too,
 *     "00:01:00:00" one minute).
 *     sep is any of : ; . , and separators may be mixed ("01:00:00;00").
 *     A field may have any number of digits. Minutes and seconds must be
 *     below 60 and frames below the timecode's frames per second; hours
 *     are not limited (a duration may pass 24 hours). In drop-frame
 *     timecode, the labels that drop-frame skips are refused: frames 00
 *     and 01 (00 to 03 at 59.94) of every minute not divisible by ten.
 *     The separator does not select drop-frame: "00:01:00:02" and
 *     "00;01;00;02" read alike.
 *   - Feet+frames (framesPerFoot non-zero): [sign] FEET + [-] FRAMES, with
 *     FRAMES below framesPerFoot. A leading '-' makes the whole pair
 *     negative ("-1+08" is -(16 + 8) frames at 16 frames per foot), as does
 *     a '-' after the '+' when the feet are zero or also negative: the
 *     forms "-001+-8" and "0000+-1" that CK_GeneralFormatTime writes. A
 *     minus on the frames after positive feet ("1+-8") is malformed.
 *   - Frame numbers (framesPerFoot 0): [sign] DIGITS ("00024", "-0001").
 *
 * Besides 0, the readers return one of the CK_ErrParse codes (records and
 * constants above), or a code passed on from the display conversions (the
 * ratio services' codes). CK_ErrorText gives a message for every code.
 *
 * Service calls: CK_ParseTimeComponents none; CK_ParseTime those of
 * CK_ComponentsToTime.
 * ---------------------------------------------------------------------- */

/* Typed text as display components.
 * Writes: *components, every field, from text[0, length) read as the
 *         display shows times under *info and frameRate: in timecode mode
 *         negative, hours, minutes, seconds and frames (feet 0); in frame
 *         mode feet (0 for frame numbers) and frames, signed, with
 *         negative, hours, minutes and seconds 0.
 * Returns: 0 or one of the CK_ErrParse codes (the first that applies:
 *          empty, malformed, too large, field range, no such label).
 * On failure: nothing is written. Never throws.
 * Example: "01:00:00;00" as 30 fps timecode at CK_kFixedRate2997
 *          (drop-frame) gives hours 1, minutes 0, seconds 0, frames 0.
 * Note: no byte at or past length is read; the text needs no terminating
 *       zero and may hold any bytes. A null text reads as empty.
 * Since: 2.0 */
CK_API int32_t CK_ParseTimeComponents(const char* text, size_t length,
                                      const CK_TimeFormatInfo* info,
                                      long frameRate,
                                      CK_TimeComponents* components);

/* Typed text as a time.
 * Writes: *time = the time of the components CK_ParseTimeComponents reads,
 *         through CK_ComponentsToTime under *info, formatType and
 *         frameRate (startTime and, for positions, startFrame subtracted).
 * Returns: 0, a CK_ErrParse code (CK_ErrParseNoTime when the time cannot
 *          be held), or the code of a failed frame-rate examination.
 * On failure: *time is not written. Never throws.
 * Example: "01:00:00;00" as 30 fps timecode at CK_kFixedRate2997
 *          (drop-frame) gives {3600, 1}.
 * Since: 2.0 */
CK_API int32_t CK_ParseTime(const char* text, size_t length,
                            const CK_TimeFormatInfo* info,
                            CK_TimeFormatType formatType, long frameRate,
                            CK_Time* time);

/* CK_ErrorText under the name it had first.
 * Returns: the same text as CK_ErrorText, for every code.
 * On failure: never fails; never null.
 * Since: 2.0 */
CK_API const char* CK_ParseErrorText(int32_t code);

#endif /* __cplusplus */

#endif /* CK_H */
