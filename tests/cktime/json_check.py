#!/usr/bin/env python3
"""Runs cktime with --json and reads every output line back as JSON."""
import json
import subprocess
import sys

TOOL = sys.argv[1]
failures = []


def run(args, stdin=""):
    done = subprocess.run([TOOL] + args, input=stdin.encode("latin-1"),
                          capture_output=True, check=False)
    lines = done.stdout.decode("ascii").splitlines()
    return done.returncode, [json.loads(line) for line in lines]


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, expected {want!r}")


rc, objects = run(["parse", "--json", "-r", "29.97df", "01:00:00;00",
                   "00;01;00;02"])
expect("parse exit", rc, 0)
expect("parse hour", (objects[0]["value"], objects[0]["scale"],
                      objects[0]["frame"]), (3600, 1, 107892))
expect("parse minute frame", objects[1]["frame"], 1800)
expect("parse seconds", objects[0]["seconds"], 3600)

rc, objects = run(["format", "--json", "--verbose", "-r", "30000/1001",
                   "600"])
expect("format text", objects[0]["text"], "00;10;00;00")
fmt = objects[0]["format"]
expect("verbose rate", fmt["rate"], 1964114)
expect("verbose timebase", fmt["timebase"], 30)
expect("verbose mode", fmt["mode"], "drop-frame")
expect("verbose frame", fmt["frame"], {"value": 100, "scale": 2997})

rc, objects = run(["convert", "--json", "-r", "29.97df", "--to-rate", "25"],
                  "01:00:00;00\n00;01;00;00\n\xff\"\\\n")
expect("convert exit", rc, 1)
expect("convert text", objects[0]["text"], "01:00:00:00")
expect("convert bad label line", objects[1].get("line"), 2)
expect("convert bad label has error", "error" in objects[1], True)
expect("convert hostile input kept", objects[2]["input"], "\u00ff\"\\")

rc, objects = run(["table", "--json", "-r", "29.97df", "-n", "1", "1800f"])
expect("table rows", [o.get("text") for o in objects],
       ["00;00;59;29", "00;01;00;00", "00;01;00;01", "00;01;00;02",
        "00;01;00;03"])
expect("table skipped", [o.get("skipped", False) for o in objects],
       [False, True, True, False, False])
expect("table here", [o.get("at", False) for o in objects],
       [False, False, False, True, False])

rc, objects = run(["calc", "--json", "-r", "29.97df", "01:00:00;00", "+",
                   "00:10:00;00", "-", "120f"])
expect("calc value", (objects[0]["value"], objects[0]["scale"]),
       (4191800, 999))

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
