"""ck.Gauge: the named gauges, gauges made every way and refused, feet+frames
both ways against the rule written out here (foot i starts at frame
floor(i * num / den)), feet and their lengths, parts, and the vectorised
calls against the scalar ones."""

import pickle
from fractions import Fraction

import pytest

import ck

NAMED = [
    # constant, name, num, den, the lengths of feet 0 to 5
    ("GAUGE_35MM_4PERF", "35mm-4perf", 16, 1, [16] * 6),
    ("GAUGE_35MM_3PERF", "35mm-3perf", 64, 3, [21, 21, 22, 21, 21, 22]),
    ("GAUGE_35MM_2PERF", "35mm-2perf", 32, 1, [32] * 6),
    ("GAUGE_16MM", "16mm", 40, 1, [40] * 6),
    ("GAUGE_65MM_5PERF", "65mm-5perf", 64, 5, [12, 13, 13, 13, 13, 12]),
    ("GAUGE_65MM_8PERF", "65mm-8perf", 8, 1, [8] * 6),
]
GAUGES = [getattr(ck, constant) for constant, *_ in NAMED] + [
    ck.Gauge(1), ck.Gauge(1000), ck.Gauge(1000000, 999999), ck.Gauge(7, 2)]


def foot_of(frame, num, den):
    """The rule, in exact integers: the foot whose start floor(i num / den)
    is the greatest at or below frame, and the frame's place in it."""
    foot = ((frame + 1) * den - 1) // num
    return foot, frame - foot * num // den


def expected_parts(gauge, frame):
    feet, frames = foot_of(abs(frame), gauge.num, gauge.den)
    return ck.FeetFramesParts(frame < 0, feet, frames)


def expected_text(gauge, frame):
    negative, feet, frames = expected_parts(gauge, frame)
    return f"{'-' if negative else ''}{feet:04d}+{frames:02d}"


@pytest.mark.parametrize("constant, name, num, den, lengths", NAMED)
def test_named_gauges(constant, name, num, den, lengths):
    gauge = getattr(ck, constant)
    assert (gauge.num, gauge.den, gauge.text, str(gauge)) == (num, den, name,
                                                             name)
    assert repr(gauge) == f"ck.Gauge('{name}')"
    assert eval(repr(gauge), {"ck": ck}) == gauge
    for text in (name, name.upper(), name.encode(), f"{num}/{den}"):
        assert ck.Gauge(text) == gauge
    assert [gauge.foot_length(foot) for foot in range(6)] == lengths
    assert name in ck.GAUGES


def test_the_names_in_order_and_their_aliases():
    assert ck.GAUGES == tuple(name for _, name, *_ in NAMED)
    assert ck.Gauge("35mm") == ck.GAUGE_35MM_4PERF
    assert ck.Gauge("65MM") == ck.GAUGE_65MM_5PERF


def test_gauges_made_every_way():
    three_perf = ck.GAUGE_35MM_3PERF
    for made in (ck.Gauge(64, 3), ck.Gauge(128, 6), ck.Gauge(Fraction(64, 3)),
                 ck.Gauge(three_perf), ck.Gauge(num=64, den=3),
                 ck.Gauge("128/6")):
        assert made == three_perf and hash(made) == hash(three_perf)
    assert ck.Gauge(16) == ck.GAUGE_35MM_4PERF == ck.Gauge("16")
    unnamed = ck.Gauge(100, 3)
    assert (unnamed.text, repr(unnamed)) == ("100/3", "ck.Gauge(100, 3)")
    assert (ck.Gauge(24).text, repr(ck.Gauge(24))) == ("24", "ck.Gauge(24, 1)")
    for gauge in GAUGES:
        assert ck.Gauge(gauge.text) == gauge
        assert eval(repr(gauge), {"ck": ck}) == gauge
    assert ck.Gauge(64, 3) != ck.Gauge(64, 5)
    assert ck.Gauge(16) != 16 and ck.GAUGE_16MM != "16mm"


@pytest.mark.parametrize("arguments, error, code, offset", [
    ((3, 4), ck.ArgumentError, ck.Code.BAD_GAUGE, None),
    ((0,), ck.ArgumentError, ck.Code.BAD_GAUGE, None),
    ((16, 0), ck.ArgumentError, ck.Code.BAD_GAUGE, None),
    ((-16, -1), ck.ArgumentError, ck.Code.BAD_GAUGE, None),
    ((1000001,), ck.ArgumentError, ck.Code.BAD_GAUGE, None),
    ((2**64, 2), ck.ArgumentError, ck.Code.BAD_GAUGE, None),
    (("",), ck.ParseError, ck.Code.PARSE_EMPTY, 0),
    (("35mmx",), ck.ParseError, ck.Code.PARSE_MALFORMED, 4),
    (("35mm-4perfx",), ck.ParseError, ck.Code.PARSE_MALFORMED, 10),
    (("16mx",), ck.ParseError, ck.Code.PARSE_MALFORMED, 3),
    (("3/4",), ck.ParseError, ck.Code.BAD_GAUGE, 0),
    (("99999999999",), ck.ParseError, ck.Code.BAD_GAUGE, 0),
    (("16\ud800",), ck.ParseError, ck.Code.PARSE_MALFORMED, 2),
])
def test_gauges_refused(arguments, error, code, offset):
    with pytest.raises(error) as caught:
        ck.Gauge(*arguments)
    assert caught.value.code == code
    if offset is not None:
        assert caught.value.offset == offset
        assert caught.value.text == arguments[0]


