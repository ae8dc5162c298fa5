// ck-timecode: exact SMPTE timecode from the CK library, in WebAssembly.
//
// Importing the package instantiates the module once (top-level await), so
// every export is ready to call synchronously:
//
//   import { TimecodeFormat, Gauge } from 'ck-timecode';
//   const df = new TimecodeFormat('29.97');       // 30000/1001, drop-frame
//   df.label(17982);                               // '00:10:00;00'
//   df.frame('00:01:00;02');                       // 1800
//   new Gauge('35mm-3perf').feetFrames(42);        // '0002+00'
//   new Timestamp(324324n, '1/90000').frame('23.976');  // 86
//
// The module is Emscripten's ES-module output with the WebAssembly binary
// embedded, so it loads alike in node, browsers, workers and bundlers, and
// reads no file and fetches nothing.
import createCKWasm from './ck_wasm.mjs';
import { createApi } from './api.js';

const api = createApi(await createCKWasm());

export const {
  Rate,
  Time,
  TimecodeFormat,
  Gauge,
  Timebase,
  Timestamp,
  CKError,
  ParseError,
  OverflowError,
  codes,
  roundings,
  wordFlags,
  gauges,
  timebases,
  NO_FRAME,
  wordText,
  parseWord,
  frameToFrame,
  secondsTextToFrame,
  framesOfTicks,
  wasmMemory,
  RATE_23_976,
  RATE_24,
  RATE_25,
  RATE_29_97,
  RATE_30,
  RATE_47_952,
  RATE_48,
  RATE_50,
  RATE_59_94,
  RATE_60,
  RATE_72,
  RATE_95_904,
  RATE_96,
  RATE_100,
  RATE_119_88,
  RATE_120,
  GAUGE_35MM_4PERF,
  GAUGE_35MM_3PERF,
  GAUGE_35MM_2PERF,
  GAUGE_16MM,
  GAUGE_65MM_5PERF,
  GAUGE_65MM_8PERF,
  TIMEBASE_MS,
  TIMEBASE_US,
  TIMEBASE_100NS,
  TIMEBASE_NS,
  TIMEBASE_90K,
  TIMEBASE_27M,
  TIMEBASE_44K1,
  TIMEBASE_48K,
  TIMEBASE_96K,
  TIMEBASE_FLICK,
  TIMEBASE_23_976,
  TIMEBASE_24,
  TIMEBASE_25,
  TIMEBASE_29_97,
  TIMEBASE_30,
  TIMEBASE_47_952,
  TIMEBASE_48,
  TIMEBASE_50,
  TIMEBASE_59_94,
  TIMEBASE_60,
  TIMEBASE_72,
  TIMEBASE_95_904,
  TIMEBASE_96,
  TIMEBASE_100,
  TIMEBASE_119_88,
  TIMEBASE_120,
} = api;
