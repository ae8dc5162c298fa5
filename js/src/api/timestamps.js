// Media timestamps (CK_Timestamp.h): a signed 64-bit count of ticks over a
// timebase, the exact length of one tick. Every value here is the
// library's: rescaling, comparing, adding, the crossings to times, seconds
// text and frames, in its 128-bit arithmetic; ticks are BigInt.
//
// Roundings are the names of the library's table. Reading ticks or seconds
// text into frames defaults to 'as-written' (a rounded timestamp names its
// own frame); making ticks from a time or a frame defaults to 'nearest',
// as a muxer writes them; frame to frame defaults to 'floor'.

export function createTimestamps({raw, A, u32, i32, i64, f64, CHUNK,
                                  TEXT_BYTES, NOT_INTEGER, TWO_32, NO_FRAME,
                                  codes, namedTimebases, namedConstants,
                                  inspect, checkNumber, checkArrayLike,
                                  checkFrame, putInt64, getInt64,
                                  toInt64Argument, roundingCode, readAscii,
                                  putText, CKError, ParseError, OverflowError,
                                  fail, failFrame, argumentError, Time,
                                  putTime, readTime, toRate, putRate}) {
  // Makes a Timebase of terms the library gave, as they are.
  const TERMS = Symbol('timebase terms');

  // The exact length of one tick: num / den seconds, terms from 1 to
  // 2^32 - 1.
  //   new Timebase(1, 90000)     in lowest terms, as CK_TimebaseMake makes it
  //   new Timebase('1/90000')    as written (CK_TimebaseParse): '2/180000'
  //                              keeps its terms, and equals 1/90000
  class Timebase {
    #num;
    #den;
    #text = undefined;

    constructor(num, den = undefined) {
      if (num === TERMS) {
        [this.#num, this.#den] = den;
      } else if (typeof num === 'string') {
        const {pointer, length} = putText(num);
        const code = raw.CK_TimebaseParse(pointer, length, A.baseA, A.offset);
        if (code !== 0) {
          throw new ParseError(code, num, u32[A.offset >>> 2]);
        }
        this.#num = u32[A.baseA >>> 2];
        this.#den = u32[(A.baseA >>> 2) + 1];
      } else if (den === undefined) {
        throw new TypeError('a timebase is num and den, or a text such as ' +
                            '"1/90000"');
      } else {
        const code = raw.CK_TimebaseMake(
            toInt64Argument(num, 'timebase numerator'),
            toInt64Argument(den, 'timebase denominator'), A.baseA);
        if (code === codes.BadTimebase) {
          throw argumentError(code, `${num}/${den} is not a timebase: ` +
                                        'two terms from 1 to 2^32 - 1');
        }
        if (code !== 0) fail(code);
        this.#num = u32[A.baseA >>> 2];
        this.#den = u32[(A.baseA >>> 2) + 1];
      }
      Object.freeze(this);
    }

    // The timebase of one frame at rate: 30000/1001 gives 1001/30000.
    static ofRate(rate) {
      putRate(toRate(rate));
      const code = raw.CK_TimebaseFromRate(A.rate, A.baseA);
      if (code !== 0) fail(code);
      return readBase(A.baseA);
    }

    // The longest tick that ticks of a and b are both whole multiples of
    // (1/90000 and 1/48000 give 1/720000). Throws CKError NoCommonTimebase
    // when its terms would be beyond 32 bits.
    static common(a, b) {
      // Both read before either is written: reading a text uses the arena.
      const first = toTimebase(a);
      const second = toTimebase(b);
      putBase(A.baseA, first);
      putBase(A.baseB, second);
      const code = raw.CK_TimebaseCommon(A.baseA, A.baseB, A.baseA);
      if (code !== 0) fail(code);
      return readBase(A.baseA);
    }

    // A Timebase, or its text, as a Timebase.
    static from(base) {
      return toTimebase(base);
    }

    get num() { return this.#num; }
    get den() { return this.#den; }

    // The same length of tick: 2/180000 equals 1/90000.
    equals(other) {
      if (!(other instanceof Timebase)) return false;
      putTimestamp(A.tsA, 1n, this);
      putTimestamp(A.tsB, 1n, other);
      const code = raw.CK_TimestampCompare(A.tsA, A.tsB, A.code);
      if (code !== 0) fail(code);
      return i32[A.code >>> 2] === 0;
    }
    // "num/den", as streams print it (CK_TimebaseText).
    toString() {
      if (this.#text === undefined) {
        putBase(A.baseA, this);
        const code =
            raw.CK_TimebaseText(A.baseA, A.text, TEXT_BYTES, A.length);
        if (code !== 0) fail(code);
        this.#text = readAscii(A.text, u32[A.length >>> 2]);
      }
      return this.#text;
    }
    toJSON() {
      return this.toString();
    }
    [inspect]() {
      return `Timebase(${JSON.stringify(this.toString())})`;
    }
  }

  function toTimebase(base) {
    if (base instanceof Timebase) return base;
    if (typeof base === 'string') return new Timebase(base);
    throw new TypeError('a timebase is a Timebase or a text such as ' +
                        '"1/90000"');
  }

  function putBase(pointer, base) {
    u32[pointer >>> 2] = base.num;
    u32[(pointer >>> 2) + 1] = base.den;
  }

  function readBase(pointer) {
    return new Timebase(TERMS, [u32[pointer >>> 2], u32[(pointer >>> 2) + 1]]);
  }

  // A timestamp's record (CK_Timestamp, 16 bytes): ticks, then the base.
  function putTimestamp(pointer, ticks, base) {
    i64[pointer >>> 3] = ticks;
    putBase(pointer + 8, base);
  }

  function putStamp(pointer, ts) {
    if (!(ts instanceof Timestamp)) {
      throw new TypeError('a timestamp is a Timestamp');
    }
    putTimestamp(pointer, ts.ticks, ts.base);
  }

  function readTimestamp(pointer) {
    return new Timestamp(i64[pointer >>> 3], readBase(pointer + 8));
  }

  // A whole number of decimals, or undefined for the exact text.
  function decimalsArgument(decimals) {
    if (decimals === undefined) return constants.SecondsExact;
    checkNumber(decimals, 'decimals');
    if (!Number.isInteger(decimals) || decimals < -(2 ** 31) ||
        decimals >= 2 ** 31) {
      throw new RangeError(`decimals ${decimals} is not a whole number`);
    }
    return decimals;
  }

  // A timestamp: ticks (a BigInt, or a safe integer) of base (a Timebase
  // or its text). Immutable; ticks reads back as a BigInt.
  class Timestamp {
    #ticks;
    #base;

    constructor(ticks, base) {
      this.#ticks = toInt64Argument(ticks, 'ticks', ': pass a BigInt');
      this.#base = toTimebase(base);
      Object.freeze(this);
    }

    get ticks() { return this.#ticks; }
    get base() { return this.#base; }

    // This timestamp in ticks of base, rounded as rounding says where it
    // falls between two of them; 'as-written' reads these ticks as half a
    // tick either side. Throws OverflowError beyond 64 bits of ticks.
    rescale(base, rounding = 'nearest') {
      const to = toTimebase(base);
      const mode = roundingCode(rounding);
      putStamp(A.tsA, this);
      putBase(A.baseA, to);
      const code = raw.CK_TimestampRescale(A.tsA, A.baseA, mode, A.tsOut);
      if (code !== 0) fail(code);
      return readTimestamp(A.tsOut);
    }

    // -1, 0 or 1 as this is before, at or after other, exactly, across
    // timebases: 1 tick of 1/30 equals 3000 ticks of 1/90000.
    compare(other) {
      putStamp(A.tsA, this);
      putStamp(A.tsB, other);
      const code = raw.CK_TimestampCompare(A.tsA, A.tsB, A.code);
      if (code !== 0) fail(code);
      return Math.sign(i32[A.code >>> 2]);
    }
    equals(other) {
      return other instanceof Timestamp && this.compare(other) === 0;
    }

    // The sum and the difference, exact: at base, rounded as rounding says
    // ('as-written' is refused: nothing here was written), or without base
    // at the exact common timebase of the two (CKError NoCommonTimebase
    // when there is none of 32-bit terms). OverflowError beyond 64 bits.
    add(other, base = undefined, rounding = 'nearest') {
      return this.#sum(raw.CK_TimestampAdd, other, base, rounding);
    }
    sub(other, base = undefined, rounding = 'nearest') {
      return this.#sum(raw.CK_TimestampSub, other, base, rounding);
    }
    #sum(operation, other, base, rounding) {
      const at = base === undefined || base === null ? null : toTimebase(base);
      const mode = roundingCode(rounding);
      putStamp(A.tsA, this);
      putStamp(A.tsB, other);
      if (at !== null) putBase(A.baseA, at);
      const code = operation(A.tsA, A.tsB, at === null ? 0 : A.baseA, mode,
                             A.tsOut);
      if (code !== 0) fail(code);
      return readTimestamp(A.tsOut);
    }

    // The exact time, in lowest terms: OverflowError when it does not fit
    // a Time's 32-bit fields.
    toTime() {
      putStamp(A.tsA, this);
      const code = raw.CK_TimestampToTime(A.tsA, A.out);
      if (code !== 0) fail(code);
      return readTime(A.out);
    }

    // A time (anything Time.from takes) in ticks of base, rounded as
    // rounding says when it is not a whole number of them.
    static fromTime(time, base, rounding = 'nearest') {
      const theTime = Time.from(time);
      const theBase = toTimebase(base);
      const mode = roundingCode(rounding);
      putTime(A.a, theTime);
      putBase(A.baseA, theBase);
      const code = raw.CK_TimeToTimestamp(A.a, A.baseA, mode, A.tsOut);
      if (code !== 0) fail(code);
      return readTimestamp(A.tsOut);
    }

    // The seconds as text: exact when decimals is omitted (a decimal where
    // there is one, "3.6036", else a fraction, "1001/30000"); else that many
    // decimals, 0 to 18, rounded as rounding says ("0.033367" for 3003
    // ticks of 1/90000 at 6).
    secondsText(decimals = undefined, rounding = 'nearest') {
      const places = decimalsArgument(decimals);
      const mode = roundingCode(rounding);
      putStamp(A.tsA, this);
      const code = raw.CK_TimestampSecondsText(A.tsA, places, mode, A.text,
                                               TEXT_BYTES, A.length);
      if (code === codes.OutOfRange) {
        throw argumentError(code, `decimals ${decimals} is not from 0 to ${
            constants.SecondsDecimalsMax}`);
      }
      if (code !== 0) fail(code);
      return readAscii(A.text, u32[A.length >>> 2]);
    }

    // Seconds text ("3.6036", "-0.5", "1001/30000") in ticks of base,
    // rounded as rounding says; 'as-written' (the default) takes a decimal
    // as half a unit of its last digit either side. Throws ParseError,
    // with the offset of the first offending byte, for text that does not
    // read or names ticks beyond 64 bits.
    static parseSeconds(text, base, rounding = 'as-written') {
      const theBase = toTimebase(base);
      const mode = roundingCode(rounding);
      const {pointer, length} = putText(text);
      putBase(A.baseA, theBase);
      const code = raw.CK_TimestampParseSeconds(pointer, length, A.baseA, mode,
                                                A.tsOut, A.offset);
      if (code === codes.BadRounding) fail(code);
      if (code !== 0) throw new ParseError(code, text, u32[A.offset >>> 2]);
      return readTimestamp(A.tsOut);
    }

    // The frame at rate of this timestamp, rounded as rounding says;
    // 'as-written' (the default) names the one frame that starts within
    // half a tick, if exactly one does, else the frame that contains it.
    // A number unless { bigint: true }.
    frame(rate, rounding = 'as-written', {bigint = false} = {}) {
      const theRate = toRate(rate);
      const mode = roundingCode(rounding);
      putStamp(A.tsA, this);
      putRate(theRate);
      const code = raw.CK_TimestampToFrame(A.tsA, A.rate, mode, A.frame);
      if (code !== 0) fail(code);
      return getInt64(A.frame, bigint);
    }

    // The start of frame at rate in ticks of base: exact where it is a
    // whole number of them, else rounded ('nearest': the pts a muxer
    // writes).
    static ofFrame(rate, frame, base, rounding = 'nearest') {
      const theRate = toRate(rate);
      checkFrame(frame);
      const theBase = toTimebase(base);
      const mode = roundingCode(rounding);
      putRate(theRate);
      putInt64(A.frame, frame);
      putBase(A.baseA, theBase);
      const code = raw.ckjs_frame_to_timestamp(mode);
      if (code === codes.OutOfRange) failFrame(code, frame);
      if (code !== 0) fail(code);
      return readTimestamp(A.tsOut);
    }

    toString() {
      return `${this.#ticks} ticks of ${this.#base}`;
    }
    toJSON() {
      return {ticks: this.#ticks.toString(), base: this.#base.toString()};
    }
    [inspect]() {
      return `Timestamp(${this.#ticks}n, ${
          JSON.stringify(this.#base.toString())})`;
    }
  }

  // The frame at toRate that frame at fromRate starts in, rounded as
  // rounding says. A number unless { bigint: true }.
  function frameToFrame(frame, fromRate, targetRate, rounding = 'floor',
                        {bigint = false} = {}) {
    checkFrame(frame);
    const from = toRate(fromRate);
    const to = toRate(targetRate);
    const mode = roundingCode(rounding);
    putRate(from);
    u32[A.rateB >>> 2] = to.num;
    u32[(A.rateB >>> 2) + 1] = to.den;
    putInt64(A.frame, frame);
    const code = raw.ckjs_frame_to_frame(mode);
    if (code === codes.OutOfRange) failFrame(code, frame);
    if (code !== 0) fail(code);
    return getInt64(A.frame, bigint);
  }

  // The frame at rate that seconds text names: 'as-written' (the default)
  // names the one frame that starts within half a unit of the text's last
  // digit, if exactly one does. printedFrom, a timebase, says the text was
  // printed from rounded ticks of it. Throws ParseError with the offset for
  // text that does not read or names a frame beyond 64 bits.
  function secondsTextToFrame(text, rate, {rounding = 'as-written',
                                           printedFrom = undefined,
                                           bigint = false} = {}) {
    const theRate = toRate(rate);
    const mode = roundingCode(rounding);
    const from = printedFrom === undefined || printedFrom === null ?
        null : toTimebase(printedFrom);
    const {pointer, length} = putText(text);
    putRate(theRate);
    if (from !== null) putBase(A.baseB, from);
    const code = raw.CK_SecondsTextToFrame(A.rate, pointer, length, mode,
                                           from === null ? 0 : A.baseB,
                                           A.frame, A.offset);
    if (code === codes.BadRounding) fail(code);
    if (code !== 0) throw new ParseError(code, text, u32[A.offset >>> 2]);
    return getInt64(A.frame, bigint);
  }

  // The frames at rate of many ticks of base (CK_TimestampToFrameArray):
  // a BigInt64Array, any other typed array of whole numbers, or an array
  // of BigInts or safe integers. Returns a BigInt64Array ({ bigint: true })
  // or a Float64Array of numbers. With errors 'raise' (the default) the
  // first row the library refuses throws (OverflowError for a frame beyond
  // 64 bits, or beyond 2^53 without { bigint: true }: RangeError), with
  // row; with 'coerce' returns { frames, codes }, NO_FRAME (BigInt) or NaN
  // where a row failed. A tick that is no whole number throws RangeError
  // either way: it is no argument the call takes.
  function framesOfTicks(ticks, base, rate, {rounding = 'as-written',
                                             errors = 'raise',
                                             bigint = false} = {}) {
    if (errors !== 'raise' && errors !== 'coerce') {
      throw new RangeError(`errors is 'raise' or 'coerce', not ${errors}`);
    }
    checkArrayLike(ticks, 'ticks');
    const theBase = toTimebase(base);
    const theRate = toRate(rate);
    const mode = roundingCode(rounding);
    const count = ticks.length;
    const frames = bigint ? new BigInt64Array(count) : new Float64Array(count);
    const missing = bigint ? NO_FRAME : NaN;
    const rowCodes = new Int32Array(count);
    const raise = errors === 'raise';
    putRate(theRate);
    putBase(A.baseA, theBase);
    for (let start = 0; start < count; start += CHUNK) {
      const n = Math.min(CHUNK, count - start);
      const fromValues = putTicks(ticks, start, n);
      const code = raw.ckjs_frames_of_ticks(n, fromValues, mode);
      if (code !== 0) fail(code);
      for (let j = 0; j < n; ++j) {
        const row = start + j;
        let rowCode = i32[(A.codes >>> 2) + j];
        let frame = missing;
        if (rowCode === NOT_INTEGER) {
          const error = new RangeError(`ticks[${row}] (${
              ticks[row]}) is not a safe integer: pass BigInts`);
          error.row = row;
          throw error;
        }
        if (rowCode === 0 && bigint) {
          frame = i64[(A.frames >>> 3) + j];
        } else if (rowCode === 0) {
          const p = (A.frames >>> 2) + 2 * j;
          frame = i32[p + 1] * TWO_32 + u32[p];
          if (!Number.isSafeInteger(frame)) {
            if (raise) {
              const error = new RangeError(`ticks[${row}]: frame ${
                  i64[(A.frames >>> 3) + j]} is beyond 2^53: pass ` +
                  '{ bigint: true }');
              error.row = row;
              throw error;
            }
            rowCode = codes.TimestampRange;
            frame = missing;
          }
        } else if (raise) {
          const error = rowCode === codes.TimestampRange ?
              new OverflowError(rowCode) :
              new CKError(rowCode);
          error.row = row;
          throw error;
        }
        rowCodes[row] = rowCode;
        frames[row] = frame;
      }
    }
    return raise ? frames : {frames, codes: rowCodes};
  }

  // Writes ticks[start, start + n) to the arena: a BigInt64Array as it is,
  // other typed arrays and arrays of numbers as doubles, which the module
  // checks are safe integers, other arrays element by element. Returns
  // fromValues for ckjs_frames_of_ticks.
  function putTicks(ticks, start, n) {
    if (ticks instanceof BigInt64Array) {
      i64.set(ticks.subarray(start, start + n), A.ticks >>> 3);
      return 0;
    }
    if (ArrayBuffer.isView(ticks) && !(ticks instanceof BigUint64Array)) {
      f64.set(ticks.subarray(start, start + n), A.values >>> 3);
      return 1;
    }
    let j = 0;
    for (; j < n && typeof ticks[start + j] === 'number'; ++j) {
      f64[(A.values >>> 3) + j] = ticks[start + j];
    }
    if (j === n) return 1;
    for (j = 0; j < n; ++j) {
      let value;
      try {
        value = toInt64Argument(ticks[start + j], 'ticks',
                                ': pass a BigInt');
      } catch (error) {
        error.message = `ticks[${start + j}]: ${error.message}`;
        error.row = start + j;
        throw error;
      }
      i64[(A.ticks >>> 3) + j] = value;
    }
    return 0;
  }

  // The named timebases, by the constant's name without its CK_TIMEBASE_
  // ('90K', '29_97'), each as the library reads its text.
  const timebases = Object.freeze(Object.fromEntries(namedTimebases.map(
      ([constant, name]) => [constant.replace(/^TIMEBASE_/, ''),
                             new Timebase(name)])));
  const standardTimebases = Object.freeze(Object.fromEntries(
      Object.entries(timebases).map(([name, base]) => [`TIMEBASE_${name}`,
                                                       base])));

  // The library's constants this family uses.
  const constants = (() => {
    const {SecondsExact, SecondsDecimalsMax} = namedConstants;
    return {SecondsExact, SecondsDecimalsMax};
  })();

  return {
    Timebase, Timestamp, toTimebase, putStamp, frameToFrame,
    secondsTextToFrame, framesOfTicks, timebases, standardTimebases,
  };
}
