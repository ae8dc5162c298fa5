"""The vectorised calls: every row equal to the scalar call, every input
kind, shapes, errors="raise" with the row, and errors="coerce" keeping every
good row when bad ones are among them."""

import pytest

import ck

np = pytest.importorskip("numpy", reason="NumPy is not installed "
                         "(python3-numpy)")

FORMATS = [
    ck.TimecodeFormat("29.97"),
    ck.TimecodeFormat("59.94", hours="run-on"),
    ck.TimecodeFormat("119.88", all_semicolons=True),
    ck.TimecodeFormat("23.976"),
    ck.TimecodeFormat(120, hours="run-on"),
    ck.TimecodeFormat(25, negative=False),
]


def sample_frames(fmt, n=20000, seed=7):
    rng = np.random.default_rng(seed)
    low = 0 if not fmt.negative else -3 * fmt.frames_per_day
    frames = rng.integers(low, 3 * fmt.frames_per_day, n)
    edges = np.array([0, 1, fmt.frames_per_day - 1, fmt.frames_per_day,
                      17982, 17981, 1800, 1799])
    return np.concatenate([edges, frames])


@pytest.mark.parametrize("fmt", FORMATS, ids=repr)
def test_labels_equal_the_scalar_labels(fmt):
    frames = sample_frames(fmt)
    labels = fmt.labels(frames)
    assert labels.shape == frames.shape and labels.dtype.kind == "U"
    assert labels.tolist() == [fmt.label(int(f)) for f in frames]


@pytest.mark.parametrize("fmt", FORMATS, ids=repr)
def test_frames_equal_the_scalar_frames(fmt):
    labels = fmt.labels(sample_frames(fmt))
    expected = [fmt.frame(text) for text in labels.tolist()]
    for texts in (labels, labels.tolist(), tuple(labels.tolist()),
                  labels.astype(object), np.char.encode(labels, "ascii"),
                  [t.encode() for t in labels.tolist()]):
        frames = fmt.frames(texts)
        assert frames.dtype == np.int64
        assert frames.tolist() == expected


def test_labels_inputs_and_shapes():
    fmt = ck.TimecodeFormat(25)
    grid = np.arange(6, dtype=np.int32).reshape(2, 3)
    assert fmt.labels(grid).shape == (2, 3)
    assert fmt.labels(grid)[1, 2] == "00:00:00:05"
    assert fmt.labels([1, 2]).tolist() == ["00:00:00:01", "00:00:00:02"]
    assert fmt.labels(np.array([], dtype=np.int64)).shape == (0,)
    assert fmt.labels(np.arange(10, dtype=np.uint8))[9] == "00:00:00:09"
    # Strided and reversed views read as they look.
    assert fmt.labels(np.arange(10)[::-3]).tolist() == [
        fmt.label(f) for f in (9, 6, 3, 0)]
    for bad in (np.array([1.5]), np.array(["1"]), [1.0], [1.5], ["1"],
                np.array([2**64 - 1], dtype=np.uint64)):
        with pytest.raises(TypeError):
            fmt.labels(bad)


def test_labels_width_grows_with_run_on_hours():
    fmt = ck.TimecodeFormat(1, hours="run-on")
    labels = fmt.labels(np.array([0, -ck.FRAME_MAX, 5]))
    assert labels[1] == "-2562047788015215:30:07:00"
    assert labels[0] == "00:00:00:00" and labels.dtype == np.dtype("U26")


def test_frames_shapes_and_kinds():
    fmt = ck.TimecodeFormat(25)
    grid = np.array([["00:00:00:01", "1"], ["2", "01:00"]])
    assert fmt.frames(grid).tolist() == [[1, 1], [2, 25]]
    assert fmt.frames([]).shape == (0,)
    # Non-ASCII in a str array is read as its UTF-8 bytes.
    frames, codes = fmt.frames(np.array(["00:00:0\u00e9", "00:00:01:00"]),
                               errors="coerce")
    assert codes.tolist() == [ck.Code.PARSE_MALFORMED, 0]
    with pytest.raises(ck.ParseError) as caught:
        fmt.frames(np.array(["00:00:01:00", "00:00:0\u00e9"]))
    assert (caught.value.index, caught.value.offset) == (1, 7)
    with pytest.raises(TypeError):
        fmt.frames(np.arange(3))


BAD_ROWS = [
    ("00:01:00;00", ck.Code.PARSE_NO_SUCH_LABEL),
    ("", ck.Code.PARSE_EMPTY),
    (None, ck.Code.PARSE_EMPTY),
    (float("nan"), ck.Code.PARSE_EMPTY),
    ("bogus", ck.Code.PARSE_MALFORMED),
    (42, ck.Code.PARSE_MALFORMED),
    ("00:00:00;30", ck.Code.PARSE_FIELD_RANGE),
    ("24:00:00;00", ck.Code.PARSE_FIELD_RANGE),
    ("99999999999999999999:00:00;00", ck.Code.PARSE_TOO_LARGE),
]


def test_coerce_keeps_every_good_row():
    fmt = ck.TimecodeFormat("29.97")
    good = fmt.labels(np.arange(0, 200000, 7)).tolist()
    texts = list(good)
    bad_at = {}
    for k, (row, code) in enumerate(BAD_ROWS):
        at = 1000 * k + 3
        texts.insert(at, row)
        bad_at[at] = code
    frames, codes = fmt.frames(texts, errors="coerce")
    assert frames.shape == codes.shape == (len(texts),)
    assert codes.dtype == np.int32
    assert {i: codes[i] for i in np.flatnonzero(codes)} == bad_at
    assert (frames[codes != 0] == ck.NO_FRAME).all()
    assert frames[codes == 0].tolist() == list(range(0, 200000, 7))
    # The object column of pandas reads alike.
    pandas = pytest.importorskip("pandas")
    series_frames, series_codes = fmt.frames(pandas.Series(texts, dtype=object),
                                             errors="coerce")
    assert (series_frames == frames).all() and (series_codes == codes).all()


