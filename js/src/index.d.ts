// ck-timecode: exact SMPTE timecode, film feet+frames and the time-address
// word from the CK library, in WebAssembly.
//
// Frames are numbers while they are safe integers (below 2^53 in
// magnitude) and BigInt beyond: every call that takes a frame takes either,
// and every call that returns one returns a number unless given
// { bigint: true }, throwing RangeError rather than rounding a frame a
// number cannot hold.
//
// Every call throws only these: CKError and its subclasses ParseError and
// OverflowError, for what the library refuses (any string a call reads as
// text, however long or malformed, is at worst a ParseError); RangeError,
// for a number, BigInt or option outside what the call takes (a fraction,
// NaN or 2^60 as a frame, a BigInt beyond 64 bits, an unknown rounding);
// TypeError, for a value of the wrong type. A RangeError for an argument
// the library itself refuses as out of range (a negative tolerance, the
// frame -2^63) carries the library's code (codes.OutOfRange) and codeName.
// An error of an array call carries row, the index of the element.

/** A frame number: a safe integer, or a BigInt of 64-bit range. */
export type Frame = number | bigint;

/**
 * The result codes of the C interface, by name (CK_Err..., FR_Err...): every
 * code of the library's table of codes (CK_Names.h).
 */
export declare const codes: Readonly<{
  None: 0;
  OutOfRange: 3;
  VersionMismatch: 0x7;
  Overflow: 0x1102;
  ZeroDen: 0x1103;
  DivByZero: 0x1104;
  ZeroNewDen: 0x1105;
  BadMode: 0x1106;
  ParseEmpty: 0x1301;
  ParseMalformed: 0x1302;
  ParseFieldRange: 0x1303;
  ParseNoSuchLabel: 0x1304;
  ParseTooLarge: 0x1305;
  ParseNoTime: 0x1306;
  BadRate: 0x1401;
  NoDropFrame: 0x1402;
  BadFlags: 0x1403;
  BadFormat: 0x1404;
  Negative: 0x1405;
  BufferTooSmall: 0x1406;
  NullPointer: 0x1407;
  BadRounding: 0x1408;
  NotTimecode: 0x1409;
  BadGauge: 0x1410;
  WordDigit: 0x1411;
  WordRate: 0x1412;
  WordDropFlag: 0x1413;
  BadTimebase: 0x1420;
  TimestampRange: 0x1421;
  NoCommonTimebase: 0x1422;
}>;

/** An error the library reported. */
export declare class CKError extends Error {
  /** An error of code, with the library's message unless given one. */
  constructor(code: number, message?: string);
  /** The result code (see codes). */
  readonly code: number;
  /** The code's C name, such as "CK_ErrParseNoSuchLabel". */
  readonly codeName: string;
  /**
   * The library's message for the code; for a rate's text, the words that
   * say what a rate is (the message of the ParseError).
   */
  readonly reason: string;
  /** For an error of an array call: the element's index. */
  row?: number;
}

/**
 * Text that does not read as a label, rate, time, gauge, feet+frames or
 * word. A rate's text gives the messages "not a frame rate at byte N:
 * write 25, 29.97, 29.97df or 30000/1001" (ParseEmpty, ParseMalformed) and
 * "a rate's numerator or denominator is beyond 32 bits (at byte N)"
 * (ParseTooLarge); a gauge's "not a film gauge at byte N: write 35mm,
 * 35mm-3perf, 16mm, 16 or 64/3" (ParseEmpty, ParseMalformed); a word's
 * "not a time-address word at byte N: write 0x and one to eight
 * hexadecimal digits, 0x42000100" (ParseEmpty, ParseMalformed) and "a
 * time-address word has at most eight hexadecimal digits (at byte N)"
 * (ParseTooLarge). A text longer than wasmMemory().textBytes is
 * ParseTooLarge at that byte.
 */
export declare class ParseError extends CKError {
  /** text's error at UTF-8 byte offset, with the library's message. */
  constructor(code: number, input: string, offset: number);
  /** The text. */
  readonly input: string;
  /** Byte offset, in the text's UTF-8, of the first offending byte. */
  readonly offset: number;
  /** The same place as an index into the string. */
  readonly index: number;
}

/** A result the library's fields cannot hold (code Overflow or OutOfRange). */
export declare class OverflowError extends CKError {
  constructor(code: number, message?: string);
}

/**
 * How a time inside a frame is rounded to a frame. 'as-written' is the
 * library's rounding for timestamps that were themselves rounded; an exact
 * Time has no written unit, so frameOf and framesOf refuse it (BadRounding).
 */
