"""The exceptions: their classes, fields, messages and codes, and that they
survive pickling (as errors raised in a Dask worker do)."""

import builtins
import pickle
from fractions import Fraction

import pytest

import ck


def test_hierarchy():
    assert issubclass(ck.ParseError, ValueError)
    assert issubclass(ck.ArgumentError, ValueError)
    assert issubclass(ck.OverflowError, ArithmeticError)
    assert issubclass(ck.OverflowError, builtins.OverflowError)
    for cls in (ck.ParseError, ck.ArgumentError, ck.OverflowError):
        assert issubclass(cls, ck.Error)
        assert cls.__module__ == "ck"
    assert not issubclass(ck.OverflowError, ValueError)


def test_parse_error_fields():
    fmt = ck.TimecodeFormat("29.97")
    with pytest.raises(ck.ParseError) as caught:
        fmt.frame("00:01:00;00")
    error = caught.value
    assert error.code == ck.Code.PARSE_NO_SUCH_LABEL == 0x1304
    assert isinstance(error.code, ck.Code)
    assert error.offset == 9
    assert error.text == "00:01:00;00"
    assert error.index is None
    assert "skips this label" in error.message
    assert str(error) == (f"'00:01:00;00': {error.message} at byte 9 "
                          "(code 0x1304)")


@pytest.mark.parametrize("text, code, offset", [
    ("", ck.Code.PARSE_EMPTY, 0),
    ("00:00:00:30", ck.Code.PARSE_FIELD_RANGE, 9),
    ("00:60:00:00", ck.Code.PARSE_FIELD_RANGE, 3),
    ("1:2:3:4:5", ck.Code.PARSE_MALFORMED, 7),
    ("0x", ck.Code.PARSE_MALFORMED, 1),
    (" 1", ck.Code.PARSE_MALFORMED, 0),
    ("999999999999999:00:00:00", ck.Code.PARSE_TOO_LARGE, 0),
    ("01:00:00", ck.Code.PARSE_NO_SUCH_LABEL, 6),  # one minute at 29.97
])
def test_parse_codes_and_offsets(text, code, offset):
    with pytest.raises(ck.ParseError) as caught:
        ck.TimecodeFormat("29.97").frame(text)
    assert (caught.value.code, caught.value.offset) == (code, offset)


def test_offsets_count_utf8_bytes():
    fmt = ck.TimecodeFormat(25)
    with pytest.raises(ck.ParseError) as caught:
        fmt.frame("00:00:0\u00e9")  # é: two bytes in UTF-8
    assert caught.value.offset == 7
    with pytest.raises(ck.ParseError) as caught:
        fmt.frame("\u00e9\u00e9x")
    assert caught.value.offset == 0
    # Bytes read as they are.
    with pytest.raises(ck.ParseError) as caught:
        fmt.frame(b"00:00:01:9\xff")
    assert caught.value.offset == 10
    assert fmt.frame(b"00:00:01:00") == 25


@pytest.mark.parametrize("make", [
    lambda: ck.TimecodeFormat("29.97").frame("00:01:00;00"),
    lambda: ck.TimecodeFormat(25, drop=True),
    lambda: ck.Time(2**31 - 1, 1) + 1,
])
def test_errors_pickle(make):
    with pytest.raises(ck.Error) as caught:
        make()
    error = caught.value
    back = pickle.loads(pickle.dumps(error))
    assert type(back) is type(error)
    assert back.code == error.code and back.message == error.message
    assert str(back) == str(error)
    assert getattr(back, "offset", None) == getattr(error, "offset", None)


def test_codes_are_the_librarys():
    # The values CK.h and CK_Timecode.h give them.
    assert ck.Code.NONE == 0
    assert ck.Code.OUT_OF_RANGE == 3
    assert ck.Code.OVERFLOW == 0x1102
    assert ck.Code.ZERO_SCALE == 0x1103
    assert [ck.Code.PARSE_EMPTY, ck.Code.PARSE_MALFORMED,
            ck.Code.PARSE_FIELD_RANGE, ck.Code.PARSE_NO_SUCH_LABEL,
            ck.Code.PARSE_TOO_LARGE] == list(range(0x1301, 0x1306))
    assert [ck.Code.BAD_RATE, ck.Code.NO_DROP_FRAME, ck.Code.BAD_FLAGS,
            ck.Code.NEGATIVE, ck.Code.BAD_ROUNDING] == [
                0x1401, 0x1402, 0x1403, 0x1405, 0x1408]


