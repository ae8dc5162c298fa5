"""Hostile input with Hypothesis: every public callable of ck given any str
(lone surrogates and NULs among them), bytes, ints beyond 64 bits, floats
(NaN and infinities), other objects, and arrays of every dtype, byte order
and dimension. Each either returns or raises an exception its
documentation names: ck's own (ck.ParseError, ck.ArgumentError,
ck.OverflowError), TypeError for a wrong type, ZeroDivisionError for a
division by a zero time, and a plain ValueError only where documented (the
errors= option, frames_of's scale shape, labels' out= and cells too
narrow). Never a UnicodeError, a bare
OverflowError, a RuntimeError, or the end of the process. Where a call
succeeds or coerces, its result agrees with the scalar calls row by row.
Every object pickles at every protocol and loads back equal."""

import copy
import math
import pickle
from decimal import Decimal
from fractions import Fraction

import pytest

import ck

hypothesis = pytest.importorskip(
    "hypothesis", reason="Hypothesis is not installed (python3-hypothesis)")
np = pytest.importorskip("numpy", reason="NumPy is not installed "
                         "(python3-numpy)")
from hypothesis import given, settings  # noqa: E402
from hypothesis import strategies as st  # noqa: E402
from hypothesis.extra import numpy as hnp  # noqa: E402

# Bounded, and the same examples on every run (the suite runs in CI, under
# the sanitizers too): the profile of conftest.py (no deadline, no example
# database) with fewer examples, drawn from a fixed seed.
HOSTILE = settings(max_examples=200, derandomize=True)

PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)

# --- What hostile input is made of ---------------------------------------

# Any code point: lone surrogates (category Cs) and NUL included.
any_char = st.characters(blacklist_categories=())
# The bytes the parsers look at, and a few they must refuse, so that texts
# reach past the first byte.
label_char = st.sampled_from(list("0123456789:;.,+-/dfnDFN ") +
                             ["\x00", "\ud800", "\udfff", "\u00e9", "\uff11"])
texts = st.one_of(
    st.text(any_char, max_size=12),
    st.text(label_char, max_size=16),
    st.builds(lambda h, m, s, f, sep: f"{h:02}{sep}{m:02}{sep}{s:02}{sep}"
              f"{f:02}", st.integers(0, 30), st.integers(0, 61),
              st.integers(0, 61), st.integers(0, 130),
              st.sampled_from([":", ";", ".", ","])),
    st.sampled_from(["29.97", "29.97df", "23.976", "30000/1001", "25ndf",
                     "119.88DF", "0", "1001", "1/0", "29.123456789",
                     "35mm-3perf", "16MM", "64/3", "0001+08", "-0000+01",
                     "0x42000100", "0XFFFFFFFF", "123456789"]))
text_or_bytes = st.one_of(texts, st.binary(max_size=16),
                          texts.map(lambda t: t.encode("utf-8",
                                                       "surrogatepass")))
EDGES = [0, 1, -1, 2**31 - 1, -2**31, 2**32 - 1, 2**32, 2**63 - 1, -2**63,
         2**63, -2**63 - 1, 2**64 - 1, 2**64, 10**30, -10**30]
ints = st.one_of(st.integers(), st.integers(-2**64 - 2, 2**64 + 2),
                 st.sampled_from(EDGES))
floats = st.floats()  # NaN and the infinities among them
anything = st.one_of(
    text_or_bytes, ints, floats, st.none(), st.booleans(), st.fractions(),
    st.complex_numbers(), st.decimals(allow_nan=False, allow_infinity=True),
    st.just(Decimal("NaN")),
    st.lists(ints, max_size=3), st.just(object()),
    st.builds(np.int64, st.integers(-2**63, 2**63 - 1)),
    st.builds(np.float32, st.floats(width=32)),
    st.sampled_from([ck.Time(1, 2), ck.RATE_29_97, ck.Code.PARSE_EMPTY,
                     ck.GAUGE_35MM_3PERF, ck.LabelParts(minutes=1),
                     ck.FeetFramesParts(feet=1), ck.WordFlag.FIELD_MARK]))
