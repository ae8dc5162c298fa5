// Shared helpers of the timecode tests: the named rates, formats made in
// one line, and text both ways as std::string.
#ifndef CK_TESTS_TIMECODE_TIMECODE_TEST_UTIL_H
#define CK_TESTS_TIMECODE_TIMECODE_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CK_Timecode.h"

namespace ck_test {

struct NamedRate {
  const char* name;
  CK_Rate rate;
  bool hasDropFrame;
};

// Every named rate of the header, in its order.
inline const std::vector<NamedRate>& NamedRates() {
  static const std::vector<NamedRate> rates = {
      {"23.976", CK_RATE_23_976, false}, {"24", CK_RATE_24, false},
      {"25", CK_RATE_25, false},         {"29.97", CK_RATE_29_97, true},
      {"30", CK_RATE_30, false},         {"47.952", CK_RATE_47_952, false},
      {"48", CK_RATE_48, false},         {"50", CK_RATE_50, false},
      {"59.94", CK_RATE_59_94, true},    {"60", CK_RATE_60, false},
      {"72", CK_RATE_72, false},         {"95.904", CK_RATE_95_904, false},
      {"96", CK_RATE_96, false},         {"100", CK_RATE_100, false},
      {"119.88", CK_RATE_119_88, true},  {"120", CK_RATE_120, false}};
  return rates;
}

// A named rate in one mode: what the sweeps run over.
struct RateMode {
  NamedRate named;
  bool dropFrame;
};

inline std::vector<RateMode> EveryRateMode() {
  std::vector<RateMode> modes;
  for (const NamedRate& r : NamedRates()) {
    modes.push_back({r, false});
    if (r.hasDropFrame) modes.push_back({r, true});
  }
  return modes;
}

// Test names: "29_97" for 29.97, with "DF" or "NDF" for a mode.
inline std::string RateName(const NamedRate& r) {
  std::string name = r.name;
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
}

inline std::string RateModeName(const RateMode& m) {
  return RateName(m.named) + (m.dropFrame ? "DF" : "NDF");
}

// How gtest names the parameters in test lists.
inline void PrintTo(const NamedRate& r, std::ostream* os) { *os << r.name; }
inline void PrintTo(const RateMode& m, std::ostream* os) {
  *os << m.named.name << (m.dropFrame ? " DF" : " NDF");
}

inline CK_TimecodeFormat MakeFormat(CK_Rate rate, uint32_t flags) {
  CK_TimecodeFormat format;
  const int32_t code = CK_TimecodeFormatInit(&format, &rate, flags);
  EXPECT_EQ(code, CK_ErrNone) << rate.num << "/" << rate.den << " " << flags;
  return format;
}

inline uint32_t DropFlag(bool dropFrame) {
  return dropFrame ? CK_Timecode_DropFrame : CK_Timecode_NonDrop;
}

// The text of frame, or "<code>" when formatting fails.
inline std::string Text(const CK_TimecodeFormat& format, int64_t frame) {
  char buffer[CK_kTimecodeTextMax];
  size_t length = 0;
  const int32_t code =
      CK_TimecodeText(&format, frame, buffer, sizeof buffer, &length);
  if (code != CK_ErrNone) return "<" + std::to_string(code) + ">";
  return std::string(buffer, length);
}

struct ParseResult {
  int32_t code;
  int64_t frame;
  size_t offset;
};

inline ParseResult Parse(const CK_TimecodeFormat& format,
                         const std::string& text) {
  ParseResult r{-1, -1, 9999};
  r.code =
      CK_TimecodeParse(&format, text.data(), text.size(), &r.frame, &r.offset);
  return r;
}

}  // namespace ck_test

#endif  // CK_TESTS_TIMECODE_TIMECODE_TEST_UTIL_H
