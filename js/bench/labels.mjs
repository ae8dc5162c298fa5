// Labels for a million frames through the ck-timecode package's array
// calls (WebAssembly, in node, the default heap), against the host
// library's native C (cklabels time) and smpte-timecode in node. Prints
// each one's time per label and the ratios the package aims at: its labels
// in one buffer (labelCells) or one text (labelsText) at most 2x the C
// loop, and at least 20x faster than smpte-timecode. The C loop the goal
// names is a CK_TimecodeText call a label into one buffer; the ratios to
// the native array call (CK_TimecodeTextArray, one call, into cells as
// labelCells makes them and into cells of the longest text) are printed
// beside them. A measurement, not a test: it passes or fails nothing, and
// timings on a shared machine vary.
//
//   node js/bench/labels.mjs [--frames N] [--rate R] [--rounds K]
//                            [--package DIR] [--native CKLABELS]
//
// The package defaults to the debug tree's WebAssembly tree (the module is
// always optimised), cklabels to CK_JS_NATIVE_HELPER, else the release
// tree's (build it with `cmake --preset release && cmake --build --preset
// release --target cklabels`: an optimised C loop). smpte-timecode comes
// from js/node_modules (npm ci in js/).
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {parseArgs} from 'node:util';

const root =
    path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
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

const firstExisting = (...candidates) =>
  candidates.find((c) => c && existsSync(c));
const packageDir = firstExisting(
    options.package, process.env.CK_JS_PACKAGE,
    path.join(root, 'build/debug/js/wasm/js/package'),
    path.join(root, 'build/wasm/js/package'));
const native = firstExisting(options.native, process.env.CK_JS_NATIVE_HELPER,
                             path.join(root, 'build/release/js/cklabels'));
if (!packageDir) throw new Error('no built package: see --package');
const ck = await import(pathToFileURL(path.join(packageDir, 'index.js')).href);

// The fastest of times runs of work, in nanoseconds per label, after
// three runs unmeasured: the engine compiles WebAssembly and JavaScript
// first quickly, then optimised while they run, and the C loop it is
// compared with is optimised ahead.
function best(work, times = rounds) {
  for (let i = 0; i < 3; ++i) work();
  let fastest = Infinity;
  for (let i = 0; i < times; ++i) {
    const start = process.hrtime.bigint();
    work();
    fastest = Math.min(fastest, Number(process.hrtime.bigint() - start));
  }
  return fastest / frames;
}

const format = new ck.TimecodeFormat(options.rate);
const input = Float64Array.from({length: frames}, (_, i) => i);
const bigInput = BigInt64Array.from(input, (f) => BigInt(f));
// What each round makes is kept until the next replaces it, as a caller
// keeps what it asked for.
let kept = null;

const results = [];
const measure = (name, work, times) => {
  const ns = best(work, times);
  results.push([name, ns]);
  return ns;
};
const cellsNs = measure('labelCells(Float64Array) -> one Uint8Array',
                        () => { kept = format.labelCells(input); });
measure('labelCells(BigInt64Array) -> one Uint8Array',
        () => { kept = format.labelCells(bigInput); });
const textNs = measure('labelsText(Float64Array) -> one string',
                       () => { kept = format.labelsText(input); });
measure('labels(Float64Array) -> string[]',
        () => { kept = format.labels(input); });
measure('label(frame), one call each -> string[]', () => {
  const out = new Array(frames);
  for (let f = 0; f < frames; ++f) out[f] = format.label(f);
  kept = out;
}, Math.min(rounds, 3));

const labelStrings = format.labels(input);
measure('frames(string[]) -> Float64Array',
        () => { kept = format.frames(labelStrings); });
const {cells, width} = format.labelCells(input);
measure('framesOfCells(Uint8Array) -> Float64Array',
        () => { kept = format.framesOfCells(cells, width); });

// The native figures: the C loop of one call a label, and the array call
// into cells as labelCells makes them and into cells of the longest text.
const natives = [];
if (native) {
  const out = execFileSync(native, ['time', options.rate, String(frames),
                                    String(rounds)], {encoding: 'utf8'});
  const read = (key) => {
    const found = new RegExp(`^${key} ([\\d.]+)$`, 'm').exec(out);
    return found ? Number(found[1]) : null;
  };
  const cellBytes = [...out.matchAll(/^cell_bytes (\d+)$/mg)].map((m) => m[1]);
  for (const [key, name] of [
    ['ns_per_label', 'C loop, a CK_TimecodeText call a label'],
    ['array_ns_per_label',
     `C array call, CK_TimecodeTextArray, ${cellBytes[0]}-byte cells`],
    ['array_roomy_ns_per_label',
     `C array call, CK_TimecodeTextArray, ${cellBytes[1]}-byte cells`],
  ]) {
    const ns = read(key);
    if (ns === null) continue;
    natives.push([name, ns]);
    results.push([name, ns]);
  }
}

let smpteNs = null;
try {
  const require = createRequire(path.join(root, 'js/package.json'));
  const Timecode = require('smpte-timecode');
  const rate = format.rate.fps;
  const drop = format.dropFrame;
  smpteNs = measure('smpte-timecode, new Timecode(f).toString()', () => {
    const out = new Array(frames);
    for (let f = 0; f < frames; ++f) {
      out[f] = new Timecode(f, rate, drop).toString();
    }
    kept = out;
  }, Math.min(rounds, 3));
} catch (error) {
  console.log(`smpte-timecode not measured: ${error.message}`);
}

console.log(`${frames} labels at ${options.rate}, node ${process.version}, ` +
            `${os.cpus()[0]?.model ?? 'unknown CPU'} (${
                os.cpus().length} CPUs), fastest of ${rounds} rounds`);
for (const [name, ns] of results) {
  console.log(`  ${name.padEnd(58)} ${ns.toFixed(1).padStart(8)} ns/label`);
}
for (const [nativeName, nativeNs] of natives) {
  for (const [name, ns] of [['labelCells()', cellsNs],
                            ['labelsText()', textNs]]) {
    const ratio = ns / nativeNs;
    const goal = nativeName.startsWith('C loop') ?
        ` (goal: at most 2x) ${ratio <= 2 ? 'met' : 'MISSED'}` : '';
    console.log(`${name} / ${nativeName}: ${ratio.toFixed(2)}x${goal}`);
  }
}
if (smpteNs !== null) {
  for (const [name, ns] of [['labelCells()', cellsNs],
                            ['labelsText()', textNs]]) {
    const ratio = smpteNs / ns;
    console.log(`smpte-timecode / ${name}: ${ratio.toFixed(1)}x (goal: at ` +
                `least 20x) ${ratio >= 20 ? 'met' : 'MISSED'}`);
  }
}
if (kept === null) console.log('nothing measured');
