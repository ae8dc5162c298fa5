// The package's API in node: rates, formats, labels both ways, exact times,
// the array calls against the scalar ones, errors and their codes, BigInt
// frames, film gauges and feet+frames, the time-address word, and
// WebAssembly memory that no call leaks.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {loadPackage} from './support.mjs';

const ck = await loadPackage();
const {Rate, Time, TimecodeFormat, Gauge, CKError, ParseError, OverflowError,
       codes} = ck;

// Throws a ParseError with this code and offset.
function assertParseError(fn, code, offset) {
  assert.throws(fn, (error) => {
    assert.ok(error instanceof ParseError, `${error}`);
    assert.ok(error instanceof CKError);
    assert.equal(error.code, code, error.message);
    assert.equal(error.offset, offset, error.message);
    return true;
  });
}

function assertCKError(fn, code, kind = CKError) {
  assert.throws(fn, (error) => {
    assert.ok(error instanceof kind, `${error}`);
    assert.equal(error.code, code, error.message);
    return true;
  });
}

// A small deterministic generator, so failures repeat.
function* randomFrames(seed, count, below) {
  let x = BigInt(seed);
  for (let i = 0; i < count; ++i) {
    x = (x * 6364136223846793005n + 1442695040888963407n) & (2n ** 64n - 1n);
    yield Number((x >> 11n) % BigInt(below));
  }
}

// Frames that test a format: the first minutes, every ten-minute boundary
// of the first hour, the end of the day and random frames of the day.
function sampleFrames(format) {
  const perMinute = 60 * format.fps;
  const frames = [];
  for (let f = 0; f < 3 * perMinute; ++f) frames.push(f);
  for (let block = 1; block <= 6; ++block) {
    const start = format.frameOfParts({minutes: 10 * block % 60,
                                       hours: block === 6 ? 1 : 0});
    for (let f = start - 2 * format.fps; f < start + 2 * format.fps; ++f) {
      frames.push(f);
    }
  }
  const day = format.framesPerDay;
  for (let f = day - 1000; f < day; ++f) frames.push(f);
  frames.push(...randomFrames(format.fps, 5000, day));
  return frames;
}

// Every standard rate, in every mode it has.
const standardFormats = [
  '23.976', '24', '25', '29.97', '29.97ndf', '30', '47.952', '48', '50',
  '59.94', '59.94ndf', '60', '72', '95.904', '96', '100', '119.88',
  '119.88ndf', '120',
].map((text) => new TimecodeFormat(text));

