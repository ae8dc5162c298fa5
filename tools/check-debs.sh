#!/usr/bin/env bash
# Builds the four Debian packages with CPack (libck2, libck-dev, cktime,
# python3-ck) from a Release build configured for /usr, then checks them as
# Debian and a user of each would meet them:
#   - each package's file list, exactly: the headers in /usr/include/ck/,
#     none straight in /usr/include;
#   - /usr/share/doc/<package>/copyright in every package, in the
#     machine-readable format, holding LICENSE's copyright and text;
#   - the control fields: the version (+dev between releases), the
#     maintainer configured (CK_PACKAGE_MAINTAINER), descriptions in
#     Debian's form (a synopsis, then lines that start with one space);
#   - the dependencies between them, and libck2's shlibs;
#   - unpacked with dpkg -x into a scratch root: examples/consumer builds
#     against the unpacked libck-dev (its CMake package, and pkg-config,
#     both giving /usr/include/ck) and runs, cktime runs, the README and
#     guide are where its man page's SEE ALSO says, every C and C++ snippet
#     of the README compiles against the unpacked headers and runs, and the
#     interpreter imports ck from python3-ck and loads the unpacked
#     libCK.so.2.
# .ci/run calls it.
#
#   tools/check-debs.sh [build dir]      (default: build/packages)
#
# The packages are left in <build dir>/packages. CK_PACKAGE_MAINTAINER in
# the environment is passed on to the build ("Name <address>").
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)

build=${1:-build/packages}
python=${CK_PYTHON_EXECUTABLE:-/usr/bin/python3}

maintainer_option=()
if [ -n "${CK_PACKAGE_MAINTAINER:-}" ]; then
  maintainer_option=(-DCK_PACKAGE_MAINTAINER="$CK_PACKAGE_MAINTAINER")
fi

echo "check-debs: building the packages in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCK_BUILD_TESTS=OFF -DCK_BUILD_PYTHON=ON \
  -DCK_PYTHON_EXECUTABLE="$python" "${maintainer_option[@]}" >/dev/null
cmake --build "$build" -j 2
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0
fail() {
  echo "check-debs: FAIL: $*" >&2
  failures=$((failures + 1))
}

# The version CMake reads from CK.h; the packages' upstream version is the
# same, with +dev when CHANGELOG.md's newest section is "Unreleased" (or
# CK_PACKAGE_VERSION when that is set); then the release CPack adds.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
major=${version%%.*}
upstream_version=$(cache CK_PACKAGE_VERSION)
if [ -z "$upstream_version" ]; then
  upstream_version=$version
  if grep -m1 '^## ' CHANGELOG.md | grep -q '^## *Unreleased'; then
    upstream_version=$version+dev
  fi
fi
debian_version=$upstream_version-1
maintainer=$(cache CK_PACKAGE_MAINTAINER)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
arch=$(dpkg --print-architecture)
py_tag=$("$python" -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
py_next=$("$python" -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1] + 1}")')
ext_suffix=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
lib=usr/lib/$multiarch

deb_of() { echo "$build/packages/${1}_${debian_version}_$arch.deb"; }

# The files and links of a package, one path a line, sorted.
contents() {
  dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort
}

# expect_files PACKAGE PATH...: the package holds exactly these.
expect_files() {
  local package=$1
  shift
  if ! diff <(printf '%s\n' "$@" | sort) <(contents "$(deb_of "$package")") \
    >"$scratch/diff"; then
    fail "$package holds other files than expected (< expected, > found):"
    cat "$scratch/diff" >&2
  fi
}

# expect_depends PACKAGE DEPENDENCY...: each is among its Depends, exactly
# as given ("libck2 (= 2.0.9-1)") or, given as a bare name, in any version.
expect_depends() {
  local package=$1
  shift
  local depends
  depends=$(dpkg-deb -f "$(deb_of "$package")" Depends)
  for dependency in "$@"; do
    case ", $depends," in
      *", $dependency,"* | *", $dependency ("*) ;;
      *) fail "$package: no \"$dependency\" in Depends: $depends" ;;
    esac
  done
  echo "check-debs: $package depends on: $depends"
}