@pytest.mark.parametrize("row, code", BAD_ROWS)
def test_raise_names_the_row(row, code):
    fmt = ck.TimecodeFormat("29.97")
    texts = ["00:00:00;01", "00:00:00;02", row, "bogus"]
    if isinstance(row, int):
        with pytest.raises(TypeError, match="row 2"):
            fmt.frames(texts)
        return
    with pytest.raises(ck.ParseError) as caught:
        fmt.frames(texts)
    error = caught.value
    assert (error.index, error.code) == (2, code)
    assert error.text is row or error.text == row
    assert str(error).startswith("row 2: ")


def test_errors_give_the_row_as_given():
    fmt = ck.TimecodeFormat(25)
    for texts, bad in ((["00:00:00:01", b"bad"], b"bad"),
                       (np.array([b"00:00:00:01", b"bad"]), b"bad"),
                       (np.array(["00:00:00:01", "bad"], dtype=object), "bad"),
                       (np.array(["00:00:00:01", "bad"]), "bad")):
        with pytest.raises(ck.ParseError) as caught:
            fmt.frames(texts)
        assert (caught.value.index, caught.value.text) == (1, bad)
    with pytest.raises(TypeError, match="row 1: .* not float"):
        fmt.frames(np.array(["00:00:00:01", 1.5], dtype=object))


def test_labels_coerce_and_raise():
    fmt = ck.TimecodeFormat(25, negative=False)
    frames = np.array([5, -1, ck.NO_FRAME, 7])
    labels, codes = fmt.labels(frames, errors="coerce")
    assert labels.tolist() == ["00:00:00:05", "", "", "00:00:00:07"]
    assert codes.tolist() == [0, ck.Code.NEGATIVE, ck.Code.OUT_OF_RANGE, 0]
    with pytest.raises(ck.ArgumentError) as caught:
        fmt.labels(frames)
    assert (caught.value.index, caught.value.code) == (1, ck.Code.NEGATIVE)
    with pytest.raises(ck.ArgumentError) as caught:
        fmt.labels(frames[2:])
    assert (caught.value.index, caught.value.code) == (0, ck.Code.OUT_OF_RANGE)
    with pytest.raises(ValueError):
        fmt.labels(frames, errors="ignore")


def test_coerced_frames_label_back_to_empty():
    fmt = ck.TimecodeFormat("29.97")
    frames, _ = fmt.frames(["00:00:01;00", "bad"], errors="coerce")
    labels, codes = fmt.labels(frames, errors="coerce")
    assert labels.tolist() == ["00:00:01;00", ""]
    assert codes.tolist() == [0, ck.Code.OUT_OF_RANGE]


class TestFramesOf:
    def test_equal_the_scalar_frame_of(self):
        rng = np.random.default_rng(3)
        values = rng.integers(-(2**31), 2**31, 5000)
        for fmt in FORMATS[:3]:
            for scale in (30000, 1, 90000, 2**32 - 1):
                for rounding in ("floor", "ceil", "nearest", "toward-zero",
                                 "away-from-zero"):
                    frames = fmt.frames_of(values, scale, rounding)
                    assert frames.tolist() == [
                        fmt.frame_of(ck.Time(int(v), scale), rounding)
                        for v in values]

    def test_exact_on_the_1001_grid(self):
        fmt = ck.TimecodeFormat("29.97")
        values = np.arange(0, 1001 * 5000, 1001)
        assert (fmt.frames_of(values, 30000) == np.arange(5000)).all()

    def test_values_beyond_32_bits_are_reduced(self):
        fmt = ck.TimecodeFormat(25)
        # Ten hours of a 90 kHz clock: beyond a 32-bit value, and exact.
        values = np.array([90000 * 36000, 90000 * 36000 + 3600])
        assert fmt.frames_of(values, 90000).tolist() == [900000, 900001]
        frames, codes = fmt.frames_of(np.array([2**40 + 1]), 3,
                                      errors="coerce")
        assert codes.tolist() == [ck.Code.OVERFLOW]
        assert frames.tolist() == [ck.NO_FRAME]

    def test_per_value_scales_and_bad_scales(self):
        fmt = ck.TimecodeFormat(30)
        frames, codes = fmt.frames_of([1, 1, 1, 1], [30, 0, -1, 60],
                                      errors="coerce")
        assert frames.tolist() == [1, ck.NO_FRAME, ck.NO_FRAME, 0]
        assert codes.tolist() == [0, ck.Code.ZERO_SCALE,
                                  ck.Code.OUT_OF_RANGE, 0]
        with pytest.raises(ck.ArgumentError) as caught:
            fmt.frames_of([1, 1], [30, 0])
        assert (caught.value.index, caught.value.code) == (
            1, ck.Code.ZERO_SCALE)
        with pytest.raises(ValueError):
            fmt.frames_of([1, 2], [30, 30, 30])
        with pytest.raises(ck.ArgumentError):
            fmt.frames_of([1], 30, rounding="up")
        with pytest.raises(TypeError):
            fmt.frames_of(np.array([0.5]), 30)
