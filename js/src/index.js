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
  CKError,
  ParseError,
  OverflowError,
  codes,
  roundings,
  wordFlags,
  gauges,
  NO_FRAME,
  wordText,
  parseWord,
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
} = api;
