// ck-timecode's API over the CK WebAssembly module.
//
// createApi(wasm) takes an instance of the module (Emscripten's, resolved)
// and returns the classes and constants that index.js exports. Every call
// goes through the module's one static arena (js/wasm/arena.h): the inputs
// are written into it, an export of the C interface runs, the outputs are
// read back.
//
// The API is made by families, one module each in api/, each a function
// create...(env) that takes what the families before it made and returns
// what it adds: the module's memory, the names of things, values and
// frames in and out, errors, text, times, rates, label records, the array
// calls, the time-address word, film feet+frames, timestamps and timecode
// formats.
//
// The calculator page loads the same text as one classic script
// (js/cmake/classic_bundle.cmake): the modules in the order imported here,
// each without its one export keyword, then this file without its imports
// and its last line. So each module imports nothing and exports only its
// function, and this file's only export is its last line.
import {createMemory} from './api/memory.js';
import {createNames} from './api/names.js';
import {createValues} from './api/values.js';
import {createErrors} from './api/errors.js';
import {createText} from './api/text.js';
import {createTimes} from './api/times.js';
import {createRates} from './api/rates.js';
import {createLabels} from './api/labels.js';
import {createArrays} from './api/arrays.js';
import {createWord} from './api/word.js';
import {createFilm} from './api/film.js';
import {createTimestamps} from './api/timestamps.js';
import {createFormats} from './api/formats.js';

function createApi(wasm) {
  const families = [
    createMemory, createNames, createValues, createErrors, createText,
    createTimes, createRates, createLabels, createArrays, createWord,
    createFilm, createTimestamps, createFormats,
  ];
  const env = {wasm};
  for (const create of families) {
    for (const [name, value] of Object.entries(create(env))) {
      if (name in env) {
        throw new Error(`ck-timecode: ${create.name} makes ${name} again`);
      }
      env[name] = value;
    }
  }
  return Object.freeze({
    Rate: env.Rate,
    Time: env.Time,
    TimecodeFormat: env.TimecodeFormat,
    Gauge: env.Gauge,
    Timebase: env.Timebase,
    Timestamp: env.Timestamp,
    CKError: env.CKError,
    ParseError: env.ParseError,
    OverflowError: env.OverflowError,
    codes: env.codes,
    roundings: Object.freeze(Object.keys(env.roundings)),
    wordFlags: env.wordFlags,
    gauges: env.gauges,
    timebases: env.timebases,
    NO_FRAME: env.NO_FRAME,
    wordText: env.wordText,
    parseWord: env.parseWord,
    frameToFrame: env.frameToFrame,
    secondsTextToFrame: env.secondsTextToFrame,
    framesOfTicks: env.framesOfTicks,
    wasmMemory: env.wasmMemory,
    ...env.standardRates,
    ...env.standardGauges,
    ...env.standardTimebases,
  });
}

export { createApi };
