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

/**
 * A result the library's fields cannot hold: code Overflow or OutOfRange,
 * or TimestampRange for ticks or a frame of a timestamp beyond 64 bits.
 */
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

  /**
   * The label of a timestamp: the label of its frame at this format's rate
   * as Timestamp.frame rounds it ('as-written' by default: a rounded pts
   * names its own frame). Throws as Timestamp.frame and label() do.
   */
  timestampLabel(ts: Timestamp, rounding?: Rounding): string;

  /** The labels of an array of frames. */
  labels(frames: ArrayLike<number|bigint>): string[];
  /**
   * The labels of an array of frames as one text, each label followed by
   * a newline: the lines of a file, without a string per label.
   */
  labelsText(frames: ArrayLike<number|bigint>): string;
  /**
   * The labels of an array of frames in cells of one buffer, without a
   * string per label: label i is cells[i * width, (i + 1) * width), its
   * ASCII text followed by zero bytes to the end of the cell; width is one
   * more than the longest label. Throws as labels() does.
   */
  labelCells(frames: ArrayLike<number|bigint>): LabelCells;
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
  /**
   * The frames of labels in cells of one buffer, as labelCells gives them:
   * each label its cell up to its first zero byte or the cell's end.
   * Options and results as frames(); RangeError for a width below 1 or
   * above wasmMemory().textBytes, or bytes that are not whole cells.
   */
  framesOfCells(cells: Uint8Array, width: number,
                options?: {errors?: 'raise'; bigint?: false}): Float64Array;
  framesOfCells(cells: Uint8Array, width: number,
                options: {errors?: 'raise'; bigint: true}): BigInt64Array;
  framesOfCells(cells: Uint8Array, width: number,
                options: {errors: 'coerce'; bigint?: false}):
      CoercedFrames<Float64Array>;
  framesOfCells(cells: Uint8Array, width: number,
                options: {errors: 'coerce'; bigint: true}):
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

/** Labels in cells of one buffer (TimecodeFormat.labelCells). */
export interface LabelCells {
  /** The cells, width bytes each, one a label. */
  cells: Uint8Array;
  /** The bytes of each cell. */
  width: number;
}

/**
 * The exact length of one tick: num / den seconds, each term from 1 to
 * 2^32 - 1. Immutable.
 */
export declare class Timebase {
  /**
   * Text as streams print it, "1/90000" or "1001/30000", kept as written
   * ("2/180000" keeps its terms): throws ParseError (ParseEmpty,
   * ParseMalformed, ParseTooLarge for a term beyond 32 bits, BadTimebase
   * for a term of 0) with the offset. Or num / den, made lowest terms:
   * throws RangeError (code BadTimebase) for a term of 0 or below, or
   * beyond 32 bits in lowest terms.
   */
  constructor(text: string);
  constructor(num: number|bigint, den: number|bigint);
  /** One tick a frame at rate: 30000/1001 gives 1001/30000. */
  static ofRate(rate: RateLike): Timebase;
  /**
   * The longest tick that ticks of a and b are both whole multiples of
   * (1/90000 and 1/48000 give 1/720000). Throws CKError NoCommonTimebase
   * when its terms would be beyond 32 bits.
   */
  static common(a: TimebaseLike, b: TimebaseLike): Timebase;
  /** A Timebase, or its text, as a Timebase. */
  static from(base: TimebaseLike): Timebase;
  readonly num: number;
  readonly den: number;
  /** The same length of tick: 2/180000 equals 1/90000. */
  equals(other: unknown): boolean;
  /** "num/den". */
  toString(): string;
  toJSON(): string;
}

/** A Timebase or its text. */
export type TimebaseLike = Timebase|string;

/**
 * A timestamp: a signed 64-bit count of ticks of a timebase, computed on
 * exactly by the library (128-bit arithmetic). Immutable.
 */
