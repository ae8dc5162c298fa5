// Timestamps through the package against exact rationals: a small
// reference of this file's own in BigInt (ticks * num / den, rounded as
// each rounding says) for rescaling, comparing, sums and differences,
// seconds text both ways, frames of ticks and frames of frames; the
// read-as-written rule on streams made here (each frame's start rounded to
// the tick, and printed to six decimals); the ends of the 64-bit range;
// timebases that are none.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {loadPackage} from './support.mjs';

const ck = await loadPackage();
const {Timebase, Timestamp, TimecodeFormat, Rate, Time, CKError, ParseError,
       OverflowError, codes} = ck;

const INT64_MIN = -(2n ** 63n);
const INT64_MAX = 2n ** 63n - 1n;

// --- The reference ---------------------------------------------------------
const abs = (n) => (n < 0n ? -n : n);
function gcd(a, b) {
  a = abs(a);
  b = abs(b);
  while (b !== 0n) [a, b] = [b, a % b];
  return a;
}
function floorDiv(p, q) {  // q > 0
  const t = p / q;
  return p % q !== 0n && p < 0n ? t - 1n : t;
}
function ceilDiv(p, q) {
  return -floorDiv(-p, q);
}

// p / q (q > 0) rounded as rounding says; nearest goes away from zero at
// halfway.
function round(p, q, rounding) {
  const f = floorDiv(p, q);
  const r = p - f * q;
  if (r === 0n) return f;
  switch (rounding) {
    case 'floor': return f;
    case 'ceil': return f + 1n;
    case 'toward-zero': return p < 0n ? f + 1n : f;
    case 'away-from-zero': return p < 0n ? f : f + 1n;
    case 'nearest': {
      const twice = 2n * r;
      if (twice !== q) return twice > q ? f + 1n : f;
      return p < 0n ? f : f + 1n;
    }
    default: throw new Error(rounding);
  }
}

// As written: the value p / q stands for [lo, hi] (both ends in); the one
// whole number in it, if exactly one is, else floor(p / q).
function asWritten(p, q, [loP, loQ], [hiP, hiQ]) {
  const first = ceilDiv(loP, loQ);
  const last = floorDiv(hiP, hiQ);
  return first === last ? first : floorDiv(p, q);
}

// ticks of [bn, bd] in units of [un, ud] seconds, as p / q.
function inUnits(ticks, [bn, bd], [un, ud]) {
  return [ticks * bn * ud, bd * un];
}

// The reference rescale: ticks of from in ticks of to.
function rescale(ticks, from, to, rounding) {
  const [p, q] = inUnits(ticks, from, to);
  return round(p, q, rounding);
}
// As written, the interval is half a tick either side, in the units: the
// ends (2 ticks -/+ 1) * bn * ud / (2 bd un).
function rescaleAsWritten(ticks, [bn, bd], [un, ud]) {
  const q = 2n * bd * un;
  return asWritten(ticks * bn * ud * 2n, q, [(2n * ticks - 1n) * bn * ud, q],
                   [(2n * ticks + 1n) * bn * ud, q]);
}
function reference(ticks, from, to, rounding) {
  return rounding === 'as-written' ? rescaleAsWritten(ticks, from, to) :
                                     rescale(ticks, from, to, rounding);
}

// The seconds of ticks of [bn, bd] as the library's exact text: a decimal
// of at most 18 decimals where there is one, as short as it is, else the
// fraction in lowest terms.
function exactSeconds(ticks, [bn, bd]) {
  let p = ticks * bn;
  let q = bd;
  const g = gcd(p, q) || 1n;
  p /= g;
  q /= g;
  let rest = q;
  let twos = 0;
  let fives = 0;
  while (rest % 2n === 0n) [rest, twos] = [rest / 2n, twos + 1];
  while (rest % 5n === 0n) [rest, fives] = [rest / 5n, fives + 1];
  const places = Math.max(twos, fives);
  if (rest !== 1n || places > 18) return `${p}/${q}`;
  return decimalText(p * 10n ** BigInt(places) / q, places);
}
// n / 10^places as text.
function decimalText(n, places) {
  const sign = n < 0n ? '-' : '';
  const digits = abs(n).toString().padStart(places + 1, '0');
  if (places === 0) return `${sign}${digits}`;
  return `${sign}${digits.slice(0, -places)}.${digits.slice(-places)}`;
}
function roundedSeconds(ticks, [bn, bd], places, rounding) {
  return decimalText(round(ticks * bn * 10n ** BigInt(places), bd, rounding),
                     places);
}

