// Exact comparison, sum and difference across timebases, and the crossings
// to and from CK_Time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

namespace {

// Checks that comparing, adding and subtracting timestamps give exact answers when the two sides
// count in different timebases, and that conversion to and from CK_Time is either right or refused
// with a code. Small helpers wrap the C calls and fill the outputs with marker values first, so a
// call that reports success without writing shows up. Tables of hand-worked cases cover rounding,
// the ends of the 64-bit range and bad arguments. With Boost, random sums are also held against
// the same formula worked in big integers.
constexpr CK_Timebase k90k = CK_TIMEBASE_90K;
constexpr CK_Timebase k48k = CK_TIMEBASE_48K;
constexpr CK_Timebase k2997 = CK_TIMEBASE_29_97;

// Starts from 7, which no case here expects, so an order left unwritten fails the caller's check.
// The check is an EXPECT because gtest's ASSERT macros need a function returning void.
int32_t Order(CK_Timestamp a, CK_Timestamp b) {
  int32_t order = 7;
  EXPECT_EQ(CK_TimestampCompare(&a, &b, &order), CK_ErrNone);
  return order;
}

TEST(Compare, AcrossTimebases) {
  // 3003/90000 s reduces to 1001/30000 s, one tick of k2997, so one tick of 90k either side must
  // flip the order.
  EXPECT_EQ(Order({3003, k90k}, {1, k2997}), 0);
  EXPECT_EQ(Order({3004, k90k}, {1, k2997}), 1);
  EXPECT_EQ(Order({3002, k90k}, {1, k2997}), -1);
  EXPECT_EQ(Order({1, {1, 30}}, {3000, k90k}), 0);
  EXPECT_EQ(Order({-1, k90k}, {0, k48k}), -1);
  // A timebase need not be in lowest terms: 2 ticks of 2/180000 are 4/180000 s, the same as
  // 2/90000 s.
  EXPECT_EQ(Order({2, {2, 180000}}, {2, k90k}), 0);
  // The ends of the range, where the products need 127 bits.
  EXPECT_EQ(Order({INT64_MIN, {UINT32_MAX, 1}}, {INT64_MIN, {UINT32_MAX, 1}}),
            0);
  EXPECT_EQ(Order({INT64_MAX, {UINT32_MAX, 1}}, {INT64_MAX, {UINT32_MAX, 2}}),
            1);
  // The left side is hugely negative and the right only about -2^31 s, so a wrapped product would
  // show as a wrong sign.
  EXPECT_EQ(Order({INT64_MIN, {UINT32_MAX, 1}}, {INT64_MIN, {1, UINT32_MAX}}),
            -1);
  // One tick of 1/(2^32 - 1) against one of 1/(2^32 - 2).
  EXPECT_EQ(Order({1, {1, UINT32_MAX}}, {1, {1, UINT32_MAX - 1}}), -1);
  // Bad records.
  const CK_Timestamp ok{1, k90k};
  const CK_Timestamp bad{1, {1, 0}};
  // Shared by the refused calls below: still 7 at the end means neither bad timebase, on the right
  // or on the left, let a result be written.
  int32_t order = 7;
  EXPECT_EQ(CK_TimestampCompare(&ok, &bad, &order), CK_ErrBadTimebase);
  EXPECT_EQ(CK_TimestampCompare(&bad, &ok, &order), CK_ErrBadTimebase);
  EXPECT_EQ(CK_TimestampCompare(&ok, &ok, nullptr), CK_ErrNullPointer);
  EXPECT_EQ(order, 7);
}

// Runs a + b, or a - b when subtract is set, and returns the code together with the output
// whatever the code was. A null base asks for the common timebase of the two terms; otherwise the
// result is rounded to ticks of *base.
ck_test::Result<CK_Timestamp> Add(CK_Timestamp a, CK_Timestamp b,
                                  const CK_Timebase* base, int32_t rounding,
                                  bool subtract = false) {
  CK_Timestamp out{-7, {7, 7}};
  const int32_t code = subtract ? CK_TimestampSub(&a, &b, base, rounding, &out)
                                : CK_TimestampAdd(&a, &b, base, rounding, &out);
  return {code, out};
}

TEST(Sum, AtTheCommonTimebase) {
  struct Case {
    CK_Timestamp a;
    CK_Timestamp b;
    bool subtract;
    CK_Timestamp expected;
  };
  // The common timebase of 1/90000 and 1/48000 is 1/720000, since 720000 is the least common
  // multiple: one tick becomes 8 on one side and 15 on the other. Their difference, -7, equals the
  // marker in Add, so there it is the code and the timebase that prove the write. The last rows
  // reach INT64_MIN exactly, which is still a valid result.
  const Case cases[] = {
      {{3003, k90k}, {1, k2997}, false, {6006, k90k}},
      {{3003, k90k}, {1, k2997}, true, {0, k90k}},
      {{1, k90k}, {1, k48k}, false, {8 + 15, {1, 720000}}},
      {{1, k90k}, {1, k48k}, true, {8 - 15, {1, 720000}}},
      {{2, {2, 180000}}, {1, k90k}, false, {3, k90k}},
      {{INT64_MAX, k90k}, {INT64_MIN, k90k}, false, {-1, k90k}},
      {{INT64_MIN, k90k}, {0, k90k}, false, {INT64_MIN, k90k}},
      {{-1, k90k}, {INT64_MAX, k90k}, true, {INT64_MIN, k90k}},
  };
  for (const Case& c : cases) {
    const auto r = Add(c.a, c.b, nullptr, CK_FrameRound_Floor, c.subtract);
    EXPECT_EQ(r.code, CK_ErrNone) << c.a << (c.subtract ? " - " : " + ") << c.b;
    EXPECT_EQ(r.value, c.expected)
        << c.a << (c.subtract ? " - " : " + ") << c.b;
  }
  // Beyond the range, and a common timebase that does not fit.
  EXPECT_EQ(Add({INT64_MAX, k90k}, {1, k90k}, nullptr, 0).code,
            CK_ErrTimestampRange);
  // INT64_MIN - 1 is one below the range.
  EXPECT_EQ(Add({INT64_MIN, k90k}, {1, k90k}, nullptr, 0, true).code,
            CK_ErrTimestampRange);
  // 0 - INT64_MIN is 2^63, one above INT64_MAX. Subtracting by negating b in 64 bits would
  // overflow here.
  EXPECT_EQ(Add({0, k90k}, {INT64_MIN, k90k}, nullptr, 0, true).code,
            CK_ErrTimestampRange);
  // 65536 and 65537 share no factor, so the common denominator would be 4295032832, more than the
  // 4294967295 a 32-bit term can hold.
  EXPECT_EQ(Add({1, {1, 65536}}, {1, {1, 65537}}, nullptr, 0).code,
            CK_ErrNoCommonTimebase);
  // Each term fits, the sum at the finer common timebase does not.
  EXPECT_EQ(Add({INT64_MAX / 2, {1, 2}}, {0, {1, 3}}, nullptr, 0).code,
            CK_ErrTimestampRange);
}

TEST(Sum, AtAGivenTimebaseRounds) {
  const CK_Timebase at25 = CK_TIMEBASE_25;
  const CK_Timestamp half{1, {1, 2}};
  const CK_Timestamp third{1, {1, 3}};
  // 5/6 s is 20.83 ticks of 1/25.
  EXPECT_EQ(Add(half, third, &at25, CK_FrameRound_Floor).value.ticks, 20);
  EXPECT_EQ(Add(half, third, &at25, CK_FrameRound_Nearest).value.ticks, 21);
  EXPECT_EQ(Add(half, third, &at25, CK_FrameRound_Ceil).value.ticks, 21);
  // 1/6 s is 4.17 ticks; minus that, -4.17.
  EXPECT_EQ(Add(half, third, &at25, CK_FrameRound_Floor, true).value.ticks, 4);
  // Swapping the terms turns 4.17 into -4.17, which tells floor (-5) from rounding toward zero
  // (-4).
  EXPECT_EQ(Add(third, half, &at25, CK_FrameRound_Floor, true).value.ticks, -5);
  EXPECT_EQ(Add(third, half, &at25, CK_FrameRound_TowardZero, true).value.ticks,
            -4);
  EXPECT_EQ(Add(third, half, &at25, CK_FrameRound_Nearest, true).value.ticks,
            -4);
  // Halfway: 1/50 + 1/50 at 1/25 is 1 exactly; 1/100 + 1/100 is 1/2 tick.
  const CK_Timebase hundredth{1, 100};
  EXPECT_EQ(Add({1, hundredth}, {1, hundredth}, &at25, CK_FrameRound_Nearest)
                .value.ticks,
            1);
  // Nearest takes halves away from zero: -1/50 s is -0.5 tick and gives -1, where rounding halves
  // up would give 0.
  EXPECT_EQ(Add({-1, hundredth}, {-1, hundredth}, &at25, CK_FrameRound_Nearest)
                .value.ticks,
            -1);
  // The fractions of both terms carry: 2/3 + 2/3 of a tick.
  EXPECT_EQ(
      Add({2, {1, 75}}, {2, {1, 75}}, &at25, CK_FrameRound_Floor).value.ticks,
      1);
  // -4/75 s is -1.33 ticks, so floor gives -2. Rounding each term toward zero before adding would
  // give 0.
  EXPECT_EQ(
      Add({-2, {1, 75}}, {-2, {1, 75}}, &at25, CK_FrameRound_Floor).value.ticks,
      -2);
  EXPECT_EQ(Add(half, third, &at25, CK_FrameRound_Floor).value.base, at25);
  // Terms far beyond the range whose sum is inside it.
  const CK_Timebase quarter{1, 4};
  // The terms differ by one second, which is 4 quarters, yet each alone is near 2^65 quarters.
  // Only the final result may be held to 64 bits, not the converted terms.
  EXPECT_EQ(Add({INT64_MAX, {1, 1}}, {INT64_MAX - 1, {1, 1}}, &quarter,
                CK_FrameRound_Floor, true)
                .value.ticks,
            4);
  // The ticks add to -1, one tick of 4294967295 s, so the answer is -17179869180 quarters. The
  // expected value is multiplied as int64_t because the product would wrap in 32 bits.
  EXPECT_EQ(Add({INT64_MIN, {UINT32_MAX, 1}}, {INT64_MAX, {UINT32_MAX, 1}},
                &quarter, CK_FrameRound_Floor)
                .value.ticks,
            -int64_t{4} * UINT32_MAX);
  // Read as written has nothing to read in a sum.
  EXPECT_EQ(Add(half, third, &at25, CK_FrameRound_AsWritten).code,
            CK_ErrBadRounding);
  // The mode is refused even with no target timebase, where the sum is exact and nothing gets
  // rounded.
  EXPECT_EQ(Add(half, third, nullptr, CK_FrameRound_AsWritten).code,
            CK_ErrBadRounding);
  const CK_Timebase bad{1, 0};
  // A zero denominator is refused both in the target timebase and, on the next line, in a term's
  // own.
  EXPECT_EQ(Add(half, third, &bad, 0).code, CK_ErrBadTimebase);
  EXPECT_EQ(Add(half, {1, bad}, nullptr, 0).code, CK_ErrBadTimebase);
  CK_Timestamp out{};
  EXPECT_EQ(CK_TimestampAdd(&half, nullptr, nullptr, 0, &out),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampSub(&half, &half, nullptr, 0, nullptr),
            CK_ErrNullPointer);
}

// The output may be the same record as an input, so the calls must finish reading their inputs
// before they write.
TEST(Sum, InPlace) {
  CK_Timestamp a{3003, k90k};
  const CK_Timestamp b{1, k2997};
  ASSERT_EQ(CK_TimestampAdd(&a, &b, nullptr, 0, &a), CK_ErrNone);
  EXPECT_EQ(a, (CK_Timestamp{6006, k90k}));
  CK_Timestamp c{1, k2997};
  // Here c is both terms and the output, and c.base inside it is the target timebase, so an early
  // write would corrupt every input at once.
  ASSERT_EQ(CK_TimestampSub(&c, &c, &c.base, 0, &c), CK_ErrNone);
  EXPECT_EQ(c, (CK_Timestamp{0, k2997}));
}

#if CK_HAVE_BOOST
// The sum at a given timebase by its definition.
std::optional<int64_t> ExpectedSum(const CK_Timestamp& a, const CK_Timestamp& b,
                                   bool subtract, const CK_Timebase& to,
                                   int32_t rounding) {
  using ck_test::Big;
  // Negated after widening, because -INT64_MIN does not fit in an int64_t.
  const Big bt = subtract ? -Big(b.ticks) : Big(b.ticks);
  // (a.t a.n / a.d + b.t b.n / b.d) to.d / to.n
  const Big n =
      (Big(a.ticks) * a.base.num * b.base.den + bt * b.base.num * a.base.den) *
      to.den;
  // The sum stays one unreduced fraction n/d, rounded once at the end. For 1/2 + 1/3 at 1/25, n is
  // (3 + 2) * 25 = 125 and d is 6, giving 20.83 ticks.
  const Big d = Big(a.base.den) * b.base.den * to.num;
  return ck_test::Expected(n, d, 0, rounding);
}
#endif

TEST(Sum, RandomAgainstTheReference) {
#if CK_HAVE_BOOST
  // A fixed seed makes each run draw the same cases, so a failure can be repeated.
  std::mt19937_64 random(77);
  const auto& bases = ck_test::Timebases();
  for (int i = 0; i < 100000; ++i) {
    auto pick = [&]() {
      // Every fourth round draws arbitrary 32-bit terms, the others a listed timebase. The | 1
      // keeps a term from being zero, which would be refused as a bad timebase.
      if (i % 4 == 0) {
        return CK_Timebase{static_cast<uint32_t>(random() | 1),
                           static_cast<uint32_t>(random() | 1)};
      }
      return bases[random() % bases.size()].base;
    };
    // Shifting by 0 to 63 bits spreads the magnitudes from the full 64-bit range down to 0 and -1;
    // unshifted draws would nearly all be huge and mostly test overflow.
    const CK_Timestamp a{static_cast<int64_t>(random()) >> (random() % 64),
                         pick()};
    const CK_Timestamp b{static_cast<int64_t>(random()) >> (random() % 64),
                         pick()};
    const CK_Timebase to = pick();
    const bool subtract = (i & 1) != 0;
    const int32_t rounding = ck_test::kRoundings[random() % 5];
    const auto want = ExpectedSum(a, b, subtract, to, rounding);
    const auto got = Add(a, b, &to, rounding, subtract);
    // An empty reference means the true result is outside the range, and then the call must refuse
    // rather than wrap or clamp.
    if (!want) {
      ASSERT_EQ(got.code, CK_ErrTimestampRange) << a << " " << b << " " << to;
    } else {
      ASSERT_EQ(got.code, CK_ErrNone) << a << " " << b << " " << to;
      ASSERT_EQ(got.value.ticks, *want) << a << " " << b << " " << to << " "
                                        << ck_test::RoundingName(rounding);
    }
    // At the common timebase the sum is exact.
    CK_Timebase common{};
    // Many random pairs have no common timebase that fits; those rounds skip the exact check.
    if (CK_TimebaseCommon(&a.base, &b.base, &common) == CK_ErrNone) {
      const auto exact = ExpectedSum(a, b, subtract, common, 0);
      // Ceil is passed on purpose while the reference uses mode 0: an exact sum has no fraction,
      // so the mode must not matter.
      const auto sum = Add(a, b, nullptr, CK_FrameRound_Ceil, subtract);
      if (!exact) {
        ASSERT_EQ(sum.code, CK_ErrTimestampRange);
      } else {
        ASSERT_EQ(sum.code, CK_ErrNone);
        ASSERT_EQ(sum.value, (CK_Timestamp{*exact, common}));
      }
    }
  }
#else
  GTEST_SKIP() << "Boost.Multiprecision not found at configure time: the "
                  "comparison with an exact reference is skipped";
#endif
}

TEST(Time, FromTicksExactOrACode) {
  struct Case {
    CK_Timestamp ts;
    int32_t code;
    CK_Time expected;
  };
  // Results come back in lowest terms: 324324/90000 divides by 36 to 9009/2500. The limits apply
  // after reducing, so INT32_MIN ticks of 1/2 pass as -1073741824, while INT32_MIN whole seconds
  // are refused although INT32_MIN + 1 is accepted.
  const Case cases[] = {
      {{324324, k90k}, CK_ErrNone, {9009, 2500}},
      {{3003, k90k}, CK_ErrNone, {1001, 30000}},
      {{0, k90k}, CK_ErrNone, {0, 1}},
      {{-3003, k90k}, CK_ErrNone, {-1001, 30000}},
      {{INT32_MAX, {1, 1}}, CK_ErrNone, {INT32_MAX, 1}},
      {{-INT32_MAX, {1, 1}}, CK_ErrNone, {-INT32_MAX, 1}},
      {{INT32_MIN, {1, 1}}, FR_ErrOverflow, {}},
      {{INT32_MIN, {1, 2}}, CK_ErrNone, {-1073741824, 1}},
      {{INT64_MAX, k90k}, FR_ErrOverflow, {}},
      {{INT64_MIN, k90k}, FR_ErrOverflow, {}},
      {{INT64_MIN, {1, 1u << 31}}, FR_ErrOverflow, {}},
      {{int64_t{1} << 40, {1, 1u << 31}}, CK_ErrNone, {512, 1}},
      // 40 h at 1/90000 is beyond a CK_Time's value at 1/90000 but fits
      // reduced.
      {{12960000000, k90k}, CK_ErrNone, {144000, 1}},
      {{1, {UINT32_MAX, 1}}, FR_ErrOverflow, {}},
      {{1, {1, UINT32_MAX}}, CK_ErrNone, {1, UINT32_MAX}},
      {{1, {1, 0}}, CK_ErrBadTimebase, {}},
  };
  for (const Case& c : cases) {
    CK_Time t{-7, 7};
    EXPECT_EQ(CK_TimestampToTime(&c.ts, &t), c.code) << c.ts;
    if (c.code == CK_ErrNone) {
      // Value and scale are compared separately, so an equal but unreduced fraction such as
      // 3003/90000 fails.
      EXPECT_EQ(t.value, c.expected.value) << c.ts;
      EXPECT_EQ(t.scale, c.expected.scale) << c.ts;
    } else {
      EXPECT_EQ(t.value, -7);
    }
  }
  CK_Time t{};
  EXPECT_EQ(CK_TimestampToTime(nullptr, &t), CK_ErrNullPointer);
}

TEST(Time, ToTicksAtATimebase) {
  struct Case {
    CK_Time time;
    CK_Timebase base;
    int32_t rounding;
    int32_t code;
    int64_t expected;
  };
  // 1/7 s at 48k is 6857.14 ticks, hence 6857 or 6858 by mode, and -6858 for the floor of its
  // negative. The INT32_MIN row is the largest in size: 2^31 * (2^32 - 1) stays just below 2^63,
  // so it must succeed.
  const Case cases[] = {
      {{1001, 30000}, k90k, CK_FrameRound_Floor, CK_ErrNone, 3003},
      {{1, 3}, k48k, CK_FrameRound_Floor, CK_ErrNone, 16000},
      {{1, 7}, k48k, CK_FrameRound_Floor, CK_ErrNone, 6857},
      {{1, 7}, k48k, CK_FrameRound_Nearest, CK_ErrNone, 6857},
      {{1, 7}, k48k, CK_FrameRound_Ceil, CK_ErrNone, 6858},
      // An exact time keeps floor's answer as written.
      {{1, 7}, k48k, CK_FrameRound_AsWritten, CK_ErrNone, 6857},
      {{-1, 7}, k48k, CK_FrameRound_AsWritten, CK_ErrNone, -6858},
      {{INT32_MIN, 1},
       {1, UINT32_MAX},
       CK_FrameRound_Floor,
       CK_ErrNone,
       int64_t{INT32_MIN} * UINT32_MAX},
      {{INT32_MAX, 1},
       {1, UINT32_MAX},
       CK_FrameRound_Floor,
       CK_ErrNone,
       int64_t{INT32_MAX} * UINT32_MAX},
      {{5, 1}, {1, 1}, CK_FrameRound_Floor, CK_ErrNone, 5},
      {{1, 0}, k48k, CK_FrameRound_Floor, FR_ErrZeroDen, 0},
      {{INT32_MIN, 0}, k48k, CK_FrameRound_Floor, FR_ErrZeroDen, 0},
      {{1, 1}, {0, 1}, CK_FrameRound_Floor, CK_ErrBadTimebase, 0},
      {{1, 1}, k48k, 9, CK_ErrBadRounding, 0},
  };
  for (const Case& c : cases) {
    CK_Timestamp ts{-7, {7, 7}};
    EXPECT_EQ(CK_TimeToTimestamp(&c.time, &c.base, c.rounding, &ts), c.code)
        << c.time.value << "/" << c.time.scale;
    if (c.code == CK_ErrNone) {
      // Compares the timebase as well, which must be the one asked for and not the marker {7, 7}.
      EXPECT_EQ(ts, (CK_Timestamp{c.expected, c.base}))
          << c.time.value << "/" << c.time.scale;
    } else {
      EXPECT_EQ(ts.ticks, -7);
    }
  }
  // Every time is exactly its value in ticks of 1/scale, and back.
  for (const CK_Time t : {CK_Time{1001, 30000}, CK_Time{INT32_MIN + 1, 1},
                          CK_Time{INT32_MAX, UINT32_MAX}}) {
    // In ticks of 1/scale the tick count is the time's own value, so nothing is rounded. The list
    // uses INT32_MIN + 1 because CK_TimestampToTime refuses INT32_MIN at scale 1.
    const CK_Timebase own{1, t.scale};
    CK_Timestamp ts{};
    ASSERT_EQ(CK_TimeToTimestamp(&t, &own, CK_FrameRound_Floor, &ts),
              CK_ErrNone);
    EXPECT_EQ(ts.ticks, t.value);
    CK_Time back{};
    ASSERT_EQ(CK_TimestampToTime(&ts, &back), CK_ErrNone);
    int32_t order = 7;
    // Compared by value and not field by field, since the way back reduces the fraction and may
    // change the scale.
    const CK_Timestamp again{back.value, {1, back.scale}};
    ASSERT_EQ(CK_TimestampCompare(&ts, &again, &order), CK_ErrNone);
    EXPECT_EQ(order, 0);
  }
  const CK_Time t{1, 1};
  const CK_Timebase b = k48k;
  CK_Timestamp ts{};
  // One pointer is null at a time, with the other arguments valid, so each check is proved on its
  // own.
  EXPECT_EQ(CK_TimeToTimestamp(nullptr, &b, 0, &ts), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimeToTimestamp(&t, nullptr, 0, &ts), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimeToTimestamp(&t, &b, 0, nullptr), CK_ErrNullPointer);
}

}  // namespace
