"""ck.TimecodeFormat: options, labels and frames both ways against an
independent reference, exact times and frames, and the object itself."""

import pickle
from fractions import Fraction

import pytest

import ck

from reference import frames_per_day, has_drop_frame, label

EVERY_RATE = [(name, getattr(ck, name)) for name in dir(ck)
              if name.startswith("RATE_")]


class TestOptions:
    def test_defaults(self):
        fmt = ck.TimecodeFormat("29.97")
        assert (fmt.rate, fmt.drop, fmt.hours, fmt.negative,
                fmt.all_semicolons) == (ck.RATE_29_97, True, "wrap", True,
                                        False)
        assert (fmt.fps, fmt.frame_digits) == (30, 2)
        assert fmt.frames_per_day == 24 * 6 * 17982
        assert not ck.TimecodeFormat(25).drop
        # Positions on a 24-hour clock both ways, the frames rounded down.
        assert fmt.label(-1) == "23:59:59;29"
        assert fmt.frame("-00:00:00;01") == fmt.frames_per_day - 1
        assert fmt.frame_of(Fraction(-1, 60000)) == -1

    @pytest.mark.parametrize("rate", ["29.97", ck.RATE_29_97, "30000/1001",
                                      Fraction(30000, 1001)])
    def test_rate_forms(self, rate):
        assert ck.TimecodeFormat(rate) == ck.TimecodeFormat(ck.RATE_29_97)

    def test_suffix_and_drop(self):
        assert not ck.TimecodeFormat("29.97ndf").drop
        assert ck.TimecodeFormat("29.97df").drop
        assert not ck.TimecodeFormat("29.97", drop=False).drop
        assert ck.TimecodeFormat("29.97df", drop=True).drop
        with pytest.raises(ck.ArgumentError) as caught:
            ck.TimecodeFormat("29.97df", drop=False)
        assert caught.value.code == ck.Code.BAD_FLAGS

    @pytest.mark.parametrize("rate", ["25", "24", "23.976", "30", "47.952"])
    def test_drop_frame_where_the_rate_has_none_is_refused(self, rate):
        with pytest.raises(ck.ArgumentError) as caught:
            ck.TimecodeFormat(rate, drop=True)
        assert caught.value.code == ck.Code.NO_DROP_FRAME


# Drop-frame exists at n x 29.97 (n x 30000/1001, and the display's
# n x 2997/100) for a whole n, and is the default there; every other rate,
# near 29.97 or a multiple of 30, is non-drop.
DROP_FRAME_RATES = [
    ("30000/1001", True),
    ("60000/1001", True),
    ("120000/1001", True),
    ("240000/1001", True),
    ("510000/1001", True),  # 509.49 fps: 510 labels a second
    ("2997/100", True),
    ("2997/50", True),
    ("24000/1001", False),
    ("30", False),
    ("60", False),
    ("30.01", False),
    ("29.98", False),
    ("29.976", False),
    ("29.5", False),
    ("59.9", False),
    ("119.9", False),
]


