"""Pickling: every object of ck at every pickle protocol, copies, the
pickles earlier versions wrote, and states that are not a ck object's,
which are refused with an exception and never end the process."""

import copy
import pickle
import subprocess
import sys
from fractions import Fraction

import pytest

import ck

PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)

OBJECTS = [
    ck.Time(1001, 30000),
    ck.Time(2, 4),  # kept unreduced
    ck.Time(-2**31, 2**32 - 1),
    ck.Time(0, 7),
    ck.RATE_29_97,
    ck.Rate(25, 2),
    ck.Rate(1000),
    ck.TimecodeFormat("29.97"),
    ck.TimecodeFormat("29.97ndf"),
    ck.TimecodeFormat(25),
    ck.TimecodeFormat("59.94", drop=False, hours="run-on", negative=False),
    ck.TimecodeFormat("119.88", all_semicolons=True),
    ck.TimecodeFormat(Fraction(25, 2), hours="run-on"),
    ck.GAUGE_35MM_3PERF,
    ck.Gauge(1000000, 999999),
    ck.Gauge(24),
    ck.TIMEBASE_90K,
    ck.Timebase("2/180000"),  # kept as written
    ck.Timestamp(324324, "1001/30000"),
    ck.Timestamp(-2**63, ck.TIMEBASE_NS),
]


def same(a, b):
    """Equal, and alike in every field that equality leaves out."""
    return type(a) is type(b) and a == b and repr(a) == repr(b) and \
        hash(a) == hash(b)


@pytest.mark.parametrize("protocol", PROTOCOLS)
def test_every_object_at_every_protocol(protocol):
    for obj in OBJECTS:
        assert same(pickle.loads(pickle.dumps(obj, protocol)), obj), obj
    # Nested in other objects, as a Dask task's arguments are.
    nested = pickle.loads(pickle.dumps({"objects": OBJECTS}, protocol))
    assert all(same(a, b) for a, b in zip(nested["objects"], OBJECTS))


def test_reduce_calls_the_class_at_every_protocol():
    # Protocols 0 and 1 pickle through __reduce__ and __reduce_ex__, which
    # once aborted the interpreter (a pybind11 instance made without its
    # class's constructor).
    for obj in OBJECTS:
        make, arguments = obj.__reduce__()
        assert same(make(*arguments), obj)
        for protocol in PROTOCOLS:
            make, arguments = obj.__reduce_ex__(protocol)[:2]
            assert same(make(*arguments), obj)


def test_copies():
    for obj in OBJECTS:
        assert same(copy.copy(obj), obj) and same(copy.deepcopy(obj), obj)


