#!/usr/bin/env bash
# Builds the example with pkg-config and the compiler alone, no CMake:
#
#   PKG_CONFIG_PATH=<prefix>/lib/pkgconfig ./build-with-pkg-config.sh [output]
#
# The program then runs with <prefix>/lib on LD_LIBRARY_PATH (or wherever
# the dynamic loader already looks).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=${1:-consumer}
read -ra flags <<<"$(pkg-config --cflags --libs ck)"
"${CXX:-c++}" -std=c++17 "$here/main.cpp" "${flags[@]}" -o "$output"
