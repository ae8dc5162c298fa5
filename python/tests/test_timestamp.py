"""ck.Timebase and ck.Timestamp against fractions.Fraction, the exact
reference: rescale in every rounding, comparison, sums, seconds text both
ways, the crossings to frames, reading as written on streams made here, the
refusals with the library's codes, and the ends of the 64-bit range."""

import math
from fractions import Fraction

import pytest

import ck

hypothesis = pytest.importorskip(
    "hypothesis", reason="Hypothesis is not installed (python3-hypothesis)")
np = pytest.importorskip("numpy", reason="NumPy is not installed "
                         "(python3-numpy)")
from hypothesis import given  # noqa: E402
from hypothesis import strategies as st  # noqa: E402

INT64_MIN, INT64_MAX = -2**63, 2**63 - 1
EXACT_ROUNDINGS = ["floor", "ceil", "nearest", "away-from-zero",
                   "toward-zero"]
ROUNDINGS = EXACT_ROUNDINGS + ["as-written"]

# --- The reference -------------------------------------------------------


def tick(base):
    """The length of one tick of a ck.Timebase, in seconds."""
    return Fraction(base.num, base.den)


def seconds(ts):
    return ts.ticks * tick(ts.base)


def rate_of(rate):
    return Fraction(*ck.Rate(rate).as_integer_ratio())


def round_to(x, rounding):
    """x rounded to an int as the library's first five roundings do;
    nearest goes away from zero at halfway."""
    sign = -1 if x < 0 else 1
    return {"floor": math.floor, "ceil": math.ceil,
            "nearest": lambda v: sign * math.floor(abs(v) + Fraction(1, 2)),
            "away-from-zero": lambda v: sign * math.ceil(abs(v)),
            "toward-zero": lambda v: sign * math.floor(abs(v))}[rounding](x)


def as_written(low, high, value):
    """Read as written: units are 1 apart; value stands for [low, high].
    The one unit that starts inside it, if exactly one does, else the one
    that contains value."""
    first, last = math.ceil(low), math.floor(high)
    return first if first == last else math.floor(value)


def in_units(value, half_width, unit, rounding):
    """value (seconds) in units of `unit` seconds, rounded; as written,
    value stands for half_width seconds either side."""
    if rounding == "as-written":
        return as_written((value - half_width) / unit,
                          (value + half_width) / unit, value / unit)
    return round_to(value / unit, rounding)


def expected(compute):
    """compute() when it fits 64 bits signed, else the code a result
    beyond them gives."""
    value = compute()
    if INT64_MIN <= value <= INT64_MAX:
        return value
    return ck.Code.TIMESTAMP_RANGE


def outcome(call):
    """call(), or the code of a result beyond the fields (a ck.ParseError
    for a text whose value is beyond them)."""
    try:
        return call()
    except (ck.OverflowError, ck.ParseError) as error:
        return error.code


def decimal_text(value, places):
    """A Fraction as the decimal text of `places` decimals (exact)."""
    scaled = value * 10**places
    assert scaled.denominator == 1
    digits = f"{abs(scaled.numerator):0{places + 1}d}"
    text = digits[:-places] + "." + digits[-places:] if places else digits
    return ("-" if scaled < 0 else "") + text


# --- What the properties are made of -------------------------------------

terms = st.integers(1, 2**32 - 1)
timebases = st.one_of(st.sampled_from(ck.TIMEBASES),
                      st.builds(ck.Timebase, terms, terms),
                      st.builds(ck.Timebase, st.integers(1, 1001),
                                st.integers(1, 10**9)))
EDGE_TICKS = [0, 1, -1, INT64_MIN, INT64_MAX, INT64_MIN + 1, INT64_MAX - 1,
              2**31, -2**31, 2**32]
ticks = st.one_of(st.integers(INT64_MIN, INT64_MAX),
                  st.integers(-10**7, 10**7), st.sampled_from(EDGE_TICKS))
