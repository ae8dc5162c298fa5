"""The records ck's calls take apart and put together: a timecode label, a
frame number's feet and frames, and what a time-address word holds. Each is
a NamedTuple, so it unpacks, compares, hashes and pickles as a tuple does,
and every field has a default: ck.LabelParts(hours=1) is one hour."""

# typing itself, not its NamedTuple: stubtest reads this file as its own
# stub, and a NamedTuple name here (a function at run time) confuses it.
import typing


class LabelParts(typing.NamedTuple):
    """A label taken apart: the magnitude's fields and its sign. hours from
    0 (below 24 unless the format's hours run on), minutes and seconds 0 to
    59, frames 0 to fps - 1; negative for a label before frame 0."""

    negative: bool = False
    hours: int = 0
    minutes: int = 0
    seconds: int = 0
    frames: int = 0


class FeetFramesParts(typing.NamedTuple):
    """A frame number's feet+frames taken apart: the magnitude's whole feet
    (from 0) and frames into the foot (0 to the foot's length - 1), and
    whether the frame number is below 0."""

    negative: bool = False
    feet: int = 0
    frames: int = 0


class WordContents(typing.NamedTuple):
    """What a time-address word holds under a format: the frame of the day
    its label names, the label taken apart, and its flags (ck.WordFlag)."""

    frame: int = 0
    parts: LabelParts = LabelParts()
    flags: int = 0


# Set by ck/__init__.py once ck.WordFlag exists; flags are plain ints until
# then.
WordFlag = None


def _flags(value):
    """A word's flags as a ck.WordFlag."""
    return value if WordFlag is None else WordFlag(value)