class TestDropFrameEligibility:
    @pytest.mark.parametrize("text, eligible", DROP_FRAME_RATES)
    def test_the_default_and_drop_true(self, text, eligible):
        rate = ck.Rate(text)
        assert has_drop_frame(Fraction(*rate.as_integer_ratio())) == eligible
        assert rate.has_drop_frame == eligible
        assert ck.TimecodeFormat(text).drop == eligible
        assert ck.TimecodeFormat(rate).drop == eligible
        assert not ck.TimecodeFormat(text, drop=False).drop
        assert not ck.TimecodeFormat(text + "ndf").drop
        if eligible:
            assert ck.TimecodeFormat(text, drop=True).drop
            assert ck.TimecodeFormat(text + "df").drop
            return
        with pytest.raises(ck.ArgumentError) as caught:
            ck.TimecodeFormat(rate, drop=True)
        assert caught.value.code == ck.Code.NO_DROP_FRAME
        # The "df" suffix is refused where it stands.
        for make in (ck.TimecodeFormat, ck.Rate, ck.Rate.parse):
            with pytest.raises(ck.ParseError) as caught:
                make(text + "df")
            assert (caught.value.code, caught.value.offset) == (
                ck.Code.NO_DROP_FRAME, len(text))

    @pytest.mark.parametrize("text, eligible", DROP_FRAME_RATES)
    def test_labels_against_the_reference(self, text, eligible):
        # 30 n labels a second; drop-frame skips 2 n at the start of the
        # minutes not divisible by ten.
        fmt = ck.TimecodeFormat(text)
        exact = Fraction(*fmt.rate.as_integer_ratio())
        minute = 60 * fmt.fps - (2 * fmt.fps // 30 if eligible else 0)
        for frame in [0, 1, fmt.fps - 1, 60 * fmt.fps - 1, 60 * fmt.fps,
                      60 * fmt.fps + minute - 1, 60 * fmt.fps + minute,
                      fmt.frames_per_day - 1, -1]:
            expected = label(frame, exact, eligible)
            assert fmt.label(frame) == expected, (text, frame)
            assert fmt.frame(expected) == frame % fmt.frames_per_day

    @pytest.mark.parametrize("kwargs, code", [
        ({"hours": "forever"}, ck.Code.BAD_FLAGS),
    ])
    def test_bad_options(self, kwargs, code):
        with pytest.raises(ck.ArgumentError) as caught:
            ck.TimecodeFormat(25, **kwargs)
        assert caught.value.code == code

    def test_options_are_keywords(self):
        with pytest.raises(TypeError):
            ck.TimecodeFormat(25, False)

    @pytest.mark.parametrize("rate", [25.0, None, [25]])
    def test_rate_types(self, rate):
        with pytest.raises(TypeError):
            ck.TimecodeFormat(rate)


class TestLabels:
    @pytest.mark.parametrize("rate, frame, text", [
        ("29.97", 0, "00:00:00;00"),
        ("29.97", 1799, "00:00:59;29"),
        ("29.97", 1800, "00:01:00;02"),
        ("29.97", 17982, "00:10:00;00"),
        ("29.97", 107892, "01:00:00;00"),
        ("29.97", 2589407, "23:59:59;29"),
        ("29.97ndf", 1800, "00:01:00:00"),
        ("59.94", 3600, "00:01:00;04"),
        ("119.88", 7200, "00:01:00;008"),
        ("120", 119, "00:00:00:119"),
        ("25", 90000, "01:00:00:00"),
        ("23.976", 86400, "01:00:00:00"),
        ("1000", 999, "00:00:00:999"),
    ])
    def test_known_labels(self, rate, frame, text):
        fmt = ck.TimecodeFormat(rate)
        assert fmt.label(frame) == text
        assert fmt.frame(text) == frame

    def test_all_semicolons(self):
        fmt = ck.TimecodeFormat("29.97", all_semicolons=True)
        assert fmt.label(1800) == "00;01;00;02"
        assert ck.TimecodeFormat(25, all_semicolons=True).label(25) == \
            "00:00:01:00"

    def test_hours_wrap_or_run_on(self):
        wrap = ck.TimecodeFormat("29.97")
        run_on = ck.TimecodeFormat("29.97", hours="run-on")
        day = wrap.frames_per_day
        assert wrap.label(day) == "00:00:00;00"
        assert run_on.label(day) == "24:00:00;00"
        assert run_on.label(30 * 107892) == "30:00:00;00"
        assert run_on.frame("30:00:00;00") == 30 * 107892
        with pytest.raises(ck.ParseError) as caught:
            wrap.frame("24:00:00;00")
        assert caught.value.code == ck.Code.PARSE_FIELD_RANGE

    def test_negative_refused_when_not_shown(self):
        fmt = ck.TimecodeFormat(25, negative=False)
        with pytest.raises(ck.ArgumentError) as caught:
            fmt.label(-1)
        assert caught.value.code == ck.Code.NEGATIVE
        with pytest.raises(ck.ParseError) as caught:
            fmt.frame("-00:00:01:00")
        assert (caught.value.code, caught.value.offset) == (ck.Code.NEGATIVE, 0)
        assert fmt.frame("-00:00:00:00") == 0

    def test_largest_frames(self):
        fmt = ck.TimecodeFormat(1, hours="run-on")
        assert fmt.label(-ck.FRAME_MAX) == "-2562047788015215:30:07:00"
        assert fmt.frame("-2562047788015215:30:07:00") == -ck.FRAME_MAX
        # Not frames: arguments out of range (ValueErrors), not overflows.
        with pytest.raises(ck.ArgumentError) as caught:
            fmt.label(ck.NO_FRAME)
        assert caught.value.code == ck.Code.OUT_OF_RANGE
        with pytest.raises(ck.ArgumentError):
            fmt.label(2**63)
        with pytest.raises(TypeError):
            fmt.label(1.0)

    def test_numpy_ints(self):
        np = pytest.importorskip("numpy")
        fmt = ck.TimecodeFormat(25)
        assert fmt.label(np.int64(25)) == fmt.label(np.int32(25)) == \
            "00:00:01:00"

    @pytest.mark.parametrize("name, rate", EVERY_RATE)
    def test_against_the_reference(self, name, rate):
        # The first seconds, both sides of every minute of an hour, the end
        # of the day and past it, negatives: each against the reference.
        exact = Fraction(*rate.as_integer_ratio())
        modes = [False, True] if has_drop_frame(exact) else [False]
        for drop in modes:
            for hours in ("wrap", "run-on"):
                fmt = ck.TimecodeFormat(rate, drop=drop, hours=hours)
                day = fmt.frames_per_day
                minute = 60 * fmt.fps - (2 * fmt.fps // 30 if drop else 0)
                frames = list(range(-3, 2 * fmt.fps))
                frames += [m * minute + k for m in range(0, 61)
                           for k in range(-9, 9)]
                frames += [day + k for k in range(-3, 3)]
                frames += [3 * day + 12345, -(day + 5)]
                for frame in frames:
                    run_on = hours == "run-on"
                    expected = label(frame, exact, drop, run_on=run_on)
                    assert fmt.label(frame) == expected, (name, drop, frame)
                    # On the clock a label reads back as the frame of the
                    # day it shows.
                    assert fmt.frame(expected) == (frame if run_on
                                                   else frame % day)


class TestClock:
    """Positions (hours that wrap) are a 24-hour clock both ways: frame -1
    is the day before's last label, and a signed label counts back from
    midnight. Durations (run-on hours) carry the sign."""

    @pytest.mark.parametrize("kwargs, frame, text, back", [
        ({}, -1, "23:59:59;29", 2589407),
        ({}, -1798, "23:59:00;02", 2587610),
        ({}, -2589408, "00:00:00;00", 0),
        ({}, -2589409, "23:59:59;29", 2589407),
        ({}, 2589408, "00:00:00;00", 0),
        ({"hours": "run-on"}, -1, "-00:00:00;01", -1),
        ({"hours": "run-on"}, -2589408, "-24:00:00;00", -2589408),
        ({"drop": False}, -1, "23:59:59:29", 2591999),
    ])
    def test_labels_before_midnight(self, kwargs, frame, text, back):
        fmt = ck.TimecodeFormat("29.97", **kwargs)
        assert fmt.label(frame) == text
        assert fmt.frame(text) == back

    @pytest.mark.parametrize("text, frame", [
        ("-00:00:00;01", 2589407),
        ("-00:00:00;00", 0),
        ("-00:01:00;02", 2589408 - 1800),
        ("-23:59:59;29", 1),
        ("-1", 2589407),  # fields from the right, as unsigned text
    ])
    def test_signed_labels_count_back_from_midnight(self, text, frame):
        fmt = ck.TimecodeFormat("29.97")
        assert fmt.frame(text) == frame
        duration = ck.TimecodeFormat("29.97", hours="run-on")
        assert duration.frame(text) == -duration.frame(text[1:])

    @pytest.mark.parametrize("hours", ["wrap", "run-on"])
    def test_negatives_not_allowed(self, hours):
        fmt = ck.TimecodeFormat("29.97", hours=hours, negative=False)
        with pytest.raises(ck.ArgumentError) as caught:
            fmt.label(-1)
        assert caught.value.code == ck.Code.NEGATIVE
        with pytest.raises(ck.ParseError) as caught:
            fmt.frame("-00:00:00;01")
        assert (caught.value.code, caught.value.offset) == (ck.Code.NEGATIVE,
                                                            0)

    @pytest.mark.parametrize("name, rate", EVERY_RATE)
    def test_wraps_both_ways_at_every_named_rate(self, name, rate):
        exact = Fraction(*rate.as_integer_ratio())
        for drop in [False, True] if has_drop_frame(exact) else [False]:
            fmt = ck.TimecodeFormat(rate, drop=drop)
            day = fmt.frames_per_day
            assert day == frames_per_day(exact, drop)
            last = label(day - 1, exact, drop)
            assert last.startswith("23:59:59")
            for frame in (-1, day - 1, -day - 1, 2 * day - 1):
                assert fmt.label(frame) == last, (name, drop, frame)
            for frame in (0, day, -day, 2 * day):
                assert fmt.label(frame) == label(0, exact, drop)
            assert fmt.frame(last) == day - 1
            assert fmt.frame("-" + fmt.label(1)) == day - 1
            duration = ck.TimecodeFormat(rate, drop=drop, hours="run-on")
            assert duration.label(-1) == "-" + fmt.label(1)
            assert duration.label(day) == "24" + fmt.label(0)[2:]
            assert duration.frame(duration.label(-day)) == -day

    @pytest.mark.parametrize("name, rate", EVERY_RATE)
    def test_a_day_back_through_negative_frames(self, name, rate):
        # Every frame of the day before midnight, an hour at a time: its
        # label is the label a day later, and reads back as that frame.
        np = pytest.importorskip("numpy")
        fmt = ck.TimecodeFormat(rate)
        day = fmt.frames_per_day
        hour = day // 24
        for start in range(-day, 0, hour):
            frames = np.arange(start, start + hour)
            labels = fmt.labels(frames)
            assert (labels == fmt.labels(frames + day)).all(), (name, start)
            assert (fmt.frames(labels) == frames + day).all(), (name, start)
        # The last hour before midnight as signed labels: back from
        # midnight on the clock, negative frames of a duration.
        frames = np.arange(1, hour + 1)
        signed = np.char.add("-", fmt.labels(frames))
        assert (fmt.frames(signed) == day - frames).all()
        duration = ck.TimecodeFormat(rate, hours="run-on")
        assert (duration.labels(-frames) == signed).all()
        assert (duration.frames(signed) == -frames).all()


class TestTimesAndFrames:
    def test_frames_of_the_1001_grid_are_exact(self):
        fmt = ck.TimecodeFormat("29.97")
        assert fmt.frame_of(ck.Time(1001, 30000)) == 1
        assert fmt.frame_of(ck.Time(1001000, 30000)) == 1000
        for rounding in ("floor", "ceil", "nearest", "away-from-zero",
                         "toward-zero"):
            assert fmt.frame_of(ck.Time(1001, 30000), rounding) == 1
        assert fmt.time_of(1000) == Fraction(1001, 30)
        assert fmt.time_of(1) == ck.Time(1001, 30000)

    @pytest.mark.parametrize("time, rounding, frame", [
        (Fraction(1, 60), "floor", 0),
        (Fraction(1, 60), "ceil", 1),
        (Fraction(1, 60), "nearest", 1),    # exactly halfway: away from 0
        (Fraction(-1, 60), "nearest", -1),
        (Fraction(-1, 60), "floor", -1),
        (Fraction(-1, 60), "ceil", 0),
        (Fraction(-1, 60), "toward-zero", 0),
        (Fraction(-1, 60), "away-from-zero", -1),
        (Fraction(1, 100), "nearest", 0),
        (2, "floor", 60),
    ])
    def test_rounding(self, time, rounding, frame):
        fmt = ck.TimecodeFormat(30)
        assert fmt.frame_of(time, rounding=rounding) == frame
        assert fmt.frame_of(ck.Time(time), rounding) == frame

    def test_bad_rounding(self):
        with pytest.raises(ck.ArgumentError) as caught:
            ck.TimecodeFormat(30).frame_of(ck.Time(1, 2), "up")
        assert caught.value.code == ck.Code.BAD_ROUNDING

    def test_time_that_does_not_fit(self):
        fmt = ck.TimecodeFormat("29.97")
        with pytest.raises(ck.OverflowError) as caught:
            fmt.time_of(10**12)
        assert caught.value.code == ck.Code.OVERFLOW
        with pytest.raises(TypeError):
            fmt.frame_of(0.5)

    @pytest.mark.parametrize("name, rate", EVERY_RATE)
    def test_time_frame_time(self, name, rate):
        fmt = ck.TimecodeFormat(rate, hours="run-on")
        exact = Fraction(*rate.as_integer_ratio())
        for frame in [0, 1, 2, 999, 1000, 1001, 86399, -1, -1001, 123456]:
            t = fmt.time_of(frame)
            assert Fraction(t) == frame / exact
            for rounding in ("floor", "ceil", "nearest"):
                assert fmt.frame_of(t, rounding) == frame


class TestObject:
    @pytest.mark.parametrize("fmt", [
        ck.TimecodeFormat("29.97"),
        ck.TimecodeFormat("59.94", drop=False, hours="run-on", negative=False),
        ck.TimecodeFormat("29.97", all_semicolons=True),
        ck.TimecodeFormat(Fraction(25, 2)),
    ])
    def test_repr_reads_back_and_pickles(self, fmt):
        assert eval(repr(fmt), {"ck": ck}) == fmt
        assert pickle.loads(pickle.dumps(fmt)) == fmt
        assert hash(pickle.loads(pickle.dumps(fmt))) == hash(fmt)

    def test_repr(self):
        assert repr(ck.TimecodeFormat("29.97")) == (
            "ck.TimecodeFormat(ck.Rate(30000, 1001), drop=True, hours='wrap',"
            " negative=True)")

    def test_immutable(self):
        fmt = ck.TimecodeFormat(25)
        with pytest.raises(AttributeError):
            fmt.drop = True
        with pytest.raises(AttributeError):
            fmt.anything = 1

    def test_equality(self):
        assert ck.TimecodeFormat(25) != ck.TimecodeFormat(25, negative=False)
        assert ck.TimecodeFormat(25) != ck.TimecodeFormat(24)
        assert ck.TimecodeFormat(25) != "25"