timestamps = st.builds(ck.Timestamp, ticks, timebases)
rates = st.one_of(st.sampled_from(ck.STANDARD_RATES),
                  st.builds(Fraction, st.integers(1, 120000),
                            st.integers(1, 1001))
                  .filter(lambda r: 1 <= r <= 1000).map(ck.Rate))
frames = st.one_of(st.integers(-ck.FRAME_MAX, ck.FRAME_MAX),
                   st.integers(-10**6, 10**6))

# --- Timebases -----------------------------------------------------------


@pytest.mark.parametrize("made, fields, text", [
    (ck.Timebase(1, 90000), (1, 90000), "1/90000"),
    (ck.Timebase(2, 180000), (1, 90000), "1/90000"),  # reduced
    (ck.Timebase("2/180000"), (2, 180000), "2/180000"),  # as written
    (ck.Timebase("0001/25"), (1, 25), "1/25"),
    (ck.Timebase.of_rate("29.97"), (1001, 30000), "1001/30000"),
    (ck.Timebase.of_rate(25), (1, 25), "1/25"),
    (ck.Timebase.common("1/90000", "1/48000"), (1, 720000), "1/720000"),
    (ck.Timebase.common(ck.TIMEBASE_29_97, ck.TIMEBASE_90K), (1, 90000),
     "1/90000"),
])
def test_timebases(made, fields, text):
    assert made.as_integer_ratio() == fields == (made.num, made.den)
    assert str(made) == text
    assert eval(repr(made), {"ck": ck}).as_integer_ratio() == fields


def test_equal_timebases_are_equal_whatever_their_terms():
    assert ck.Timebase("2/180000") == ck.TIMEBASE_90K
    assert hash(ck.Timebase("2/180000")) == hash(ck.TIMEBASE_90K)
    assert ck.Timebase("1/25") != ck.Timebase("1/24")
    assert ck.Timebase("1/25") != "1/25"


@given(timebases, timebases)
def test_the_common_timebase_holds_both(a, b):
    try:
        common = ck.Timebase.common(a, b)
    except ck.OverflowError as error:
        assert error.code == ck.Code.NO_COMMON_TIMEBASE
        return
    for base in (a, b):
        assert (tick(base) / tick(common)).denominator == 1


# --- Rescale, compare, add -----------------------------------------------


@given(timestamps, timebases, st.sampled_from(ROUNDINGS))
def test_rescale_is_exact_in_every_rounding(ts, to, rounding):
    want = expected(lambda: in_units(seconds(ts), tick(ts.base) / 2,
                                     tick(to), rounding))
    got = outcome(lambda: ts.rescale(to, rounding))
    if isinstance(got, ck.Timestamp):
        assert got.base == to
        got = got.ticks
    assert got == want


@pytest.mark.parametrize("ticks, rounding, want", [
    # 324324 ticks of 1/90000 in 1001/30000 frames: 108.0 exactly.
    (324324, "nearest", 108),
    # 1 tick of 1/90000 is 1/3003 of a frame; 1501 ticks 0.49983.
    (1501, "nearest", 0), (1502, "nearest", 1), (1501, "ceil", 1),
    (-1501, "floor", -1), (-1501, "toward-zero", 0),
    (-1502, "nearest", -1), (-1502, "away-from-zero", -1),
])
def test_rescale_cases(ticks, rounding, want):
    ts = ck.Timestamp(ticks, ck.TIMEBASE_90K)
    assert ts.rescale(ck.TIMEBASE_29_97, rounding).ticks == want


@given(timestamps, timestamps)
def test_comparison_is_exact_across_timebases(a, b):
    x, y = seconds(a), seconds(b)
    assert (a == b, a != b, a < b, a <= b, a > b, a >= b) == \
        (x == y, x != y, x < y, x <= y, x > y, x >= y)
    if a == b:
        assert hash(a) == hash(b)


def test_equal_timestamps_hash_alike():
    a = ck.Timestamp(3, ck.TIMEBASE_30)
    b = ck.Timestamp(3000, "1/30000")
    assert a == b and hash(a) == hash(b) and len({a, b}) == 1
    assert a != ck.Timestamp(3, ck.TIMEBASE_25) and a != 3


