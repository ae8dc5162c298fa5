#!/usr/bin/env bash
# ABI check: compares a built libCK.so with the ABI of the last release of
# its SONAME, kept in abi/<SONAME>.abi (abi/libCK.so.2.abi: 2.0.9), using
# libabigail's abidiff. .ci/run calls it on the debug build.
#
#   tools/abi-check.sh [libCK.so]           check it (build/debug/src/libCK.so)
#   tools/abi-check.sh --update [libCK.so]  rewrite the baseline from it
#
# Passes: new exported functions and variables, and changes abidiff counts
# as harmless (names only: a renamed record member, an added enumerator;
# src/display/layout.cpp pins the members' names and offsets at compile
# time). Fails: a removed symbol, or any change to an existing exported
# function or variable or to a record, enumeration or typedef that one of
# them reaches: a size, a member's offset or type, a parameter or return
# type, an enumerator's value.
#
# The comparison reads the types from DWARF, so the library must be built
# with debug information: the debug preset's build (the same exported
# interface as the release build, whose exported names the test
# package_exported_interface checks against the public headers).
#
# Rewrite the baseline only at a release, from a debug build of the released
# tree, so that what the release added is held fixed from then on:
#   cmake --workflow --preset debug && tools/abi-check.sh --update
# and commit abi/. A new SONAME (an incompatible release) starts a new
# baseline file the same way.
set -euo pipefail
cd "$(dirname "$0")/.."

update=false
if [ "${1:-}" = --update ]; then
  update=true
  shift
fi
library=${1:-build/debug/src/libCK.so}
if [ ! -e "$library" ]; then
  echo "abi-check: $library not found; build it first" >&2
  exit 2
fi

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]$/\1/p')
if [ -z "$soname" ]; then
  echo "abi-check: $library has no SONAME" >&2
  exit 2
fi
baseline=abi/$soname.abi
# Without DWARF abidiff compares the symbol names alone, and passes a changed
# signature: refuse such a library rather than check less.
if ! readelf -S "$library" | grep -q '\.debug_info'; then
  echo "abi-check: $library has no debug information; check the debug" \
    "build" >&2
  exit 2
fi

if $update; then
  # The exported interface only, with the types the installed headers
  # define; without build paths, source locations and numbered type ids,
  # so the file changes only where the interface does. The version, from
  # the file's name (libCK.so.2.0.9), goes in an XML comment (no "--"
  # inside) under the root element, where abidiff accepts one.
  version=$(basename "$(readlink -f "$library")")
  version=${version#*.so.}
  mkdir -p abi
  abidw --exported-interfaces-only --drop-private-types \
    --hd include --hd platform/fr/include --hd platform/bs/include \
    --no-corpus-path --no-comp-dir-path --no-show-locs --no-elf-needed \
    --type-id-style hash "$library" |
    sed -e "s|path='$PWD/|path='|" \
      -e "1a\\  <!-- ABI of $soname at $version (tools/abi-check.sh) -->" \
      >"$baseline"
  echo "abi-check: wrote $baseline ($soname $version)"
  exit 0
fi

if [ ! -f "$baseline" ]; then
  echo "abi-check: no baseline $baseline for $library; at the release that" \
    "introduced $soname, run tools/abi-check.sh --update" >&2
  exit 1
fi

# abidiff reports a baseline it cannot parse and then compares nothing,
# with status 0: abilint makes that a failure first.
if ! abilint "$baseline" >/dev/null; then
  echo "abi-check: $baseline does not parse" >&2
  exit 1
fi

# abidiff's status is a bit set: 4 any change, 8 an incompatible one, 1 and
# 2 its own failures. Added symbols are left out of the verdict, so any
# status but 0 fails.
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
abidiff --no-added-syms "$baseline" "$library" >"$report" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$report"
  echo "abi-check: $library changes the ABI of $baseline (abidiff status" \
    "$status)"
  exit 1
fi

# What the library adds to the baseline, for the log.
abidiff --added-fns --added-vars "$baseline" "$library" >"$report" 2>&1 || true
if grep -q '^ *\[A\]' "$report"; then
  echo "abi-check: additions to $baseline:"
  grep '^ *\[A\]' "$report"
fi
echo "abi-check: $library keeps the ABI of $baseline"
