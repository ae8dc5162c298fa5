"""ck.Time: exact arithmetic, comparison and hashing as a number, the
conversions to and from Fraction and float, and its refusals."""

import copy
import math
import pickle
from fractions import Fraction

import pytest

import ck

INT32_MAX = 2**31 - 1
INT32_MIN = -(2**31)
UINT32_MAX = 2**32 - 1


class TestConstruction:
    def test_fields_are_kept_as_given(self):
        t = ck.Time(2, 4)
        assert (t.value, t.scale) == (2, 4)
        assert (t.numerator, t.denominator) == (1, 2)
        assert t.as_integer_ratio() == (1, 2)
        assert t.reduced().value == 1 and t.reduced().scale == 2

    def test_defaults(self):
        assert (ck.Time().value, ck.Time().scale) == (0, 1)
        assert ck.Time(5) == 5

    @pytest.mark.parametrize("number, fields", [
        (Fraction(1, 3), (1, 3)),
        (Fraction(-6, 4), (-3, 2)),
        (7, (7, 1)),
        (Fraction(INT32_MIN, UINT32_MAX), (INT32_MIN, UINT32_MAX)),
    ])
    def test_from_fraction_is_exact(self, number, fields):
        t = ck.Time.from_fraction(number)
        assert (t.value, t.scale) == fields
        assert Fraction(t) == number
        assert (ck.Time(number).value, ck.Time(number).scale) == fields

    def test_a_fraction_and_a_scale_divide(self):
        assert ck.Time(Fraction(1, 2), 3) == Fraction(1, 6)

    @pytest.mark.parametrize("value, scale", [
        (INT32_MAX + 1, 1), (INT32_MIN - 1, 1), (1, UINT32_MAX + 1),
        (2**100, 3),
    ])
    def test_fields_beyond_32_bits_overflow(self, value, scale):
        with pytest.raises(ck.OverflowError) as caught:
            ck.Time(value, scale)
        assert caught.value.code == ck.Code.OVERFLOW
        assert isinstance(caught.value, ArithmeticError)

    def test_a_fraction_that_does_not_fit_overflows(self):
        with pytest.raises(ck.OverflowError):
            ck.Time.from_fraction(Fraction(1, 2**33))
        with pytest.raises(ck.OverflowError):
            ck.Time.from_fraction(Fraction(2**31, 1))

    @pytest.mark.parametrize("scale, code", [
        (0, ck.Code.ZERO_SCALE), (-1, ck.Code.OUT_OF_RANGE)])
    def test_scale_zero_or_below_is_refused(self, scale, code):
        with pytest.raises(ck.ArgumentError) as caught:
            ck.Time(1, scale)
        assert caught.value.code == code
        assert isinstance(caught.value, ValueError)

    @pytest.mark.parametrize("bad", [0.5, "1/2", None, 1j])
    def test_inexact_or_foreign_values_are_type_errors(self, bad):
        with pytest.raises(TypeError):
            ck.Time(bad)

    def test_extreme_fields_are_valid(self):
        t = ck.Time(INT32_MIN, UINT32_MAX)
        assert Fraction(t) == Fraction(INT32_MIN, UINT32_MAX)
        assert ck.Time(INT32_MIN, 2).as_integer_ratio() == (-(2**30), 1)


class TestAsANumber:
    def test_equal_times_with_other_fields_compare_and_hash_alike(self):
        assert ck.Time(1, 2) == ck.Time(2, 4) == ck.Time(50, 100)
        assert hash(ck.Time(1, 2)) == hash(ck.Time(2, 4))
        assert len({ck.Time(1, 2), ck.Time(2, 4), ck.Time(3, 6)}) == 1

    @pytest.mark.parametrize("time, number", [
        (ck.Time(1, 2), Fraction(1, 2)), (ck.Time(1, 2), 0.5),
        (ck.Time(6, 3), 2), (ck.Time(-7, 3), Fraction(-7, 3)),
        (ck.Time(0, 5), 0), (ck.Time(INT32_MIN, 1), INT32_MIN),
        (ck.Time(1001, 30000), Fraction(1001, 30000)),
    ])
    def test_compares_and_hashes_as_int_fraction_and_float(self, time, number):
        assert time == number and number == time
        assert hash(time) == hash(number)

    def test_ordering(self):
        times = [ck.Time(-1, 1), ck.Time(1, 3), ck.Time(1, 2), ck.Time(2, 3)]
        assert sorted(reversed(times)) == times
        assert ck.Time(1, 3) < ck.Time(1, 2) <= Fraction(1, 2) < 1
        assert ck.Time(1, 3) > 0.333 and ck.Time(1, 3) != 0.3333333333333333
        assert not ck.Time(1, 3) < ck.Time(2, 6)

    def test_other_types_are_not_equal_and_not_ordered(self):
        assert ck.Time(1, 2) != "1/2"
        with pytest.raises(TypeError):
            ck.Time(1, 2) < "1"  # noqa: B015

    def test_is_a_rational(self):
        import numbers
        assert isinstance(ck.Time(1, 2), numbers.Rational)
        assert Fraction(ck.Time(4, 6)) == Fraction(2, 3)
        assert float(ck.Time(1, 3)) == 1 / 3
        assert float(ck.Time(INT32_MIN, UINT32_MAX)) == INT32_MIN / UINT32_MAX
        assert not ck.Time(0, 7) and ck.Time(1, 7)


