#!/bin/sh
# Batch mode over many lines in one process: 200000 frame counts in, one
# label per line out, in order; every label read back gives its count.
# Usage: batch_many_lines.sh CKTIME
set -u
tool=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT INT TERM

count=200000
awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) print i "f" }' \
  > "$work/frames"
"$tool" format -r 29.97df < "$work/frames" > "$work/labels" || {
  echo "format failed" >&2; exit 1; }
"$tool" parse -r 29.97df < "$work/labels" > "$work/parsed" || {
  echo "parse failed" >&2; exit 1; }

lines=$(wc -l < "$work/labels")
if [ "$lines" -ne "$count" ]; then
  echo "expected $count labels, got $lines" >&2
  exit 1
fi
# parse prints "ratio seconds Nf"; the third word must be the line's count.
awk '{ if ($3 != (NR - 1) "f") { print "line " NR ": " $0; bad = 1; exit } }
     END { exit bad }' "$work/parsed" >&2 || exit 1
# Spot checks at the drop-frame boundaries.
sed -n '1800p;1801p;17983p' "$work/labels" > "$work/spots"
printf '00:00:59;29\n00:01:00;02\n00:10:00;00\n' > "$work/want"
cmp -s "$work/spots" "$work/want" || {
  echo "labels at the drop-frame boundaries:" >&2
  diff -u "$work/want" "$work/spots" >&2
  exit 1
}
