// Formats the tool's tests resolve through the tool's own options.
#ifndef CKTIME_TESTS_CORE_FORMATS_H
#define CKTIME_TESTS_CORE_FORMATS_H

#include <gtest/gtest.h>

#include <string>

#include "exact.h"
#include "format.h"
#include "rate.h"

namespace cktime {

inline Format FormatAt(const std::string& rate,
                       const std::string& startTime = "",
                       bool duration = false) {
  FormatOptions options;
  Rate parsed;
  EXPECT_TRUE(ParseRate(rate, &parsed).ok()) << rate;
  options.rate = parsed;
  if (!startTime.empty()) options.startTime = startTime;
  if (duration) options.duration = true;
  Format format;
  const Status status = Resolve(options, Rounding::kFormat, &format);
  EXPECT_TRUE(status.ok()) << rate << ": " << status.message;
  return format;
}

inline Exact Ratio(int64_t num, int64_t den) {
  Exact out;
  EXPECT_TRUE(MakeExact(num, den, &out).ok());
  return out;
}

// "num/den", for messages.
inline std::string Text(const Exact& time) {
  return std::to_string(static_cast<int64_t>(time.num)) + "/" +
         std::to_string(static_cast<int64_t>(time.den));
}

}  // namespace cktime

#endif  // CKTIME_TESTS_CORE_FORMATS_H