class TestArithmetic:
    # {a, b} pairs whose exact results fit: each operator is compared with
    # Fraction's exact arithmetic.
    pairs = [
        (ck.Time(1, 2), ck.Time(1, 3)),
        (ck.Time(1001, 30000), ck.Time(1001, 30000)),
        (ck.Time(-5, 7), ck.Time(3, 11)),
        (ck.Time(3600, 1), ck.Time(1, 25)),
        (ck.Time(INT32_MAX, 2), ck.Time(-1, 2)),
        (ck.Time(INT32_MIN, 1), ck.Time(-1, 1)),
    ]

    @pytest.mark.parametrize("a, b", pairs)
    def test_exact_against_fraction(self, a, b):
        fa, fb = Fraction(a), Fraction(b)
        for op in ("__add__", "__sub__", "__mul__", "__truediv__"):
            expected = getattr(fa, op)(fb)
            try:
                result = getattr(a, op)(b)
            except ck.OverflowError:
                # Refused only when the exact result cannot be held.
                assert not (INT32_MIN <= expected.numerator <= INT32_MAX
                            and expected.denominator <= UINT32_MAX)
                continue
            assert isinstance(result, ck.Time)
            assert Fraction(result) == expected, op

    def test_ints_and_fractions_mix_exactly(self):
        assert ck.Time(1, 2) * 3 == Fraction(3, 2)
        assert 3 * ck.Time(1, 2) == Fraction(3, 2)
        assert ck.Time(1, 2) + Fraction(1, 3) == Fraction(5, 6)
        assert Fraction(1, 3) + ck.Time(1, 2) == Fraction(5, 6)
        assert isinstance(Fraction(1, 3) + ck.Time(1, 2), ck.Time)
        assert 1 - ck.Time(1, 4) == Fraction(3, 4)
        assert 1 / ck.Time(1, 4) == 4
        assert ck.Time(1, 2) / 2 == Fraction(1, 4)

    def test_floats_are_refused(self):
        with pytest.raises(TypeError):
            ck.Time(1, 2) + 0.5
        with pytest.raises(TypeError):
            0.5 * ck.Time(1, 2)

    def test_overflow_raises_ck_overflow_error(self):
        big = ck.Time(INT32_MAX, 1)
        with pytest.raises(ck.OverflowError) as caught:
            big + ck.Time(1, 1)
        assert caught.value.code == ck.Code.OVERFLOW
        with pytest.raises(ArithmeticError):
            big * 2
        with pytest.raises(ck.OverflowError):
            ck.Time(1, UINT32_MAX) * ck.Time(1, 3)
        with pytest.raises(ck.OverflowError):
            -ck.Time(INT32_MIN, 1)

    def test_division_by_zero(self):
        with pytest.raises(ZeroDivisionError):
            ck.Time(1, 2) / ck.Time(0, 1)
        with pytest.raises(ZeroDivisionError):
            ck.Time(1, 2) / 0

    def test_unary(self):
        assert -ck.Time(1, 2) == Fraction(-1, 2)
        assert +ck.Time(1, 2) == Fraction(1, 2)
        assert abs(ck.Time(-1, 2)) == Fraction(1, 2)
        assert abs(ck.Time(INT32_MIN + 1, 1)) == INT32_MAX


class TestObject:
    @pytest.mark.parametrize("t", [ck.Time(1001, 30000), ck.Time(-3, 6),
                                   ck.Time(INT32_MIN, UINT32_MAX)])
    def test_repr_reads_back_and_pickles(self, t):
        back = eval(repr(t), {"ck": ck})
        assert (back.value, back.scale) == (t.value, t.scale)
        for copied in (pickle.loads(pickle.dumps(t)), copy.deepcopy(t)):
            assert (copied.value, copied.scale) == (t.value, t.scale)
        assert repr(ck.Time(1001, 30000)) == "ck.Time(1001, 30000)"
        assert str(ck.Time(1001, 30000)) == "1001/30000"

    def test_immutable(self):
        t = ck.Time(1, 2)
        with pytest.raises(AttributeError):
            t.value = 3
        with pytest.raises(AttributeError):
            t.other = 3
        assert (t.value, t.scale) == (1, 2)

    def test_math_module_sees_a_number(self):
        assert math.isclose(ck.Time(1, 3), 1 / 3)