describe('rates', () => {
  test('text reads to exact rates and keeps the suffix', () => {
    const table = [
      ['29.97', 30000, 1001, ''], ['29.97df', 30000, 1001, 'df'],
      ['30000/1001ndf', 30000, 1001, 'ndf'], ['23.98', 24000, 1001, ''],
      ['23.976', 24000, 1001, ''], ['119.88DF', 120000, 1001, 'df'],
      ['59.94', 60000, 1001, ''], ['25', 25, 1, ''], ['29.9', 299, 10, ''],
      ['12.5', 25, 2, ''], ['60000/2002', 30000, 1001, ''],
      ['120', 120, 1, ''],
    ];
    for (const [text, num, den, suffix] of table) {
      const rate = new Rate(text);
      assert.deepEqual([rate.num, rate.den, rate.suffix], [num, den, suffix],
                       text);
    }
  });

  test('text that is no rate throws ParseError with its offset', () => {
    const table = [
      ['', codes.ParseEmpty, 0], ['0', codes.BadRate, 0],
      ['25df', codes.NoDropFrame, 2], ['30000/0', codes.BadRate, 0],
      ['abc', codes.ParseMalformed, 0], ['29.97 df', codes.ParseMalformed, 5],
      ['2000', codes.BadRate, 0],
    ];
    for (const [text, code, offset] of table) {
      assertParseError(() => new Rate(text), code, offset);
    }
  });

  test('text that is no rate says what a rate is, and where', () => {
    const notARate = (offset) => `not a frame rate at byte ${offset}: ` +
        'write 25, 29.97, 29.97df or 30000/1001';
    const tooLarge = (offset) => 'a rate\'s numerator or denominator is ' +
        `beyond 32 bits (at byte ${offset})`;
    const table = [
      ['x', codes.ParseMalformed, 0, notARate(0)],
      ['', codes.ParseEmpty, 0, notARate(0)],
      ['29.97 df', codes.ParseMalformed, 5, notARate(5)],
      ['30000/', codes.ParseMalformed, 6, notARate(6)],
      ['29.97dfx', codes.ParseMalformed, 7, notARate(7)],
      ['99999999999', codes.ParseTooLarge, 0, tooLarge(0)],
      ['30000/99999999999', codes.ParseTooLarge, 6, tooLarge(6)],
      ['29.9999999999', codes.ParseTooLarge, 0, tooLarge(0)],
    ];
    for (const [text, code, offset, message] of table) {
      for (const make of [(t) => new Rate(t), (t) => new TimecodeFormat(t)]) {
        assert.throws(() => make(text), (error) => {
          assert.ok(error instanceof ParseError, `${error}`);
          assert.deepEqual([error.code, error.offset, error.message,
                            error.reason, error.input],
                           [code, offset, message, message, text], text);
          return true;
        });
      }
    }
    // Codes that say what is wrong with a rate keep the library's words.
    assert.throws(() => new Rate('0'), /^ParseError: not a frame rate \(from/);
  });

  // Decimals that are a whole number beyond 32 bits once their point is
  // gone: the library reads them as too large, as it does ten decimals.
  test('decimals beyond 32 bits are too large, not a bad rate', () => {
    for (const text of ['29.123456789', '999.999999999']) {
      for (const make of [(t) => new Rate(t), (t) => new TimecodeFormat(t)]) {
        assert.throws(() => make(text), (error) => {
          assert.ok(error instanceof ParseError, `${error}`);
          assert.deepEqual([error.code, error.offset, error.message],
                           [codes.ParseTooLarge, 0,
                            'a rate\'s numerator or denominator is beyond ' +
                                '32 bits (at byte 0)'],
                           text);
          return true;
        });
      }
    }
  });

  test('fractions reduce; bad fractions throw BadRate', () => {
    const rate = new Rate(60000, 2002);
    assert.deepEqual([rate.num, rate.den], [30000, 1001]);
    assert.ok(rate.equals(ck.RATE_29_97));
    assertCKError(() => new Rate(0, 1), codes.BadRate);
    assertCKError(() => new Rate(1, 0), codes.BadRate);
    assertCKError(() => new Rate(1001, 1), codes.BadRate);
    assert.throws(() => new Rate(29.97), RangeError);
    // A BigInt beyond 64 bits is refused, never wrapped to 64 bits.
    for (const [num, den] of [[2n ** 64n + 25n, 1], [25, 2n ** 64n + 1n],
                              [-(2n ** 63n) - 1n, 1n]]) {
      assert.throws(() => new Rate(num, den), RangeError, `${num}/${den}`);
    }
    assert.ok(new Rate(25n, 1n).equals(ck.RATE_25));
    assert.throws(() => new Rate(25, '1'), TypeError);
    assert.throws(() => Rate.fromDouble('29.97'), TypeError);
    assert.throws(() => Rate.fromFixed('1966080'), TypeError);
  });

  test('16.16 and doubles find the 1001 rates, never 30 fps', () => {
    for (const fixed of [1964110, 1964114, 1964115, 1964116, 1964118]) {
      assert.ok(Rate.fromFixed(fixed).equals(ck.RATE_29_97), `${fixed}`);
    }
    assert.ok(Rate.fromFixed(1966080).equals(ck.RATE_30));
    assert.deepEqual(Rate.fromDouble(29.97, 0.001),
                     {rate: ck.RATE_29_97, match: 'snapped'});
    assert.equal(Rate.fromDouble(30000 / 1001).match, 'exact');
    const legacy = Rate.fromDouble(29.97).rate;
    assert.deepEqual([legacy.num, legacy.den], [2997, 100]);
    assertCKError(() => Rate.fromDouble(NaN), codes.BadRate);
  });

  // A tolerance the library refuses (CK_ErrOutOfRange) is an argument out
  // of range, as every other one is: RangeError, carrying the code.
  test('a NaN or negative tolerance is a RangeError', () => {
    for (const tolerance of [-1, -Number.MIN_VALUE, NaN, -Infinity]) {
      assert.throws(() => Rate.fromDouble(29.97, tolerance), (error) => {
        assert.ok(error instanceof RangeError, `${error}`);
        assert.ok(!(error instanceof CKError), `${error}`);
        assert.deepEqual([error.code, error.codeName],
                         [codes.OutOfRange, 'CK_ErrOutOfRange']);
        assert.match(error.message, /^tolerance .* is not 0 or more/);
        return true;
      }, `${tolerance}`);
    }
    assert.equal(Rate.fromDouble(29.97, Infinity).match, 'snapped');
    assert.equal(Rate.fromDouble(25, -0).match, 'exact');
  });

  test('nominal rate and drop-frame', () => {
    const table = [
      [ck.RATE_23_976, 24, false], [ck.RATE_29_97, 30, true],
      [ck.RATE_59_94, 60, true], [ck.RATE_119_88, 120, true],
      [ck.RATE_30, 30, false], [ck.RATE_95_904, 96, false],
    ];
    for (const [rate, nominal, drop] of table) {
      assert.equal(rate.nominal, nominal, `${rate}`);
      assert.equal(rate.hasDropFrame, drop, `${rate}`);
    }
    assert.ok(ck.RATE_29_97.frameDuration.equals(new Time(1001, 30000)));
  });
});

describe('formats', () => {
  test('are made from a rate and options, checked by the library', () => {
    const table = [
      ['29.97', {}, true, 30, 2, 2, 2589408],
      ['29.97', {drop: false}, false, 30, 0, 2, 2592000],
      ['59.94df', {}, true, 60, 4, 2, 5178816],
      ['119.88', {}, true, 120, 8, 3, 10357632],
      ['120', {}, false, 120, 0, 3, 10368000],
      ['25', {}, false, 25, 0, 2, 2160000],
    ];
    for (const [rate, options, drop, fps, dropLabels, digits, day] of table) {
      const format = new TimecodeFormat(rate, options);
      assert.deepEqual(
          [format.dropFrame, format.fps, format.dropLabels,
           format.frameDigits, format.framesPerDay],
          [drop, fps, dropLabels, digits, day], `${rate}`);
    }
  });

  test('drop-frame where the rate has none throws NoDropFrame', () => {
    assertCKError(() => new TimecodeFormat('25', {drop: true}),
                  codes.NoDropFrame);
    assertCKError(() => new TimecodeFormat('23.976', {drop: true}),
                  codes.NoDropFrame);
    assert.throws(() => new TimecodeFormat('25', {hours: 'forever'}),
                  RangeError);
  });

  // Drop-frame exists only at the NTSC rates, n x 30000/1001 (and the
  // display's n x 2997/100), where it is the default; every other rate is
  // non-drop, and drop-frame asked there, by the option or by a rate
  // text's "df", is NoDropFrame.
  test('drop-frame only at n x 29.97, the default there', () => {
    // [rate text, has drop-frame, labels a second, frame digits]
    const table = [
      ['30000/1001', true, 30, 2], ['60000/1001', true, 60, 2],
      ['120000/1001', true, 120, 3], ['240000/1001', true, 240, 3],
      ['510000/1001', true, 510, 3], ['2997/100', true, 30, 2],
      ['2997/50', true, 60, 2], ['24000/1001', false, 24, 2],
      ['30', false, 30, 2], ['60', false, 60, 2], ['30.01', false, 30, 2],
      ['29.98', false, 30, 2], ['29.976', false, 30, 2],
      ['29.5', false, 30, 2], ['59.9', false, 60, 2],
      ['119.9', false, 120, 3],
    ];
    const zeros = (digits) => '0'.repeat(digits);
    for (const [text, drop, fps, digits] of table) {
      const rate = new Rate(text);
      assert.deepEqual([rate.hasDropFrame, rate.nominal], [drop, fps], text);
      const format = new TimecodeFormat(text);
      const dropLabels = drop ? 2 * fps / 30 : 0;
      assert.deepEqual(
          [format.dropFrame, format.options.drop, format.fps,
           format.dropLabels, format.frameDigits],
          [drop, drop, fps, dropLabels, digits], text);
      // A minute in: drop-frame has skipped the minute's first labels.
      const skipped = String(dropLabels).padStart(digits, '0');
      assert.equal(format.label(60 * fps),
                   drop ? `00:01:00;${skipped}` : `00:01:00:${zeros(digits)}`,
                   text);
      const nonDrop = new TimecodeFormat(rate, {drop: false});
      assert.equal(nonDrop.label(60 * fps), `00:01:00:${zeros(digits)}`);
      if (drop) {
        assert.ok(new TimecodeFormat(text, {drop: true}).dropFrame, text);
        assert.equal(new Rate(`${text}df`).suffix, 'df');
        assert.ok(new TimecodeFormat(`${text}DF`).dropFrame, text);
      } else {
        assertCKError(() => new TimecodeFormat(text, {drop: true}),
                      codes.NoDropFrame);
        assertCKError(() => new TimecodeFormat(rate, {drop: true}),
                      codes.NoDropFrame);
        for (const suffixed of [`${text}df`, `${text}DF`]) {
          assertParseError(() => new Rate(suffixed), codes.NoDropFrame,
                           text.length);
          assertParseError(() => new TimecodeFormat(suffixed),
                           codes.NoDropFrame, text.length);
        }
      }
      assert.equal(new Rate(`${text}ndf`).suffix, 'ndf');
      assert.ok(!new TimecodeFormat(`${text}ndf`).dropFrame, text);
    }
  });

  test('toString makes the same format again', () => {
    const format = new TimecodeFormat('119.88', {hours: 'run-on',
                                                 allSemicolons: true});
    const again = new Function('TimecodeFormat', 'Rate',
                               `return ${format}`)(TimecodeFormat, Rate);
    assert.equal(again.label(123456789), format.label(123456789));
    assert.deepEqual(again.options, format.options);
  });
});

describe('labels', () => {
  test('at the drop-frame boundaries', () => {
    const table = [
      ['29.97', 0, '00:00:00;00'], ['29.97', 1799, '00:00:59;29'],
      ['29.97', 1800, '00:01:00;02'], ['29.97', 3597, '00:01:59;29'],
      ['29.97', 3598, '00:02:00;02'], ['29.97', 17981, '00:09:59;29'],
      ['29.97', 17982, '00:10:00;00'], ['29.97', 17983, '00:10:00;01'],
      ['29.97', 19781, '00:10:59;29'], ['29.97', 19782, '00:11:00;02'],
      ['29.97', 107892, '01:00:00;00'], ['29.97', 2589407, '23:59:59;29'],
      ['29.97', 2589408, '00:00:00;00'], ['29.97', -1, '23:59:59;29'],
      ['29.97', -1798, '23:59:00;02'], ['29.97', -1799, '23:58:59;29'],
      ['29.97', -2589409, '23:59:59;29'],
      ['59.94', 3599, '00:00:59;59'], ['59.94', 3600, '00:01:00;04'],
      ['59.94', 35964, '00:10:00;00'], ['59.94', 215784, '01:00:00;00'],
      ['119.88', 7199, '00:00:59;119'], ['119.88', 7200, '00:01:00;008'],
      ['119.88', 71928, '00:10:00;000'], ['119.88', 431568, '01:00:00;000'],
      ['29.97ndf', 1800, '00:01:00:00'], ['29.97ndf', 108000, '01:00:00:00'],
      ['25', 90000, '01:00:00:00'], ['25', 2159999, '23:59:59:24'],
      ['23.976', 86400, '01:00:00:00'], ['120', 119, '00:00:00:119'],
    ];
    for (const [rate, frame, text] of table) {
      assert.equal(new TimecodeFormat(rate).label(frame), text,
                   `${rate} ${frame}`);
    }
  });

  test('options shape the text', () => {
    const runOn = new TimecodeFormat('29.97', {hours: 'run-on'});
    assert.equal(runOn.label(2589408), '24:00:00;00');
    assert.equal(runOn.label(10 * 2589408), '240:00:00;00');
    const semicolons = new TimecodeFormat('29.97', {allSemicolons: true});
    assert.equal(semicolons.label(1800), '00;01;00;02');
    const positive = new TimecodeFormat('25', {negative: false});
    assertCKError(() => positive.label(-1), codes.Negative);
    const duration = TimecodeFormat.duration('29.97');
    assert.equal(duration.label(-2589408 - 1800), '-24:01:00;02');
  });

  test('BigInt frames reach 64 bits and return only when asked', () => {
    const format = new TimecodeFormat('1', {hours: 'run-on'});
    const max = 2n ** 63n - 1n;
    assert.equal(format.label(max), '2562047788015215:30:07:00');
    assert.equal(format.label(-max), '-2562047788015215:30:07:00');
    assert.equal(format.frame('2562047788015215:30:07:00', {bigint: true}),
                 max);
    assert.throws(() => format.frame('2562047788015215:30:07:00'),
                  RangeError);
    // -2^63 lies outside the frames, as 2^63 does: an argument out of
    // range, which the library names OutOfRange.
    for (const call of [(f) => format.label(f), (f) => format.parts(f),
                        (f) => format.labels([0n, f]),
                        (f) => format.labelsText(BigInt64Array.of(0n, f))]) {
      assert.throws(() => call(-(2n ** 63n)), (error) => {
        assert.ok(error instanceof RangeError, `${error}`);
        assert.equal(error.code, codes.OutOfRange);
        assert.ok(error.row === undefined || error.row === 1);
        return true;
      });
    }
    assert.throws(() => format.label(2n ** 63n), RangeError);
    assert.throws(() => format.label(2 ** 53), RangeError);
    assert.throws(() => format.label(1.5), RangeError);
    assert.throws(() => format.label('12'), TypeError);
    const df = new TimecodeFormat('29.97', {hours: 'run-on'});
    const big = 2n ** 60n + 12345n;
    assert.equal(df.frame(df.label(big), {bigint: true}), big);
  });

  test('parts, and the labels around a skipped one', () => {
    const df = new TimecodeFormat('29.97');
    assert.deepEqual(df.parts(1800), {negative: false, hours: 0, minutes: 1,
                                      seconds: 0, frames: 2});
    assert.equal(df.frameOfParts({minutes: 10}), 17982);
    assertCKError(() => df.frameOfParts({minutes: 1}), codes.ParseNoSuchLabel);
    assert.deepEqual(df.nextParts({minutes: 1}), df.parts(1800));
    assert.deepEqual(df.previousParts({minutes: 1, frames: 1}),
                     df.parts(1799));
  });
});

// Every named rate, drop-frame and non-drop where it has both, with the
// default options: a position on a 24-hour clock, negatives allowed.
const namedFormats = Object.keys(ck).filter((name) => name.startsWith('RATE_'))
    .flatMap((name) => (ck[name].hasDropFrame ?
                            [true, false].map((drop) => [name, drop]) :
                            [[name, false]]))
    .map(([name, drop]) => new TimecodeFormat(ck[name], {drop}));

describe('the 24-hour clock', () => {
  test('wraps both ways at every named rate', () => {
    assert.equal(namedFormats.length, 16 + 3);
    for (const format of namedFormats) {
      const {rate, dropFrame, framesPerDay: day, fps, frameDigits} = format;
      const what = `${rate} ${dropFrame ? 'DF' : 'NDF'}`;
      const sep = dropFrame ? ';' : ':';
      const midnight = `00:00:00${sep}${'0'.repeat(frameDigits)}`;
      const last = `23:59:59${sep}${String(fps - 1).padStart(frameDigits,
                                                             '0')}`;
      assert.deepEqual(format.options,
                       {drop: dropFrame, hours: 'wrap', negative: true,
                        allSemicolons: false}, what);
      // Frame -1 is the day before's last label; framesPerDay is midnight.
      assert.equal(format.label(-1), last, what);
      assert.equal(format.label(day - 1), last, what);
      assert.equal(format.label(day), midnight, what);
      assert.equal(format.label(-day), midnight, what);
      assert.equal(format.label(-day - 1), last, what);
      assert.deepEqual(format.parts(-1), format.parts(day - 1), what);
      assert.equal(format.parts(-1).negative, false, what);
      // Labels read back to frames of the day; a signed label counts back
      // from midnight.
      assert.equal(format.frame(last), day - 1, what);
      assert.equal(format.frame(`-${format.label(1)}`), day - 1, what);
      assert.equal(format.frame(`-${format.label(fps)}`), day - fps, what);
      assert.equal(format.frame(`-${midnight}`), 0, what);
      assert.deepEqual(format.previousParts(format.parts(0)),
                       format.parts(day - 1), what);
      assert.deepEqual(format.nextParts(format.parts(day - 1)),
                       format.parts(0), what);
      // Without negatives the same frame and label are refused.
      const positive = new TimecodeFormat(rate, {drop: dropFrame,
                                                 negative: false});
      assertCKError(() => positive.label(-1), codes.Negative);
      assertParseError(() => positive.frame(`-${format.label(1)}`),
                       codes.Negative, 0);
      assert.equal(positive.label(day), midnight, what);
      // A duration's hours run on and its labels carry the sign.
      const duration = TimecodeFormat.duration(rate, {drop: dropFrame});
      assert.equal(duration.label(-1), `-${format.label(1)}`, what);
      assert.equal(duration.frame(duration.label(-1)), -1, what);
      assert.equal(duration.label(day), `24${midnight.slice(2)}`, what);
      assert.equal(duration.frame(`-${midnight}`), 0, what);
    }
  });

  // Frames -day to -1 are the day again: the same labels as 0 to day - 1,
  // reading back to them. The whole day at 29.97 drop-frame; elsewhere
  // the day's first and last minutes, each hour's first and every 997th
  // frame.
  test('a day back through negative frames is the day', () => {
    for (const format of namedFormats) {
      const day = format.framesPerDay;
      let frames;
      if (format.rate.equals(ck.RATE_29_97) && format.dropFrame) {
        frames = Float64Array.from({length: day}, (_, i) => i);
      } else {
        const minute = 60 * format.fps;
        const sample = [];
        for (let f = 0; f < minute; ++f) sample.push(f, day - 1 - f);
        for (let hour = 1; hour < 24; ++hour) {
          const start = format.frameOfParts({hours: hour});
          for (let f = start - 10; f < start + 10; ++f) sample.push(f);
        }
        for (let f = 0; f < day; f += 997) sample.push(f);
        frames = Float64Array.from(sample);
      }
      const before = frames.map((f) => f - day);
      const labels = format.labels(frames);
      const what = `${format.rate} ${format.dropFrame}`;
      assert.deepEqual(format.labels(before), labels, what);
      assert.deepEqual(format.frames(format.labels(before)), frames, what);
      // Signed, each label counts back from midnight to the same frame.
      const signed = format.labels(frames.map((f) => day - f)).map(
          (label) => `-${label}`);
      assert.deepEqual(format.frames(signed), frames, what);
    }
  });
});

describe('round trips', () => {
  test('every sampled label reads back to its frame, at every rate', () => {
    for (const format of standardFormats) {
      const day = format.framesPerDay;
      const duration = TimecodeFormat.duration(format.rate,
                                               {drop: format.dropFrame});
      for (const frame of sampleFrames(format)) {
        const text = format.label(frame);
        assert.equal(format.frame(text), frame, `${format.rate} ${text}`);
        // Before 0 a position's clock runs back from midnight: -frame is
        // frame day - frame of the day. A duration's label is signed.
        const negative = frame === 0 ? 0 : -frame;
        assert.equal(format.frame(format.label(negative)), (day - frame) % day,
                     `${format.rate} ${negative}`);
        assert.equal(duration.frame(duration.label(negative)), negative);
        assert.equal(duration.label(negative),
                     frame === 0 ? text : `-${text}`);
      }
    }
  });

  test('labels are unique and increasing across the day', () => {
    for (const format of standardFormats) {
      const frames = sampleFrames(format).sort((a, b) => a - b);
      const labels = format.labels(frames);
      for (let i = 1; i < labels.length; ++i) {
        if (frames[i] === frames[i - 1]) continue;
        assert.ok(labels[i - 1] < labels[i], `${labels[i - 1]} ${labels[i]}`);
      }
    }
  });

  test('the array calls agree with the scalar calls', () => {
    for (const format of standardFormats) {
      const frames = sampleFrames(format);
      const labels = format.labels(frames);
      assert.deepEqual(labels, frames.map((f) => format.label(f)));
      assert.deepEqual(format.labels(Float64Array.from(frames)), labels);
      assert.deepEqual(format.labels(Int32Array.from(frames)), labels);
      assert.deepEqual(
          format.labels(BigInt64Array.from(frames, (f) => BigInt(f))), labels);
      assert.deepEqual(format.labels(frames.map((f) => BigInt(f))), labels);
      assert.equal(format.labelsText(frames), labels.join('\n') + '\n');
      assert.deepEqual(Array.from(format.frames(labels)), frames);
      assert.deepEqual(format.frames(labels, {bigint: true}),
                       BigInt64Array.from(frames, (f) => BigInt(f)));
    }
  });

  test('hours run on beyond a day and read back', () => {
    for (const format of standardFormats) {
      const runOn = new TimecodeFormat(format.rate, {drop: format.dropFrame,
                                                    hours: 'run-on'});
      for (const frame of randomFrames(7, 500, 30 * format.framesPerDay)) {
        assert.equal(runOn.frame(runOn.label(frame)), frame);
      }
      // With the wrap, a frame past a day reads back modulo the day.
      const past = format.framesPerDay + 1234;
      assert.equal(format.frame(format.label(past)), 1234);
    }
  });

  test('time to frame to time is exact', () => {
    for (const format of standardFormats) {
      for (const frame of randomFrames(3, 2000, 50 * 60 * format.fps)) {
        const time = format.timeOf(frame);
        // An exact time has no written unit to read it by.
        const exact = ck.roundings.filter((r) => r !== 'as-written');
        for (const rounding of exact) {
          assert.equal(format.frameOf(time, rounding), frame,
                       `${format.rate} ${frame} ${rounding}`);
        }
        assert.ok(time.equals(new Time(time.value, time.scale)));
      }
    }
  });

  test('times between frames round as asked', () => {
    const format = new TimecodeFormat('29.97');
    assert.equal(format.frameOf(new Time(1001, 30000)), 1);
    assert.equal(format.frameOf(new Time(1001000, 30000)), 1000);
    const table = [
      [1000, 'floor', 0], [1000, 'ceil', 1], [1000, 'nearest', 1],
      [500, 'nearest', 0], [-1, 'floor', -1], [-1, 'ceil', 0],
      [-1, 'toward-zero', 0], [-1, 'away-from-zero', -1],
    ];
    for (const [value, rounding, frame] of table) {
      assert.equal(format.frameOf(new Time(value, 30000), rounding), frame,
                   `${value} ${rounding}`);
    }
    assert.deepEqual(Array.from(format.framesOf([1001, 1000, -1], 30000,
                                                'ceil')),
                     [1, 1, 0]);
    assert.equal(format.frameOf('3600'), 107892);
    assert.throws(() => format.frameOf(new Time(1), 'up'), RangeError);
  });
});

describe('the array calls over every frame of a day', () => {
  // Every array call against its scalar call, frame by frame, over a day
  // and 2000 frames either side: negatives, and past 24 hours, on the
  // 24-hour clock and with hours that run on (a sign widens a label).
  const formats = [
    new TimecodeFormat('29.97'),
    new TimecodeFormat('29.97', {hours: 'run-on'}),
    new TimecodeFormat('25', {hours: 'run-on'}),
    new TimecodeFormat('23.976'),
  ];
  // The first row where two arrays differ, as a failure naming its frame.
  function assertRows(actual, expected, frames, what) {
    assert.equal(actual.length, expected.length, what);
    for (let i = 0; i < expected.length; ++i) {
      if (actual[i] !== expected[i]) {
        assert.equal(actual[i], expected[i], `${what}, frame ${frames[i]}`);
      }
    }
  }
  for (const format of formats) {
    const name = `${format.rate}${format.dropFrame ? ' DF' : ''}, hours ${
        format.options.hours}`;
    test(name, () => {
      const day = format.framesPerDay;
      const frames =
          Float64Array.from({length: day + 4000}, (_, i) => i - 2000);
      const labels = Array.from(frames, (f) => format.label(f));
      assertRows(format.labels(frames), labels, frames, 'labels');
      assertRows(format.labels(BigInt64Array.from(frames, BigInt)), labels,
                 frames, 'labels of BigInts');
      const lines = format.labelsText(frames).split('\n');
      assert.equal(lines.pop(), '');
      assertRows(lines, labels, frames, 'labelsText');

      const {cells, width} = format.labelCells(frames);
      assert.equal(cells.length, labels.length * width);
      const cellTexts = [];
      for (let i = 0; i < labels.length; ++i) {
        const cell = cells.subarray(i * width, (i + 1) * width);
        const end = cell.indexOf(0);
        cellTexts.push(String.fromCharCode(...cell.subarray(0, end)));
        if (!cell.subarray(end).every((b) => b === 0)) {
          assert.fail(`labelCells, frame ${frames[i]}: bytes after the zero`);
        }
      }
      assertRows(cellTexts, labels, frames, 'labelCells');

      const back = Float64Array.from(labels, (label) => format.frame(label));
      assertRows(format.frames(labels), back, frames, 'frames');
      assertRows(format.framesOfCells(cells, width), back, frames,
                 'framesOfCells');
      assertRows(format.framesOfCells(cells, width, {bigint: true}),
                 BigInt64Array.from(back, BigInt), frames,
                 'framesOfCells, BigInts');
      const coerced = format.frames(labels, {errors: 'coerce'});
      assertRows(coerced.frames, back, frames, 'frames, coerced');
      assert.ok(coerced.codes.every((code) => code === 0));
    });
  }
});

describe('errors', () => {
  test('text that is no label throws ParseError with code and offset', () => {
    const df = new TimecodeFormat('29.97');
    const table = [
      ['', codes.ParseEmpty, 0],
      ['00:01:00;00', codes.ParseNoSuchLabel, 9],
      ['00:01:00;01', codes.ParseNoSuchLabel, 9],
      ['00:60:00;00', codes.ParseFieldRange, 3],
      ['00:00:00;30', codes.ParseFieldRange, 9],
      ['24:00:00;00', codes.ParseFieldRange, 0],
      ['1:2:3:4:5', codes.ParseMalformed, 7],
      ['ab', codes.ParseMalformed, 0],
      ['00:00:00;', codes.ParseMalformed, 9],
      ['00 00', codes.ParseMalformed, 2],
      ['12\u00e9', codes.ParseMalformed, 2],
    ];
    for (const [text, code, offset] of table) {
      assertParseError(() => df.frame(text), code, offset);
    }
    const positive = new TimecodeFormat('29.97', {negative: false});
    assertParseError(() => positive.frame('-00:00:01;00'), codes.Negative, 0);
    assert.equal(positive.frame('-00:00:00;00'), 0);
  });

  test('a ParseError says where, in bytes and in the string', () => {
    const df = new TimecodeFormat('29.97');
    try {
      df.frame('00:01:00;00');
      assert.fail('no error');
    } catch (error) {
      assert.equal(error.name, 'ParseError');
      assert.equal(error.codeName, 'CK_ErrParseNoSuchLabel');
      assert.equal(error.input, '00:01:00;00');
      assert.equal(error.index, 9);
      assert.match(error.message, /skips this label.*at offset 9/);
    }
    const rate = (() => {
      try {
        return new Rate('\u00e9\u00e9');
      } catch (error) {
        return error;
      }
    })();
    assert.deepEqual([rate.offset, rate.index], [0, 0]);
  });

  test('the array calls name the element that fails', () => {
    const df = new TimecodeFormat('29.97', {negative: false});
    assert.throws(() => df.labels([0, 1, -1]),
                  (error) => error.code === codes.Negative && error.row === 2);
    assert.throws(() => df.labels(new Float64Array([0, 0.5])),
                  /frames\[1\]/);
    assert.throws(() => df.labels([0, 2 ** 60]), /frames\[1\]/);
    assert.throws(() => df.labelsText([0, 1, -1]), (error) => error.row === 2);
    assert.throws(() => df.frames(['00:00:00;00', '00:01:00;00']),
                  (error) => error instanceof ParseError && error.row === 1 &&
                      error.offset === 9);
    const coerced = df.frames(['00:10:00;00', 'x', '00:01:00;00', '1'],
                              {errors: 'coerce'});
    assert.deepEqual(Array.from(coerced.frames), [17982, NaN, NaN, 1]);
    assert.deepEqual(Array.from(coerced.codes),
                     [0, codes.ParseMalformed, codes.ParseNoSuchLabel, 0]);
    assert.deepEqual(Array.from(coerced.offsets), [11, 0, 9, 1]);
    assert.throws(() => df.frames([17982]), TypeError);
    for (const notArray of [5, '00:00:00;00', null, undefined]) {
      assert.throws(() => df.frames(notArray), TypeError, `${notArray}`);
      assert.throws(() => df.labels(notArray), TypeError, `${notArray}`);
      assert.throws(() => df.labelsText(notArray), TypeError, `${notArray}`);
      assert.throws(() => df.framesOf(notArray, 1), TypeError, `${notArray}`);
    }
  });

  // A coerced row that did not read has one frame, which no label names:
  // NO_FRAME (-2^63) as a BigInt, NaN as a number. The codes say which
  // rows they are; labelling the frames again stops at the first of them.
  test('a coerced row is NO_FRAME, or NaN as a number', () => {
    assert.equal(ck.NO_FRAME, -(2n ** 63n));
    const runOn = new TimecodeFormat('29.97', {hours: 'run-on'});
    const long = '0'.repeat(ck.wasmMemory().textBytes + 1);
    // [text, code]: every path a row takes to its code.
    const table = [
      ['00:00:01;00', 0], ['x', codes.ParseMalformed], ['', codes.ParseEmpty],
      ['00:01:00;00', codes.ParseNoSuchLabel], ['00\n01', codes.ParseMalformed],
      [long, codes.ParseTooLarge], ['00:00:00;01', 0],
      [runOn.label(2n ** 53n), codes.ParseTooLarge],
    ];
    const texts = table.map(([text]) => text);
    for (const bigint of [false, true]) {
      const {frames, codes: rowCodes} =
          runOn.frames(texts, {errors: 'coerce', bigint});
      table.forEach(([text, code], row) => {
        const what = `${bigint} row ${row}`;
        // A frame beyond 2^53 reads as a BigInt.
        const expected = bigint && row === 7 ? 0 : code;
        assert.equal(rowCodes[row], expected, what);
        if (expected === 0) {
          assert.equal(frames[row], runOn.frame(text, {bigint}), what);
        } else if (bigint) {
          assert.equal(frames[row], ck.NO_FRAME, what);
        } else {
          assert.ok(Number.isNaN(frames[row]), what);
        }
      });
      for (const frameArray of [frames, Array.from(frames)]) {
        assert.throws(() => runOn.labels(frameArray), (error) => {
          assert.ok(error instanceof RangeError, `${error}`);
          assert.equal(error.row, 1);
          return true;
        }, `${bigint}`);
      }
    }
  });

  test('coerce gives a frame a number cannot hold a code of its own', () => {
    const runOn = new TimecodeFormat('29.97', {hours: 'run-on'});
    const max = '85487080013854:22:15;29';  // 2^63 - 1
    const past53 = runOn.label(2n ** 53n);
    const last53 = runOn.label(2n ** 53n - 1n);
    const texts = ['00:00:01;00', max, 'x', past53, last53];
    const coerced = runOn.frames(texts, {errors: 'coerce'});
    assert.deepEqual(Array.from(coerced.frames),
                     [30, NaN, NaN, NaN, 2 ** 53 - 1]);
    assert.deepEqual(Array.from(coerced.codes),
                     [0, codes.ParseTooLarge, codes.ParseMalformed,
                      codes.ParseTooLarge, 0]);
    assert.deepEqual(Array.from(coerced.offsets),
                     [11, 0, 0, 0, last53.length]);
    // As BigInts they read, and raised they throw RangeError with the row.
    const big = runOn.frames(texts, {errors: 'coerce', bigint: true});
    assert.deepEqual(Array.from(big.frames),
                     [30n, 2n ** 63n - 1n, ck.NO_FRAME, 2n ** 53n,
                      2n ** 53n - 1n]);
    assert.deepEqual(Array.from(big.codes),
                     [0, 0, codes.ParseMalformed, 0, 0]);
    assert.throws(() => runOn.frames([last53, max]),
                  (error) => error instanceof RangeError && error.row === 1 &&
                      /bigint: true/.test(error.message));
  });

  test('a text holding a newline is read alone in an array', () => {
    const df = new TimecodeFormat('29.97');
    const coerced = df.frames(['1', '00:00\n01;00', '2'], {errors: 'coerce'});
    assert.deepEqual(Array.from(coerced.frames), [1, NaN, 2]);
    assert.deepEqual(Array.from(coerced.codes),
                     [0, codes.ParseMalformed, 0]);
    assert.deepEqual(Array.from(coerced.offsets), [1, 5, 1]);
  });

  test('long texts are read, and refused, by the library', () => {
    const df = new TimecodeFormat('29.97', {hours: 'run-on'});
    assert.equal(df.frame('0'.repeat(5000) + '1:00:00;00'), 107892);
    assertParseError(() => df.frame('9'.repeat(40) + ':00:00;00'),
                     codes.ParseTooLarge, 0);
  });

  test('a text longer than the module holds is too large, everywhere', () => {
    const df = new TimecodeFormat('29.97', {hours: 'run-on'});
    const limit = ck.wasmMemory().textBytes;
    const fits = '0'.repeat(limit - '1:00:00;00'.length) + '1:00:00;00';
    const long = '0' + fits;
    assert.equal(df.frame(fits), 107892);
    const coerced = df.frames([long, fits, '\u00e9'.repeat(limit)],
                              {errors: 'coerce'});
    assert.deepEqual(Array.from(coerced.frames), [NaN, 107892, NaN]);
    assert.deepEqual(Array.from(coerced.codes),
                     [codes.ParseTooLarge, 0, codes.ParseTooLarge]);
    assert.deepEqual(Array.from(coerced.offsets), [limit, limit, limit]);
    const reads = [
      () => df.frame(long), () => new Rate(long), () => df.frames([long]),
      () => df.frames(['1', long, '2']),
    ];
    for (const read of reads) {
      assert.throws(read, (error) => {
        assert.ok(error instanceof ParseError, `${error}`);
        assert.deepEqual([error.code, error.offset, error.index],
                         [codes.ParseTooLarge, limit, limit]);
        assert.match(error.message, /longer/);
        return true;
      });
    }
    assert.throws(() => df.frames(['1', long]), (error) => error.row === 1);
  });

  test('offsets index the string past lone surrogates', () => {
    const df = new TimecodeFormat('29.97');
    const limit = ck.wasmMemory().textBytes;
    const utf8 = (text) => new TextEncoder().encode(text).length;
    // TextEncoder writes a lone surrogate as U+FFFD, three bytes; a pair
    // is one character of four.
    const texts = [
      '\ud800\u00e9'.repeat(limit), '\udc00x'.repeat(limit),
      'x\ud83d\ude00'.repeat(limit), '\ud800'.repeat(limit),
    ];
    for (const text of texts) {
      assert.throws(() => df.frame(text), (error) => {
        const {offset, index} = error;
        assert.equal(offset, limit);
        // index is the first character that starts at or after offset.
        assert.ok(utf8(text.slice(0, index)) >= offset, `${index}`);
        const pair = /[\ud800-\udbff][\udc00-\udfff]$/.test(
            text.slice(0, index));
        assert.ok(utf8(text.slice(0, index - (pair ? 2 : 1))) < offset,
                  `${index}`);
        return true;
      });
    }
    assert.throws(() => df.frame('\ud800'),
                  (error) => error.offset === 0 && error.index === 0);
  });
});

// RangeError carrying the library's code OutOfRange: an argument out of
// range that the library refused.
function assertOutOfRange(fn, pattern) {
  assert.throws(fn, (error) => {
    assert.ok(error instanceof RangeError, `${error}`);
    assert.deepEqual([error.code, error.codeName],
                     [codes.OutOfRange, 'CK_ErrOutOfRange']);
    assert.match(error.message, pattern);
    return true;
  });
}

describe('film gauges and feet+frames', () => {
  test('gauges by name, frames a foot or ratio, in lowest terms', () => {
    // [text, num, den, the gauge's text]
    const table = [
      ['35mm-4perf', 16, 1, '35mm-4perf'], ['35mm', 16, 1, '35mm-4perf'],
      ['35MM-3Perf', 64, 3, '35mm-3perf'], ['35mm-2perf', 32, 1, '35mm-2perf'],
      ['16mm', 40, 1, '16mm'], ['65mm-5perf', 64, 5, '65mm-5perf'],
      ['65mm', 64, 5, '65mm-5perf'], ['65mm-8perf', 8, 1, '65mm-8perf'],
      ['16', 16, 1, '35mm-4perf'], ['128/6', 64, 3, '35mm-3perf'],
      ['24', 24, 1, '24'], ['100/3', 100, 3, '100/3'], ['1', 1, 1, '1'],
      ['1000000', 1000000, 1, '1000000'],
    ];
    for (const [text, num, den, name] of table) {
      const gauge = new Gauge(text);
      assert.deepEqual([gauge.num, gauge.den, gauge.text, `${gauge}`],
                       [num, den, name, name], text);
      assert.ok(new Gauge(num, den).equals(gauge), text);
      assert.ok(new Gauge(name).equals(gauge), text);
      assert.equal(JSON.stringify(gauge), JSON.stringify(name));
    }
    assert.ok(new Gauge(128n, 6n).equals(ck.GAUGE_35MM_3PERF));
    assert.ok(new Gauge(16).equals(ck.GAUGE_35MM_4PERF));
    // The named gauges: each constant is its name's gauge.
    assert.deepEqual(ck.gauges, ['35mm-4perf', '35mm-3perf', '35mm-2perf',
                                 '16mm', '65mm-5perf', '65mm-8perf']);
    for (const name of ck.gauges) {
      const constant = `GAUGE_${name.toUpperCase().replace('-', '_')}`;
      assert.ok(ck[constant].equals(new Gauge(name)), constant);
      assert.equal(ck[constant].text, name);
    }
  });

  test('text that is no gauge throws ParseError with its offset', () => {
    const notAGauge = (offset) => `not a film gauge at byte ${offset}: ` +
        'write 35mm, 35mm-3perf, 16mm, 16 or 64/3';
    const table = [
      ['', codes.ParseEmpty, 0, notAGauge(0)],
      ['x', codes.ParseMalformed, 0, notAGauge(0)],
      ['35mm-4perfx', codes.ParseMalformed, 10, notAGauge(10)],
      ['16mx', codes.ParseMalformed, 3, notAGauge(3)],
      ['35mm-', codes.ParseMalformed, 5, notAGauge(5)],
      ['64/', codes.ParseMalformed, 3, notAGauge(3)],
      ['16 ', codes.ParseMalformed, 2, notAGauge(2)],
      ['-16', codes.ParseMalformed, 0, notAGauge(0)],
      ['0', codes.BadGauge, 0, null], ['1/2', codes.BadGauge, 0, null],
      ['64/0', codes.BadGauge, 0, null], ['1000001', codes.BadGauge, 0, null],
      ['99999999999', codes.BadGauge, 0, null],
      ['64/99999999999', codes.BadGauge, 3, null],
    ];
    for (const [text, code, offset, message] of table) {
      assert.throws(() => new Gauge(text), (error) => {
        assert.ok(error instanceof ParseError, `${error}`);
        assert.deepEqual([error.code, error.offset, error.input],
                         [code, offset, text], text);
        if (message !== null) assert.equal(error.message, message, text);
        if (code === codes.BadGauge) {
          assert.equal(error.codeName, 'CK_ErrBadGauge');
          assert.match(error.message, /^not a film gauge \(at least one/);
        }
        return true;
      });
    }
    for (const [num, den] of [[0, 1], [1, 2], [1000001, 1], [16, 0],
                              [-16, -1]]) {
      assertCKError(() => new Gauge(num, den), codes.BadGauge);
    }
    assert.throws(() => new Gauge(1.5), RangeError);
    assert.throws(() => new Gauge(2n ** 64n), RangeError);
    assert.throws(() => new Gauge({num: 16}), TypeError);
    assert.throws(() => new Gauge(16, '1'), TypeError);
  });

  test('feet+frames both ways: foot i starts at floor(i num / den)', () => {
    // [gauge, frame, text]
    const table = [
      ['35mm', 0, '0000+00'], ['35mm', 15, '0000+15'], ['35mm', 16, '0001+00'],
      ['35mm', 24, '0001+08'], ['35mm', -1, '-0000+01'],
      ['35mm', -24, '-0001+08'], ['35mm', 159999, '9999+15'],
      ['35mm', 160000, '10000+00'],
      ['35mm-3perf', 20, '0000+20'], ['35mm-3perf', 21, '0001+00'],
      ['35mm-3perf', 41, '0001+20'], ['35mm-3perf', 42, '0002+00'],
      ['35mm-3perf', 63, '0002+21'], ['35mm-3perf', 64, '0003+00'],
      ['35mm-3perf', -21, '-0001+00'], ['35mm-3perf', -22, '-0001+01'],
      ['35mm-2perf', 33, '0001+01'],
      ['16mm', 40, '0001+00'], ['16mm', 39, '0000+39'],
      ['65mm', 12, '0001+00'], ['65mm', 25, '0002+00'], ['65mm', 51, '0004+00'],
      ['65mm', 64, '0005+00'], ['65mm-8perf', 9, '0001+01'],
    ];
    for (const [name, frame, text] of table) {
      const gauge = new Gauge(name);
      assert.equal(gauge.feetFrames(frame), text, `${name} ${frame}`);
      assert.equal(gauge.frame(text), frame, `${name} ${text}`);
      assert.equal(gauge.feetFrames(BigInt(frame)), text);
    }
    // The reader takes any number of digits and a sign.
    const perf3 = ck.GAUGE_35MM_3PERF;
    for (const [text, frame] of [['2+0', 42], ['+0001+00', 21],
                                 ['-0000+00', 0], ['00000002+021', 63]]) {
      assert.equal(perf3.frame(text), frame, text);
    }
    // 64 bits at one frame a foot, as BigInts.
    const one = new Gauge(1);
    const max = 2n ** 63n - 1n;
    assert.equal(one.feetFrames(max), '9223372036854775807+00');
    assert.equal(one.feetFrames(-max), '-9223372036854775807+00');
    assert.equal(one.frame('9223372036854775807+00', {bigint: true}), max);
    assert.throws(() => one.frame('9223372036854775807+00'),
                  /beyond 2\^53: pass \{ bigint: true \}/);
    assert.deepEqual(one.parts(max, {bigint: true}),
                     {negative: false, feet: max, frames: 0});
    assert.throws(() => one.parts(max), RangeError);
  });

  test('feet+frames that do not read throw ParseError with the offset', () => {
    const perf3 = ck.GAUGE_35MM_3PERF;
    const table = [
      ['', codes.ParseEmpty, 0], ['0000+21', codes.ParseFieldRange, 5],
      ['0002+22', codes.ParseFieldRange, 5], ['12', codes.ParseMalformed, 2],
      ['0001+x', codes.ParseMalformed, 5], ['0001+', codes.ParseMalformed, 5],
      ['0001-01', codes.ParseMalformed, 4],
      [' 0001+00', codes.ParseMalformed, 0],
      ['+', codes.ParseMalformed, 1],
      ['99999999999999999999+00', codes.ParseTooLarge, 0],
      ['0001+00\u00e9', codes.ParseMalformed, 7],
    ];
    for (const [text, code, offset] of table) {
      assertParseError(() => perf3.frame(text), code, offset);
    }
    assert.throws(() => perf3.frame(24), TypeError);
  });

  test('parts, and the feet and their lengths', () => {
    const perf3 = ck.GAUGE_35MM_3PERF;
    assert.deepEqual(perf3.parts(42), {negative: false, feet: 2, frames: 0});
    assert.deepEqual(perf3.parts(-1), {negative: true, feet: 0, frames: 1});
    assert.equal(perf3.frameOfParts({feet: 2, frames: 21}), 63);
    assert.equal(perf3.frameOfParts({negative: true, feet: 1}), -21);
    assert.equal(perf3.frameOfParts({feet: 2n}, {bigint: true}), 42n);
    // [foot, start, length]: 21, 21, 22 frames, again and again, both ways.
    const feet = [
      [0, 0, 21], [1, 21, 21], [2, 42, 22], [3, 64, 21], [4, 85, 21],
      [5, 106, 22], [-1, -22, 22], [-2, -43, 21], [-3, -64, 21],
    ];
    for (const [foot, start, length] of feet) {
      assert.deepEqual([perf3.footStart(foot), perf3.footLength(foot)],
                       [start, length], `${foot}`);
    }
    assert.equal(ck.GAUGE_16MM.footStart(10n, {bigint: true}), 400n);
    // Fields out of range, and a frame beyond 64 bits.
    for (const parts of [{feet: 0, frames: 21}, {feet: -1}, {frames: -1},
                         {feet: 2, frames: 22}]) {
      assertCKError(() => perf3.frameOfParts(parts), codes.ParseFieldRange);
    }
    assertCKError(() => ck.GAUGE_35MM_4PERF.frameOfParts({feet: 2n ** 62n}),
                  codes.OutOfRange, OverflowError);
    assert.throws(() => perf3.frameOfParts({frames: 1.5}), RangeError);
    assert.throws(() => perf3.frameOfParts({feet: '1'}), TypeError);
    assert.throws(() => perf3.frameOfParts(null), TypeError);
  });

  // -2^63 lies outside the frames, as 2^63 does; a foot that starts
  // beyond them is out of range too.
  test('frames and feet beyond ±(2^63 - 1) are RangeErrors', () => {
    const one = new Gauge(1);
    for (const call of [(f) => one.feetFrames(f), (f) => one.parts(f)]) {
      assertOutOfRange(() => call(-(2n ** 63n)), /^frame -9223372036854775808/);
      assert.throws(() => call(2n ** 63n), RangeError);
      assert.throws(() => call(2 ** 53), RangeError);
    }
    for (const foot of [-(2n ** 63n), 2n ** 62n]) {
      for (const call of [(f) => ck.GAUGE_35MM_4PERF.footStart(f),
                          (f) => ck.GAUGE_35MM_4PERF.footLength(f)]) {
        assertOutOfRange(() => call(foot), /^foot .* starts beyond/);
      }
    }
  });
});

describe('the time-address word', () => {
  test('packs a label with its flags, where the rate puts them', () => {
    const {ColourFrame, BinaryGroup0, BinaryGroup1, BinaryGroup2, FieldMark} =
        ck.wordFlags;
    // [rate, frame, flags, word]
    const table = [
      ['29.97', 1800, 0, 0x42000100], ['29.97', 17982, 0, 0x40001000],
      ['29.97', -1, 0, 0x69595923], ['29.97ndf', 1800, 0, 0x00000100],
      ['25', 0, 0, 0x00000000], ['25', 90000, 0, 0x00000001],
      ['30', 0, ColourFrame, 0x80000000],
      // Binary groups and the field mark: at 25 and 50 fps in places of
      // their own.
      ['25', 0, BinaryGroup0, 0x00800000], ['30', 0, BinaryGroup0, 0x00008000],
      ['25', 0, BinaryGroup1, 0x00000040], ['30', 0, BinaryGroup1, 0x00000040],
      ['25', 0, BinaryGroup2, 0x00008000], ['30', 0, BinaryGroup2, 0x00000080],
      ['25', 0, FieldMark, 0x00000080], ['30', 0, FieldMark, 0x00800000],
      // Above 30 fps frames go in pairs, the odd one on the field bit.
      ['59.94', 1, 0, 0x40800000], ['59.94', 3600, 0, 0x42000100],
      ['50', 1, 0, 0x00000080], ['60', 59, 0, 0x29800000],
    ];
    for (const [rate, frame, flags, word] of table) {
      const format = new TimecodeFormat(rate);
      const what = `${rate} ${frame} ${flags}`;
      assert.equal(format.packWord(frame, flags), word, what);
      assert.equal(format.packWordParts(format.parts(frame), flags), word,
                   what);
      const held = format.unpackWord(word);
      assert.deepEqual(held, {
        frame: format.frame(format.label(frame)), parts: format.parts(frame),
        flags,
      }, what);
    }
    // A signed label on the 24-hour clock counts back from midnight.
    const df = new TimecodeFormat('29.97');
    assert.equal(df.packWordParts({negative: true, frames: 1}), 0x69595923);
    assert.deepEqual(Object.keys(ck.wordFlags),
                     ['ColourFrame', 'BinaryGroup0', 'BinaryGroup1',
                      'BinaryGroup2', 'FieldMark']);
  });

  test('what the library refuses throws with its code', () => {
    const table = [
      [() => new TimecodeFormat('119.88').packWord(0), codes.WordRate],
      [() => new TimecodeFormat('119.88').unpackWord(0), codes.WordRate],
      [() => new TimecodeFormat('59.94').packWord(0, ck.wordFlags.FieldMark),
       codes.BadFlags],
      [() => new TimecodeFormat('25').packWord(0, 0x20), codes.BadFlags],
      [() => TimecodeFormat.duration('25').packWord(-1), codes.Negative],
      [() => new TimecodeFormat('25', {negative: false}).packWord(-1),
       codes.Negative],
      [() => new TimecodeFormat('29.97').packWordParts({minutes: 1}),
       codes.ParseNoSuchLabel],
      [() => new TimecodeFormat('25').packWordParts({minutes: 60}),
       codes.ParseFieldRange],
      [() => new TimecodeFormat('25').unpackWord(0x0000000a), codes.WordDigit],
      [() => new TimecodeFormat('25').unpackWord(0x00000024), codes.WordDigit],
      [() => new TimecodeFormat('25').unpackWord(0x25000000), codes.WordDigit],
      [() => new TimecodeFormat('29.97').unpackWord(0x40000100),
       codes.ParseNoSuchLabel],
      [() => new TimecodeFormat('29.97ndf').unpackWord(0x40000000),
       codes.WordDropFlag],
      [() => new TimecodeFormat('29.97').unpackWord(0), codes.WordDropFlag],
      [() => new TimecodeFormat('25').unpackWord(0x40000000),
       codes.NoDropFrame],
    ];
    for (const [call, code] of table) assertCKError(call, code);
    const names = new Map([[codes.WordRate, 'CK_ErrWordRate'],
                           [codes.WordDigit, 'CK_ErrWordDigit'],
                           [codes.WordDropFlag, 'CK_ErrWordDropFlag']]);
    for (const [code, name] of names) {
      assert.equal(new CKError(code).codeName, name);
    }
    // A label of 24 hours or more, and the frame -2^63: out of range.
    const runOn = new TimecodeFormat('25', {hours: 'run-on'});
    assertOutOfRange(() => runOn.packWord(2160000), /24 hours or more/);
    assertOutOfRange(() => runOn.packWordParts({hours: 24}),
                     /24 hours or more/);
    assertOutOfRange(() => runOn.packWord(-(2n ** 63n)),
                     /^frame -9223372036854775808/);
    // Arguments of the wrong kind, checked before the library is asked.
    const df = new TimecodeFormat('29.97');
    for (const bad of [-1, 2 ** 32, 1.5, NaN]) {
      assert.throws(() => df.unpackWord(bad), RangeError, `${bad}`);
      assert.throws(() => df.packWord(0, bad), RangeError, `${bad}`);
      assert.throws(() => ck.wordText(bad), RangeError, `${bad}`);
    }
    assert.throws(() => df.unpackWord('0x42000100'), TypeError);
    assert.throws(() => df.packWord(0, 1n), TypeError);
  });

  test('text both ways: 0x and eight hexadecimal digits', () => {
    for (const [word, text] of [[0x42000100, '0x42000100'], [0, '0x00000000'],
                                [0xffffffff, '0xFFFFFFFF']]) {
      assert.equal(ck.wordText(word), text);
      assert.equal(ck.parseWord(text), word);
    }
    for (const [text, word] of [['42000100', 0x42000100], ['1', 1],
                                ['0X0000abcd', 0xabcd]]) {
      assert.equal(ck.parseWord(text), word, text);
    }
    const notAWord = (offset) => `not a time-address word at byte ${
        offset}: write 0x and one to eight hexadecimal digits, 0x42000100`;
    const table = [
      ['', codes.ParseEmpty, 0, notAWord(0)],
      ['0x', codes.ParseMalformed, 2, notAWord(2)],
      ['12g', codes.ParseMalformed, 2, notAWord(2)],
      ['x1', codes.ParseMalformed, 0, notAWord(0)],
      ['0x00000000 ', codes.ParseMalformed, 10, notAWord(10)],
      ['0x123456789', codes.ParseTooLarge, 2,
       'a time-address word has at most eight hexadecimal digits (at byte 2)'],
    ];
    for (const [text, code, offset, message] of table) {
      assert.throws(() => ck.parseWord(text), (error) => {
        assert.ok(error instanceof ParseError, `${error}`);
        assert.deepEqual([error.code, error.offset, error.message],
                         [code, offset, message], text);
        return true;
      });
    }
    assert.throws(() => ck.parseWord(0x42000100), TypeError);
  });
});

describe('times', () => {
  test('arithmetic is exact and compares times, not fields', () => {
    const half = new Time(1, 2);
    assert.equal(half.compare(new Time(2, 4)), 0);
    assert.ok(new Time(1, 3).add(new Time(1, 6)).equals(half));
    assert.ok(new Time(1001, 30000).mul(new Time(30000, 1001))
                  .equals(new Time(1)));
    assert.ok(new Time(3).div(new Time(2)).equals(new Time(3, 2)));
    assert.ok(new Time(1).sub(new Time(1, 3)).equals(new Time(2, 3)));
    assert.equal(new Time(1, 3).compare(new Time(1, 2)), -1);
    assert.deepEqual(new Time(50, 100).reduce().toJSON(),
                     {value: 1, scale: 2});
  });

  test('results that cannot be held throw OverflowError', () => {
    assertCKError(() => new Time(2 ** 31 - 1).add(new Time(1)),
                  codes.Overflow, OverflowError);
    assertCKError(() => new Time(1).div(new Time(0)), codes.DivByZero);
    const df = new TimecodeFormat('29.97', {hours: 'run-on'});
    assertCKError(() => df.timeOf(2 ** 40), codes.Overflow, OverflowError);
    assert.throws(() => new Time(2 ** 31), RangeError);
    assert.throws(() => new Time(1, 0), RangeError);
  });

  test('text reads exactly', () => {
    const table = [
      ['12', 12, 1], ['-0.5', -1, 2], ['12.345', 2469, 200],
      ['1001/30000', 1001, 30000], ['.25', 1, 4], ['+3/6', 1, 2],
    ];
    for (const [text, value, scale] of table) {
      assert.deepEqual(Time.parse(text).toJSON(), {value, scale}, text);
    }
    assertParseError(() => Time.parse(''), codes.ParseEmpty, 0);
    assertParseError(() => Time.parse('1:2'), codes.ParseMalformed, 1);
    assertParseError(() => Time.parse('0.3333333333'), codes.ParseNoTime, 0);
    assertParseError(() => Time.parse('1/0'), codes.ParseNoTime, 2);
    // Long numbers: lowest terms, or none, whatever their length.
    const zeros = '0'.repeat(20000);
    assert.ok(Time.parse(`2${zeros}/4${zeros}`).equals(new Time(1, 2)));
    assert.ok(Time.parse(`1.5${zeros}`).equals(new Time(3, 2)));
    assert.ok(Time.parse(`${zeros}7`).equals(new Time(7)));
    let [a, b] = [1n, 1n];
    for (const end = 10n ** 20000n; b < end;) [a, b] = [b, a + b];
    assertParseError(() => Time.parse(`${b}/${a}`), codes.ParseNoTime, 0);
    assertParseError(() => Time.parse(`1/${b}`), codes.ParseNoTime, 0);
    assert.ok(Time.fromSeconds(1.5).equals(new Time(3, 2)));
  });
});

describe('WebAssembly memory', () => {
  test('no call allocates, grows memory or leaves the stack moved', () => {
    const before = ck.wasmMemory();
    assert.equal(before.hasAllocator, false);
    const df = new TimecodeFormat('29.97');
    const frames = Array.from({length: 10000}, (_, i) => i * 7);
    for (let round = 0; round < 20; ++round) {
      const labels = df.labels(frames);
      df.frames(labels);
      df.frames([...labels.slice(0, 100), 'bad'], {errors: 'coerce'});
      df.framesOf(frames, 30000);
      for (let i = 0; i < 1000; ++i) {
        df.frame(df.label(i * 1000 + round));
        df.parts(i);
        df.timeOf(i).add(new Time(1, 3));
        assert.throws(() => df.frame('00:01:00;00'), ParseError);
        assert.throws(() => new Rate('29.97 df'), ParseError);
        const perf3 = ck.GAUGE_35MM_3PERF;
        perf3.frame(perf3.feetFrames(i * 7));
        perf3.frameOfParts(perf3.parts(-i));
        assert.throws(() => new Gauge('16mx'), ParseError);
        df.unpackWord(df.packWord(i, ck.wordFlags.BinaryGroup1));
        ck.parseWord(ck.wordText(i));
      }
      new TimecodeFormat('119.88df', {hours: 'run-on'}).label(2n ** 62n);
    }
    const after = ck.wasmMemory();
    assert.deepEqual(after, before);
  });
});