export type Rounding =
    'floor'|'ceil'|'nearest'|'away-from-zero'|'toward-zero'|'as-written';
/** The rounding names, in the C interface's order. */
export declare const roundings: readonly Rounding[];

/**
 * An exact time: value / scale seconds; value a 32-bit signed integer,
 * scale from 1 to 2^32 - 1. Immutable. Arithmetic is exact and throws
 * OverflowError when the result does not fit.
 */
export declare class Time {
  constructor(value: number, scale?: number);
  /** A Time, {value, scale}, a text (Time.parse) or seconds (fromSeconds). */
  static from(time: TimeLike): Time;
  /**
   * Reads seconds exactly: "12", "-0.5", "12.345", "1001/30000". Throws
   * ParseError (ParseEmpty, ParseMalformed, ParseNoTime when even the
   * lowest terms do not fit).
   */
  static parse(text: string): Time;
  /** The simplest ratio that converts back to exactly seconds: 1.5 is 3/2. */
  static fromSeconds(seconds: number): Time;
  readonly value: number;
  readonly scale: number;
  /** value / scale as a double. */
  readonly seconds: number;
  valueOf(): number;
  add(other: TimeLike): Time;
  sub(other: TimeLike): Time;
  mul(other: TimeLike): Time;
  div(other: TimeLike): Time;
  /** -1, 0 or 1, comparing times, not fields (1/2 equals 2/4). */
  compare(other: TimeLike): -1|0|1;
  equals(other: unknown): boolean;
  /** This time in lowest terms. */
  reduce(): Time;
  /** "value/scale". */
  toString(): string;
  toJSON(): {value: number; scale: number};
}

/** What the calls that take a time accept. */
export type TimeLike = Time|{value: number; scale?: number}|string|number;

/**
 * An exact frame rate, num / den frames per second, in lowest terms.
 * new Rate(30000, 1001), new Rate(25), new Rate('29.97'),
 * new Rate('119.88df'), new Rate('30000/1001'). A text throws ParseError.
 */
export declare class Rate {
  constructor(num: number|bigint|string, den?: number|bigint);
  /**
   * The rate nearest fps: a standard rate within tolerance (frames per
   * second), else the simplest fraction that gives fps back. Throws
   * CKError BadRate for an fps that is no rate (NaN, 0, 2000), RangeError
   * (code OutOfRange) for a tolerance that is NaN or negative.
   */
  static fromDouble(fps: number, tolerance?: number):
      {rate: Rate; match: 'exact'|'snapped'|'as-is'};
  /** The rate of a 16.16 fixed-point value; 1964114 is 30000/1001. */
  static fromFixed(frameRate: number): Rate;
  readonly num: number;
  readonly den: number;
  /** "df", "ndf" or "" as the rate's text ended. */
  readonly suffix: 'df'|'ndf'|'';
  /** num / den as a double. */
  readonly fps: number;
  /**
   * Labels per second, as the library counts them: the rate rounded,
   * halves up, and 30 n at the NTSC rates n × 29.97 (510 at 510000/1001).
   */
  readonly nominal: number;
  /**
   * Whether the rate has drop-frame labels, as the library decides: only
   * the NTSC rates n × 30000/1001 (29.97, 59.94, 119.88, 239.76...) and
   * n × 2997/100; not 30, 60, 30.01, 29.98, 29.5 or 59.9.
   */
  readonly hasDropFrame: boolean;
  /** One frame's exact duration, den / num seconds. */
  readonly frameDuration: Time;
  equals(other: unknown): boolean;
  /** "num/den", with the suffix. */
  toString(): string;
  toJSON(): string;
}

/** What a TimecodeFormat is made from: a Rate, a rate text or a whole fps. */
export type RateLike = Rate|string|number;

/**
 * The options of a format. The defaults make a position on a 24-hour
 * clock: hours 'wrap', negative true, drop-frame where the rate has it,
 * ':' between fields and ';' before drop-frame frames. A duration is
 * TimecodeFormat.duration: hours 'run-on', signed labels.
 */
export interface TimecodeFormatOptions {
  /**
   * true: drop-frame (throws CKError NoDropFrame at a rate without it);
   * false: non-drop; undefined: the rate text's suffix, else drop-frame
   * where the rate has it (Rate.hasDropFrame).
   */
  drop?: boolean|null;
  /**
   * 'wrap' (the default): a 24-hour clock both ways, frame framesPerDay
   * is 00:00:00:00 again and frame -1 the day before's last label;
   * 'run-on': hours go on past 23.
   */
  hours?: 'wrap'|'run-on';
  /**
   * Whether negative frames are allowed (default true). With hours 'wrap'
   * they show on the clock without a sign (frame -1 is 23:59:59;29 at
   * 29.97) and a label with '-' reads as counted back from midnight
   * ('-00:00:00;01' is framesPerDay - 1); with 'run-on' they show with
   * '-' and read back signed. false: refused, CKError Negative.
   */
  negative?: boolean;
  /** Drop-frame text with ';' between every field. */
  allSemicolons?: boolean;
}

