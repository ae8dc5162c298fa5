"""ck's names are the library's: every entry of its tables of names
(CK_Names.h) is in the module with the table's value, named by the upper
snake case of its short name, and the module names nothing the tables do
not (but the two codes whose older names stay, beside the mechanical ones).
The stubs (ck/__init__.pyi) list the same enum members."""

import ast
import pathlib
import re
from fractions import Fraction

import pytest

import ck
from ck import _ck

TABLES = _ck._NAME_TABLES

# The older names of two codes, kept as the members' names; the mechanical
# names are their aliases.
OLDER_NAMES = {"ZERO_DEN": "ZERO_SCALE", "DIV_BY_ZERO": "DIVIDE_BY_ZERO"}


def upper_snake(name):
    """ParseMalformed -> PARSE_MALFORMED, BinaryGroup0 -> BINARY_GROUP_0,
    35mm-3perf -> 35MM_3PERF, 29.97 -> 29_97."""
    name = re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Za-z])(?=[0-9])", "_", name)
    return re.sub(r"[.-]", "_", name).upper()


@pytest.mark.parametrize("short, snake", [
    ("ParseMalformed", "PARSE_MALFORMED"), ("None", "NONE"),
    ("BinaryGroup0", "BINARY_GROUP_0"), ("DivByZero", "DIV_BY_ZERO"),
    ("35mm-3perf", "35MM_3PERF"), ("16mm", "16MM"), ("29.97", "29_97")])
def test_upper_snake(short, snake):
    assert upper_snake(short) == snake


def test_the_tables_are_read():
    for key in ("codes", "word_flags", "roundings", "rates", "gauges",
                "timebases"):
        assert TABLES[key], key
    names = {c_name for _, c_name, _ in TABLES["codes"]}
    assert {"CK_ErrNone", "CK_ErrParseMalformed", "FR_ErrDivByZero"} <= names


def test_every_code_and_nothing_else():
    expected = {upper_snake(name): code for code, _, name in TABLES["codes"]}
    for mechanical, older in OLDER_NAMES.items():
        expected[older] = expected[mechanical]
    assert {n: int(m) for n, m in ck.Code.__members__.items()} == expected
    # One member a code; the older names are the members', the mechanical
    # ones aliases of them.
    assert [int(m) for m in ck.Code] == [c for c, _, _ in TABLES["codes"]]
    for mechanical, older in OLDER_NAMES.items():
        assert ck.Code[mechanical] is ck.Code[older]
        assert ck.Code[older].name == older


def test_the_older_code_values_stay():
    assert ck.Code.NONE == 0
    assert ck.Code.ZERO_SCALE == 0x1103
    assert ck.Code.DIVIDE_BY_ZERO == 0x1104
    assert ck.Code.PARSE_NO_SUCH_LABEL == 0x1304
    assert ck.Code.WORD_DROP_FLAG == 0x1413


def test_every_word_flag_and_nothing_else():
    expected = {upper_snake(name): value
                for value, _, name in TABLES["word_flags"]}
    assert {n: int(m) for n, m in ck.WordFlag.__members__.items()} == expected


def public_constants(prefix):
    return {name: getattr(ck, name) for name in dir(ck)
            if name.startswith(prefix)}


def test_every_rate_and_nothing_else():
    expected = {"RATE_" + upper_snake(name): (num, den)
                for num, den, _, name in TABLES["rates"]}
    actual = {name: (rate.num, rate.den)
              for name, rate in public_constants("RATE_").items()}
    assert actual == expected
    assert set(expected) <= set(ck.__all__)
    assert [(r.num, r.den) for r in ck.STANDARD_RATES] == \
        [(num, den) for num, den, _, _ in TABLES["rates"]]
    for num, den, _, name in TABLES["rates"]:
        assert ck.Rate(name) == ck.Rate(num, den)


def test_every_gauge_and_nothing_else():
    expected = {"GAUGE_" + upper_snake(name): (num, den)
                for num, den, _, name in TABLES["gauges"]}
    actual = {name: (gauge.num, gauge.den)
              for name, gauge in public_constants("GAUGE_").items()}
    assert actual == expected
    assert set(expected) <= set(ck.__all__)
    assert ck.GAUGES == tuple(name for _, _, _, name in TABLES["gauges"])
    for num, den, _, name in TABLES["gauges"]:
        assert ck.Gauge(name) == ck.Gauge(num, den)


def test_every_timebase_and_nothing_else():
    # Named by the C name without "CK_": CK_TIMEBASE_90K is ck.TIMEBASE_90K.
    expected = {c_name[len("CK_"):]: (num, den)
                for num, den, c_name, _ in TABLES["timebases"]}
    actual = {name: (base.num, base.den)
              for name, base in public_constants("TIMEBASE_").items()}
    assert actual == expected
    assert set(expected) <= set(ck.__all__)
    assert [(b.num, b.den) for b in ck.TIMEBASES] == \
        [(num, den) for num, den, _, _ in TABLES["timebases"]]
    for num, den, _, name in TABLES["timebases"]:
        assert str(ck.Timebase(name)) == name
        assert ck.Timebase(name) == ck.Timebase(num, den)


def test_every_rounding_is_taken():
    fmt = ck.TimecodeFormat("25")
    at = ck.Time(-3, 50)  # -1.5 frames: every rounding differs but two
    exact = [name for _, _, name in TABLES["roundings"]
             if name != "as-written"]
    frames = {name: fmt.frame_of(at, rounding=name) for name in exact}
    assert frames == {"floor": -2, "ceil": -1, "nearest": -2,
                      "away-from-zero": -2, "toward-zero": -1}
    # "as-written" reads timestamps that were rounded; a time is exact.
    with pytest.raises(ck.ArgumentError) as caught:
        fmt.frame_of(at, rounding="as-written")
    assert caught.value.code == ck.Code.BAD_ROUNDING
    with pytest.raises(ck.ArgumentError) as caught:
        fmt.frame_of(at, rounding="up")
    assert caught.value.code == ck.Code.BAD_ROUNDING
    for _, _, name in TABLES["roundings"]:
        assert f'"{name}"' in str(caught.value)


STUB = pathlib.Path(ck.__file__).with_name("__init__.pyi")


def stub_members(cls_name):
    for node in ast.parse(STUB.read_text()).body:
        if isinstance(node, ast.ClassDef) and node.name == cls_name:
            return [item.target.id for item in node.body
                    if isinstance(item, ast.AnnAssign)]
    raise AssertionError(cls_name)


@pytest.mark.parametrize("cls", [ck.Code, ck.WordFlag])
def test_stub_enum_members_are_the_tables(cls):
    assert sorted(stub_members(cls.__name__)) == sorted(cls.__members__)


def test_stub_constants_are_the_tables():
    tree = ast.parse(STUB.read_text())
    top = {node.target.id for node in tree.body
           if isinstance(node, ast.AnnAssign)}
    named = {n for n in top if n.startswith(("RATE_", "GAUGE_", "TIMEBASE_"))}
    assert named == set(public_constants("RATE_")) | \
        set(public_constants("GAUGE_")) | set(public_constants("TIMEBASE_"))


def stub_literal(alias):
    for node in ast.parse(STUB.read_text()).body:
        if (isinstance(node, ast.Assign)
                and node.targets[0].id == alias):
            return [element.value for element in node.value.slice.elts]
    raise AssertionError(alias)


def test_stub_literals_are_the_tables():
    assert stub_literal("_Rounding") == \
        [name for _, _, name in TABLES["roundings"]]
    assert stub_literal("_GaugeName") == list(ck.GAUGES)