def test_a_gauge_text_that_does_not_read_says_what_a_gauge_is():
    with pytest.raises(ck.ParseError) as caught:
        ck.Gauge("super8")
    assert str(caught.value) == (
        "'super8': not a film gauge at byte 0: write 35mm, 35mm-3perf, "
        "16mm, 16 or 64/3 (code 0x1302)")


@pytest.mark.parametrize("bad", [1.5, 16.0, None, [16], object()])
def test_gauges_of_other_types(bad):
    with pytest.raises(TypeError):
        ck.Gauge(bad)
    with pytest.raises(TypeError):
        ck.Gauge(bad, 1)


@pytest.mark.parametrize("gauge, frame, text", [
    (ck.GAUGE_35MM_4PERF, 0, "0000+00"),
    (ck.GAUGE_35MM_4PERF, 24, "0001+08"),
    (ck.GAUGE_35MM_4PERF, -1, "-0000+01"),
    (ck.GAUGE_35MM_4PERF, -24, "-0001+08"),
    (ck.GAUGE_35MM_3PERF, 21, "0001+00"),
    (ck.GAUGE_35MM_3PERF, 63, "0002+21"),
    (ck.GAUGE_35MM_3PERF, 64, "0003+00"),
    (ck.GAUGE_16MM, 12345, "0308+25"),
    (ck.Gauge(1), ck.FRAME_MAX, "9223372036854775807+00"),
    (ck.Gauge(1), -ck.FRAME_MAX, "-9223372036854775807+00"),
    (ck.Gauge(1000), 999, "0000+999"),
])
def test_known_feet_frames(gauge, frame, text):
    assert gauge.feet_frames(frame) == text
    assert gauge.frame(text) == frame and gauge.frame(text.encode()) == frame


@pytest.mark.parametrize("gauge", GAUGES, ids=repr)
def test_against_the_rule(gauge):
    frames = list(range(-300, 300)) + [10**12 + k for k in range(50)] + [
        ck.FRAME_MAX, -ck.FRAME_MAX]
    for frame in frames:
        text = gauge.feet_frames(frame)
        assert text == expected_text(gauge, frame), frame
        assert gauge.parts(frame) == expected_parts(gauge, frame)
        assert gauge.frame(text) == frame
        assert gauge.frame_of_parts(gauge.parts(frame)) == frame
    for foot in list(range(-50, 50)) + [10**9]:
        start = foot * gauge.num // gauge.den
        assert gauge.foot_start(foot) == start
        assert gauge.foot_length(foot) == \
            (foot + 1) * gauge.num // gauge.den - start


def test_readers_accept_every_digit_count_and_a_sign():
    gauge = ck.GAUGE_35MM_4PERF
    for text, frame in (("1+8", 24), ("+0001+08", 24), ("-0+1", -1),
                        ("-0000+00", 0), ("00000000001+0008", 24)):
        assert gauge.frame(text) == frame


@pytest.mark.parametrize("text, code, offset", [
    ("", ck.Code.PARSE_EMPTY, 0),
    ("0001", ck.Code.PARSE_MALFORMED, 4),
    ("0001+", ck.Code.PARSE_MALFORMED, 5),
    ("0001-08", ck.Code.PARSE_MALFORMED, 4),
    (" 0001+08", ck.Code.PARSE_MALFORMED, 0),
    ("0001+16", ck.Code.PARSE_FIELD_RANGE, 5),
    ("99999999999999999999+00", ck.Code.PARSE_TOO_LARGE, 0),
    ("0001+0\u00e9", ck.Code.PARSE_MALFORMED, 6),
])
def test_feet_frames_that_do_not_read(text, code, offset):
    with pytest.raises(ck.ParseError) as caught:
        ck.GAUGE_35MM_4PERF.frame(text)
    assert (caught.value.code, caught.value.offset) == (code, offset)
    assert caught.value.text == text


