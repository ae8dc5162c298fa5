#!/usr/bin/env bash
# Static checks: clang-tidy with the repository's .clang-tidy (every warning
# an error) and cppcheck (warning, style, performance and portability
# findings) over the library's sources (include/, src/, platform/) and the
# cktime tool (tools/cktime/), clang-format over every tracked C++ file, and
# the "Since:" line of every public declaration (tools/check-since.py).
# Fails on any finding. .ci/run calls it; run it before sending a change.
#
#   tools/static-check.sh [build dir with compile_commands.json]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/debug}
# Refresh the compile database so that newly added sources are in it.
if [ "$build" = build/debug ]; then
  cmake --preset debug >/dev/null
fi

mapfile -t sources < <(find src platform tools/cktime -name '*.cpp' | sort)

echo "static-check: clang-tidy over ${#sources[@]} sources"
# xargs runs one clang-tidy per source, in parallel, and fails when any does.
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -I{} bash -c \
    'set -o pipefail
     clang-tidy -p "$0" --quiet "$1" 2>&1 |
       { grep -v "warnings\? generated\.$" || true; }' \
    "$build" {} || {
  echo "static-check: clang-tidy found problems (above)"
  exit 1
}

# Suppressed, each for its reason:
#   missingIncludeSystem  cppcheck is not given the system headers; the
#       compilers check the includes.
#   useStlAlgorithm  asks for std::find_if over the three-line loops that
#       search the constant tables (NTSC rates, drop-frame rules); the loop
#       reads plainer than an algorithm with a lambda.
#   cppcheckError in from_double.cpp  cppcheck 2.10 gives up on the 128-bit
#       continued-fraction code ("Cyclic reverse analysis"): a limit of the
#       tool's value-flow analysis, not a finding. clang-tidy's analyzer and
#       the fuzzers cover that file.
#   preprocessorErrorDirective in CK_Names.h  cppcheck 2.10's preprocessor
#       expands a macro passed to an X-macro (CK_RATE_29_97 in CK_RATES)
#       before the X it is passed to, and then counts too many arguments;
#       compilers expand it after, as the language says. Only
#       src/package/ratio_names.cpp expands those lists, and clang-tidy
#       covers it.
echo "static-check: cppcheck over include/ src/ platform/ tools/cktime/"
cppcheck --std=c++17 --language=c++ \
  --enable=warning,style,performance,portability \
  --inline-suppr --error-exitcode=1 --quiet \
  --suppress=missingIncludeSystem \
  --suppress=useStlAlgorithm \
  --suppress=cppcheckError:platform/fr/src/from_double.cpp \
  --suppress=preprocessorErrorDirective:include/CK_Names.h \
  -I include -I platform/fr/include -I platform/bs/include -I src \
  -I tools/cktime \
  include src platform tools/cktime

# Formatting of every C and C++ file in the repository, against .clang-format.
echo "static-check: clang-format over the tracked sources"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Every public declaration's comment ends with the release it appeared in.
echo "static-check: Since: lines of the public headers"
tools/check-since.py

echo "static-check: clean"
