// Timecode formats: how frames are labelled, made once and checked by the
// library, which computes every label. The array calls are in arrays.js
// and the time-address word in word.js; a format gives them its record.

export function createFormats({raw, A, u8, u32, FORMAT_BYTES, TWO_32,
                               formatFlags, inspect, loadFormat, claimFormat,
                               checkFrame, putInt64, getInt64, roundingCode,
                               readAscii, putText, CKError, ParseError, fail,
                               failFrame, Time, putTime, readTime, toRate,
                               putRate, Rate, readLabel, putLabel, labelsOf,
                               labelsTextOf, labelCellsOf, framesOfTexts,
                               framesOfCellsOf, framesOfValues, packWord,
                               packWordParts, unpackWord, putStamp,
                               TEXT_BYTES}) {
  const {
    DropFrame: DROP_FRAME, NonDrop: NON_DROP, RunOnHours: RUN_ON_HOURS,
    AllowNegative: ALLOW_NEGATIVE, AllSemicolons: ALL_SEMICOLONS,
  } = formatFlags;

  // How frames are labelled: a rate and options.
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
    #loader = () => this.#load();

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
      claimFormat(null);
      const code = raw.CK_TimecodeFormatInit(A.format, A.rate, flags);
      if (code !== 0) throw new CKError(code);
      this.#record = u8.slice(A.format, A.format + FORMAT_BYTES);
      this.#rate = new Rate(theRate.num, theRate.den);
      this.#options = Object.freeze({
        drop: this.dropFrame, hours, negative: Boolean(negative),
        allSemicolons: Boolean(allSemicolons),
      });
      claimFormat(this);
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
      loadFormat(this, this.#record);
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

    // The label of a timestamp (CK_TimestampTimecodeText): the label of
    // its frame at this format's rate, as Timestamp.frame rounds it
    // ('as-written', the default: a rounded pts names its own frame).
    timestampLabel(ts, rounding = 'as-written') {
      const mode = roundingCode(rounding);
      putStamp(A.tsA, ts);
      this.#load();
      const code = raw.CK_TimestampTimecodeText(A.format, A.tsA, mode, A.text,
                                                TEXT_BYTES, A.length);
      if (code !== 0) fail(code);
      return readAscii(A.text, u32[A.length >>> 2]);
    }

    // The array calls (arrays.js).
    labels(frames) { return labelsOf(this.#loader, frames); }
    labelsText(frames) { return labelsTextOf(this.#loader, frames); }
    labelCells(frames) {
      return labelCellsOf(this.#loader, frames, this.#options.hours === 'wrap');
    }
    frames(texts, options = {}) {
      return framesOfTexts(this.#loader, texts, options);
    }
    framesOfCells(cells, width, options = {}) {
      return framesOfCellsOf(this.#loader, cells, width, options);
    }
    framesOf(values, scale, rounding = 'floor') {
      return framesOfValues(this.#rate, values, scale, rounding);
    }

    // The time-address word (word.js): of a frame's label or of a label
    // given as parts, with flags (wordFlags bits), and what a word holds.
    packWord(frame, flags = 0) {
      return packWord(this.#loader, frame, flags);
    }
    packWordParts(parts, flags = 0) {
      return packWordParts(this.#loader, parts, flags);
    }
    unpackWord(word) { return unpackWord(this.#loader, word); }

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

  return {TimecodeFormat};
}