echo "check-debs: version $debian_version, $arch, $multiarch"
for package in "libck$major" libck-dev cktime python3-ck; do
  if [ ! -f "$(deb_of "$package")" ]; then
    fail "no package $(deb_of "$package")"
  fi
done
[ "$failures" -eq 0 ] || exit 1
found=$(find "$build/packages" -maxdepth 1 -name '*.deb' | wc -l)
[ "$found" -eq 4 ] || fail "$found packages built, expected 4"

# The README and the guide with the pictures they show, in a package's
# documentation directory.
docs_of() {
  local dir=usr/share/doc/$1
  echo "$dir/README.md" "$dir/guide.md" "$dir/js/calculator.png"
  for figure in docs/figures/*.svg; do
    echo "$dir/figures/${figure##*/}"
  done
}

expect_files "libck$major" \
  "$lib/libCK.so.$major" "$lib/libCK.so.$version" \
  "$lib/libCKbs.so.1" "$lib/libCKbs.so.1.0.0" \
  "usr/share/doc/libck$major/copyright"
# shellcheck disable=SC2046 # docs_of gives one path a word
expect_files libck-dev \
  usr/include/ck/CK.h usr/include/ck/CK_Timecode.h \
  usr/include/ck/CK_FeetFrames.h usr/include/ck/CK_TimecodeWord.h \
  usr/include/ck/CK_Names.h usr/include/ck/CK_Timestamp.h \
  usr/include/ck/FR.h usr/include/ck/BS.h \
  "$lib/libCK.so" "$lib/libCKbs.so" \
  "$lib/cmake/CK/CKConfig.cmake" "$lib/cmake/CK/CKConfigVersion.cmake" \
  "$lib/cmake/CK/CKTargets.cmake" "$lib/cmake/CK/CKTargets-release.cmake" \
  "$lib/pkgconfig/ck.pc" \
  usr/share/doc/libck-dev/copyright $(docs_of libck-dev)
# shellcheck disable=SC2046
expect_files cktime usr/bin/cktime usr/share/man/man1/cktime.1 \
  usr/share/bash-completion/completions/cktime \
  usr/share/doc/cktime/copyright $(docs_of cktime)
expect_files python3-ck \
  usr/lib/python3/dist-packages/ck/__init__.py \
  usr/lib/python3/dist-packages/ck/__init__.pyi \
  usr/lib/python3/dist-packages/ck/_errors.py \
  usr/lib/python3/dist-packages/ck/_parts.py \
  usr/lib/python3/dist-packages/ck/_parts.pyi \
  usr/lib/python3/dist-packages/ck/py.typed \
  "usr/lib/python3/dist-packages/ck/_ck$ext_suffix" \
  usr/share/doc/python3-ck/copyright

