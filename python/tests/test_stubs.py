"""The type stubs (ck/__init__.pyi) describe the module as it is: the same
public names at the top and in every class, both ways, and every public
object documented."""

import ast
import enum
import inspect
import os
import pathlib
import subprocess
import sys

import pytest

import ck

STUB = pathlib.Path(ck.__file__).with_name("__init__.pyi")


def stub_names():
    tree = ast.parse(STUB.read_text())
    top, classes = set(), {}
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            top.add(node.name)
            classes[node.name] = {
                item.target.id if isinstance(item, ast.AnnAssign) else item.name
                for item in node.body
                if isinstance(item, (ast.FunctionDef, ast.AnnAssign))}
        elif isinstance(node, ast.AnnAssign):
            top.add(node.target.id)
        elif isinstance(node, ast.FunctionDef):
            top.add(node.name)
        elif isinstance(node, ast.ImportFrom) and node.module == "_parts":
            # Re-exported ("import X as X"): the records of ck._parts.
            top.update(alias.asname for alias in node.names if alias.asname)
    return {n for n in top if not n.startswith("_")}, classes


def public(names):
    return {n for n in names if not n.startswith("_")}


def test_stub_is_installed_beside_the_package():
    assert STUB.is_file()
    assert STUB.with_name("py.typed").is_file()


def test_top_level_names_match():
    top, _ = stub_names()
    assert top == set(ck.__all__)
    assert set(ck.__all__) <= set(dir(ck))


def test_class_members_match():
    _, classes = stub_names()
    for name, members in classes.items():
        cls = getattr(ck, name)
        if issubclass(cls, BaseException) or issubclass(cls, enum.Enum):
            # An enum's aliases (ck.Code.ZERO_DEN) are in __members__, not
            # in dir().
            runtime = set(dir(cls)) | set(getattr(cls, "__members__", ()))
            assert members <= runtime | {"code", "message", "index",
                                         "offset", "text"}
            continue
        runtime = public(dir(cls))
        assert public(members) == runtime, name
        for member in members:
            assert hasattr(cls, member), (name, member)


def test_everything_public_is_documented():
    assert ck.__doc__
    for name in ck.__all__:
        obj = getattr(ck, name)
        if inspect.isclass(obj):
            assert obj.__doc__, name
            for member in public(dir(obj)):
                attribute = getattr(obj, member)
                if callable(attribute) or isinstance(attribute, property):
                    assert attribute.__doc__, f"{name}.{member}"


# With mypy installed (python3-mypy): the stubs agree with the module
# (stubtest), type-check a use of every call, and catch wrong calls.
GOOD_USE = '''
from fractions import Fraction

import numpy as np
import numpy.typing as npt

import ck

fmt = ck.TimecodeFormat("29.97", drop=True, hours="run-on")
text: str = fmt.label(1800)
frame: int = fmt.frame(text)
t: ck.Time = fmt.time_of(frame) + Fraction(1, 2)
n: int = fmt.frame_of(t, "nearest")
labels = fmt.labels(np.arange(10))
cells: npt.NDArray[np.bytes_] = fmt.labels(np.arange(10), dtype="S")
into: npt.NDArray[np.bytes_] = fmt.labels(
    [1, 2], out=np.empty(2, dtype=np.bytes_))
coerced, label_codes = fmt.labels([1, 2], "coerce", dtype=bytes)
frames, codes = fmt.frames(labels.tolist(), errors="coerce")
of = fmt.frames_of(np.arange(3), 30000, "ceil")
rate, drop = ck.Rate.parse("29.97df")
same: bool = rate == ck.RATE_29_97 and codes[0] == ck.Code.NONE
try:
    fmt.frame("x")
except ck.ParseError as error:
    offset: int = error.offset
gauge = ck.Gauge("35mm-3perf")
film: str = gauge.feet_frames(21) + ck.GAUGE_16MM.text + ck.GAUGES[0]
feet: ck.FeetFramesParts = gauge.parts(-1)
start: int = gauge.frame_of_parts(feet) + gauge.foot_start(3)
films = gauge.labels(np.arange(3), dtype="S")
word: int = fmt.pack_word(1800, ck.WordFlag.COLOUR_FRAME)
contents: ck.WordContents = fmt.unpack_word(word)
again: int = ck.parse_word(ck.word_text(word)) + contents.parts.hours
label_parts: ck.LabelParts = fmt.next_parts(ck.LabelParts(minutes=1))
pts = ck.Timestamp(324324, ck.TIMEBASE_90K)
at_ns: ck.Timestamp = pts.rescale("1/1000000000", "floor") + pts
ordered: bool = pts < at_ns and pts.base == ck.Timebase(1, 90000)
shown: str = pts.seconds_text(6) + str(ck.Timebase.common(pts.base, "1/48000"))
pts_frame: int = pts.frame(ck.RATE_23_976) + ck.frame_to_frame(3, 50, 25)
read = ck.Timestamp.parse_seconds("0.125122", ck.TIMEBASES[0])
first: ck.Timestamp = ck.Timestamp.of_frame("23.976", 1, "1/90000")
text_frame: int = ck.seconds_text_to_frame("1.5", "29.97",
                                           printed_from=ck.TIMEBASE_90K)
tick_frames: npt.NDArray[np.int64] = ck.frames_of_ticks(
    np.arange(3), "1/90000", "29.97")
tick_coerced, tick_codes = ck.frames_of_ticks([1], pts.base, 25,
                                              errors="coerce")
label_of_pts: str = fmt.timestamp_label(pts.add(first, "1/90000", "ceil"))
'''

BAD_USE = {
    'ck.TimecodeFormat("29.97").label("x")': "arg-type",
    'ck.TimecodeFormat("29.97").frame_of(ck.Time(1, 2), rounding="up")':
        "arg-type",
    'ck.TimecodeFormat(25, hours="forever")': "arg-type",
    'x: str = ck.TimecodeFormat(25).frame("1")': "assignment",
    'ck.TimecodeFormat(25).labels([1], out=[b""])': "call-overload",
    'ck.GAUGE_16MM.feet_frames("1")': "arg-type",
    'y: str = ck.parse_word("0x1")': "assignment",
    'ck.Timestamp(1, "1/2").rescale("1/3", "up")': "arg-type",
    'z: str = ck.Timestamp(1, "1/2").frame(25)': "assignment",
}


def run_mypy(tmp_path, source):
    path = tmp_path / "use.py"
    path.write_text(source)
    package_dir = str(pathlib.Path(ck.__file__).parents[1])
    return subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-incremental",
         "--cache-dir", str(tmp_path / "cache"), str(path)],
        capture_output=True, text=True,
        env={**os.environ, "MYPYPATH": package_dir})


def test_stubtest_agrees_with_the_module():
    pytest.importorskip("mypy", reason="mypy is not installed (python3-mypy)")
    allowlist = pathlib.Path(__file__).with_name("stubtest_allowlist.txt")
    done = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "ck", "--allowlist",
         str(allowlist)], capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr


def test_type_checkers_check_uses(tmp_path):
    pytest.importorskip("mypy", reason="mypy is not installed (python3-mypy)")
    done = run_mypy(tmp_path, GOOD_USE)
    assert done.returncode == 0, done.stdout + done.stderr
    bad = "import ck\n" + "\n".join(BAD_USE) + "\n"
    done = run_mypy(tmp_path, bad)
    for line, (_, code) in enumerate(BAD_USE.items(), start=2):
        assert f"use.py:{line}: error:" in done.stdout, done.stdout
        assert f"[{code}]" in done.stdout
