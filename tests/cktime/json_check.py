#!/usr/bin/env python3
"""Runs cktime with --json and reads every output line back as JSON."""
import json
import subprocess
import sys

TOOL = sys.argv[1]
failures = []


def run(args, stdin=b""):
    done = subprocess.run([TOOL] + args, input=stdin, capture_output=True,
                          check=False)
    lines = done.stdout.decode("utf-8").splitlines()
    return done.returncode, [json.loads(line) for line in lines]


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, expected {want!r}")


rc, objects = run(["parse", "--json", "-r", "29.97df", "01:00:00;00",
                   "00;01;00;02"])
expect("parse exit", rc, 0)
expect("parse hour", (objects[0]["value"], objects[0]["scale"],
                      objects[0]["frame"]), (8999991, 2500, 107892))
expect("parse minute frame", objects[1]["frame"], 1800)
expect("parse seconds", objects[0]["seconds"], 3599.9964)

rc, objects = run(["format", "--json", "--verbose", "-r", "30000/1001",
                   "600s"])
expect("format text", objects[0]["text"], "00:10:00;00")
fmt = objects[0]["format"]
expect("verbose rate", fmt["rate"], {"num": 30000, "den": 1001})
expect("verbose timebase", fmt["timebase"], 30)
expect("verbose mode", fmt["mode"], "drop-frame")
expect("verbose frame", fmt["frame"], {"value": 1001, "scale": 30000})
expect("verbose rounding", fmt["rounding"], "down")

rc, objects = run(["convert", "--json", "-r", "29.97df", "--to-rate", "25"],
                  b"01:00:00;00\n00;01;00;00\n\xff\"\\\n\n")
expect("convert exit", rc, 1)
expect("convert text", objects[0]["text"], "01:00:00:00")
expect("convert bad label line", objects[1].get("line"), 2)
expect("convert bad label has error", "error" in objects[1], True)
expect("convert bad label code", objects[1].get("code"), 0x1304)
expect("convert bad label name", objects[1].get("name"),
       "CK_ErrParseNoSuchLabel")
expect("convert hostile input kept", objects[2]["input"], "\u00ff\"\\")
expect("convert blank line", objects[3], {"input": "", "blank": True})

# UTF-8 comes back as UTF-8, not as Latin-1 escapes.
rc, objects = run(["format", "--json", "-r", "25"],
                  "caf\u00e9 \u20ac\n".encode("utf-8"))
expect("utf-8 input kept", objects[0]["input"], "caf\u00e9 \u20ac")
expect("utf-8 error name", objects[0]["name"], "CK_ErrParseMalformed")

rc, objects = run(["table", "--json", "-r", "29.97df", "-n", "1", "1800f"])
expect("table rows", [o.get("text") for o in objects],
       ["00:00:59;29", "00:01:00;00", "00:01:00;01", "00:01:00;02",
        "00:01:00;03"])
expect("table skipped", [o.get("skipped", False) for o in objects],
       [False, True, True, False, False])
expect("table here", [o.get("at", False) for o in objects],
       [False, False, False, True, False])

rc, objects = run(["calc", "--json", "-r", "29.97df", "01:00:00;00", "+",
                   "00:10:00;00", "-", "120f"])
expect("calc value", (objects[0]["value"], objects[0]["scale"]),
       (20979959, 5000))

# Past 64-bit products: a day of frames at 120000/1001 as one sum.
rc, objects = run(["sum", "--json", "-r", "119.88df"],
                  b"23:59:59;119\n" * 3)
expect("sum count", objects[0]["count"], 3)
expect("sum text", objects[0]["text"], "71:59:59;117")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
