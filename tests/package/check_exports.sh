#!/usr/bin/env bash
# Checks the dynamic symbol table of the CK shared library against its public
# headers: every function and datum a header declares with CK_API must be
# exported, under its C name when declared inside extern "C" and under its
# mangled C++ name otherwise, and nothing else of the package may be.
#
# Usage: check_exports.sh LIBRARY HEADERS CXX NM CXXFILT [-I<dir>...]
# HEADERS is one header or several separated by commas (CK.h,CK_Timecode.h);
# the first defines CK_API.
#
# The expected names are derived from the header, not listed by hand, so new
# declarations are covered as they are added:
#   1. The compiler preprocesses each header as C++; only the header's own
#      lines are kept (its includes are another header's interface, or none
#      of the package's).
#   2. Each declaration that carries CK_API's expansion is taken apart into
#      return type, name and parameter list.
#   3. A generated translation unit takes the address of each one, the
#      overloads picked out by their exact types, and the compiler's
#      undefined references in that object are the exact exported names:
#      plain for C linkage, mangled for C++ linkage.
# The parser expects what the header holds: declarations ending in ';' at
# namespace scope or inside extern "C" { }, no inline function bodies.
set -euo pipefail

if [ $# -lt 5 ]; then
  echo "usage: $0 LIBRARY HEADERS CXX NM CXXFILT [-I<dir>...]" >&2
  exit 2
fi
library=$1 cxx=$3 nm=$4 cxxfilt=$5
IFS=, read -r -a headers <<<"$2"
header=${headers[0]}
shift 5
includes=("$@")
names=$(for h in "${headers[@]}"; do basename "$h"; done | paste -sd ' ')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check_exports: $*" >&2
  exit 1
}

# The text CK_API stands for: how an exported declaration is recognised.
marker=$("$cxx" -std=c++17 -x c++ -E -dM "${includes[@]}" "$header" |
         sed -n 's/^#define CK_API //p')
[ -n "$marker" ] || fail "CK_API is not defined by $header"

# Each header's own lines, preprocessed as C++ (line markers name the file
# each stretch comes from).
for h in "${headers[@]}"; do
  "$cxx" -std=c++17 -x c++ -E "${includes[@]}" "$h" |
    awk -v header="$h" '
      /^# [0-9]+ "/ { split($0, part, "\""); own = (part[2] == header); next }
      own { print }'
done >"$work/header.ii"

# One exported declaration per line, without CK_API and extern.
awk -v marker="$marker" '
  function emit(   text, at) {
    text = statement
    statement = ""
    at = index(text, marker)
    if (at == 0) return
    text = substr(text, 1, at - 1) " " substr(text, at + length(marker))
    gsub(/[ \t]+/, " ", text)
    sub(/^ /, "", text); sub(/ $/, "", text)
    sub(/^extern /, "", text); sub(/ extern /, " ", text)
    print text
  }
  { source = source " " $0 }
  END {
    depth = 0
    for (i = 1; i <= length(source); ++i) {
      c = substr(source, i, 1)
      if (c == "{") {
        if (statement ~ /extern[ \t]*"C"[ \t]*$/) {
          scope[++depth] = "C"; statement = ""
        } else {
          scope[++depth] = "body"; statement = statement c
        }
      } else if (c == "}") {
        if (scope[depth--] == "C") statement = ""; else statement = statement c
      } else if (c == ";" && (depth == 0 || scope[depth] == "C")) {
        emit()
      } else {
        statement = statement c
      }
    }
  }' "$work/header.ii" >"$work/declarations.txt"

[ -s "$work/declarations.txt" ] || fail "no CK_API declarations found in $names"