/** A label taken apart. */
export interface LabelParts {
  negative: boolean;
  hours: number;
  minutes: number;
  seconds: number;
  frames: number;
}

/** The options a format was made with, as resolved. */
export interface ResolvedTimecodeFormatOptions {
  readonly drop: boolean;
  readonly hours: 'wrap'|'run-on';
  readonly negative: boolean;
  readonly allSemicolons: boolean;
}

/**
 * The frame of a row that did not read, in the BigInt64Array of
 * frames(texts, { errors: 'coerce', bigint: true }): -2^63, which no label
 * names (the frames are ±(2^63 - 1)). In the Float64Array of numbers such
 * a row is NaN. Either way labels() of the array refuses the row; the
 * codes say which rows they are.
 */
export declare const NO_FRAME: bigint;

/**
 * The result of frames(texts, { errors: 'coerce' }), which throws for no
 * text.
 */
export interface CoercedFrames<F> {
  /**
   * Each text's frame; where its code is not 0, NO_FRAME in a
   * BigInt64Array and NaN in a Float64Array.
   */
  frames: F;
  /**
   * Each text's result code: 0, or why it did not read. In a Float64Array
   * of frames, a label whose frame is beyond 2^53 (which only a BigInt
   * holds) is ParseTooLarge at offset 0, as the library refuses a label
   * whose frame is beyond 64 bits.
   */
  codes: Int32Array;
  /** Each text's error offset (its length where it read). */
  offsets: Uint32Array;
}

/** How frames are labelled: a rate and options, checked by the library. */
export declare class TimecodeFormat {
  constructor(rate: RateLike, options?: TimecodeFormatOptions);
  /**
   * A format for durations: hours run on, negatives shown with '-'
   * (frame -1 is -00:00:00;01 and reads back as -1).
   */
  static duration(rate: RateLike,
                  options?: Omit<TimecodeFormatOptions, 'hours'|'negative'>):
      TimecodeFormat;
  readonly rate: Rate;
  readonly options: ResolvedTimecodeFormatOptions;
  readonly dropFrame: boolean;
  /** Labels per second: the rate rounded. */
  readonly fps: number;
  /** Labels skipped at the start of each minute not divisible by ten. */
  readonly dropLabels: number;
  /** Digits of the frames field. */
  readonly frameDigits: number;
  /** Frames in 24 hours of labels, where positions wrap. */
  readonly framesPerDay: number;

  /**
   * The label of a frame: "00:01:00;02" for 1800 at 29.97 drop-frame; with
   * hours 'wrap', on the 24-hour clock ("23:59:59;29" for -1). Throws
   * CKError Negative for a negative frame with negative false.
   */
  label(frame: Frame): string;
  /**
   * The frame a label names (with hours 'wrap', a frame of the day, 0 to
   * framesPerDay - 1); throws ParseError, or RangeError for a frame beyond
   * 2^53 without { bigint: true }.
   */
  frame(text: string): number;
  frame(text: string, options: {bigint: true}): bigint;
  frame(text: string, options?: {bigint?: boolean}): number|bigint;
  /** A frame's label taken apart. */
  parts(frame: Frame): LabelParts;
  /**
   * The frame of a label given as parts; throws CKError, OverflowError for
   * a frame beyond 64 bits, RangeError for one beyond 2^53 without
   * { bigint: true }.
   */
  frameOfParts(parts: Partial<LabelParts>): number;
  frameOfParts(parts: Partial<LabelParts>, options: {bigint: true}): bigint;
  /** The first valid label after parts (a skipped label included). */
  nextParts(parts: Partial<LabelParts>): LabelParts;
  /** The last valid label before parts (a skipped label included). */
  previousParts(parts: Partial<LabelParts>): LabelParts;
  /** The frame a time falls in, rounded as rounding says ('floor'). */
  frameOf(time: TimeLike, rounding?: Rounding): number;
  /** The exact start of a frame; throws OverflowError beyond 32 bits. */
  timeOf(frame: Frame): Time;

