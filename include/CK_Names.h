/*
 * CK_Names.h - every named thing of the C interface, in one table.
 *
 * OVERVIEW
 *
 * The result codes, the option bits, the roundings, the named rates,
 * gauges and timebases and the constants of CK's headers, each with its C name
 * and the short name the other faces of the library (Python, JavaScript,
 * cktime) show for it, and for a result code its message. The table is written
 * once, below, as X-macro lists; the library builds its messages
 * (CK_ErrorText), its names (CK_ErrorName) and the records of the
 * functions at the end of this header from it, so that a binding walks
 * the library's table at run time rather than keeping a copy of its own.
 *
 * The lists, one per family, each in the order of its values:
 *   CK_RESULT_CODES(X)     X(cName, value, name, message)
 *                          every result code a function of CK returns:
 *                          CK.h's, CK_Timecode.h's, the film headers' and
 *                          the ratio services' (FR.h), each value once
 *                          (FR_ErrNone is CK_ErrNone). name is the C name
 *                          without its "CK_Err" or "FR_Err" ("ParseMalformed"
 *                          for CK_ErrParseMalformed); message is the text
 *                          CK_ErrorText gives.
 *   CK_TIMECODE_FLAGS(X)   X(cName, value, name)
 *                          the options of CK_TimecodeFormatInit; name
 *                          without "CK_Timecode_" ("DropFrame"). The last,
 *                          Duration, is two bits together.
 *   CK_WORD_FLAGS(X)       X(cName, value, name)
 *                          the flags of the time-address word
 *                          (CK_TimecodeWord.h); name without "CK_Word_"
 *                          ("ColourFrame").
 *   CK_FRAME_ROUNDINGS(X)  X(cName, value, name)
 *                          CK_FrameRounding; name is the word the faces
 *                          take for it ("floor", "away-from-zero").
 *   CK_RATES(X)            X(cName, num, den, name)
 *                          the CK_RATE_ initialisers; name is the text
 *                          CK_RateParse reads as that exact rate ("29.97"
 *                          for 30000/1001).
 *   CK_GAUGES(X)           X(cName, num, den, name)
 *                          the CK_GAUGE_ initialisers; name is the text
 *                          CK_GaugeParse reads as that gauge
 *                          ("35mm-3perf" for 64/3).
 *   CK_TIMEBASES(X)        X(cName, num, den, name)
 *                          the CK_TIMEBASE_ initialisers (CK_Timestamp.h),
 *                          num seconds in den ticks; name is the text
 *                          CK_TimebaseParse reads and CK_TimebaseText
 *                          writes for it ("1/90000").
 *   CK_CONSTANTS(X)        X(cName, value, name)
 *                          the CK_k constants: limits (CK_kRateMin ...
 *                          CK_kTimecodeFrameMax), text maxima, the masks
 *                          of known flag bits, the 16.16 rates of CK.h and
 *                          the invalid time's fields; name without "CK_k"
 *                          ("RateMax").
 *
 * Every name of these families that a header of CK declares is in its
 * list with the header's value, and every entry of a list is a name a
 * header declares with that value: the library does not build otherwise
 * (src/package/names.cpp), and the tests compare the headers with the
 * lists. The enumerations themselves stay where they are, documented in
 * their headers.
 *
 * ADDING A NAME
 *
 * Declare the name in its own header as before, and add one line to the
 * list of its family, in the order of its values, ending in a backslash
 * as every entry does (a comment closes each list, so a line added last
 * is one line too). A result code's line holds its C name, its value, its
 * short name and its message (here without its backslash):
 *
 *   X(CK_ErrNullPointer, 0x1407, "NullPointer", "a required pointer is null")
 *
 * CK_ErrorText's message, CK_ErrorName's name, the records below and
 * cktime's name for the code all follow from that line. A header new to
 * the library is included once by src/package/names.cpp, which holds each
 * entry to its declaration; a code outside the ranges of the integration
 * guide's table of codes needs a row there too (a test compares the two).
 *
 * READING THE TABLE
 *
 * Each family has a function that returns its records: a static array,
 * never null, in the order of the list, followed by one record whose
 * cName is null (not counted). No function copies, allocates, locks or
 * keeps state; the records and their texts are static, read only, and
 * the same on every call. The records hold only 32- and 64-bit integers
 * and pointers, at natural alignment with no padding; each says its size
 * for 64-bit hosts and for 32-bit ones (WebAssembly's wasm32).
 *
 * This header includes CK.h (for CK_API) and compiles alone, as C and as
 * C++.
 */
