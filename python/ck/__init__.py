"""CK from Python: exact media times, frame rates, timecode, film
feet+frames, the time-address word and media timestamps.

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

    >>> ck.GAUGE_35MM_3PERF.feet_frames(21)
    '0001+00'
    >>> ck.word_text(fmt.pack_word(1800))
    '0x42000100'

    >>> pts = ck.Timestamp(324324, ck.TIMEBASE_90K)  # 3.6036 s
    >>> pts.frame(ck.RATE_23_976), pts.seconds_text(6)
    (86, '3.603600')

ck.Time is an exact time (value / scale seconds), ck.Rate an exact frame
rate, ck.TimecodeFormat how frames are labelled at a rate (and packed into
time-address words), ck.Gauge how they are counted in feet and frames, and
ck.Timestamp a media timestamp, 64-bit ticks over a ck.Timebase. The
vectorised calls (labels, frames, frames_of, frames_of_ticks) take NumPy
arrays and release the GIL.
Errors raise ck.ParseError, ck.ArgumentError (both ValueErrors) and
ck.OverflowError (an ArithmeticError), each with the library's code.
"""

import enum as _enum
import numbers as _numbers

from . import _errors, _parts
from ._ck import (
    FRAME_MAX,
    GAUGE_16MM,
    GAUGE_35MM_2PERF,
    GAUGE_35MM_3PERF,
    GAUGE_35MM_4PERF,
    GAUGE_65MM_5PERF,
    GAUGE_65MM_8PERF,
    GAUGES,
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
    TIMEBASES,
    Gauge,
    Rate,
    Time,
    Timebase,
    TimecodeFormat,
    Timestamp,
    __version__,
    frame_to_frame,
    frames_of_ticks,
    parse_word,
    seconds_text_to_frame,
    word_text,
)
from . import _ck
from ._ck import _CODES, _WORD_FLAGS
from ._errors import ArgumentError, Error, OverflowError, ParseError
from ._parts import FeetFramesParts, LabelParts, WordContents

Code = _enum.IntEnum("Code", _CODES, module=__name__)
Code.__doc__ = """The library's result codes, as in CK.h and CK_Timecode.h.

The codes arrays of the vectorised calls hold these values:
codes == ck.Code.PARSE_NO_SUCH_LABEL picks the labels drop-frame skips."""
_errors.Code = Code

WordFlag = _enum.IntFlag("WordFlag", _WORD_FLAGS, module=__name__)
WordFlag.__doc__ = """The flags a time-address word carries beside its digits
(CK_TimecodeWord.h), as TimecodeFormat.pack_word takes them and unpack_word
gives them back. Where each sits in the word depends on the rate: at 25 and
50 fps BINARY_GROUP_0 is bit 23, BINARY_GROUP_1 bit 6, BINARY_GROUP_2 bit 15
and the field bit bit 7; at every other rate BINARY_GROUP_0 is bit 15,
BINARY_GROUP_1 bit 6, BINARY_GROUP_2 bit 7 and the field bit bit 23.
FIELD_MARK is the field bit at 30 fps and below; above, the bit carries
the odd frame of a pair and is no flag."""
_parts.WordFlag = WordFlag

# A ck.Time is an exact rational number: fractions.Fraction(t) takes it, and
# Fraction and Time compare and hash alike.
_numbers.Rational.register(Time)

__all__ = [
    "ArgumentError",
    "Code",
    "Error",
    "FRAME_MAX",
    "FeetFramesParts",
    "GAUGE_16MM",
    "GAUGE_35MM_2PERF",
    "GAUGE_35MM_3PERF",
    "GAUGE_35MM_4PERF",
    "GAUGE_65MM_5PERF",
    "GAUGE_65MM_8PERF",
    "GAUGES",
    "Gauge",
    "LabelParts",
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
    "TIMEBASES",
    "Time",
    "Timebase",
    "TimecodeFormat",
    "Timestamp",
    "WordContents",
    "WordFlag",
    "frame_to_frame",
    "frames_of_ticks",
    "parse_word",
    "seconds_text_to_frame",
    "word_text",
]

# The named timebases are the library's table (CK_TimebaseTable), as the
# extension made them: ck.TIMEBASE_90K, ck.TIMEBASE_29_97, ...
_TIMEBASE_NAMES = sorted(name for name in dir(_ck)
                         if name.startswith("TIMEBASE_"))
globals().update({name: getattr(_ck, name) for name in _TIMEBASE_NAMES})
__all__ += _TIMEBASE_NAMES
del _TIMEBASE_NAMES

# The public names live in ck (their repr, help() and pickles say so).
# (The NamedTuples of ck._parts keep their module: their pickles name it,
# and ck re-exports them.)
for _public in (Time, Rate, TimecodeFormat, Gauge, Timebase, Timestamp,
                Error, ArgumentError, OverflowError, ParseError):
    _public.__module__ = __name__
del _public
