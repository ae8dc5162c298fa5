// The package's names against the library's tables (CK_Names.h): every
// entry of each table is in the package with its value and name, and the
// package has nothing the tables lack; and index.d.ts declares the same.
// The tables are read here by a reader of this file's own, from a module
// instance of its own, so a fault of the package's reader shows.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {jsSourceDir, loadPackage, packageDir} from './support.mjs';

const ck = await loadPackage();
const packageModule = (file) =>
  import(pathToFileURL(path.join(packageDir, file)).href);
const {default: createCKWasm} = await packageModule('ck_wasm.mjs');
const wasm = await createCKWasm();
const raw = wasm.asm;
const view = new DataView(raw.memory.buffer);

function cString(pointer) {
  const bytes = new Uint8Array(raw.memory.buffer);
  let end = pointer;
  while (bytes[end] !== 0) ++end;
  return new TextDecoder().decode(bytes.subarray(pointer, end));
}

// A table's records: from the first, stride bytes apart, to the record
// whose cName is null, which must have a null name too and come after as
// many records as the function writes to *count.
function table(fn, stride, read) {
  const sp = raw.stackSave();
  const countAt = raw.stackAlloc(4);
  const first = fn(countAt);
  const count = view.getUint32(countAt, true);
  raw.stackRestore(sp);
  const records = [];
  let at = first;
  for (; view.getUint32(at + 8, true) !== 0; at += stride) {
    records.push({...read(at), cName: cString(view.getUint32(at + 8, true)),
                  name: cString(view.getUint32(at + 12, true))});
  }
  assert.equal(view.getUint32(at + 12, true), 0, `${fn.name}'s last name`);
  assert.equal(records.length, count, `${fn.name}'s count`);
  assert.ok(count > 0, `${fn.name} is empty`);
  return records;
}
const codeTable = table(raw.CK_ResultCodeTable, 20, (at) => ({
  value: view.getInt32(at, true),
  message: cString(view.getUint32(at + 16, true)),
}));
const valueTable = (fn) => table(fn, 16, (at) => ({
  value: view.getBigInt64(at, true),
}));
const ratioTable = (fn) => table(fn, 16, (at) => ({
  num: view.getUint32(at, true), den: view.getUint32(at + 4, true),
}));
const byName = (records) => Object.fromEntries(
    records.map(({name, value}) => [name, Number(value)]));
const withoutCK = (cName) => cName.replace(/^CK_/, '');

const declarations = readFileSync(
    path.join(jsSourceDir, 'src', 'index.d.ts'), 'utf8');