#ifndef CK_NAMES_H
#define CK_NAMES_H

#include <stddef.h>
#include <stdint.h>

#include "CK.h"

/* ------------------------------------------------------------------------
 * The lists
 * ---------------------------------------------------------------------- */

/* clang-format off */

/* Every result code: X(cName, value, name, message).
 * Since: 2.1 */
#define CK_RESULT_CODES(X)                                                  \
  /* CK.h */                                                                \
  X(CK_ErrNone, 0x0, "None", "no error")                                    \
  X(CK_ErrOutOfRange, 0x3, "OutOfRange", "a value is out of range")         \
  X(CK_ErrVersionMismatch, 0x7, "VersionMismatch", "version mismatch")      \
  /* The ratio services (FR.h) */                                           \
  X(FR_ErrOverflow, 0x1102, "Overflow",                                     \
    "the exact result does not fit a time")                                 \
  X(FR_ErrZeroDen, 0x1103, "ZeroDen", "a time has a scale of 0")            \
  X(FR_ErrDivByZero, 0x1104, "DivByZero", "division by zero")               \
  X(FR_ErrZeroNewDen, 0x1105, "ZeroNewDen", "conversion to a scale of 0")   \
  X(FR_ErrBadMode, 0x1106, "BadMode", "unknown rounding mode")              \
  /* Text (CK.h) */                                                         \
  X(CK_ErrParseEmpty, 0x1301, "ParseEmpty", "empty text")                   \
  X(CK_ErrParseMalformed, 0x1302, "ParseMalformed",                         \
    "not a time in this format")                                            \
  X(CK_ErrParseFieldRange, 0x1303, "ParseFieldRange",                       \
    "a field is out of range (minutes and seconds below 60, frames below "  \
    "the frames per second or per foot)")                                   \
  X(CK_ErrParseNoSuchLabel, 0x1304, "ParseNoSuchLabel",                     \
    "drop-frame timecode skips this label (the first 2 n labels of each "   \
    "minute not divisible by ten at n x 29.97: 00 and 01 at 29.97, 00 to "  \
    "03 at 59.94, 00 to 07 at 119.88)")                                     \
  X(CK_ErrParseTooLarge, 0x1305, "ParseTooLarge",                           \
    "a number is too large for its field or for the frames it names")       \
  X(CK_ErrParseNoTime, 0x1306, "ParseNoTime",                               \
    "the time named cannot be held")                                        \
  /* CK_Timecode.h */                                                       \
  X(CK_ErrBadRate, 0x1401, "BadRate",                                       \
    "not a frame rate (from 1 to 1000 frames per second)")                  \
  X(CK_ErrNoDropFrame, 0x1402, "NoDropFrame",                               \
    "drop-frame timecode does not exist at this rate")                      \
  X(CK_ErrBadFlags, 0x1403, "BadFlags",                                     \
    "unknown or conflicting timecode options")                              \
  X(CK_ErrBadFormat, 0x1404, "BadFormat",                                   \
    "the timecode format was not made by its initialiser")                  \
  X(CK_ErrNegative, 0x1405, "Negative",                                     \
    "the timecode format does not show negative values")                    \
  X(CK_ErrBufferTooSmall, 0x1406, "BufferTooSmall",                         \
    "the buffer is too small for the text")                                 \
  X(CK_ErrNullPointer, 0x1407, "NullPointer", "a required pointer is null") \
  X(CK_ErrBadRounding, 0x1408, "BadRounding", "unknown frame rounding")     \
  X(CK_ErrNotTimecode, 0x1409, "NotTimecode",                               \
    "the display format shows frames, not timecode")                        \
  /* CK_FeetFrames.h */                                                     \
  X(CK_ErrBadGauge, 0x1410, "BadGauge",                                     \
    "not a film gauge (at least one frame a foot, at most 1000000 frames)") \
  /* CK_TimecodeWord.h */                                                   \
  X(CK_ErrWordDigit, 0x1411, "WordDigit",                                   \
    "the timecode word holds a digit no label has")                         \
  X(CK_ErrWordRate, 0x1412, "WordRate",                                     \
    "no timecode word exists above 60 frames per second")                   \
  X(CK_ErrWordDropFlag, 0x1413, "WordDropFlag",                             \
    "the timecode word's drop-frame flag disagrees with the format")        \
  X(CK_ErrBadTimebase, 0x1420, "BadTimebase",                               \
    "not a timebase (two terms from 1 to 4294967295)")                      \
  X(CK_ErrTimestampRange, 0x1421, "TimestampRange",                         \
    "the result lies beyond the 64-bit range of ticks or frames")           \
  X(CK_ErrNoCommonTimebase, 0x1422, "NoCommonTimebase",                     \
    "no timebase of 32-bit terms holds both timestamps exactly")            \
  /* the end of the list */

