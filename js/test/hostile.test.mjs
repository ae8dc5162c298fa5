// Hostile input through every export of the package (rates, times,
// formats, gauges and feet+frames, the time-address word, timebases and
// timestamps): strings with lone
// surrogates, NULs, newlines and hundreds of kilobytes; numbers that are
// NaN, infinite, -0, unsafe or fractional; BigInts beyond 64 bits; values
// of the wrong type. A seeded generator makes every run the same, and a
// fixed number of cases bounds it.
//
// Each call either returns or throws what the package documents: CKError
// (ParseError, OverflowError) for what the library refuses, RangeError for
// a number or an option outside what the call takes, TypeError for a
// value of the wrong type. After each call the module's memory is as it
// was (its size, the stack pointer, no allocator) and the package still
// labels and reads correctly.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {loadPackage} from './support.mjs';

const ck = await loadPackage();
const {Rate, Time, TimecodeFormat, Gauge, Timebase, Timestamp, CKError,
       ParseError, OverflowError, codes} = ck;

const CASES = 400;
const baseline = ck.wasmMemory();
const TEXT_BYTES = baseline.textBytes;
const knownCodes = new Set(Object.values(codes));
const encoder = new TextEncoder();

// mulberry32: a small generator whose sequence a seed fixes.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (t ^ (t >>> 14)) >>> 0;
  };
  const below = (n) => next() % n;
  const pick = (items) => items[below(items.length)];
  return {next, below, pick, chance: (n) => below(n) === 0};
}

function seedOf(name) {
  let hash = 2166136261;
  for (let i = 0; i < name.length; ++i) {
    hash = Math.imul(hash ^ name.charCodeAt(i), 16777619);
  }
  return hash >>> 0;
}

// --- Hostile values ------------------------------------------------------
const PIECES = [
  '0', '1', '2', '5', '9', '00', '23', '59', '60', '99', '29.97', '30000',
  '1001', ':', ':', ';', ';', '.', ',', '/', '-', '+', 'df', 'ndf', 'DF',
  ' ', '\t', '\n', '\r', '\0', '\ud800', '\udfff', '\ud83d\ude00', '\u00e9',
  '\u2212', '\ufeff', '\u0661', '\uff19', 'e', 'x', 'NaN', 'Infinity',
  '0x1f', '1e3', '9'.repeat(20), '0'.repeat(30),
];

const SPECIAL_STRINGS = [
  '', ' ', '\0', '\n', '\ud800', '\udc00', '\ud800\ud800', '-', '+', ';',
  '00:00:00;00', '-00:00:00;00', '00:01:00;00', '23:59:59;29',
  '24:00:00;00', '85487080013854:22:15;29', '85487080013854:22:15;30',
  '2562047788015215:30:07:00', '9223372036854775807', '29.97', '29.97df',
  '119.88DF', '30000/1001', '30000/0', '0/0', '1/4294967296',
  '29.123456789', '999.999999999', '99999999999', '1001/30000',
  '0.3333333333', '4294967295', '-2147483648', '2147483648',
];

function hugeString(rng) {
  const unit = rng.pick(['0', '9', 'x', '\ud800', '\u00e9', '\ud83d\ude00',
                         '0:', '\0', '\n']);
  const bytes = rng.pick([TEXT_BYTES - 1, TEXT_BYTES, TEXT_BYTES + 1,
                          2 * TEXT_BYTES, 300000]);
  const text = unit.repeat(Math.ceil(bytes / encoder.encode(unit).length));
  return rng.chance(2) ? text : `${text.slice(0, -12)}01:00:00;00`;
}

// A label of any frame in one of a few formats, often with one piece
// changed, put in or taken out: text near the labels that read.
const LABELLERS = ['29.97', '119.88ndf', '25', '1'].map(
    (rate) => new TimecodeFormat(rate, {hours: 'run-on'}));
function labelish(rng) {
  const frame = BigInt.asIntN(64, hostileBigInt(rng));
  let text;
  try {
    text = rng.pick(LABELLERS).label(frame);
  } catch {
    text = '00:00:00:00';
  }
  if (rng.chance(2)) return text;
  const at = rng.below(text.length + 1);
  const cut = rng.below(3);
  return text.slice(0, at) + (cut === 2 ? '' : rng.pick(PIECES)) +
      text.slice(at + (cut === 0 ? 0 : 1));
}

function hostileString(rng, huge = 60) {
  if (rng.chance(huge)) return hugeString(rng);
  if (rng.chance(5)) return rng.pick(SPECIAL_STRINGS);
  if (rng.chance(3)) return labelish(rng);
  let text = '';
  const pieces = rng.below(12);
  for (let i = 0; i < pieces; ++i) text += rng.pick(PIECES);
  return text;
}

const SPECIAL_NUMBERS = [
  NaN, Infinity, -Infinity, -0, 0, 1, -1, 0.5, -1.5, 29.97, 30000 / 1001,
  2 ** 31 - 1, 2 ** 31, -(2 ** 31), -(2 ** 31) - 1, 2 ** 32 - 1, 2 ** 32,
  2 ** 53 - 1, 2 ** 53, -(2 ** 53) + 1, -(2 ** 53), 2 ** 63, -(2 ** 63),
  2 ** 64, Number.MAX_VALUE, -Number.MAX_VALUE, Number.MIN_VALUE,
  Number.EPSILON, 1e-300, 1966080, 1964114, 1000, 1001, 120000,
];

function hostileNumber(rng) {
  if (rng.chance(2)) return rng.pick(SPECIAL_NUMBERS);
  const magnitude = 2 ** rng.below(70);
  const sign = rng.chance(2) ? -1 : 1;
  const whole = rng.chance(3);
  const value = magnitude * (whole ? 1 : rng.next() / 2 ** 32) +
      (rng.below(5) - 2);
  return sign * (whole ? Math.floor(value) : value);
}

const SPECIAL_BIGINTS = [
  0n, 1n, -1n, 25n, 2n ** 53n, 2n ** 62n, 2n ** 63n - 1n, -(2n ** 63n) + 1n,
  -(2n ** 63n), 2n ** 63n, -(2n ** 63n) - 1n, 2n ** 64n, 2n ** 64n + 25n,
  2n ** 200n, -(2n ** 1000n),
];

function hostileBigInt(rng) {
  if (rng.chance(2)) return rng.pick(SPECIAL_BIGINTS);
  const bits = BigInt(rng.below(80));
  const value = (BigInt(rng.next()) << 32n | BigInt(rng.next())) %
      (1n << bits || 1n);
  return rng.chance(2) ? -value : value;
}

function otherValue(rng) {
  return rng.pick([undefined, null, true, false, {}, [], [1], Symbol('x'),
                   () => 1, new Date(0), {value: 1, scale: 2}, /x/]);
}

const KINDS = ['string', 'number', 'bigint', 'other'];
function hostile(rng, kind) {
  switch (kind) {
    case 'string': return hostileString(rng);
    case 'number': return hostileNumber(rng);
    case 'bigint': return hostileBigInt(rng);
    default: return otherValue(rng);
  }
}
const kindOf = (value) => typeof value === 'string' || typeof value ===
    'number' || typeof value === 'bigint' ? typeof value : 'other';

