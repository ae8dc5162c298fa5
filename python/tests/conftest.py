"""Shared settings of the tests of the module ck."""

try:
    from hypothesis import HealthCheck, settings
except ImportError:  # the round-trip tests skip themselves
    pass
else:
    # Shared CI machines, and the sanitizer builds, are slow and uneven: no
    # deadline per example and no complaint about slow generation, and no
    # example database written beside the tests.
    settings.register_profile("ck", deadline=None, database=None,
                              max_examples=300,
                              suppress_health_check=[HealthCheck.too_slow])
    settings.load_profile("ck")
