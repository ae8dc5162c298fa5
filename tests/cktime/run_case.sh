#!/bin/sh
# Runs one case of a cktime case table and compares what the tool does with
# what the case expects.
#
# Usage: run_case.sh CKTIME CASES NAME
#
# The tool runs in the directory of CASES, so a case names its files
# relative to it (edl/cuts.edl).
#
# A case is a block of lines in CASES:
#   case NAME          starts the block
#   run WORDS          the arguments, as shell words ('01:00:00;00' quoted)
#   in TEXT            a line of standard input ("in" alone: an empty line)
#   in-bom TEXT        the same, after a UTF-8 byte-order mark
#   in-long N          a line of N '1' bytes
#   tail TEXT          the input's last bytes, with no line feed after them
#   bytes TEXT         bytes of input as printf's %b writes TEXT (\0NNN an
#                      octal byte, \0 a NUL, \n a line feed), nothing added
#   out TEXT           a line of expected standard output, in order ("out"
#                      alone: an empty line); the output must match exactly
#   out-bytes TEXT     expected output as printf's %b writes TEXT (\r a
#                      carriage return, \n a line feed), nothing added
#   has TEXT           standard output must contain TEXT; a case with such
#                      lines is not compared exactly
#   err TEXT           standard error must contain TEXT (any number of these)
#   noerr              standard error must be empty
#   exit N             the expected exit code (default 0)
# Lines starting with '#' and blank lines are ignored.
set -u
tool=$1
cases=$2
name=$3

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
: > "$work/in"
: > "$work/want"
: > "$work/errs"
: > "$work/has"

found=0
args=
want_exit=0
want_quiet=0
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    "case $name") found=1; continue ;;
    "case "*) [ "$found" = 1 ] && break; continue ;;
  esac
  [ "$found" = 1 ] || continue
  case $line in
    "#"*|"") ;;
    run) args= ;;
    "run "*) args=${line#run } ;;
    in) printf '\n' >> "$work/in" ;;
    "in "*) printf '%s\n' "${line#in }" >> "$work/in" ;;
    "in-bom "*) printf '\357\273\277%s\n' "${line#in-bom }" >> "$work/in" ;;
    "in-long "*) awk -v n="${line#in-long }" \
        'BEGIN { for (i = 0; i < n; i++) printf "1"; print "" }' \
        >> "$work/in" ;;
    "tail "*) printf '%s' "${line#tail }" >> "$work/in" ;;
    "bytes "*) printf '%b' "${line#bytes }" >> "$work/in" ;;
    out) printf '\n' >> "$work/want" ;;
    "out "*) printf '%s\n' "${line#out }" >> "$work/want" ;;
    "out-bytes "*) printf '%b' "${line#out-bytes }" >> "$work/want" ;;
    "err "*) printf '%s\n' "${line#err }" >> "$work/errs" ;;
    "has "*) printf '%s\n' "${line#has }" >> "$work/has" ;;
    noerr) want_quiet=1 ;;
    "exit "*) want_exit=${line#exit } ;;
    *) echo "run_case: $name: unknown line: $line" >&2; exit 2 ;;
  esac
done < "$cases"

if [ "$found" != 1 ]; then
  echo "run_case: no case named $name in $cases" >&2
  exit 2
fi

# Run beside the table, so that a case names its files (edl/cuts.edl)
# relative to it.
eval "set -- $args"
(cd "$(dirname "$cases")" && "$tool" "$@") < "$work/in" > "$work/out" \
  2> "$work/err"
rc=$?

status=0
if [ "$rc" != "$want_exit" ]; then
  echo "exit code $rc, expected $want_exit" >&2
  status=1
fi
if [ -s "$work/has" ]; then
  while IFS= read -r text; do
    if ! grep -qF -- "$text" "$work/out"; then
      echo "standard output lacks: $text" >&2
      status=1
    fi
  done < "$work/has"
elif ! cmp -s "$work/want" "$work/out"; then
  echo "standard output differs (--- expected, +++ actual):" >&2
  diff -u "$work/want" "$work/out" >&2
  status=1
fi
while IFS= read -r text; do
  if ! grep -qF -- "$text" "$work/err"; then
    echo "standard error lacks: $text" >&2
    status=1
  fi
done < "$work/errs"
if [ "$want_quiet" = 1 ] && [ -s "$work/err" ]; then
  echo "standard error should be empty" >&2
  status=1
fi
if [ "$status" != 0 ]; then
  echo "--- standard error was:" >&2
  cat "$work/err" >&2
fi
exit "$status"
