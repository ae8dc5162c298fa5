"""The time-address word: packed against the layout written out here from
the labels of the reference (binary-coded decimal, the flags where each
rate puts them, frame pairs above 30 fps), unpacked back, refused where no
word exists, and its text both ways. And a format's labels taken apart
(ck.LabelParts), which the word packs."""

import pickle
import re
from fractions import Fraction

import pytest

import ck

from reference import label as reference_label

# Bits of the word: colour frame 31, drop frame 30; the other four flag
# bits, and the field bit, where each rate puts them.
COLOUR, DROP = 1 << 31, 1 << 30
AT_25_AND_50 = {"bg0": 23, "bg1": 6, "bg2": 15, "field": 7}
ELSEWHERE = {"bg0": 15, "bg1": 6, "bg2": 7, "field": 23}


def bcd(value):
    return (value // 10) << 4 | value % 10


def reference_word(fmt, frame, bg=(False, False, False), colour=False,
                   field=False):
    """The word of frame's label under fmt, from the reference's text."""
    text = reference_label(frame, Fraction(*fmt.rate.as_integer_ratio()),
                           fmt.drop)
    hours, minutes, seconds, frames = map(int, re.split("[:;]", text))
    bits = AT_25_AND_50 if fmt.fps in (25, 50) else ELSEWHERE
    if fmt.fps > 30:
        field = frames % 2 == 1
        frames //= 2
    word = bcd(frames) << 24 | bcd(seconds) << 16 | bcd(minutes) << 8 | \
        bcd(hours)
    for set_, name in zip((*bg, field), ("bg0", "bg1", "bg2", "field")):
        if set_:
            word |= 1 << bits[name]
    return word | (DROP if fmt.drop else 0) | (COLOUR if colour else 0)


FORMATS = [ck.TimecodeFormat(rate) for rate in
           ("23.976", "24", "25", "29.97", "29.97ndf", "30", "50", "59.94",
            "59.94ndf", "60")]


def test_flags_are_the_librarys():
    assert [(flag.name, int(flag)) for flag in ck.WordFlag] == [
        ("COLOUR_FRAME", 0x1), ("BINARY_GROUP_0", 0x2),
        ("BINARY_GROUP_1", 0x4), ("BINARY_GROUP_2", 0x8),
        ("FIELD_MARK", 0x10)]


@pytest.mark.parametrize("fmt", FORMATS, ids=repr)
def test_words_against_the_layout(fmt):
    step = max(1, fmt.frames_per_day // 3000)
    frames = list(range(0, 200)) + list(range(0, fmt.frames_per_day, step))
    frames += [fmt.frames_per_day - 1, -1, -fmt.frames_per_day]
    for frame in frames:
        word = fmt.pack_word(frame)
        assert word == reference_word(fmt, frame), (frame, hex(word))
        contents = fmt.unpack_word(word)
        assert contents.frame == frame % fmt.frames_per_day
        assert contents.parts == fmt.parts(frame)
        assert contents.flags == 0 and isinstance(contents.flags, ck.WordFlag)
        assert fmt.pack_word_parts(contents.parts) == word


@pytest.mark.parametrize("fmt", FORMATS, ids=repr)
def test_every_flag_where_the_rate_puts_it(fmt):
    flags = [ck.WordFlag.COLOUR_FRAME, ck.WordFlag.BINARY_GROUP_0,
             ck.WordFlag.BINARY_GROUP_1, ck.WordFlag.BINARY_GROUP_2]
    if fmt.fps <= 30:
        flags.append(ck.WordFlag.FIELD_MARK)
    for flag in flags:
        word = fmt.pack_word(1234, flag)
        expected = reference_word(
            fmt, 1234, colour=flag is ck.WordFlag.COLOUR_FRAME,
            bg=tuple(flag is f for f in flags[1:4]),
            field=flag is ck.WordFlag.FIELD_MARK)
        assert word == expected, (flag, hex(word))
        assert fmt.unpack_word(word).flags == flag
    everything = sum(flags, ck.WordFlag(0))
    word = fmt.pack_word(1235, everything)
    assert fmt.unpack_word(word) == (1235, fmt.parts(1235), everything)


def test_known_words():
    fmt = ck.TimecodeFormat("29.97")
    assert fmt.pack_word(1800) == 0x42000100  # 00:01:00;02, drop frame
    assert ck.TimecodeFormat(25).pack_word(25 * 3600) == 0x00000001
    assert fmt.pack_word_parts(ck.LabelParts(minutes=1, frames=2)) == \
        0x42000100
    # Above 30 fps the frames go in pairs: frame 59 of a second at 60 is
    # pair 29 with the field bit (23) set.
    assert ck.TimecodeFormat(60).pack_word(59) == 0x29800000


WORD_REFUSALS = [
    ("120 fps", lambda: ck.TimecodeFormat(120).pack_word(0),
     ck.ArgumentError, ck.Code.WORD_RATE),
    ("an unknown flag", lambda: ck.TimecodeFormat(25).pack_word(0, 0x20),
     ck.ArgumentError, ck.Code.BAD_FLAGS),
    ("flags -1", lambda: ck.TimecodeFormat(25).pack_word(0, -1),
     ck.ArgumentError, ck.Code.BAD_FLAGS),
    ("flags 2**32", lambda: ck.TimecodeFormat(25).pack_word(0, 2**32),
     ck.ArgumentError, ck.Code.BAD_FLAGS),
    ("field mark above 30 fps",
     lambda: ck.TimecodeFormat("59.94").pack_word(0, ck.WordFlag.FIELD_MARK),
     ck.ArgumentError, ck.Code.BAD_FLAGS),
    ("negative, hours run on",
     lambda: ck.TimecodeFormat(25, hours="run-on").pack_word(-1),
     ck.ArgumentError, ck.Code.NEGATIVE),
    ("negative refused", lambda: ck.TimecodeFormat(
        25, negative=False).pack_word(-1), ck.ArgumentError,
     ck.Code.NEGATIVE),
    ("24 hours", lambda: ck.TimecodeFormat(25, hours="run-on").pack_word(
        25 * 86400), ck.ArgumentError, ck.Code.OUT_OF_RANGE),
    ("24 hours as parts", lambda: ck.TimecodeFormat(
        25, hours="run-on").pack_word_parts(ck.LabelParts(hours=24)),
     ck.ArgumentError, ck.Code.OUT_OF_RANGE),
    ("NO_FRAME", lambda: ck.TimecodeFormat(25).pack_word(ck.NO_FRAME),
     ck.ArgumentError, ck.Code.OUT_OF_RANGE),
    ("a skipped label",
     lambda: ck.TimecodeFormat("29.97").pack_word_parts(
         ck.LabelParts(minutes=1)), ck.ArgumentError,
     ck.Code.PARSE_NO_SUCH_LABEL),
    ("a float flag", lambda: ck.TimecodeFormat(25).pack_word(0, 1.0),
     TypeError, None),
    ("a float frame", lambda: ck.TimecodeFormat(25).pack_word(1.0),
     TypeError, None),
    ("a digit no label has",
     lambda: ck.TimecodeFormat(25).unpack_word(0x0000000A), ck.ArgumentError,
     ck.Code.WORD_DIGIT),
    ("frames beyond the rate",
     lambda: ck.TimecodeFormat(25).unpack_word(0x25000000), ck.ArgumentError,
     ck.Code.WORD_DIGIT),
    ("the drop flag at 25",
     lambda: ck.TimecodeFormat(25).unpack_word(DROP), ck.ArgumentError,
     ck.Code.NO_DROP_FRAME),
    ("no drop flag at 29.97 drop-frame",
     lambda: ck.TimecodeFormat("29.97").unpack_word(0x02000000),
     ck.ArgumentError, ck.Code.WORD_DROP_FLAG),
    ("the drop flag at 29.97 non-drop",
     lambda: ck.TimecodeFormat("29.97ndf").unpack_word(DROP),
     ck.ArgumentError, ck.Code.WORD_DROP_FLAG),
    ("a word of a skipped label",
     lambda: ck.TimecodeFormat("29.97").unpack_word(DROP | 0x100),
     ck.ArgumentError, ck.Code.PARSE_NO_SUCH_LABEL),
    ("unpack at 120 fps", lambda: ck.TimecodeFormat(120).unpack_word(0),
     ck.ArgumentError, ck.Code.WORD_RATE),
    ("word -1", lambda: ck.TimecodeFormat(25).unpack_word(-1),
     ck.ArgumentError, ck.Code.OUT_OF_RANGE),
    ("word 2**32", lambda: ck.TimecodeFormat(25).unpack_word(2**32),
     ck.ArgumentError, ck.Code.OUT_OF_RANGE),
    ("text of word 2**32", lambda: ck.word_text(2**32), ck.ArgumentError,
     ck.Code.OUT_OF_RANGE),
    ("text of a float", lambda: ck.word_text(1.0), TypeError, None),
]


@pytest.mark.parametrize("call, error, code",
                         [row[1:] for row in WORD_REFUSALS],
                         ids=[row[0] for row in WORD_REFUSALS])
def test_words_refused(call, error, code):
    with pytest.raises(error) as caught:
        call()
    if code is not None:
        assert caught.value.code == code


def test_what_the_range_refusals_say():
    run_on = ck.TimecodeFormat(25, hours="run-on")
    with pytest.raises(ck.ArgumentError, match="24 hours or more, which no "
                       "time-address word holds"):
        run_on.pack_word(25 * 86400)
    with pytest.raises(ck.ArgumentError, match="frames lie within"):
        run_on.pack_word(ck.NO_FRAME)
    with pytest.raises(ck.ArgumentError, match="0 to 4294967295"):
        ck.word_text(-1)


@pytest.mark.parametrize("word, text", [
    (0, "0x00000000"), (0x42000100, "0x42000100"), (0xABCDEF12, "0xABCDEF12"),
    (2**32 - 1, "0xFFFFFFFF")])
def test_word_text_both_ways(word, text):
    assert ck.word_text(word) == text
    for given in (text, text.lower(), text[2:], "0X" + text[2:],
                  text.encode()):
        assert ck.parse_word(given) == word
    assert ck.parse_word("abc") == 0xABC


@pytest.mark.parametrize("text, code, offset, words", [
    ("", ck.Code.PARSE_EMPTY, 0, "not a time-address word at byte 0"),
    ("0x", ck.Code.PARSE_MALFORMED, 2, "not a time-address word at byte 2"),
    ("0xg1", ck.Code.PARSE_MALFORMED, 2, "write 0x and one to eight"),
    (" 1", ck.Code.PARSE_MALFORMED, 0, "not a time-address word at byte 0"),
    ("0x123456789", ck.Code.PARSE_TOO_LARGE, 2,
     "a time-address word has at most eight hexadecimal digits (at byte 2)"),
    ("1\ud800", ck.Code.PARSE_MALFORMED, 1, "at byte 1"),
])
def test_word_texts_that_do_not_read(text, code, offset, words):
    with pytest.raises(ck.ParseError) as caught:
        ck.parse_word(text)
    error = caught.value
    assert (error.code, error.offset, error.text) == (code, offset, text)
    assert words in str(error)


class TestLabelParts:
    def test_parts_of_labels(self):
        fmt = ck.TimecodeFormat("29.97")
        assert fmt.parts(1800) == ck.LabelParts(False, 0, 1, 0, 2)
        assert fmt.parts(-1) == ck.LabelParts(False, 23, 59, 59, 29)
        run_on = ck.TimecodeFormat("29.97", hours="run-on")
        assert run_on.parts(-1) == ck.LabelParts(True, 0, 0, 0, 1)
        assert run_on.parts(30 * 107892) == ck.LabelParts(hours=30)
        parts = fmt.parts(17982)
        assert (parts.minutes, parts.frames) == (10, 0)
        assert isinstance(parts.negative, bool)

    @pytest.mark.parametrize("fmt", FORMATS + [
        ck.TimecodeFormat("29.97", hours="run-on"),
        ck.TimecodeFormat(120, hours="run-on")], ids=repr)
    def test_parts_and_frames_both_ways(self, fmt):
        for frame in list(range(-100, 3000, 7)) + [ck.FRAME_MAX]:
            parts = fmt.parts(frame)
            back = fmt.frame_of_parts(parts)
            if fmt.hours == "wrap":
                assert back == frame % fmt.frames_per_day
            else:
                assert back == frame
            if frame < ck.FRAME_MAX:
                assert fmt.next_parts(parts) == fmt.parts(frame + 1)
            assert fmt.previous_parts(parts) == fmt.parts(frame - 1)
            assert fmt.frame_of_parts(tuple(parts)) == back

    def test_next_and_previous_of_a_skipped_label_and_midnight(self):
        fmt = ck.TimecodeFormat("29.97")
        skipped = ck.LabelParts(minutes=1)
        assert fmt.next_parts(skipped) == ck.LabelParts(minutes=1, frames=2)
        assert fmt.previous_parts(skipped) == ck.LabelParts(
            seconds=59, frames=29)
        last = ck.LabelParts(hours=23, minutes=59, seconds=59, frames=29)
        assert fmt.next_parts(last) == ck.LabelParts()
        assert fmt.previous_parts(ck.LabelParts()) == last
        never_negative = ck.TimecodeFormat(25, hours="run-on", negative=False)
        with pytest.raises(ck.ArgumentError) as caught:
            never_negative.previous_parts(ck.LabelParts())
        assert caught.value.code == ck.Code.NEGATIVE

    @pytest.mark.parametrize("parts, error, code", [
        (ck.LabelParts(minutes=1), ck.ArgumentError,
         ck.Code.PARSE_NO_SUCH_LABEL),
        (ck.LabelParts(minutes=60), ck.ArgumentError,
         ck.Code.PARSE_FIELD_RANGE),
        (ck.LabelParts(frames=30), ck.ArgumentError,
         ck.Code.PARSE_FIELD_RANGE),
        (ck.LabelParts(hours=24), ck.ArgumentError,
         ck.Code.PARSE_FIELD_RANGE),
        (ck.LabelParts(negative=2), ck.ArgumentError,
         ck.Code.PARSE_FIELD_RANGE),
        (ck.LabelParts(seconds=2**31), ck.ArgumentError,
         ck.Code.PARSE_FIELD_RANGE),
        (ck.LabelParts(hours=2**63), ck.ArgumentError,
         ck.Code.PARSE_FIELD_RANGE),
        ((0, 0, 0, 0), TypeError, None),
        ([0, 0, 0, 0, 0], TypeError, None),
        ((0, 0, 0, 0.0, 0), TypeError, None),
    ])
    def test_parts_refused(self, parts, error, code):
        fmt = ck.TimecodeFormat("29.97")
        for call in (fmt.frame_of_parts, fmt.pack_word_parts):
            with pytest.raises(error) as caught:
                call(parts)
            if code is not None:
                assert caught.value.code == code

    def test_a_frame_beyond_64_bits(self):
        run_on = ck.TimecodeFormat(25, hours="run-on")
        with pytest.raises(ck.ArgumentError) as caught:
            run_on.frame_of_parts(ck.LabelParts(hours=2**62))
        assert caught.value.code == ck.Code.OUT_OF_RANGE


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_records_pickle(protocol):
    fmt = ck.TimecodeFormat("29.97")
    for record in (fmt.parts(1800), fmt.unpack_word(fmt.pack_word(
            1801, ck.WordFlag.BINARY_GROUP_1 | ck.WordFlag.COLOUR_FRAME))):
        back = pickle.loads(pickle.dumps(record, protocol))
        assert back == record and type(back) is type(record)
