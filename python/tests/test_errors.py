"""The exceptions: their classes, fields, messages and codes, and that they
survive pickling (as errors raised in a Dask worker do)."""

import builtins
import pickle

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