@given(timestamps, timestamps, st.one_of(st.none(), timebases),
       st.sampled_from(EXACT_ROUNDINGS))
def test_sums_and_differences_are_exact(a, b, base, rounding):
    for method, op in (("add", Fraction.__add__), ("sub", Fraction.__sub__)):
        total = op(seconds(a), seconds(b))
        try:
            got = getattr(a, method)(b, base, rounding)
        except ck.OverflowError as error:
            if base is None and error.code == ck.Code.NO_COMMON_TIMEBASE:
                with pytest.raises(ck.OverflowError):
                    ck.Timebase.common(a.base, b.base)
                continue
            got = error.code
        if base is None:
            want = ck.Code.NO_COMMON_TIMEBASE
            try:
                common = ck.Timebase.common(a.base, b.base)
                want = expected(lambda: total / tick(common))
            except ck.OverflowError:
                pass
            if isinstance(got, ck.Timestamp):
                assert got.base == common
                assert got == (a + b if method == "add" else a - b)
                got = got.ticks
        else:
            want = expected(lambda: round_to(total / tick(base), rounding))
            if isinstance(got, ck.Timestamp):
                got = got.ticks
        assert got == want


def test_sum_cases():
    third = ck.Timestamp(1, "1/3")
    half = ck.Timestamp(1, "1/2")
    # 1/2 s + 1/3 s at 1/25 is 20.83 ticks.
    assert half.add(third, ck.TIMEBASE_25, "floor").ticks == 20
    assert half.add(third, "1/25").ticks == 21
    assert half + third == ck.Timestamp(5, "1/6")
    pts = ck.Timestamp(3003, ck.TIMEBASE_90K)
    assert (pts + ck.Timestamp(1, ck.TIMEBASE_29_97)).ticks == 6006
    assert pts - pts == ck.Timestamp(0, "1/90000")


# --- Seconds text --------------------------------------------------------


@given(timestamps, st.sampled_from(ROUNDINGS))
def test_exact_seconds_text_is_the_value_and_reads_back(ts, rounding):
    text = ts.seconds_text()
    assert Fraction(text) == seconds(ts)
    assert ck.Timestamp.parse_seconds(text, ts.base, rounding) == ts
    assert ck.Timestamp.parse_seconds(text, ts.base, rounding).base == ts.base


@given(timestamps, st.integers(0, 18), st.sampled_from(EXACT_ROUNDINGS))
def test_seconds_text_to_decimals_rounds(ts, places, rounding):
    text = ts.seconds_text(places, rounding=rounding)
    value = Fraction(round_to(seconds(ts) * 10**places, rounding), 10**places)
    assert text == decimal_text(value, places)
    assert not text.startswith("-") or value < 0  # "0.000", never "-0.000"


@given(st.integers(-10**12, 10**12), st.integers(0, 9), timebases,
       st.sampled_from(ROUNDINGS))
def test_parse_seconds_of_decimals(scaled, places, base, rounding):
    value = Fraction(scaled, 10**places)
    text = decimal_text(value, places)
    unit = tick(base)
    want = expected(lambda: in_units(value, Fraction(1, 2 * 10**places), unit,
                                     rounding))
    got = outcome(lambda: ck.Timestamp.parse_seconds(text, base, rounding))
    if isinstance(got, ck.Timestamp):
        got = got.ticks
    assert got == want


def test_parse_seconds_beyond_the_ticks_is_a_parse_error():
    with pytest.raises(ck.ParseError) as caught:
        ck.Timestamp.parse_seconds("99999999999999999999", ck.TIMEBASE_NS)
    assert caught.value.code == ck.Code.TIMESTAMP_RANGE


@pytest.mark.parametrize("ts, places, text", [
    (ck.Timestamp(3003, ck.TIMEBASE_90K), 6, "0.033367"),
    (ck.Timestamp(3003, ck.TIMEBASE_90K), None, "1001/30000"),
    (ck.Timestamp(324324, ck.TIMEBASE_90K), None, "3.6036"),
    (ck.Timestamp(-1, "1/3"), None, "-1/3"),
    (ck.Timestamp(-1, "1/3"), 0, "0"),
    (ck.Timestamp(1, ck.TIMEBASE_100NS), None, "0.0000001"),
])
def test_seconds_text_cases(ts, places, text):
    assert ts.seconds_text(places) == text


