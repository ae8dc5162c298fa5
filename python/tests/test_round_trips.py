"""Round trips with Hypothesis: frame -> label -> frame, frame -> time ->
frame, times through Fraction, and time arithmetic against Fraction."""

from fractions import Fraction

import pytest

import ck

from reference import label

hypothesis = pytest.importorskip(
    "hypothesis", reason="Hypothesis is not installed (python3-hypothesis)")
from hypothesis import assume, given  # noqa: E402
from hypothesis import strategies as st  # noqa: E402

INT32 = st.integers(-(2**31), 2**31 - 1)
SCALE = st.integers(1, 2**32 - 1)
FRAME = st.integers(-(2**63 - 1), 2**63 - 1)
rates = st.one_of(
    st.sampled_from(ck.STANDARD_RATES),
    st.builds(lambda n, d: Fraction(n, d), st.integers(1, 120000),
              st.integers(1, 1001)).filter(lambda r: 1 <= r <= 1000))


@st.composite
def formats(draw):
    rate = ck.Rate(draw(rates))
    drop = draw(st.sampled_from([None, False] + ([True] if rate.has_drop_frame
                                                  else [])))
    return ck.TimecodeFormat(rate, drop=drop,
                             hours=draw(st.sampled_from(["wrap", "run-on"])),
                             negative=True,
                             all_semicolons=draw(st.booleans()))


@given(formats(), FRAME)
def test_label_reads_back(fmt, frame):
    text = fmt.label(frame)
    back = fmt.frame(text)
    if fmt.hours == "run-on":
        assert back == frame
    else:
        # On the clock every frame reads back as its frame of the day,
        # negative ones as the day before's.
        assert back == frame % fmt.frames_per_day
    assert fmt.label(back) == text


@given(formats(), st.integers(-(10**9), 10**9))
def test_label_matches_the_reference(fmt, frame):
    exact = Fraction(*fmt.rate.as_integer_ratio())
    assert fmt.label(frame) == label(frame, exact, fmt.drop,
                                     run_on=fmt.hours == "run-on",
                                     semicolons=fmt.all_semicolons)


@given(formats(), st.integers(-(10**7), 10**7))
def test_time_of_frame_of(fmt, frame):
    try:
        t = fmt.time_of(frame)
    except ck.OverflowError:
        exact = Fraction(frame) / Fraction(*fmt.rate.as_integer_ratio())
        assert not (-(2**31) < exact.numerator < 2**31
                    and exact.denominator < 2**32)
        return
    assert Fraction(t) == Fraction(frame) / Fraction(
        *fmt.rate.as_integer_ratio())
    for rounding in ("floor", "ceil", "nearest", "toward-zero",
                     "away-from-zero"):
        assert fmt.frame_of(t, rounding) == frame


@given(formats(), INT32, SCALE)
def test_frame_of_rounds_exactly(fmt, value, scale):
    frames = Fraction(value, scale) * Fraction(*fmt.rate.as_integer_ratio())
    t = ck.Time(value, scale)
    floor, ceil = fmt.frame_of(t, "floor"), fmt.frame_of(t, "ceil")
    assert floor == frames.__floor__() and ceil == frames.__ceil__()
    nearest = fmt.frame_of(t, "nearest")
    assert abs(frames - nearest) <= Fraction(1, 2)
    if abs(frames - nearest) == Fraction(1, 2):
        assert abs(nearest) > abs(frames)


@given(INT32, SCALE)
def test_time_through_fraction(value, scale):
    t = ck.Time(value, scale)
    f = Fraction(t)
    assert f == Fraction(value, scale)
    assert ck.Time.from_fraction(f) == t
    assert hash(t) == hash(f)
    assert float(t) == float(f)


@given(INT32, SCALE, INT32, SCALE,
       st.sampled_from(["__add__", "__sub__", "__mul__", "__truediv__"]))
def test_arithmetic_is_exact_or_overflows(v1, s1, v2, s2, op):
    a, b = ck.Time(v1, s1), ck.Time(v2, s2)
    assume(op != "__truediv__" or v2 != 0)
    expected = getattr(Fraction(a), op)(Fraction(b))
    fits = (-(2**31) <= expected.numerator < 2**31
            and expected.denominator < 2**32)
    try:
        result = getattr(a, op)(b)
    except ck.OverflowError:
        assert not fits
    else:
        assert Fraction(result) == expected
