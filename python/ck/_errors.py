"""The exceptions of ck.

Each carries the library's result code (``code``, a ck.Code where the code
is one ck names) and its message, and, from a vectorised call, ``index``:
where it failed, so that ``array[index]`` is the element: the row (an int)
of a list or a 1-D array, the coordinates (a tuple of ints) in an N-d
array. They pickle, so they cross process boundaries (Dask workers) intact.
"""

import builtins

# Set by ck/__init__.py once ck.Code exists; codes are plain ints until then.
Code = None


def _where(index):
    """How a message names where a vectorised call failed: "row 3: " for a
    1-D input, "item (1, 0): " in an N-d array, "" for a scalar call."""
    if index is None:
        return ""
    if isinstance(index, tuple):
        return f"item {index}: "
    return f"row {index}: "


def _as_code(code):
    if Code is not None:
        try:
            return Code(code)
        except ValueError:
            pass
    return code


class Error(Exception):
    """Base of every error that carries a result code of the library."""

    def __init__(self, code, message, index=None):
        super().__init__(code, message, index)
        self.code = _as_code(code)
        self.message = message
        self.index = index

    def __str__(self):
        return (f"{_where(self.index)}{self.message}"
                f" (code 0x{int(self.code):04x})")


class ArgumentError(Error, ValueError):
    """An argument the library refuses: a rate out of range, drop-frame at a
    rate without it, a negative frame where the format shows none, ..."""


class OverflowError(Error, builtins.OverflowError):
    """An exact result that the library's fields cannot hold (a ck.Time's
    32-bit value and scale, a frame number's 64 bits). An ArithmeticError,
    and a builtins.OverflowError."""


class ParseError(Error, ValueError):
    """Text that does not read as a label or a rate.

    ``offset`` is the byte offset (into the text's UTF-8) of the first
    offending byte, ``text`` the text given. A str that UTF-8 cannot hold
    (a lone surrogate) is read as its code points' UTF-8 forms
    ("surrogatepass"), none of which any label or rate accepts: the offset
    then points at or before the first of them.
    """

    def __init__(self, code, message, offset, text=None, index=None):
        Exception.__init__(self, code, message, offset, text, index)
        self.code = _as_code(code)
        self.message = message
        self.offset = offset
        self.text = text
        self.index = index

    def __str__(self):
        # A message that names the byte itself (a rate's) is shown as it is.
        at = f"at byte {self.offset}"
        detail = self.message if at in self.message else f"{self.message} {at}"
        return (f"{_where(self.index)}{self.text!r}: {detail}"
                f" (code 0x{int(self.code):04x})")