// A decimal or fraction text as p / q seconds, and the digits after its
// point.
function readSeconds(text) {
  const fraction = /^([+-]?\d+)\/(\d+)$/.exec(text);
  if (fraction) return {p: BigInt(fraction[1]), q: BigInt(fraction[2])};
  const [, sign, whole, decimals = ''] = /^([+-]?)(\d+)(?:\.(\d+))?$/.exec(
      text);
  const m = BigInt(whole + decimals) * (sign === '-' ? -1n : 1n);
  return {p: m, q: 10n ** BigInt(decimals.length), decimal: true};
}
// The reference reading of seconds text in units [un, ud].
function secondsIn(text, [un, ud], rounding) {
  const {p, q, decimal} = readSeconds(text);
  const P = p * ud;
  const Q = q * un;
  if (rounding !== 'as-written') return round(P, Q, rounding);
  if (!decimal) return floorDiv(P, Q);
  return asWritten(2n * P, 2n * Q, [(2n * p - 1n) * ud, 2n * Q],
                   [(2n * p + 1n) * ud, 2n * Q]);
}

const terms = (base) => [BigInt(base.num), BigInt(base.den)];
const frameUnit = (rate) => [BigInt(rate.den), BigInt(rate.num)];
const ROUNDINGS = ck.roundings;
const EXACT_ROUNDINGS = ROUNDINGS.filter((r) => r !== 'as-written');

// mulberry32, seeded: the same values every run.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (t ^ (t >>> 14)) >>> 0;
  };
}
function randomTicks(next) {
  const bits = BigInt(next() % 64);
  const value = (BigInt(next()) << 32n | BigInt(next())) % (1n << bits || 1n);
  return next() % 2 ? -value : value;
}

const BASES = ['1/90000', '1/48000', '1/10000000', '1/27000000',
               '1/1000000000', '1/705600000', '1001/30000', '1/25',
               '1001/24000', '4294967295/1', '1/4294967295',
               '4294967295/4294967294'].map((text) => new Timebase(text));
const EDGE_TICKS = [0n, 1n, -1n, 2n, -2n, 3753n, 3754n, -3754n, 2n ** 31n,
                    2n ** 53n + 1n, INT64_MAX, INT64_MAX - 1n, INT64_MIN,
                    INT64_MIN + 1n];

// Calls fn and returns its value, or the error it threw.
function attempt(fn) {
  try {
    return fn();
  } catch (error) {
    return error;
  }
}
const inRange = (n) => n >= INT64_MIN && n <= INT64_MAX;

describe('timebases', () => {
  test('made, read and written', () => {
    const cases = [
      [() => new Timebase(1, 90000), 1, 90000, '1/90000'],
      [() => new Timebase(2, 180000), 1, 90000, '1/90000'],
      [() => new Timebase(2n, 180000n), 1, 90000, '1/90000'],
      [() => new Timebase('2/180000'), 2, 180000, '2/180000'],
      [() => new Timebase('001001/30000'), 1001, 30000, '1001/30000'],
      [() => new Timebase('4294967295/4294967295'), 4294967295, 4294967295,
       '4294967295/4294967295'],
      [() => Timebase.ofRate('29.97'), 1001, 30000, '1001/30000'],
      [() => Timebase.ofRate(new Rate(50)), 1, 50, '1/50'],
      [() => Timebase.common('1/90000', '1/48000'), 1, 720000, '1/720000'],
      [() => Timebase.common(ck.TIMEBASE_29_97, ck.TIMEBASE_90K), 1, 90000,
       '1/90000'],
      [() => Timebase.from('1/25'), 1, 25, '1/25'],
    ];
    for (const [make, num, den, text] of cases) {
      const base = make();
      assert.deepEqual([base.num, base.den, `${base}`], [num, den, text]);
      assert.equal(JSON.stringify(base), JSON.stringify(text));
    }
    assert.ok(new Timebase('2/180000').equals(ck.TIMEBASE_90K));
    assert.ok(!ck.TIMEBASE_90K.equals(ck.TIMEBASE_48K));
    assert.ok(!ck.TIMEBASE_90K.equals('1/90000'));
  });

  test('the named timebases are the table\'s, keyed by their short names',
       () => {
    assert.ok(Object.isFrozen(ck.timebases));
    assert.equal(`${ck.timebases['90K']}`, '1/90000');
    assert.equal(`${ck.timebases['29_97']}`, '1001/30000');
    assert.equal(ck.timebases.NS, ck.TIMEBASE_NS);
    for (const [name, base] of Object.entries(ck.timebases)) {
      assert.equal(ck[`TIMEBASE_${name}`], base, name);
    }
  });

  test('a timebase that is none', () => {
    const texts = [
      ['', codes.ParseEmpty, 0], ['1', codes.ParseMalformed, 1],
      ['1/', codes.ParseMalformed, 2], ['/1', codes.ParseMalformed, 0],
      [' 1/90000', codes.ParseMalformed, 0], ['1/90000 ', codes.ParseMalformed,
                                               7],
      ['-1/90000', codes.ParseMalformed, 0], ['1/0', codes.BadTimebase, 2],
      ['0/1', codes.BadTimebase, 0], ['1/4294967296', codes.ParseTooLarge, 2],
      ['1.5/2', codes.ParseMalformed, 1], ['1/9\u00e9', codes.ParseMalformed,
                                           3],
    ];
    for (const [text, code, offset] of texts) {
      assert.throws(() => new Timebase(text),
                    (e) => e instanceof ParseError && e.code === code &&
                        e.offset === offset && e.input === text, text);
    }
    for (const [num, den] of [[0, 1], [1, 0], [-1, 90000], [2 ** 32, 1],
                              [1, 2n ** 40n], [0n, 0n]]) {
      assert.throws(() => new Timebase(num, den),
                    (e) => e instanceof RangeError &&
                        e.code === codes.BadTimebase, `${num}/${den}`);
    }
    assert.throws(() => new Timebase(1.5, 2), RangeError);
    assert.throws(() => new Timebase(2n ** 64n, 1), RangeError);
    assert.throws(() => new Timebase(1), TypeError);
    assert.throws(() => new Timebase(null, 1), TypeError);
    assert.throws(() => Timebase.common('1/4294967295', '1/4294967294'),
                  (e) => e instanceof CKError &&
                      e.code === codes.NoCommonTimebase);
    assert.throws(() => new Timestamp(1n, 5), TypeError);
    assert.throws(() => new Timestamp(1n, '1/0'), ParseError);
  });
});

