"""CK from Python: exact media times, frame rates and timecode.

    >>> import ck, numpy
    >>> fmt = ck.TimecodeFormat("29.97")          # drop-frame at 30000/1001
    >>> fmt.label(17982)
    '00:10:00;00'
    >>> fmt.frame("00:01:00;02")
    1800
    >>> fmt.frame_of(ck.Time(1001, 30000))
    1
    >>> fmt.labels(numpy.arange(3))
    array(['00:00:00;00', '00:00:00;01', '00:00:00;02'], dtype='<U11')

ck.Time is an exact time (value / scale seconds), ck.Rate an exact frame
rate, ck.TimecodeFormat how frames are labelled at a rate. The vectorised
calls (labels, frames, frames_of) take NumPy arrays and release the GIL.
Errors raise ck.ParseError, ck.ArgumentError (both ValueErrors) and
ck.OverflowError (an ArithmeticError), each with the library's code.
"""

import enum as _enum
import numbers as _numbers

from . import _errors
from ._ck import (
    FRAME_MAX,
    NO_FRAME,
    RATE_23_976,
    RATE_24,
    RATE_25,
    RATE_29_97,
    RATE_30,
    RATE_47_952,
    RATE_48,
    RATE_50,
    RATE_59_94,
    RATE_60,
    RATE_72,
    RATE_95_904,
    RATE_96,
    RATE_100,
    RATE_119_88,
    RATE_120,
    STANDARD_RATES,
    Rate,
    Time,
    TimecodeFormat,
    __version__,
)
from ._ck import _CODES
from ._errors import ArgumentError, Error, OverflowError, ParseError

Code = _enum.IntEnum("Code", _CODES, module=__name__)
Code.__doc__ = """The library's result codes, as in CK.h and CK_Timecode.h.

The codes arrays of the vectorised calls hold these values:
codes == ck.Code.PARSE_NO_SUCH_LABEL picks the labels drop-frame skips."""
_errors.Code = Code

# A ck.Time is an exact rational number: fractions.Fraction(t) takes it, and
# Fraction and Time compare and hash alike.
_numbers.Rational.register(Time)

__all__ = [
    "ArgumentError",
    "Code",
    "Error",
    "FRAME_MAX",
    "NO_FRAME",
    "OverflowError",
    "ParseError",
    "RATE_23_976",
    "RATE_24",
    "RATE_25",
    "RATE_29_97",
    "RATE_30",
    "RATE_47_952",
    "RATE_48",
    "RATE_50",
    "RATE_59_94",
    "RATE_60",
    "RATE_72",
    "RATE_95_904",
    "RATE_96",
    "RATE_100",
    "RATE_119_88",
    "RATE_120",
    "STANDARD_RATES",
    "Rate",
    "Time",
    "TimecodeFormat",
]

# The public names live in ck (their repr, help() and pickles say so).
for _public in (Time, Rate, TimecodeFormat, Error, ArgumentError,
                OverflowError, ParseError):
    _public.__module__ = __name__
del _public