/* The options of a timecode format (CK_Timecode.h): X(cName, value,
 * name).
 * Since: 2.1 */
#define CK_TIMECODE_FLAGS(X)                                                \
  X(CK_Timecode_DropFrame, 0x1, "DropFrame")                                \
  X(CK_Timecode_NonDrop, 0x2, "NonDrop")                                    \
  X(CK_Timecode_RunOnHours, 0x4, "RunOnHours")                              \
  X(CK_Timecode_AllowNegative, 0x8, "AllowNegative")                        \
  X(CK_Timecode_AllSemicolons, 0x10, "AllSemicolons")                       \
  X(CK_Timecode_Duration, 0xC, "Duration")                                  \
  /* the end of the list */

/* The flags of the time-address word (CK_TimecodeWord.h): X(cName, value,
 * name).
 * Since: 2.1 */
#define CK_WORD_FLAGS(X)                                                    \
  X(CK_Word_ColourFrame, 0x1, "ColourFrame")                                \
  X(CK_Word_BinaryGroup0, 0x2, "BinaryGroup0")                              \
  X(CK_Word_BinaryGroup1, 0x4, "BinaryGroup1")                              \
  X(CK_Word_BinaryGroup2, 0x8, "BinaryGroup2")                              \
  X(CK_Word_FieldMark, 0x10, "FieldMark")                                   \
  /* the end of the list */

/* The frame roundings of CK_TimeToFrame (CK_FrameRounding, CK_Timecode.h):
 * X(cName, value, name).
 * Since: 2.1 */
#define CK_FRAME_ROUNDINGS(X)                                               \
  X(CK_FrameRound_Floor, 0, "floor")                                        \
  X(CK_FrameRound_Ceil, 1, "ceil")                                          \
  X(CK_FrameRound_Nearest, 2, "nearest")                                    \
  X(CK_FrameRound_AwayFromZero, 3, "away-from-zero")                        \
  X(CK_FrameRound_TowardZero, 4, "toward-zero")                             \
  X(CK_FrameRound_AsWritten, 5, "as-written")                               \
  /* the end of the list */

/* The named rates (CK_Timecode.h): X(cName, num, den, name).
 * Since: 2.1 */
#define CK_RATES(X)                                                         \
  X(CK_RATE_23_976, 24000, 1001, "23.976")                                  \
  X(CK_RATE_24, 24, 1, "24")                                                \
  X(CK_RATE_25, 25, 1, "25")                                                \
  X(CK_RATE_29_97, 30000, 1001, "29.97")                                    \
  X(CK_RATE_30, 30, 1, "30")                                                \
  X(CK_RATE_47_952, 48000, 1001, "47.952")                                  \
  X(CK_RATE_48, 48, 1, "48")                                                \
  X(CK_RATE_50, 50, 1, "50")                                                \
  X(CK_RATE_59_94, 60000, 1001, "59.94")                                    \
  X(CK_RATE_60, 60, 1, "60")                                                \
  X(CK_RATE_72, 72, 1, "72")                                                \
  X(CK_RATE_95_904, 96000, 1001, "95.904")                                  \
  X(CK_RATE_96, 96, 1, "96")                                                \
  X(CK_RATE_100, 100, 1, "100")                                             \
  X(CK_RATE_119_88, 120000, 1001, "119.88")                                 \
  X(CK_RATE_120, 120, 1, "120")                                             \
  /* the end of the list */

/* The named film gauges (CK_FeetFrames.h): X(cName, num, den, name), num
 * frames in den feet.
 * Since: 2.1 */
#define CK_GAUGES(X)                                                        \
  X(CK_GAUGE_35MM_4PERF, 16, 1, "35mm-4perf")                               \
  X(CK_GAUGE_35MM_3PERF, 64, 3, "35mm-3perf")                               \
  X(CK_GAUGE_35MM_2PERF, 32, 1, "35mm-2perf")                               \
  X(CK_GAUGE_16MM, 40, 1, "16mm")                                           \
  X(CK_GAUGE_65MM_5PERF, 64, 5, "65mm-5perf")                               \
  X(CK_GAUGE_65MM_8PERF, 8, 1, "65mm-8perf")                                \
  /* the end of the list */

