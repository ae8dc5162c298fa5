"""Shared settings of the tests of the module ck."""

try:
    from hypothesis import settings
except ImportError:  # the round-trip tests skip themselves
    pass
else:
    # Shared CI machines are slow and uneven: no deadline per example, and
    # no example database written beside the tests.
    settings.register_profile("ck", deadline=None, database=None,
                              max_examples=300)
    settings.load_profile("ck")
