"""Runs the pytest tests of the module ck for CTest.

    python3 run_pytest.py <build's python dir> <test file> [pytest args...]

Puts the built package first on sys.path (and on PYTHONPATH, for the
worker processes the Dask test starts), then runs pytest on the file. Exits
77, which CTest reports as skipped, when pytest is not installed or the
file's tests all skip themselves (NumPy or Dask missing).
"""

import os
import sys

SKIPPED = 77


def main():
    package_dir, test_file, *extra = sys.argv[1:]
    try:
        import pytest
    except ImportError:
        print("skipped: pytest is not installed (apt-get install python3-pytest)")
        return SKIPPED
    sys.path.insert(0, package_dir)
    os.environ["PYTHONPATH"] = os.pathsep.join(
        p for p in (package_dir, os.environ.get("PYTHONPATH")) if p)
    # No cache or bytecode written into the source tree.
    sys.dont_write_bytecode = True
    os.environ["PYTHONDONTWRITEBYTECODE"] = "1"
    code = pytest.main(["-q", "-p", "no:cacheprovider", "-rs", test_file,
                        *extra])
    # A file whose tests all skip themselves at import collects none.
    return SKIPPED if code == pytest.ExitCode.NO_TESTS_COLLECTED else code


if __name__ == "__main__":
    sys.exit(main())
