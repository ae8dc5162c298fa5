// The digit writer and the component texts against formatted printing: for
// every class of value (negative, zero, one to ten digits and more, the
// extremes of the component range and of long) each format gives exactly
// the characters snprintf gives.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "display/digits.h"
#include "display/text.h"

namespace {

using ck::display_internal::DisplayMode;
using ck::display_internal::FeetFramesText;
using ck::display_internal::FrameNumberText;
using ck::display_internal::kTextCapacity;
using ck::display_internal::TimecodeSeparator;
using ck::display_internal::TimecodeText;
using ck::display_internal::WriteWithPrecision;
using ck::display_internal::WriteZeroPadded;

// The values sit on both sides of the points where the digit count changes, such as 9 and 10 or
// 9999 and 10000. All of them fit in 32 bits, so the casts to int32_t further down lose nothing.
const std::vector<long> kComponentValues = {
    INT32_MIN, -2147483647, -1000000000, -123456,    -10000,   -999,
    -100,      -99,         -10,         -9,         -1,       0,
    1,         9,           10,          59,         99,       100,
    999,       1000,        9999,        10000,      12345,    123456,
    1234567,   999999999,   1000000000,  2147483646, INT32_MAX};

// Adds values past 32 bits, which the digit writers accept though a component can't hold them.
// LONG_MIN matters most: it has no positive counterpart, so a writer that simply negated its input
// would overflow. The shifts by 32 need a 64-bit long.
std::vector<long> LongValues() {
  std::vector<long> values = kComponentValues;
  values.insert(values.end(), {LONG_MIN, LONG_MIN + 1, -(1L << 32), 1L << 32,
                               999999999999999999L, LONG_MAX - 1, LONG_MAX});
  return values;
}

std::string Printf(const char* format, long value) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, format, value);
  EXPECT_GT(n, 0);
  return text;
}

// A writer returns the position one past its last character, and the string is built from that
// range, so no final zero is needed in the buffer.
std::string Written(char* (*writer)(char*, long, int), long value, int n) {
  char text[64];
  return std::string(text, writer(text, value, n));
}

// A width counts the sign: -9 under %04ld is "-009". Values longer than the width are printed in
// full, so -10000 stays "-10000".
TEST(DigitWriter, ZeroPaddedWidthMatchesPrintf) {
  const struct {
    const char* format;
    int width;
  } formats[] = {{"%02ld", 2}, {"%04ld", 4}, {"%05ld", 5}};
  for (const auto& f : formats) {
    for (const long v : LongValues()) {
      EXPECT_EQ(Written(WriteZeroPadded, v, f.width), Printf(f.format, v))
          << f.format << " of " << v;
    }
  }
}

// A precision counts digits only, with the sign on top: -9 under %1.2ld is "-09", where the padded
// width of two gives just "-9".
TEST(DigitWriter, PrecisionMatchesPrintf) {
  const struct {
    const char* format;
    int precision;
  } formats[] = {{"%1.1ld", 1}, {"%1.2ld", 2}};
  for (const auto& f : formats) {
    for (const long v : LongValues()) {
      EXPECT_EQ(Written(WriteWithPrecision, v, f.precision),
                Printf(f.format, v))
          << f.format << " of " << v;
    }
  }
}

// Covers all lengths up to four digits with both signs. ASSERT stops at the first mismatch, so one
// broken rule doesn't report thousands of values.
TEST(DigitWriter, EveryValueBelowTenThousandMatchesPrintf) {
  for (long v = -9999; v <= 9999; ++v) {
    ASSERT_EQ(Written(WriteZeroPadded, v, 4), Printf("%04ld", v));
    ASSERT_EQ(Written(WriteWithPrecision, v, 2), Printf("%1.2ld", v));
  }
}

// Feet isn't a parameter and stays zero from the value initialisation.
CK_TimeComponents Components(bool negative, long h, long m, long s, long f) {
  CK_TimeComponents c{};
  c.negative = negative ? 1 : 0;
  c.hours = static_cast<int32_t>(h);
  c.minutes = static_cast<int32_t>(m);
  c.seconds = static_cast<int32_t>(s);
  c.frames = static_cast<int32_t>(f);
  return c;
}