// The members of `export declare const <name>: Readonly<{ ... }>;` in
// index.d.ts, comments left out, as {member: value}.
function declaredObject(name) {
  const match = new RegExp(
      `export declare const ${name}: Readonly<\\{([^}]*)\\}>;`)
      .exec(declarations);
  assert.ok(match, `index.d.ts declares ${name}`);
  const body = match[1].replace(/\/\*[\s\S]*?\*\//g, '');
  return Object.fromEntries([...body.matchAll(/(\w+): ([0-9a-fA-Fx]+);/g)]
                                .map(([, key, value]) => [key, Number(value)]));
}

// The string literals of `export type <name> = '...'|'...';`.
function declaredUnion(name) {
  const match = new RegExp(`export type ${name} =([^;]*);`)
      .exec(declarations);
  assert.ok(match, `index.d.ts declares ${name}`);
  return [...match[1].matchAll(/'([^']*)'/g)].map(([, text]) => text);
}

// The names of `export declare const <prefix>...: <type>;`.
function declaredConstants(prefix, type) {
  return [...declarations.matchAll(
      new RegExp(`export declare const (${prefix}\\w*): ${type};`, 'g'))]
      .map(([, constant]) => constant);
}

test('every result code is in codes, with its C name and message', () => {
  assert.deepEqual(ck.codes, byName(codeTable));
  for (const {value, cName, name, message} of codeTable) {
    const error = new ck.CKError(value);
    assert.equal(error.codeName, cName, name);
    assert.equal(error.reason, message, name);
    assert.equal(cString(raw.CK_ErrorName(value)), name);
  }
  // A code the table lacks has no name, and keeps its number.
  assert.equal(raw.CK_ErrorName(0x7fff), 0);
  assert.equal(new ck.CKError(0x7fff).codeName, 'code 0x7fff');
});

test('the word flags and roundings are the tables\'', () => {
  assert.deepEqual(ck.wordFlags, byName(valueTable(raw.CK_WordFlagTable)));
  // roundings lists the names in the order of their numbers, 0 up.
  const roundings = valueTable(raw.CK_FrameRoundingTable);
  assert.deepEqual(roundings.map(({value}) => value),
                   roundings.map((_, i) => BigInt(i)));
  assert.deepEqual(ck.roundings, roundings.map(({name}) => name));
});

test('the format flags the formats are made with are the table\'s', async () => {
  // The public face takes them as options, so the names module itself is
  // compared, as the package makes it.
  const {createMemory} = await packageModule('api/memory.js');
  const {createNames} = await packageModule('api/names.js');
  const names = createNames(createMemory({wasm}));
  assert.deepEqual(names.formatFlags,
                   byName(valueTable(raw.CK_TimecodeFlagTable)));
  assert.deepEqual(names.roundings,
                   byName(valueTable(raw.CK_FrameRoundingTable)));
});

test('every named rate and gauge is exported, as the library reads it', () => {
  const rates = ratioTable(raw.CK_RateTable);
  const gauges = ratioTable(raw.CK_GaugeTable);
  const exported = (prefix) =>
    Object.keys(ck).filter((key) => key.startsWith(prefix)).sort();
  assert.deepEqual(exported('RATE_'),
                   rates.map(({cName}) => withoutCK(cName)).sort());
  assert.deepEqual(exported('GAUGE_'),
                   gauges.map(({cName}) => withoutCK(cName)).sort());
  for (const {cName, num, den, name} of rates) {
    const rate = ck[withoutCK(cName)];
    assert.deepEqual([rate.num, rate.den], [num, den], cName);
    assert.ok(new ck.Rate(name).equals(rate), name);
  }
  for (const {cName, num, den, name} of gauges) {
    const gauge = ck[withoutCK(cName)];
    assert.deepEqual([gauge.num, gauge.den], [num, den], cName);
    assert.equal(gauge.text, name, cName);
  }
  assert.deepEqual(ck.gauges, gauges.map(({name}) => name));
});

test('every named timebase is exported, as the library reads it', () => {
  const named = ratioTable(raw.CK_TimebaseTable);
  const exported = Object.keys(ck).filter((key) => key.startsWith('TIMEBASE_'))
                       .sort();
  assert.deepEqual(exported, named.map(({cName}) => withoutCK(cName)).sort());
  // Keys that are whole numbers ('24') come first in an object's order.
  assert.deepEqual(Object.keys(ck.timebases).sort(),
                   named.map(({cName}) => cName.replace(/^CK_TIMEBASE_/, ''))
                       .sort());
  for (const {cName, num, den, name} of named) {
    const base = ck[withoutCK(cName)];
    assert.deepEqual([base.num, base.den, `${base}`], [num, den, name], cName);
    assert.equal(ck.timebases[cName.replace(/^CK_TIMEBASE_/, '')], base);
    assert.ok(new ck.Timebase(name).equals(base), name);
  }
});

test('the constants table reads to its end', () => {
  // The package shows no constant by name; the module has the table.
  const constants = byName(valueTable(raw.CK_ConstantTable));
  assert.equal(constants.RateMax, 1000);
  assert.equal(constants.TimecodeTextMax, 32);
});

test('index.d.ts declares what the tables hold', () => {
  assert.deepEqual(declaredObject('codes'), byName(codeTable));
  assert.deepEqual(declaredObject('wordFlags'),
                   byName(valueTable(raw.CK_WordFlagTable)));
  assert.deepEqual(declaredUnion('Rounding'),
                   valueTable(raw.CK_FrameRoundingTable).map(({name}) => name));
  const gauges = ratioTable(raw.CK_GaugeTable);
  assert.deepEqual(declaredUnion('GaugeName'), gauges.map(({name}) => name));
  assert.deepEqual(declaredConstants('GAUGE_', 'Gauge'),
                   gauges.map(({cName}) => withoutCK(cName)));
  assert.deepEqual(declaredConstants('RATE_', 'Rate'),
                   ratioTable(raw.CK_RateTable).map(
                       ({cName}) => withoutCK(cName)));
  assert.deepEqual(declaredConstants('TIMEBASE_', 'Timebase'),
                   ratioTable(raw.CK_TimebaseTable).map(
                       ({cName}) => withoutCK(cName)));
});
