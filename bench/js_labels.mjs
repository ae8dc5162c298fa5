// Labels for a million frames three ways: the ck-timecode package's array
// call (WebAssembly, in node), the host library's C loop (cklabels time)
// and smpte-timecode in node. Prints each one's time per label and the two
// ratios the package aims at: at most 3x the C loop, at least 20x faster
// than smpte-timecode. A measurement, not a test: it passes or fails
// nothing, and timings on a shared machine vary. js/bench/labels.mjs times
// the one-buffer paths (labelCells, labelsText) against the goals of at
// most 2x the C loop, and the native array call beside it.
//
//   node bench/js_labels.mjs [--frames N] [--rate R] [--rounds K]
//                            [--package DIR] [--native CKLABELS]
//
// The package defaults to build/wasm/js/package, else the debug tree's
// WebAssembly tree; cklabels to CK_JS_NATIVE_HELPER, else the release
// tree's (build it with `cmake --workflow --preset release`: an optimised
// C loop). smpte-timecode comes from js/node_modules (npm ci in js/).
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {parseArgs} from 'node:util';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const {values: options} = parseArgs({
  options: {
    frames: {type: 'string', default: '1000000'},
    rate: {type: 'string', default: '29.97df'},
    rounds: {type: 'string', default: '7'},
    package: {type: 'string'},
    native: {type: 'string'},
  },
});
const frames = Number(options.frames);
const rounds = Number(options.rounds);

function firstExisting(...candidates) {
  return candidates.find((c) => c && existsSync(c));
}

const packageDir = firstExisting(
    options.package, path.join(root, 'build/wasm/js/package'),
    path.join(root, 'build/release/js/wasm/js/package'),
    path.join(root, 'build/debug/js/wasm/js/package'));
const native = firstExisting(options.native, process.env.CK_JS_NATIVE_HELPER,
                             path.join(root, 'build/release/js/cklabels'));
if (!packageDir) throw new Error('no built package: see --package');

const ck = await import(pathToFileURL(path.join(packageDir, 'index.js')).href);

// The fastest of rounds runs of work, in nanoseconds per label.
function best(work, count = frames, times = rounds) {
  let fastest = Infinity;
  for (let i = 0; i < times; ++i) {
    const start = process.hrtime.bigint();
    work();
    const took = Number(process.hrtime.bigint() - start);
    fastest = Math.min(fastest, took);
  }
  return fastest / count;
}

const format = new ck.TimecodeFormat(options.rate);
const input = Float64Array.from({length: frames}, (_, i) => i);
const bigInput = BigInt64Array.from(input, (f) => BigInt(f));
// Each round's labels are kept until the next round replaces them, as a
// caller keeps what it asked for: in node, a million live strings cost the
// garbage collector more than making them.
let kept = null;

const results = [];
results.push(['ck-timecode labels(Float64Array) -> string[]',
              best(() => { kept = format.labels(input); })]);
results.push(['ck-timecode labels(BigInt64Array) -> string[]',
              best(() => { kept = format.labels(bigInput); })]);
results.push(['ck-timecode labelsText(Float64Array) -> one string',
              best(() => { kept = format.labelsText(input); })]);
results.push(['ck-timecode label(frame), one call each -> string[]',
              best(() => {
                const out = new Array(frames);
                for (let f = 0; f < frames; ++f) out[f] = format.label(f);
                kept = out;
              })]);
let nativeNs = null;
if (native) {
  const out = execFileSync(native, ['time', options.rate, String(frames),
                                    String(rounds)], {encoding: 'utf8'});
  // The single-call loop's line; cklabels prints the array call's after.
  nativeNs = Number(/^ns_per_label ([\d.]+)$/m.exec(out)[1]);
  results.push([`C loop, CK_TimecodeText (${path.relative(root, native)})`,
                nativeNs]);
}

let smpteNs = null;
try {
  const require = createRequire(path.join(root, 'js/package.json'));
  const Timecode = require('smpte-timecode');
  const rate = format.rate.fps;
  const drop = format.dropFrame;
  smpteNs = best(() => {
    const out = new Array(frames);
    for (let f = 0; f < frames; ++f) {
      out[f] = new Timecode(f, rate, drop).toString();
    }
    kept = out;
  }, frames, Math.min(rounds, 3));
  results.push(['smpte-timecode, new Timecode(f).toString() -> string[]',
                smpteNs]);
} catch (error) {
  console.log(`smpte-timecode not measured: ${error.message}`);
}

console.log(`${frames} labels at ${options.rate}, node ${process.version}, ` +
            `fastest of ${rounds} rounds (smpte-timecode: of ${
                Math.min(rounds, 3)})`);
for (const [name, ns] of results) {
  console.log(`  ${name.padEnd(58)} ${ns.toFixed(1).padStart(8)} ns/label`);
}
const arrayNs = results[0][1];
const textNs = results[2][1];
if (nativeNs !== null) {
  for (const [name, ns] of [['labels()', arrayNs], ['labelsText()', textNs]]) {
    const ratio = ns / nativeNs;
    console.log(`${name} / C loop: ${ratio.toFixed(2)}x (goal: at most 3x) ${
        ratio <= 3 ? 'met' : 'MISSED'}`);
  }
}
if (smpteNs !== null) {
  const ratio = smpteNs / arrayNs;
  console.log(`smpte-timecode / labels(): ${ratio.toFixed(1)}x (goal: at ` +
              `least 20x) ${ratio >= 20 ? 'met' : 'MISSED'}`);
}
if (kept === null) console.log('nothing measured');