names = st.one_of(st.sampled_from(["floor", "ceil", "nearest",
                                   "away-from-zero", "toward-zero", "wrap",
                                   "run-on", "raise", "coerce"]),
                  anything)

rates = st.one_of(
    st.sampled_from(ck.STANDARD_RATES),
    st.builds(Fraction, st.integers(1, 120000), st.integers(1, 1001))
    .filter(lambda r: 1 <= r <= 1000).map(ck.Rate))


@st.composite
def formats(draw):
    rate = draw(rates)
    drops = [None, False] + ([True] if rate.has_drop_frame else [])
    return ck.TimecodeFormat(
        rate, drop=draw(st.sampled_from(drops)),
        hours=draw(st.sampled_from(["wrap", "run-on"])),
        negative=draw(st.booleans()), all_semicolons=draw(st.booleans()))


gauges = st.one_of(
    st.sampled_from([getattr(ck, name) for name in dir(ck)
                     if name.startswith("GAUGE_")]),
    st.integers(1, 10**6).flatmap(
        lambda num: st.builds(ck.Gauge, st.just(num),
                              st.integers(1, min(num, 10**4)))))

# Tuples shaped as the records' fields, of hostile ints and other things.
part_fields = st.one_of(ints, st.booleans(), st.sampled_from([0, 1, 59, 60]))
label_parts = st.one_of(
    st.tuples(*[part_fields] * 5), st.builds(ck.LabelParts, *[part_fields] * 5),
    st.tuples(*[anything] * 5), anything)
feet_frames_parts = st.one_of(
    st.tuples(*[part_fields] * 3),
    st.builds(ck.FeetFramesParts, *[part_fields] * 3),
    st.tuples(*[anything] * 3), anything)
words = st.one_of(st.integers(0, 2**32 - 1), st.sampled_from(EDGES),
                  anything)

times = st.builds(ck.Time, st.integers(-2**31, 2**31 - 1),
                  st.integers(1, 2**32 - 1))

# Arrays of every dtype NumPy has a strategy for, either byte order, 0 to 3
# dimensions (sides of 0 included).
shapes = hnp.array_shapes(min_dims=0, max_dims=3, min_side=0, max_side=3)
dtypes = st.one_of(hnp.scalar_dtypes(),
                   hnp.integer_dtypes(endianness="?"),
                   hnp.unsigned_integer_dtypes(endianness="?"),
                   hnp.floating_dtypes(endianness="?"),
                   hnp.unicode_string_dtypes(endianness="?"),
                   hnp.byte_string_dtypes(endianness="?"))
typed_arrays = hnp.arrays(dtypes, shapes)


@st.composite
def object_arrays(draw, elements=anything):
    shape = draw(shapes)
    array = np.empty(shape, dtype=object)
    for index in np.ndindex(*shape):
        array[index] = draw(elements)
    return array


@st.composite
def str_arrays(draw):
    """NumPy str (either byte order) or bytes arrays of hostile texts."""
    shape = draw(shapes)
    size = int(np.prod(shape))
    if draw(st.booleans()):
        items = draw(st.lists(texts, min_size=size, max_size=size))
        order = draw(st.sampled_from("<>="))
        width = max([len(t) for t in items] + [1])
        array = np.array(items, dtype=f"{order}U{width}")
    else:
        items = draw(st.lists(st.binary(max_size=12), min_size=size,
                              max_size=size))
        array = np.array(items, dtype=f"S{max([len(b) for b in items] + [1])}")
    return array.reshape(shape)


text_inputs = st.one_of(
    st.lists(st.one_of(text_or_bytes, st.none(), floats, ints), max_size=6),
    st.lists(text_or_bytes, max_size=6).map(tuple),
    str_arrays(),
    object_arrays(st.one_of(text_or_bytes, st.none(), floats, ints)))

integer_inputs = st.one_of(
    st.lists(ints, max_size=6),
    st.integers(0, 3).flatmap(
        lambda n: st.lists(st.lists(ints, min_size=n, max_size=n),
                           max_size=3)),
    hnp.arrays(st.one_of(hnp.integer_dtypes(endianness="?"),
                         hnp.unsigned_integer_dtypes(sizes=(8, 16, 32),
                                                     endianness="?"),
                         hnp.boolean_dtypes()), shapes),
    object_arrays(ints))

