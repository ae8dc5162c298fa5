// Rates: from a fraction, from 16.16, from a double and from text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "CK_Timecode.h"
#include "timecode_test_util.h"

namespace {

// Compares the two parts separately, without cross-multiplying, so an equal fraction that is not
// in lowest terms fails: 60000/2002 does not match 30000/1001. Each comparison with a reduced
// expected rate therefore checks the reduction as well.
bool SameRate(const CK_Rate& a, const CK_Rate& b) {
  return a.num == b.num && a.den == b.den;
}

TEST(RateMake, ReducesAndRefusesWhatIsNoRate) {
  struct Case {
    // The parts are 64-bit so that rows can go beyond 32 bits before reduction.
    // 8589934592/8589934592 reduces to 1/1 and is accepted, while 8589934591/8589934590 are
    // neighbouring integers with no common factor, so they stay too large and are refused.
    int64_t num, den;
    int32_t code;
    CK_Rate rate;
  };
  // Refused rows leave the rate as {}, which the loop does not compare. The limits of 1 and 1000
  // fps are themselves accepted; 999/1000 and 1001/1 lie just outside them.
  const Case cases[] = {
      {30000, 1001, CK_ErrNone, CK_RATE_29_97},
      {60000, 2002, CK_ErrNone, CK_RATE_29_97},
      {50, 2, CK_ErrNone, CK_RATE_25},
      {2997, 100, CK_ErrNone, {2997, 100}},
      {1, 1, CK_ErrNone, {1, 1}},                    // the slowest rate
      {1000, 1, CK_ErrNone, {1000, 1}},              // the fastest
      {8589934592, 8589934592, CK_ErrNone, {1, 1}},  // reduced into 32 bits
      {0, 1, CK_ErrBadRate, {}},
      {1, 0, CK_ErrBadRate, {}},
      {0, 0, CK_ErrBadRate, {}},
      {-30000, 1001, CK_ErrBadRate, {}},
      {30000, -1001, CK_ErrBadRate, {}},
      {999, 1000, CK_ErrBadRate, {}},               // below 1 fps
      {1001, 1, CK_ErrBadRate, {}},                 // above 1000 fps
      {8589934591, 8589934590, CK_ErrBadRate, {}},  // beyond 32 bits
      {INT64_MIN, 1, CK_ErrBadRate, {}},
      {INT64_MAX, INT64_MAX, CK_ErrNone, {1, 1}},
  };
  for (const Case& c : cases) {
    // 7/7 marks an untouched output. It is not in lowest terms, so no accepted row expects it, and
    // SameRate tells it from a written 1/1 although both have the value one.
    CK_Rate rate{7, 7};
    EXPECT_EQ(CK_RateMake(c.num, c.den, &rate), c.code)
        << c.num << "/" << c.den;
    if (c.code == CK_ErrNone) {
      EXPECT_TRUE(SameRate(rate, c.rate)) << c.num << "/" << c.den;
    } else {
      EXPECT_TRUE(SameRate(rate, CK_Rate{7, 7})) << "written on failure";
    }
  }
  // 25/1 is a valid rate, so the null output is the one thing left to refuse.
  EXPECT_EQ(CK_RateMake(25, 1, nullptr), CK_ErrNullPointer);
}

// The input is the rate times 65536. A value inside a window around a family rate becomes that
// rate; another value in range becomes itself over 65536 in lowest terms, as 98304/65536 gives 3/2
// and 1571296/65536, divided through by 32, gives 49103/2048.
TEST(RateFromFixed, FamilyWindowsAndExactRates) {
  struct Case {
    int32_t fixed;
    int32_t code;
    CK_Rate rate;
  };
  // Rows sit on both sides of a window's edges: 1964110 and 1964118 still give 29.97, while
  // 1964109 and 1964119 keep their own fractions. The range ends are 65536 (1 fps) and 65536000
  // (1000 fps), with one unit beyond each refused.
  const Case cases[] = {
      // 29.97: 29.97 * 65536 = 1964114 (the display's window centre), and
      // 30000/1001 * 65536 = 1964115.9, truncated or rounded: never 30.
      {1964109, CK_ErrNone, {1964109, 65536}},
      {1964110, CK_ErrNone, CK_RATE_29_97},
      {1964114, CK_ErrNone, CK_RATE_29_97},
      {1964115, CK_ErrNone, CK_RATE_29_97},
      {1964116, CK_ErrNone, CK_RATE_29_97},
      {1964118, CK_ErrNone, CK_RATE_29_97},
      {1964119, CK_ErrNone, {1964119, 65536}},
      {1966080, CK_ErrNone, CK_RATE_30},
      // 59.94 and 23.976: the display's windows.
      {3928223, CK_ErrNone, {3928223, 65536}},
      {3928224, CK_ErrNone, CK_RATE_59_94},
      {3928232, CK_ErrNone, CK_RATE_59_94},
      {3928233, CK_ErrNone, {3928233, 65536}},
      {1571287, CK_ErrNone, CK_RATE_23_976},
      {1571295, CK_ErrNone, CK_RATE_23_976},
      {1571296, CK_ErrNone, {49103, 2048}},
      // The faster family rates: up to the exact value rounded up.
      {3142578, CK_ErrNone, CK_RATE_47_952},
      {3142586, CK_ErrNone, CK_RATE_47_952},
      {6285161, CK_ErrNone, CK_RATE_95_904},
      {6285171, CK_ErrNone, CK_RATE_95_904},
      {6285172, CK_ErrNone, {1571293, 16384}},
      {7856452, CK_ErrNone, CK_RATE_119_88},
      {7856463, CK_ErrNone, CK_RATE_119_88},
      {7856464, CK_ErrNone, CK_RATE_119_88},
      {7856465, CK_ErrNone, {7856465, 65536}},
      // Whole and fractional rates, exactly.
      {1638400, CK_ErrNone, CK_RATE_25},
      {98304, CK_ErrNone, {3, 2}},
      {65536, CK_ErrNone, {1, 1}},
      {65536000, CK_ErrNone, {1000, 1}},
      {65535, CK_ErrBadRate, {}},
      {65536001, CK_ErrBadRate, {}},
      {0, CK_ErrBadRate, {}},
      {-1964114, CK_ErrBadRate, {}},
      {INT32_MIN, CK_ErrBadRate, {}},
      {INT32_MAX, CK_ErrBadRate, {}},
  };
  for (const Case& c : cases) {
    // No row expects 7/7, so a call that reports success without writing the rate fails the
    // comparison below.
    CK_Rate rate{7, 7};
    EXPECT_EQ(CK_RateFromFixed(c.fixed, &rate), c.code) << c.fixed;
    if (c.code == CK_ErrNone) {
      EXPECT_TRUE(SameRate(rate, c.rate))
          << c.fixed << " gave " << rate.num << "/" << rate.den;
    }
  }
  EXPECT_EQ(CK_RateFromFixed(1964114, nullptr), CK_ErrNullPointer);
}

TEST(RateFromDouble, StandardRatesExactFractionsAndApproximations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    // The tolerance is a distance in fps, and zero turns snapping off: 29.97 then gives 2997/100,
    // but with 0.001 it gives 30000/1001, about 0.00003 away. A negative or NaN tolerance has its
    // own code, separate from a bad rate.
    double fps, tolerance;
    int32_t code;
    CK_Rate rate;
    int32_t match;
  };
  // With several standard rates in reach the nearest wins: 29.5 with tolerance 0.6 is 0.47 from
  // 29.97 and 0.5 from 30, so it snaps to 29.97 even though 59/2 is exact. 1.000000001 becomes 1/1
  // as is, because 1 is closer than 1000001/1000000.
  const Case cases[] = {
      {30000.0 / 1001.0, 0, CK_ErrNone, CK_RATE_29_97, CK_RateMatch_Exact},
      {120000.0 / 1001.0, 0, CK_ErrNone, CK_RATE_119_88, CK_RateMatch_Exact},
      {29.97, 0.001, CK_ErrNone, CK_RATE_29_97, CK_RateMatch_Snapped},
      {23.976, 0.001, CK_ErrNone, CK_RATE_23_976, CK_RateMatch_Snapped},
      {29.5, 0.6, CK_ErrNone, CK_RATE_29_97, CK_RateMatch_Snapped},
      {25.0, 0, CK_ErrNone, CK_RATE_25, CK_RateMatch_Exact},
      {25.0, 1, CK_ErrNone, CK_RATE_25, CK_RateMatch_Exact},
      {29.97, 0, CK_ErrNone, {2997, 100}, CK_RateMatch_Exact},
      {12.5, 0, CK_ErrNone, {25, 2}, CK_RateMatch_Exact},
      {1.000000001, 0, CK_ErrNone, {1, 1}, CK_RateMatch_AsIs},
      {1000.0, 0, CK_ErrNone, {1000, 1}, CK_RateMatch_Exact},
      {0.5, 0, CK_ErrBadRate, {}, 0},
      {1000.5, 0, CK_ErrBadRate, {}, 0},
      {-25, 0, CK_ErrBadRate, {}, 0},
      {0, 0, CK_ErrBadRate, {}, 0},
      {nan, 1, CK_ErrBadRate, {}, 0},
      {inf, 1, CK_ErrBadRate, {}, 0},
      {-inf, 1, CK_ErrBadRate, {}, 0},
      {25, -1, CK_ErrOutOfRange, {}, 0},
      {25, nan, CK_ErrOutOfRange, {}, 0},
      {1e300, 0, CK_ErrBadRate, {}, 0},
  };
  for (const Case& c : cases) {
    CK_Rate rate{7, 7};
    int32_t match = -1;
    EXPECT_EQ(CK_RateFromDouble(c.fps, c.tolerance, &rate, &match), c.code)
        << c.fps;
    // Refused rows carry placeholders for the rate and the match, so only their code is checked.
    if (c.code != CK_ErrNone) continue;
    EXPECT_TRUE(SameRate(rate, c.rate))
        << c.fps << " gave " << rate.num << "/" << rate.den;
    EXPECT_EQ(match, c.match) << c.fps;
  }
  CK_Rate rate{};
  // The match output may be null; the rate output, on the next line, may not.
  EXPECT_EQ(CK_RateFromDouble(25, 0, &rate, nullptr), CK_ErrNone);
  EXPECT_EQ(CK_RateFromDouble(25, 0, nullptr, nullptr), CK_ErrNullPointer);
}

