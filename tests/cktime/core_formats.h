// Formats the tool's tests resolve through the tool's own options.
#ifndef CKTIME_TESTS_CORE_FORMATS_H
#define CKTIME_TESTS_CORE_FORMATS_H

#include <gtest/gtest.h>

#include <string>

#include "format.h"
#include "output.h"
#include "rate.h"
#include "time_value.h"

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

// num / den seconds: num ticks of 1/den.
inline Time Ratio(int64_t num, uint32_t den) {
  Time out;
  out.ts = CK_Timestamp{num, {1, den}};
  return out;
}

// "num/den" in lowest terms, for messages.
inline std::string Text(const Time& time) {
  Output out;
  out.AppendRatio(time);
  return out.Take();
}

}  // namespace cktime

#endif  // CKTIME_TESTS_CORE_FORMATS_H
