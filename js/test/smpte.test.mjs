// The package against smpte-timecode, the npm package many JavaScript tools
// take their timecode from: the same labels and frames inside a day at the
// rates both know, and the cases where smpte-timecode is wrong. Its
// arithmetic wraps at its rate rounded to two decimals times 86400 frames
// (2,071,872 at 23.976, 2,589,408 at 29.97 non-drop) while non-drop labels
// run through 24 × 3600 × 24 (or × 30) frames, so sums near and past
// midnight come out up to 72 s (23.976) or 86 s (29.97) off.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {loadPackage, optionalDependency, skipFile} from './support.mjs';

const ck = await loadPackage();
const smpte = await optionalDependency('smpte-timecode');

// [our rate, smpte-timecode's frame rate, its drop-frame flag, whole day]
const rates = [
  ['23.976', 23.976, false, true], ['24', 24, false, false],
  ['25', 25, false, true], ['29.97', 29.97, true, true],
  ['29.97ndf', 29.97, false, false], ['30', 30, false, false],
  ['50', 50, false, false], ['59.94', 59.94, true, false],
  ['60', 60, false, false],
];

// Every frame of the day, or the first eleven minutes, each hour's first
// minute and every 61st frame.
function framesOfDay(format, whole) {
  const day = format.framesPerDay;
  if (whole) return Float64Array.from({length: day}, (_, i) => i);
  const frames = [];
  const minute = 60 * format.fps;
  for (let f = 0; f < 11 * minute; ++f) frames.push(f);
  for (let hour = 1; hour < 24; ++hour) {
    const start = format.frameOfParts({hours: hour});
    for (let f = start - 4; f < start + minute; ++f) frames.push(f);
  }
  for (let f = 0; f < day; f += 61) frames.push(f);
  for (let f = day - minute; f < day; ++f) frames.push(f);
  return Float64Array.from(frames);
}

if (smpte === null) {
  skipFile('smpte-timecode is not installed: run npm ci in js/');
  test('agreement with smpte-timecode', {skip: 'smpte-timecode missing'});
} else {
  const Timecode = smpte.default;

  describe('inside a day, smpte-timecode agrees', () => {
    for (const [rate, theirRate, theirDrop, whole] of rates) {
      test(`at ${rate}: labels and frames`, () => {
        const format = new ck.TimecodeFormat(rate);
        const frames = framesOfDay(format, whole);
        const labels = format.labels(frames);
        for (let i = 0; i < frames.length; ++i) {
          const theirs = new Timecode(frames[i], theirRate, theirDrop);
          if (theirs.toString() !== labels[i]) {
            assert.equal(theirs.toString(), labels[i], `frame ${frames[i]}`);
          }
          if (i % 7 === 0) {
            const read = new Timecode(labels[i], theirRate, theirDrop);
            assert.equal(read.frameCount, frames[i], labels[i]);
          }
        }
      });
    }
  });

  describe('where smpte-timecode is wrong', () => {
    // Position + duration, through each package.
    function ours(rate, position, duration) {
      const format = new ck.TimecodeFormat(rate);
      const length = ck.TimecodeFormat.duration(rate);
      return format.label(format.frame(position) + length.frame(duration));
    }
    function theirs(rate, drop, position, duration) {
      return new Timecode(position, rate, drop)
          .add(new Timecode(duration, rate, drop))
          .toString();
    }

    test('past midnight at 23.976 it wraps 1728 frames early', () => {
      // 23:59:00:00 is frame 2,072,160; two minutes on is 2,075,040, which
      // is 1440 frames into the next day: 00:01:00:00. smpte-timecode
      // wraps at 2,071,872 and says 00:02:12:00.
      assert.equal(ours('23.976', '23:59:00:00', '00:02:00:00'),
                   '00:01:00:00');
      assert.equal(theirs(23.976, false, '23:59:00:00', '00:02:00:00'),
                   '00:02:12:00');
    });

    test('in the last 72 s before midnight at 23.976, adding 0 moves', () => {
      assert.equal(ours('23.976', '23:59:00:00', '00:00:00:00'),
                   '23:59:00:00');
      assert.equal(theirs(23.976, false, '23:59:00:00', '00:00:00:00'),
                   '00:00:12:00');
    });

    test('past midnight at 29.97 non-drop it wraps 2592 frames early', () => {
      assert.equal(ours('29.97ndf', '23:59:00:00', '00:02:00:00'),
                   '00:01:00:00');
      assert.equal(theirs(29.97, false, '23:59:00:00', '00:02:00:00'),
                   '00:02:26:12');
    });

    test('it has no 119.88 drop-frame and no hours past 24', () => {
      assert.throws(() => new Timecode(0, 119.88, true));
      const runOn = new ck.TimecodeFormat('119.88', {hours: 'run-on'});
      assert.equal(runOn.label(runOn.framesPerDay + 7200), '24:01:00;008');
    });
  });
}
