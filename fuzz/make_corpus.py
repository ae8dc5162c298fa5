#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: fuzz/corpus/<target>/<name>.

Each seed is a few arguments in the layout fuzz/input.h decodes: a tag byte
per number (0: raw little-endian bits), so a seed reads as the call it
stands for. The seeds are the documented examples and edges of each family;
the fuzzers grow from them. Run it again after changing a seed below; the
files are committed.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1


def i32(v):
    return bytes([0]) + struct.pack("<I", v & 0xFFFFFFFF)


def u32(v):
    return i32(v)


def long64(v):
    return bytes([0]) + struct.pack("<Q", v & 0xFFFFFFFFFFFFFFFF)


def dbl(x):
    return bytes([0]) + struct.pack("<d", x)


def byte(v):
    return bytes([v & 0xFF])


def time(value, scale):
    return i32(value) + u32(scale)


JUNK = time(0x5EED, 0x5EED)


def arithmetic(a, b, c=(5, 6), new_scale=600, mode=0, n=3):
    return time(*a) + time(*b) + time(*c) + JUNK + u32(new_scale) + i32(mode) + long64(n)


def spans(s1, d1, s2, d2):
    return time(*s1) + time(*d1) + time(*s2) + time(*d2) + JUNK


def seconds(secs, scale, rate):
    return dbl(secs) + long64(scale) + long64(rate) + JUNK


def frames(t, d):
    return time(*t) + time(*d) + JUNK


def display(t, use_timecode=1, non_drop=0, from_rate=0, timebase=30,
            per_foot=0, start_frame=0, start=(0, 1), kind=0, rate=1964114,
            two_digit=1, typed=(0, 0, 1, 0, 0, 2), buffer_size=17):
    neg, h, m, s, feet, fr = typed
    return (time(*t) + byte(use_timecode) + byte(non_drop) + byte(from_rate) +
            i32(timebase) + i32(per_foot) + i32(start_frame) + time(*start) +
            i32(kind) + long64(rate) + byte(two_digit) + byte(neg) + i32(h) +
            i32(m) + i32(s) + i32(feet) + i32(fr) + byte(buffer_size))


def parse(text, use_timecode=1, non_drop=0, from_rate=0, timebase=30,
          per_foot=0, start_frame=0, start=(0, 1), kind=0, rate=1964114,
          t=(600, 1), two_digit=1):
    return (byte(use_timecode) + byte(non_drop) + byte(from_rate) +
            i32(timebase) + i32(per_foot) + i32(start_frame) + time(*start) +
            i32(kind) + long64(rate) + time(*t) + byte(two_digit) +
            text.encode("latin-1"))


# Indices of fuzz_timecode.cpp's table of rates.
RATE_29_97, RATE_59_94, RATE_119_88, RATE_120, RATE_25 = 3, 8, 14, 15, 2


def timecode(text, rate=RATE_29_97, flags=0, frame=1800, t=(1001, 30000),
             rounding=0, label=(0, 1, 0, 2, 0), raw_rate=None):
    h, m, s, f, neg = label
    picked = byte(rate) if raw_rate is None else (
        byte(255) + u32(raw_rate[0]) + u32(raw_rate[1]))
    return (picked + byte(0) + byte(flags) + long64(frame) + time(*t) +
            byte(rounding) + byte(0) + byte(h) + byte(0) + byte(m) +
            byte(0) + byte(s) + byte(0) + byte(f) + byte(neg) +
            text.encode("latin-1"))