describe('timestamps against exact rationals', () => {
  test('rescale in every rounding', () => {
    const next = generator(23);
    const cases = [];
    for (const from of BASES) {
      for (const to of BASES) {
        for (const ticks of EDGE_TICKS) cases.push([ticks, from, to]);
        for (let i = 0; i < 6; ++i) cases.push([randomTicks(next), from, to]);
      }
    }
    for (const [ticks, from, to] of cases) {
      const ts = new Timestamp(ticks, from);
      for (const rounding of ROUNDINGS) {
        const want = reference(ticks, terms(from), terms(to), rounding);
        const got = attempt(() => ts.rescale(to, rounding));
        const what = `${ticks} of ${from} to ${to}, ${rounding}`;
        if (inRange(want)) {
          assert.ok(got instanceof Timestamp, `${what}: ${got}`);
          assert.equal(got.ticks, want, what);
          assert.equal(`${got.base}`, `${to}`, what);
        } else {
          assert.ok(got instanceof OverflowError &&
                    got.code === codes.TimestampRange, `${what}: ${got}`);
        }
      }
    }
    // The default is nearest: 1 tick of 1/90000 is 0.5333 ticks of 1/48000.
    assert.equal(new Timestamp(1, '1/90000').rescale('1/48000').ticks, 1n);
    assert.equal(new Timestamp(324324n, ck.TIMEBASE_90K)
                     .rescale(ck.TIMEBASE_NS).ticks, 3603600000n);
  });

  test('compare and equals, across timebases', () => {
    const next = generator(7);
    for (let i = 0; i < 2000; ++i) {
      const a = new Timestamp(randomTicks(next), BASES[next() % BASES.length]);
      // Often the same time at another timebase.
      const base = BASES[next() % BASES.length];
      const ticks = next() % 3 === 0 ?
          randomTicks(next) :
          a.ticks * BigInt(a.base.num) * BigInt(base.den) /
                  (BigInt(a.base.den) * BigInt(base.num)) +
              BigInt(next() % 3) - 1n;
      if (!inRange(ticks)) continue;
      const b = new Timestamp(ticks, base);
      const left = a.ticks * BigInt(a.base.num) * BigInt(b.base.den);
      const right = b.ticks * BigInt(b.base.num) * BigInt(a.base.den);
      const want = left < right ? -1 : left > right ? 1 : 0;
      assert.equal(a.compare(b), want, `${a} ${b}`);
      assert.equal(b.compare(a), -want || 0, `${b} ${a}`);
      assert.equal(a.equals(b), want === 0);
    }
    assert.equal(new Timestamp(1, '1/30').compare(new Timestamp(3000,
                                                                '1/90000')),
                 0);
    assert.ok(new Timestamp(1, '1/30').equals(new Timestamp(3000, '1/90000')));
    assert.ok(!new Timestamp(1, '1/30').equals(1));
    assert.throws(() => new Timestamp(1, '1/30').compare(1), TypeError);
  });

  test('add and sub: at the common timebase, or at a given one rounded', () => {
    const next = generator(11);
    for (let i = 0; i < 1500; ++i) {
      const a = new Timestamp(randomTicks(next) >> 2n,
                              BASES[next() % 9]);
      const b = new Timestamp(randomTicks(next) >> 2n, BASES[next() % 9]);
      const [an, ad] = terms(a.base);
      const [bn, bd] = terms(b.base);
      for (const [operation, sign] of [['add', 1n], ['sub', -1n]]) {
        // The exact value as p / q seconds.
        const p = a.ticks * an * bd + sign * b.ticks * bn * ad;
        const q = ad * bd;
        // At the common timebase.
        const common = attempt(() => Timebase.common(a.base, b.base));
        const exact = attempt(() => a[operation](b));
        if (common instanceof CKError) {
          assert.equal(exact.code, codes.NoCommonTimebase);
        } else {
          const [cn, cd] = terms(common);
          const ticks = p * cd / (q * cn);
          assert.equal(p * cd % (q * cn), 0n);
          if (inRange(ticks)) {
            assert.equal(exact.ticks, ticks, `${a} ${operation} ${b}`);
            assert.ok(exact.base.equals(common));
          } else {
            assert.ok(exact instanceof OverflowError, `${exact}`);
          }
        }
        // At a given timebase, by each rounding.
        const base = BASES[next() % BASES.length];
        const [un, ud] = terms(base);
        for (const rounding of EXACT_ROUNDINGS) {
          const want = round(p * ud, q * un, rounding);
          const got = attempt(() => a[operation](b, base, rounding));
          if (inRange(want)) {
            assert.equal(got.ticks, want, `${a} ${operation} ${b} at ${
                base} ${rounding}`);
          } else {
            assert.ok(got instanceof OverflowError, `${got}`);
          }
        }
        assert.throws(() => a[operation](b, base, 'as-written'),
                      (e) => e.code === codes.BadRounding);
      }
    }
    // 1/2 s and 1/3 s at 1/25: 20.83 ticks; nearest is the default.
    const half = new Timestamp(1, '1/2');
    const third = new Timestamp(1, '1/3');
    assert.equal(half.add(third, '1/25').ticks, 21n);
    assert.equal(half.add(third, '1/25', 'floor').ticks, 20n);
    const sum = new Timestamp(3003, '1/90000').add(new Timestamp(1,
                                                                 '1001/30000'));
    assert.deepEqual([sum.ticks, `${sum.base}`], [6006n, '1/90000']);
    assert.throws(() => new Timestamp(INT64_MAX, '1/25').add(
        new Timestamp(1, '1/25')), OverflowError);
  });

  test('seconds text, written exactly and to decimals', () => {
    const next = generator(5);
    for (const base of BASES) {
      const ticksList = [...EDGE_TICKS];
      for (let i = 0; i < 40; ++i) ticksList.push(randomTicks(next));
      for (const ticks of ticksList) {
        const ts = new Timestamp(ticks, base);
        const exact = ts.secondsText();
        assert.equal(exact, exactSeconds(ticks, terms(base)), `${ts}`);
        // The exact text reads back to the same ticks, by any rounding.
        for (const rounding of ROUNDINGS) {
          assert.equal(Timestamp.parseSeconds(exact, base, rounding).ticks,
                       ticks, `${exact} ${rounding}`);
        }
        for (const places of [0, 1, 3, 6, 9, 18]) {
          for (const rounding of EXACT_ROUNDINGS) {
            const want = roundedSeconds(ticks, terms(base), places, rounding);
            const text = ts.secondsText(places, rounding);
            assert.equal(text, /^-0(\.0*)?$/.test(want) ? want.slice(1) : want,
                         `${ts} ${places} ${rounding}`);
          }
        }
      }
    }
    const pts = new Timestamp(3003, '1/90000');
    assert.equal(pts.secondsText(6), '0.033367');
    assert.equal(pts.secondsText(), '1001/30000');
    assert.equal(new Timestamp(324324, '1/90000').secondsText(), '3.6036');
    assert.equal(new Timestamp(-1, '1/3').secondsText(3), '-0.333');
    assert.equal(new Timestamp(-1, '1/3000').secondsText(3, 'ceil'), '0.000');
    assert.throws(() => pts.secondsText(19),
                  (e) => e instanceof RangeError &&
                      e.code === codes.OutOfRange);
    assert.throws(() => pts.secondsText(-2), RangeError);
    assert.throws(() => pts.secondsText(1.5), RangeError);
    assert.throws(() => pts.secondsText(6, 'as-written'),
                  (e) => e.code === codes.BadRounding);
  });

  test('seconds text read, in every rounding', () => {
    const texts = ['0', '2', '-2', '1.5', '0.033367', '0.125122', '-0.0417',
                   '3.603600', '1001/30000', '-1/3', '+7', '0.5',
                   '9.999999999999999999', '86400.000000', '0.000000000000000001',
                   '35999.964'];
    for (const base of BASES) {
      for (const text of texts) {
        for (const rounding of ROUNDINGS) {
          const want = secondsIn(text, terms(base), rounding);
          const got = attempt(() => Timestamp.parseSeconds(text, base,
                                                           rounding));
          const what = `${text} at ${base} ${rounding}`;
          if (inRange(want)) {
            assert.equal(got.ticks, want, `${what}: ${got}`);
          } else {
            assert.ok(got instanceof ParseError &&
                      got.code === codes.TimestampRange, `${what}: ${got}`);
          }
        }
      }
    }
    // As written is the default: "0.125122" is tick 11261 of 1/90000.
    assert.equal(Timestamp.parseSeconds('0.125122', '1/90000').ticks, 11261n);
    assert.equal(Timestamp.parseSeconds('0.125122', '1/90000', 'floor').ticks,
                 11260n);
    for (const [text, code, offset] of [
      ['', codes.ParseEmpty, 0], ['5.', codes.ParseMalformed, 2],
      ['.5', codes.ParseMalformed, 0], ['1e3', codes.ParseMalformed, 1],
      ['1/0', codes.ZeroDen, 2], [`0.${'1'.repeat(19)}`, codes.ParseTooLarge,
                                  20],
      ['99999999999999999999999', codes.TimestampRange, 0],
    ]) {
      assert.throws(() => Timestamp.parseSeconds(text, '1/90000'),
                    (e) => e instanceof ParseError && e.code === code &&
                        e.offset === offset, text);
    }
  });

  test('ticks to and from a Time', () => {
    const t = new Timestamp(324324, '1/90000').toTime();
    assert.deepEqual([t.value, t.scale], [9009, 2500]);
    assert.throws(() => new Timestamp(2n ** 40n, '1/90000').toTime(),
                  (e) => e instanceof OverflowError &&
                      e.code === codes.Overflow);
    assert.equal(Timestamp.fromTime(new Time(1001, 30000), '1/90000').ticks,
                 3003n);
    for (const rounding of EXACT_ROUNDINGS) {
      const want = round(1n * 48000n, 3n, rounding);
      assert.equal(Timestamp.fromTime('1/3', '1/48000', rounding).ticks,
                   want);
      assert.equal(Timestamp.fromTime('-1/7', '1/48000', rounding).ticks,
                   round(-48000n, 7n, rounding));
    }
    // As written, a Time is exact: floor.
    assert.equal(Timestamp.fromTime('-1/7', '1/48000', 'as-written').ticks,
                 round(-48000n, 7n, 'floor'));
  });
});

