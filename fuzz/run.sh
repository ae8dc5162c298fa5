#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset) and runs each for a fixed
# time, starting from its committed seed corpus. Fails on the first target
# that finds anything: a sanitizer report, a failed property, a leak, a
# timeout or running out of memory. The input that caused it is left in
# build/fuzz/artifacts/.
#
#   fuzz/run.sh [seconds per target, default 30] [target ...]
#
# Without targets it runs every one that fuzz/CMakeLists.txt declares.
#
# The committed corpus is only read; what a run discovers goes to
# build/fuzz/corpus/<target>/, so later runs on the same tree start from it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets <"$out/fuzz/targets.txt"  # every target fuzz/ builds
fi
mkdir -p "$out/artifacts"
summary="$out/summary.txt"
: >"$summary"

for target in "${targets[@]}"; do
  work="$out/corpus/$target"
  log="$out/$target.log"
  mkdir -p "$work"
  echo "fuzz: $target for ${seconds}s"
  status=0
  "$out/fuzz/$target" "$work" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: $target FOUND A FAULT (exit $status); input in $out/artifacts/" \
      | tee -a "$summary"
    exit 1
  fi
  echo "fuzz: $target: ${runs:-?} executions in ${seconds}s, nothing found" \
    | tee -a "$summary"
done