/* The named timebases (CK_Timestamp.h): X(cName, num, den, name), num
 * seconds in den ticks: the tick timebases, then the frame timebases of
 * the named rates.
 * Since: 2.1 */
#define CK_TIMEBASES(X)                                                     \
  X(CK_TIMEBASE_MS, 1, 1000, "1/1000")                                      \
  X(CK_TIMEBASE_US, 1, 1000000, "1/1000000")                                \
  X(CK_TIMEBASE_100NS, 1, 10000000, "1/10000000")                           \
  X(CK_TIMEBASE_NS, 1, 1000000000, "1/1000000000")                          \
  X(CK_TIMEBASE_90K, 1, 90000, "1/90000")                                   \
  X(CK_TIMEBASE_27M, 1, 27000000, "1/27000000")                             \
  X(CK_TIMEBASE_44K1, 1, 44100, "1/44100")                                  \
  X(CK_TIMEBASE_48K, 1, 48000, "1/48000")                                   \
  X(CK_TIMEBASE_96K, 1, 96000, "1/96000")                                   \
  X(CK_TIMEBASE_FLICK, 1, 705600000, "1/705600000")                         \
  X(CK_TIMEBASE_23_976, 1001, 24000, "1001/24000")                          \
  X(CK_TIMEBASE_24, 1, 24, "1/24")                                          \
  X(CK_TIMEBASE_25, 1, 25, "1/25")                                          \
  X(CK_TIMEBASE_29_97, 1001, 30000, "1001/30000")                           \
  X(CK_TIMEBASE_30, 1, 30, "1/30")                                          \
  X(CK_TIMEBASE_47_952, 1001, 48000, "1001/48000")                          \
  X(CK_TIMEBASE_48, 1, 48, "1/48")                                          \
  X(CK_TIMEBASE_50, 1, 50, "1/50")                                          \
  X(CK_TIMEBASE_59_94, 1001, 60000, "1001/60000")                           \
  X(CK_TIMEBASE_60, 1, 60, "1/60")                                          \
  X(CK_TIMEBASE_72, 1, 72, "1/72")                                          \
  X(CK_TIMEBASE_95_904, 1001, 96000, "1001/96000")                          \
  X(CK_TIMEBASE_96, 1, 96, "1/96")                                          \
  X(CK_TIMEBASE_100, 1, 100, "1/100")                                       \
  X(CK_TIMEBASE_119_88, 1001, 120000, "1001/120000")                        \
  X(CK_TIMEBASE_120, 1, 120, "1/120")                                       \
  /* the end of the list */

/* The CK_k constants of every header: X(cName, value, name).
 * Since: 2.1 */
#define CK_CONSTANTS(X)                                                     \
  /* CK.h */                                                                \
  X(CK_kInvalidValue, INT32_MIN, "InvalidValue")                            \
  X(CK_kInvalidScale, 0, "InvalidScale")                                    \
  X(CK_kFixedRateOne, 65536, "FixedRateOne")                                \
  X(CK_kFixedRate2997, 1964114, "FixedRate2997")                            \
  X(CK_kFixedRate5994, 3928228, "FixedRate5994")                            \
  X(CK_kFixedRate23976, 1571291, "FixedRate23976")                          \
  X(CK_kTimeTextMax, 17, "TimeTextMax")                                     \
  /* CK_Timecode.h */                                                       \
  X(CK_kRateMin, 1, "RateMin")                                              \
  X(CK_kRateMax, 1000, "RateMax")                                           \
  X(CK_kTimecodeFlagsKnown, 0x1F, "TimecodeFlagsKnown")                     \
  X(CK_kTimecodeFrameMax, INT64_MAX, "TimecodeFrameMax")                    \
  X(CK_kTimecodeTextMax, 32, "TimecodeTextMax")                             \
  /* CK_FeetFrames.h */                                                     \
  X(CK_kGaugeMax, 1000000, "GaugeMax")                                      \
  X(CK_kFeetFramesTextMax, 32, "FeetFramesTextMax")                         \
  /* CK_TimecodeWord.h */                                                   \
  X(CK_kWordFlagsKnown, 0x1F, "WordFlagsKnown")                             \
  X(CK_kTimecodeWordTextMax, 11, "TimecodeWordTextMax")                     \
  /* CK_Timestamp.h */                                                      \
  X(CK_kTimebaseTextMax, 22, "TimebaseTextMax")                             \
  X(CK_kSecondsTextMax, 64, "SecondsTextMax")                               \
  X(CK_kSecondsDecimalsMax, 18, "SecondsDecimalsMax")                       \
  X(CK_kSecondsExact, -1, "SecondsExact")                                   \
  /* the end of the list */

