// Shared helpers of the timestamp tests: the timebases and rates they run
// over, calls that return what they write, and an exact reference in
// arbitrary precision (Boost.Multiprecision, a test-only dependency) for
// results that need more than 128 bits to check.
#ifndef CK_TESTS_TIMESTAMP_TIMESTAMP_TEST_UTIL_H
#define CK_TESTS_TIMESTAMP_TIMESTAMP_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CK_Timestamp.h"

#if CK_HAVE_BOOST
#include <boost/multiprecision/cpp_int.hpp>
#endif

inline bool operator==(const CK_Timebase& a, const CK_Timebase& b) {
  return a.num == b.num && a.den == b.den;
}
inline std::ostream& operator<<(std::ostream& os, const CK_Timebase& b) {
  return os << b.num << "/" << b.den;
}
inline bool operator==(const CK_Timestamp& a, const CK_Timestamp& b) {
  return a.ticks == b.ticks && a.base == b.base;
}
inline std::ostream& operator<<(std::ostream& os, const CK_Timestamp& t) {
  return os << t.ticks << " x " << t.base;
}

namespace ck_test {

struct NamedBase {
  const char* name;
  CK_Timebase base;
};

// The timebases of the header, and a few that stress the terms.
inline const std::vector<NamedBase>& Timebases() {
  static const std::vector<NamedBase> bases = {
      {"ms", CK_TIMEBASE_MS},
      {"us", CK_TIMEBASE_US},
      {"100ns", CK_TIMEBASE_100NS},
      {"ns", CK_TIMEBASE_NS},
      {"90k", CK_TIMEBASE_90K},
      {"27M", CK_TIMEBASE_27M},
      {"44k1", CK_TIMEBASE_44K1},
      {"48k", CK_TIMEBASE_48K},
      {"96k", CK_TIMEBASE_96K},
      {"flick", CK_TIMEBASE_FLICK},
      {"23_976", CK_TIMEBASE_23_976},
      {"25", CK_TIMEBASE_25},
      {"29_97", CK_TIMEBASE_29_97},
      {"59_94", CK_TIMEBASE_59_94},
      {"119_88", CK_TIMEBASE_119_88},
      {"second", {1, 1}},
      {"2_180000", {2, 180000}},
      {"max_over_1", {UINT32_MAX, 1}},
      {"1_over_max", {1, UINT32_MAX}},
      {"max_over_max1", {UINT32_MAX, UINT32_MAX - 1}},
      {"odd", {4294967291u, 3}}};
  return bases;
}

struct NamedRate {
  const char* name;
  CK_Rate rate;
};

inline const std::vector<NamedRate>& StandardRates() {
  static const std::vector<NamedRate> rates = {
      {"23_976", CK_RATE_23_976}, {"24", CK_RATE_24},
      {"25", CK_RATE_25},         {"29_97", CK_RATE_29_97},
      {"30", CK_RATE_30},         {"47_952", CK_RATE_47_952},
      {"48", CK_RATE_48},         {"50", CK_RATE_50},
      {"59_94", CK_RATE_59_94},   {"60", CK_RATE_60},
      {"72", CK_RATE_72},         {"95_904", CK_RATE_95_904},
      {"96", CK_RATE_96},         {"100", CK_RATE_100},
      {"119_88", CK_RATE_119_88}, {"120", CK_RATE_120}};
  return rates;
}

inline constexpr int32_t kRoundings[] = {
    CK_FrameRound_Floor,      CK_FrameRound_Ceil,
    CK_FrameRound_Nearest,    CK_FrameRound_AwayFromZero,
    CK_FrameRound_TowardZero, CK_FrameRound_AsWritten};

inline const char* RoundingName(int32_t r) {
  switch (r) {
    case CK_FrameRound_Floor:
      return "floor";
    case CK_FrameRound_Ceil:
      return "ceil";
    case CK_FrameRound_Nearest:
      return "nearest";
    case CK_FrameRound_AwayFromZero:
      return "away";
    case CK_FrameRound_TowardZero:
      return "toward";
    case CK_FrameRound_AsWritten:
      return "as-written";
    default:
      return "?";
  }
}

// A call's code and what it wrote.
template <class T>
struct Result {
  int32_t code;
  T value;
};

inline Result<int64_t> Rescale(int64_t ticks, CK_Timebase from, CK_Timebase to,
                               int32_t rounding) {
  const CK_Timestamp in{ticks, from};
  CK_Timestamp out{-7, {7, 7}};
  const int32_t code = CK_TimestampRescale(&in, &to, rounding, &out);
  if (code == CK_ErrNone) {
    EXPECT_EQ(out.base, to);
  }
  return {code, code == CK_ErrNone ? out.ticks : -7};
}

inline std::string SecondsText(const CK_Timestamp& ts, int32_t decimals,
                               int32_t rounding = CK_FrameRound_Nearest) {
  char buffer[CK_kSecondsTextMax];
  size_t length = 0;
  const int32_t code = CK_TimestampSecondsText(&ts, decimals, rounding, buffer,
                                               sizeof buffer, &length);
  if (code != CK_ErrNone) return "<" + std::to_string(code) + ">";
  return std::string(buffer, length);
}

struct ParseResult {
  int32_t code;
  int64_t value;
  size_t offset;
};

inline ParseResult ParseSeconds(const std::string& text, CK_Timebase base,
                                int32_t rounding) {
  CK_Timestamp ts{-7, {7, 7}};
  ParseResult r{-1, -7, 9999};
  r.code = CK_TimestampParseSeconds(text.data(), text.size(), &base, rounding,
                                    &ts, &r.offset);
  if (r.code == CK_ErrNone) {
    EXPECT_EQ(ts.base, base);
    r.value = ts.ticks;
  }
  return r;
}

inline ParseResult SecondsToFrame(const std::string& text, CK_Rate rate,
                                  int32_t rounding,
                                  const CK_Timebase* printedFrom = nullptr) {
  ParseResult r{-1, -7, 9999};
  r.code = CK_SecondsTextToFrame(&rate, text.data(), text.size(), rounding,
                                 printedFrom, &r.value, &r.offset);
  return r;
}

#if CK_HAVE_BOOST
using Big = boost::multiprecision::cpp_int;

// floor(n / d) for d > 0 (cpp_int's division truncates).
inline Big FloorDiv(const Big& n, const Big& d) {
  Big q = n / d;
  if (n % d != 0 && n < 0) q -= 1;
  return q;
}

// The rounding of n / d (d > 0) by its definition; for
// CK_FrameRound_AsWritten, w / d is the written unit (0: exact).
inline Big RoundExact(const Big& n, const Big& d, const Big& w,
                      int32_t rounding) {
  const Big floor = FloorDiv(n, d);
  const Big rest = n - floor * d;  // 0 <= rest < d
  const bool inside = rest != 0;
  switch (rounding) {
    case CK_FrameRound_Floor:
      return floor;
    case CK_FrameRound_Ceil:
      return inside ? floor + 1 : floor;
    case CK_FrameRound_Nearest:
      if (2 * rest > d || (2 * rest == d && n > 0)) return floor + 1;
      return floor;
    case CK_FrameRound_AwayFromZero:
      return inside && n > 0 ? floor + 1 : floor;
    case CK_FrameRound_TowardZero:
      return inside && n < 0 ? floor + 1 : floor;
    default: {
      if (w == 0) return floor;
      // Starts k with k d in [n - w/2, n + w/2]: 2 k d in [2n - w, 2n + w].
      const Big last = FloorDiv(2 * n + w, 2 * d);
      const Big first = -FloorDiv(-(2 * n - w), 2 * d);
      return last == first ? last : floor;
    }
  }
}

// What a call returning a 64-bit count must give for n / d: the rounded
// value, or nothing when it lies outside [low, INT64_MAX].
inline std::optional<int64_t> Expected(const Big& n, const Big& d, const Big& w,
                                       int32_t rounding, bool allowMin = true) {
  const Big r = RoundExact(n, d, w, rounding);
  const Big low = allowMin ? Big(INT64_MIN) : Big(-INT64_MAX);
  if (r < low || r > Big(INT64_MAX)) return std::nullopt;
  return static_cast<int64_t>(r);
}

// The reference of CK_TimestampRescale.
inline std::optional<int64_t> ExpectedRescale(int64_t ticks, CK_Timebase from,
                                              CK_Timebase to,
                                              int32_t rounding) {
  const Big n = Big(ticks) * from.num * to.den;
  const Big d = Big(from.den) * to.num;
  return Expected(n, d, Big(from.num) * to.den, rounding);
}
#endif

}  // namespace ck_test

#endif  // CK_TESTS_TIMESTAMP_TIMESTAMP_TEST_UTIL_H
