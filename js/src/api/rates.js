// Exact frame rates: made, read and judged by the library.

export function createRates({raw, A, u32, i32, codes, formatFlags,
                             rateMatches, namedRates, inspect, checkNumber,
                             toInt64Argument, putText, claimFormat, CKError,
                             ParseError, argumentError, Time}) {
  const {DropFrame: DROP_FRAME, NonDrop: NON_DROP} = formatFlags;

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

  const NOT_WHOLE = ' (for decimal rates pass a text or use Rate.fromDouble)';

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
        const code = raw.CK_RateMake(
            toInt64Argument(num, 'rate numerator', NOT_WHOLE),
            toInt64Argument(den, 'rate denominator', NOT_WHOLE), A.rate);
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
    claimFormat(null);
    return raw.CK_TimecodeFormatInit(A.format, A.rate, flags);
  }

  const standardRates = Object.freeze(Object.fromEntries(namedRates.map(
      ([name, num, den]) => [name, new Rate(num, den)])));

  return {Rate, toRate, putRate, standardRates};
}