/* clang-format on */

/* ------------------------------------------------------------------------
 * Records
 * ---------------------------------------------------------------------- */

/* A result code. 32 bytes on 64-bit hosts, 20 on 32-bit ones: code at
 * byte 0, reserved at 4, then the three pointers from byte 8 on.
 * Since: 2.1 */
typedef struct CK_NamedCode {
  int32_t code;        /* the value */
  int32_t reserved;    /* 0 */
  const char* cName;   /* "CK_ErrParseMalformed"; null ends the table */
  const char* name;    /* "ParseMalformed" */
  const char* message; /* "not a time in this format", as CK_ErrorText */
} CK_NamedCode;

/* A flag, a rounding or a constant. 24 bytes on 64-bit hosts, 16 on
 * 32-bit ones: value at byte 0, then the two pointers from byte 8 on.
 * Since: 2.1 */
typedef struct CK_NamedValue {
  int64_t value;     /* the value (a flag's bits, CK_kTimecodeFrameMax's
                        INT64_MAX) */
  const char* cName; /* "CK_Timecode_DropFrame"; null ends the table */
  const char* name;  /* "DropFrame" */
} CK_NamedValue;

/* A rate (num frames in den seconds), a gauge (num frames in den feet) or
 * a timebase (num seconds in den ticks).
 * 24 bytes on 64-bit hosts, 16 on 32-bit ones: num at byte 0, den at 4,
 * then the two pointers from byte 8 on.
 * Since: 2.1 */
typedef struct CK_NamedRatio {
  uint32_t num;      /* frames ... */
  uint32_t den;      /* ... in den seconds (a rate) or feet (a gauge);
                        a timebase: num seconds in den ticks */
  const char* cName; /* "CK_RATE_29_97"; null ends the table */
  const char* name;  /* "29.97" */
} CK_NamedRatio;

/* ------------------------------------------------------------------------
 * The tables
 *
 * Each function returns the first record of its family's table and, when
 * count is non-null, writes the number of records to *count (the record
 * that ends the table, whose pointers are null and whose numbers are 0,
 * is not counted). Never fails; never null.
 * ---------------------------------------------------------------------- */

#ifdef __cplusplus
extern "C" {
#endif

/* The result codes, CK_RESULT_CODES, in ascending order of code.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Example: the record whose code is CK_ErrParseEmpty has the name
 *          "ParseEmpty" and the message "empty text".
 * Since: 2.1 */
CK_API const CK_NamedCode* CK_ResultCodeTable(size_t* count);

/* The options of a timecode format, CK_TIMECODE_FLAGS, each bit in
 * ascending order and then CK_Timecode_Duration.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Since: 2.1 */
CK_API const CK_NamedValue* CK_TimecodeFlagTable(size_t* count);

/* The flags of the time-address word, CK_WORD_FLAGS, in ascending order.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Since: 2.1 */
CK_API const CK_NamedValue* CK_WordFlagTable(size_t* count);

/* The frame roundings, CK_FRAME_ROUNDINGS: every CK_FrameRounding, from 0
 * up.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Since: 2.1 */
CK_API const CK_NamedValue* CK_FrameRoundingTable(size_t* count);

/* The named rates, CK_RATES, in ascending order of rate.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Example: the record named "29.97" is CK_RATE_29_97, 30000/1001.
 * Since: 2.1 */
CK_API const CK_NamedRatio* CK_RateTable(size_t* count);

/* The named film gauges, CK_GAUGES, in the order of CK_FeetFrames.h.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Since: 2.1 */
CK_API const CK_NamedRatio* CK_GaugeTable(size_t* count);

/* The named timebases, CK_TIMEBASES: the tick timebases of
 * CK_Timestamp.h, then the frame timebase of each named rate in ascending
 * order of rate.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Example: the record named "1/90000" is CK_TIMEBASE_90K.
 * Since: 2.1 */
CK_API const CK_NamedRatio* CK_TimebaseTable(size_t* count);

/* The CK_k constants, CK_CONSTANTS, header by header.
 * Writes: *count (count may be null).
 * Returns: the first record.
 * On failure: never fails.
 * Since: 2.1 */
CK_API const CK_NamedValue* CK_ConstantTable(size_t* count);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CK_NAMES_H */