export declare class Timestamp {
  /**
   * ticks: a BigInt of 64-bit range or a safe integer (RangeError
   * otherwise); base: a Timebase or its text.
   */
  constructor(ticks: bigint|number, base: TimebaseLike);
  readonly ticks: bigint;
  readonly base: Timebase;
  /**
   * In ticks of base, rounded as rounding says ('nearest'; 'as-written'
   * reads these ticks as half a tick either side). OverflowError
   * (TimestampRange) beyond 64 bits.
   */
  rescale(base: TimebaseLike, rounding?: Rounding): Timestamp;
  /** -1, 0 or 1 as this is before, at or after other, exactly. */
  compare(other: Timestamp): -1|0|1;
  equals(other: unknown): boolean;
  /**
   * The exact sum: at base rounded as rounding says ('nearest';
   * 'as-written' is BadRounding), or without base at the exact common
   * timebase (CKError NoCommonTimebase when there is none). OverflowError
   * beyond 64 bits.
   */
  add(other: Timestamp, base?: TimebaseLike|null, rounding?: Rounding):
      Timestamp;
  /** The exact difference, as add. */
  sub(other: Timestamp, base?: TimebaseLike|null, rounding?: Rounding):
      Timestamp;
  /** The exact time in lowest terms; OverflowError beyond a Time. */
  toTime(): Time;
  /** A time in ticks of base, rounded as rounding says ('nearest'). */
  static fromTime(time: TimeLike, base: TimebaseLike,
                  rounding?: Rounding): Timestamp;
  /**
   * The seconds as text: exact without decimals ("3.6036", else a fraction
   * "1001/30000"); else that many decimals, 0 to 18 (RangeError, code
   * OutOfRange, otherwise), rounded as rounding says ('nearest';
   * 'as-written' is BadRounding).
   */
  secondsText(decimals?: number, rounding?: Rounding): string;
  /**
   * Seconds text ("3.6036", "-0.5", "1001/30000") in ticks of base,
   * rounded as rounding says ('as-written': a decimal stands for half a
   * unit of its last digit either side). Throws ParseError with the offset
   * (ParseEmpty, ParseMalformed, ParseTooLarge, ZeroDen, TimestampRange).
   */
  static parseSeconds(text: string, base: TimebaseLike,
                      rounding?: Rounding): Timestamp;
  /**
   * The frame at rate, rounded as rounding says ('as-written': the one
   * frame that starts within half a tick, if exactly one does, else the
   * frame that holds it). OverflowError beyond 64 bits; RangeError beyond
   * 2^53 without { bigint: true }.
   */
  frame(rate: RateLike, rounding?: Rounding): number;
  frame(rate: RateLike, rounding: Rounding|undefined,
        options: {bigint: true}): bigint;
  frame(rate: RateLike, rounding?: Rounding,
        options?: {bigint?: boolean}): number|bigint;
  /**
   * The start of frame at rate in ticks of base, rounded as rounding says
   * ('nearest': the pts a muxer writes). RangeError (OutOfRange) for the
   * frame -2^63; OverflowError beyond 64 bits.
   */
  static ofFrame(rate: RateLike, frame: Frame, base: TimebaseLike,
                 rounding?: Rounding): Timestamp;
  /** "324324 ticks of 1/90000". */
  toString(): string;
  toJSON(): {ticks: string; base: string};
}

/**
 * The named timebases (CK_TIMEBASE_...), by the constant's name without
 * CK_TIMEBASE_: timebases['90K'] is 1/90000, timebases['29_97']
 * 1001/30000.
 */
export declare const timebases: Readonly<Record<string, Timebase>>;

/**
 * The frame at toRate that frame at fromRate starts in, rounded as
 * rounding says ('floor'; frame -1 at 50 is -1 at 25 by nearest).
 * RangeError (OutOfRange) for -2^63; OverflowError beyond 64 bits;
 * RangeError beyond 2^53 without { bigint: true }.
 */
export declare function frameToFrame(frame: Frame, fromRate: RateLike,
                                     toRate: RateLike,
                                     rounding?: Rounding): number;
export declare function frameToFrame(frame: Frame, fromRate: RateLike,
                                     toRate: RateLike,
                                     rounding: Rounding|undefined,
                                     options: {bigint: true}): bigint;

