"""The vectorised calls: every row equal to the scalar call, every input
kind, shapes, errors="raise" with the row, and errors="coerce" keeping every
good row when bad ones are among them."""

import math
from fractions import Fraction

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


@pytest.mark.parametrize("fmt, frames, width", [
    # On the clock no label has a sign: frame -1 is 23:59:59;29.
    (ck.TimecodeFormat("29.97"), [-1, 5], 11),
    (ck.TimecodeFormat("29.97"), [-10**15, 10**15], 11),
    (ck.TimecodeFormat(120), [-1], 12),
    (ck.TimecodeFormat("29.97", hours="run-on"), [-1, 5], 12),
    (ck.TimecodeFormat("29.97", hours="run-on"), [-1, 24 * 107892], 12),
    (ck.TimecodeFormat(25, negative=False), [-1, 5], 11),
])
def test_labels_are_as_wide_as_the_longest(fmt, frames, width):
    labels, _ = fmt.labels(frames, errors="coerce")
    assert labels.dtype == np.dtype(f"U{width}")
    assert max(len(text) for text in labels.tolist()) == width


@pytest.mark.parametrize("fmt", FORMATS, ids=repr)
def test_labels_as_bytes(fmt):
    frames = sample_frames(fmt, n=2000)
    labels = fmt.labels(frames)
    width = labels.dtype.itemsize // 4
    for dtype in ("S", bytes, np.bytes_, np.dtype("S")):
        cells = fmt.labels(frames, dtype=dtype)
        assert cells.dtype == np.dtype(f"S{width}")
        assert cells.tolist() == [t.encode() for t in labels.tolist()]
    for dtype in (None, "U", str, np.str_, "=U"):
        assert fmt.labels(frames, dtype=dtype).dtype == labels.dtype
    # A sized dtype keeps its width.
    assert fmt.labels(frames, dtype="S30").dtype == np.dtype("S30")
    assert fmt.labels(frames, dtype="U30").tolist() == labels.tolist()


def test_labels_of_no_frame_are_as_wide_as_frame_0s():
    fmt = ck.TimecodeFormat("29.97")
    assert fmt.labels([]).dtype == np.dtype("U11")
    assert fmt.labels([], dtype="S").dtype == np.dtype("S11")
    labels, _ = fmt.labels([ck.NO_FRAME], errors="coerce", dtype="S")
    assert labels.dtype == np.dtype("S11")
    assert ck.GAUGE_16MM.labels([]).dtype == np.dtype("U7")


def test_labels_into_out():
    fmt = ck.TimecodeFormat("29.97", negative=False)
    frames = np.array([[0, 1800], [-1, 17982]])
    for dtype in ("S11", "S16", "U11", "<U13"):
        out = np.full(frames.shape, "x" * 11, dtype=dtype)
        result, codes = fmt.labels(frames, errors="coerce", out=out)
        assert result is out
        assert out.tolist() == np.array(
            [["00:00:00;00", "00:01:00;02"], ["", "00:10:00;00"]],
            dtype=dtype).tolist()
        assert codes.tolist() == [[0, 0], [ck.Code.NEGATIVE, 0]]
        # dtype= may name out's dtype, or its kind.
        part = out[:1]
        for same in (dtype, np.dtype(dtype).kind):
            assert fmt.labels(frames[:1], out=part, dtype=same) is part
    out = np.zeros(3, dtype="S11")
    assert fmt.labels([1, 2, 3], out=out) is out
    assert out.tolist() == [b"00:00:00;01", b"00:00:00;02", b"00:00:00;03"]


def read_only(array):
    array.flags.writeable = False
    return array


# The out= and dtype= a labels() call refuses, and with what.
BAD_CELLS = {
    "out of another shape": ({"out": np.empty(4, "S11")}, ValueError),
    "out of another dimension": ({"out": np.empty((1, 3), "S11")},
                                 ValueError),
    "out read-only": ({"out": read_only(np.empty(3, "S11"))}, ValueError),
    "out strided": ({"out": np.empty(6, "S11")[::2]}, ValueError),
    "out too narrow": ({"out": np.empty(3, "S10")}, ValueError),
    "out of str not aligned": (
        {"out": np.frombuffer(bytearray(133), "U11", 3, 1)}, ValueError),
    "out of ints": ({"out": np.empty(3, np.int64)}, TypeError),
    "out of objects": ({"out": np.empty(3, object)}, TypeError),
    "out big-endian str": ({"out": np.empty(3, ">U11")}, TypeError),
    "out a list": ({"out": [b""] * 3}, TypeError),
    "out and a dtype of the other kind": (
        {"out": np.empty(3, "S11"), "dtype": "U"}, TypeError),
    "out and a dtype of another width": (
        {"out": np.empty(3, "S11"), "dtype": "S12"}, TypeError),
    "dtype too narrow": ({"dtype": "S10"}, ValueError),
    "dtype float": ({"dtype": "f8"}, TypeError),
    "dtype object": ({"dtype": object}, TypeError),
    "dtype big-endian str": ({"dtype": ">U"}, TypeError),
    "dtype not a dtype": ({"dtype": "label"}, TypeError),
}


