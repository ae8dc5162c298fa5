#!/usr/bin/env python3
"""Checks the "Since: X.Y" line of every public declaration's comment.

Each function, datum, record, enumeration and macro that a public header
declares at file scope ends the comment above it with "Since: X.Y", the
release it first appeared in; declarations that follow one another with no
blank line between them (the named rates, CK_MinTime and CK_MaxTime) share
the comment above the first. This fails when:

  - a declaration stands under no comment, or under one without that last
    line;
  - a version lies past the next minor release of the tree: CK.h's
    CK_OBJECT_VERSION is the last release, and what has been added since
    is "since" its major.(minor + 1);
  - an exported function of libCK.so (CK_API) disagrees with the ABI
    baseline of the last release (abi/libCK.so.2.abi): one the baseline
    holds must be since that release's major.minor or earlier, and one it
    lacks must be since a later release.

Usage: tools/check-since.py [HEADER...]   (default: the public headers)
Run by tools/static-check.sh.
"""

import html
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADERS = sorted(ROOT.glob("include/*.h")) + sorted(
    ROOT.glob("platform/*/include/*.h"))
ABI = ROOT / "abi" / "libCK.so.2.abi"

SINCE = re.compile(r"^Since: (\d+)\.(\d+)$")
BANNER = re.compile(r"^/\*\s*(-{8,}|={8,})")
SWITCH = re.compile(r"^/\*\s*(clang-format (on|off)|NOLINT)")
# A declaration at file scope: anything at column 0 but a preprocessor
# line other than #define, a brace, extern "C" and the static assertions.
NOT_DECLARATION = re.compile(
    r'^(#(?!define\b)|[{}]|extern "C"|static_assert|_Static_assert)')
FUNCTION_NAME = re.compile(r"\b(\w+|operator\s*\S+?)\s*\(")


def release_version():
    """(major, minor, patch) of CK_OBJECT_VERSION in CK.h."""
    text = (ROOT / "include" / "CK.h").read_text(encoding="utf-8")
    value = int(re.search(r"#define CK_OBJECT_VERSION (0x[0-9A-Fa-f]+)",
                          text).group(1), 16)
    return value >> 16, (value >> 8) & 0xFF, value & 0xFF


def baseline_functions():
    """The names of the functions the last release's libCK.so exports."""
    text = ABI.read_text(encoding="utf-8")
    return {html.unescape(name) for name in
            re.findall(r"<function-decl name='([^']+)'", text)}


def comment_text(lines):
    """The text lines of a block comment, without /*, */ and margins."""
    body = []
    for k, line in enumerate(lines):
        line = line.strip()
        if k == 0:
            line = line[2:]
        if line.endswith("*/"):
            line = line[:-2]
        line = line.strip()
        if k > 0 and line.startswith("*"):
            line = line[1:].strip()
        body.append(line)
    while body and not body[-1]:
        body.pop()
    return body


def declarations(path):
    """Yields (line number, declaration's first line, the Since of the
    comment it stands under or None, whether it stands under a comment)."""
    lines = path.read_text(encoding="utf-8").split("\n")
    since = None
    documented = False
    guard = None
    k = 0
    while k < len(lines):
        line = lines[k]
        if not line.strip():
            since, documented = None, False  # a blank line ends a run
            k += 1
            continue
        if line.startswith("/*"):
            end = k
            while "*/" not in lines[end]:
                end += 1
            if SWITCH.match(line) and end == k:
                k += 1
                continue
            if BANNER.match(line) or k == 0:
                since, documented = None, False
            else:
                body = comment_text(lines[k:end + 1])
                match = SINCE.match(body[-1]) if body else None
                since = (int(match.group(1)), int(match.group(2))) \
                    if match else None
                documented = True
            k = end + 1
            continue
        guard_match = re.match(r"#ifndef (\w+_H)$", line)
        if guard_match:
            guard = guard_match.group(1)
        if line == "#define %s" % guard:
            k += 1
            continue
        if line[0].isspace() or NOT_DECLARATION.match(line):
            k += 1
            continue
        # The declaration's text up to its end, for its name.
        text = line
        j = k
        while not re.search(r"[;{]\s*(/\*.*)?$", text.split("\n")[-1]) \
                and not line.startswith("#define") and j + 1 < len(lines):
            j += 1
            text += "\n" + lines[j]
        yield k + 1, text, since, documented
        k += 1


def main():
    headers = [pathlib.Path(a) for a in sys.argv[1:]] or HEADERS
    major, minor, _ = release_version()
    released = (major, minor)
    newest = (major, minor + 1)
    in_baseline = baseline_functions()
    problems = []
    checked = 0
    for path in headers:
        for number, text, since, documented in declarations(path):
            checked += 1
            where = "%s:%d" % (path.relative_to(ROOT) if path.is_absolute()
                               else path, number)
            first = text.split("\n")[0]
            if not documented:
                problems.append("%s: no comment above: %s" % (where, first))
                continue
            if since is None:
                problems.append("%s: its comment does not end with "
                                "'Since: X.Y': %s" % (where, first))
                continue
            if since > newest:
                problems.append("%s: Since: %d.%d is past the next release, "
                                "%d.%d" % ((where,) + since + newest))
            if not first.startswith("CK_API") or "(" not in text:
                continue
            name = FUNCTION_NAME.search(text.replace("\n", " "))
            name = re.sub(r"\s+", "", name.group(1)) if name else ""
            if name in in_baseline and since > released:
                problems.append("%s: %s is in the %d.%d ABI baseline but "
                                "says Since: %d.%d" %
                                ((where, name) + released + since))
            elif name not in in_baseline and since <= released:
                problems.append("%s: %s is not in the %d.%d ABI baseline but "
                                "says Since: %d.%d" %
                                ((where, name) + released + since))
    for problem in problems:
        print("check-since: " + problem)
    if checked == 0:
        print("check-since: no declarations found")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