# --- Frames --------------------------------------------------------------


@given(timestamps, rates, st.sampled_from(ROUNDINGS))
def test_frame_of_a_timestamp(ts, rate, rounding):
    want = in_units(seconds(ts), tick(ts.base) / 2, 1 / rate_of(rate),
                    rounding)
    if abs(want) > ck.FRAME_MAX:
        want = ck.Code.TIMESTAMP_RANGE
    assert outcome(lambda: ts.frame(rate, rounding)) == want


@given(rates, frames, timebases, st.sampled_from(ROUNDINGS))
def test_start_of_a_frame_in_ticks(rate, frame, base, rounding):
    start = frame / rate_of(rate)
    # A frame's start is exact: as written, it keeps floor's answer.
    want = expected(lambda: round_to(
        start / tick(base), "floor" if rounding == "as-written" else rounding))
    got = outcome(lambda: ck.Timestamp.of_frame(rate, frame, base, rounding))
    if isinstance(got, ck.Timestamp):
        got = got.ticks
    assert got == want


@given(frames, rates, rates, st.sampled_from(ROUNDINGS))
def test_frame_at_another_rate(frame, a, b, rounding):
    start = frame / rate_of(a) * rate_of(b)
    want = round_to(start, "floor" if rounding == "as-written" else rounding)
    if abs(want) > ck.FRAME_MAX:
        want = ck.Code.TIMESTAMP_RANGE
    assert outcome(lambda: ck.frame_to_frame(frame, a, b, rounding)) == want


@pytest.mark.parametrize("frame, rounding, want", [
    (3, "floor", 1), (3, "ceil", 2), (3, "nearest", 2), (-1, "nearest", -1),
    (-1, "floor", -1), (-1, "toward-zero", 0)])
def test_frame_at_another_rate_cases(frame, rounding, want):
    assert ck.frame_to_frame(frame, 50, 25, rounding) == want
    assert ck.frame_to_frame(frame, 50, 25) == ck.frame_to_frame(
        frame, 50, 25, "floor")


@pytest.mark.parametrize("text, rate, printed_from, want", [
    ("0.066733", "29.97", None, 2), ("1.5", "29.97", None, 44),
    ("1001/30000", "29.97", None, 1), ("0.125122", "23.976", None, 2),
    ("0.125122", "23.976", ck.TIMEBASE_90K, 3), ("2", 25, None, 50),
])
def test_seconds_text_to_frame_cases(text, rate, printed_from, want):
    assert ck.seconds_text_to_frame(text, rate,
                                    printed_from=printed_from) == want


@given(st.integers(-10**12, 10**12), st.integers(0, 9), rates,
       st.one_of(st.none(), timebases), st.sampled_from(ROUNDINGS))
def test_seconds_text_to_frame(scaled, places, rate, printed, rounding):
    value = Fraction(scaled, 10**places)
    half = Fraction(1, 2 * 10**places)
    if printed is not None:
        half += tick(printed) / 2
    want = in_units(value, half, 1 / rate_of(rate), rounding)
    got = ck.seconds_text_to_frame(decimal_text(value, places), rate,
                                   rounding, printed)
    assert got == want


def test_labels_of_timestamps_past_32_bits_of_ticks():
    fmt = ck.TimecodeFormat("29.97")
    ten_hours = ck.Timestamp(35999964000000, ck.TIMEBASE_NS)
    assert fmt.timestamp_label(ten_hours) == "10:00:00;00"
    assert fmt.timestamp_label(ten_hours.rescale(ck.TIMEBASE_90K)) == \
        "10:00:00;00"
    # One tick before frame 1078920's start: floor gives the frame before.
    early = ck.Timestamp(3239996760 - 1, ck.TIMEBASE_90K)
    assert fmt.timestamp_label(early, "floor") == "09:59:59;29"