SEEDS = {
    "fuzz_arithmetic": {
        "half_and_third": arithmetic((1, 2), (1, 3)),
        "same_time_two_scales": arithmetic((1, 2), (2, 4), (3, 4)),
        "invalid_time": arithmetic((INT32_MIN, 0), (1, 1), (0, 0)),
        "int_min_odd_scale": arithmetic((1, 3), (INT32_MIN, 3), (INT32_MIN, 1)),
        "sum_overflows": arithmetic((INT32_MAX, 1), (1, 1), mode=4),
        "reciprocal_overflows": arithmetic((1, 0xFFFFFFFF), (1, 0xFFFFFFFF)),
        "divide_by_zero": arithmetic((7, 5), (0, 9), n=0),
        "conversion_retry": arithmetic((INT32_MAX, 3), (-1, 7), new_scale=6,
                                       mode=5, n=2**40),
    },
    "fuzz_spans": {
        "overlapping": spans((0, 1), (10, 1), (5, 1), (15, 1)),
        "one_inside_other": spans((0, 1), (10, 1), (2, 1), (3, 1)),
        "apart": spans((0, 1), (2, 1), (5, 1), (1, 1)),
        "negative_duration": spans((10, 1), (-4, 1), (0, 1), (8, 1)),
        "end_overflows": spans((INT32_MAX, 1), (1, 1), (0, 1), (1, 1)),
        "difference_overflows": spans((INT32_MIN, 1), (0, 1), (INT32_MAX, 1),
                                      (0, 1)),
        "invalid_start": spans((INT32_MIN, 0), (1, 1), (0, 1), (1, 1)),
    },
    "fuzz_seconds": {
        "one_and_a_half": seconds(1.5, 600, 1964114),
        "ntsc_2997": seconds(29.97, 2997, 1964118),
        "ntsc_5994": seconds(59.94, 1000, 3928228),
        "ntsc_23976": seconds(23.976, 1000, 1571295),
        "nan": seconds(math.nan, 600, 0),
        "infinity": seconds(-math.inf, 1, -65536),
        "subnormal": seconds(5e-324, 0xFFFFFFFF, 2**32),
        "int_min": seconds(-2147483648.0, 1, 1638400),
        "beyond_32_bits": seconds(2147483648.5, 2**33, 2**40),
    },
    "fuzz_frames": {
        "second_at_30": frames((1, 1), (1, 30)),
        "negative_both": frames((-1, 1), (-1, 30)),
        "ntsc_partial": frames((1001, 30000), (100, 2997)),
        "int_min_value": frames((INT32_MIN, 1), (1, 1)),
        "half_to_tenths": frames((1, 2), (1, 10)),
        "rounding_overflows": frames((INT32_MAX, 1), (2, 1)),
        "even_quantum": frames((3, 10), (2, 3)),
        "zero_quantum": frames((5, 7), (0, 1)),
        "tiny_duration": frames((1, 1), (1, 0xFFFFFFFF)),
    },
    "fuzz_display": {
        "df2997_ten_minutes": display((600, 1)),
        "df2997_minute_boundary": display((180000, 2997), kind=1),
        "df2997_negative": display((-1, 1), typed=(1, 0, 0, 1, 0, 0)),
        "df5994": display((3600 * 50, 2997), timebase=60, rate=3928228,
                          typed=(0, 1, 0, 0, 0, 0)),
        "ndf2997_hour": display((3600, 1), non_drop=1),
        "tc30_start_hour": display((0, 1), rate=1966080, start=(3600, 1),
                                   two_digit=0),
        "tc24_ntsc": display((1, 1), timebase=24, rate=1571291, kind=1),
        "from_rate": display((1, 3), from_rate=1, rate=98304),
        "feet_frames": display((-1, 48), use_timecode=0, per_foot=16,
                               rate=1572864, typed=(0, 0, 0, 0, -1, -8)),
        "frame_numbers": display((5144, 1), use_timecode=0, start_frame=1,
                                 rate=1572864, buffer_size=3),
        "huge_per_foot": display((INT32_MIN, 1), use_timecode=0,
                                 per_foot=INT32_MAX, rate=65536,
                                 start_frame=INT32_MIN, kind=7),
        "rate_beyond_32_bits": display((1, 1), use_timecode=0, rate=2**32,
                                       buffer_size=0),
        "day_wrap": display((86400, 1), typed=(0, 24, 0, 0, 0, 0)),
    },
    "fuzz_parse": {
        "df2997_ten_minutes": parse("00;10;00;00"),
        "df2997_skipped_label": parse("00:01:00:00", t=(180000, 2997)),
        "mixed_separators": parse(" -01:00.00,12 ", non_drop=1),
        "frames_only": parse("12", timebase=25, rate=1638400),
        "df5994": parse("00;01;00;04", timebase=60, rate=3928228),
        "long_hours": parse("123456789:00:00:00", rate=1966080),
        "feet_frames": parse("-001+-8", use_timecode=0, per_foot=16,
                             rate=1572864, t=(-1, 1)),
        "frame_number": parse("-0001", use_timecode=0, rate=1572864,
                              start_frame=1, t=(-1, 48)),
        "too_large": parse("99999999999", use_timecode=0, rate=65536),
        "empty": parse("   ", use_timecode=0, rate=65536),
        "garbage": parse("+-:;.,\x00\xff9", start=(1, 3), kind=1),
    },
    "fuzz_timecode": {
        "df2997_first_minute": timecode("00:01:00;02"),
        "df2997_skipped_label": timecode("00:01:00;00", label=(0, 1, 0, 0, 0)),
        "df2997_tenth_minute": timecode("00;10;00;00", frame=17982,
                                        flags=0x10),
        "df5994_run_on": timecode("30:00:00;00", rate=RATE_59_94, flags=0x5,
                                  frame=5178816 * 5 // 4),
        "df11988_negative": timecode("-00:01:00;008", rate=RATE_119_88,
                                     flags=0x8, frame=-7200),
        "ndf120_frames": timecode("00:00:00:119", rate=RATE_120, frame=119),
        "day_wrap": timecode("23:59:59;29", frame=2589408,
                             label=(23, 59, 59, 29, 0)),
        "partial_fields": timecode("-1:02", rate=RATE_25, flags=0xC),
        "bad_flags": timecode("12", flags=0x3),
        "no_drop_frame": timecode("12", rate=RATE_25, flags=0x1),
        "rate_text": timecode("30000/1001df"),
        "rate_decimal": timecode("119.88DF", rate=RATE_119_88),
        "zero_rate": timecode("0/0", raw_rate=(0, 0)),
        "invalid_time": timecode("x", t=(INT32_MIN, 0), rounding=5),
        "frame_range": timecode("", frame=-2**63, flags=0xC),
    },
}


# Indices of fuzz_cktime_convert.cpp's table of rates, and its rounding
# byte (modulo 4) and the flags of a side.
CONVERT_RATES = {"29.97": 0, "23.976": 3, "25": 5, "30": 6, "119.88": 9,
                 "1": 11, "2997/100": 14}
ROUND_DOWN, ROUND_UP, ROUND_FORMAT, ROUND_NEAREST = range(4)
DURATION, ONE_DIGIT_HOURS, LEGACY_NTSC, START_TIME = 1, 2, 4, 8
TICKS = 64  # --ticks 1/90000
AS_WRITTEN = 5  # CK_FrameRound_AsWritten, for CK_FrameToFrame


def convert(item, source="29.97", target="25", source_flags=0,
            target_flags=0, rounding=ROUND_NEAREST, frame_rounding=0,
            frame=0):
    """A conversion of fuzz_cktime_convert.cpp: two sides (rate index and
    flags byte each), the rounding, CK_FrameToFrame's rounding and frame (8
    raw bytes), then the item's text."""
    return (bytes([CONVERT_RATES[source], source_flags, CONVERT_RATES[target],
                   target_flags, rounding, frame_rounding]) +
            struct.pack("<q", frame) + item.encode("latin-1"))


SEEDS["fuzz_cktime_convert"] = {
    "df_hour": convert("01:00:00;00"),
    "negative_duration": convert("-00:00:00:01", source="25", target="30",
                                 source_flags=DURATION,
                                 target_flags=DURATION, rounding=ROUND_FORMAT),
    "short_label": convert(" 1.05\r", source="23.976", target="119.88",
                           target_flags=ONE_DIGIT_HOURS, rounding=ROUND_UP,
                           frame=2**63 - 1),
    "legacy_ntsc": convert("00:10:00;00", target="2997/100",
                           source_flags=LEGACY_NTSC, frame=-17982,
                           frame_rounding=2),
    "start_time": convert("00:00:01:00", source="30", target="1",
                          source_flags=START_TIME, rounding=ROUND_DOWN),
    "not_a_label": convert("1001/30000"),
    # Bare integers as ticks of 1/90000 s, read as written; frames mapped
    # as written.
    "ticks": convert("324324", source="23.976", source_flags=TICKS,
                     frame_rounding=AS_WRITTEN, frame=-(2**62)),
    "seconds_as_written": convert("0.066733s", target="23.976",
                                  rounding=ROUND_FORMAT,
                                  frame_rounding=AS_WRITTEN, frame=3),
    # Edit decision lists: a dissolve and a motion effect, CRLF and LF.
    "edl_dissolve": convert(
        "TITLE: D\nFCM: NON-DROP FRAME\n"
        "001  A001     V     C        10:00:00:00 10:00:05:00 01:00:00:00 "
        "01:00:05:00\n"
        "002  A001     V     C        10:00:05:00 10:00:05:00 01:00:05:00 "
        "01:00:05:00\n"
        "002  B002     V     D    025 20:00:00:00 20:00:03:00 01:00:05:00 "
        "01:00:08:00\n* TO CLIP NAME: B\n", source="25", target="30"),
    "edl_motion_crlf": convert(
        "FCM: DROP FRAME\r\n"
        "001  A001     V     C        10:00:00;00 10:00:04;00 01:00:00;00 "
        "01:00:02;00\r\nM2   A001       059.9                10:00:00;00\r\n"
        "002  A002     AA/V  C        11:00:00;00 11:00:00;01 01:00:02;00 "
        "01:00:03;00\r\nM2   A002       000.0                11:00:00;00",
        frame=1),
}


# Indices of fuzz_timestamp.cpp's tables of timebases and rates.
TB = {"ms": 0, "us": 1, "100ns": 2, "ns": 3, "90k": 4, "27M": 5, "44k1": 6,
      "48k": 7, "flick": 8, "23.976": 9, "25": 10, "29.97": 11, "59.94": 12,
      "119.88": 13, "1/1": 14, "2/180000": 15, "max/1": 16, "1/max": 17,
      "0/1": 18, "1/0": 19}
TS_RATES = {"23.976": 0, "24": 1, "25": 2, "29.97": 3, "30": 4, "50": 5,
            "59.94": 6, "60": 7, "119.88": 8, "120": 9, "1": 10, "1000": 11,
            "2997/100": 12, "60000/2002": 13, "0/1": 14, "1/2": 15}
FLOOR, CEIL, NEAREST, AWAY, TOWARD, AS_WRITTEN = range(6)


def base(name):
    """A timebase of the table, or (num, den) as two raw numbers."""
    if isinstance(name, tuple):
        return byte(255) + u32(name[0]) + u32(name[1])
    return byte(TB[name])


def timestamp(text, a=(0, "90k"), b=(0, "90k"), to="90k", rounding=FLOOR,
              rate="29.97", frame=0, decimals=6, t=(1001, 30000)):
    """An input of fuzz_timestamp.cpp: two timestamps, a timebase, the
    rounding, a rate, a frame, decimals, a time, then the text."""
    return (long64(a[0]) + base(a[1]) + long64(b[0]) + base(b[1]) + base(to) +
            byte(0) + byte(rounding) + byte(TS_RATES[rate]) + long64(frame) +
            i32(decimals) + time(*t) + text.encode("latin-1"))


SEEDS["fuzz_timestamp"] = {
    "pts_time_23976": timestamp("0.125122", a=(11261, "90k"), b=(3003, "90k"),
                                to="23.976", rounding=AS_WRITTEN,
                                rate="23.976", frame=3),
    "ends_of_the_range": timestamp("-9223372036.854775808",
                                   a=(-2**63, "ns"), b=(2**63 - 1, "max/1"),
                                   to="1/max", rate="1000", frame=-2**63,
                                   decimals=18, t=(INT32_MIN, 1)),
    "fraction": timestamp("1001/30000", a=(3003, "90k"), b=(1, "29.97"),
                          to="29.97", rounding=NEAREST, frame=1000),
    "timebase_text": timestamp("1/90000", a=(324324, "90k"), b=(-1, "48k"),
                               to="ns", rounding=CEIL, rate="25"),
    "zero_terms": timestamp("1/0", a=(1, "0/1"), b=(1, "1/0"), to=(0, 1),
                            rate="0/1"),
    "odd_terms": timestamp("+007.50", a=(2**40, (4294967291, 3)),
                           b=(-7, (3, 4294967291)), to="2/180000",
                           rounding=AWAY, rate="60000/2002", decimals=-1,
                           t=(-1, 7)),
}


def main():
    only = set(sys.argv[1:])
    for target, seeds in SEEDS.items():
        if only and target not in only:
            continue
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
