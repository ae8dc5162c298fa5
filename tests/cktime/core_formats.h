// Formats the tool's tests resolve through the tool's own options.
#ifndef CKTIME_TESTS_CORE_FORMATS_H
#define CKTIME_TESTS_CORE_FORMATS_H

#include <gtest/gtest.h>

#include <string>

#include "format.h"
#include "rate.h"
#include "support/exact.h"

namespace cktime {

inline Format FormatAt(const std::string& rate,
                       const std::string& startTime = "") {
  FormatOptions options;
  Rate parsed;
  EXPECT_TRUE(ParseRate(rate, &parsed).ok()) << rate;
  options.rate = parsed;
  if (!startTime.empty()) options.startTime = startTime;
  Format format;
  EXPECT_TRUE(Resolve(options, &format).ok()) << rate;
  return format;
}

// a/b == c/d, both valid.
using ck_test::SameTime;

}  // namespace cktime

#endif  // CKTIME_TESTS_CORE_FORMATS_H
