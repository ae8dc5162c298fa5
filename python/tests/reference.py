"""An independent reference for the tests: SMPTE labels computed the
textbook way, in Python's exact integers, from nothing but the rate."""

from fractions import Fraction


def nominal_fps(rate):
    """Labels per second: the rate rounded, halves up."""
    return int(Fraction(rate) + Fraction(1, 2))


def has_drop_frame(rate):
    rate = Fraction(rate)
    return nominal_fps(rate) % 30 == 0 and rate.denominator != 1


def label(frame, rate, drop, run_on=False, semicolons=False):
    """The label of frame: [-]HH:MM:SS:FF, ';' before the frames in
    drop-frame (everywhere with semicolons)."""
    fps = nominal_fps(rate)
    digits = max(2, len(str(fps - 1)))
    sign, n = ("-", -frame) if frame < 0 else ("", frame)
    if drop:
        dropped = 2 * fps // 30
        per_minute = 60 * fps - dropped
        per_ten = 10 * 60 * fps - 9 * dropped
        if not run_on:
            n %= 24 * 6 * per_ten
        tens, rest = divmod(n, per_ten)
        n += 9 * dropped * tens
        if rest >= dropped:
            n += dropped * ((rest - dropped) // per_minute)
    elif not run_on:
        n %= 24 * 3600 * fps
    frames = n % fps
    seconds = n // fps % 60
    minutes = n // (60 * fps) % 60
    hours = n // (3600 * fps)
    last = ";" if drop else ":"
    sep = ";" if drop and semicolons else ":"
    return (f"{sign}{hours:02d}{sep}{minutes:02d}{sep}{seconds:02d}{last}"
            f"{frames:0{digits}d}")
