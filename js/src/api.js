// ck-timecode's API over the CK WebAssembly module.
//
// createApi(wasm) takes an instance of the module (Emscripten's, resolved)
// and returns the classes and constants that index.js exports. Every call
// goes through the module's one static arena (js/wasm/arena.h): the inputs
// are written into it, an export of the C interface runs, the outputs are
// read back. Nothing is allocated in WebAssembly memory, ever: the module
// has no malloc and its memory never grows, so the typed views made here
// stay valid for the life of the instance.
//
// Frames are JavaScript numbers when they are safe integers, BigInt
// otherwise; a frame that only a BigInt can hold is returned as one only
// when asked ({ bigint: true }), and is never rounded into a number.
//
// This file is a module whose only export is its last line and which
// imports nothing: the calculator page loads the same text as a classic
// script without that line (js/cmake/classic_bundle.cmake).

function createApi(wasm) {
  const raw = wasm.asm;
  const buffer = raw.memory.buffer;
  const u8 = new Uint8Array(buffer);
  const i32 = new Int32Array(buffer);
  const u32 = new Uint32Array(buffer);
  const f64 = new Float64Array(buffer);
  const i64 = new BigInt64Array(buffer);

  // --- The arena --------------------------------------------------------
  const layoutWords = u32.subarray(raw.ckjs_layout() >>> 2,
                                   (raw.ckjs_layout() >>> 2) +
                                       raw.ckjs_layout_count());
  if (layoutWords[0] !== 1) {
    throw new Error(`ck-timecode: unknown arena layout ${layoutWords[0]}`);
  }
  const base = raw.ckjs_arena();
  const at = (i) => base + layoutWords[i];
  const A = {
    format: at(2), label: at(3), rate: at(4), a: at(5), b: at(6), out: at(7),
    frame: at(8), length: at(9), offset: at(10), flags: at(11),
    match: at(12), code: at(13), index: at(14), text: at(15),
    frames: at(16), values: at(17), codes: at(18), offsets: at(19),
    texts: at(20),
  };
  const CHUNK = layoutWords[21];
  const TEXT_BYTES = layoutWords[22];
  const TEXTS_BYTES = layoutWords[23];
  const FORMAT_BYTES = 64;
  const NOT_INTEGER = -1;  // arena.h's kErrNotInteger

  // The TimecodeFormat whose record is in A.format, or null when another
  // record is there.
  let loadedFormat = null;

  const TWO_32 = 4294967296;
  const INT64_MIN = -(2n ** 63n);
  const INT64_MAX = 2n ** 63n - 1n;

  // --- Codes and errors ---------------------------------------------------
  const codes = Object.freeze({
    None: 0,
    OutOfRange: 3,
    Overflow: 0x1102,
    ZeroDen: 0x1103,
    DivByZero: 0x1104,
    ZeroNewDen: 0x1105,
    BadMode: 0x1106,
    ParseEmpty: 0x1301,
    ParseMalformed: 0x1302,
    ParseFieldRange: 0x1303,
    ParseNoSuchLabel: 0x1304,
    ParseTooLarge: 0x1305,
    ParseNoTime: 0x1306,
    BadRate: 0x1401,
    NoDropFrame: 0x1402,
    BadFlags: 0x1403,
    BadFormat: 0x1404,
    Negative: 0x1405,
    BufferTooSmall: 0x1406,
    NullPointer: 0x1407,
    BadRounding: 0x1408,
    NotTimecode: 0x1409,
  });
  // The C names: FR_ for the ratio services' codes, CK_Err for the rest.
  const codeNames = new Map(Object.entries(codes).map(([name, code]) => [
    code, (code >= 0x1100 && code < 0x1200 ? 'FR_Err' : 'CK_Err') + name,
  ]));
  const messages = new Map();

  // The library's message for a code; those of its own codes are kept.
  function codeMessage(code) {
    let text = messages.get(code);
    if (text === undefined) {
      text = readCString(raw.CK_TimecodeErrorText(code));
      if (codeNames.has(code)) messages.set(code, text);
    }
    return text;
  }

  // An error the library reported: its result code, the code's C name and
  // the library's message for it.
  class CKError extends Error {
    constructor(code, message = undefined) {
      checkNumber(code, 'a result code');
      super(message ?? codeMessage(code));
      this.name = 'CKError';
      this.code = code;
      this.codeName = codeNames.get(code) ?? `code 0x${code.toString(16)}`;
      this.reason = codeMessage(code);
    }
  }

  // Text that does not read: the code, the message and where. offset is
  // the byte offset, in the text's UTF-8, of the first offending byte (the
  // library's own); index is the same place as a string index. input is
  // the text. A reader with words of its own for a code (a rate's text)
  // passes them as reason, which then says where itself and is the
  // message.
  class ParseError extends CKError {
    constructor(code, input, offset, reason = undefined) {
      if (typeof input !== 'string') {
        throw new TypeError(`the input is a string, not ${typeof input}`);
      }
      checkNumber(offset, 'an offset');
      const index = stringIndexOfByte(input, offset);
      const shown = input.length > 80 ? `${input.slice(0, 77)}...` : input;
      super(code, reason ?? `${codeMessage(code)}: ${
                                 JSON.stringify(shown)} at offset ${offset}`);
      this.name = 'ParseError';
      if (reason !== undefined) this.reason = reason;
      this.input = input;
      this.offset = offset;
      this.index = index;
    }
  }

  // The ParseError of a rate's text: the library's code and offset, in
  // words that say what a rate is (the words every face of the library
  // uses for these codes).
  function rateParseError(code, text, offset) {
    if (code === codes.ParseEmpty || code === codes.ParseMalformed) {
      return new ParseError(
          code, text, offset,
          `not a frame rate at byte ${offset}: write 25, 29.97, 29.97df or ` +
              '30000/1001');
    }
    if (code === codes.ParseTooLarge) {
      return new ParseError(
          code, text, offset,
          `a rate's numerator or denominator is beyond 32 bits (at byte ${
              offset})`);
    }
    return new ParseError(code, text, offset);
  }

  // A result the library's fields cannot hold: a time beyond 32 bits, a
  // frame beyond 64.
  class OverflowError extends CKError {
    constructor(code, message) {
      super(code, message);
      this.name = 'OverflowError';
    }
  }

  function fail(code) {
    if (code === codes.Overflow || code === codes.OutOfRange) {
      throw new OverflowError(code);
    }
    throw new CKError(code);
  }

  // An argument the library refused as out of range (OutOfRange for an
  // input, not a result): the package's error for an argument outside what
  // a call takes, RangeError, as for the arguments refused before the
  // library is called; it carries the library's code and its C name.
  function argumentError(code, what) {
    const error = new RangeError(`${what} (${codeMessage(code)})`);
    error.code = code;
    error.codeName = codeNames.get(code);
    return error;
  }

  // Throws for the code of a call given one frame: OutOfRange is the frame
  // itself, -2^63, which lies outside every format's frames, as 2^63 does.
  function failFrame(code, frame) {
    if (code === codes.OutOfRange) {
      throw frameRangeError(code, `frame ${frame}`);
    }
    fail(code);
  }

  // what: "frame -9223372036854775808", or the element of an array.
  function frameRangeError(code, what) {
    return argumentError(code, `${what} is beyond the frames a label ` +
                                   'names, ±(2^63 - 1)');
  }

  // --- Text in and out ----------------------------------------------------
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function readCString(pointer) {
    let end = pointer;
    while (u8[end] !== 0) ++end;
    return decoder.decode(u8.subarray(pointer, end));
  }

  // An ASCII text of the arena: labels and rates are ASCII. The lengths of
  // most labels (two-digit hours; two or three frame digits; a sign) are
  // read with one call of fixed arity, several times faster than apply.
  function readAscii(p, length) {
    const b = u8;
    switch (length) {
      case 11:
        return String.fromCharCode(
            b[p], b[p + 1], b[p + 2], b[p + 3], b[p + 4], b[p + 5], b[p + 6],
            b[p + 7], b[p + 8], b[p + 9], b[p + 10]);
      case 12:
        return String.fromCharCode(
            b[p], b[p + 1], b[p + 2], b[p + 3], b[p + 4], b[p + 5], b[p + 6],
            b[p + 7], b[p + 8], b[p + 9], b[p + 10], b[p + 11]);
      case 13:
        return String.fromCharCode(
            b[p], b[p + 1], b[p + 2], b[p + 3], b[p + 4], b[p + 5], b[p + 6],
            b[p + 7], b[p + 8], b[p + 9], b[p + 10], b[p + 11], b[p + 12]);
      default:
        return String.fromCharCode.apply(null, b.subarray(p, p + length));
    }
  }

  // Writes text as UTF-8 into the arena: the text area, or the larger
  // texts area for a long text. Returns where the bytes start and how many
  // there are. A text longer than the texts area is refused here, as too
  // large, at the first byte that does not fit: no reader sees a text cut
  // short.
  function putText(text) {
    if (typeof text !== 'string') {
      throw new TypeError(`expected a string, got ${typeof text}`);
    }
    // Three bytes per UTF-16 unit at most.
    const room = text.length * 3 <= TEXT_BYTES ? TEXT_BYTES : TEXTS_BYTES;
    const start = room === TEXT_BYTES ? A.text : A.texts;
    const {read, written} =
        encoder.encodeInto(text, u8.subarray(start, start + room));
    if (read !== text.length) throw tooLongError(text);
    return {pointer: start, length: written};
  }

  function tooLongError(text) {
    return new ParseError(
        codes.ParseTooLarge, text, TEXTS_BYTES,
        `a text is read up to ${TEXTS_BYTES} bytes; this one is longer ` +
            `(at byte ${TEXTS_BYTES})`);
  }

  // The string index of the character at UTF-8 byte offset in text. A
  // lone surrogate counts as the three bytes of U+FFFD, which is how
  // TextEncoder writes it.
  function stringIndexOfByte(text, offset) {
    let bytes = 0;
    let i = 0;
    while (i < text.length && bytes < offset) {
      const unit = text.charCodeAt(i);
      if (unit < 0x80) {
        bytes += 1;
      } else if (unit < 0x800) {
        bytes += 2;
      } else if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.length &&
                 (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
        bytes += 4;
        ++i;
      } else {
        bytes += 3;
      }
      ++i;
    }
    return i;
  }

  // --- Numbers and frames in and out -------------------------------------
  function checkNumber(value, what) {
    if (typeof value !== 'number') {
      throw new TypeError(`${what} is a number, not ${typeof value}`);
    }
  }

  // An array call's argument: an array or a typed array (any object with
  // a length), never a string or a number.
  function checkArrayLike(value, what) {
    if (value === null || typeof value !== 'object') {
      throw new TypeError(`${what} is an array, not ${
          value === null ? 'null' : typeof value}`);
    }
  }

  function checkFrame(frame) {
    if (typeof frame === 'number') {
      if (!Number.isSafeInteger(frame)) {
        throw new RangeError(
            `frame ${frame} is not a safe integer: pass a BigInt`);
      }
    } else if (typeof frame === 'bigint') {
      if (frame < INT64_MIN || frame > INT64_MAX) {
        throw new RangeError(`frame ${frame} is beyond 64 bits`);
      }
    } else {
      throw new TypeError(`a frame is a number or a BigInt, not ${
          typeof frame}`);
    }
  }

  // Writes a checked frame to the 64-bit slot at pointer, as two words so
  // that a number needs no BigInt.
  function putInt64(pointer, frame) {
    if (typeof frame === 'number') {
      const high = Math.floor(frame / TWO_32);
      u32[pointer >>> 2] = frame - high * TWO_32;
      i32[(pointer >>> 2) + 1] = high;
    } else {
      i64[pointer >>> 3] = frame;
    }
  }

  // Reads the 64-bit slot at pointer: a BigInt when asked, else a number,
  // which must be safe. high * 2^32 + low is exact below 2^53 and at least
  // 2^53 in magnitude above, so an unsafe result is never mistaken.
  function getInt64(pointer, bigint) {
    if (bigint) return i64[pointer >>> 3];
    const value = i32[(pointer >>> 2) + 1] * TWO_32 + u32[pointer >>> 2];
    if (!Number.isSafeInteger(value)) {
      throw new RangeError(
          `frame ${i64[pointer >>> 3]} is beyond 2^53: pass { bigint: true }`);
    }
    return value;
  }

  // --- Rates --------------------------------------------------------------
  const DROP_FRAME = 0x1;
  const NON_DROP = 0x2;
  const RUN_ON_HOURS = 0x4;
  const ALLOW_NEGATIVE = 0x8;
  const ALL_SEMICOLONS = 0x10;

  const rateMatches = ['exact', 'snapped', 'as-is'];
  const inspect = Symbol.for('nodejs.util.inspect.custom');

  // A whole number of 64-bit range as a BigInt, for an export's int64
  // parameter (which would wrap a BigInt beyond 64 bits).
  function toInt64Argument(n, what) {
    if (typeof n === 'bigint') {
      if (n < INT64_MIN || n > INT64_MAX) {
        throw new RangeError(`${what} ${n} is beyond 64 bits`);
      }
      return n;
    }
    if (typeof n !== 'number') {
      throw new TypeError(`${what} is a number or a BigInt, not ${typeof n}`);
    }
    if (!Number.isSafeInteger(n)) {
      throw new RangeError(`${what} ${n} is not a whole number (for ` +
                           'decimal rates pass a text or use Rate.fromDouble)');
    }
    return BigInt(n);
  }

  // An exact frame rate: num / den frames per second, in lowest terms.
  //   new Rate(30000, 1001), new Rate(25)
  //   new Rate('29.97'), new Rate('30000/1001'), new Rate('119.88df')
  // A text's "df" or "ndf" suffix is kept as suffix, and chooses drop-frame
  // for a TimecodeFormat made from the rate unless its options choose.
  class Rate {
    #num;
    #den;
    #suffix;
    #nominal = undefined;  // both asked of the library when first read
    #hasDropFrame = undefined;

    constructor(num, den = 1) {
      let flags = 0;
      if (typeof num === 'string') {
        const {pointer, length} = putText(num);
        const code = raw.CK_RateParse(pointer, length, A.rate, A.flags,
                                      A.offset);
        if (code !== 0) throw rateParseError(code, num, u32[A.offset >>> 2]);
        flags = u32[A.flags >>> 2];
      } else {
        const code = raw.CK_RateMake(toInt64Argument(num, 'rate numerator'),
                                     toInt64Argument(den, 'rate denominator'),
                                     A.rate);
        if (code !== 0) throw new CKError(code);
      }
      this.#num = u32[A.rate >>> 2];
      this.#den = u32[(A.rate >>> 2) + 1];
      this.#suffix =
          flags & DROP_FRAME ? 'df' : flags & NON_DROP ? 'ndf' : '';
      Object.freeze(this);
    }

    // The rate nearest fps: a standard rate within tolerance frames per
    // second, else the simplest fraction that gives fps back. match says
    // how: 'exact', 'snapped' or 'as-is' (CK_RateFromDouble).
    static fromDouble(fps, tolerance = 0) {
      checkNumber(fps, 'fps');
      checkNumber(tolerance, 'tolerance');
      const code = raw.CK_RateFromDouble(fps, tolerance, A.rate, A.match);
      if (code === codes.OutOfRange) {
        throw argumentError(code, `tolerance ${tolerance} is not 0 or more ` +
                                      'frames per second');
      }
      if (code !== 0) throw new CKError(code);
      const rate = new Rate(u32[A.rate >>> 2], u32[(A.rate >>> 2) + 1]);
      return {rate, match: rateMatches[i32[A.match >>> 2]]};
    }

    // The rate of a 16.16 fixed-point frame rate, as hosts pass them; the
    // 1001 rates are recognised (1964114 and its neighbours are 30000/1001).
    static fromFixed(frameRate) {
      checkNumber(frameRate, 'a 16.16 rate');
      if (!Number.isInteger(frameRate) || frameRate < -(2 ** 31) ||
          frameRate >= 2 ** 31) {
        throw new RangeError(`${frameRate} is not a 32-bit 16.16 rate`);
      }
      const code = raw.CK_RateFromFixed(frameRate, A.rate);
      if (code !== 0) throw new CKError(code);
      return new Rate(u32[A.rate >>> 2], u32[(A.rate >>> 2) + 1]);
    }

    get num() { return this.#num; }
    get den() { return this.#den; }
    get suffix() { return this.#suffix; }
    // Frames per second as a double.
    get fps() { return this.#num / this.#den; }
    // Labels per second, as the library's formats count them: the rate
    // rounded, halves up, and 30 n at the NTSC rates n x 29.97.
    get nominal() {
      this.#labelsOfRate();
      return this.#nominal;
    }
    // Whether drop-frame labels exist at this rate, as the library decides:
    // at the NTSC rates, n x 30000/1001 (29.97, 59.94, 119.88, 239.76...)
    // and n x 2997/100, and nowhere else (not at 30, 30.01 or 59.9).
    get hasDropFrame() {
      this.#labelsOfRate();
      return this.#hasDropFrame;
    }
    // Asks the library, once, for the labels of this rate: the default
    // format's labels per second, and whether a drop-frame format is made.
    #labelsOfRate() {
      if (this.#nominal !== undefined) return;
      let code = formatOfRate(this, 0);
      if (code !== 0) throw new CKError(code);
      this.#nominal = u32[(A.format >>> 2) + 4];
      code = formatOfRate(this, DROP_FRAME);
      if (code !== 0 && code !== codes.NoDropFrame) throw new CKError(code);
      this.#hasDropFrame = code === 0;
    }
    // One frame's exact duration.
    get frameDuration() {
      return new Time(this.#den, this.#num);
    }
    equals(other) {
      return other instanceof Rate && other.#num === this.#num &&
          other.#den === this.#den;
    }
    toString() {
      return `${this.#num}/${this.#den}${this.#suffix}`;
    }
    toJSON() {
      return this.toString();
    }
    [inspect]() {
      return this.#suffix ? `Rate(${JSON.stringify(this.toString())})` :
                            `Rate(${this.#num}, ${this.#den})`;
    }
  }

  function toRate(rate) {
    if (rate instanceof Rate) return rate;
    if (typeof rate === 'string' || typeof rate === 'number' ||
        typeof rate === 'bigint') {
      return new Rate(rate);
    }
    throw new TypeError('a rate is a Rate, a text such as "29.97df" or a ' +
                        'whole number');
  }

  function putRate(rate) {
    u32[A.rate >>> 2] = rate.num;
    u32[(A.rate >>> 2) + 1] = rate.den;
  }

  // Makes the library's format of rate with flags in the arena's format
  // record, which then holds no TimecodeFormat's record; returns the code.
  function formatOfRate(rate, flags) {
    putRate(rate);
    loadedFormat = null;
    return raw.CK_TimecodeFormatInit(A.format, A.rate, flags);
  }

  const standardRates = Object.freeze(Object.fromEntries([
    ['RATE_23_976', 24000, 1001], ['RATE_24', 24, 1], ['RATE_25', 25, 1],
    ['RATE_29_97', 30000, 1001], ['RATE_30', 30, 1],
    ['RATE_47_952', 48000, 1001], ['RATE_48', 48, 1], ['RATE_50', 50, 1],
    ['RATE_59_94', 60000, 1001], ['RATE_60', 60, 1], ['RATE_72', 72, 1],
    ['RATE_95_904', 96000, 1001], ['RATE_96', 96, 1], ['RATE_100', 100, 1],
    ['RATE_119_88', 120000, 1001], ['RATE_120', 120, 1],
  ].map(([name, num, den]) => [name, new Rate(num, den)])));

  // --- Times --------------------------------------------------------------
  const TIME_VALUE_MIN = -(2 ** 31);
  const TIME_VALUE_MAX = 2 ** 31 - 1;
  const TIME_SCALE_MAX = 2 ** 32 - 1;

  // An exact time: value / scale seconds, value a 32-bit signed integer,
  // scale from 1 to 2^32 - 1. Immutable; arithmetic is exact and throws
  // OverflowError when the result does not fit.
  class Time {
    #value;
    #scale;

    constructor(value, scale = 1) {
      checkNumber(value, 'a time value');
      checkNumber(scale, 'a time scale');
      if (!Number.isInteger(value) || value < TIME_VALUE_MIN ||
          value > TIME_VALUE_MAX) {
        throw new RangeError(`time value ${value} is not a 32-bit integer`);
      }
      if (!Number.isInteger(scale) || scale < 1 || scale > TIME_SCALE_MAX) {
        throw new RangeError(`time scale ${scale} is not from 1 to 2^32-1`);
      }
      this.#value = value;
      this.#scale = scale;
      Object.freeze(this);
    }

    // A Time, {value, scale}, a text (Time.parse) or seconds (a number,
    // Time.fromSeconds) as a Time.
    static from(time) {
      if (time instanceof Time) return time;
      if (typeof time === 'string') return Time.parse(time);
      if (typeof time === 'number') return Time.fromSeconds(time);
      if (time !== null && typeof time === 'object' && 'value' in time) {
        return new Time(time.value, time.scale ?? 1);
      }
      throw new TypeError('a time is a Time, {value, scale}, a text or ' +
                          'seconds');
    }

    // Reads seconds exactly: "12", "-0.5", "12.345", "1001/30000". Throws
    // ParseError: ParseEmpty, ParseMalformed (with the offset of the first
    // byte that does not fit), ParseNoTime when the time cannot be held
    // even in lowest terms.
    static parse(text) {
      if (typeof text !== 'string') {
        throw new TypeError(`expected a string, got ${typeof text}`);
      }
      if (text.length === 0) throw new ParseError(codes.ParseEmpty, text, 0);
      const match = /^([+-]?)(\d*)(?:(\.)(\d*)|\/(\d+))?$/.exec(text);
      if (match === null || (match[2] === '' && !(match[4] ?? ''))) {
        throw new ParseError(codes.ParseMalformed, text,
                             malformedOffset(text));
      }
      const [, sign, whole, , decimals = '', denominator] = match;
      let num = BigInt((whole || '0') + decimals);
      let den = denominator !== undefined ? BigInt(denominator) :
                                            10n ** BigInt(decimals.length);
      if (den === 0n) {
        throw new ParseError(codes.ParseNoTime, text, text.indexOf('/') + 1);
      }
      const common = lowTermsDivisor(num, den);
      if (common === 0n) throw new ParseError(codes.ParseNoTime, text, 0);
      num /= common;
      den /= common;
      if (sign === '-') num = -num;
      if (num < BigInt(TIME_VALUE_MIN) || num > BigInt(TIME_VALUE_MAX) ||
          den > BigInt(TIME_SCALE_MAX)) {
        throw new ParseError(codes.ParseNoTime, text, 0);
      }
      return new Time(Number(num), Number(den));
    }

    // The simplest ratio that converts back to exactly seconds
    // (CK_FpLong2Time): 1.5 gives 3/2. Throws RangeError beyond 32 bits.
    static fromSeconds(seconds) {
      checkNumber(seconds, 'seconds');
      if (!(Math.abs(seconds) <= TIME_VALUE_MAX)) {
        throw new RangeError(`${seconds} s is beyond a time's range`);
      }
      const code = raw.CK_FpLong2Time(seconds, A.out);
      if (code === codes.OutOfRange) {
        throw argumentError(code, `${seconds} s is beyond a time's range`);
      }
      if (code !== 0) fail(code);
      return readTime(A.out);
    }

    get value() { return this.#value; }
    get scale() { return this.#scale; }
    get seconds() { return this.#value / this.#scale; }
    valueOf() { return this.seconds; }

    add(other) { return timeOperation(raw.CK_AddTime, this, other); }
    sub(other) { return timeOperation(raw.CK_SubTime, this, other); }
    mul(other) { return timeOperation(raw.CK_MulTime, this, other); }
    div(other) { return timeOperation(raw.CK_DivTime, this, other); }
    // -1, 0 or 1 as this is before, at or after other, comparing times,
    // not fields: 1/2 equals 2/4.
    compare(other) {
      putTime(A.a, this);
      putTime(A.b, Time.from(other));
      const code = raw.CK_CompareTime(A.a, A.b, A.code);
      if (code !== 0) fail(code);
      return Math.sign(i32[A.code >>> 2]);
    }
    equals(other) {
      return other instanceof Time && this.compare(other) === 0;
    }
    // This time in lowest terms.
    reduce() {
      putTime(A.a, this);
      const code = raw.CK_ReduceTime(A.a, A.out, 0);
      if (code !== 0) fail(code);
      return readTime(A.out);
    }
    toString() {
      return `${this.#value}/${this.#scale}`;
    }
    toJSON() {
      return {value: this.#value, scale: this.#scale};
    }
    [inspect]() {
      return `Time(${this.#value}, ${this.#scale})`;
    }
  }

  function malformedOffset(text) {
    let i = /^[+-]/.test(text) ? 1 : 0;
    while (i < text.length && text[i] >= '0' && text[i] <= '9') ++i;
    if (text[i] === '.' || text[i] === '/') {
      const slash = text[i] === '/';
      ++i;
      const start = i;
      while (i < text.length && text[i] >= '0' && text[i] <= '9') ++i;
      if (slash && i === start) return i;
    }
    return encoder.encode(text.slice(0, i)).length;
  }

  // gcd(num, den) for den > 0, or 0n when num / den has no lowest terms
  // of a 32-bit scale. Euclid's steps are the terms of the continued
  // fraction of num / den, whose denominators grow at least as Fibonacci
  // numbers do: lowest terms with a scale below 2^32 are reached within
  // 50 steps. Stopping at 64 keeps a text of two long numbers with no
  // common factor from costing a step per digit.
  function lowTermsDivisor(num, den) {
    let a = num < 0n ? -num : num;
    let b = den;
    for (let step = 0; step < 64; ++step) {
      if (b === 0n) return a;
      [a, b] = [b, a % b];
    }
    return 0n;
  }

  function putTime(pointer, time) {
    i32[pointer >>> 2] = time.value;
    u32[(pointer >>> 2) + 1] = time.scale;
  }

  function readTime(pointer) {
    return new Time(i32[pointer >>> 2], u32[(pointer >>> 2) + 1]);
  }

  function timeOperation(operation, a, b) {
    putTime(A.a, a);
    putTime(A.b, Time.from(b));
    const code = operation(A.a, A.b, A.out);
    if (code !== 0) fail(code);
    return readTime(A.out);
  }

  // --- Timecode formats ---------------------------------------------------
  const roundings = Object.freeze({
    'floor': 0, 'ceil': 1, 'nearest': 2, 'away-from-zero': 3,
    'toward-zero': 4,
  });

  function roundingCode(rounding) {
    const code = roundings[rounding];
    if (code === undefined) {
      throw new RangeError(`rounding is one of ${
          Object.keys(roundings).join(', ')}, not ${rounding}`);
    }
    return code;
  }

  // How frames are labelled: a rate and options, made once and checked by
  // the library, which computes every label.
  //   new TimecodeFormat('29.97')           drop-frame, a 24-hour clock
  //   new TimecodeFormat(RATE_29_97, { drop: false })
  //   TimecodeFormat.duration('119.88df')   hours run on, signed labels
  // Options (the defaults make a position on a 24-hour clock):
  //   drop           true (drop-frame), false (non-drop) or undefined: the
  //                  rate text's suffix, else drop-frame where the rate has
  //                  it (the NTSC rates, n x 29.97). true, or a "df"
  //                  suffix, at a rate without it throws NoDropFrame.
  //   hours          'wrap' (the default): a 24-hour clock both ways, as
  //                  SMPTE labels are; frame framesPerDay is 00:00:00:00
  //                  again and frame -1 the day before's last label.
  //                  'run-on': hours go on past 23, for durations.
  //   negative       true (the default): negative frames are allowed. With
  //                  hours 'wrap' they show on the clock, without a sign
  //                  (frame -1 is 23:59:59;29 at 29.97), and a label with
  //                  a '-' reads as the clock counted back from midnight
  //                  ('-00:00:00;01' is frame framesPerDay - 1); with
  //                  'run-on' they show with a '-' and read back signed.
  //                  false: refused with the code Negative.
  //   allSemicolons  drop-frame text with ';' everywhere (00;01;00;02), in
  //                  place of ':' but before the frames (00:01:00;02).
  class TimecodeFormat {
    #record;
    #rate;
    #options;

    constructor(rate, options = {}) {
      const {drop, hours = 'wrap', negative = true, allSemicolons = false} =
          options;
      const theRate = toRate(rate);
      const choice = drop ?? (theRate.suffix === 'df' ? true :
                              theRate.suffix === 'ndf' ? false : undefined);
      let flags = choice === true ? DROP_FRAME :
          choice === false         ? NON_DROP :
                                     0;
      if (hours === 'run-on') {
        flags |= RUN_ON_HOURS;
      } else if (hours !== 'wrap') {
        throw new RangeError(`hours is 'wrap' or 'run-on', not ${hours}`);
      }
      if (negative) flags |= ALLOW_NEGATIVE;
      if (allSemicolons) flags |= ALL_SEMICOLONS;
      putRate(theRate);
      loadedFormat = null;
      const code = raw.CK_TimecodeFormatInit(A.format, A.rate, flags);
      if (code !== 0) throw new CKError(code);
      this.#record = u8.slice(A.format, A.format + FORMAT_BYTES);
      this.#rate = new Rate(theRate.num, theRate.den);
      this.#options = Object.freeze({
        drop: this.dropFrame, hours, negative: Boolean(negative),
        allSemicolons: Boolean(allSemicolons),
      });
      loadedFormat = this;
      Object.freeze(this);
    }

    // A format for durations: hours run on and negatives are shown with a
    // '-' (frame -1 is -00:00:00;01, and reads back as -1).
    static duration(rate, options = {}) {
      return new TimecodeFormat(rate,
                                {...options, hours: 'run-on', negative: true});
    }

    #word(index) {
      return this.#record[index * 4] | this.#record[index * 4 + 1] << 8 |
          this.#record[index * 4 + 2] << 16 |
          this.#record[index * 4 + 3] << 24;
    }

    get rate() { return this.#rate; }
    get options() { return this.#options; }
    get dropFrame() { return (this.#word(1) & DROP_FRAME) !== 0; }
    // Labels per second: the rate rounded.
    get fps() { return this.#word(4) >>> 0; }
    // Labels skipped at the start of each minute not divisible by ten.
    get dropLabels() { return this.#word(5) >>> 0; }
    // Digits of the frames field.
    get frameDigits() { return this.#word(6) >>> 0; }
    // Frames in 24 hours of labels, where positions wrap.
    get framesPerDay() {
      return (this.#word(8) >>> 0) + this.#word(9) * TWO_32;
    }

    #load() {
      if (loadedFormat !== this) {
        u8.set(this.#record, A.format);
        loadedFormat = this;
      }
    }

    // The label of a frame: "00:01:00;02" for 1800 at 29.97 drop-frame;
    // with hours 'wrap', the label on the 24-hour clock ("23:59:59;29" for
    // -1). Throws CKError Negative for a negative frame the format does
    // not show, RangeError for -2^63, as for every frame beyond
    // ±(2^63 - 1).
    label(frame) {
      checkFrame(frame);
      this.#load();
      putInt64(A.frame, frame);
      const code = raw.ckjs_text();
      if (code !== 0) failFrame(code, frame);
      return readAscii(A.text, u32[A.length >>> 2]);
    }

    // The frame a label names: with hours 'wrap' a frame of the day, 0 to
    // framesPerDay - 1. Throws ParseError with the code and the offset of
    // the first offending byte. A number unless { bigint: true }; a frame
    // beyond 2^53 throws RangeError without it.
    frame(text, {bigint = false} = {}) {
      this.#load();
      const {pointer, length} = putText(text);
      const code =
          raw.CK_TimecodeParse(A.format, pointer, length, A.frame, A.offset);
      if (code !== 0) throw new ParseError(code, text, u32[A.offset >>> 2]);
      return getInt64(A.frame, bigint);
    }

    // A frame's label taken apart: { negative, hours, minutes, seconds,
    // frames }.
    parts(frame) {
      checkFrame(frame);
      this.#load();
      putInt64(A.frame, frame);
      const code = raw.ckjs_frame_to_label();
      if (code !== 0) failFrame(code, frame);
      return readLabel();
    }

    // The frame of a label given as parts. Throws CKError: ParseFieldRange,
    // ParseNoSuchLabel (a label drop-frame skips), Negative; OverflowError
    // OutOfRange for a frame beyond 64 bits; RangeError for a frame beyond
    // 2^53 without { bigint: true }.
    frameOfParts(parts, {bigint = false} = {}) {
      this.#load();
      putLabel(parts);
      const code = raw.CK_TimecodeLabelToFrame(A.format, A.label, A.frame);
      if (code !== 0) fail(code);
      return getInt64(A.frame, bigint);
    }

    // The first valid label after parts, and the last before it, as parts:
    // a skipped drop-frame label included (00:01:00;00 is followed by
    // 00:01:00;02 at 29.97).
    nextParts(parts) { return this.#step(raw.CK_TimecodeNextLabel, parts); }
    previousParts(parts) {
      return this.#step(raw.CK_TimecodePreviousLabel, parts);
    }

    #step(operation, parts) {
      this.#load();
      putLabel(parts);
      const code = operation(A.format, A.label, A.label);
      if (code !== 0) fail(code);
      return readLabel();
    }

    // The frame a time falls in at this format's rate, rounded as rounding
    // says: 'floor' (positions), 'ceil', 'nearest', 'away-from-zero' or
    // 'toward-zero'. Exact: 1001/30000 s is frame 1 at 30000/1001. time is
    // anything Time.from takes.
    frameOf(time, rounding = 'floor') {
      putTime(A.a, Time.from(time));
      putRate(this.#rate);
      const code =
          raw.CK_TimeToFrame(A.rate, A.a, roundingCode(rounding), A.frame);
      if (code !== 0) fail(code);
      return getInt64(A.frame, false);
    }

    // The exact start of a frame as a Time. Throws OverflowError when the
    // time does not fit 32-bit fields.
    timeOf(frame) {
      checkFrame(frame);
      putRate(this.#rate);
      putInt64(A.frame, frame);
      const code = raw.ckjs_frame_to_time();
      if (code !== 0) fail(code);
      return readTime(A.out);
    }

    // The labels of an array of frames: a BigInt64Array, any other typed
    // array of whole numbers, or an array of numbers or BigInts. Throws as
    // label() does for the first frame that fails, naming its index.
    labels(frames) {
      checkArrayLike(frames, 'frames');
      const out = new Array(frames.length);
      const ends = A.offsets >>> 2;
      this.#eachChunk(frames, (start, done) => {
        // Each label read straight from the module's text, between the
        // ends the module recorded: no string but the labels is made.
        let from = 0;
        for (let j = 0; j < done; ++j) {
          const end = u32[ends + j];
          out[start + j] = readAscii(A.texts + from, end - 1 - from);
          from = end;
        }
      });
      return out;
    }

    // The labels of an array of frames as one text, each label followed by
    // a newline: the lines of a file, made without a string per label.
    labelsText(frames) {
      checkArrayLike(frames, 'frames');
      let text = '';
      this.#eachChunk(frames, () => {
        text += decoder.decode(
            u8.subarray(A.texts, A.texts + u32[A.length >>> 2]));
      });
      return text;
    }

    // Labels frames chunk by chunk in the module, calling take(start, done)
    // once the arena holds each chunk's labels; throws for the first frame
    // that fails, after taking the labels before it.
    #eachChunk(frames, take) {
      const count = frames.length;
      this.#load();
      for (let start = 0; start < count; start += CHUNK) {
        const n = Math.min(CHUNK, count - start);
        const fromValues = putFrames(frames, start, n);
        const done = raw.ckjs_text_many(n, fromValues);
        take(start, done);
        if (done < n) throw arrayError(start + done, frames[start + done]);
      }
    }

    // The frames of an array of labels. With errors 'raise' (the default)
    // the first label that does not read throws its ParseError, with row,
    // its index (a frame beyond 2^53 without { bigint: true } throws
    // RangeError, with row). With errors 'coerce' nothing throws for a
    // label: returns { frames, codes, offsets }, frames 0 where codes is
    // not 0. frames is a Float64Array, or a BigInt64Array with
    // { bigint: true }. A label whose frame the Float64Array cannot hold
    // exactly (beyond 2^53) is coerced as the library refuses a label
    // whose frame its int64 cannot hold: code ParseTooLarge at offset 0.
    frames(texts, {errors = 'raise', bigint = false} = {}) {
      if (errors !== 'raise' && errors !== 'coerce') {
        throw new RangeError(`errors is 'raise' or 'coerce', not ${errors}`);
      }
      checkArrayLike(texts, 'texts');
      const count = texts.length;
      const frames = bigint ? new BigInt64Array(count) :
                              new Float64Array(count);
      const resultCodes = new Int32Array(count);
      const offsets = new Uint32Array(count);
      const raise = errors === 'raise';
      this.#load();
      let start = 0;
      while (start < count) {
        let n = putTexts(texts, start, Math.min(CHUNK, count - start));
        if (n === 0) {
          // texts[start] does not fit with its newline: read it alone, as
          // frame() would, or refuse it as too long.
          try {
            parseOne(texts[start], 0);
          } catch (error) {
            if (raise) {
              error.row = start;
              throw error;
            }
            resultCodes[start] = error.code;
            offsets[start] = error.offset;
            ++start;
            continue;
          }
          n = 1;
        } else if (raw.ckjs_parse_many(n) !== n) {
          // A text holds a newline: read this chunk one text at a time.
          for (let j = 0; j < n; ++j) parseOne(texts[start + j], j);
        }
        for (let j = 0; j < n; ++j) {
          const row = start + j;
          let code = i32[(A.codes >>> 2) + j];
          let offset = u32[(A.offsets >>> 2) + j];
          let frame = bigint ? 0n : 0;
          if (code === 0 && bigint) {
            frame = i64[(A.frames >>> 3) + j];
          } else if (code === 0) {
            // As getInt64 reads it: exact below 2^53, at least 2^53 above.
            const p = (A.frames >>> 2) + 2 * j;
            frame = i32[p + 1] * TWO_32 + u32[p];
            if (!Number.isSafeInteger(frame)) {
              if (raise) {
                const error = new RangeError(`texts[${row}]: frame ${
                    i64[(A.frames >>> 3) + j]} is beyond 2^53: pass ` +
                    '{ bigint: true }');
                error.row = row;
                throw error;
              }
              code = codes.ParseTooLarge;
              offset = 0;
              frame = 0;
            }
          } else if (raise) {
            const error = new ParseError(code, texts[row], offset);
            error.row = row;
            throw error;
          }
          resultCodes[row] = code;
          offsets[row] = offset;
          frames[row] = frame;
        }
        start += n;
      }
      return raise ? frames : {frames, codes: resultCodes, offsets};
    }

    // The frames at this format's rate of the times values[i] / scale, as
    // frameOf rounds them; values are 32-bit whole numbers.
    framesOf(values, scale, rounding = 'floor') {
      checkArrayLike(values, 'values');
      checkNumber(scale, 'a time scale');
      if (!Number.isInteger(scale) || scale < 1 || scale > TIME_SCALE_MAX) {
        throw new RangeError(`time scale ${scale} is not from 1 to 2^32-1`);
      }
      const mode = roundingCode(rounding);
      const count = values.length;
      const out = new Float64Array(count);
      putRate(this.#rate);
      for (let start = 0; start < count; start += CHUNK) {
        const n = Math.min(CHUNK, count - start);
        putValues(values, start, n);
        raw.ckjs_frames_of_many(n, scale, mode);
        for (let j = 0; j < n; ++j) {
          const code = i32[(A.codes >>> 2) + j];
          if (code === NOT_INTEGER) {
            throw new RangeError(`values[${start + j}] (${
                values[start + j]}) is not a 32-bit whole number`);
          }
          if (code !== 0) fail(code);
          out[start + j] = getInt64(A.frames + 8 * j, false);
        }
      }
      return out;
    }

    toString() {
      const o = this.#options;
      return `new TimecodeFormat(new Rate(${this.#rate.num}, ${
          this.#rate.den}), { drop: ${o.drop}, hours: '${o.hours}', ` +
          `negative: ${o.negative}, allSemicolons: ${o.allSemicolons} })`;
    }
    [inspect]() {
      return this.toString();
    }
  }

  function readLabel() {
    const p = A.label >>> 2;
    return {
      negative: i32[p + 5] !== 0,
      hours: i32[p + 1] * TWO_32 + u32[p],
      minutes: i32[p + 2],
      seconds: i32[p + 3],
      frames: i32[p + 4],
    };
  }

  function putLabel(parts) {
    if (parts === null || typeof parts !== 'object') {
      throw new TypeError('parts is an object: { negative, hours, minutes, ' +
                          'seconds, frames }');
    }
    const {negative = false, hours = 0, minutes = 0, seconds = 0, frames = 0} =
        parts;
    for (const [name, value] of [['minutes', minutes], ['seconds', seconds],
                                 ['frames', frames]]) {
      checkNumber(value, name);
      if (!Number.isInteger(value) || value < -(2 ** 31) || value >= 2 ** 31) {
        throw new RangeError(`${name} ${value} is not a 32-bit integer`);
      }
    }
    checkFrame(hours);
    putInt64(A.label, hours);
    const p = A.label >>> 2;
    i32[p + 2] = minutes;
    i32[p + 3] = seconds;
    i32[p + 4] = frames;
    i32[p + 5] = negative ? 1 : 0;
  }

  // Writes frames[start, start + n) to the arena: a BigInt64Array as it is,
  // other typed arrays as doubles, which the module checks are safe
  // integers, and plain arrays element by element. Returns fromValues for
  // ckjs_text_many.
  function putFrames(frames, start, n) {
    if (frames instanceof BigInt64Array) {
      i64.set(frames.subarray(start, start + n), A.frames >>> 3);
      return 0;
    }
    if (ArrayBuffer.isView(frames) && !(frames instanceof BigUint64Array)) {
      f64.set(frames.subarray(start, start + n), A.values >>> 3);
      return 1;
    }
    let j = 0;
    for (; j < n && typeof frames[start + j] === 'number'; ++j) {
      f64[(A.values >>> 3) + j] = frames[start + j];
    }
    if (j === n) return 1;
    for (j = 0; j < n; ++j) {
      const frame = frames[start + j];
      try {
        checkFrame(frame);
      } catch (error) {
        error.message = `frames[${start + j}]: ${error.message}`;
        throw error;
      }
      i64[(A.frames >>> 3) + j] =
          typeof frame === 'bigint' ? frame : BigInt(frame);
    }
    return 0;
  }

  function arrayError(index, frame) {
    const code = i32[A.code >>> 2];
    if (code === NOT_INTEGER) {
      return new RangeError(
          `frames[${index}] (${frame}) is not a safe integer: pass BigInts`);
    }
    const error = code === codes.OutOfRange ?
        frameRangeError(code, `frames[${index}] (${frame})`) :
        new CKError(code);
    error.row = index;
    return error;
  }

  // Writes as many of texts[start, start + most) as fit, each followed by a
  // newline, to the arena's texts area; returns how many: at least one,
  // or 0 when texts[start] alone does not fit. A text has at least as
  // many UTF-8 bytes as UTF-16 units, so the texts tried are only those
  // whose units fit; when their bytes do not, encodeInto says how far it
  // got, and the texts wholly before that are written again. Each text is
  // encoded at most twice per chunk, however long the others are.
  function putTexts(texts, start, most) {
    let n = 0;
    let units = 0;
    for (; n < most; ++n) {
      const text = texts[start + n];
      if (typeof text !== 'string') {
        throw new TypeError(`texts[${start + n}] is not a string`);
      }
      if (units + text.length + 1 > TEXTS_BYTES) break;
      units += text.length + 1;
    }
    while (n > 0) {
      const joined =
          Array.prototype.slice.call(texts, start, start + n).join('\n') +
          '\n';
      const {read, written} = encoder.encodeInto(
          joined, u8.subarray(A.texts, A.texts + TEXTS_BYTES));
      if (read === joined.length) {
        u32[A.length >>> 2] = written;
        return n;
      }
      // The texts read whole, with their newlines, fit on their own.
      let whole = 0;
      for (let end = 0; whole < n; ++whole) {
        end += texts[start + whole].length + 1;
        if (end > read) break;
      }
      n = whole;
    }
    return 0;
  }

  // Reads one text as element j of a chunk (for a chunk whose texts hold
  // newlines), into the arena's arrays as ckjs_parse_many would.
  function parseOne(text, j) {
    const {pointer, length} = putText(text);
    const code =
        raw.CK_TimecodeParse(A.format, pointer, length, A.frame, A.offset);
    i32[(A.codes >>> 2) + j] = code;
    u32[(A.offsets >>> 2) + j] = u32[A.offset >>> 2];
    i64[(A.frames >>> 3) + j] = code === 0 ? i64[A.frame >>> 3] : 0n;
  }

  function putValues(values, start, n) {
    if (ArrayBuffer.isView(values) && !(values instanceof BigInt64Array) &&
        !(values instanceof BigUint64Array)) {
      f64.set(values.subarray(start, start + n), A.values >>> 3);
      return;
    }
    for (let j = 0; j < n; ++j) f64[(A.values >>> 3) + j] =
        Number(values[start + j]);
  }

  // --- Diagnostics --------------------------------------------------------
  // The module's memory as the tests watch it: its size, which never
  // changes, the stack pointer, which every call restores, whether the
  // module has an allocator at all, and the longest text a call reads.
  function wasmMemory() {
    return {
      bytes: raw.memory.buffer.byteLength,
      stackPointer: raw.stackSave(),
      hasAllocator: typeof raw.malloc === 'function',
      arenaBytes: layoutWords[1],
      textBytes: TEXTS_BYTES,
    };
  }

  return Object.freeze({
    Rate, Time, TimecodeFormat, CKError, ParseError, OverflowError, codes,
    roundings: Object.freeze(Object.keys(roundings)), wasmMemory,
    ...standardRates,
  });
}

export { createApi };