// --- What a call may throw -----------------------------------------------
// Messages of the engine itself: a RangeError or TypeError with one of
// these is a bug of the package when the arguments had the right types.
const ENGINE_MESSAGES = new RegExp(
    'Maximum call stack|Invalid (array|string|typed array) length|too big|' +
    'Cannot (read|convert|destructure|mix)|is not (a function|iterable|' +
    'defined|a constructor)|of (undefined|null)');

// Checks what a call threw: one of allowed, and well formed.
function checkThrown(error, allowed, wrongType, what) {
  if (error instanceof CKError) {
    assert.ok(allowed.some((kind) => error instanceof kind),
              `${what}: ${error.name} ${error.message}`);
    assert.ok(knownCodes.has(error.code), `${what}: code ${error.code}`);
    assert.match(error.codeName, /^(CK|FR)_Err/, what);
    if (error instanceof OverflowError) {
      assert.ok(error.code === codes.Overflow ||
                error.code === codes.OutOfRange ||
                error.code === codes.TimestampRange,
                `${what}: ${error.message}`);
    }
    if (error instanceof ParseError) checkParseError(error, what);
    return;
  }
  if (wrongType && error instanceof TypeError) return;
  assert.ok(error instanceof RangeError || error instanceof TypeError,
            `${what}: ${error?.name}: ${error?.message}`);
  assert.ok(allowed.includes(error.constructor),
            `${what}: ${error.name}: ${error.message}`);
  assert.doesNotMatch(error.message, ENGINE_MESSAGES, what);
}

// A ParseError's place: offset within the text (or at the package's text
// limit), index the first character starting at or after it.
function checkParseError(error, what) {
  const bytes = encoder.encode(error.input).length;
  const {offset, index, input} = error;
  assert.ok(Number.isInteger(offset) && offset >= 0 &&
                offset <= Math.max(bytes, TEXT_BYTES),
            `${what}: offset ${offset} of ${bytes} bytes`);
  if (offset <= bytes) {
    assert.ok(encoder.encode(input.slice(0, index)).length >= offset,
              `${what}: index ${index} before offset ${offset}`);
    if (index > 0) {
      const pair = /[\ud800-\udbff][\udc00-\udfff]$/.test(
          input.slice(0, index));
      assert.ok(encoder.encode(input.slice(0, index - (pair ? 2 : 1)))
                        .length < offset,
                `${what}: index ${index} after offset ${offset}`);
    }
  }
}

// The state every call must leave: the module's memory as it was, and a
// package that still labels and reads.
const probe = new TimecodeFormat('29.97');
function checkState(what) {
  assert.deepEqual(ck.wasmMemory(), baseline, `${what}: memory`);
  assert.equal(probe.label(1800), '00:01:00;02', `${what}: label`);
  assert.equal(probe.frame('00:10:00;00'), 17982, `${what}: frame`);
  assert.deepEqual(Array.from(probe.frames(['00:00:01;00', 'x'],
                                           {errors: 'coerce'}).codes),
                   [0, codes.ParseMalformed], `${what}: frames`);
}

// Runs call(args) for CASES random argument lists. args(rng) returns the
// arguments; allowed(args) the error classes a call with them may throw,
// or null when a value of the wrong type is among them (TypeError, and
// whatever the other arguments allow); check(result, args) looks at what
// a call returned.
function property(name, {args, allowed, call, check = () => {}}) {
  test(name, () => {
    const rng = generator(seedOf(name));
    for (let i = 0; i < CASES; ++i) {
      const values = args(rng);
      const what = `${name} #${i} (${show(values)})`;
      const kinds = allowed(values);
      let result;
      let threw = null;
      try {
        result = call(...values);
      } catch (error) {
        threw = error;
      }
      if (threw !== null) {
        checkThrown(threw, kinds.classes, kinds.wrongType, what);
      } else {
        check(result, values, what);
      }
      checkState(what);
    }
  });
}

function show(values) {
  return values.map((value) => {
    if (typeof value === 'bigint') return `${value}n`;
    if (typeof value === 'symbol') return 'Symbol';
    if (typeof value === 'string') {
      return value.length > 40 ? `${JSON.stringify(value.slice(0, 20))}...(${
          value.length})` : JSON.stringify(value);
    }
    if (typeof value === 'number') return Object.is(value, -0) ? '-0' :
                                                                 `${value}`;
    if (Array.isArray(value) || ArrayBuffer.isView(value)) {
      return `[${value.length} items]`;
    }
    try {
      return JSON.stringify(value) ?? String(value);
    } catch {
      return typeof value;
    }
  }).join(', ');
}

// Allowed errors by the kinds of the arguments: for each position (null
// for one the test fixes), a map from each kind the position takes to the
// error classes a value of that kind may cause. A kind not in the map is
// a wrong type, and so may be 'other' (objects, undefined, symbols...)
// even where some objects are taken, as { value, scale } is for a time.
function byKinds(...positions) {
  return (values) => {
    const classes = new Set();
    let wrongType = false;
    positions.forEach((byKind, i) => {
      if (byKind === null) return;
      const kind = kindOf(values[i]);
      if (byKind[kind] === undefined || kind === 'other') wrongType = true;
      for (const c of byKind[kind] ?? []) classes.add(c);
    });
    if (wrongType) classes.add(TypeError);
    return {classes: [...classes], wrongType};
  };
}

const ANY_KIND = (rng) => hostile(rng, rng.pick(KINDS));
const NUMERIC = {number: [CKError, RangeError], bigint: [CKError, RangeError]};
const NOT_A_RATE = 'write 25, 29.97, 29.97df or 30000/1001';

// A Rate from text says it is no rate, in the words every face uses.
function checkRateText(error, text) {
  if (!(error instanceof ParseError) || error.input !== text) return;
  if (error.code === codes.ParseEmpty || error.code === codes.ParseMalformed) {
    assert.equal(error.message,
                 `not a frame rate at byte ${error.offset}: ${NOT_A_RATE}`);
  }
  if (error.code === codes.ParseTooLarge && error.offset !== TEXT_BYTES) {
    assert.equal(error.message, 'a rate\'s numerator or denominator is ' +
                                    `beyond 32 bits (at byte ${error.offset})`);
  }
}