def test_unknown_code_stays_an_int():
    error = ck.ArgumentError(0x7777, "made up")
    assert error.code == 0x7777 and not isinstance(error.code, ck.Code)
    assert str(error) == "made up (code 0x7777)"


# Arguments outside their range are ValueErrors (ck.ArgumentError, code
# OUT_OF_RANGE), not overflows: nothing was computed that did not fit.
OUT_OF_RANGE_CALLS = {
    "from_float tolerance -1": lambda: ck.Rate.from_float(25.0, -1.0),
    "from_float tolerance NaN":
        lambda: ck.Rate.from_float(25.0, float("nan")),
    "from_float_match tolerance -inf":
        lambda: ck.Rate.from_float_match(25.0, float("-inf")),
    "frames_of scale -1": lambda: ck.TimecodeFormat(25).frames_of([1], -1),
    "frames_of scale 2**64":
        lambda: ck.TimecodeFormat(25).frames_of([1], 2**64),
    "frames_of scales [30, -30]":
        lambda: ck.TimecodeFormat(25).frames_of([1, 1], [30, -30]),
    "label NO_FRAME": lambda: ck.TimecodeFormat(25).label(ck.NO_FRAME),
    "label 2**63": lambda: ck.TimecodeFormat(25).label(2**63),
    "label -2**70": lambda: ck.TimecodeFormat(25).label(-2**70),
    "time_of 2**64": lambda: ck.TimecodeFormat(25).time_of(2**64),
    "labels [NO_FRAME]": lambda: ck.TimecodeFormat(25).labels([ck.NO_FRAME]),
    "Time scale -1": lambda: ck.Time(1, -1),
}


@pytest.mark.parametrize("call", OUT_OF_RANGE_CALLS.values(),
                         ids=OUT_OF_RANGE_CALLS.keys())
def test_arguments_out_of_range_are_value_errors(call):
    with pytest.raises(ck.ArgumentError) as caught:
        call()
    error = caught.value
    assert error.code == ck.Code.OUT_OF_RANGE
    assert isinstance(error, ValueError)
    assert not isinstance(error, ArithmeticError)


RATE_TEXT = "write 25, 29.97, 29.97df or 30000/1001"


@pytest.mark.parametrize("text, code, message", [
    ("x", ck.Code.PARSE_MALFORMED, f"not a frame rate at byte 0: {RATE_TEXT}"),
    ("", ck.Code.PARSE_EMPTY, f"not a frame rate at byte 0: {RATE_TEXT}"),
    ("29.97x", ck.Code.PARSE_MALFORMED,
     f"not a frame rate at byte 5: {RATE_TEXT}"),
    ("25 fps", ck.Code.PARSE_MALFORMED,
     f"not a frame rate at byte 2: {RATE_TEXT}"),
    ("99999999999", ck.Code.PARSE_TOO_LARGE,
     "a rate's numerator or denominator is beyond 32 bits (at byte 0)"),
    ("30000/99999999999", ck.Code.PARSE_TOO_LARGE,
     "a rate's numerator or denominator is beyond 32 bits (at byte 6)"),
])
def test_rate_text_errors_say_it_is_not_a_rate(text, code, message):
    for call in (ck.Rate, ck.Rate.parse, ck.TimecodeFormat):
        with pytest.raises(ck.ParseError) as caught:
            call(text)
        error = caught.value
        assert (error.code, error.message) == (code, message)
        # The message names the byte once.
        assert str(error) == f"{text!r}: {message} (code 0x{code:04x})"


@pytest.mark.parametrize("text, fits", [
    ("29.123456789", "29.12345678"),
    ("999.999999999", "999.999999"),
    ("29.123456789df", "29.12345678"),
    ("1.0000000001", "1.000000001"),  # ten decimals, and nine
])
def test_rate_decimals_beyond_32_bits_are_too_large(text, fits):
    # The decimal's numerator in lowest terms needs more than 32 bits: too
    # large at the number's first digit, never a rate out of range.
    for call in (ck.Rate, ck.Rate.parse, ck.TimecodeFormat):
        with pytest.raises(ck.ParseError) as caught:
            call(text)
        error = caught.value
        assert (error.code, error.offset) == (ck.Code.PARSE_TOO_LARGE, 0)
        assert error.message == ("a rate's numerator or denominator is "
                                 "beyond 32 bits (at byte 0)")
    # Fewer decimals fit: the exact value.
    assert Fraction(*ck.Rate(fits).as_integer_ratio()) == Fraction(fits)