@pytest.mark.parametrize("parts, error, code", [
    (ck.FeetFramesParts(frames=16), ck.ArgumentError,
     ck.Code.PARSE_FIELD_RANGE),
    (ck.FeetFramesParts(frames=-1), ck.ArgumentError,
     ck.Code.PARSE_FIELD_RANGE),
    (ck.FeetFramesParts(feet=-1), ck.ArgumentError,
     ck.Code.PARSE_FIELD_RANGE),
    ((2, 0, 0), ck.ArgumentError, ck.Code.PARSE_FIELD_RANGE),
    ((False, 0, 2**40), ck.ArgumentError, ck.Code.PARSE_FIELD_RANGE),
    ((False, 2**64, 0), ck.ArgumentError, ck.Code.PARSE_FIELD_RANGE),
    ((False, 2**62, 0), ck.ArgumentError, ck.Code.OUT_OF_RANGE),
    ((False, 0), TypeError, None),
    ([False, 0, 0], TypeError, None),
    ((False, 1.0, 0), TypeError, None),
    ((False, "1", 0), TypeError, None),
])
def test_parts_refused(parts, error, code):
    with pytest.raises(error) as caught:
        ck.GAUGE_35MM_4PERF.frame_of_parts(parts)
    if code is not None:
        assert caught.value.code == code


def test_frames_out_of_range():
    gauge = ck.GAUGE_35MM_3PERF
    for call in (gauge.feet_frames, gauge.parts):
        for frame in (ck.NO_FRAME, 2**63, -2**70):
            with pytest.raises(ck.ArgumentError) as caught:
                call(frame)
            assert caught.value.code == ck.Code.OUT_OF_RANGE
            assert "frames lie within" in str(caught.value)
    for call in (gauge.foot_start, gauge.foot_length):
        for foot in (2**62, -2**62, 2**64):
            with pytest.raises(ck.ArgumentError) as caught:
                call(foot)
            assert caught.value.code == ck.Code.OUT_OF_RANGE
            assert "the foot starts beyond" in str(caught.value)
    with pytest.raises(TypeError):
        gauge.feet_frames(1.0)


class TestVectorised:
    FRAMES = [0, 1, 21, 63, 64, -1, -22, 10**15, -10**15, ck.FRAME_MAX]

    @pytest.mark.parametrize("gauge", GAUGES, ids=repr)
    def test_labels_and_frames_equal_the_scalar_calls(self, gauge):
        np = pytest.importorskip("numpy")
        frames = np.array(self.FRAMES + list(range(-500, 500)))
        texts = gauge.labels(frames)
        assert texts.tolist() == [gauge.feet_frames(f) for f in frames.tolist()]
        cells = gauge.labels(frames, dtype="S")
        assert cells.tolist() == [t.encode() for t in texts.tolist()]
        assert cells.dtype.itemsize == max(len(t) for t in texts.tolist())
        out = np.empty(frames.shape, dtype="U30")
        assert gauge.labels(frames, out=out) is out
        assert out.tolist() == texts.tolist()
        for given in (texts, cells, texts.tolist(), texts.astype(object)):
            assert gauge.frames(given).tolist() == frames.tolist()

    def test_a_longer_frames_field_between_the_extremes(self):
        # At 1000 frames a foot frame 999 is wider than frames 0 and 1000,
        # the smallest and the largest: the cells are measured again.
        np = pytest.importorskip("numpy")
        gauge = ck.Gauge(1000)
        labels = gauge.labels([0, 999, 1000])
        assert labels.tolist() == ["0000+00", "0000+999", "0001+00"]
        assert gauge.labels([0, 999, 1000], dtype="S").dtype == np.dtype("S8")
        with pytest.raises(ValueError, match="do not fit"):
            gauge.labels([0, 999, 1000], out=np.empty(3, "S7"))

    def test_coerce_and_raise(self):
        gauge = ck.GAUGE_35MM_4PERF
        labels, codes = gauge.labels([24, ck.NO_FRAME, 2**64], errors="coerce")
        assert labels.tolist() == ["0001+08", "", ""]
        assert codes.tolist() == [0, ck.Code.OUT_OF_RANGE,
                                  ck.Code.OUT_OF_RANGE]
        with pytest.raises(ck.ArgumentError) as caught:
            gauge.labels([24, ck.NO_FRAME])
        assert (caught.value.index, caught.value.code) == (
            1, ck.Code.OUT_OF_RANGE)
        frames, codes = gauge.frames(["0001+08", "0001+16", None, 7],
                                     errors="coerce")
        assert frames.tolist() == [24] + [ck.NO_FRAME] * 3
        assert codes.tolist() == [0, ck.Code.PARSE_FIELD_RANGE,
                                  ck.Code.PARSE_EMPTY,
                                  ck.Code.PARSE_MALFORMED]
        with pytest.raises(ck.ParseError) as caught:
            gauge.frames(["0001+08", "0001+16"])
        assert (caught.value.index, caught.value.offset,
                caught.value.text) == (1, 5, "0001+16")


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_gauges_pickle_and_parts_pickle(protocol):
    for gauge in GAUGES:
        back = pickle.loads(pickle.dumps(gauge, protocol))
        assert type(back) is ck.Gauge and back == gauge
        assert repr(back) == repr(gauge) and hash(back) == hash(gauge)
    parts = ck.GAUGE_35MM_3PERF.parts(-22)
    assert pickle.loads(pickle.dumps(parts, protocol)) == parts