describe('hostile input: rates and times', () => {
  property('new Rate(value)', {
    args: (rng) => [ANY_KIND(rng)],
    allowed: byKinds({string: [ParseError], ...NUMERIC}),
    call: (value) => {
      try {
        return new Rate(value);
      } catch (error) {
        checkRateText(error, value);
        throw error;
      }
    },
    check: (rate) => {
      assert.ok(rate.num >= 1 && rate.den >= 1 && rate.fps >= 1 &&
                rate.fps <= 1000, `${rate}`);
    },
  });

  property('new Rate(num, den)', {
    args: (rng) => [hostile(rng, rng.pick(['number', 'bigint', 'other'])),
                    hostile(rng, rng.pick(['number', 'bigint', 'other']))],
    allowed: byKinds(NUMERIC, NUMERIC),
    call: (num, den) => new Rate(num, den),
    check: (rate, [num, den]) => {
      // Exact: num / den in lowest terms.
      assert.equal(BigInt(rate.num) * BigInt(den ?? 1),
                   BigInt(num) * BigInt(rate.den));
    },
  });

  // A tolerance the library refuses (NaN, negative) is a RangeError with
  // the code OutOfRange; an fps it refuses is a CKError.
  property('Rate.fromDouble(fps, tolerance)', {
    args: (rng) => [hostile(rng, rng.pick(KINDS)),
                    hostile(rng, rng.chance(4) ? 'other' : 'number')],
    allowed: byKinds({number: [CKError]}, {number: [RangeError]}),
    call: (fps, tolerance) => {
      try {
        return Rate.fromDouble(fps, tolerance);
      } catch (error) {
        const badTolerance = typeof tolerance === 'number' &&
            !(tolerance >= 0) && typeof fps === 'number';
        if (error instanceof RangeError || badTolerance) {
          assert.ok(error instanceof RangeError && badTolerance &&
                        error.code === codes.OutOfRange,
                    `${fps}, ${tolerance}: ${error}`);
        }
        throw error;
      }
    },
    check: (result) => assert.ok(result.rate instanceof Rate &&
                                 ['exact', 'snapped', 'as-is'].includes(
                                     result.match)),
  });

  property('Rate.fromFixed(value)', {
    args: (rng) => [ANY_KIND(rng)],
    allowed: byKinds({number: [CKError, RangeError]}),
    call: (value) => Rate.fromFixed(value),
  });

  property('new Time(value, scale)', {
    args: (rng) => [ANY_KIND(rng), ANY_KIND(rng)],
    allowed: byKinds({number: [RangeError]}, {number: [RangeError]}),
    call: (value, scale) => new Time(value, scale),
  });

  property('Time.parse(text)', {
    args: (rng) => [rng.chance(10) ? otherValue(rng) : hostileString(rng)],
    allowed: byKinds({string: [ParseError]}),
    call: (text) => Time.parse(text),
    check: (time, [text]) => {
      // Exact: the text's number is value / scale.
      assert.ok(Number.isInteger(time.value) && time.scale >= 1, text);
    },
  });

  const TIME_LIKE = {
    string: [ParseError], number: [CKError, RangeError],
    other: [RangeError],  // { value, scale } out of range
  };
  property('Time.from(value)', {
    args: (rng) => [ANY_KIND(rng)],
    allowed: byKinds(TIME_LIKE),
    call: (value) => Time.from(value),
  });

  property('Time.fromSeconds(seconds)', {
    args: (rng) => [ANY_KIND(rng)],
    allowed: byKinds({number: [CKError, RangeError]}),
    call: (seconds) => Time.fromSeconds(seconds),
  });

  const operations = ['add', 'sub', 'mul', 'div', 'compare', 'equals'];
  property('Time arithmetic with any operand', {
    args: (rng) => [rng.pick(operations),
                    new Time(rng.next() | 0, rng.below(2 ** 31) + 1),
                    ANY_KIND(rng)],
    allowed: byKinds(null, null, {
      string: [ParseError, CKError], number: [CKError, RangeError],
      other: [CKError, RangeError],
    }),
    call: (operation, time, other) => time[operation](other),
  });
});

// Formats with each option: drop-frame, run-on hours, no negatives, three
// frame digits, all semicolons, 1 fps (the longest hours).
const FORMATS = [
  new TimecodeFormat('29.97'),
  new TimecodeFormat('29.97', {hours: 'run-on'}),
  TimecodeFormat.duration('119.88'),
  new TimecodeFormat('25', {negative: false}),
  new TimecodeFormat('1', {hours: 'run-on'}),
  new TimecodeFormat('59.94', {allSemicolons: true}),
  new TimecodeFormat('23.976', {hours: 'run-on', negative: false}),
];
const ROUNDINGS = [...ck.roundings, 'up', '', 'FLOOR'];

function hostileFrame(rng) {
  return hostile(rng, rng.chance(20) ? rng.pick(['string', 'other']) :
                                       rng.pick(['number', 'bigint']));
}

function hostileParts(rng) {
  if (rng.chance(20)) return otherValue(rng);
  const field = () => (rng.chance(30) ? hostile(rng, rng.pick(KINDS)) :
                       rng.chance(2) ? hostileNumber(rng) : rng.below(70));
  const parts = {};
  for (const name of ['hours', 'minutes', 'seconds', 'frames']) {
    if (!rng.chance(4)) parts[name] = field();
  }
  if (rng.chance(3)) parts.hours = hostileBigInt(rng);
  if (rng.chance(2)) parts.negative = rng.pick([true, false, 1, '', null]);
  return parts;
}

// Whether parts holds only numbers where numbers go.
function partsKind(parts) {
  if (parts === null || typeof parts !== 'object') return 'other';
  const {hours = 0, minutes = 0, seconds = 0, frames = 0} = parts;
  const hoursOk = typeof hours === 'number' || typeof hours === 'bigint';
  return hoursOk && [minutes, seconds, frames].every(
      (v) => typeof v === 'number') ? 'parts' : 'other';
}

function hostileArray(rng, element) {
  const length = rng.chance(15) ? 4096 + rng.below(200) : rng.below(12);
  const items = Array.from({length}, () => element(rng));
  return items;
}