def test_protocol_0_in_a_fresh_interpreter():
    # The process that pickles is not the one that loads, and neither ends
    # with a signal.
    code = ("import ck, pickle, sys; "
            "sys.stdout.buffer.write(pickle.dumps(ck.TimecodeFormat("
            "'29.97', hours='run-on'), 0))")
    done = subprocess.run([sys.executable, "-c", code], capture_output=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    assert pickle.loads(done.stdout) == ck.TimecodeFormat("29.97",
                                                          hours="run-on")


# Pickles of the earlier versions (protocols 2 and 5), which make the
# instance and then call __setstate__.
EARLIER = [
    (b"\x80\x02cck\nTime\nq\x00)\x81q\x01K\x02K\x04\x86q\x02b.",
     ck.Time(2, 4)),
    (b"\x80\x05\x95\x1c\x00\x00\x00\x00\x00\x00\x00\x8c\x02ck\x94\x8c\x04Time"
     b"\x94\x93\x94)\x81\x94J\xf9\xff\xff\xffK\x03\x86\x94b.", ck.Time(-7, 3)),
    (b"\x80\x02cck\nRate\nq\x00)\x81q\x01M0uM\xe9\x03\x86q\x02b.",
     ck.RATE_29_97),
    (b"\x80\x02cck\nTimecodeFormat\nq\x00)\x81q\x01cck\nRate\nq\x02)\x81q\x03"
     b"M0uM\xe9\x03\x86q\x04bK\x15\x86q\x05b.",
     ck.TimecodeFormat("29.97", hours="run-on", negative=False,
                       all_semicolons=True)),
    (b"\x80\x05\x956\x00\x00\x00\x00\x00\x00\x00\x8c\x02ck\x94\x8c\x0e"
     b"TimecodeFormat\x94\x93\x94)\x81\x94h\x00\x8c\x04Rate\x94\x93\x94)\x81"
     b"\x94K\x19K\x01\x86\x94bK\n\x86\x94b.", ck.TimecodeFormat(25)),
]


@pytest.mark.parametrize("data, expected", EARLIER)
def test_pickles_of_earlier_versions_load(data, expected):
    assert same(pickle.loads(data), expected)


# What __new__ alone makes, as a pickle of protocol 2 does before its
# __setstate__: an empty record the library refuses (the invalid time, a
# rate of 0/0, a format of zeros), never memory as the allocator left it.
EMPTY = [
    (ck.Time, "ck.Time(-2147483648, 0)", (2, 4), ((2, 4), {})),
    (ck.Rate, "ck.Rate(0, 0)", (25, 2), (("12.5",), {})),
    (ck.TimecodeFormat, "ck.TimecodeFormat(ck.Rate(0, 0), drop=False, "
     "hours='wrap', negative=False)", (ck.RATE_29_97, 0x1d),
     (("29.97",), {"hours": "run-on", "all_semicolons": True})),
    (ck.Gauge, "ck.Gauge(0, 0)", (64, 3), (("35mm-3perf",), {})),
    (ck.Timebase, "ck.Timebase(0, 0)", (1, 90000), (("1/90000",), {})),
    (ck.Timestamp, "ck.Timestamp(0, ck.Timebase(0, 0))", (-5, 1001, 30000),
     ((-5, "1001/30000"), {})),
]


@pytest.mark.parametrize("cls, shown, state, arguments", EMPTY)
def test_new_alone_makes_an_empty_record(cls, shown, state, arguments):
    # Many, between other allocations, so that the allocator hands back
    # memory other objects wrote.
    junk = []
    for k in range(100):
        obj = cls.__new__(cls)
        assert repr(obj) == shown
        assert obj == cls.__new__(cls)
        junk.append(bytes([k]) * 64)
        del junk[:k % 3]
    # Filled afterwards, by __setstate__ or by __init__, after a method has
    # read the empty record: then made, the record never changes.
    args, kwargs = arguments
    made = cls(*args, **kwargs)
    for fill in (lambda obj: obj.__setstate__(state),
                 lambda obj: obj.__init__(*args, **kwargs)):
        obj = cls.__new__(cls)
        assert repr(obj) == shown
        fill(obj)
        assert same(obj, made)
        obj.__setstate__(EMPTY[0][2] if cls is not ck.Time else (5, 6))
        obj.__init__(EMPTY[1][3][0][0])
        assert same(obj, made)


def test_empty_records_are_refused_by_the_library():
    time = ck.Time.__new__(ck.Time)
    assert (time.value, time.scale) == (-2**31, 0)
    for call in (lambda: time + 1, lambda: time.reduced(), lambda: -time,
                 lambda: float(time), lambda: time.numerator,
                 lambda: time.as_integer_ratio(), lambda: Fraction(time),
                 lambda: ck.TimecodeFormat(25).frame_of(time),
                 lambda: ck.TimecodeFormat(25).frames_of([1], 1) * time):
        with pytest.raises(ck.ArgumentError) as caught:
            call()
        assert caught.value.code == ck.Code.ZERO_SCALE
    # Below every time and every number, as the library orders it.
    assert time < ck.Time(-2**31, 1) and time != ck.Time(0)
    assert time != 0 and not time == 0 and time < 0 and 0 > time
    assert time <= Fraction(-10**30) and time < float("-inf")
    assert not time < float("nan") and time != float("nan")

    rate = ck.Rate.__new__(ck.Rate)
    assert rate.as_integer_ratio() == (0, 0) and not rate.has_drop_frame
    for call in (lambda: rate.nominal, lambda: float(rate),
                 lambda: rate.frame_duration, lambda: ck.TimecodeFormat(rate)):
        with pytest.raises(ck.ArgumentError) as caught:
            call()
        assert caught.value.code == ck.Code.BAD_RATE

    fmt = ck.TimecodeFormat.__new__(ck.TimecodeFormat)
    assert (fmt.fps, fmt.frames_per_day, fmt.rate) == (0, 0, rate)
    for call in (lambda: fmt.label(0), lambda: fmt.frame("00:00:00:00"),
                 lambda: fmt.frame_of(0), lambda: fmt.time_of(0),
                 lambda: fmt.labels([0], errors="coerce"),
                 lambda: fmt.frames(["0"], errors="coerce"),
                 lambda: fmt.frames_of([0], 1, errors="coerce")):
        with pytest.raises(ck.ArgumentError) as caught:
            call()
        assert caught.value.code == ck.Code.BAD_FORMAT
    for call in (lambda: fmt.parts(0), lambda: fmt.pack_word(0),
                 lambda: fmt.unpack_word(0),
                 lambda: fmt.frame_of_parts(ck.LabelParts())):
        with pytest.raises(ck.ArgumentError) as caught:
            call()
        assert caught.value.code == ck.Code.BAD_FORMAT

    gauge = ck.Gauge.__new__(ck.Gauge)
    assert (gauge.num, gauge.den) == (0, 0)
    for call in (lambda: gauge.feet_frames(0), lambda: gauge.frame("0+0"),
                 lambda: gauge.parts(0), lambda: gauge.foot_start(0),
                 lambda: gauge.foot_length(0),
                 lambda: gauge.frame_of_parts(ck.FeetFramesParts()),
                 lambda: gauge.labels([0], errors="coerce"),
                 lambda: gauge.frames(["0+0"], errors="coerce"),
                 lambda: ck.Gauge(gauge)):
        with pytest.raises(ck.ArgumentError) as caught:
            call()
        assert caught.value.code == ck.Code.BAD_GAUGE


def test_empty_timebases_and_timestamps_are_refused_by_the_library():
    base = ck.Timebase.__new__(ck.Timebase)
    ts = ck.Timestamp.__new__(ck.Timestamp)
    assert (base.num, base.den, str(base)) == (0, 0, "0/0")
    assert (ts.ticks, ts.base) == (0, base)
    fmt = ck.TimecodeFormat(25)
    for call in (lambda: ck.Timestamp(0, base), lambda: ck.Timebase(base),
                 lambda: ck.Timebase.common(base, "1/2"),
                 lambda: ck.Timestamp(1, "1/2").rescale(base),
                 lambda: ck.frames_of_ticks([0], base, 25, errors="coerce"),
                 lambda: ck.seconds_text_to_frame("1", 25, printed_from=base),
                 lambda: ts.rescale("1/2"), lambda: ts.frame(25),
                 lambda: ts.seconds_text(), lambda: ts.to_time(),
                 lambda: ts + ts, lambda: ts < ts,
                 lambda: fmt.timestamp_label(ts)):
        with pytest.raises(ck.ArgumentError) as caught:
            call()
        assert caught.value.code == ck.Code.BAD_TIMEBASE
    # Equal only to the same fields, and never raising.
    assert ts == ck.Timestamp.__new__(ck.Timestamp) and ts != 0
    assert ts != ck.Timestamp(0, "1/1") and base != ck.Timebase(1, 1)


@pytest.mark.parametrize("cls, state, error", [
    (ck.Time, (1,), TypeError),
    (ck.Time, (1, 2, 3), TypeError),
    (ck.Time, (1, 0), ck.ArgumentError),
    (ck.Time, (2**40, 1), ck.OverflowError),
    (ck.Time, ("1", 2), TypeError),
    (ck.Rate, (30, 0), ck.ArgumentError),
    (ck.Rate, (), TypeError),
    (ck.Gauge, (3, 4), ck.ArgumentError),
    (ck.Gauge, (16,), TypeError),
    (ck.TimecodeFormat, (25, 10), TypeError),
    (ck.TimecodeFormat, (ck.RATE_25, "x"), TypeError),
    (ck.TimecodeFormat, (ck.RATE_25, 2**40), ck.ArgumentError),
    (ck.TimecodeFormat, (ck.RATE_25, 0x40), ck.ArgumentError),
    (ck.TimecodeFormat, (ck.RATE_25, 0x1), ck.ArgumentError),
    (ck.Timebase, (0, 1), ck.ArgumentError),
    (ck.Timebase, (1, 2**32), ck.ArgumentError),
    (ck.Timebase, (1,), TypeError),
    (ck.Timestamp, (2**63, 1, 1), ck.OverflowError),
    (ck.Timestamp, (1, 1, 0), ck.ArgumentError),
    (ck.Timestamp, (1, 1), TypeError),
])
def test_states_that_are_not_an_objects_are_refused(cls, state, error):
    # What an altered pickle would hand __setstate__.
    data = pickle.dumps(state, 2)
    forged = (b"\x80\x02cck\n" + cls.__name__.encode() + b"\n)\x81" +
              data[2:-1] + b"b.")
    with pytest.raises(error):
        pickle.loads(forged)


@pytest.mark.parametrize("protocol", PROTOCOLS)
def test_exceptions_at_every_protocol(protocol):
    fmt = ck.TimecodeFormat("29.97")
    grid = fmt.labels([[0, 1], [2, 3]]).astype(object)
    grid[1, 0] = "00:01:00;00"
    for make in (lambda: fmt.frame("00:01:00;00"),
                 lambda: ck.Rate("x"),
                 lambda: fmt.frames(grid),
                 lambda: fmt.labels([[0, 1], [ck.NO_FRAME, 2]]),
                 lambda: ck.Time(2**31 - 1, 1) + 1):
        with pytest.raises(ck.Error) as caught:
            make()
        error = caught.value
        back = pickle.loads(pickle.dumps(error, protocol))
        assert type(back) is type(error) and str(back) == str(error)
        assert (back.code, back.index) == (error.code, error.index)
