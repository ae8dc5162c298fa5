#!/usr/bin/env python3
"""Compiles and runs every C and C++ snippet of README.md with the compile
lines the README gives under it, as a reader would type them.

    tools/check-readme-snippets.py --build-tree build/release
    PKG_CONFIG_PATH=<prefix>/lib/pkgconfig tools/check-readme-snippets.py --pkg-config

Every ```c and ```cpp block must be followed by a ```sh block of two
lines that name the snippet's file: one against the build tree (with
-I include -I platform/fr/include and build/release/src), one against an
installed CK through pkg-config. The snippet is saved under that name in a
scratch directory that holds links to the checkout's include/ and
platform/, and build/release links to the build tree given, so each line
runs as written there; it must exit 0 (the lines end by running the
program). .ci/run checks the installed tree, tools/check-debs.sh the
unpacked Debian packages, and CTest (readme_snippets) the build tree.
"""

import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
FENCE = re.compile(r"^```(\w*)\s*$")
SOURCE = re.compile(r"\b([\w-]+\.(?:c|cpp))\b")


def blocks(text):
    """(language, first line number, body) of each fenced block."""
    found = []
    language = None
    body = []
    start = 0
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if language is None:
            if match:
                language, body, start = match.group(1), [], number + 1
        elif line.startswith("```"):
            found.append((language, start, "\n".join(body) + "\n"))
            language = None
        else:
            body.append(line)
    return found


def snippets(readme):
    """(line, language, source, file name, build-tree line, pkg-config
    line) for each C or C++ snippet; a problem found raises SystemExit."""
    found = []
    all_blocks = blocks(readme.read_text(encoding="utf-8"))
    for index, (language, line, body) in enumerate(all_blocks):
        if language not in ("c", "cpp"):
            continue
        where = f"{readme.name}:{line}"
        if index + 1 >= len(all_blocks) or all_blocks[index + 1][0] != "sh":
            sys.exit(f"{where}: the {language} snippet has no sh block of "
                     "compile lines after it")
        commands = [c for c in all_blocks[index + 1][2].splitlines() if c]
        tree = [c for c in commands if "-I include -I platform/fr/include" in c]
        installed = [c for c in commands if "pkg-config --cflags --libs ck" in c]
        if len(tree) != 1 or len(installed) != 1:
            sys.exit(f"{where}: the compile lines need one line against the "
                     "build tree and one through pkg-config")
        names = {SOURCE.search(c).group(1) for c in commands if SOURCE.search(c)}
        if len(names) != 1:
            sys.exit(f"{where}: the compile lines name no single source file")
        name = names.pop()
        expected = ".c" if language == "c" else ".cpp"
        if not name.endswith(expected):
            sys.exit(f"{where}: a {language} snippet compiled as {name}")
        found.append((line, language, body, name, tree[0], installed[0]))
    if not found:
        sys.exit(f"{readme}: no C or C++ snippet found")
    return found


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--build-tree", type=pathlib.Path,
                       help="a build tree of CK (for build/release)")
    where.add_argument("--pkg-config", action="store_true",
                       help="an installed CK, through pkg-config")
    parser.add_argument("--readme", type=pathlib.Path,
                        default=ROOT / "README.md")
    args = parser.parse_args(argv)

    failures = 0
    with tempfile.TemporaryDirectory(prefix="ck-readme-") as scratch:
        scratch = pathlib.Path(scratch)
        build = None
        if args.build_tree:
            build = args.build_tree.resolve()
            if not (build / "src").is_dir():
                sys.exit(f"{build}: not a build tree of CK (no src/)")
        for line, language, body, name, tree, installed in snippets(args.readme):
            command = tree if build else installed
            work = scratch / f"line{line}"
            work.mkdir()
            if build:
                # The checkout as the line expects it, around the snippet.
                for link in ("include", "platform"):
                    (work / link).symlink_to(ROOT / link)
                (work / "build").mkdir()
                (work / "build" / "release").symlink_to(build)
            (work / name).write_text(body, encoding="utf-8")
            run = subprocess.run(["bash", "-c", command], cwd=work,
                                 stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True)
            status = "ok" if run.returncode == 0 else f"FAIL ({run.returncode})"
            print(f"readme snippet at line {line} ({name}): {status}")
            if run.returncode != 0:
                failures += 1
                print(f"  $ {command}\n" + "".join(
                    f"  {text}\n" for text in run.stdout.splitlines()))
    if failures:
        print(f"check-readme-snippets: {failures} snippet(s) failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
