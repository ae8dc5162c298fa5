#!/usr/bin/env bash
# Builds and tests CK's WebAssembly build and JavaScript package (js/), with
# nothing skipped: installs the package's development dependencies from
# js/package-lock.json (npm ci: smpte-timecode, puppeteer-core,
# TypeScript), builds the debug tree's host helper and the WebAssembly tree
# it holds (the wasm preset, through emcmake), and runs the node tests,
# which fail rather than skip when Emscripten, Chromium or a dependency is
# missing. Needs Debian's emscripten and chromium (.ci/run installs them),
# node and npm.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in emcmake node npm; do
  command -v "$tool" >/dev/null || {
    echo "check-wasm: $tool not found" >&2
    exit 1
  }
done

echo "check-wasm: npm ci in js/"
(cd js && npm ci --no-audit --no-fund)

echo "check-wasm: the debug tree's WebAssembly build and host helper"
cmake --preset debug >/dev/null
cmake --build --preset debug --target cklabels ck_js_wasm_tree

echo "check-wasm: node tests"
CK_JS_REQUIRE_ALL=1 ctest --preset debug -L js