# --- The exceptions allowed ----------------------------------------------


def utf8(text):
    if isinstance(text, bytes):
        return text
    return text.encode("utf-8", "surrogatepass")


def check_error(error):
    """A ck error is whole: it prints, names a code, points into its text,
    and pickles at every protocol."""
    assert str(error) and isinstance(error.message, str)
    assert int(error.code) > 0
    assert error.index is None or isinstance(error.index, (int, tuple))
    if isinstance(error, ck.ParseError):
        # The text, or the missing value (None, NaN) of a row.
        text = error.text if isinstance(error.text, (str, bytes)) else b""
        assert 0 <= error.offset <= len(utf8(text))
    for protocol in PROTOCOLS:
        back = pickle.loads(pickle.dumps(error, protocol))
        assert type(back) is type(error) and str(back) == str(error)


def outcome(call, *documented):
    """Runs call: ("ok", result), or ("error", the exception) when it is
    ck's own, a TypeError, or one of the documented classes. Any other
    exception fails the test."""
    try:
        return "ok", call()
    except ck.Error as error:
        check_error(error)
        return "error", error
    except TypeError as error:
        assert str(error)
        return "error", error
    except documented as error:
        # A UnicodeError is a ValueError, but never a documented one.
        assert not isinstance(error, UnicodeError), repr(error)
        assert type(error) is not OverflowError, repr(error)
        assert str(error)
        return "error", error


# --- Every callable, any argument ----------------------------------------


small_fractions = st.fractions(-10**6, 10**6, max_denominator=10**4)


@HOSTILE
@given(st.one_of(small_fractions, times, anything),
       st.one_of(st.sampled_from(EDGES), small_fractions, anything))
def test_time_construction(value, scale):
    kind, result = outcome(lambda: ck.Time(value, scale))
    if kind == "ok":
        assert isinstance(result, ck.Time)
        assert Fraction(result) == Fraction(value) / Fraction(scale)
    outcome(lambda: ck.Time(value))
    outcome(lambda: ck.Time.from_fraction(value))


@HOSTILE
@given(times, anything)
def test_time_operators(t, other):
    for op in ("__add__", "__radd__", "__sub__", "__rsub__", "__mul__",
               "__rmul__", "__truediv__", "__rtruediv__"):
        kind, result = outcome(lambda: getattr(t, op)(other),
                               ZeroDivisionError)
        assert kind == "error" or result is NotImplemented or \
            isinstance(result, ck.Time)
    for op in ("__eq__", "__ne__"):
        # Never raises (a numpy.bool_ from a NumPy operand).
        result = getattr(t, op)(other)
        assert result is NotImplemented or result in (True, False)
    for op in ("__lt__", "__le__", "__gt__", "__ge__"):
        outcome(lambda: getattr(t, op)(other))
    assert isinstance(hash(t), int) and not math.isnan(float(t))


@HOSTILE
@given(anything, anything, text_or_bytes)
def test_rate_construction(a, b, text):
    outcome(lambda: ck.Rate(a))
    outcome(lambda: ck.Rate(a, b))
    outcome(lambda: ck.Rate.from_fixed(a))
    outcome(lambda: ck.Rate.from_float(a, b))
    outcome(lambda: ck.Rate.from_float_match(a))
    kind, result = outcome(lambda: ck.Rate.parse(text))
    if kind == "ok":
        rate, drop = result
        assert ck.Rate(text) == rate and drop in (True, False, None)
        assert ck.Rate(str(rate)) == rate
    assert (ck.RATE_25 == a) in (False, True)


@HOSTILE
@given(anything, st.one_of(st.none(), st.booleans(), anything), names,
       st.one_of(st.booleans(), anything), st.one_of(st.booleans(), anything))
def test_format_construction(rate, drop, hours, negative, all_semicolons):
    kind, fmt = outcome(lambda: ck.TimecodeFormat(
        rate, drop=drop, hours=hours, negative=negative,
        all_semicolons=all_semicolons))
    if kind == "ok":
        assert eval(repr(fmt), {"ck": ck}) == fmt