// The sign flag prints its own "-" in front, and a negative field then prints another. The library
// text must match even for such records, which makes them useful for testing the writer by itself.
std::string TimecodePrintf(const CK_TimeComponents& c, char separator,
                           bool twoDigitHours) {
  char text[kTextCapacity];
  const int n = std::snprintf(
      text, sizeof text,
      twoDigitHours ? "%s%1.2ld%c%1.2ld%c%1.2ld%c%1.2ld%s"
                    : "%s%1.1ld%c%1.2ld%c%1.2ld%c%1.2ld%s",
      c.negative != 0 ? "-" : "", long{c.hours}, separator, long{c.minutes},
      separator, long{c.seconds}, separator, long{c.frames}, "");
  // snprintf returns the length it needed, not the length it wrote, so this check reveals a
  // reference text cut short by the buffer.
  EXPECT_LT(n, static_cast<int>(kTextCapacity));
  return text;
}

TEST(ComponentText, TimecodeMatchesPrintfForEveryValueClassInEveryField) {
  for (const long a : kComponentValues) {
    for (const long b : kComponentValues) {
      // The four arrangements put each value into each field under both signs, and pair each two
      // values in adjacent fields. With 29 values that makes 841 pairs, where four independent
      // loops would need 29^4, or 707281 records.
      for (const CK_TimeComponents& c :
           {Components(false, a, b, a, b), Components(true, b, a, b, a),
            Components(true, a, a, b, b), Components(false, b, b, a, a)}) {
        for (const char separator : {':', ';'}) {
          for (const bool twoDigitHours : {true, false}) {
            char text[kTextCapacity];
            const size_t n = TimecodeText(c, separator, twoDigitHours, text);
            const std::string expected =
                TimecodePrintf(c, separator, twoDigitHours);
            ASSERT_EQ(std::string(text), expected);
            ASSERT_EQ(n, expected.size());
          }
        }
      }
    }
  }
}

TEST(ComponentText, FeetFramesAndFrameNumberMatchPrintf) {
  for (const long feet : kComponentValues) {
    for (const long frames : kComponentValues) {
      CK_TimeComponents c{};
      c.feet = static_cast<int32_t>(feet);
      c.frames = static_cast<int32_t>(frames);
      char text[kTextCapacity];
      char expected[kTextCapacity];
      // The reference is printed from the long values and the library's text from their 32-bit
      // copies, which are equal because the table stays within that range.
      const int m =
          std::snprintf(expected, sizeof expected, "%04ld+%02ld", feet, frames);
      ASSERT_EQ(FeetFramesText(c, text), static_cast<size_t>(m));
      ASSERT_STREQ(text, expected);
      const int k = std::snprintf(expected, sizeof expected, "%05ld", frames);
      ASSERT_EQ(FrameNumberText(c, text), static_cast<size_t>(k));
      ASSERT_STREQ(text, expected);
    }
  }
}

// Only the mode with its second flag set gives a semicolon. With neither of the last two flags set
// the separator is a colon.
TEST(ComponentText, SeparatorFollowsTheLabels) {
  EXPECT_EQ(TimecodeSeparator(DisplayMode{true, true, false}), ';');
  EXPECT_EQ(TimecodeSeparator(DisplayMode{true, false, true}), ':');
  EXPECT_EQ(TimecodeSeparator(DisplayMode{true, false, false}), ':');
}

TEST(ComponentText, LongestTextOfAnyRecordFitsTheCapacity) {
  // INT32_MIN takes 11 characters with its sign. Four such fields make 44, three separators 47,
  // and the leading sign 48; the final zero comes on top, so kTextCapacity must be at least 49.
  const CK_TimeComponents c =
      Components(true, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN);
  char text[kTextCapacity];
  EXPECT_EQ(TimecodeText(c, ';', true, text), 48u);
}

}  // namespace
