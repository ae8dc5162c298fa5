// The npm package as a user gets it: `npm pack` makes a tarball of exactly
// the package's files, a scratch project installs it with no network
// (--offline), imports it and labels frames, and TypeScript checks a
// program against its declarations.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, readFileSync, readdirSync, rmSync, writeFileSync} from
    'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {jsSourceDir, loadPackage, packageDir, scratchDir, skipFile} from
    './support.mjs';

const ck = await loadPackage();
const npm = process.platform === 'win32' ? 'npm.cmd' : 'npm';

function run(command, args, cwd) {
  return execFileSync(command, args, {cwd, encoding: 'utf8',
                                      stdio: ['ignore', 'pipe', 'pipe']});
}

function typescriptCompiler() {
  try {
    const require = createRequire(path.join(jsSourceDir, 'package.json'));
    return require.resolve('typescript/bin/tsc');
  } catch {
    return null;
  }
}

let npmWorks = true;
try {
  run(npm, ['--version'], packageDir);
} catch {
  npmWorks = false;
}

if (!npmWorks) {
  skipFile('npm is not installed');
  test('the packed package installs offline', {skip: 'no npm'});
} else {
  const work = scratchDir('package');
  const scratch = path.join(work, 'scratch');
  let packed;

  before(() => {
    const [report] = JSON.parse(run(npm, ['pack', '--json',
                                          '--pack-destination', work],
                                    packageDir));
    packed = report;
    execFileSync('mkdir', ['-p', scratch]);
    writeFileSync(path.join(scratch, 'package.json'), JSON.stringify({
      name: 'scratch', version: '1.0.0', private: true, type: 'module',
    }));
    run(npm, ['install', '--offline', '--no-audit', '--no-fund',
              '--ignore-scripts', path.join(work, packed.filename)], scratch);
  });

  after(() => rmSync(work, {recursive: true, force: true}));

  test('the tarball holds the package\'s files and nothing else', () => {
    const manifest = JSON.parse(
        readFileSync(path.join(packageDir, 'package.json'), 'utf8'));
    assert.equal(packed.name, 'ck-timecode');
    assert.equal(packed.version, manifest.version);
    // The API's modules are those of the source, js/src/api.
    const modules = readdirSync(path.join(jsSourceDir, 'src', 'api'))
        .filter((name) => name.endsWith('.js'))
        .map((name) => `api/${name}`);
    assert.ok(modules.length > 0);
    assert.deepEqual(packed.files.map((f) => f.path).sort(), [
      'README.md', 'api.js', ...modules, 'ck_wasm.mjs', 'index.d.ts',
      'index.js', 'package.json',
    ].sort());
  });

  test('a project that installed it offline imports and uses it', () => {
    writeFileSync(path.join(scratch, 'use.mjs'), `
      import { TimecodeFormat, RATE_119_88, ParseError, Gauge, wordText } from 'ck-timecode';
      const df = new TimecodeFormat(RATE_119_88);
      let code = 0;
      try { df.frame('00:01:00;000'); } catch (e) { code = e instanceof ParseError && e.code; }
      const word = wordText(new TimecodeFormat('29.97').packWord(1800));
      console.log([df.label(7200), df.labels([0, 71928]).join(' '), code,
                   new Gauge('35mm-3perf').feetFrames(42), word].join(' | '));
    `);
    assert.equal(run('node', ['use.mjs'], scratch).trim(),
                 `00:01:00;008 | 00:00:00;000 00:10:00;000 | ${
                     ck.codes.ParseNoSuchLabel} | 0002+00 | 0x42000100`);
  });

  test('TypeScript checks a program against the declarations', (t) => {
    const tsc = typescriptCompiler();
    if (tsc === null) {
      const reason = 'typescript is not installed: run npm ci in js/';
      assert.notEqual(process.env.CK_JS_REQUIRE_ALL, '1', reason);
      t.skip(reason);
      return;
    }
    // Every runtime export named, so that a missing declaration fails.
    const names = Object.keys(ck).sort();
    writeFileSync(path.join(scratch, 'use.ts'), `
      import * as ck from 'ck-timecode';
      import { TimecodeFormat, Rate, Time, ParseError, Gauge } from 'ck-timecode';
      const everyExport: unknown[] = [${names.map((n) => `ck.${n}`).join(', ')}];
      const df = new TimecodeFormat('29.97', { hours: 'run-on' });
      const text: string = df.label(1800n);
      const frame: number = df.frame(text);
      const big: bigint = df.frame(text, { bigint: true });
      const labels: string[] = df.labels(new BigInt64Array([0n, 1n]));
      const frames: Float64Array = df.frames(labels);
      const coerced = df.frames(labels, { errors: 'coerce' });
      const codes: Int32Array = coerced.codes;
      const time: Time = df.timeOf(frame).add(new Time(1, 2));
      const rate: Rate = Rate.fromDouble(29.97, 0.001).rate;
      const limit: number = ck.wasmMemory().textBytes;
      const made: ParseError = new ParseError(ck.codes.ParseMalformed, 'x', 0);
      const missing: bigint = df.frames(labels, { errors: 'coerce', bigint: true }).frames[0] ?? ck.NO_FRAME;
      const perf3: Gauge = new Gauge('35mm-3perf');
      const feet: string = perf3.feetFrames(42n);
      const foot: bigint = perf3.parts(42, { bigint: true }).feet;
      const start: number = perf3.footStart(2) + perf3.frame(feet) + perf3.frameOfParts({ feet: 1n });
      const word: number = df.packWord(0, ck.wordFlags.ColourFrame | ck.wordFlags.BinaryGroup1);
      const held: number = df.unpackWord(ck.parseWord(ck.wordText(word))).parts.minutes;
      const gauge: ck.GaugeName = ck.gauges[0];
      const pts = new ck.Timestamp(324324n, ck.TIMEBASE_90K);
      const at: number = pts.frame('23.976') + pts.frame(ck.RATE_25, 'floor');
      const wide: bigint = pts.frame('25', undefined, { bigint: true });
      const ticks: bigint = pts.rescale('1/1000000000', 'nearest').add(pts).ticks;
      const order: -1|0|1 = pts.compare(ck.Timestamp.parseSeconds('3.6036', ck.timebases['90K']));
      const seconds: string = pts.secondsText(6) + pts.secondsText() + ck.Timebase.common('1/90000', new ck.Timebase(1, 48000));
      const converted: number = ck.frameToFrame(-1, '50', '25', 'nearest') + ck.secondsTextToFrame('0.066733', '29.97', { printedFrom: '1/90000' });
      const tickFrames: BigInt64Array = ck.framesOfTicks(BigInt64Array.of(0n, 3754n), '1/90000', '23.976', { bigint: true });
      const tickCodes: Int32Array = ck.framesOfTicks([0, 1], '1/25', '25', { errors: 'coerce' }).codes;
      const cells = df.labelCells([0, 1]);
      const back: Float64Array = df.framesOfCells(cells.cells, cells.width);
      const label: string = df.timestampLabel(pts) + ck.Timestamp.ofFrame('25', 3, '1/90000').toTime();
      try { df.frame('x'); } catch (e) {
        if (e instanceof ParseError) { const at: number = e.offset; console.log(at); }
      }
      // @ts-expect-error: a label is read from a string only
      df.frame(12);
      // @ts-expect-error: hours are 'wrap' or 'run-on'
      new TimecodeFormat('25', { hours: 'forever' });
      // @ts-expect-error: a gauge's feet+frames are read from a string only
      perf3.frame(42);
      // @ts-expect-error: a timestamp's base is a Timebase or its text
      new ck.Timestamp(1n, 90000);
      console.log(everyExport.length, big, frames, codes, time, rate, limit,
                  made.index, missing, foot, start, held, gauge, at, wide,
                  ticks, order, seconds, converted, tickFrames, tickCodes,
                  back, label);
    `);
    writeFileSync(path.join(scratch, 'tsconfig.json'), JSON.stringify({
      compilerOptions: {
        strict: true, noEmit: true, target: 'es2022', module: 'nodenext',
        moduleResolution: 'nodenext', types: [],
      },
      files: ['use.ts'],
    }));
    run('node', [tsc, '-p', 'tsconfig.json'], scratch);
    assert.ok(existsSync(path.join(scratch, 'node_modules/ck-timecode/' +
                                            'index.d.ts')));
  });
}