// Against a brute-force reference over every denominator up to 10^6: an
// exact answer is the simplest fraction that reads back as the double, an
// approximate one the closest fraction.
TEST(RateFromDouble, AgreesWithEveryDenominatorSearch) {
  // The fixed seed repeats the same engine sequence on every run, so a failing value can be
  // reproduced with the same standard library.
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> fps(1.0, 1000.0);
  std::uniform_int_distribution<int> decimal(1000, 1000000);
  std::vector<double> values;
  for (int i = 0; i < 6; ++i) values.push_back(fps(random));
  // Three-decimal values have a fraction with a denominator of at most 1000, which leads to the
  // exact branch. The uniformly drawn doubles above are more likely to need an approximation.
  for (int i = 0; i < 6; ++i) values.push_back(decimal(random) / 1000.0);
  values.push_back(2997.0 / 125.0);
  for (const double value : values) {
    CK_Rate rate{};
    int32_t match = -1;
    // Zero tolerance keeps snapping out, which leaves only Exact and AsIs as possible matches for
    // the checks below.
    ASSERT_EQ(CK_RateFromDouble(value, 0, &rate, &match), CK_ErrNone);
    // An exact answer only has to beat smaller denominators, so the search can stop at its own; an
    // approximate one is measured against the full range.
    const uint64_t limit = match == CK_RateMatch_Exact ? rate.den : 1000000;
    // Starts above any reachable error: rounding at denominator 1 is off by at most 0.5, so the
    // first pass replaces it.
    double bestError = 2;
    uint64_t bestDen = 0;
    for (uint64_t q = 1; q <= limit; ++q) {
      // For a given q the rounded product is the closest numerator, so one candidate per
      // denominator is enough. For 23.976 and q = 125 it is 2997.
      const double p = std::round(value * static_cast<double>(q));
      if (match == CK_RateMatch_Exact) {
        // No smaller denominator reads back.
        if (q < rate.den) {
          // The comparison is between doubles, bit for bit in effect: for 23.976 every q below 125
          // must miss. The answer's own denominator is left to the read-back check after the loop.
          ASSERT_NE(p / static_cast<double>(q), value) << value << " " << q;
        }
        continue;
      }
      const double error = std::fabs(p / static_cast<double>(q) - value);
      // Strictly less keeps the smallest denominator when multiples such as q and 2q give the same
      // value; bestDen serves only the failure message.
      if (error < bestError) {
        bestError = error;
        bestDen = q;
      }
    }
    if (match == CK_RateMatch_Exact) {
      EXPECT_EQ(static_cast<double>(rate.num) / rate.den, value);
    } else {
      ASSERT_EQ(match, CK_RateMatch_AsIs);
      const double error =
          std::fabs(static_cast<double>(rate.num) / rate.den - value);
      // At most, rather than equal, because the reference only sets the bound that the answer's
      // error must not exceed.
      EXPECT_LE(error, bestError) << value << " best den " << bestDen;
    }
  }
}