describe('frames of timestamps', () => {
  const RATES = ['23.976', '24', '25', '29.97', '50', '59.94', '119.88',
                 '1000', '1', '30000/1001', '24000/1001', '60000/1001']
      .map((text) => new Rate(text));

  test('ticks to frames, frames to ticks, frames to frames', () => {
    const next = generator(3);
    for (const rate of RATES) {
      const unit = frameUnit(rate);
      for (const base of BASES) {
        const list = [...EDGE_TICKS];
        for (let i = 0; i < 10; ++i) list.push(randomTicks(next));
        for (const ticks of list) {
          const ts = new Timestamp(ticks, base);
          for (const rounding of ROUNDINGS) {
            const want = reference(ticks, terms(base), unit, rounding);
            const got = attempt(() => ts.frame(rate, rounding,
                                               {bigint: true}));
            const what = `${ts} at ${rate} ${rounding}`;
            if (want > INT64_MIN && want <= INT64_MAX) {
              assert.equal(got, want, `${what}: ${got}`);
            } else {
              assert.ok(got instanceof OverflowError &&
                        got.code === codes.TimestampRange, `${what}: ${got}`);
            }
          }
        }
        for (const frame of [0n, 1n, -1n, 86n, 2n ** 40n, INT64_MAX]) {
          for (const rounding of ROUNDINGS) {
            const want = reference(frame, unit, terms(base),
                                   rounding === 'as-written' ? 'floor' :
                                                               rounding);
            const got = attempt(() => Timestamp.ofFrame(rate, frame, base,
                                                        rounding));
            if (inRange(want)) {
              assert.equal(got.ticks, want, `${frame} ${rate} ${base}`);
            } else {
              assert.ok(got instanceof OverflowError, `${got}`);
            }
          }
        }
      }
      for (const to of RATES) {
        for (const frame of [0n, 1n, 3n, -1n, -3n, 12345n, INT64_MAX,
                             -INT64_MAX]) {
          for (const rounding of ROUNDINGS) {
            const want = reference(frame, unit, frameUnit(to),
                                   rounding === 'as-written' ? 'floor' :
                                                               rounding);
            const got = attempt(() => ck.frameToFrame(frame, rate, to,
                                                      rounding,
                                                      {bigint: true}));
            const what = `${frame} at ${rate} to ${to} ${rounding}`;
            if (want > INT64_MIN && want <= INT64_MAX) {
              assert.equal(got, want, `${what}: ${got}`);
            } else {
              assert.ok(got instanceof OverflowError, `${what}: ${got}`);
            }
          }
        }
      }
    }
    // Frame -1 at 50 is frame -1 at 25 by nearest: halfway goes away
    // from zero. The default is floor; numbers unless asked.
    assert.equal(ck.frameToFrame(-1, '50', '25', 'nearest'), -1);
    assert.equal(ck.frameToFrame(3, '50', '25'), 1);
    assert.equal(ck.frameToFrame(3, '50', '25', 'ceil'), 2);
    assert.throws(() => ck.frameToFrame(INT64_MIN, '50', '25'),
                  (e) => e instanceof RangeError &&
                      e.code === codes.OutOfRange);
    assert.throws(() => Timestamp.ofFrame('25', INT64_MIN, '1/90000'),
                  (e) => e instanceof RangeError &&
                      e.code === codes.OutOfRange);
    assert.throws(() => new Timestamp(2n ** 62n, '1/25').frame('25'),
                  (e) => e instanceof RangeError && /bigint/.test(e.message));
  });

  // Streams made here: for each rate, pts of every frame of a day, each
  // frame's start rounded to the tick (as a muxer writes it), read by
  // default, name their own frame; so do the starts printed to six
  // decimals, and pts printed to six decimals when the text says what it
  // was printed from.
  const STREAM_RATES = [new Rate('23.976'), new Rate('29.97')];
  const STREAM_BASES = ['1/90000', '1/48000', '1/1000000000'].map(
      (text) => new Timebase(text));

  for (const rate of STREAM_RATES) {
    const format = new TimecodeFormat(rate);
    const day = BigInt(format.framesPerDay);
    const [fn, fd] = frameUnit(rate);
    for (const base of [...STREAM_BASES, Timebase.ofRate(rate)]) {
      test(`every frame of a day at ${rate.fps.toFixed(3)} from pts at ${
               base}`, () => {
        const [bn, bd] = terms(base);
        const pts = new BigInt64Array(Number(day));
        for (let k = 0n; k < day; ++k) {
          pts[k] = round(k * fn * bd, fd * bn, 'nearest');
        }
        const frames = ck.framesOfTicks(pts, base, rate, {bigint: true});
        for (let k = 0; k < frames.length; ++k) {
          if (frames[k] !== BigInt(k)) {
            assert.fail(`pts ${pts[k]} names frame ${frames[k]}, not ${k}`);
          }
        }
        // The single calls agree, and the muxer's pts are ofFrame's.
        for (let k = 0n; k < day; k += 997n) {
          const ts = new Timestamp(pts[k], base);
          assert.equal(ts.frame(rate), Number(k));
          assert.equal(Timestamp.ofFrame(rate, k, base).ticks, pts[k]);
          assert.equal(format.timestampLabel(ts), format.label(k));
        }
      });
    }

    test(`every frame of a day at ${rate.fps.toFixed(3)} from six decimals`,
         () => {
      const step = 7n;
      for (let k = 0n; k < day; k += k < 20000n ? 1n : step) {
        // The frame's start, printed to six decimals.
        const start = decimalText(round(k * fn * 1000000n, fd, 'nearest'), 6);
        assert.equal(ck.secondsTextToFrame(start, rate), Number(k), start);
        // Its pts at 1/90000, printed as ffprobe prints pts_time.
        const pts = round(k * fn * 90000n, fd, 'nearest');
        const printed = new Timestamp(pts, '1/90000').secondsText(6);
        assert.equal(ck.secondsTextToFrame(printed, rate,
                                           {printedFrom: '1/90000'}),
                     Number(k), printed);
      }
    });
  }

  test('as written on seconds text, and the defaults', () => {
    const ntsc = new Rate('29.97');
    // Three frame starts within [1.45, 1.55]: the frame that holds 1.5 s.
    assert.equal(ck.secondsTextToFrame('1.5', ntsc), 44);
    assert.equal(ck.secondsTextToFrame('0.066733', ntsc), 2);
    assert.equal(ck.secondsTextToFrame('0.066733', ntsc, {rounding: 'floor'}),
                 1);
    assert.equal(ck.secondsTextToFrame('1001/30000', ntsc), 1);
    assert.equal(ck.secondsTextToFrame('0.125122', '23.976'), 2);
    assert.equal(ck.secondsTextToFrame('0.125122', '23.976',
                                       {printedFrom: ck.TIMEBASE_90K}), 3);
    assert.equal(typeof ck.secondsTextToFrame('1', ntsc, {bigint: true}),
                 'bigint');
    for (const text of ['x', '', '1e3', '1/0']) {
      assert.throws(() => ck.secondsTextToFrame(text, ntsc), ParseError, text);
    }
    // The library's reference for every rounding.
    for (const text of ['1.5', '0.066733', '-0.0417', '2', '1001/30000']) {
      for (const rounding of ROUNDINGS) {
        assert.equal(ck.secondsTextToFrame(text, ntsc, {rounding,
                                                        bigint: true}),
                     secondsIn(text, frameUnit(ntsc), rounding),
                     `${text} ${rounding}`);
      }
    }
    // pts 11261 at 1/90000 is 23.976 frame 3 as written, 2 by floor.
    const pts = new Timestamp(11261, '1/90000');
    assert.equal(pts.frame('23.976'), 3);
    assert.equal(pts.frame('23.976', 'floor'), 2);
    // Past 2^31 ticks: the right label.
    const df = new TimecodeFormat('29.97');
    assert.equal(df.timestampLabel(new Timestamp(35999964000000n,
                                                 ck.TIMEBASE_NS)),
                 '10:00:00;00');
    assert.equal(df.timestampLabel(new Timestamp(3239996760n,
                                                 ck.TIMEBASE_90K)),
                 '10:00:00;00');
    assert.throws(() => df.timestampLabel(pts, 'up'), RangeError);
    assert.throws(() => df.timestampLabel(3003), TypeError);
    assert.throws(() => new TimecodeFormat('25', {negative: false})
                            .timestampLabel(new Timestamp(-1, '1/25')),
                  (e) => e.code === codes.Negative);
  });

  test('framesOfTicks: typed arrays, arrays, coerced rows', () => {
    const rate = new Rate('23.976');
    const ticks = [0, 3754, 7507, 11261, 2 ** 53 - 1];
    const want = [0, 1, 2, 3];
    for (const input of [ticks.slice(0, 4), Float64Array.from(ticks.slice(0,
                                                                          4)),
                         Int32Array.from(ticks.slice(0, 4)),
                         BigInt64Array.from(ticks.slice(0, 4), BigInt),
                         [0n, 3754, 7507n, 11261]]) {
      assert.deepEqual(Array.from(ck.framesOfTicks(input, '1/90000', rate)),
                       want);
    }
    assert.deepEqual(Array.from(ck.framesOfTicks(ticks.slice(0, 4), '1/90000',
                                                 rate, {rounding: 'floor'})),
                     [0, 1, 1, 2]);
    // A row beyond 64 bits of frames: raised with its row, or coerced.
    const wide = BigInt64Array.from([0n, INT64_MAX, 5n]);
    assert.throws(() => ck.framesOfTicks(wide, '1000000/1', '1000'),
                  (e) => e instanceof OverflowError && e.row === 1);
    const coerced = ck.framesOfTicks(wide, '1000000/1', '1000',
                                     {errors: 'coerce', bigint: true});
    assert.deepEqual(Array.from(coerced.codes),
                     [0, codes.TimestampRange, 0]);
    assert.deepEqual(Array.from(coerced.frames),
                     [0n, ck.NO_FRAME, 5000000000n]);
    // Beyond 2^53 as numbers: raised, or coerced as out of range.
    const big = [2n ** 60n];
    assert.throws(() => ck.framesOfTicks(big, '1/25', '25'),
                  (e) => e instanceof RangeError && e.row === 0);
    const asNumbers = ck.framesOfTicks(big, '1/25', '25', {errors: 'coerce'});
    assert.ok(Number.isNaN(asNumbers.frames[0]));
    assert.equal(asNumbers.codes[0], codes.TimestampRange);
    // Ticks that are no whole numbers are no arguments, either way.
    for (const bad of [[1.5], [NaN], [2 ** 60], ['1']]) {
      assert.throws(() => ck.framesOfTicks(bad, '1/25', '25',
                                           {errors: 'coerce'}),
                    (e) => (e instanceof RangeError ||
                            e instanceof TypeError) && e.row === 0);
    }
    assert.throws(() => ck.framesOfTicks([1], '1/25', '25', {errors: 'x'}),
                  RangeError);
    assert.throws(() => ck.framesOfTicks([1], '1/25', '25',
                                         {rounding: 'up'}), RangeError);
    assert.throws(() => ck.framesOfTicks(5, '1/25', '25'), TypeError);
    assert.deepEqual(Array.from(ck.framesOfTicks([], '1/25', '25')), []);
  });
});