@HOSTILE
@given(formats(), anything, names)
def test_scalar_calls(fmt, arg, rounding):
    kind, text = outcome(lambda: fmt.label(arg))
    if kind == "ok":
        back = fmt.frame(text)
        assert fmt.label(back) == text
    kind, frame = outcome(lambda: fmt.frame(arg))
    if kind == "ok":
        assert isinstance(frame, int) and abs(frame) <= ck.FRAME_MAX
    outcome(lambda: fmt.frame_of(arg))
    outcome(lambda: fmt.frame_of(ck.Time(1, 3), rounding))
    kind, t = outcome(lambda: fmt.time_of(arg))
    if kind == "ok":
        assert fmt.frame_of(t) == arg


@HOSTILE
@given(formats(), text_or_bytes)
def test_frame_of_any_text(fmt, text):
    kind, result = outcome(lambda: fmt.frame(text))
    if kind == "ok":
        # What reads is ASCII: a text with a byte above 0x7f never does.
        assert max(utf8(text), default=0) < 0x80
    else:
        assert isinstance(result, ck.ParseError)
        assert result.text == text


@HOSTILE
@given(formats(), st.one_of(typed_arrays, object_arrays(), anything),
       st.one_of(typed_arrays, anything, st.just(30000)),
       st.sampled_from(["raise", "coerce"]))
def test_vectorised_calls_of_any_array(fmt, array, scale, errors):
    for call in (lambda: fmt.labels(array, errors=errors),
                 lambda: fmt.frames(array, errors=errors)):
        kind, result = outcome(call)
        if kind == "ok" and isinstance(array, np.ndarray):
            got = result[0] if errors == "coerce" else result
            assert got.size == array.size
    outcome(lambda: fmt.frames_of(array, scale, errors=errors), ValueError)


@HOSTILE
@given(anything, anything, text_or_bytes)
def test_gauge_construction(a, b, text):
    for make in (lambda: ck.Gauge(a), lambda: ck.Gauge(a, b),
                 lambda: ck.Gauge(text)):
        kind, gauge = outcome(make)
        if kind == "ok":
            assert ck.Gauge(gauge.text) == gauge == ck.Gauge(str(gauge))
            assert eval(repr(gauge), {"ck": ck}) == gauge
            assert 1 <= gauge.den <= gauge.num <= 10**6
    assert (ck.GAUGE_16MM == a) in (False, True)


