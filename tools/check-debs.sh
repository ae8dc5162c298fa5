#!/usr/bin/env bash
# Builds the four Debian packages with CPack (libck2, libck-dev, cktime,
# python3-ck) from a Release build configured for /usr, then checks them as
# a user of each would meet them:
#   - each package's file list, exactly;
#   - the dependencies between them, and libck2's shlibs;
#   - unpacked with dpkg -x into a scratch root: examples/consumer builds
#     against the unpacked libck-dev (its CMake package, and pkg-config) and
#     runs, cktime runs, and the interpreter imports ck from python3-ck and
#     loads the unpacked libCK.so.2.
# .ci/run calls it.
#
#   tools/check-debs.sh [build dir]      (default: build/packages)
#
# The packages are left in <build dir>/packages.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)

build=${1:-build/packages}
python=${CK_PYTHON_EXECUTABLE:-/usr/bin/python3}

echo "check-debs: building the packages in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCK_BUILD_TESTS=OFF -DCK_BUILD_PYTHON=ON \
  -DCK_PYTHON_EXECUTABLE="$python" >/dev/null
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

# The version CMake reads from CK.h, and the release CPack adds.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
major=${version%%.*}
debian_version=$version-1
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

expect_files "libck$major" \
  "$lib/libCK.so.$major" "$lib/libCK.so.$version" \
  "$lib/libCKbs.so.1" "$lib/libCKbs.so.1.0.0"
expect_files libck-dev \
  usr/include/CK.h usr/include/CK_Timecode.h usr/include/CK_FeetFrames.h \
  usr/include/CK_TimecodeWord.h usr/include/FR.h usr/include/BS.h \
  "$lib/libCK.so" "$lib/libCKbs.so" \
  "$lib/cmake/CK/CKConfig.cmake" "$lib/cmake/CK/CKConfigVersion.cmake" \
  "$lib/cmake/CK/CKTargets.cmake" "$lib/cmake/CK/CKTargets-release.cmake" \
  "$lib/pkgconfig/ck.pc"
expect_files cktime usr/bin/cktime usr/share/man/man1/cktime.1 \
  usr/share/bash-completion/completions/cktime
expect_files python3-ck \
  usr/lib/python3/dist-packages/ck/__init__.py \
  usr/lib/python3/dist-packages/ck/__init__.pyi \
  usr/lib/python3/dist-packages/ck/_errors.py \
  usr/lib/python3/dist-packages/ck/py.typed \
  "usr/lib/python3/dist-packages/ck/_ck$ext_suffix"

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

echo "check-debs: examples/consumer against the unpacked libck-dev"
cmake -S examples/consumer -B "$scratch/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
grep -q "$root/usr/include" "$scratch/consumer/build.ninja" ||
  fail "the consumer was not built against the unpacked headers"
LD_LIBRARY_PATH="$root/$lib" "$scratch/consumer/consumer" ||
  fail "the consumer (CMake) did not run"
PKG_CONFIG_PATH="$root/$lib/pkgconfig" PKG_CONFIG_SYSROOT_DIR='' \
  examples/consumer/build-with-pkg-config.sh "$scratch/consumer-pkg-config"
LD_LIBRARY_PATH="$root/$lib" "$scratch/consumer-pkg-config" >/dev/null ||
  fail "the consumer (pkg-config) did not run"

echo "check-debs: the unpacked cktime"
# Its run path finds the unpacked libCK.so.2 beside it in the root.
out=$("$root/usr/bin/cktime" format -r 25 1s) || fail "cktime did not run"
[ "$out" = "00:00:01:00" ] || fail "cktime format -r 25 1s gave \"$out\""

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
