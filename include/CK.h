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
 * The families:
 *   - Time arithmetic: CK_AddTime ... CK_TimeSwap. Return a result code and
 *     write the result through a pointer; the output may be an input.
 *   - Operators on CK_Time (C++): the same computations in expressions; a
 *     failure yields the invalid time instead of a code.
 *   - Spans: CK_IntersectSpanTime, CK_UnionSpanTime.
 *   - Seconds and frame rates: CK_FpLong2TimeValue, CK_FpLong2Time,
 *     CK_FrameRate2Duration.
 *   - Frame counting and rounding: CK_CountFramesFloat, CK_CountFrames,
 *     CK_RoundToNearestTime.
 *   - Display: CK_GetTimeFormatInfoFrameMax, CK_ExamineTimeInfo,
 *     CK_TimeToComponents, CK_ComponentsToTime, CK_GeneralFormatTime.
 *   - Reading typed text: CK_ParseTimeComponents, CK_ParseTime,
 *     CK_ParseErrorText (return a code, never throw).
 *   - Package handshake: CK_PkgObjectVersion, CK_CheckVersions, CK_G_zref.
 *
 * A second interface, in plain C with exact rates (30000/1001), lives in
 * CK_Timecode.h, which includes this header: timecode formats for any rate
 * from 1 to 1000 frames per second, drop-frame at every multiple of 30,
 * run-on hours, and text both ways, with a result code from every function.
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
 * EXAMPLE
 *
 *   CK_Time a = {1, 2}, b = {1, 3}, sum;
 *   if (CK_AddTime(&a, &b, &sum) == 0) {
 *     // sum is 5/6
 *   }
 *   CK_TimeFormatInfo tc = {1, 0, 0, 30, 0, 0, {0, 1}};  // 30 fps timecode
 *   char text[CK_kTimeTextMax];
 *   CK_Time t = {3600, 1};
 *   CK_GeneralFormatTime(&t, &tc, CK_TimeFormat_Position, 1966080, true,
 *                        text, sizeof text);             // "01:00:00:00"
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
 * build reads the library's VERSION and SOVERSION from this line. */
#define CK_HEADER_VERSION 2
#define CK_OBJECT_VERSION 0x20009

#if defined(_WIN32)
#define CK_API
#else
#define CK_API __attribute__((visibility("default")))
#endif

/* ------------------------------------------------------------------------
 * Records
 * ---------------------------------------------------------------------- */

/* value / scale seconds. Laid out exactly like FR_Ratio. */
typedef struct CK_Time {
  int32_t value;
  uint32_t scale;
} CK_Time;

/* Result codes the package makes itself (see the overview). */
enum { CK_ErrNone = 0, CK_ErrOutOfRange = 3, CK_ErrVersionMismatch = 7 };

/* The invalid time's fields. */
enum { CK_kInvalidValue = INT32_MIN };
enum { CK_kInvalidScale = 0 };

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Time arithmetic
 *
 * Each function hands its records to the ratio services and returns the
 * service's code unchanged (0 on success). Outputs are written only after
 * the services have returned, so an output may be one of the inputs.
 * ---------------------------------------------------------------------- */

/* Writes *out = *a + *b. On failure writes the invalid time to *out and
 * returns the service's code (FR_ErrOverflow when the exact sum does not
 * fit). */
CK_API int32_t CK_AddTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* Writes *out = *a - *b; failure as CK_AddTime. A *b whose value is
 * -2147483648 is subtracted exactly when the difference fits (it is never
 * added in place of being subtracted); otherwise FR_ErrOverflow. */
CK_API int32_t CK_SubTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* Writes *out = *a * *b; failure as CK_AddTime. */
CK_API int32_t CK_MulTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* Writes *out = *a / *b exactly, in lowest terms, computed as *a * (1 / *b).
 * When 1 / *b cannot be held in 32 bits although a / b can ({1, 4294967295}
 * divided by itself), the quotient is formed exactly from the two records
 * in 64-bit integers instead. Returns 0 on success. When *b is 0 or has
 * scale 0 the reciprocal fails: its code is returned and *out is left
 * untouched. When the quotient itself cannot be held (FR_ErrOverflow) or *a
 * has scale 0, *out receives the invalid time and the code is returned. */