/** The options of secondsTextToFrame. */
export interface SecondsTextOptions {
  /** 'as-written' (the default), or another rounding. */
  rounding?: Rounding;
  /**
   * The timebase the text was printed from, when known: the interval of
   * 'as-written' widens by half a tick of it.
   */
  printedFrom?: TimebaseLike|null;
  bigint?: boolean;
}

/**
 * The frame at rate that seconds text names: with 'as-written' (the
 * default) the one frame that starts within half a unit of the text's
 * last digit, if exactly one does, else the frame that holds it. Throws
 * ParseError with the offset.
 */
export declare function secondsTextToFrame(
    text: string, rate: RateLike,
    options?: SecondsTextOptions&{bigint?: false}): number;
export declare function secondsTextToFrame(
    text: string, rate: RateLike,
    options: SecondsTextOptions&{bigint: true}): bigint;

/** The result of framesOfTicks(..., { errors: 'coerce' }). */
export interface CoercedTickFrames<F> {
  /** NO_FRAME (BigInt64Array) or NaN where a row failed. */
  frames: F;
  /** Each row's code, 0 where it gave a frame. */
  codes: Int32Array;
}

/** The options of framesOfTicks. */
export interface TickFramesOptions {
  /** 'as-written' (the default), or another rounding. */
  rounding?: Rounding;
  errors?: 'raise'|'coerce';
  bigint?: boolean;
}

/**
 * The frames at rate of many ticks of base, one call for the array
 * (ticks a BigInt64Array, another typed array of whole numbers, or an
 * array of BigInts or safe integers). Raised: the first row that fails
 * throws, with row. Coerced: each row's code. A tick that is no whole
 * number throws RangeError either way.
 */
export declare function framesOfTicks(
    ticks: ArrayLike<number|bigint>, base: TimebaseLike, rate: RateLike,
    options?: TickFramesOptions&{errors?: 'raise'; bigint?: false}):
    Float64Array;
export declare function framesOfTicks(
    ticks: ArrayLike<number|bigint>, base: TimebaseLike, rate: RateLike,
    options: TickFramesOptions&{errors?: 'raise'; bigint: true}):
    BigInt64Array;
export declare function framesOfTicks(
    ticks: ArrayLike<number|bigint>, base: TimebaseLike, rate: RateLike,
    options: TickFramesOptions&{errors: 'coerce'; bigint?: false}):
    CoercedTickFrames<Float64Array>;
export declare function framesOfTicks(
    ticks: ArrayLike<number|bigint>, base: TimebaseLike, rate: RateLike,
    options: TickFramesOptions&{errors: 'coerce'; bigint: true}):
    CoercedTickFrames<BigInt64Array>;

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

export declare const TIMEBASE_MS: Timebase;
export declare const TIMEBASE_US: Timebase;
export declare const TIMEBASE_100NS: Timebase;
export declare const TIMEBASE_NS: Timebase;
export declare const TIMEBASE_90K: Timebase;
export declare const TIMEBASE_27M: Timebase;
export declare const TIMEBASE_44K1: Timebase;
export declare const TIMEBASE_48K: Timebase;
export declare const TIMEBASE_96K: Timebase;
export declare const TIMEBASE_FLICK: Timebase;
export declare const TIMEBASE_23_976: Timebase;
export declare const TIMEBASE_24: Timebase;
export declare const TIMEBASE_25: Timebase;
export declare const TIMEBASE_29_97: Timebase;
export declare const TIMEBASE_30: Timebase;
export declare const TIMEBASE_47_952: Timebase;
export declare const TIMEBASE_48: Timebase;
export declare const TIMEBASE_50: Timebase;
export declare const TIMEBASE_59_94: Timebase;
export declare const TIMEBASE_60: Timebase;
export declare const TIMEBASE_72: Timebase;
export declare const TIMEBASE_95_904: Timebase;
export declare const TIMEBASE_96: Timebase;
export declare const TIMEBASE_100: Timebase;
export declare const TIMEBASE_119_88: Timebase;
export declare const TIMEBASE_120: Timebase;