@pytest.mark.parametrize("kwargs, error", BAD_CELLS.values(),
                         ids=BAD_CELLS.keys())
def test_labels_cells_refused(kwargs, error):
    with pytest.raises(error) as caught:
        ck.TimecodeFormat("29.97").labels([1, 2, 3], **kwargs)
    assert not isinstance(caught.value, ck.Error)


def test_labels_out_sharing_the_frames_memory():
    # out written over the frames it labels: the frames are read as given.
    fmt = ck.TimecodeFormat(25)
    memory = np.zeros(4, dtype=np.int64)
    memory[:] = [1, 2, 3, 4]
    frames = memory[:2]
    out = memory.view("S16")
    assert fmt.labels(frames, out=out) is out
    assert out.tolist() == [b"00:00:00:01", b"00:00:00:02"]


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

    @pytest.mark.parametrize("value, scale", [
        (-2**63, 2**32), (-2**63, 2**62), (-2**63, 3), (-2**63, 2**63 - 1),
        (-2**32, 2), (2**32, 2), (2**31, 1), (-2**31, 1), (0, 2**40),
        (2**63 - 1, 2**63 - 1), (-2**33, 3 * 2**34), (2**40, 2**41 + 2)])
    def test_the_ends_of_64_bits_reduce_exactly(self, value, scale):
        # Kept as given where the fields hold it, else in lowest terms where
        # those fit; -2**63 has no 64-bit magnitude of its own.
        time = Fraction(value, scale)
        fits = (-2**31 <= value < 2**31 and scale < 2**32) or (
            -2**31 <= time.numerator < 2**31 and time.denominator < 2**32)
        frames, codes = ck.TimecodeFormat(25).frames_of(
            [value], [scale], errors="coerce")
        assert (frames[0], codes[0]) == ((math.floor(time * 25), 0) if fits
                                         else (ck.NO_FRAME, ck.Code.OVERFLOW))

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


def grid_of(rows, dtype=object):
    array = np.empty((len(rows), len(rows[0])), dtype=dtype)
    for i, row in enumerate(rows):
        for j, item in enumerate(row):
            array[i, j] = item
    return array


# In an N-d array an error names the element by its coordinates, so that
# array[error.index] is the element that failed (a TypeError names it in
# its message); a list or a 1-D array names the row.
N_D_FAULTS = {
    "object grid holding an int": (
        lambda f: f.frames(grid_of([["00:00:00;01", "1"], [2, None]])),
        TypeError, None, "item (1, 0): expected a str or bytes, not int"),
    "object grid holding a float": (
        lambda f: f.frames(grid_of([["1", 1.5]])),
        TypeError, None, "item (0, 1): expected a str or bytes, not float"),
    "object grid holding None": (
        lambda f: f.frames(grid_of([["1", "2"], ["3", None]])),
        ck.ParseError, (1, 1), "item (1, 1): None: empty text"),
    "str grid": (
        lambda f: f.frames(np.array([["1", "2"], ["x", "4"]])),
        ck.ParseError, (1, 0), "item (1, 0): 'x'"),
    "bytes cube": (
        lambda f: f.frames(np.array([[[b"1"], [b"2"]], [[b"3"], [b"y"]]])),
        ck.ParseError, (1, 1, 0), "item (1, 1, 0): b'y'"),
    "labels of a grid": (
        lambda f: f.labels(np.array([[0, 1], [2, ck.NO_FRAME]])),
        ck.ArgumentError, (1, 1), "item (1, 1): not a frame number"),
    "labels of nested lists": (
        lambda f: f.labels([[0, 1, 2**64]]),
        ck.ArgumentError, (0, 2), "item (0, 2): not a frame number"),
    "frames_of a grid": (
        lambda f: f.frames_of(np.ones((2, 3), np.int64),
                              np.array([[1, 1, 1], [1, 0, 1]])),
        ck.ArgumentError, (1, 1), "item (1, 1): a time has a scale of 0"),
    "frames_of an object grid": (
        lambda f: f.frames_of(grid_of([[1, 2], [3, "4"]]), 1),
        TypeError, None, "item (1, 1): values must be ints, not str"),
}


