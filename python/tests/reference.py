"""An independent reference for the tests: SMPTE labels computed the
textbook way, in Python's exact integers, from nothing but the rate."""

from fractions import Fraction

# The NTSC families: n x 30000/1001 (the files' rates) and n x 2997/100
# (the display's frames of exactly 1/29.97 s), for a whole n.
NTSC_BASES = (Fraction(30000, 1001), Fraction(2997, 100))


def ntsc_multiple(rate):
    """n where rate is n x 29.97 in one of the NTSC families, else None."""
    for base in NTSC_BASES:
        n = Fraction(rate) / base
        if n.denominator == 1 and n > 0:
            return n.numerator
    return None


def nominal_fps(rate):
    """Labels per second: 30 n at the NTSC rates, else the rate rounded,
    halves up."""
    n = ntsc_multiple(rate)
    if n is not None:
        return 30 * n
    return int(Fraction(rate) + Fraction(1, 2))


def has_drop_frame(rate):
    """Drop-frame exists at the NTSC rates alone: only there do labels
    counted at 30 n a second, 2 n skipped a minute but every tenth, keep
    with the clock."""
    return ntsc_multiple(rate) is not None


def frames_per_day(rate, drop):
    """Frames in 24 hours of labels: 24 hours at the nominal rate, less
    the labels drop-frame skips (2 n at the start of 9 minutes in 10)."""
    fps = nominal_fps(rate)
    dropped = 2 * fps // 30 if drop else 0
    return 24 * 6 * (10 * 60 * fps - 9 * dropped)


def label(frame, rate, drop, run_on=False, semicolons=False):
    """The label of frame. With run-on hours [-]HH:MM:SS:FF, the sign and
    the magnitude's label; with hours that wrap, a 24-hour clock both ways
    and no sign (frame -1 is the day before's last label). ';' before the
    frames in drop-frame (everywhere with semicolons)."""
    fps = nominal_fps(rate)
    digits = max(2, len(str(fps - 1)))
    dropped = 2 * fps // 30 if drop else 0
    per_minute = 60 * fps - dropped
    per_ten = 10 * 60 * fps - 9 * dropped
    sign, n = ("-", -frame) if frame < 0 and run_on else ("", frame)
    if not run_on:
        n %= frames_per_day(rate, drop)  # Python's modulo: -1 is the last
    if drop:
        tens, rest = divmod(n, per_ten)
        n += 9 * dropped * tens
        if rest >= dropped:
            n += dropped * ((rest - dropped) // per_minute)
    frames = n % fps
    seconds = n // fps % 60
    minutes = n // (60 * fps) % 60
    hours = n // (3600 * fps)
    last = ";" if drop else ":"
    sep = ";" if drop and semicolons else ":"
    return (f"{sign}{hours:02d}{sep}{minutes:02d}{sep}{seconds:02d}{last}"
            f"{frames:0{digits}d}")