  /** The labels of an array of frames. */
  labels(frames: ArrayLike<number|bigint>): string[];
  /**
   * The labels of an array of frames as one text, each label followed by
   * a newline: the lines of a file, without a string per label.
   */
  labelsText(frames: ArrayLike<number|bigint>): string;
  /**
   * The frames of an array of labels; throws the first ParseError (or the
   * RangeError of a frame beyond 2^53), with row, its index.
   */
  frames(texts: ArrayLike<string>, options?: {errors?: 'raise';
                                             bigint?: false}): Float64Array;
  frames(texts: ArrayLike<string>,
         options: {errors?: 'raise'; bigint: true}): BigInt64Array;
  frames(texts: ArrayLike<string>, options: {errors: 'coerce';
                                            bigint?: false}):
      CoercedFrames<Float64Array>;
  frames(texts: ArrayLike<string>, options: {errors: 'coerce'; bigint: true}):
      CoercedFrames<BigInt64Array>;
  /** The frames of the times values[i] / scale (32-bit whole values). */
  framesOf(values: ArrayLike<number>, scale: number,
           rounding?: Rounding): Float64Array;

  /**
   * The time-address word of a frame's label, with flags (wordFlags bits,
   * default 0); the drop-frame flag is set for a drop-frame format. With
   * hours 'wrap' a negative frame packs as the day before's label. Throws
   * CKError WordRate (above 60 fps), BadFlags (an unknown bit, or
   * FieldMark above 30 fps, where frames go in pairs), Negative (a
   * negative frame where hours run on, or where negatives are refused);
   * RangeError (code OutOfRange) for a label of 24 hours or more, or the
   * frame -2^63; RangeError for flags that are not from 0 to 2^32 - 1.
   */
  packWord(frame: Frame, flags?: number): number;
  /**
   * The word of a label given as parts; throws as packWord does, and as
   * frameOfParts does for a label the format does not have.
   */
  packWordParts(parts: Partial<LabelParts>, flags?: number): number;
  /**
   * What a word holds under this format. Throws CKError WordRate,
   * WordDigit (a digit no label has), NoDropFrame (the drop-frame flag at
   * a rate without drop-frame), WordDropFlag (the flag disagreeing with
   * the format), ParseNoSuchLabel (a label drop-frame skips); RangeError
   * for a word that is not from 0 to 2^32 - 1. A word that unpacks packs
   * back to itself with the flags given.
   */
  unpackWord(word: number): WordContents;
  /** A constructor expression that makes this format again. */
  toString(): string;
}

/** What a time-address word holds under a format. */
export interface WordContents {
  /** The frame of the day its label names. */
  frame: number;
  /** Its label. */
  parts: LabelParts;
  /** Its flags, wordFlags bits. */
  flags: number;
}

/**
 * The flags a time-address word carries beside its digits, as bits of
 * the flags packWord takes and unpackWord gives back. Where each sits in
 * the word depends on the rate: at 25 and 50 fps BinaryGroup0 is bit 23,
 * BinaryGroup1 bit 6, BinaryGroup2 bit 15 and the field bit bit 7; at
 * every other rate BinaryGroup0 is bit 15, BinaryGroup1 bit 6,
 * BinaryGroup2 bit 7 and the field bit bit 23.
 */
export declare const wordFlags: Readonly<{
  /** Bit 31. */
  ColourFrame: 0x1;
  BinaryGroup0: 0x2;
  BinaryGroup1: 0x4;
  BinaryGroup2: 0x8;
  /**
   * The field bit at 30 fps and below; above, it carries the odd frame of
   * a pair and is no flag.
   */
  FieldMark: 0x10;
}>;

/** "0x" and the word's eight hexadecimal digits, upper case. */
export declare function wordText(word: number): string;
/**
 * The word a text writes: an optional "0x" or "0X", then one to eight
 * hexadecimal digits of either case. Throws ParseError ParseEmpty,
 * ParseMalformed, ParseTooLarge (more than eight digits).
 */
export declare function parseWord(text: string): number;

/** The names of the named gauges, in the library's order. */
export type GaugeName = '35mm-4perf'|'35mm-3perf'|'35mm-2perf'|'16mm'|
    '65mm-5perf'|'65mm-8perf';
/** The named gauges' names. */
export declare const gauges: readonly GaugeName[];

/** Feet+frames taken apart: those of the magnitude, and the sign. */
export interface FeetFramesParts<F extends number|bigint = number> {
  negative: boolean;
  /** Whole feet, from 0. */
  feet: F;
  /** Frames into the foot, from 0 to its length - 1. */
  frames: number;
}