# Text that UTF-8 cannot hold (a str with a lone surrogate) is bad text: a
# ParseError with the offset of its first byte that does not read, as the
# same text in a NumPy str array gives.
SURROGATE_TEXTS = [
    ("\ud800", 0),
    ("00:00:0\udfff", 7),
    ("00:00:01;0\ud83d\ude00", 10),  # a pair split into two lone halves
    ("\ud800" * 3 + "x", 0),
    ("25\udc80", 2),
]


@pytest.mark.parametrize("text, offset", SURROGATE_TEXTS)
def test_lone_surrogates_are_bad_text(text, offset):
    fmt = ck.TimecodeFormat("29.97")
    with pytest.raises(ck.ParseError) as caught:
        fmt.frame(text)
    assert (caught.value.offset, caught.value.text) == (offset, text)
    for call in (ck.Rate, ck.Rate.parse, ck.TimecodeFormat):
        with pytest.raises(ck.ParseError) as caught:
            call(text)
        assert caught.value.text == text
        assert str(caught.value)  # prints without a second exception


@pytest.mark.parametrize("kwargs, error, code", [
    ({"hours": "wrap\ud800"}, ck.ArgumentError, ck.Code.BAD_FLAGS),
    ({"hours": "wrap\x00"}, ck.ArgumentError, ck.Code.BAD_FLAGS),
    ({"hours": None}, TypeError, None),
    ({"drop": "yes"}, TypeError, None),
    ({"drop": [True]}, TypeError, None),
])
def test_bad_options_are_argument_or_type_errors(kwargs, error, code):
    with pytest.raises(error) as caught:
        ck.TimecodeFormat("29.97", **kwargs)
    assert getattr(caught.value, "code", None) == code
    assert str(caught.value)


BAD_ARGUMENTS = {
    "rounding with a surrogate": (lambda f: f.frame_of(1, "floor\ud800"),
                                  ck.ArgumentError, ck.Code.BAD_ROUNDING),
    "rounding with a NUL": (lambda f: f.frame_of(1, "floor\x00"),
                            ck.ArgumentError, ck.Code.BAD_ROUNDING),
    "frames_of rounding a surrogate": (
        lambda f: f.frames_of([1], 1, "\ud800"), ck.ArgumentError,
        ck.Code.BAD_ROUNDING),
    "errors a surrogate": (lambda f: f.frames(["1"], errors="\ud800"),
                           ValueError, None),
    "errors with a NUL": (lambda f: f.labels([1], errors="coerce\x00"),
                          ValueError, None),
    "errors None": (lambda f: f.labels([1], errors=None), TypeError, None),
    "from_fixed 2**40": (lambda f: ck.Rate.from_fixed(2**40),
                         ck.ArgumentError, ck.Code.BAD_RATE),
    "from_fixed -2**40": (lambda f: ck.Rate.from_fixed(-2**40),
                          ck.ArgumentError, ck.Code.BAD_RATE),
    "from_float 10**400": (lambda f: ck.Rate.from_float(10**400),
                           ck.ArgumentError, ck.Code.BAD_RATE),
    "from_float a str": (lambda f: ck.Rate.from_float("25"), TypeError, None),
    "Time(Fraction, 0)": (lambda f: ck.Time(Fraction(1, 2), 0),
                          ck.ArgumentError, ck.Code.ZERO_SCALE),
    "Time(Fraction, -3)": (lambda f: ck.Time(Fraction(1, 2), -3),
                           ck.ArgumentError, ck.Code.OUT_OF_RANGE),
    "Time(Fraction, str)": (lambda f: ck.Time(Fraction(1, 2), "3"),
                            TypeError, None),
    "Time(Fraction, float)": (lambda f: ck.Time(Fraction(1, 2), 1.5),
                              TypeError, None),
}


@pytest.mark.parametrize("call, error, code", BAD_ARGUMENTS.values(),
                         ids=BAD_ARGUMENTS.keys())
def test_bad_arguments_give_the_documented_exceptions(call, error, code):
    with pytest.raises(error) as caught:
        call(ck.TimecodeFormat("29.97"))
    assert type(caught.value) in (error, ck.ArgumentError)
    assert getattr(caught.value, "code", None) == code


def test_an_exact_scale_divides_an_exact_value():
    assert ck.Time(Fraction(1, 2), ck.Time(1, 3)) == Fraction(3, 2)
    assert ck.Time(Fraction(1, 2), Fraction(1, 3)) == Fraction(3, 2)
    # A scale beyond 32 bits may reduce away.
    assert ck.Time(Fraction(2**10, 3), 2**40) == Fraction(1, 3 * 2**30)