# --- Read as written, on streams made here -------------------------------


def muxed_pts(k, rate, base):
    """The pts a muxer writes for frame k: its start rounded to the nearest
    tick, halfway away from zero (av_rescale_q)."""
    return round_to(k / rate / tick(base), "nearest")


STREAM_FRAMES = list(range(0, 3000)) + list(range(2589400, 2589408)) + \
    list(range(-40, 0)) + [10**7 + k for k in range(40)]


@pytest.mark.parametrize("rate", ["23.976", "29.97", "59.94", "25"])
@pytest.mark.parametrize("base", [ck.TIMEBASE_90K, ck.TIMEBASE_NS,
                                  ck.TIMEBASE_48K])
def test_rounded_pts_name_their_own_frame(rate, base):
    exact = rate_of(rate)
    pts = np.array([muxed_pts(k, exact, base) for k in STREAM_FRAMES])
    want = np.array(STREAM_FRAMES)
    assert (ck.frames_of_ticks(pts, base, rate) == want).all()
    assert [ck.Timestamp(int(p), base).frame(rate) for p in pts[:200]] == \
        STREAM_FRAMES[:200]
    # pts_time, six decimals printed from the pts, read with the timebase
    # it was printed from.
    for k, p in zip(STREAM_FRAMES[:300], pts[:300]):
        text = ck.Timestamp(int(p), base).seconds_text(6)
        assert ck.seconds_text_to_frame(text, rate, printed_from=base) == k


@pytest.mark.parametrize("rate", ["23.976", "29.97", "59.94"])
def test_floor_gives_the_frame_before_for_rounded_timestamps(rate):
    # The rule matters: floor reads many rounded pts (23.976 at 1/90000,
    # where a frame is 3753.75 ticks) or pts_time texts (all three) as the
    # frame before.
    exact = rate_of(rate)
    pts = [muxed_pts(k, exact, ck.TIMEBASE_90K) for k in range(1000)]
    texts = [ck.Timestamp(p, ck.TIMEBASE_90K).seconds_text(6) for p in pts]
    floors = [ck.frames_of_ticks(pts, "1/90000", rate, "floor"),
              [ck.seconds_text_to_frame(t, rate, "floor") for t in texts]]
    if rate != "23.976":  # no pts was rounded down
        floors = floors[1:]
    for floor in floors:
        early = np.arange(1000) - np.asarray(floor)
        assert (early >= 0).all() and (early <= 1).all() and early.sum() > 100


@pytest.mark.parametrize("rate", ["23.976", "29.97"])
def test_frame_starts_printed_to_six_decimals_name_their_frame(rate):
    exact = rate_of(rate)
    for k in range(3000):
        text = decimal_text(Fraction(round_to(k / exact * 10**6, "nearest"),
                                     10**6), 6)
        assert ck.seconds_text_to_frame(text, rate) == k


# --- Many ticks at once --------------------------------------------------


@given(st.lists(st.one_of(ticks, st.integers(-2**70, 2**70)), max_size=8),
       timebases, rates, st.sampled_from(ROUNDINGS))
def test_frames_of_ticks_agrees_with_the_scalar_call(rows, base, rate,
                                                     rounding):
    want = []
    for t in rows:
        try:
            want.append((ck.Timestamp(t, base).frame(rate, rounding), 0))
        except ck.OverflowError as error:
            want.append((ck.NO_FRAME, int(error.code)))
    got, codes = ck.frames_of_ticks(rows, base, rate, rounding,
                                    errors="coerce")
    assert got.dtype == np.int64 and codes.dtype == np.int32
    assert list(zip(got.tolist(), codes.tolist())) == want
    bad = [i for i, (_, code) in enumerate(want) if code]
    if bad:
        with pytest.raises(ck.OverflowError) as caught:
            ck.frames_of_ticks(rows, base, rate, rounding)
        assert caught.value.index == bad[0]
        assert caught.value.code == want[bad[0]][1]
    else:
        assert ck.frames_of_ticks(rows, base, rate, rounding).tolist() == \
            [f for f, _ in want]


