// Film feet+frames (CK_FeetFrames.h): gauges, exact ratios of frames to
// feet, and the feet+frames of frame numbers under them, both ways, all
// computed by the library.

export function createFilm({raw, A, u32, i32, codes, namedGauges, inspect,
                            checkNumber, checkFrame, putInt64, getInt64,
                            toInt64Argument, putText, readAscii, CKError,
                            ParseError, fail, failFrame, argumentError}) {
  // The ParseError of a gauge's text: the library's code and offset, in
  // words that say what a gauge is where the library's would say only
  // that the text does not read.
  function gaugeParseError(code, text, offset) {
    if (code === codes.ParseEmpty || code === codes.ParseMalformed) {
      return new ParseError(
          code, text, offset,
          `not a film gauge at byte ${offset}: write 35mm, 35mm-3perf, ` +
              '16mm, 16 or 64/3');
    }
    return new ParseError(code, text, offset);
  }

  // The name of each named gauge, by "num/den": filled below from the
  // library's reading of each name.
  const gaugeNames = new Map();

  // A film gauge: num frames in every den feet, in lowest terms.
  //   new Gauge('35mm-3perf'), new Gauge('16mm'), new Gauge('64/3')
  //   new Gauge(64, 3), new Gauge(16)
  // Foot i starts at frame floor(i * num / den): 35 mm 3-perf has feet of
  // 21, 21 and 22 frames.
  class Gauge {
    #num;
    #den;

    constructor(num, den = 1) {
      if (typeof num === 'string') {
        const {pointer, length} = putText(num);
        const code = raw.CK_GaugeParse(pointer, length, A.gauge, A.offset);
        if (code !== 0) {
          throw gaugeParseError(code, num, u32[A.offset >>> 2]);
        }
      } else {
        const code = raw.CK_GaugeMake(toInt64Argument(num, 'gauge frames'),
                                      toInt64Argument(den, 'gauge feet'),
                                      A.gauge);
        if (code !== 0) throw new CKError(code);
      }
      this.#num = u32[A.gauge >>> 2];
      this.#den = u32[(A.gauge >>> 2) + 1];
      Object.freeze(this);
    }

    // Frames in den feet, and den.
    get num() { return this.#num; }
    get den() { return this.#den; }
    // The gauge's name when it has one ('35mm-3perf'), else "num/den", or
    // "num" for a whole number of frames a foot: a text new Gauge reads
    // back to this gauge.
    get text() {
      return gaugeNames.get(`${this.#num}/${this.#den}`) ??
          (this.#den === 1 ? `${this.#num}` : `${this.#num}/${this.#den}`);
    }

    #put() {
      u32[A.gauge >>> 2] = this.#num;
      u32[(A.gauge >>> 2) + 1] = this.#den;
    }

    // The feet+frames of a frame number: "0001+08" for 24 at 16 a foot,
    // "-0000+01" for -1. Throws RangeError for -2^63, as for every frame
    // beyond ±(2^63 - 1).
    feetFrames(frame) {
      checkFrame(frame);
      this.#put();
      putInt64(A.frame, frame);
      const code = raw.ckjs_feet_frames_text();
      if (code !== 0) failFrame(code, frame);
      return readAscii(A.text, u32[A.length >>> 2]);
    }

    // The frame number feet+frames text names. Throws ParseError:
    // ParseEmpty, ParseMalformed, ParseFieldRange (frames at or beyond the
    // foot's length), ParseTooLarge (beyond 64 bits), with the offset of
    // the first offending byte. A number unless { bigint: true }; a frame
    // beyond 2^53 throws RangeError without it.
    frame(text, {bigint = false} = {}) {
      this.#put();
      const {pointer, length} = putText(text);
      const code =
          raw.CK_FeetFramesParse(A.gauge, pointer, length, A.frame, A.offset);
      if (code !== 0) throw new ParseError(code, text, u32[A.offset >>> 2]);
      return getInt64(A.frame, bigint);
    }

    // A frame number's feet+frames taken apart: { negative, feet, frames },
    // feet and frames those of the magnitude. feet is a number unless
    // { bigint: true }.
    parts(frame, {bigint = false} = {}) {
      checkFrame(frame);
      this.#put();
      putInt64(A.frame, frame);
      const code = raw.ckjs_frame_to_feet_frames();
      if (code !== 0) failFrame(code, frame);
      const p = A.feet >>> 2;
      return {
        negative: i32[p + 3] !== 0,
        feet: getInt64(A.feet, bigint, 'feet'),
        frames: i32[p + 2],
      };
    }

    // The frame number of feet+frames given as parts. Throws CKError
    // ParseFieldRange (feet or frames below 0, frames at or beyond the
    // foot's length), OverflowError OutOfRange for a frame beyond 64 bits,
    // RangeError for one beyond 2^53 without { bigint: true }.
    frameOfParts(parts, {bigint = false} = {}) {
      if (parts === null || typeof parts !== 'object') {
        throw new TypeError('parts is an object: { negative, feet, frames }');
      }
      const {negative = false, feet = 0, frames = 0} = parts;
      checkFrame(feet, 'feet');
      checkNumber(frames, 'frames');
      if (!Number.isInteger(frames) || frames < -(2 ** 31) ||
          frames >= 2 ** 31) {
        throw new RangeError(`frames ${frames} is not a 32-bit integer`);
      }
      this.#put();
      putInt64(A.feet, feet);
      const p = A.feet >>> 2;
      i32[p + 2] = frames;
      i32[p + 3] = negative ? 1 : 0;
      const code = raw.CK_FeetFramesToFrame(A.gauge, A.feet, A.frame);
      if (code !== 0) fail(code);
      return getInt64(A.frame, bigint);
    }

    // The first frame of foot `foot`, floor(foot * num / den), and the
    // frames that foot holds. Throw RangeError (code OutOfRange) for a foot
    // that starts beyond ±(2^63 - 1).
    footStart(foot, {bigint = false} = {}) {
      this.#foot(foot);
      return getInt64(A.frame, bigint);
    }
    footLength(foot) {
      this.#foot(foot);
      return i32[A.count >>> 2];
    }

    #foot(foot) {
      checkFrame(foot, 'foot');
      this.#put();
      putInt64(A.frame, foot);
      const code = raw.ckjs_foot_start();
      if (code === codes.OutOfRange) {
        throw argumentError(code, `foot ${foot} starts beyond the frames ` +
                                      '±(2^63 - 1)');
      }
      if (code !== 0) fail(code);
    }

    equals(other) {
      return other instanceof Gauge && other.#num === this.#num &&
          other.#den === this.#den;
    }
    toString() {
      return this.text;
    }
    toJSON() {
      return this.text;
    }
    [inspect]() {
      return gaugeNames.has(`${this.#num}/${this.#den}`) ?
          `Gauge(${JSON.stringify(this.text)})` :
          `Gauge(${this.#num}, ${this.#den})`;
    }
  }

  // The named gauges, as the library reads their names.
  const standardGauges = Object.freeze(Object.fromEntries(namedGauges.map(
      ([constant, name]) => {
        const gauge = new Gauge(name);
        gaugeNames.set(`${gauge.num}/${gauge.den}`, name);
        return [constant, gauge];
      })));
  const gauges = Object.freeze(namedGauges.map(([, name]) => name));

  return {Gauge, standardGauges, gauges};
}
