#!/usr/bin/env bash
# cktime driven as a co-process through pipes: each answer must come back
# before the next line is sent, so the tool writes out its output whenever
# it waits for input. Without that, the first read below waits for ever
# (here: fails after 10 s). With "convert", labels are converted from
# 29.97 drop-frame to 25 fps, the route that takes lines in blocks: a
# block must not wait for lines that have not come.
# Usage: coprocess.sh CKTIME [convert] [OPTION...]
set -u
tool=$1
shift
mode=format
if [ "${1-}" = convert ]; then
  mode=convert
  shift
fi
work=$(mktemp -d) || exit 1
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/in" "$work/out"
if [ "$mode" = convert ]; then
  "$tool" convert -r 29.97 --to-rate 25 "$@" < "$work/in" > "$work/out" &
else
  "$tool" format -r 25 "$@" < "$work/in" > "$work/out" &
fi
pid=$!
exec 3> "$work/in"
exec 4< "$work/out"

ask() {
  printf '%s\n' "$1" >&3
  local answer
  if ! IFS= read -r -t 10 answer <&4; then
    echo "no answer to '$1' within 10 s: the output was held back" >&2
    exit 1
  fi
  if [ "$answer" != "$2" ]; then
    echo "'$1' gave '$answer', expected '$2'" >&2
    exit 1
  fi
}

if [ "$mode" = convert ]; then
  ask "01:00:00;00" 01:00:00:00
  ask "00:00:01;00" 00:00:01:00
  ask "00:01:00;00" ""
  ask "00:10:00;00" 00:10:00:00
  ask 12f 00:00:00:10
else
  ask 1s 00:00:01:00
  ask 12f 00:00:00:12
  ask bogus ""
  ask 2s 00:00:02:00
fi
exec 3>&-
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1" >&2; exit 1; }