def test_frames_of_ticks_shapes_and_out():
    ticks = np.arange(12, dtype=np.int64).reshape(3, 4) * 3754
    frames = ck.frames_of_ticks(ticks, "1/90000", "23.976")
    assert frames.shape == (3, 4) and (frames == np.arange(12).reshape(3, 4)
                                       ).all()
    out = np.empty((3, 4), dtype=np.int64)
    assert ck.frames_of_ticks(ticks, "1/90000", "23.976", out=out) is out
    assert (out == frames).all()
    # In place: the frames over the ticks they are made from.
    assert ck.frames_of_ticks(ticks, "1/90000", "23.976", out=ticks) is ticks
    assert (ticks == frames).all()
    assert ck.frames_of_ticks(np.int64(3754), "1/90000", "23.976") == 1
    for bad, error in ((np.empty(3, np.int64), ValueError),
                       (np.empty((3, 4), np.int32), TypeError),
                       (np.empty((3, 4), np.int64)[:, ::2], ValueError),
                       ([0] * 12, TypeError)):
        with pytest.raises(error):
            ck.frames_of_ticks(frames, "1/90000", 24, out=bad)


# --- The ends of the range and the refusals ------------------------------


@pytest.mark.parametrize("t", [INT64_MIN, INT64_MAX])
@pytest.mark.parametrize("base", ck.TIMEBASES)
def test_the_ends_of_the_ticks_at_every_named_timebase(t, base):
    ts = ck.Timestamp(t, base)
    for to in ck.TIMEBASES:
        for rounding in ROUNDINGS:
            want = expected(lambda: in_units(seconds(ts), tick(base) / 2,
                                             tick(to), rounding))
            got = outcome(lambda: ts.rescale(to, rounding))
            assert (got.ticks if isinstance(got, ck.Timestamp) else got) == \
                want
    assert ck.Timestamp.parse_seconds(ts.seconds_text(), base) == ts
    for rate in ck.STANDARD_RATES:
        want = math.floor(seconds(ts) * rate_of(rate))
        assert outcome(lambda: ts.frame(rate, "floor")) == (
            want if abs(want) <= ck.FRAME_MAX else ck.Code.TIMESTAMP_RANGE)
    with pytest.raises(ck.OverflowError) as caught:
        ts.to_time()
    assert caught.value.code == ck.Code.OVERFLOW