@HOSTILE
@given(gauges, anything, feet_frames_parts)
def test_gauge_scalar_calls(gauge, arg, parts):
    kind, text = outcome(lambda: gauge.feet_frames(arg))
    if kind == "ok":
        assert gauge.frame(text) == arg
        assert gauge.frame_of_parts(gauge.parts(arg)) == arg
    kind, frame = outcome(lambda: gauge.frame(arg))
    if kind == "ok":
        assert isinstance(frame, int) and abs(frame) <= ck.FRAME_MAX
    outcome(lambda: gauge.parts(arg))
    kind, frame = outcome(lambda: gauge.frame_of_parts(parts))
    if kind == "ok":
        assert gauge.parts(frame) == tuple(parts) or frame == 0
    kind, start = outcome(lambda: gauge.foot_start(arg))
    if kind == "ok":
        assert start == arg * gauge.num // gauge.den
        assert gauge.foot_length(arg) in (gauge.num // gauge.den,
                                          -(-gauge.num // gauge.den))


@HOSTILE
@given(gauges, text_or_bytes)
def test_feet_frames_of_any_text(gauge, text):
    kind, result = outcome(lambda: gauge.frame(text))
    if kind == "ok":
        assert max(utf8(text), default=0) < 0x80
    else:
        assert isinstance(result, ck.ParseError) and result.text == text


@HOSTILE
@given(gauges, st.one_of(typed_arrays, object_arrays(), anything),
       st.sampled_from(["raise", "coerce"]))
def test_gauge_vectorised_calls_of_any_array(gauge, array, errors):
    for call in (lambda: gauge.labels(array, errors=errors),
                 lambda: gauge.labels(array, errors=errors, dtype="S"),
                 lambda: gauge.frames(array, errors=errors)):
        kind, result = outcome(call)
        if kind == "ok" and isinstance(array, np.ndarray):
            got = result[0] if errors == "coerce" else result
            assert got.size == array.size


@HOSTILE
@given(gauges, integer_inputs, text_inputs)
def test_gauge_vectorised_calls_agree_with_the_scalar_calls(gauge, frames,
                                                             texts):
    labels, codes = gauge.labels(frames, errors="coerce")
    items = items_of(np.array(frames, dtype=object)
                     if isinstance(frames, list) else frames)
    expected = []
    for item in items:
        try:
            expected.append((gauge.feet_frames(int(item)), 0))
        except ck.ArgumentError as error:
            expected.append(("", int(error.code)))
    assert list(zip(labels.ravel().tolist(), codes.ravel().tolist())) == \
        expected
    frames_read, codes = gauge.frames(texts, errors="coerce")
    expected = []
    for item in items_of(texts):
        if isinstance(item, (str, bytes)):
            try:
                expected.append((gauge.frame(item), 0))
            except ck.ParseError as error:
                expected.append((ck.NO_FRAME, int(error.code)))
        elif item is None or (isinstance(item, float) and math.isnan(item)):
            expected.append((ck.NO_FRAME, int(ck.Code.PARSE_EMPTY)))
        else:
            expected.append((ck.NO_FRAME, int(ck.Code.PARSE_MALFORMED)))
    assert list(zip(frames_read.ravel().tolist(),
                    codes.ravel().tolist())) == expected


@HOSTILE
@given(formats(), anything, label_parts)
def test_label_parts_calls(fmt, arg, parts):
    kind, got = outcome(lambda: fmt.parts(arg))
    if kind == "ok":
        assert isinstance(got, ck.LabelParts)
        back = fmt.frame_of_parts(got)
        assert back == (arg if fmt.hours == "run-on"
                        else arg % fmt.frames_per_day)
    kind, frame = outcome(lambda: fmt.frame_of_parts(parts))
    if kind == "ok":
        assert isinstance(frame, int) and abs(frame) <= ck.FRAME_MAX
    for step in (fmt.next_parts, fmt.previous_parts):
        kind, got = outcome(lambda: step(parts))
        if kind == "ok":
            assert isinstance(got, ck.LabelParts)
            assert fmt.parts(fmt.frame_of_parts(got)) == got


@HOSTILE
@given(formats(), anything, st.one_of(words, st.integers(0, 0x1F)),
       label_parts, words, text_or_bytes)
def test_word_calls(fmt, frame, flags, parts, word, text):
    kind, packed = outcome(lambda: fmt.pack_word(frame, flags))
    if kind == "ok":
        assert 0 <= packed < 2**32
        contents = fmt.unpack_word(packed)
        assert contents.flags == flags
        assert contents.frame == frame % fmt.frames_per_day
        assert fmt.pack_word(contents.frame, contents.flags) == packed
    kind, packed = outcome(lambda: fmt.pack_word_parts(parts, flags))
    if kind == "ok":
        assert fmt.unpack_word(packed).flags == flags
    kind, contents = outcome(lambda: fmt.unpack_word(word))
    if kind == "ok":
        assert fmt.pack_word(contents.frame, contents.flags) == word
        assert fmt.pack_word_parts(contents.parts, contents.flags) == word
    kind, shown = outcome(lambda: ck.word_text(word))
    if kind == "ok":
        assert ck.parse_word(shown) == word and len(shown) == 10
    kind, read = outcome(lambda: ck.parse_word(text))
    if kind == "ok":
        assert 0 <= read < 2**32
    elif isinstance(read, ck.ParseError):
        assert read.text == text


timebase_terms = st.one_of(st.integers(1, 2**32 - 1), st.sampled_from(EDGES))
timebases = st.one_of(
    st.sampled_from(ck.TIMEBASES),
    st.builds(ck.Timebase, st.integers(1, 2**32 - 1),
              st.integers(1, 2**32 - 1)))
timestamps = st.builds(ck.Timestamp, st.one_of(
    st.integers(-2**63, 2**63 - 1), st.sampled_from([-2**63, 2**63 - 1])),
    timebases)
timebase_like = st.one_of(timebases, text_or_bytes,
                          st.sampled_from(["1/90000", "1001/30000", "0/1",
                                           "1/0", "4294967295/1"]),
                          anything)


@HOSTILE
@given(st.one_of(timebase_terms, anything), st.one_of(timebase_terms,
                                                      anything),
       st.one_of(text_or_bytes, timebase_like))
def test_timebase_construction(a, b, text):
    for make in (lambda: ck.Timebase(a), lambda: ck.Timebase(a, b),
                 lambda: ck.Timebase(text), lambda: ck.Timebase.of_rate(a),
                 lambda: ck.Timebase.common(text, a)):
        kind, base = outcome(make)
        if kind == "ok":
            assert 1 <= base.num < 2**32 and 1 <= base.den < 2**32
            assert ck.Timebase(str(base)) == base
            assert eval(repr(base), {"ck": ck}) == base
    assert (ck.TIMEBASE_90K == a) in (False, True)


@HOSTILE
@given(st.one_of(ints, anything), timebase_like, timestamps,
       st.one_of(timestamps, anything), names, anything, text_or_bytes)
def test_timestamp_calls(ticks, base, ts, other, rounding, arg, text):
    kind, made = outcome(lambda: ck.Timestamp(ticks, base))
    if kind == "ok":
        assert made.ticks == ticks and made.base == ck.Timebase(base)
    for call in (lambda: ts.rescale(base, rounding),
                 lambda: ts.add(other, base, rounding),
                 lambda: ts.sub(other, None, rounding),
                 lambda: ts.frame(arg, rounding),
                 lambda: ts.seconds_text(arg, rounding=rounding),
                 lambda: ts.to_time(),
                 lambda: ck.Timestamp.from_time(arg, base, rounding),
                 lambda: ck.Timestamp.of_frame(arg, ticks, base, rounding),
                 lambda: ck.frame_to_frame(ticks, arg, base, rounding),
                 lambda: ck.TimecodeFormat(25).timestamp_label(other,
                                                               rounding)):
        kind, result = outcome(call)
        assert kind == "error" or isinstance(result, (int, str, ck.Time,
                                                      ck.Timestamp))
    for op in ("__add__", "__sub__", "__lt__", "__le__", "__gt__", "__ge__"):
        outcome(lambda: getattr(ts, op)(other))
    for op in ("__eq__", "__ne__"):
        result = getattr(ts, op)(other)  # never raises
        assert result is NotImplemented or result in (True, False)
    assert isinstance(hash(ts), int)


@HOSTILE
@given(text_or_bytes, timestamps, rates, names,
       st.one_of(st.none(), timebase_like))
def test_seconds_text_of_any_text(text, ts, rate, rounding, printed):
    kind, read = outcome(lambda: ck.Timestamp.parse_seconds(text, ts.base,
                                                            rounding))
    if kind == "ok":
        assert max(utf8(text), default=0) < 0x80 and read.base == ts.base
    elif isinstance(read, ck.ParseError):
        assert read.text == text
    kind, frame = outcome(lambda: ck.seconds_text_to_frame(
        text, rate, rounding, printed))
    if kind == "ok":
        assert abs(frame) <= ck.FRAME_MAX
    elif isinstance(frame, ck.ParseError):
        assert frame.text in (text, printed)  # printed_from's text, too
    # Every text written reads back to the same timestamp.
    assert ck.Timestamp.parse_seconds(ts.seconds_text(), ts.base) == ts


@HOSTILE
@given(st.one_of(typed_arrays, object_arrays(), anything), timebase_like,
       st.one_of(rates, anything), names,
       st.sampled_from(["raise", "coerce"]),
       st.one_of(st.none(), typed_arrays, anything))
def test_frames_of_ticks_of_any_array(ticks, base, rate, rounding, errors,
                                      out):
    kind, result = outcome(lambda: ck.frames_of_ticks(
        ticks, base, rate, rounding, errors, out=out), ValueError)
    if kind == "ok" and isinstance(ticks, np.ndarray):
        got = result[0] if errors == "coerce" else result
        assert got.size == ticks.size and got.dtype == np.int64


@HOSTILE
@given(integer_inputs, timebases, rates,
       st.sampled_from(["floor", "ceil", "nearest", "away-from-zero",
                        "toward-zero", "as-written"]))
def test_frames_of_ticks_agrees_with_frame(ticks, base, rate, rounding):
    frames, codes = ck.frames_of_ticks(ticks, base, rate, rounding,
                                       errors="coerce")
    items = items_of(np.array(ticks, dtype=object)
                     if isinstance(ticks, list) else ticks)
    expected = []
    for item in items:
        try:
            expected.append((ck.Timestamp(int(item), base).frame(rate,
                                                                 rounding), 0))
        except ck.OverflowError as error:
            expected.append((ck.NO_FRAME, int(error.code)))
    assert list(zip(frames.ravel().tolist(), codes.ravel().tolist())) == \
        expected
    kind, result = outcome(lambda: ck.frames_of_ticks(ticks, base, rate,
                                                      rounding))
    where, index = first_failure(codes)
    if where is None:
        assert kind == "ok" and (result == frames).all()
    else:
        assert (result.index, result.code) == (index, codes[where])


# --- Results agree with the scalar calls ---------------------------------


def items_of(given):
    """The elements of a vectorised call's input, in C order, as the
    scalar calls would be given them."""
    if isinstance(given, (list, tuple)):
        return list(given)
    return [given[index] for index in np.ndindex(*given.shape)] if \
        given.dtype.kind == "O" else given.ravel().tolist()


def expected_frame(fmt, item):
    if isinstance(item, (str, bytes)):
        try:
            return fmt.frame(item), 0
        except ck.ParseError as error:
            return ck.NO_FRAME, int(error.code)
    if item is None or (isinstance(item, float) and math.isnan(item)):
        return ck.NO_FRAME, int(ck.Code.PARSE_EMPTY)
    return ck.NO_FRAME, int(ck.Code.PARSE_MALFORMED)


def first_failure(codes):
    """(where, index): the first element whose code is not 0, in C order,
    and the index its error names (None for a 0-d array); (None, None)
    when every code is 0."""
    bad = np.flatnonzero(codes)
    if bad.size == 0:
        return None, None
    where = np.unravel_index(bad[0], codes.shape)
    if codes.ndim == 0:
        return where, None
    if codes.ndim == 1:
        return where, int(where[0])
    return where, tuple(map(int, where))


@HOSTILE
@given(formats(), text_inputs)
def test_frames_agree_with_frame(fmt, texts):
    frames, codes = fmt.frames(texts, errors="coerce")
    assert frames.shape == codes.shape and codes.dtype == np.int32
    expected = [expected_frame(fmt, item) for item in items_of(texts)]
    assert list(zip(frames.ravel().tolist(), codes.ravel().tolist())) == \
        expected
    kind, result = outcome(lambda: fmt.frames(texts))
    where, index = first_failure(codes)
    if where is None:
        assert kind == "ok" and (result == frames).all()
    elif isinstance(result, ck.ParseError):
        assert (result.index, result.code) == (index, codes[where])
    else:
        assert isinstance(result, TypeError)
        assert codes[where] == ck.Code.PARSE_MALFORMED


def expected_label(fmt, item):
    try:
        return fmt.label(item), 0
    except ck.ArgumentError as error:
        return "", int(error.code)


@HOSTILE
@given(formats(), integer_inputs)
def test_labels_agree_with_label(fmt, frames):
    labels, codes = fmt.labels(frames, errors="coerce")
    items = items_of(np.array(frames, dtype=object)
                     if isinstance(frames, list) else frames)
    assert list(zip(labels.ravel().tolist(), codes.ravel().tolist())) == \
        [expected_label(fmt, int(item)) for item in items]
    cells, cell_codes = fmt.labels(frames, errors="coerce", dtype="S")
    assert [t.decode() for t in cells.ravel().tolist()] == \
        labels.ravel().tolist() and (cell_codes == codes).all()
    kind, result = outcome(lambda: fmt.labels(frames))
    where, index = first_failure(codes)
    if where is None:
        assert kind == "ok" and (result == labels).all()
    else:
        assert (result.index, result.code) == (index, codes[where])


# What labels() may be asked to write into: dtypes of every kind and
# spelling, and out arrays of every dtype, of the input's shape or not.
cell_dtypes = st.one_of(
    st.none(), st.sampled_from(["U", "S", str, bytes, np.str_, np.bytes_,
                                "S1", "S11", "S30", "U12", ">U", "<U",
                                "f8", object]),
    dtypes, anything)


@st.composite
def labels_with_cells(draw):
    """(frames, dtype, out): an integer array, a dtype or None, and an out
    array or None, often of the frames' shape and a label kind."""
    frames = draw(hnp.arrays(hnp.integer_dtypes(endianness="?"), shapes))
    dtype = draw(cell_dtypes)
    out = draw(st.one_of(
        st.none(), typed_arrays, anything,
        st.sampled_from(["S1", "S11", "S12", "S30", "U11", "U30", ">U30",
                         "f8"]).map(lambda t: np.empty(frames.shape, t))))
    return frames, dtype, out


def as_text(item):
    return item.decode("ascii") if isinstance(item, bytes) else item


@HOSTILE
@given(formats(), labels_with_cells())
def test_labels_into_cells_of_any_kind(fmt, given):
    frames, dtype, out = given
    expected, expected_codes = fmt.labels(frames, errors="coerce")
    kind, result = outcome(lambda: fmt.labels(frames, errors="coerce",
                                              dtype=dtype, out=out),
                           ValueError)
    if kind == "ok":
        labels, codes = result
        assert out is None or labels is out
        assert labels.shape == frames.shape and labels.dtype.kind in "SU"
        assert [as_text(t) for t in labels.ravel().tolist()] == \
            expected.ravel().tolist()
        assert (codes == expected_codes).all()
    kind, result = outcome(lambda: fmt.labels(frames, dtype=dtype, out=out),
                           ValueError)
    if kind == "ok":
        assert out is None or result is out
        assert [as_text(t) for t in result.ravel().tolist()] == \
            expected.ravel().tolist()


def expected_frame_of(fmt, value, scale):
    """floor(value / scale * rate) and its code, from Fraction."""
    if not -2**63 <= value < 2**63 or not -2**63 <= scale < 2**63:
        return ck.NO_FRAME, int(ck.Code.OUT_OF_RANGE)
    if scale == 0:
        return ck.NO_FRAME, int(ck.Code.ZERO_SCALE)
    if scale < 0:
        return ck.NO_FRAME, int(ck.Code.OUT_OF_RANGE)
    time = Fraction(value, scale)
    # As given when the fields hold it, else in lowest terms.
    fits = (-2**31 <= value < 2**31 and scale < 2**32) or (
        -2**31 <= time.numerator < 2**31 and time.denominator < 2**32)
    if not fits:
        return ck.NO_FRAME, int(ck.Code.OVERFLOW)
    return math.floor(time * Fraction(*fmt.rate.as_integer_ratio())), 0


@HOSTILE
@given(formats(), st.lists(st.tuples(ints, ints), max_size=6))
def test_frames_of_agrees_with_exact_arithmetic(fmt, rows):
    values = [v for v, _ in rows]
    scales = [s for _, s in rows]
    frames, codes = fmt.frames_of(values, scales, errors="coerce")
    assert list(zip(frames.tolist(), codes.tolist())) == [
        expected_frame_of(fmt, v, s) for v, s in rows]
    kind, result = outcome(lambda: fmt.frames_of(values, scales))
    where, index = first_failure(codes)
    if where is None:
        assert kind == "ok" and (result == frames).all()
    else:
        assert (result.index, result.code) == (index, codes[where])


# --- Pickles at every protocol -------------------------------------------


@HOSTILE
@given(st.one_of(times, rates, formats(), gauges, timebases, timestamps))
def test_every_object_pickles_at_every_protocol(obj):
    for protocol in PROTOCOLS:
        back = pickle.loads(pickle.dumps(obj, protocol))
        assert type(back) is type(obj) and back == obj
        assert repr(back) == repr(obj) and hash(back) == hash(obj)
    assert copy.deepcopy(obj) == obj