describe('hostile input: formats', () => {
  property('new TimecodeFormat(rate, options)', {
    args: (rng) => [ANY_KIND(rng), rng.pick([
      undefined, {}, {drop: true}, {drop: false}, {hours: 'run-on'},
      {hours: hostileString(rng)}, {negative: false, allSemicolons: true},
      {drop: null, hours: 'wrap'}, null, 5, 'x',
    ])],
    allowed: (values) => {
      const {classes, wrongType} =
          byKinds({string: [ParseError, CKError], ...NUMERIC})(values);
      // Hours that are no choice; options that are no object.
      const options = values[1];
      return {
        classes: [...classes, RangeError],
        wrongType: wrongType || (options !== undefined &&
                                 (options === null ||
                                  typeof options !== 'object')),
      };
    },
    call: (rate, options) => {
      const format = new TimecodeFormat(rate, options);
      // The format labels and reads its own labels.
      assert.equal(format.frame(format.label(1234)), 1234);
      return format;
    },
  });

  for (const [n, format] of FORMATS.entries()) {
    const name = `${format.rate}${format.dropFrame ? ' DF' : ''} (${n})`;

    property(`${name}: label, parts and timeOf of any frame`, {
      args: (rng) => [rng.pick(['label', 'parts', 'timeOf']),
                      hostileFrame(rng)],
      allowed: byKinds(null, NUMERIC),
      call: (operation, frame) => [format[operation](frame), frame],
      check: ([result, frame], [operation]) => {
        if (operation === 'label') {
          // The label reads back to the frame, modulo the day when hours
          // wrap.
          const back = format.frame(result, {bigint: true});
          const day = BigInt(format.framesPerDay);
          const f = BigInt(frame);
          assert.ok(back === f || (format.options.hours === 'wrap' &&
                                   (back - f) % day === 0n),
                    `${frame} ${result} ${back}`);
        }
      },
    });

    property(`${name}: frame of any text`, {
      args: (rng) => [rng.chance(15) ? otherValue(rng) : hostileString(rng),
                      rng.pick([undefined, {bigint: true},
                                {bigint: false}])],
      allowed: (values) => {
        const bigint = values[1]?.bigint === true;
        return byKinds({string: bigint ? [ParseError] :
                                         [ParseError, RangeError]},
                       null)(values);
      },
      call: (text, options) => format.frame(text, options),
      check: (frame, [text, options]) => {
        // A frame read is one the format labels (the label it has may be
        // written differently: leading zeros, a sign on zero).
        const again = format.frame(format.label(frame), options);
        assert.equal(again, frame, JSON.stringify(text));
      },
    });

    property(`${name}: frames of any texts, coerced, agree with frame`, {
      args: (rng) => [hostileArray(rng, (r) => hostileString(r, 400)),
                      rng.chance(2)],
      allowed: () => ({classes: [], wrongType: false}),
      call: (texts, bigint) => format.frames(texts, {errors: 'coerce',
                                                    bigint}),
      check: (result, [texts, bigint]) => {
        assert.equal(result.frames.length, texts.length);
        for (let i = 0; i < texts.length; ++i) {
          const code = result.codes[i];
          let scalar;
          try {
            scalar = format.frame(texts[i], {bigint});
          } catch (error) {
            scalar = error;
          }
          if (code === 0) {
            assert.equal(result.frames[i], scalar, `row ${i}`);
            continue;
          }
          // A row that did not read has the one frame no label names.
          if (bigint) {
            assert.equal(result.frames[i], ck.NO_FRAME, `row ${i}`);
          } else {
            assert.ok(Number.isNaN(result.frames[i]), `row ${i}`);
          }
          if (scalar instanceof RangeError) {
            // A frame a number cannot hold: too large, at the start.
            assert.ok(!bigint);
            assert.deepEqual([code, result.offsets[i]],
                             [codes.ParseTooLarge, 0], `row ${i}`);
          } else {
            assert.ok(scalar instanceof ParseError, `row ${i}: ${scalar}`);
            assert.deepEqual([code, result.offsets[i]],
                             [scalar.code, scalar.offset], `row ${i}`);
          }
        }
      },
    });

    property(`${name}: frames of any values, raised`, {
      args: (rng) => [rng.chance(10) ? otherValue(rng) :
                          hostileArray(rng, (r) => r.chance(30) ?
                              otherValue(r) : hostileString(r, 400))],
      allowed: (values) => {
        const wrongType = !Array.isArray(values[0]) ||
            values[0].some((t) => typeof t !== 'string');
        return {classes: [ParseError, RangeError, TypeError], wrongType};
      },
      call: (texts) => format.frames(texts),
    });

    property(`${name}: labels of any frames agree with label`, {
      args: (rng) => {
        const shape = rng.below(4);
        if (shape === 0) {
          return [Float64Array.from(hostileArray(rng, hostileNumber))];
        }
        if (shape === 1) {
          return [BigInt64Array.from(hostileArray(rng, hostileBigInt),
                                     (b) => BigInt.asIntN(64, b))];
        }
        return [hostileArray(rng, hostileFrame)];
      },
      allowed: (values) => {
        const wrongType = Array.from(values[0]).some(
            (f) => typeof f !== 'number' && typeof f !== 'bigint');
        return {classes: [CKError, RangeError, TypeError], wrongType};
      },
      call: (frames) => {
        let labels;
        try {
          labels = format.labels(frames);
        } catch (error) {
          // The scalar call fails for the row named, and the text call
          // alike.
          if (error.row !== undefined) {
            assert.throws(() => format.label(frames[error.row]),
                          (e) => e.code === error.code);
          }
          assert.throws(() => format.labelsText(frames),
                        (e) => e.constructor === error.constructor);
          throw error;
        }
        return labels;
      },
      check: (labels, [frames]) => {
        assert.deepEqual(labels, Array.from(frames, (f) => format.label(f)));
        assert.equal(format.labelsText(frames),
                     labels.map((l) => `${l}\n`).join(''));
      },
    });

    property(`${name}: frameOfParts, nextParts, previousParts`, {
      args: (rng) => [rng.pick(['frameOfParts', 'nextParts',
                                'previousParts']),
                      hostileParts(rng), rng.chance(2)],
      allowed: (values) => {
        const wrongType = partsKind(values[1]) === 'other';
        return {classes: [CKError, RangeError, TypeError], wrongType};
      },
      call: (operation, parts, bigint) =>
          format[operation](parts, {bigint}),
      check: (result, [operation]) => {
        if (operation !== 'frameOfParts') {
          // A label the format has, or one drop-frame skips.
          assert.ok(Number.isSafeInteger(result.hours) && result.hours >= 0);
        }
      },
    });

    property(`${name}: frameOf and framesOf any time`, {
      args: (rng) => [ANY_KIND(rng), rng.pick(ROUNDINGS),
                      hostileArray(rng, hostileNumber), ANY_KIND(rng)],
      // Besides the time's errors: a rounding that is none, values that
      // are no 32-bit whole numbers, a scale out of range.
      allowed: (values) => {
        const {classes, wrongType} = byKinds(
            {string: [ParseError, CKError], number: [CKError],
             other: [CKError]},
            null, null, {number: [RangeError]})(values);
        return {classes: [...classes, CKError, RangeError], wrongType};
      },
      call: (time, rounding, values, scale) => {
        let first;
        try {
          first = format.frameOf(time, rounding);
        } catch (error) {
          first = error;
        }
        const all = format.framesOf(values, scale, rounding);
        if (first instanceof Error) throw first;
        return [first, all];
      },
      check: ([frame, all], [, , values, scale]) => {
        assert.ok(Number.isSafeInteger(frame));
        assert.equal(all.length, values.length);
        assert.ok(Number.isInteger(scale));
      },
    });
  }
});

// Gauges at the edges: whole and fractional, the fewest and the most
// frames a foot.
const GAUGES = [
  ck.GAUGE_35MM_4PERF, ck.GAUGE_35MM_3PERF, ck.GAUGE_65MM_5PERF,
  new Gauge(1), new Gauge(1000000), new Gauge(1000000, 999999),
];

function hostileFeetParts(rng) {
  if (rng.chance(20)) return otherValue(rng);
  const parts = {};
  if (!rng.chance(4)) {
    parts.feet = rng.chance(3) ? hostileBigInt(rng) :
        rng.chance(2) ? hostileNumber(rng) : rng.below(5000);
  }
  if (!rng.chance(4)) {
    parts.frames = rng.chance(30) ? hostile(rng, rng.pick(KINDS)) :
        rng.chance(2) ? hostileNumber(rng) : rng.below(70);
  }
  if (rng.chance(2)) parts.negative = rng.pick([true, false, 1, '', null]);
  return parts;
}

