#!/usr/bin/env bash
# The bash completion script completes subcommands, options (from the
# tool's own --help) and the values of rates, gauges, rounding and
# timebases.
# Usage: completion.sh CKTIME COMPLETION-SCRIPT
set -u
tool=$1
# shellcheck source=/dev/null
source "$2"
status=0

# expect WORDS... -- WANTED: completing the last word gives WANTED among
# the candidates.
expect() {
  local words=()
  while [ "$1" != "--" ]; do words+=("$1"); shift; done
  shift
  COMP_WORDS=("$tool" "${words[@]}")
  COMP_CWORD=${#words[@]}
  COMPREPLY=()
  _cktime
  local want
  for want in "$@"; do
    if ! printf '%s\n' "${COMPREPLY[@]}" | grep -qxF -- "$want"; then
      echo "completing '${words[*]}': no '$want' in: ${COMPREPLY[*]}" >&2
      status=1
    fi
  done
}

expect co -- convert
expect s -- sum
expect --v -- --version
expect convert --to-r -- --to-rate
expect sum --col -- --column
expect format --legacy -- --legacy-ntsc
expect format -r 29.9 -- 29.97 29.97df 29.97ndf
expect convert --to-rate 119 -- 119.88 119.88df
expect format --feet 35mm-3 -- 35mm-3perf
expect convert --round n -- nearest
expect format --round as -- as-written
expect format --ticks 1/9 -- 1/90000
expect convert --to-ticks 1001 -- 1001/30000
expect sum --to-t -- --to-ticks
expect convert --delimiter sp -- space
expect ed -- edl
expect edl c -- check convert
expect edl convert --to-r -- --to-rate
expect edl total --by -- --by-reel
expect edl check -r 29.9 -- 29.97df
exit "$status"
