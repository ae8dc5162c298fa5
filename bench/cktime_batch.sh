#!/bin/sh
# Times cktime's batch mode (one item per line on standard input) on a
# generated input of ten million 29.97 drop-frame positions, and prints the
# conversions per second of each command, the best of three runs:
#
#   format   frame counts ("123456f") to timecode text
#   parse    timecode text to the exact time (ratio, seconds, frame)
#   convert  timecode text at 29.97 drop-frame to 25 fps timecode
#
#   bench/cktime_batch.sh [cktime binary] [lines]
#
# The target for convert is at least 35 million conversions per second.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cktime=${1:-"$here/../build/bench/tools/cktime/cktime"}
lines=${2:-10000000}
[ -x "$cktime" ] || { echo "cktime_batch.sh: no cktime at $cktime" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Frame counts below ten hours at 29.97 (1078921 frames), from a fixed
# Lehmer generator (its products stay exact in awk's doubles).
awk -v n="$lines" 'BEGIN {
  x = 20261230
  for (i = 0; i < n; i++) {
    x = (x * 48271) % 2147483647
    printf "%df\n", x % 1078921
  }
}' >"$work/frames"
"$cktime" format --rate 29.97 <"$work/frames" >"$work/labels"

now() { date +%s%N; }

# best_rate <input> <cktime arguments...>: the best of three runs, in
# lines per second.
best_rate() {
  input=$1
  shift
  best=0
  for run in 1 2 3; do
    start=$(now)
    "$cktime" "$@" <"$input" >"$work/out"
    end=$(now)
    rate=$(awk -v n="$lines" -v ns=$((end - start)) 'BEGIN { printf "%d", n / (ns / 1e9) }')
    [ "$rate" -gt "$best" ] && best=$rate
  done
  echo "$best"
}

format=$(best_rate "$work/frames" format --rate 29.97)
parse=$(best_rate "$work/labels" parse --rate 29.97)
convert=$(best_rate "$work/labels" convert --rate 29.97 --to-rate 25)

echo "| cktime batch, $lines lines | conversions/s | target | met |"
echo "|---|---:|---:|:---:|"
echo "| format: frames to 29.97 drop-frame text | $format | | |"
echo "| parse: 29.97 drop-frame text to time | $parse | | |"
met=no
[ "$convert" -ge 35000000 ] && met=yes
echo "| convert: 29.97 drop-frame text to 25 fps text | $convert | >= 35000000 | $met |"