describe('hostile input: gauges and feet+frames', () => {
  property('new Gauge(value)', {
    args: (rng) => [rng.chance(3) ? rng.pick(['35mm', '16MM', '64/3',
                                              '65mm-8perf', '1000000/1'])
                                  : ANY_KIND(rng)],
    allowed: byKinds({string: [ParseError], ...NUMERIC}),
    call: (value) => new Gauge(value),
    check: (gauge) => {
      assert.ok(gauge.den >= 1 && gauge.num >= gauge.den &&
                gauge.num <= 1000000, `${gauge}`);
      assert.ok(new Gauge(gauge.text).equals(gauge), `${gauge}`);
    },
  });

  property('new Gauge(num, den)', {
    args: (rng) => [hostile(rng, rng.pick(['number', 'bigint', 'other'])),
                    hostile(rng, rng.pick(['number', 'bigint', 'other']))],
    allowed: byKinds(NUMERIC, NUMERIC),
    call: (num, den) => new Gauge(num, den),
    check: (gauge, [num, den]) => {
      // Exact: num / den in lowest terms.
      assert.equal(BigInt(gauge.num) * BigInt(den ?? 1),
                   BigInt(num) * BigInt(gauge.den));
    },
  });

  for (const gauge of GAUGES) {
    const name = `gauge ${gauge.num}/${gauge.den}`;

    property(`${name}: feetFrames, parts, footStart, footLength`, {
      args: (rng) => [rng.pick(['feetFrames', 'parts', 'footStart',
                                'footLength']),
                      hostileFrame(rng), rng.chance(2)],
      allowed: byKinds(null, NUMERIC, null),
      call: (operation, value, bigint) =>
          gauge[operation](value, {bigint}),
      check: (result, [operation, value, bigint]) => {
        const frame = BigInt(value);
        if (operation === 'feetFrames') {
          assert.equal(gauge.frame(result, {bigint: true}), frame, result);
        } else if (operation === 'parts') {
          assert.equal(gauge.frameOfParts(result, {bigint: true}), frame);
          assert.equal(typeof result.feet, bigint ? 'bigint' : 'number');
        } else if (operation === 'footStart') {
          // Foot value starts at floor(value * num / den).
          const exact = frame * BigInt(gauge.num);
          const den = BigInt(gauge.den);
          const floor = exact / den - (exact % den < 0n ? 1n : 0n);
          assert.equal(BigInt(result), floor);
        } else {
          assert.ok(result >= Math.floor(gauge.num / gauge.den) &&
                    result <= Math.ceil(gauge.num / gauge.den), `${result}`);
        }
      },
    });

    property(`${name}: frame of any text`, {
      args: (rng) => [rng.chance(15) ? otherValue(rng) :
                          rng.chance(3) ? feetish(rng, gauge) :
                                          hostileString(rng),
                      rng.pick([undefined, {bigint: true}, {bigint: false}])],
      allowed: (values) => byKinds(
          {string: values[1]?.bigint === true ? [ParseError] :
                                                [ParseError, RangeError]},
          null)(values),
      call: (text, options) => gauge.frame(text, options),
      check: (frame, [text]) => {
        // A frame read has feet+frames that read back to it.
        assert.equal(gauge.frame(gauge.feetFrames(frame), {bigint: true}),
                     BigInt(frame), JSON.stringify(text));
      },
    });

    property(`${name}: frameOfParts of any parts`, {
      args: (rng) => [hostileFeetParts(rng), rng.chance(2)],
      allowed: ([parts]) => {
        const ok = parts !== null && typeof parts === 'object' &&
            ['number', 'bigint'].includes(typeof (parts.feet ?? 0)) &&
            typeof (parts.frames ?? 0) === 'number';
        return {classes: [CKError, RangeError, TypeError], wrongType: !ok};
      },
      call: (parts, bigint) => gauge.frameOfParts(parts, {bigint}),
      check: (frame, [parts]) => {
        // The parts are the frame's own, but for the sign of 0.
        const back = gauge.parts(frame, {bigint: true});
        assert.equal(back.feet, BigInt(parts.feet ?? 0));
        assert.ok(back.frames === (parts.frames ?? 0), `${back.frames}`);
      },
    });
  }
});

// Feet+frames text of a frame under gauge, often with one piece changed.
function feetish(rng, gauge) {
  const frame = BigInt.asIntN(64, hostileBigInt(rng));
  let text;
  try {
    text = gauge.feetFrames(frame);
  } catch {
    text = '0000+00';
  }
  if (rng.chance(2)) return text;
  const at = rng.below(text.length + 1);
  return text.slice(0, at) + rng.pick(PIECES) + text.slice(at + rng.below(2));
}

// Formats with a word at every kind of rate: the flags at 25 fps have
// places of their own, and above 30 fps frames go in pairs; above 60 fps
// there is no word.
const WORD_FORMATS = [
  new TimecodeFormat('29.97'), new TimecodeFormat('25'),
  new TimecodeFormat('59.94'), new TimecodeFormat('50', {hours: 'run-on'}),
  new TimecodeFormat('24', {negative: false}),
  new TimecodeFormat('30', {hours: 'run-on'}), new TimecodeFormat('119.88'),
];
const WORD_FLAG_VALUES = [...Object.values(ck.wordFlags), 0, 0x1f, 0x20,
                          2 ** 32 - 1];

function hostileFlags(rng) {
  if (rng.chance(10)) return hostile(rng, rng.pick(KINDS));
  if (rng.chance(3)) return rng.pick(WORD_FLAG_VALUES);
  return rng.below(0x20);
}

// A word: often one a format packs, with a bit changed or not.
function hostileWord(rng, format) {
  if (rng.chance(10)) return hostile(rng, rng.pick(KINDS));
  if (rng.chance(3)) return rng.next();
  let word = 0x00000000;
  try {
    word = format.packWord(rng.below(format.framesPerDay), rng.below(0x10));
  } catch {
    // no word at this rate
  }
  return rng.chance(2) ? word : (word ^ (1 << rng.below(32))) >>> 0;
}

describe('hostile input: the time-address word', () => {
  for (const format of WORD_FORMATS) {
    const name = `${format.rate}${format.dropFrame ? ' DF' : ''} ${
        format.options.hours}`;

    property(`${name}: packWord of any frame and flags`, {
      args: (rng) => [hostileFrame(rng), hostileFlags(rng)],
      allowed: byKinds(NUMERIC, {number: [CKError, RangeError]}),
      call: (frame, flags) => format.packWord(frame, flags),
      check: (word, [frame, flags]) => {
        // The word names the frame's label, and carries the flags.
        const held = format.unpackWord(word);
        // undefined is no flags, the default.
        assert.ok(held.flags === (flags ?? 0), `${held.flags} ${flags}`);
        assert.equal(format.label(held.frame), format.label(frame));
        assert.ok(ck.parseWord(ck.wordText(word)) === word);
      },
    });

    property(`${name}: packWordParts of any parts and flags`, {
      args: (rng) => [hostileParts(rng), hostileFlags(rng)],
      allowed: (values) => {
        const wrongType = partsKind(values[0]) === 'other' ||
            typeof values[1] !== 'number';
        return {classes: [CKError, RangeError, TypeError], wrongType};
      },
      call: (parts, flags) => format.packWordParts(parts, flags),
      check: (word, [parts]) => {
        assert.equal(word, format.packWord(format.frameOfParts(parts),
                                           format.unpackWord(word).flags));
      },
    });

    property(`${name}: unpackWord of any word`, {
      args: (rng) => [hostileWord(rng, format)],
      allowed: byKinds({number: [CKError, RangeError]}),
      call: (word) => format.unpackWord(word),
      check: (held, [word]) => {
        // A word that unpacks packs back to itself.
        assert.ok(format.packWord(held.frame, held.flags) === word);
        assert.deepEqual(format.parts(held.frame), held.parts);
      },
    });
  }

  property('wordText of any value', {
    args: (rng) => [rng.chance(2) ? rng.next() : ANY_KIND(rng)],
    allowed: byKinds({number: [RangeError]}),
    call: (word) => ck.wordText(word),
    check: (text, [word]) => {
      assert.match(text, /^0x[0-9A-F]{8}$/);
      // -0 is the word 0.
      assert.ok(ck.parseWord(text) === word, text);
    },
  });

  property('parseWord of any text', {
    args: (rng) => [rng.chance(10) ? otherValue(rng) :
                        rng.chance(3) ? `0x${rng.next().toString(16)}` :
                                        hostileString(rng)],
    allowed: byKinds({string: [ParseError]}),
    call: (text) => ck.parseWord(text),
    check: (word, [text]) => {
      assert.ok(Number.isInteger(word) && word >= 0 && word < 2 ** 32, text);
      assert.equal(ck.parseWord(ck.wordText(word)), word);
    },
  });
});

