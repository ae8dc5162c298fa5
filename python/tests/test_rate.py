"""ck.Rate: the texts it reads, the named constants, the conversions from
floats and 16.16, and its refusals with their codes and offsets."""

import pickle
from fractions import Fraction

import pytest

import ck

from reference import has_drop_frame, nominal_fps


@pytest.mark.parametrize("text, fraction, drop", [
    ("29.97", (30000, 1001), None),
    ("29.970", (30000, 1001), None),
    ("29.97df", (30000, 1001), True),
    ("29.97NDF", (30000, 1001), False),
    ("30000/1001", (30000, 1001), None),
    ("60000/2002", (30000, 1001), None),
    ("23.98", (24000, 1001), None),
    ("23.976", (24000, 1001), None),
    ("59.94df", (60000, 1001), True),
    ("119.88DF", (120000, 1001), True),
    ("25", (25, 1), None),
    ("12.5", (25, 2), None),
    ("29.9", (299, 10), None),
    ("29.971", (29971, 1000), None),
    ("29.97003", (30000, 1001), None),  # 30000/1001 to 5 decimals
    ("1000", (1000, 1), None),
])
def test_texts(text, fraction, drop):
    rate, suffix = ck.Rate.parse(text)
    assert (rate.num, rate.den) == fraction and suffix == drop
    assert ck.Rate(text) == rate
    assert ck.Rate(text.encode()) == rate


@pytest.mark.parametrize("text, code, offset", [
    ("", ck.Code.PARSE_EMPTY, 0),
    ("abc", ck.Code.PARSE_MALFORMED, 0),
    ("29.97x", ck.Code.PARSE_MALFORMED, 5),
    (" 25", ck.Code.PARSE_MALFORMED, 0),
    ("-25", ck.Code.PARSE_MALFORMED, 0),
    ("0", ck.Code.BAD_RATE, 0),
    ("30/0", ck.Code.BAD_RATE, 0),
    ("1001", ck.Code.BAD_RATE, 0),
    ("25df", ck.Code.NO_DROP_FRAME, 2),
    ("99999999999", ck.Code.PARSE_TOO_LARGE, 0),
])
def test_texts_refused_with_code_and_offset(text, code, offset):
    with pytest.raises(ck.ParseError) as caught:
        ck.Rate(text)
    error = caught.value
    assert (error.code, error.offset, error.text) == (code, offset, text)
    assert isinstance(error, ValueError)
    assert error.message and error.message in str(error)


def test_numbers():
    assert ck.Rate(30000, 1001) == ck.Rate(60000, 2002) == ck.RATE_29_97
    assert ck.Rate(25) == ck.RATE_25
    assert ck.Rate(Fraction(25, 2)).as_integer_ratio() == (25, 2)
    assert float(ck.RATE_29_97) == 30000 / 1001


@pytest.mark.parametrize("num, den", [(0, 1), (1, 0), (-30, 1), (30, -1),
                                      (1001, 1), (1, 2), (2**40, 1)])
def test_numbers_out_of_range(num, den):
    with pytest.raises(ck.ArgumentError) as caught:
        ck.Rate(num, den)
    assert caught.value.code == ck.Code.BAD_RATE


def test_floats_are_refused_except_through_from_float():
    with pytest.raises(TypeError):
        ck.Rate(29.97)
    assert ck.Rate.from_float(25.0) == ck.RATE_25
    assert ck.Rate.from_float(29.97) == ck.Rate(2997, 100)
    assert ck.Rate.from_float(29.97, 0.001) == ck.RATE_29_97
    assert ck.Rate.from_float_match(30000 / 1001) == (ck.RATE_29_97, "exact")
    assert ck.Rate.from_float_match(29.97, 0.001) == (ck.RATE_29_97, "snapped")
    with pytest.raises(ck.ArgumentError) as caught:
        ck.Rate.from_float(float("nan"))
    assert caught.value.code == ck.Code.BAD_RATE


def test_from_fixed_never_makes_ntsc_30():
    # 30000/1001 in 16.16, rounded down, to nearest, or a little off.
    for fixed in range(1964110, 1964119):
        assert ck.Rate.from_fixed(fixed) == ck.RATE_29_97
    assert ck.Rate.from_fixed(30 << 16) == ck.RATE_30
    assert ck.Rate.from_fixed(98304) == ck.Rate(3, 2)
    with pytest.raises(ck.ArgumentError):
        ck.Rate.from_fixed(0)


NAMED = {
    "RATE_23_976": (24000, 1001), "RATE_24": (24, 1), "RATE_25": (25, 1),
    "RATE_29_97": (30000, 1001), "RATE_30": (30, 1),
    "RATE_47_952": (48000, 1001), "RATE_48": (48, 1), "RATE_50": (50, 1),
    "RATE_59_94": (60000, 1001), "RATE_60": (60, 1), "RATE_72": (72, 1),
    "RATE_95_904": (96000, 1001), "RATE_96": (96, 1), "RATE_100": (100, 1),
    "RATE_119_88": (120000, 1001), "RATE_120": (120, 1),
}


@pytest.mark.parametrize("name", NAMED)
def test_named_constants(name):
    rate = getattr(ck, name)
    assert rate.as_integer_ratio() == NAMED[name]
    assert rate in ck.STANDARD_RATES
    assert rate.nominal == nominal_fps(Fraction(*NAMED[name]))
    assert rate.has_drop_frame == has_drop_frame(Fraction(*NAMED[name]))
    assert Fraction(rate.frame_duration) == 1 / Fraction(*NAMED[name])


@pytest.mark.parametrize("rate, nominal", [
    (Fraction(30000, 1001), 30),
    (Fraction(24000, 1001), 24),
    (Fraction(59, 2), 30),  # halves up
    (Fraction(2997, 100), 30),
    (Fraction(17 * 30000, 1001), 510),  # 509.49: 30 n labels at n x 29.97
    (Fraction(17 * 2997, 100), 510),
    (Fraction(50949, 100) + Fraction(1, 100), 510),  # 509.5, not NTSC
    (Fraction(33 * 30000, 1001), 990),
])
def test_nominal_rates(rate, nominal):
    assert ck.Rate(rate).nominal == nominal == nominal_fps(rate)
    assert ck.TimecodeFormat(rate).fps == nominal


def test_standard_rates_in_order():
    assert [r.as_integer_ratio() for r in ck.STANDARD_RATES] == list(
        NAMED.values())


def test_object():
    rate = ck.Rate(30000, 1001)
    assert repr(rate) == "ck.Rate(30000, 1001)"
    assert eval(repr(rate), {"ck": ck}) == rate
    assert str(rate) == "30000/1001" and str(ck.RATE_25) == "25"
    assert ck.Rate(str(rate)) == rate
    assert pickle.loads(pickle.dumps(rate)) == rate
    assert hash(rate) == hash(ck.Rate("29.97"))
    assert rate != ck.RATE_30 and rate != 30000 / 1001
    with pytest.raises(AttributeError):
        rate.num = 1