CK_API int32_t CK_DivTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* Writes the lesser (CK_MinTime) or greater (CK_MaxTime) of *a and *b, as
 * it stands (not reduced; *a when equal). On failure writes the invalid time
 * and returns the service's code. */
CK_API int32_t CK_MinTime(const CK_Time* a, const CK_Time* b, CK_Time* out);
CK_API int32_t CK_MaxTime(const CK_Time* a, const CK_Time* b, CK_Time* out);

/* Clamps *t into [*low, *high] (see FR_ClipRatio). On failure writes the
 * invalid time and returns the service's code. */
CK_API int32_t CK_ClipTime(const CK_Time* t, const CK_Time* low,
                           const CK_Time* high, CK_Time* out);

/* Clamps *t into the span *start + *duration (see FR_ClipRatioToSpan). On
 * failure writes the invalid time and returns the service's code. */
CK_API int32_t CK_SpanClipTime(const CK_Time* t, const CK_Time* start,
                               const CK_Time* duration, CK_Time* out);

/* Restates *src at newScale units per second, rounded as mode (an
 * FR_Rounding) says; the result is not reduced. When the exact restatement
 * overflows, *src is reduced into *out and the restatement retried once.
 * *src is never changed. Returns the last service's code (FR_ErrOverflow
 * when the retry overflows too); *out then holds whatever the services
 * left in it. The function itself never writes the invalid time. */
CK_API int32_t CK_ConvTime(const CK_Time* src, uint32_t newScale, CK_Time* out,
                           int32_t mode);

/* Writes to *newValue the value of src at newScale units per second,
 * rounded to nearest with ties away from zero, with one retry on a reduced
 * copy as CK_ConvTime. Returns the last service's code; *newValue is not
 * written on failure. */
CK_API int32_t CK_ShortConvTime(CK_Time src, uint32_t newScale,
                                int32_t* newValue);

/* Writes *src in lowest terms to *out (mode is passed to FR_ReduceRatio;
 * pass 0). Returns the service's code; *out as the service left it. */
CK_API int32_t CK_ReduceTime(const CK_Time* src, CK_Time* out, int32_t mode);

/* Writes *sign = negative, zero or positive as *a <, ==, > *b, comparing
 * times, not fields. The sign is written on every call. Returns the
 * service's code (FR_ErrZeroDen when either has scale 0: such records
 * order below every valid time). */
CK_API int32_t CK_CompareTime(const CK_Time* a, const CK_Time* b,
                              int32_t* sign);

/* Reverses the byte order of t->value and of t->scale in place. Applied
 * twice it restores the record. */
CK_API void CK_TimeSwap(CK_Time* t);

/* ------------------------------------------------------------------------
 * Spans: a start and a duration; the end is start + duration.
 * ---------------------------------------------------------------------- */

/* Writes the intersection of span 1 and span 2 to *resultStart and
 * *resultDuration: the later start, and the earlier end minus the later
 * start, with a negative duration clamped to value 0 (its scale kept).
 * Outputs are written only after every input is read. On a failure while
 * forming the ends or choosing the later start / earlier end, returns the
 * service's code and writes nothing. On a failure of the last subtraction,
 * writes the start, writes value 0 / scale 0 as the duration and returns the
 * code. */
CK_API int32_t CK_IntersectSpanTime(
    const CK_Time* start1, const CK_Time* duration1, const CK_Time* start2,
    const CK_Time* duration2, CK_Time* resultStart, CK_Time* resultDuration);

/* Writes the union of span 1 and span 2 (from the earlier start to the later
 * end, any gap included); failures as CK_IntersectSpanTime. */