// Timebases at the edges, and timestamps of hostile ticks over them.
const TIMEBASES = [
  ck.TIMEBASE_90K, ck.TIMEBASE_NS, ck.TIMEBASE_29_97, ck.TIMEBASE_FLICK,
  new Timebase('4294967295/1'), new Timebase('1/4294967295'),
  new Timebase('2/180000'),
];
const TIMEBASE_TEXTS = ['1/90000', '1001/30000', '0/1', '1/0', '1/4294967296',
                        '4294967295/4294967295', '1/', '/1', ' 1/25', '1/25 ',
                        '-1/25', '1.5/2', '01/090000'];
const RATES = ['23.976', '29.97', '25', '1000', '1', '30000/1001'].map(
    (text) => new Rate(text));

function hostileTimebase(rng) {
  if (rng.chance(10)) return hostile(rng, rng.pick(KINDS));
  if (rng.chance(4)) {
    return rng.chance(2) ? rng.pick(TIMEBASE_TEXTS) : hostileString(rng);
  }
  return rng.pick(TIMEBASES);
}
const timebaseKind = (value) => value instanceof Timebase ? 'timebase' :
                                                           kindOf(value);

function hostileTicks(rng) {
  return hostile(rng, rng.chance(20) ? rng.pick(['string', 'other']) :
                                       rng.pick(['number', 'bigint']));
}

function hostileTimestamp(rng) {
  if (rng.chance(15)) return hostile(rng, rng.pick(KINDS));
  return new Timestamp(BigInt.asIntN(64, hostileBigInt(rng)),
                       rng.pick(TIMEBASES));
}

// Allowed errors for a timebase argument: a text may not read; a
// Timebase is always taken.
const TIMEBASE_ARG = {string: [ParseError], timebase: []};
function byArgs(...positions) {
  return (values) => {
    const classes = new Set();
    let wrongType = false;
    positions.forEach((position, i) => {
      if (position === null || position[1] === null) return;
      const [kindOfValue, byKind] = position;
      const kind = kindOfValue(values[i]);
      if (byKind[kind] === undefined || kind === 'other') wrongType = true;
      for (const c of byKind[kind] ?? []) classes.add(c);
    });
    if (wrongType) classes.add(TypeError);
    return {classes: [...classes], wrongType};
  };
}
const TIMESTAMP_ARG = [(v) => v instanceof Timestamp ? 'timestamp' :
                                                       kindOf(v),
                       {timestamp: []}];
const ROUNDING_ARG = [(v) => typeof v === 'string' ? 'string' : kindOf(v),
                      {string: [RangeError, CKError]}];