// Shared by the accepted and the refused texts. The offset is the text's length on success and the
// place of the fault on failure; flags of 0 on success mean that no suffix was given.
struct TextCase {
  std::string text;
  int32_t code;
  CK_Rate rate;
  uint32_t flags;
  size_t offset;
};

TEST(RateParse, Forms) {
  // A decimal names a family rate when it is that rate rounded to the digits written. 30000/1001
  // is 29.970029..., so 29.97, 29.970 and 29.97003 match, but 29.97000 does not and stays
  // 2997/100. A fraction is taken literally, so 2997/100 is not snapped.
  const TextCase cases[] = {
      {"25", CK_ErrNone, CK_RATE_25, 0, 2},
      {"120", CK_ErrNone, CK_RATE_120, 0, 3},
      {"29.97", CK_ErrNone, CK_RATE_29_97, 0, 5},
      {"29.970", CK_ErrNone, CK_RATE_29_97, 0, 6},
      {"29.97df", CK_ErrNone, CK_RATE_29_97, CK_Timecode_DropFrame, 7},
      {"29.97DF", CK_ErrNone, CK_RATE_29_97, CK_Timecode_DropFrame, 7},
      {"29.97ndf", CK_ErrNone, CK_RATE_29_97, CK_Timecode_NonDrop, 8},
      {"29.97NDF", CK_ErrNone, CK_RATE_29_97, CK_Timecode_NonDrop, 8},
      {"23.98", CK_ErrNone, CK_RATE_23_976, 0, 5},
      {"23.976", CK_ErrNone, CK_RATE_23_976, 0, 6},
      {"47.95", CK_ErrNone, CK_RATE_47_952, 0, 5},
      {"59.94df", CK_ErrNone, CK_RATE_59_94, CK_Timecode_DropFrame, 7},
      {"95.904", CK_ErrNone, CK_RATE_95_904, 0, 6},
      {"119.88DF", CK_ErrNone, CK_RATE_119_88, CK_Timecode_DropFrame, 8},
      {"30000/1001", CK_ErrNone, CK_RATE_29_97, 0, 10},
      {"60000/2002ndf", CK_ErrNone, CK_RATE_29_97, CK_Timecode_NonDrop, 13},
      {"2997/100", CK_ErrNone, {2997, 100}, 0, 8},
      {"29.97003", CK_ErrNone, CK_RATE_29_97, 0, 8},
      {"29.97000", CK_ErrNone, {2997, 100}, 0, 8},
      {"29.9", CK_ErrNone, {299, 10}, 0, 4},
      {"12.5", CK_ErrNone, {25, 2}, 0, 4},
      {"25.000000000", CK_ErrNone, CK_RATE_25, 0, 12},
      {"30ndf", CK_ErrNone, CK_RATE_30, CK_Timecode_NonDrop, 5},
  };
  for (const TextCase& c : cases) {
    CK_Rate rate{};
    // The preset 99 shows that the reader writes the flags even when there is no suffix, where 0
    // is expected.
    uint32_t flags = 99;
    size_t offset = 99;
    EXPECT_EQ(
        CK_RateParse(c.text.data(), c.text.size(), &rate, &flags, &offset),
        c.code)
        << c.text;
    EXPECT_TRUE(SameRate(rate, c.rate))
        << c.text << " gave " << rate.num << "/" << rate.den;
    EXPECT_EQ(flags, c.flags) << c.text;
    EXPECT_EQ(offset, c.offset) << c.text;
  }
}