CK_API int32_t CK_UnionSpanTime(const CK_Time* start1, const CK_Time* duration1,
                                const CK_Time* start2, const CK_Time* duration2,
                                CK_Time* resultStart, CK_Time* resultDuration);

/* ------------------------------------------------------------------------
 * Seconds and frame rates
 * ---------------------------------------------------------------------- */

/* Returns the value that seconds has at scale units per second: seconds *
 * scale rounded to nearest (ties away from zero) by FR_RoundDoubleSafe and
 * so saturated to the 32-bit range, with -2147483648 (the invalid time's
 * value) moved to -2147483647. scale is used at its full value, not
 * truncated to 32 bits. NaN gives 0. Never fails and reports nothing. */
CK_API long CK_FpLong2TimeValue(double seconds, unsigned long scale);

/* Writes to *time the simplest ratio that converts back to exactly seconds
 * (1.5 gives 3/2, 0.1 gives 1/10; FR_FpLong2Ratio chooses), or the nearest
 * ratio the fields hold where none does.
 *
 * Range: seconds are first rounded to a whole number, ties away from zero,
 * and that whole number must fit a 32-bit value. So every seconds with
 * -2147483648.5 < seconds < 2147483647.5 converts (2147483647.4 gives
 * 2147483647/1; -2147483648.0 and -2147483648.4 give -2147483648/1).
 * Seconds outside that range, NaN and the infinities report "Time argument
 * is out of range." through the base services and return CK_ErrOutOfRange,
 * *time unwritten. Another non-zero code is the service's, *time as the
 * service left it. */
CK_API int32_t CK_FpLong2Time(double seconds, CK_Time* time);

/* Writes the exact duration of one frame at frameRate (16.16 fixed point,
 * 65536 = 1 frame per second), in lowest terms. Rates within 4 units (both
 * ends included) of 29.97 (1964114), 59.94 (3928228) and 23.976 (1571291)
 * give exactly 1/29.97, 1/59.94 and 1/23.976 seconds: 100/2997, 50/2997
 * and 125/2997 (not 1001/30000 and its kin). Any other rate gives 65536 /
 * frameRate reduced: 1638400 (25 fps) gives 1/25, 1966080 (30 fps) 1/30.
 * Returns the reduction's code (0). A rate of 0 or below, or above
 * 4294967295, has no frame duration: writes the invalid time and returns
 * CK_ErrOutOfRange without calling a service. */
CK_API int32_t CK_FrameRate2Duration(long frameRate, CK_Time* duration);

/* ------------------------------------------------------------------------
 * Frame counting and rounding
 * ---------------------------------------------------------------------- */

/* Writes to *count the number of whole frames of |*frameDuration| in
 * |*time| (signs ignored, -2147483648 included), rounded down, or up when
 * roundUp is true: exactly floor (or ceiling) of |time.value| *
 * frameDuration.scale / (time.scale * |frameDuration.value|), a whole
 * number from 0 to 2^53. The services form |time| * (1 / |frameDuration|);
 * when that route overflows 32 bits (FR_ErrOverflow) although the count is
 * small, the count is taken exactly from the two records in 64-bit
 * integers instead: {2147483647, 4294967291} in frames of 1/30 s counts 15.
 * Returns 0; FR_ErrOverflow only for a count beyond 2^53; or another
 * service's code (a frame duration of 0, a scale of 0), *count unwritten on
 * any failure. */
CK_API int32_t CK_CountFramesFloat(const CK_Time* time,
                                   const CK_Time* frameDuration, bool roundUp,
                                   double* count);

/* As CK_CountFramesFloat, the count written as a long (which holds every
 * count up to 2^53 on LP64 platforms); *count unwritten on failure. */
CK_API int32_t CK_CountFrames(const CK_Time* time, const CK_Time* frameDuration,
                              bool roundUp, long* count);