describe('labels in cells of one buffer', () => {
  const FORMATS = [new TimecodeFormat('29.97'), new TimecodeFormat('25'),
                   TimecodeFormat.duration('119.88'),
                   new TimecodeFormat('1', {hours: 'run-on'})];
  const decoder = new TextDecoder();

  test('cells hold the labels, zero-padded, and read back', () => {
    for (const format of FORMATS) {
      for (const frames of [[], [0], [0, 1, 1800, 17982],
                            Float64Array.from({length: 10000},
                                              (_, i) => i * 37 - 5000),
                            BigInt64Array.from([0n, 2n ** 50n, -7n]),
                            [2 ** 52, -(2 ** 52), 3]]) {
        let result;
        try {
          result = format.labelCells(frames);
        } catch (error) {
          assert.throws(() => format.labels(frames),
                        (e) => e.code === error.code && e.row === error.row);
          continue;
        }
        const {cells, width} = result;
        const labels = format.labels(frames);
        assert.equal(cells.length, width * labels.length);
        if (labels.length > 0) {
          assert.equal(width, Math.max(...labels.map((l) => l.length)) + 1);
        }
        for (let i = 0; i < labels.length; ++i) {
          const cell = cells.subarray(i * width, (i + 1) * width);
          const length = labels[i].length;
          assert.equal(decoder.decode(cell.subarray(0, length)), labels[i]);
          assert.ok(cell.subarray(length).every((b) => b === 0));
        }
        const back = format.framesOfCells(cells, width, {bigint: true});
        assert.deepEqual(Array.from(back), labels.map(
            (label) => format.frame(label, {bigint: true})));
      }
    }
  });

  test('a frame that does not label throws as labels() does', () => {
    const format = new TimecodeFormat('25', {negative: false});
    assert.throws(() => format.labelCells([1, 2, -3]),
                  (e) => e.code === codes.Negative && e.row === 2);
    assert.throws(() => format.labelCells([1, 2.5]),
                  (e) => e instanceof RangeError && e.row === 1);
    assert.throws(() => format.labelCells([1, INT64_MIN]),
                  (e) => e instanceof RangeError && e.row === 1);
  });

  test('framesOfCells: raised and coerced rows', () => {
    const format = new TimecodeFormat('29.97');
    const cells = new TextEncoder().encode(
        '00:00:01;00\0' + '00:01:00;00\0' + 'nonsense\0\0\0\0' +
        '00:10:00;00 ');
    const coerced = format.framesOfCells(cells, 12, {errors: 'coerce'});
    assert.deepEqual(Array.from(coerced.codes),
                     [0, codes.ParseNoSuchLabel, codes.ParseMalformed,
                      codes.ParseMalformed]);
    assert.equal(coerced.frames[0], 30);
    assert.ok(Number.isNaN(coerced.frames[1]));
    assert.throws(() => format.framesOfCells(cells, 12),
                  (e) => e instanceof ParseError && e.row === 1 &&
                      e.input === '00:01:00;00');
    assert.throws(() => format.framesOfCells(cells, 7), RangeError);
    assert.throws(() => format.framesOfCells(cells, 0), RangeError);
    assert.throws(() => format.framesOfCells(['00:00:00;00'], 12), TypeError);
  });
});