TEST(RateParse, RefusalsAndTheirOffsets) {
  // The offset depends on the kind of refusal. A malformed text points at the offending byte, or
  // at its end if it stops early ("25." gives 3); a number too large points at its first digit
  // ("25/4294967296" gives 3); a bad rate gives 0; a drop-frame suffix on a rate without
  // drop-frame points at the suffix ("23.976df" gives 6).
  const TextCase cases[] = {
      {"", CK_ErrParseEmpty, {}, 0, 0},
      {" 25", CK_ErrParseMalformed, {}, 0, 0},
      {"25 ", CK_ErrParseMalformed, {}, 0, 2},
      {"+25", CK_ErrParseMalformed, {}, 0, 0},
      {"-25", CK_ErrParseMalformed, {}, 0, 0},
      {".5", CK_ErrParseMalformed, {}, 0, 0},
      {"25.", CK_ErrParseMalformed, {}, 0, 3},
      {"25/", CK_ErrParseMalformed, {}, 0, 3},
      {"25/x", CK_ErrParseMalformed, {}, 0, 3},
      {"25fps", CK_ErrParseMalformed, {}, 0, 2},
      {"29.97d", CK_ErrParseMalformed, {}, 0, 6},
      {"29.97dfx", CK_ErrParseMalformed, {}, 0, 7},
      {"29.97nd", CK_ErrParseMalformed, {}, 0, 7},
      {"29.97nf", CK_ErrParseMalformed, {}, 0, 6},
      {"1/2/3", CK_ErrParseMalformed, {}, 0, 3},
      {"1.5/2", CK_ErrParseMalformed, {}, 0, 3},
      {"4294967296", CK_ErrParseTooLarge, {}, 0, 0},
      {"25/4294967296", CK_ErrParseTooLarge, {}, 0, 3},
      {"25.0000000001", CK_ErrParseTooLarge, {}, 0, 0},
      {"0", CK_ErrBadRate, {}, 0, 0},
      {"25/0", CK_ErrBadRate, {}, 0, 0},
      {"0/0", CK_ErrBadRate, {}, 0, 0},
      {"0.5", CK_ErrBadRate, {}, 0, 0},
      {"1001", CK_ErrBadRate, {}, 0, 0},
      {"4294967295/1", CK_ErrBadRate, {}, 0, 0},
      {"25df", CK_ErrNoDropFrame, {}, 0, 2},
      {"30DF", CK_ErrNoDropFrame, {}, 0, 2},
      {"23.976df", CK_ErrNoDropFrame, {}, 0, 6},
  };
  for (const TextCase& c : cases) {
    CK_Rate rate{7, 7};
    uint32_t flags = 99;
    size_t offset = 99;
    EXPECT_EQ(
        CK_RateParse(c.text.data(), c.text.size(), &rate, &flags, &offset),
        c.code)
        << c.text;
    // The offset is the one output written on failure; the rate and the flags must keep their
    // presets.
    EXPECT_EQ(offset, c.offset) << c.text;
    EXPECT_TRUE(SameRate(rate, CK_Rate{7, 7})) << "written on failure";
    EXPECT_EQ(flags, 99u) << "written on failure";
  }
}

TEST(RateParse, ReadsNoBytePastTheLengthAndTakesOptionalOutputs) {
  const char text[] = "29.97dfXYZ";
  CK_Rate rate{};
  // Length 5 ends just before "df", so the suffix and the letters after it must not affect the
  // result.
  EXPECT_EQ(CK_RateParse(text, 5, &rate, nullptr, nullptr), CK_ErrNone);
  EXPECT_TRUE(SameRate(rate, CK_RATE_29_97));
  // A null text is accepted as empty when its length is 0; with a length of 2 it is a null pointer
  // error.
  EXPECT_EQ(CK_RateParse(nullptr, 0, &rate, nullptr, nullptr),
            CK_ErrParseEmpty);
  EXPECT_EQ(CK_RateParse(nullptr, 2, &rate, nullptr, nullptr),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_RateParse(text, 2, nullptr, nullptr, nullptr),
            CK_ErrNullPointer);
}

}  // namespace