# A reference to each declaration, by its exact type.
{
  for h in "${headers[@]}"; do echo "#include \"$h\""; done
  echo "extern const void* const ck_exported[];"
  echo "const void* const ck_exported[] = {"
  awk '
    {
      paren = index($0, "(")
      if (paren == 0) {  # data: the last identifier, before any [bound]
        decl = $0
        sub(/ *\[.*$/, "", decl)
        match(decl, /[A-Za-z_][A-Za-z0-9_]*$/)
        printf "    static_cast<const void*>(&%s),\n", substr(decl, RSTART)
        next
      }
      head = substr($0, 1, paren - 1)
      params = substr($0, paren)
      sub(/ +$/, "", head)
      at = index(head, "operator")
      if (at > 0) {
        start = at
      } else {
        match(head, /[A-Za-z_][A-Za-z0-9_]*$/)
        start = RSTART
      }
      name = substr(head, start)
      type = substr(head, 1, start - 1)
      printf "    reinterpret_cast<const void*>(static_cast<%s(*)%s>(&%s)),\n",
             type, params, name
    }' "$work/declarations.txt"
  echo "};"
} >"$work/references.cpp"

"$cxx" -std=c++17 -x c++ -w -c "${includes[@]}" "$work/references.cpp" \
  -o "$work/references.o" ||
  fail "could not compile the references derived from $names"

"$nm" --undefined-only --format=posix "$work/references.o" |
  awk '{ print $1 }' | sort -u >"$work/expected.txt"

declared=$(wc -l <"$work/declarations.txt")
derived=$(wc -l <"$work/expected.txt")
[ "$declared" -eq "$derived" ] ||
  fail "$declared declarations in $names gave $derived symbol names"
grep -qx CK_G_zref "$work/expected.txt" ||
  fail "CK_G_zref was not found among the declarations of $names"

# Defined dynamic symbols, less what the toolchain puts in every shared
# object: linker-defined symbols, sanitizer runtime hooks, and weak
# instantiations of standard-library templates (their visibility is the
# standard library's, not the package's).
"$nm" -D --defined-only --format=posix "$library" |
  awk '{ print $1, $2 }' >"$work/dynamic.txt"
[ -s "$work/dynamic.txt" ] || fail "no dynamic symbols in $library"

awk '{ print $1 }' "$work/dynamic.txt" | "$cxxfilt" >"$work/demangled.txt"
paste -d ' ' "$work/dynamic.txt" "$work/demangled.txt" |
  awk '
    {
      name = $1; type = $2
      demangled = $0; sub(/^[^ ]+ [^ ]+ /, "", demangled)
      if (name ~ /^(_init|_fini|_edata|_end|__bss_start)$/) next
      if (name ~ /^(_ITM_|__gmon_start__|__asan_|___asan_|__odr_asan|__ubsan_|__sanitizer_|__lsan_)/) next
      if (type ~ /^[WVu]$/ && demangled ~ /^([^(]* )?(std|__gnu_cxx)::/) next
      print name
    }' | sort -u >"$work/exported.txt"

comm -23 "$work/expected.txt" "$work/exported.txt" >"$work/missing.txt"
comm -13 "$work/expected.txt" "$work/exported.txt" >"$work/extra.txt"

describe() {
  local name
  while read -r name; do
    case $name in
      _Z*) echo "  $name  [C++] $(echo "$name" | "$cxxfilt")" ;;
      *) echo "  $name  [C]" ;;
    esac
  done
}

status=0
if [ -s "$work/missing.txt" ]; then
  status=1
  echo "Declared in $names but not exported by $(basename "$library"):"
  describe <"$work/missing.txt"
  # A C name missing beside a C++ symbol of the same name: defined without
  # extern "C".
  while read -r name; do
    case $name in _Z*) continue ;; esac
    if "$cxxfilt" <"$work/extra.txt" | grep -q "^$name("; then
      echo "  ($name is exported with C++ linkage: is its definition missing extern \"C\"?)"
    fi
  done <"$work/missing.txt"
fi
if [ -s "$work/extra.txt" ]; then
  status=1
  echo "Exported by $(basename "$library") but not declared in $names:"
  describe <"$work/extra.txt"
fi
if [ "$status" -eq 0 ]; then
  echo "$(basename "$library") exports exactly the $derived names" \
       "declared in $names"
fi
exit "$status"
