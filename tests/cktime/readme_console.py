#!/usr/bin/env python3
"""Runs every ```console block of the README and compares what cktime
prints with what the README shows, so the examples cannot drift.

A block holds commands, each on a line starting with "$ ", and after each
the lines it prints: its standard output, then its standard error. Each
command runs under sh with the built cktime first on the PATH.

Usage: readme_console.py README.md CKTIME
"""
import os
import subprocess
import sys


def blocks(text):
    """The console blocks of a Markdown text, as lists of lines."""
    found, current = [], None
    for line in text.splitlines():
        if current is None:
            if line.strip() == "```console":
                current = []
        elif line.strip() == "```":
            found.append(current)
            current = None
        else:
            current.append(line)
    return found


def examples(block):
    """(command, expected lines) pairs of one block."""
    pairs = []
    for line in block:
        if line.startswith("$ "):
            pairs.append((line[2:], []))
        elif pairs:
            pairs[-1][1].append(line)
        else:
            raise ValueError(f"output before any command: {line!r}")
    return pairs


def main():
    readme, tool = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    env = dict(os.environ)
    env["PATH"] = os.path.dirname(tool) + os.pathsep + env.get("PATH", "")
    env["LC_ALL"] = "C"
    failures = count = 0
    for block in blocks(text):
        for command, expected in examples(block):
            count += 1
            done = subprocess.run(["sh", "-c", command], env=env,
                                  capture_output=True, check=False)
            got = (done.stdout + done.stderr).decode("utf-8").splitlines()
            if got != expected:
                failures += 1
                print(f"README example differs: $ {command}", file=sys.stderr)
                print("  README shows:", *expected, sep="\n    ",
                      file=sys.stderr)
                print("  cktime printed:", *got, sep="\n    ",
                      file=sys.stderr)
    if count == 0:
        print("no console examples found in the README", file=sys.stderr)
        return 1
    print(f"{count - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
