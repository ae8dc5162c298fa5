// Every label of a day from the package equals the host library's, from
// cklabels (js/native/cklabels.cpp), at 29.97, 59.94 and 119.88 drop-frame
// and at 25: the WebAssembly build computes what the native build does.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {test} from 'node:test';

import {loadPackage, nativeHelper, skipFile} from './support.mjs';

const ck = await loadPackage();
const rates = ['29.97df', '59.94df', '119.88df', '25'];
const batch = 1 << 16;

// Streams the helper's labels of a day and compares them, line by line,
// with the package's array call over the same frames. Resolves to the
// number of labels compared; rejects with the first differences.
function compareDay(rate) {
  const format = new ck.TimecodeFormat(rate);
  const day = format.framesPerDay;
  return new Promise((resolve, reject) => {
    const child = spawn(nativeHelper, ['labels', rate],
                        {stdio: ['ignore', 'pipe', 'inherit']});
    child.stdout.setEncoding('latin1');
    let rest = '';
    let next = 0;  // the frame of the next line
    let ours = [];
    let oursStart = 0;
    const differences = [];
    const frames = new Float64Array(batch);
    child.stdout.on('data', (chunk) => {
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        if (next - oursStart >= ours.length) {
          oursStart = next;
          const count = Math.min(batch, Math.max(0, day - next));
          for (let i = 0; i < count; ++i) frames[i] = next + i;
          ours = format.labels(frames.subarray(0, count));
        }
        const mine = ours[next - oursStart];
        if (mine !== line && differences.length < 5) {
          differences.push(`frame ${next}: host ${line}, package ${mine}`);
        }
        ++next;
      }
    });
    child.on('error', reject);
    child.on('close', (status) => {
      if (status !== 0) {
        reject(new Error(`cklabels exited with ${status}`));
      } else if (rest !== '') {
        reject(new Error(`cklabels ended mid-line: ${rest}`));
      } else if (differences.length > 0) {
        reject(new Error(`${rate}: ${differences.join('; ')}`));
      } else {
        resolve({compared: next, day});
      }
    });
  });
}

if (!nativeHelper || !existsSync(nativeHelper)) {
  skipFile('no host helper: CK_JS_NATIVE_HELPER is not set to a built ' +
           'cklabels (the host build sets it)');
  test('labels equal to the host library\'s', {skip: 'no cklabels'});
} else {
  for (const rate of rates) {
    test(`every label of a day at ${rate} equals the host library's`,
         async () => {
           const {compared, day} = await compareDay(rate);
           assert.equal(compared, day);
         });
  }
}
