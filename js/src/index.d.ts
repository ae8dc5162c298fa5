// ck-timecode: exact SMPTE timecode from the CK library, in WebAssembly.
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

/** A frame number: a safe integer, or a BigInt of 64-bit range. */
export type Frame = number | bigint;

/** The result codes of the C interface, by name (CK_Err..., FR_Err...). */
export declare const codes: Readonly<{
  None: 0;
  OutOfRange: 3;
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
 * Text that does not read as a label, rate or time. A rate's text gives
 * the messages "not a frame rate at byte N: write 25, 29.97, 29.97df or
 * 30000/1001" (ParseEmpty, ParseMalformed) and "a rate's numerator or
 * denominator is beyond 32 bits (at byte N)" (ParseTooLarge). A text
 * longer than wasmMemory().textBytes is ParseTooLarge at that byte.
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

/** How a time inside a frame is rounded to a frame. */
export type Rounding =
    'floor'|'ceil'|'nearest'|'away-from-zero'|'toward-zero';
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
 * The result of frames(texts, { errors: 'coerce' }), which throws for no
 * text.
 */
export interface CoercedFrames<F> {
  /** Each text's frame, 0 where its code is not 0. */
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
  /** A constructor expression that makes this format again. */
  toString(): string;
}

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