# The control fields Debian reads: the version, the maintainer, and the
# description (the synopsis line, then the extended description, each line
# of it starting with exactly one space; " ." is an empty line; a line
# starting with two spaces would be shown verbatim).
for package in "libck$major" libck-dev cktime python3-ck; do
  deb=$(deb_of "$package")
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Version)" = "$debian_version" ] ||
    fail "$package: Version $(field Version), not $debian_version"
  [ "$(field Maintainer)" = "$maintainer" ] ||
    fail "$package: Maintainer \"$(field Maintainer)\", not the configured \"$maintainer\""
  [[ $(field Maintainer) =~ ^[^\<\>]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]] ||
    fail "$package: Maintainer \"$(field Maintainer)\" is not \"Name <address>\""
  case $(field Maintainer) in
    *@localhost*) fail "$package: Maintainer at localhost" ;;
  esac
  # The field as dpkg-deb gives it: the synopsis on the first line.
  field Description >"$scratch/description"
  synopsis=$(head -n1 "$scratch/description")
  if [ -z "$synopsis" ] || [ ${#synopsis} -ge 80 ] ||
     [ "${synopsis%.}" != "$synopsis" ] || [ "${synopsis# }" != "$synopsis" ]; then
    fail "$package: synopsis \"$synopsis\" is not one line under 80 characters without a final full stop"
  fi
  [ "$(wc -l <"$scratch/description")" -ge 3 ] ||
    fail "$package: no extended description"
  tail -n +2 "$scratch/description" >"$scratch/extended"
  if grep -vnE '^ (\.|[^ ].*)$' "$scratch/extended" >"$scratch/bad"; then
    fail "$package: extended description lines not of the form \" text\" or \" .\":"
    cat "$scratch/bad" >&2
  fi
  if awk 'length > 80' "$scratch/extended" | grep -q .; then
    fail "$package: a description line is longer than 80 characters"
  fi
  # Drop-frame exists only at the NTSC rates n x 30000/1001.
  if grep -qiE 'multiple of 30|every multiple' "$scratch/description"; then
    fail "$package: the description puts drop-frame at every multiple of 30"
  fi
  if grep -qi 'drop-frame' "$scratch/description" &&
     ! tr '\n' ' ' <"$scratch/description" | grep -q '29.97, 59.94 and 119.88'; then
    fail "$package: the description names drop-frame without its rates"
  fi
done
echo "check-debs: version $debian_version, maintainer $maintainer"

expect_depends "libck$major" libc6 libstdc++6
expect_depends libck-dev "libck$major (= $debian_version)"
expect_depends cktime "libck$major (= $debian_version)" libc6
expect_depends python3-ck "libck$major (= $debian_version)" \
  "python3 (>= $py_tag)" "python3 (<< $py_next)" python3-numpy
if dpkg-deb -f "$(deb_of "libck$major")" Depends | grep -q libck; then
  fail "libck$major depends on another CK package"
fi
# Packages linking libCK.so.2 get their dependency from libck2's shlibs.
dpkg-deb -e "$(deb_of "libck$major")" "$scratch/control"
grep -qx "libCK $major libck$major (= $debian_version)" \
  "$scratch/control/shlibs" ||
  fail "libck$major: shlibs lacks libCK: $(cat "$scratch/control/shlibs")"

echo "check-debs: unpacking into a scratch root"
for deb in "$build"/packages/*.deb; do
  dpkg -x "$deb" "$root"
done

echo "check-debs: copyright files in the machine-readable format"
# LICENSE's text as the copyright file holds it: one space before each
# line, " ." for an empty one.
holder=$(sed -n 's/^Copyright *\(([cC]) *\)\{0,1\}//p' LICENSE)
awk 'f { print } /^Copyright/ { f = 1 }' LICENSE |
  sed -e '/./,$!d' | sed -e 's/^$/./' -e 's/^/ /' >"$scratch/license-text"
for package in "libck$major" libck-dev cktime python3-ck; do
  copyright=$root/usr/share/doc/$package/copyright
  [ -f "$copyright" ] || { fail "$package: no /usr/share/doc/$package/copyright"; continue; }
  head -n1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$package: copyright does not start with the Format line of copyright-format 1.0"
  grep -qx 'Files: \*' "$copyright" || fail "$package: copyright has no \"Files: *\" paragraph"
  grep -qx "Copyright: $holder" "$copyright" ||
    fail "$package: copyright lacks \"Copyright: $holder\" from LICENSE"
  grep -qx 'License: Expat' "$copyright" || fail "$package: copyright lacks \"License: Expat\""
  sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 >"$scratch/copyright-text"
  diff "$scratch/license-text" "$scratch/copyright-text" >&2 ||
    fail "$package: the copyright file's licence text is not LICENSE's"
done

echo "check-debs: the headers in /usr/include/ck, as ck.pc and the CMake package say"
find "$root/usr/include" -maxdepth 1 -type f | grep . &&
  fail "headers straight in /usr/include"
cflags=$(PKG_CONFIG_PATH="$root/$lib/pkgconfig" pkg-config --cflags ck)
if ! [[ $cflags =~ ^-I([^ ]+)\ *$ ]] ||
   [ "$(realpath -m "${BASH_REMATCH[1]}")" != "$root/usr/include/ck" ]; then
  fail "ck.pc gives \"$cflags\", not -I$root/usr/include/ck"
fi

echo "check-debs: examples/consumer against the unpacked libck-dev"
cmake -S examples/consumer -B "$scratch/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
grep -qE -- "$root/usr/include/ck( |\$)" "$scratch/consumer/build.ninja" ||
  fail "the consumer was not built against the unpacked headers in /usr/include/ck"
LD_LIBRARY_PATH="$root/$lib" "$scratch/consumer/consumer" ||
  fail "the consumer (CMake) did not run"
PKG_CONFIG_PATH="$root/$lib/pkgconfig" PKG_CONFIG_SYSROOT_DIR='' \
  examples/consumer/build-with-pkg-config.sh "$scratch/consumer-pkg-config"
LD_LIBRARY_PATH="$root/$lib" "$scratch/consumer-pkg-config" >/dev/null ||
  fail "the consumer (pkg-config) did not run"

echo "check-debs: the README's C and C++ snippets against the unpacked libck-dev"
PKG_CONFIG_PATH="$root/$lib/pkgconfig" PKG_CONFIG_SYSROOT_DIR='' \
  LD_LIBRARY_PATH="$root/$lib" tools/check-readme-snippets.py --pkg-config ||
  fail "a README snippet did not compile or run against the unpacked packages"

echo "check-debs: the unpacked cktime"
# Its run path finds the unpacked libCK.so.2 beside it in the root.
out=$("$root/usr/bin/cktime" format -r 25 1s) || fail "cktime did not run"
[ "$out" = "00:00:01:00" ] || fail "cktime format -r 25 1s gave \"$out\""
# The man page's SEE ALSO names the installed README and guide.
see_also=$(sed -n '/^\.SH "SEE ALSO"/,/^\.SH/p' "$root/usr/share/man/man1/cktime.1")
doc_dirs=$(grep -o '/usr/share/doc/[^ )]*/' <<<"$see_also" | sort -u || true)
[ -n "$doc_dirs" ] || fail "cktime.1's SEE ALSO names no directory of /usr/share/doc"
for dir in $doc_dirs; do
  for file in README.md guide.md; do
    grep -q "$file" <<<"$see_also" || fail "cktime.1's SEE ALSO does not name $file"
    [ -f "$root$dir$file" ] || fail "cktime.1's SEE ALSO points to $dir$file, which cktime does not install"
  done
done

echo "check-debs: import ck from the unpacked python3-ck"
PYTHONPATH="$root/usr/lib/python3/dist-packages" "$python" - "$root" <<'EOF' ||
import sys

import numpy

import ck

root = sys.argv[1]
assert ck.__file__.startswith(root), ck.__file__
with open("/proc/self/maps") as maps:
    loaded = {line.split()[-1] for line in maps if "libCK.so" in line}
assert loaded and all(path.startswith(root) for path in loaded), loaded
labels = ck.TimecodeFormat("29.97").labels(numpy.array([0, 1800, 17982]))
assert labels.tolist() == ["00:00:00;00", "00:01:00;02", "00:10:00;00"], labels
print(f"check-debs: ck {ck.__version__} from {ck.__file__}")
EOF
  fail "the unpacked python3-ck did not import or convert"

cd "$source_dir"
if [ "$failures" -ne 0 ]; then
  echo "check-debs: $failures check(s) failed" >&2
  exit 1
fi
echo "check-debs: the four packages are good:"
ls -1 "$build"/packages/*.deb
