#!/usr/bin/env python3
"""Speed of the Python module's vectorised calls, beside the same loops in
C++ through the C API (ck_timecode_loop: single calls, and the array entry
points CK_TimecodeTextArray and CK_TimecodeParseArray, which the ratios
take) and beside a plain Python loop.

    cmake --workflow --preset bench
    /usr/bin/python3 bench/python_bench.py [--build build/bench]
                                           [--frames 10000000] [--repeat 5]

Labels frames 0 .. frames-1 (modulo a day of labels) at 29.97 drop-frame,
then reads the labels back, and prints each time (the best of --repeat runs) with the ratios the
module aims at:
  fmt.labels(frames)      at most 1.5 x the C++ array loop (str cells)
  fmt.labels(frames, dtype="S"), and into a caller's array (out=):
                          at most 1.2 x the C++ array loop (bytes cells)
  fmt.frames(labels)      at most 2 x the C++ array loop (labels: the str array
                          fmt.labels returned; a bytes array and a list of
                          str also shown)
  fmt.labels vs [fmt.label(f) for f in frames]: at least 30 x faster
and the growth of the peak resident memory of one fmt.labels call, bytes a
frame, each in a fresh interpreter (at most 16 for bytes cells).
A benchmark, not a test: it asserts nothing, and the figures of a shared
machine move from run to run. Results are kept in bench/README.md.
"""

import argparse
import json
import os
import pathlib
import platform
import subprocess
import sys
import time

REPO = pathlib.Path(__file__).resolve().parents[1]


def best_of(repeat, call):
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


# Run in a fresh interpreter: the frames made in place (no temporary array
# raises the peak first), then one call; prints the growth of the peak
# resident memory in bytes. The peak is the process's own, VmHWM of
# /proc/self/status: ru_maxrss would start from the parent's peak, which a
# child forked from this process inherits through exec.
RSS_PROBE = """
import sys
sys.path.insert(0, sys.argv[1])
import numpy as np
import ck

def peak():
    with open("/proc/self/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise SystemExit("no VmHWM in /proc/self/status")

fmt = ck.TimecodeFormat("29.97")
frames = np.arange(int(sys.argv[2]), dtype=np.int64)
np.remainder(frames, fmt.frames_per_day, out=frames)
before = peak()
labels = fmt.labels(frames, dtype=sys.argv[3])
print(peak() - before)
"""


def rss_growth(build, frames, dtype):
    done = subprocess.run(
        [sys.executable, "-c", RSS_PROBE, str(build / "python"), str(frames),
         dtype], check=True, capture_output=True, text=True)
    return int(done.stdout) / frames


def cpu_name():
    try:
        with open("/proc/cpuinfo", encoding="ascii") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(REPO / "build" / "bench"),
                        help="the build tree (default build/bench)")
    parser.add_argument("--frames", type=int, default=10_000_000)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--loop-frames", type=int, default=None,
                        help="frames for the plain Python loop (default: "
                             "--frames)")
    args = parser.parse_args()

    build = pathlib.Path(args.build)
    sys.path.insert(0, str(build / "python"))
    import numpy as np

    import ck

    loop_exe = build / "bench" / "ck_timecode_loop"
    cpp = json.loads(subprocess.run(
        [str(loop_exe), str(args.frames), str(args.repeat)], check=True,
        capture_output=True, text=True).stdout)

    fmt = ck.TimecodeFormat("29.97")
    frames = np.arange(args.frames, dtype=np.int64) % fmt.frames_per_day
    labels = fmt.labels(frames)
    assert (fmt.frames(labels) == frames).all()
    label_list = labels.tolist()
    label_bytes = fmt.labels(frames, dtype="S")
    assert (label_bytes == labels.astype("S")).all()
    cells = np.empty_like(label_bytes)

    py_labels = best_of(args.repeat, lambda: fmt.labels(frames))
    py_bytes = best_of(args.repeat, lambda: fmt.labels(frames, dtype="S"))
    py_out = best_of(args.repeat, lambda: fmt.labels(frames, out=cells))
    py_frames = best_of(args.repeat, lambda: fmt.frames(labels))
    py_frames_bytes = best_of(args.repeat, lambda: fmt.frames(label_bytes))
    py_frames_list = best_of(args.repeat, lambda: fmt.frames(label_list))
    loop_n = args.loop_frames or args.frames
    loop_frames = frames[:loop_n]
    label = fmt.label
    plain = best_of(1, lambda: [label(f) for f in loop_frames])
    plain_per_frame = plain / loop_n

    def ns(seconds, n=args.frames):
        return f"{seconds / n * 1e9:6.1f} ns/frame"

    c_labels = cpp["labels_array_seconds"]
    c_frames = cpp["frames_array_seconds"]
    rows = [
        ("C++ loop, CK_TimecodeText", cpp["labels_seconds"], ""),
        ("C++, CK_TimecodeTextArray, 32-byte cells", c_labels, ""),
        ("C++, CK_TimecodeTextArray, 12-byte cells",
         cpp["labels_array_narrow_seconds"], ""),
        ("fmt.labels(int64 array)", py_labels,
         f"{py_labels / c_labels:.2f} x C++ array (target <= 1.5)"),
        ('fmt.labels(int64 array, dtype="S")', py_bytes,
         f"{py_bytes / c_labels:.2f} x C++ array (target <= 1.2)"),
        ("fmt.labels(int64 array, out=S11 array)", py_out,
         f"{py_out / c_labels:.2f} x C++ array (target <= 1.2)"),
        ("C++ loop, CK_TimecodeParse", cpp["frames_seconds"], ""),
        ("C++, CK_TimecodeParseArray, 32-byte cells", c_frames, ""),
        ("fmt.frames(str array)", py_frames,
         f"{py_frames / c_frames:.2f} x C++ array (target <= 2)"),
        ("fmt.frames(bytes array)", py_frames_bytes,
         f"{py_frames_bytes / c_frames:.2f} x C++ array"),
        ("fmt.frames(list of str)", py_frames_list,
         f"{py_frames_list / c_frames:.2f} x C++ array"),
        (f"[fmt.label(f) for f in frames] ({loop_n:,})",
         plain_per_frame * args.frames,
         f"fmt.labels {plain_per_frame * args.frames / py_labels:.1f} x, "
         f'dtype="S" {plain_per_frame * args.frames / py_bytes:.1f} x '
         "faster (target >= 30)"),
    ]
    print(f"{args.frames:,} frames at 29.97 drop-frame, best of "
          f"{args.repeat}; ck {ck.__version__}, NumPy {np.__version__}, "
          f"Python {sys.version.split()[0]}, {os.cpu_count()} CPUs "
          f"({cpu_name()})")
    for name, seconds, note in rows:
        print(f"  {name:<42} {seconds:8.3f} s  {ns(seconds)}  {note}")
    print("  peak resident memory of one fmt.labels call, bytes a frame:")
    for dtype, target in (("U", ""), ("S", " (target <= 16)")):
        growth = rss_growth(build, args.frames, dtype)
        print(f'    dtype="{dtype}"  {growth:6.1f}{target}')
    return 0


if __name__ == "__main__":
    sys.exit(main())