@pytest.mark.parametrize("call, error, index, start", N_D_FAULTS.values(),
                         ids=N_D_FAULTS.keys())
def test_n_d_errors_name_the_element(call, error, index, start):
    fmt = ck.TimecodeFormat("29.97")
    with pytest.raises(error) as caught:
        call(fmt)
    assert str(caught.value).startswith(start), str(caught.value)
    if index is not None:
        assert caught.value.index == index


def test_n_d_coerce_keeps_the_shape():
    fmt = ck.TimecodeFormat("29.97")
    texts = grid_of([["00:00:01;00", 7], [None, "00:01:00;00"]])
    frames, codes = fmt.frames(texts, errors="coerce")
    assert frames.tolist() == [[30, ck.NO_FRAME], [ck.NO_FRAME, ck.NO_FRAME]]
    assert codes.tolist() == [[0, ck.Code.PARSE_MALFORMED],
                              [ck.Code.PARSE_EMPTY,
                               ck.Code.PARSE_NO_SUCH_LABEL]]


# An int beyond 64 bits is an error of its row, which names the range; NumPy
# alone would make [1, 2**63] an array of floats.
BEYOND_64_BITS = [
    [1, 2**63],
    [1, -2**63 - 1],
    (1, 2**64),
    [1, 10**30],
    np.array([1, 2**70], dtype=object),
]


@pytest.mark.parametrize("frames", BEYOND_64_BITS, ids=repr)
def test_labels_of_ints_beyond_64_bits(frames):
    fmt = ck.TimecodeFormat(25)
    with pytest.raises(ck.ArgumentError) as caught:
        fmt.labels(frames)
    error = caught.value
    assert (error.index, error.code) == (1, ck.Code.OUT_OF_RANGE)
    assert str(error).startswith("row 1: not a frame number: frames lie "
                                 "within -9223372036854775807 to "
                                 "9223372036854775807")
    labels, codes = fmt.labels(frames, errors="coerce")
    assert labels.tolist() == ["00:00:00:01", ""]
    assert codes.tolist() == [0, ck.Code.OUT_OF_RANGE]


@pytest.mark.parametrize("values", BEYOND_64_BITS, ids=repr)
def test_frames_of_ints_beyond_64_bits(values):
    fmt = ck.TimecodeFormat(25)
    with pytest.raises(ck.ArgumentError) as caught:
        fmt.frames_of(values, 25)
    assert (caught.value.index, caught.value.code) == (1, ck.Code.OUT_OF_RANGE)
    assert "values lie within -2**63 to 2**63 - 1" in str(caught.value)
    with pytest.raises(ck.ArgumentError) as caught:
        fmt.frames_of([25, 25], values)
    assert "scales lie within" in str(caught.value)
    frames, codes = fmt.frames_of(values, 25, errors="coerce")
    assert frames.tolist() == [1, ck.NO_FRAME]
    assert codes.tolist() == [0, ck.Code.OUT_OF_RANGE]


def test_integer_inputs_that_are_not_ints():
    fmt = ck.TimecodeFormat(25)
    for bad in ([1, 1.0], [1, "2"], [1, None], [[1], [1, 2]], [1, [2]],
                np.array([1, 1.5], dtype=object)):
        with pytest.raises(TypeError, match="frames must be ints"):
            fmt.labels(bad)
    # Ints as NumPy holds them, and bools, stay ints.
    assert fmt.labels([np.int64(3), np.uint64(4), True]).tolist() == [
        "00:00:00:03", "00:00:00:04", "00:00:00:01"]


SURROGATE_ROWS = [
    ["00:00:01;00", "\ud800"],
    ["00:00:01;00", "00:00:0\udfff"],
    ["00:00:01;00", "\udc80" * 4],
]


