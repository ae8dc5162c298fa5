#!/bin/sh
# Writes the help2man include file of cktime's man page: the fixed
# sections of cktime.h2m, then one SUBCOMMANDS section made from each
# subcommand's own --help, so the page lists every option as the tool
# prints it.
# Usage: man-sections.sh CKTIME FIXED.h2m OUT.h2m
set -eu
tool=$1
fixed=$2
out=$3
{
  cat "$fixed"
  echo
  echo "[SUBCOMMANDS]"
  for sub in format parse convert calc sum table "edl check" \
             "edl convert" "edl total"; do
    echo ".SS $sub"
    echo ".nf"
    # The grammar after the options is the page's own (OPTIONS above);
    # lines starting with a dot or a quote would be read as requests.
    # shellcheck disable=SC2086 # "edl check" is two words
    "$tool" $sub --help | sed -e '/^ITEM   one grammar/,$d' \
      -e '/^FILE   an edit decision list/,$d' \
      -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/"
    echo ".fi"
  done
  # The layout of a list, once.
  echo ".SS edit decision lists"
  echo ".nf"
  "$tool" edl --help | sed -n -e '/^FILE   an edit decision list/,$p' |
    sed -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/"
  echo ".fi"
} > "$out.tmp"
mv "$out.tmp" "$out"
