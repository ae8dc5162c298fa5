// Shared by the node tests: where the built package, page and host helper
// are (set by CTest; js/cmake/tests.cmake), and how a test file reports a
// missing prerequisite.
import {createRequire} from 'node:module';
import {mkdirSync, mkdtempSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const wasmTree = path.resolve(here, '../../build/wasm/js');

export const packageDir = process.env.CK_JS_PACKAGE || path.join(wasmTree,
                                                                  'package');
export const pageDir = process.env.CK_JS_PAGE || path.join(wasmTree, 'page');
export const nativeHelper = process.env.CK_JS_NATIVE_HELPER || '';
export const jsSourceDir = path.resolve(here, '..');

// The tests' work directory: the build tree's, when CTest gives one.
export function workDir() {
  const root = process.env.CK_JS_WORK || path.join(wasmTree, 'test-work');
  mkdirSync(root, {recursive: true});
  return root;
}

// A fresh directory for one test's files, under the work directory.
export function scratchDir(name) {
  return mkdtempSync(path.join(workDir(), `${name}-`));
}

export function loadPackage() {
  return import(pathToFileURL(path.join(packageDir, 'index.js')).href);
}

// A development dependency from js/node_modules (npm ci in js/), or null.
export async function optionalDependency(name) {
  try {
    const require = createRequire(path.join(jsSourceDir, 'package.json'));
    return await import(pathToFileURL(require.resolve(name)).href);
  } catch {
    return null;
  }
}

// Says why a whole file is skipped; CTest counts the file skipped. Where
// every prerequisite must be present (CK_JS_REQUIRE_ALL=1, as
// tools/check-wasm.sh sets it), a missing one fails the file instead.
export function skipFile(reason) {
  if (process.env.CK_JS_REQUIRE_ALL === '1') {
    console.error(`ck-js: required but missing: ${reason}`);
    process.exit(1);
  }
  console.log(`ck-js-skip: ${reason}`);
}