@pytest.mark.parametrize("texts", SURROGATE_ROWS, ids=ascii)
def test_lone_surrogates_in_rows_are_bad_text(texts):
    fmt = ck.TimecodeFormat("29.97")
    bad = texts[1]
    offset = fmt_offset(fmt, bad)
    for given in (texts, tuple(texts), np.array(texts),
                  np.array(texts, dtype=object)):
        frames, codes = fmt.frames(given, errors="coerce")
        assert frames.tolist() == [30, ck.NO_FRAME]
        assert codes.tolist() == [0, ck.Code.PARSE_MALFORMED]
        with pytest.raises(ck.ParseError) as caught:
            fmt.frames(given)
        error = caught.value
        assert (error.index, error.text, error.offset) == (1, bad, offset)


def fmt_offset(fmt, text):
    with pytest.raises(ck.ParseError) as caught:
        fmt.frame(text)
    return caught.value.offset


def test_str_arrays_of_either_byte_order():
    fmt = ck.TimecodeFormat("29.97")
    for dtype in ("<U11", ">U11", "=U11"):
        texts = np.array(["00:00:01;00", "00:01:00;02"], dtype=dtype)
        assert fmt.frames(texts).tolist() == [30, 1800]
    with pytest.raises(ck.ParseError) as caught:
        fmt.frames(np.array(["1", "x\u00e9"], dtype=">U2"))
    assert (caught.value.text, caught.value.offset) == ("x\u00e9", 0)


def test_an_index_that_changes_its_array():
    # __index__ runs the caller's code while the array is read: it may drop
    # the very element being read, and the rows after it.
    frames = np.empty(3, dtype=object)

    class Changing:
        def __index__(self):
            frames[0] = 7
            frames[2] = None
            return 5

    frames[:] = [Changing(), 1, 2]
    with pytest.raises(TypeError, match="row 2: frames must be ints"):
        ck.TimecodeFormat(25).labels(frames)
    assert frames.tolist() == [7, 1, None]


# The array paths (labels of every kind of cells, frames of a bytes array,
# each a chunk of rows at a time) against the single calls: label() of
# every frame, and frames() of the same texts as a list, which reads them
# one call a row.
ROWS_FORMATS = [
    ck.TimecodeFormat("29.97", negative=True),
    ck.TimecodeFormat("59.94", hours="run-on"),
    ck.TimecodeFormat(1, hours="run-on"),
    ck.TimecodeFormat("119.88", all_semicolons=True),
    ck.TimecodeFormat(25, negative=False),
]


def assert_rows_as_single_calls(fmt, frames):
    expected = [fmt.label(int(f)) for f in frames]
    width = max(map(len, expected))
    labels = fmt.labels(frames)
    assert labels.tolist() == expected
    assert labels.dtype == np.dtype(f"U{width}")
    cells = fmt.labels(frames, dtype="S")
    assert cells.dtype == np.dtype(f"S{width}")
    encoded = [text.encode() for text in expected]
    assert cells.tolist() == encoded
    # Cells wider than any label, and the caller's, start as not zeros.
    for dtype in (f"S{width}", "S40", f"U{width}", "U40"):
        out = np.full(frames.shape, "#" * int(dtype[1:]), dtype=dtype)
        assert fmt.labels(frames, out=out) is out
        assert out.tolist() == (expected if dtype[0] == "U" else encoded)
    back = [fmt.frame(text) for text in expected]
    for texts in (cells, cells.astype("S40"), labels, labels.astype("U40")):
        assert fmt.frames(texts).tolist() == back


def test_every_label_of_a_day_as_single_calls():
    fmt = ck.TimecodeFormat("29.97")
    frames = np.arange(-3, fmt.frames_per_day + 3)
    assert_rows_as_single_calls(fmt, frames)


@pytest.mark.parametrize("fmt", ROWS_FORMATS, ids=repr)
def test_labels_of_rows_as_single_calls(fmt):
    frames = sample_frames(fmt, n=3000)
    if fmt.hours == "run-on":
        frames = np.concatenate([frames, [-ck.FRAME_MAX, ck.FRAME_MAX,
                                          -fmt.frames_per_day * 10**6]])
    assert_rows_as_single_calls(fmt, frames)