/* Rounds *time to the nearest multiple of |*quantum| and writes it to
 * *result; result may be time or quantum.
 *
 * Exact path: *time is restated at the quantum's scale (CK_ConvTime, mode
 * FR_Round_NearestAway) inside a deferred-reporting bracket of the base
 * services, and its value rounded to a multiple of the quantum's value by
 * FR_RoundToNearestMult (ties toward plus infinity); the result has the
 * quantum's scale. 0.5 s to a quantum of 1/10 gives 5/10. The restated
 * value is itself rounded, so the multiple is then checked exactly against
 * *time and moved by one quantum where rounding twice missed the nearest
 * (0.3 s to a quantum of 2/3 gives 0/3, not 2/3).
 *
 * Floating fallback, taken when the exact path overflows (FR_ErrOverflow
 * from the conversion or from either bracket call, or a rounded value
 * beyond 32 bits): the rounding is done in doubles, halves toward plus
 * infinity (2.5 quanta give 3, -2.5 give -2), and FR_FpLong2Ratio gives the
 * result at a scale of its choice. A result it cannot hold (or a time of
 * scale 0 here) is reported as "ratio overflow." and returns
 * CK_ErrOutOfRange.
 *
 * Returns 0 on success. A quantum of value 0 or scale 0 has no multiples:
 * the invalid time is written and CK_ErrOutOfRange returned, before any
 * service is called. Any other failure returns its code (the services';
 * the closing bracket call's only when the conversion succeeded) and
 * writes to *result the time converted as far as the conversion got, or
 * the invalid time when the conversion wrote nothing or never ran (the
 * bracket failed to open). Failures other than an overflow are reported
 * when the bracket closes. */
CK_API int32_t CK_RoundToNearestTime(const CK_Time* time,
                                     const CK_Time* quantum, CK_Time* result);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ------------------------------------------------------------------------
 * Operators (C++)
 *
 * Exactly these exist: the six comparisons, + - * / and += -= *=. There is
 * no unary minus, no /=, and no + or - with a long or an FR_Ratio. A
 * failure yields the invalid time (for the compound assignments: stored in
 * the left operand). Comparisons compare times: {1, 2} == {2, 4}; a record
 * of scale 0 orders below every valid time. The right operand may be the
 * left operand itself (t -= t gives zero).
 * ---------------------------------------------------------------------- */