/**
 * A film gauge: num frames in every den feet, in lowest terms, from 1
 * frame a foot to 1000000 frames (a gauge has at least one frame in every
 * foot). Foot i starts at frame floor(i * num / den): 35 mm 3-perf, 64/3,
 * has feet of 21, 21 and 22 frames. Feet+frames text is the feet with at
 * least four digits, '+' and the frames with at least two ("0001+08" for
 * frame 24 at 16 a foot); a negative frame number is a '-' before its
 * magnitude's ("-0000+01").
 */
export declare class Gauge {
  /**
   * A name ('35mm-4perf', also '35mm'; '35mm-3perf'; '35mm-2perf';
   * '16mm'; '65mm-5perf', also '65mm'; '65mm-8perf'; any case), a whole
   * number of frames a foot ('16') or a ratio ('64/3'): throws ParseError
   * (ParseEmpty, ParseMalformed, BadGauge) with the offset. Or num frames
   * in den feet: throws CKError BadGauge.
   */
  constructor(num: number|bigint|string, den?: number|bigint);
  /** Frames in den feet. */
  readonly num: number;
  readonly den: number;
  /**
   * The gauge's name when it is a named gauge, else "num/den", or "num"
   * for a whole number of frames a foot: a text new Gauge reads back.
   */
  readonly text: string;
  /**
   * The feet+frames of a frame number. Throws RangeError (code
   * OutOfRange) for -2^63, as for every frame beyond ±(2^63 - 1).
   */
  feetFrames(frame: Frame): string;
  /**
   * The frame number feet+frames text names: an optional sign, feet, '+',
   * frames, each of any number of digits. Throws ParseError ParseEmpty,
   * ParseMalformed, ParseFieldRange (frames at or beyond the foot's
   * length), ParseTooLarge (a frame beyond 64 bits); RangeError for a
   * frame beyond 2^53 without { bigint: true }.
   */
  frame(text: string): number;
  frame(text: string, options: {bigint: true}): bigint;
  frame(text: string, options?: {bigint?: boolean}): number|bigint;
  /** A frame number's feet+frames taken apart. */
  parts(frame: Frame): FeetFramesParts;
  parts(frame: Frame, options: {bigint: true}): FeetFramesParts<bigint>;
  /**
   * The frame number of feet+frames given as parts. Throws CKError
   * ParseFieldRange (feet or frames below 0, frames at or beyond the
   * foot's length), OverflowError (OutOfRange) for a frame beyond 64 bits,
   * RangeError for one beyond 2^53 without { bigint: true }.
   */
  frameOfParts(parts: Partial<FeetFramesParts<number|bigint>>): number;
  frameOfParts(parts: Partial<FeetFramesParts<number|bigint>>,
               options: {bigint: true}): bigint;
  /**
   * The first frame of foot `foot`, floor(foot * num / den). Throws
   * RangeError (code OutOfRange) for a foot that starts beyond
   * ±(2^63 - 1).
   */
  footStart(foot: Frame): number;
  footStart(foot: Frame, options: {bigint: true}): bigint;
  /** The frames foot `foot` holds; throws as footStart does. */
  footLength(foot: Frame): number;
  equals(other: unknown): boolean;
  /** The gauge's text. */
  toString(): string;
  toJSON(): string;
}

export declare const GAUGE_35MM_4PERF: Gauge;
export declare const GAUGE_35MM_3PERF: Gauge;
export declare const GAUGE_35MM_2PERF: Gauge;
export declare const GAUGE_16MM: Gauge;
export declare const GAUGE_65MM_5PERF: Gauge;
export declare const GAUGE_65MM_8PERF: Gauge;

/** The module's memory, as the tests watch it. */
export declare function wasmMemory(): {
  /** Bytes of WebAssembly memory: fixed, it never grows. */
  bytes: number;
  /** The stack pointer, which every call restores. */
  stackPointer: number;
  /** Whether the module has an allocator (it has none). */
  hasAllocator: boolean;
  /** Bytes of the static arena that calls pass their data through. */
  arenaBytes: number;
  /** The longest text a call reads, in UTF-8 bytes. */
  textBytes: number;
};

export declare const RATE_23_976: Rate;
export declare const RATE_24: Rate;
export declare const RATE_25: Rate;
export declare const RATE_29_97: Rate;
export declare const RATE_30: Rate;
export declare const RATE_47_952: Rate;
export declare const RATE_48: Rate;
export declare const RATE_50: Rate;
export declare const RATE_59_94: Rate;
export declare const RATE_60: Rate;
export declare const RATE_72: Rate;
export declare const RATE_95_904: Rate;
export declare const RATE_96: Rate;
export declare const RATE_100: Rate;
export declare const RATE_119_88: Rate;
export declare const RATE_120: Rate;