describe('hostile input: timebases and timestamps', () => {
  property('new Timebase(text)', {
    args: (rng) => [rng.chance(3) ? rng.pick(TIMEBASE_TEXTS) :
                        ANY_KIND(rng)],
    allowed: byKinds({string: [ParseError]}),
    call: (text) => new Timebase(text),
    check: (base, [text]) => {
      assert.ok(base.num >= 1 && base.den >= 1 && base.num < 2 ** 32 &&
                base.den < 2 ** 32, `${base}`);
      // The text reads back to the same terms.
      const again = new Timebase(`${base}`);
      assert.deepEqual([again.num, again.den], [base.num, base.den], text);
    },
  });

  property('new Timebase(num, den)', {
    args: (rng) => [hostile(rng, rng.pick(['number', 'bigint', 'other'])),
                    hostile(rng, rng.pick(['number', 'bigint', 'other']))],
    allowed: byKinds(NUMERIC, NUMERIC),
    call: (num, den) => new Timebase(num, den),
    check: (base, [num, den]) => {
      assert.equal(BigInt(base.num) * BigInt(den), BigInt(num) *
                   BigInt(base.den));
    },
  });

  property('Timebase.ofRate and Timebase.common', {
    args: (rng) => [ANY_KIND(rng), hostileTimebase(rng), hostileTimebase(rng)],
    allowed: (values) => {
      const rate = byKinds({string: [ParseError, CKError], ...NUMERIC})(
          values);
      const bases = byArgs([() => 'none', null],
                           [timebaseKind, TIMEBASE_ARG],
                           [timebaseKind, TIMEBASE_ARG])(values);
      return {
        classes: [...rate.classes, ...bases.classes, CKError],
        wrongType: rate.wrongType || bases.wrongType,
      };
    },
    call: (rate, a, b) => {
      let first = null;
      try {
        Timebase.ofRate(rate);
      } catch (error) {
        first = error;
      }
      const common = Timebase.common(a, b);
      if (first !== null) throw first;
      return common;
    },
    check: (common, [, a, b]) => {
      // Every tick of a and of b is a whole number of common's.
      for (const base of [Timebase.from(a), Timebase.from(b)]) {
        let ticks;
        try {
          ticks = new Timestamp(1, base).rescale(common, 'floor');
        } catch (error) {
          // One tick of base is more than 2^63 of common's.
          assert.ok(error instanceof OverflowError, `${error}`);
          continue;
        }
        assert.ok(ticks.equals(new Timestamp(1, base)), `${base} ${common}`);
      }
    },
  });

  property('new Timestamp(ticks, base)', {
    args: (rng) => [hostileTicks(rng), hostileTimebase(rng)],
    allowed: byArgs([kindOf, NUMERIC], [timebaseKind, TIMEBASE_ARG]),
    call: (ticks, base) => new Timestamp(ticks, base),
    check: (ts, [ticks]) => assert.equal(ts.ticks, BigInt(ticks)),
  });

  property('rescale, frame, secondsText and toTime of any timestamp', {
    args: (rng) => [hostileTimestamp(rng), hostileTimebase(rng),
                    rng.pick(ROUNDINGS), ANY_KIND(rng),
                    rng.chance(3) ? hostileNumber(rng) : rng.below(20) - 1],
    allowed: (values) => {
      const {classes, wrongType} = byArgs(
          [(v) => v instanceof Timestamp ? 'timestamp' : 'other',
           {timestamp: [OverflowError, CKError, RangeError]}],
          [timebaseKind, TIMEBASE_ARG], null,
          [kindOf, {string: [ParseError, CKError], ...NUMERIC}],
          [kindOf, {number: [RangeError]}])(values);
      return {classes: [...classes, RangeError, CKError], wrongType};
    },
    call: (ts, base, rounding, rate, decimals) => {
      const results = [];
      const errors = [];
      for (const step of [() => ts.rescale(base, rounding),
                          () => ts.frame(rate, rounding, {bigint: true}),
                          () => ts.secondsText(decimals),
                          () => ts.toTime()]) {
        try {
          results.push(step());
        } catch (error) {
          if (error instanceof TypeError && !(ts instanceof Timestamp)) {
            throw error;
          }
          errors.push(error);
          results.push(error);
        }
      }
      if (errors.length === results.length) throw errors[0];
      return results;
    },
    check: (results, [ts, , , , decimals]) => {
      const [rescaled, , text] = results;
      if (rescaled instanceof Timestamp) {
        assert.ok(rescaled.ticks >= -(2n ** 63n) &&
                  rescaled.ticks < 2n ** 63n);
      }
      if (typeof text === 'string' && !/\./.test(text) && !/\//.test(text)) {
        assert.ok(/^-?\d+$/.test(text), text);
      }
      if (typeof text === 'string') {
        // A text it writes reads back: the exact text to the same ticks; a
        // rounded one to ticks, or beyond 64 bits when rounding took it
        // past the end.
        try {
          const back = Timestamp.parseSeconds(text, ts.base, 'nearest');
          if (decimals === -1) assert.equal(back.ticks, ts.ticks, text);
        } catch (error) {
          assert.ok(error instanceof ParseError &&
                    error.code === codes.TimestampRange && decimals !== -1,
                    `${text}: ${error}`);
        }
      }
    },
  });

  property('add, sub and compare of any two', {
    args: (rng) => [rng.pick(['add', 'sub', 'compare', 'equals']),
                    hostileTimestamp(rng), hostileTimestamp(rng),
                    rng.chance(2) ? undefined : hostileTimebase(rng),
                    rng.pick(ROUNDINGS)],
    allowed: (values) => {
      const {classes, wrongType} = byArgs(
          [() => 'none', null],
          [(v) => v instanceof Timestamp ? 'timestamp' : 'other',
           {timestamp: []}],
          [(v) => v instanceof Timestamp ? 'timestamp' : kindOf(v),
           {timestamp: [], ...(values[0] === 'equals' ?
               {string: [], number: [], bigint: []} : {})}],
          [(v) => v === undefined ? 'absent' : timebaseKind(v),
           {...TIMEBASE_ARG, absent: []}], null)(values);
      return {classes: [...classes, OverflowError, CKError, RangeError],
              wrongType};
    },
    call: (operation, a, b, base, rounding) => {
      if (!(a instanceof Timestamp)) throw new TypeError('not a timestamp');
      return operation === 'compare' || operation === 'equals' ?
          a[operation](b) : a[operation](b, base, rounding);
    },
    check: (result, [operation, a, b]) => {
      if (operation === 'compare') assert.ok([-1, 0, 1].includes(result));
      if (operation === 'sub') {
        // a - b + b is a, where it fits.
        let back = null;
        try {
          back = result.add(b, a.base, 'nearest');
        } catch {
          // beyond 64 bits, or no common timebase
        }
        let common = null;
        try {
          common = Timebase.common(a.base, b.base);
        } catch {
          // none of 32-bit terms
        }
        if (back !== null && common !== null && result.base.equals(common)) {
          assert.ok(back.equals(a), `${a} ${b} ${result} ${back}`);
        }
      }
    },
  });

  property('Timestamp.parseSeconds and secondsTextToFrame of any text', {
    args: (rng) => [rng.chance(15) ? otherValue(rng) :
                        rng.chance(2) ? secondsish(rng) : hostileString(rng),
                    hostileTimebase(rng), rng.pick(ROUNDINGS),
                    rng.pick(RATES), rng.chance(2) ? undefined :
                                                    hostileTimebase(rng)],
    allowed: (values) => {
      const {classes, wrongType} = byArgs(
          [kindOf, {string: [ParseError]}], [timebaseKind, TIMEBASE_ARG],
          null, null,
          [(v) => v === undefined ? 'absent' : timebaseKind(v),
           {...TIMEBASE_ARG, absent: []}])(values);
      return {classes: [...classes, RangeError, CKError], wrongType};
    },
    call: (text, base, rounding, rate, printedFrom) => {
      let first = null;
      let ts;
      try {
        ts = Timestamp.parseSeconds(text, base, rounding);
      } catch (error) {
        first = error;
      }
      const frame = ck.secondsTextToFrame(text, rate,
                                          {rounding, printedFrom,
                                           bigint: true});
      if (first !== null) throw first;
      return [ts, frame];
    },
    check: ([ts, frame], [text, , rounding, rate]) => {
      assert.equal(typeof frame, 'bigint');
      // Read by floor, the text is the seconds of a frame at or after
      // the frame's start.
      if (rounding === 'floor') {
        const start = Timestamp.ofFrame(rate, frame, ts.base, 'floor');
        assert.ok(start.compare(ts) <= 0, `${text} ${frame}`);
      }
    },
  });

  property('frameToFrame and Timestamp.ofFrame of any frame', {
    args: (rng) => [hostileFrame(rng), rng.pick(RATES), rng.pick(RATES),
                    rng.pick(ROUNDINGS), hostileTimebase(rng)],
    allowed: (values) => {
      const {classes, wrongType} = byArgs(
          [kindOf, NUMERIC], null, null, null,
          [timebaseKind, TIMEBASE_ARG])(values);
      return {classes: [...classes, RangeError, CKError, OverflowError],
              wrongType};
    },
    call: (frame, from, to, rounding, base) => [
      ck.frameToFrame(frame, from, to, rounding, {bigint: true}),
      Timestamp.ofFrame(from, frame, base, rounding),
    ],
    check: ([converted, ts], [frame, from, , rounding]) => {
      assert.equal(typeof converted, 'bigint');
      // The start of a frame is exact: read as written it is floor's.
      if (rounding === 'floor' || rounding === 'as-written') {
        assert.equal(ts.frame(from, 'floor', {bigint: true}) <= BigInt(frame),
                     true);
      }
    },
  });

  property('framesOfTicks of any ticks agree with frame', {
    args: (rng) => {
      const shape = rng.below(4);
      const ticks = shape === 0 ?
          Float64Array.from(hostileArray(rng, hostileNumber)) :
          shape === 1 ? BigInt64Array.from(hostileArray(rng, hostileBigInt),
                                           (b) => BigInt.asIntN(64, b)) :
                        hostileArray(rng, hostileTicks);
      return [ticks, hostileTimebase(rng), rng.pick(RATES),
              rng.pick(ROUNDINGS), rng.chance(2)];
    },
    allowed: (values) => {
      const {classes, wrongType} = byArgs(
          null, [timebaseKind, TIMEBASE_ARG])(values);
      const elements = Array.from(values[0]).some(
          (t) => typeof t !== 'number' && typeof t !== 'bigint');
      return {classes: [...classes, RangeError, CKError, OverflowError],
              wrongType: wrongType || elements};
    },
    call: (ticks, base, rate, rounding, bigint) => {
      const coerced = ck.framesOfTicks(ticks, base, rate,
                                       {rounding, errors: 'coerce', bigint});
      return coerced;
    },
    check: ({frames, codes: rowCodes}, [ticks, base, rate, rounding, bigint]) => {
      assert.equal(frames.length, ticks.length);
      for (let i = 0; i < ticks.length; ++i) {
        let scalar;
        try {
          scalar = new Timestamp(ticks[i], base).frame(rate, rounding,
                                                       {bigint});
        } catch (error) {
          scalar = error;
        }
        if (rowCodes[i] === 0) {
          assert.equal(frames[i], scalar, `row ${i}`);
        } else if (bigint) {
          assert.equal(frames[i], ck.NO_FRAME);
          assert.equal(scalar.code, rowCodes[i], `row ${i}`);
        } else {
          assert.ok(Number.isNaN(frames[i]));
          assert.ok(scalar instanceof Error, `row ${i}`);
        }
      }
    },
  });

  for (const [n, format] of FORMATS.entries()) {
    const name = `${format.rate}${format.dropFrame ? ' DF' : ''} (${n})`;

    property(`${name}: labelCells agree with labels, and read back`, {
      args: (rng) => {
        const shape = rng.below(3);
        if (shape === 0) {
          return [Float64Array.from(hostileArray(rng, hostileNumber))];
        }
        if (shape === 1) {
          return [BigInt64Array.from(hostileArray(rng, hostileBigInt),
                                     (b) => BigInt.asIntN(64, b))];
        }
        return [hostileArray(rng, hostileFrame)];
      },
      allowed: (values) => {
        const wrongType = Array.from(values[0]).some(
            (f) => typeof f !== 'number' && typeof f !== 'bigint');
        return {classes: [CKError, RangeError, TypeError], wrongType};
      },
      call: (frames) => {
        try {
          return format.labelCells(frames);
        } catch (error) {
          assert.throws(() => format.labels(frames),
                        (e) => e.constructor === error.constructor &&
                            e.row === error.row);
          throw error;
        }
      },
      check: ({cells, width}, [frames]) => {
        const labels = format.labels(frames);
        const decoder = new TextDecoder();
        assert.equal(cells.length, labels.length * width);
        for (let i = 0; i < labels.length; ++i) {
          const cell = cells.subarray(i * width, (i + 1) * width);
          const end = cell.indexOf(0);
          assert.equal(decoder.decode(cell.subarray(0, end)), labels[i]);
        }
        const back = format.framesOfCells(cells, width, {bigint: true});
        assert.deepEqual(Array.from(back), labels.map(
            (label) => format.frame(label, {bigint: true})));
      },
    });

    property(`${name}: framesOfCells of any bytes agree with frames`, {
      args: (rng) => {
        const width = rng.pick([1, 2, 11, 12, 13, 32, 100, rng.below(40) + 1]);
        const texts = hostileArray(rng, (r) => r.chance(3) ? labelish(r) :
                                                           hostileString(r, 400));
        const encoder = new TextEncoder();
        const cells = new Uint8Array(texts.length * width);
        texts.forEach((text, i) => {
          const bytes = encoder.encode(text).subarray(0, width);
          cells.set(bytes, i * width);
        });
        return [cells, width];
      },
      allowed: () => ({classes: [], wrongType: false}),
      call: (cells, width) => format.framesOfCells(cells, width,
                                                   {errors: 'coerce'}),
      check: (result, [cells, width]) => {
        const texts = [];
        for (let i = 0; i < cells.length / width; ++i) {
          const cell = cells.subarray(i * width, (i + 1) * width);
          const end = cell.indexOf(0);
          texts.push(cell.subarray(0, end < 0 ? width : end));
        }
        // Each row as the library reads its bytes one at a time.
        assert.equal(result.frames.length, texts.length);
        for (let i = 0; i < texts.length; ++i) {
          if (result.codes[i] === 0) {
            const text = new TextDecoder().decode(texts[i]);
            assert.equal(result.frames[i], format.frame(text), `row ${i}`);
          } else {
            assert.ok(Number.isNaN(result.frames[i]));
          }
        }
      },
    });

    property(`${name}: timestampLabel of any timestamp`, {
      args: (rng) => [hostileTimestamp(rng), rng.pick(ROUNDINGS)],
      allowed: (values) => ({
        classes: [CKError, OverflowError, RangeError, TypeError],
        wrongType: !(values[0] instanceof Timestamp),
      }),
      call: (ts, rounding) => format.timestampLabel(ts, rounding),
      check: (label, [ts, rounding]) => {
        assert.equal(label, format.label(ts.frame(format.rate, rounding,
                                                  {bigint: true})));
      },
    });
  }
});

