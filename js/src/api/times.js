// Exact times: value / scale seconds, and their arithmetic in the library.

export function createTimes({raw, A, i32, u32, codes, encoder, inspect,
                             checkNumber, ParseError, fail, argumentError}) {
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

  return {Time, TIME_SCALE_MAX, putTime, readTime};
}