@pytest.mark.parametrize("call, error, code, offset", [
    (lambda: ck.Timebase(0, 1), ck.ArgumentError, "BAD_TIMEBASE", None),
    (lambda: ck.Timebase(1, 0), ck.ArgumentError, "BAD_TIMEBASE", None),
    (lambda: ck.Timebase(-1, 2), ck.ArgumentError, "BAD_TIMEBASE", None),
    (lambda: ck.Timebase(1, 2**32), ck.ArgumentError, "BAD_TIMEBASE", None),
    (lambda: ck.Timebase(1, 2**64), ck.ArgumentError, "BAD_TIMEBASE", None),
    (lambda: ck.Timebase("1/0"), ck.ParseError, "BAD_TIMEBASE", 2),
    (lambda: ck.Timebase("0/1"), ck.ParseError, "BAD_TIMEBASE", 0),
    (lambda: ck.Timebase(""), ck.ParseError, "PARSE_EMPTY", 0),
    (lambda: ck.Timebase("1/90000 "), ck.ParseError, "PARSE_MALFORMED", 7),
    (lambda: ck.Timebase("90000"), ck.ParseError, "PARSE_MALFORMED", 5),
    (lambda: ck.Timebase("1/4294967296"), ck.ParseError, "PARSE_TOO_LARGE",
     2),
    (lambda: ck.Timestamp(2**63, "1/1"), ck.OverflowError, "TIMESTAMP_RANGE",
     None),
    (lambda: ck.Timestamp(0, "1/x"), ck.ParseError, "PARSE_MALFORMED", 2),
    (lambda: ck.Timestamp(INT64_MAX, "1/1").rescale("1/90000"),
     ck.OverflowError, "TIMESTAMP_RANGE", None),
    (lambda: ck.Timestamp(INT64_MAX, "1/1") + ck.Timestamp(1, "1/1"),
     ck.OverflowError, "TIMESTAMP_RANGE", None),
    (lambda: ck.Timestamp(1, "1/4294967295") + ck.Timestamp(1, "1/4294967291"),
     ck.OverflowError, "NO_COMMON_TIMEBASE", None),
    (lambda: ck.Timestamp(1, "1/2").add(ck.Timestamp(1, "1/3"), "1/25",
                                        "as-written"),
     ck.ArgumentError, "BAD_ROUNDING", None),
    (lambda: ck.Timestamp(1, "1/3").seconds_text(6, rounding="as-written"),
     ck.ArgumentError, "BAD_ROUNDING", None),
    (lambda: ck.Timestamp(1, "1/3").seconds_text(19), ck.ArgumentError,
     "OUT_OF_RANGE", None),
    (lambda: ck.Timestamp(1, "1/3").rescale("1/2", "up"), ck.ArgumentError,
     "BAD_ROUNDING", None),
    (lambda: ck.Timestamp(2**40, "1/1").to_time(), ck.OverflowError,
     "OVERFLOW", None),
    (lambda: ck.Timestamp.parse_seconds("1.x", "1/90000"), ck.ParseError,
     "PARSE_MALFORMED", 2),
    (lambda: ck.Timestamp.parse_seconds("1/0", "1/90000"), ck.ParseError,
     "ZERO_SCALE", 2),
    (lambda: ck.Timestamp.parse_seconds("0." + "1" * 19, "1/90000"),
     ck.ParseError, "PARSE_TOO_LARGE", 20),
    (lambda: ck.Timestamp.parse_seconds(".5", "1/90000"), ck.ParseError,
     "PARSE_MALFORMED", 0),
    (lambda: ck.seconds_text_to_frame("", 25), ck.ParseError, "PARSE_EMPTY",
     0),
    (lambda: ck.seconds_text_to_frame("1", ck.Rate.__new__(ck.Rate)),
     ck.ArgumentError, "BAD_RATE", None),
    (lambda: ck.frame_to_frame(ck.NO_FRAME, 50, 25), ck.ArgumentError,
     "OUT_OF_RANGE", None),
    (lambda: ck.frame_to_frame(ck.FRAME_MAX, 1, 1000), ck.OverflowError,
     "TIMESTAMP_RANGE", None),
    (lambda: ck.Timestamp.of_frame(25, ck.NO_FRAME, "1/25"),
     ck.ArgumentError, "OUT_OF_RANGE", None),
    (lambda: ck.Timestamp(INT64_MAX, "1/1").frame(1000), ck.OverflowError,
     "TIMESTAMP_RANGE", None),
    (lambda: ck.TimecodeFormat(25, negative=False).timestamp_label(
        ck.Timestamp(-1, "1/25")), ck.ArgumentError, "NEGATIVE", None),
    (lambda: ck.frames_of_ticks([0, 2**64], "1/90000", 25),
     ck.OverflowError, "TIMESTAMP_RANGE", None),
    (lambda: ck.frames_of_ticks([0], "1/90000", 25, "up"), ck.ArgumentError,
     "BAD_ROUNDING", None),
    (lambda: ck.Timestamp(1, 0.5), TypeError, None, None),
    (lambda: ck.Timestamp(1.0, "1/2"), TypeError, None, None),
    (lambda: ck.Timebase(1.0, 2), TypeError, None, None),
    (lambda: ck.Timestamp(1, "1/2") < 1, TypeError, None, None),
    (lambda: ck.frames_of_ticks([0.5], "1/90000", 25), TypeError, None, None),
])
def test_refusals(call, error, code, offset):
    with pytest.raises(error) as caught:
        call()
    if code is not None:
        assert caught.value.code == ck.Code[code]
    if offset is not None:
        assert caught.value.offset == offset