// Seconds text near the texts that read: a decimal or a fraction, often
// with one piece changed.
function secondsish(rng) {
  const whole = rng.pick(['0', '1', '-2', '86400', '9'.repeat(25),
                          '9223372036854775807']);
  const text = rng.chance(3) ? `${whole}/${rng.pick(['3', '0', '1001',
                                                     '4294967296'])}` :
      rng.chance(4) ? whole :
                      `${whole}.${String(rng.next()).repeat(rng.below(3) + 1)}`;
  if (rng.chance(2)) return text;
  const at = rng.below(text.length + 1);
  return text.slice(0, at) + rng.pick(PIECES) + text.slice(at + rng.below(2));
}

describe('hostile input: the error classes and diagnostics', () => {
  property('new CKError, ParseError, OverflowError', {
    args: (rng) => [rng.pick([CKError, ParseError, OverflowError]),
                    ANY_KIND(rng), ANY_KIND(rng), ANY_KIND(rng)],
    allowed: ([kind, code, input, offset]) => {
      const wrongType = typeof code !== 'number' ||
          typeof input === 'symbol' ||
          (kind === ParseError && (typeof input !== 'string' ||
                                   typeof offset !== 'number'));
      return {classes: [TypeError], wrongType};
    },
    call: (Kind, code, input, offset) => new Kind(code, input, offset),
    check: (error, [Kind]) => {
      assert.ok(error instanceof Kind && error instanceof CKError);
      assert.equal(typeof error.message, 'string');
      assert.equal(typeof error.codeName, 'string');
    },
  });

  test('every export is covered, and memory is as it was', () => {
    const covered = new Set([
      'Rate', 'Time', 'TimecodeFormat', 'Gauge', 'CKError', 'ParseError',
      'OverflowError', 'codes', 'roundings', 'wordFlags', 'gauges',
      'NO_FRAME', 'wordText', 'parseWord', 'wasmMemory', 'Timebase',
      'Timestamp', 'timebases', 'frameToFrame', 'secondsTextToFrame',
      'framesOfTicks',
    ]);
    for (const name of Object.keys(ck)) {
      assert.ok(covered.has(name) || /^(RATE|GAUGE|TIMEBASE)_/.test(name),
                name);
    }
    // The constants are frozen, and hostile calls did not change them.
    for (const constant of [codes, ck.roundings, ck.wordFlags, ck.gauges,
                            ck.timebases]) {
      assert.ok(Object.isFrozen(constant));
    }
    assert.ok(ck.GAUGE_35MM_3PERF.equals(new Gauge(64, 3)));
    assert.ok(ck.RATE_29_97.equals(new Rate(30000, 1001)));
    assert.equal(`${ck.TIMEBASE_90K}`, '1/90000');
    assert.deepEqual(ck.wasmMemory(), baseline);
  });
});