def test_bad_rows_of_the_array_paths_as_single_calls():
    fmt = ck.TimecodeFormat(25, negative=False)
    # Bad rows among good ones, in more than one chunk of rows.
    frames = np.arange(2000) * 997
    frames[[0, 5, 255, 256, 1999]] = [-1, ck.NO_FRAME, ck.FRAME_MAX,
                                      -ck.FRAME_MAX, ck.NO_FRAME]
    frames = np.concatenate([frames, [2**40, 3]])
    for dtype in ("U", "S"):
        labels, codes = fmt.labels(frames, errors="coerce", dtype=dtype)
        expected = []
        for frame, code in zip(frames.tolist(), codes.tolist()):
            try:
                text = fmt.label(frame)
            except ck.Error as error:
                assert code == error.code
                text = ""
            else:
                assert code == 0
            expected.append(text if dtype == "U" else text.encode())
        assert labels.tolist() == expected
        with pytest.raises(ck.ArgumentError) as caught:
            fmt.labels(frames[1:], dtype=dtype)
        assert (caught.value.index, caught.value.code) == (
            4, ck.Code.OUT_OF_RANGE)
    # A caller's cells after the row refused keep what they held.
    out = np.full(frames.shape, b"#", dtype="S11")
    with pytest.raises(ck.ArgumentError):
        fmt.labels(np.array([3, 4, -1, 5]), out=out[:4])
    assert out[:4].tolist() == [b"00:00:00:03", b"00:00:00:04", b"#", b"#"]

    texts = [b"00:00:01:00", b"", b"bogus", b"00:00:00:25", b"00:\x0000:01",
             b"\x0000:00:00:01", b"00:00:00:01\x00", b" 00:00:00:01",
             b"99999999999999999999:00:00:00", b"-00:00:00:01",
             b"00:00:00:01junk", b"00:00:59:24"] * 30
    strs = [text.decode() for text in texts[:12]]
    strs += ["00:00:01:0\u0660", "\u00e900:00:00:01", "00:00:\ud80000:01",
             "00:00:00:01\U0001f600", "\x00"]
    for cells in (np.array(texts, dtype="S40"), np.array(strs * 30),
                  np.array(strs * 30, dtype="U64")):
        as_list = cells.tolist()
        single = fmt.frames(as_list, errors="coerce")
        rows = fmt.frames(cells, errors="coerce")
        assert rows[0].tolist() == single[0].tolist()
        assert rows[1].tolist() == single[1].tolist()
        assert set(single[1].tolist()) != {0}
        # The first bad row raises with the same row, code and offset.
        for start in range(len(strs)):
            try:
                fmt.frames(as_list[start:])
            except ck.ParseError as error:
                expected = (error.index, error.code, error.offset, error.text)
            else:
                expected = None
            try:
                fmt.frames(cells[start:])
            except ck.ParseError as error:
                assert (error.index, error.code, error.offset,
                        error.text) == expected
            else:
                assert expected is None


@pytest.mark.parametrize("frames", [
    [0, -ck.FRAME_MAX, 5], [-ck.FRAME_MAX, 0, 5], [0, 5, -ck.FRAME_MAX],
    [ck.NO_FRAME, 5, ck.NO_FRAME], [ck.NO_FRAME, -10**9, 3, ck.NO_FRAME],
    [ck.NO_FRAME], [ck.NO_FRAME, ck.NO_FRAME], [7]])
def test_labels_cells_as_wide_as_the_longest_label(frames):
    fmt = ck.TimecodeFormat(1, hours="run-on")
    texts = []
    for frame in frames:
        try:
            texts.append(fmt.label(frame))
        except ck.Error:
            texts.append("")
    width = max(map(len, texts)) or len(fmt.label(0))
    for dtype in ("U", "S"):
        labels, _ = fmt.labels(np.array(frames), errors="coerce", dtype=dtype)
        assert labels.dtype == np.dtype(f"{dtype}{width}")
        assert labels.tolist() == [
            t if dtype == "U" else t.encode() for t in texts]


def test_out_too_narrow_is_refused_before_any_cell_is_written():
    fmt = ck.TimecodeFormat(1, hours="run-on")
    for frames in ([0, -ck.FRAME_MAX, 5], [0, 3, 10**12, 5]):
        out = np.full(len(frames), b"#", dtype="S11")
        with pytest.raises(ValueError, match="do not fit cells of 11"):
            fmt.labels(np.array(frames), out=out)
        assert out.tolist() == [b"#"] * len(frames)
    # Cells that hold the widest label of the format take any frame.
    out = np.full(3, b"#", dtype="S26")
    fmt.labels(np.array([0, -ck.FRAME_MAX, 5]), out=out)
    assert out.tolist() == [fmt.label(f).encode() for f in (0, -ck.FRAME_MAX, 5)]