#ifdef __cplusplus
CK_API bool operator<(const CK_Time& a, const CK_Time& b);
CK_API bool operator<=(const CK_Time& a, const CK_Time& b);
CK_API bool operator==(const CK_Time& a, const CK_Time& b);
CK_API bool operator!=(const CK_Time& a, const CK_Time& b);
CK_API bool operator>=(const CK_Time& a, const CK_Time& b);
CK_API bool operator>(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator+(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator-(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator*(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator*(const CK_Time& a, const FR_Ratio& b);
/* n stands for n/1; an n outside the 32-bit range yields the invalid
 * time. */
CK_API CK_Time operator*(const CK_Time& a, long n);
CK_API CK_Time operator/(const CK_Time& a, const CK_Time& b);
CK_API CK_Time operator/(const CK_Time& a, const FR_Ratio& b);
CK_API CK_Time operator/(const CK_Time& a, long n);
CK_API CK_Time& operator+=(CK_Time& a, const CK_Time& b);
CK_API CK_Time& operator-=(CK_Time& a, const CK_Time& b);
CK_API CK_Time& operator*=(CK_Time& a, const CK_Time& b);
CK_API CK_Time& operator*=(CK_Time& a, const FR_Ratio& b);
#endif

/* ------------------------------------------------------------------------
 * Display (C++)
 *
 * A time is shown as SMPTE timecode (hours, minutes, seconds, frames;
 * drop-frame or non-drop), as film feet+frames, or as a plain frame number.
 * CK_TimeFormatInfo says which; CK_TimeFormatType says whether the time is a
 * position (the frame that contains it) or a duration (partial frames count
 * whole). frameRate is always 16.16 fixed point (65536 = 1 frame per
 * second). These records are shared with hosts: their layout is fixed
 * (CK_TimeFormatInfo and CK_TimeComponents are 24 bytes, the three 8-bit
 * flags first, then the 32-bit fields at natural alignment).
 *
 * CK_ExamineTimeInfo decides the mode; CK_TimeToComponents breaks a time
 * into components, CK_ComponentsToTime turns components back into the
 * time, and CK_GeneralFormatTime prints them. For every frame count n
 * within one day, the components of a position of exactly n frames come
 * back as exactly n frames.
 *
 * Failures are thrown as a `long` holding the result code (the ratio
 * services' code, or CK_ErrOutOfRange); only the functions documented to
 * throw do, and nothing in the package catches. Frame arithmetic is done in
 * 64 bits, so no record and no long overflows: what lies beyond the 32-bit
 * fields is stated on each function.
 * ---------------------------------------------------------------------- */

/* The display format description, read only by the package. */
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
 * CK_TimeFormat_Position. */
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
 * mode does not write keep the caller's values. */
typedef struct CK_TimeComponents {
  uint8_t negative;
  int32_t hours;
  int32_t minutes;
  int32_t seconds;
  int32_t feet;
  int32_t frames;
} CK_TimeComponents;

/* The largest text CK_GeneralFormatTime writes, terminating zero included.
 * Every text fits: a timecode takes at most 12 characters ("-23;59;59;99"),
 * a frame number 11 ("-2147483648"), feet+frames 16 ("0000+-2147483646"). */
enum { CK_kTimeTextMax = 17 };

#ifdef __cplusplus
extern "C" {
#endif

/* Returns the timecode's frames per second for *info and frameRate: the
 * rate rounded to the nearest whole fps (halves up) when timebaseFromRate
 * is set and frameRate is non-zero, else info->timebase; clamped to
 * [1, 100] (negative rates and rates below 0.5 fps give 1, any larger rate
 * 100). It is the number of values a timecode's frames component takes. It
 * ignores useTimecode and NTSC rates. Never fails. */
CK_API long CK_GetTimeFormatInfoFrameMax(const CK_TimeFormatInfo* info,
                                         long frameRate);

#ifdef __cplusplus
} /* extern "C" */

/* Decides how *info shows times at frameRate, and writes:
 *   *isTimecode    1 for timecode mode: useTimecode set, or frameRate 0;
 *                  0 for frame mode (feet+frames or frame numbers);
 *   *isDropFrame   1 for drop-frame timecode: 30 or 60 fps (the timebase
 *                  rule, CK_GetTimeFormatInfoFrameMax) at an NTSC rate
 *                  with nonDrop clear;
 *   *isNtscNonDrop 1 for NTSC non-drop timecode: 30 or 60 fps at an NTSC
 *                  rate with nonDrop set, or 24 fps at 23.976;
 * at most one of the last two is 1, and only with *isTimecode. An NTSC rate
 * is one within 1 unit of 1964114 (29.97), 3928228 (59.94) or 1571291
 * (23.976) in timecode mode, within 4 units in frame mode.
 *
 * When frameDuration is non-null, writes the exact duration of one counted
 * frame. Timecode: 1/fps, except exactly 100/2997 (30 fps), 50/2997 (60
 * fps) or 125/2997 (24 fps, 23.976 only) at an NTSC rate. Frame mode:
 * 65536/frameRate reduced, or exactly 1/29.97, 1/59.94 or 1/23.976 at an
 * NTSC rate; the rate's low 32 bits are the scale (a negative rate or one
 * beyond 32 bits wraps, and one whose low 32 bits are 0 fails).
 *
 * Throws a long only in frame mode with a non-null frameDuration, when the
 * ratio services fail to reduce the duration (FR_ErrZeroDen for a scale of
 * 0); the three flags are then 0 and *frameDuration is not written. */
CK_API void CK_ExamineTimeInfo(const CK_TimeFormatInfo* info, long frameRate,
                               unsigned char* isTimecode,
                               unsigned char* isDropFrame,
                               unsigned char* isNtscNonDrop,
                               CK_Time* frameDuration);

/* Breaks *time into what the display shows under *info, formatType and
 * frameRate (see CK_ExamineTimeInfo), and writes *components as the
 * record's comment says. info->startTime (unless its value is 0) is added
 * first. The frame count is then of the frame durations in the time:
 * rounded toward minus infinity for a position, away from zero for a
 * duration. Timecode labels it (drop-frame skips the labels ;00 and ;01, at
 * 60 fps ;00 to ;03, of every minute but each tenth, SMPTE ST 12-1) and
 * wraps hours at 24, exactly for every time. Frame mode adds
 * info->startFrame to a position.
 *
 * The count is exact for every count up to 2^53 (CK_CountFramesFloat), so
 * every time the fields hold shows in timecode at every rate: 2^31 - 1
 * seconds at 29.97 fps are about 2^36 frames. Frame mode shows counts up
 * to 2^31 frames, the range of a 32-bit frame number.
 *
 * Throws a long holding the code, and writes nothing, when the examination,
 * the start-time addition or the frame count fails (in timecode mode the
 * count's failure comes after negative is written; the count fails only
 * for a scale of 0, or beyond 2^53 frames, which no time reaches at a
 * frame of 1/100 s or longer); CK_ErrOutOfRange in frame mode for a count
 * beyond 2^31, when feet or frames would not fit 32 bits (a frame number
 * beyond 32 bits after startFrame, or framesPerFoot 1 at such a number),
 * and for a negative framesPerFoot, which has no feet (the readers refuse
 * it too). */
CK_API void CK_TimeToComponents(const CK_Time* time,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                CK_TimeComponents* components);

/* Turns *components back into the time they show, under the same *info,
 * formatType and frameRate, and writes *time. Timecode reads negative,
 * hours, minutes, seconds and frames, none held to its range (hours are not
 * reduced modulo 24; 0:00:00 frame 30 at 30 fps is one second), drop-frame
 * labels that do not exist read as the frames before the minute. Frame
 * mode reads feet * framesPerFoot + frames, less startFrame for a
 * position. The time is that many frame durations, less info->startTime
 * (unless its value is 0).
 *
 * *time is always written (it may be &info->startTime): the invalid time
 * when the ratio services fail, and when the frame total does not fit 32
 * bits. Throws a long only when the examination fails (frame mode); *time
 * is then not written. */
CK_API void CK_ComponentsToTime(const CK_TimeComponents* components,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                CK_Time* time);

/* Writes the text of *time into buffer, with a terminating zero, exactly as
 * formatted printing gives it:
 *   timecode     "%s%1.2ld%c%1.2ld%c%1.2ld%c%1.2ld" with twoDigitHours,
 *                else hours as "%1.1ld": "-" when negative, then hours,
 *                minutes, seconds and frames separated by ';' for
 *                drop-frame, else ':' ("00;10;00;00", "1:00:00:00");
 *   feet+frames  "%04ld+%02ld" ("0001+08", "-001+-8");
 *   frame number "%05ld" ("00024", "-0001").
 * Never writes more than CK_kTimeTextMax characters, the zero included;
 * every text fits. Returns the number of characters written without the
 * zero. Throws what CK_TimeToComponents throws; buffer is then not
 * written. */
CK_API int CK_GeneralFormatTime(const CK_Time* time,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                bool twoDigitHours, char* buffer);

/* As above, but writes at most bufferSize characters, the terminating zero
 * included, truncating like snprintf (nothing is written when bufferSize is
 * 0, and buffer may then be null). Returns the length of the full text. */
CK_API int CK_GeneralFormatTime(const CK_Time* time,
                                const CK_TimeFormatInfo* info,
                                CK_TimeFormatType formatType, long frameRate,
                                bool twoDigitHours, char* buffer,
                                size_t bufferSize);

/* ------------------------------------------------------------------------
 * Reading typed text (C++)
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
 * Result codes. Besides 0, the readers return one of these, or a code
 * passed on from the display conversions (the ratio services' codes).
 * CK_ParseErrorText gives a message for every code.
 * ---------------------------------------------------------------------- */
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

/* Reads text[0, length) as the display shows times under *info and
 * frameRate and writes *components: in timecode mode negative, hours,
 * minutes, seconds and frames (feet 0); in frame mode feet (0 for frame
 * numbers) and frames, signed, with negative, hours, minutes and seconds
 * 0. Every field is written on success; nothing on failure. No byte at or
 * past length is read; the text needs no terminating zero and may hold any
 * bytes. A null text reads as empty. Returns 0 or one of the CK_ErrParse
 * codes (the first that applies: empty, malformed, too large, field range,
 * no such label). Never throws. */
CK_API int32_t CK_ParseTimeComponents(const char* text, size_t length,
                                      const CK_TimeFormatInfo* info,
                                      long frameRate,
                                      CK_TimeComponents* components);

/* Reads text as CK_ParseTimeComponents does and turns the components into
 * a time with CK_ComponentsToTime under *info, formatType and frameRate
 * (startTime and, for positions, startFrame subtracted). Writes *time only
 * on success. Returns 0, a CK_ErrParse code (CK_ErrParseNoTime when the
 * time cannot be held), or the code of a failed frame-rate examination.
 * Never throws. */
CK_API int32_t CK_ParseTime(const char* text, size_t length,
                            const CK_TimeFormatInfo* info,
                            CK_TimeFormatType formatType, long frameRate,
                            CK_Time* time);

/* Returns a short English message for a result code: the CK_ErrParse
 * codes, the package's own codes, the ratio services' codes, 0, and a
 * generic text for any other. The text is static; never null. */
CK_API const char* CK_ParseErrorText(int32_t code);
#endif

/* ------------------------------------------------------------------------
 * Package handshake
 * ---------------------------------------------------------------------- */

/* The package reference record: nine pointer-sized words, in this order.
 * The address fields are filled in when the library is loaded (no code runs
 * to set them); the package itself never reads or writes the record. What
 * its consumers make of the fields is theirs to decide. */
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

#ifdef __cplusplus
extern "C" {
#endif

/* The package's reference record. */
CK_API extern const CK_PackageRef CK_G_zref;

/* Returns the package's object version, CK_OBJECT_VERSION (0x20009). */
CK_API long CK_PkgObjectVersion(void);

/* The version handshake: checks that the loaded package is the one the
 * caller's header describes. Pass CK_HEADER_VERSION as callerVersion.
 *
 * The first call in a loading of the library also checks the base
 * services, the string library and the ratio services (in that order, all
 * three); later calls skip those checks and count them as passed, even
 * when the first call found a library incompatible. Each dependency check
 * reports its own failure.
 *
 * Returns 0 when callerVersion is CK_HEADER_VERSION and the dependency
 * checks (if run) passed; CK_ErrVersionMismatch when a dependency is
 * incompatible (no report of the package's own); CK_ErrVersionMismatch
 * for any other callerVersion, whatever the dependencies said, after one
 * report through the base services: a 32-bit 0 is stored at the start of
 * BSp_G_err_buf, the message
 *   "Plug-in version mismatch detected (did you install over an older
 *   version of Kinetrix?). Try uninstalling and re-installing. (CK package
 *   v2 != CK.h v<callerVersion>)"
 * is formatted into BSp_G_buffer, bounded by its size and always
 * terminated, and BSp_ReportError(reportContext, 16) reports it.
 *
 * reportContext is the caller's report context, an opaque pointer that the
 * package hands on unchanged to BSp_ReportError and never dereferences
 * (the base services of this repository accept null).
 *
 * Writes the package's one flag and the base services' buffers without a
 * lock: make the handshake from one thread at a time. */
CK_API int32_t CK_CheckVersions(void* reportContext, long callerVersion);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CK_H */
