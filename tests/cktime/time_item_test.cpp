// Items as users write them: one grammar of seconds, ratios, frames,
// words and labels.
#include <gtest/gtest.h>

#include <string>

#include "core_formats.h"
#include "time_item.h"

namespace cktime {
namespace {

struct ItemCase {
  std::string text;
  Time expected;
};

void ExpectItems(const ItemCase* begin, const ItemCase* end,
                 const Format& format, Role role = Role::kAsFormat) {
  for (const ItemCase* c = begin; c != end; ++c) {
    Time got;
    const Status status = ReadItem(c->text, format, role, &got);
    ASSERT_TRUE(status.ok()) << c->text << ": " << status.message;
    EXPECT_TRUE(Equal(got, c->expected)) << c->text << " gave " << Text(got)
                                         << ", expected " << Text(c->expected);
  }
}

TEST(TimeItem, SecondsTakeAnSAndAreExact) {
  const ItemCase cases[] = {
      {"1.5s", Ratio(3, 2)},
      {"-0.25s", Ratio(-1, 4)},
      {"3600s", Ratio(3600, 1)},
      {"0.1s", Ratio(1, 10)},
      {"1.50s", Ratio(3, 2)},
      {".5s", Ratio(1, 2)},
      {"5.s", Ratio(5, 1)},
      {"+2S", Ratio(2, 1)},
      {" 7s ", Ratio(7, 1)},
      {"0.000000001s", Ratio(1, 1000000000)},
      {"2147483647s", Ratio(2147483647, 1)},
      {"1.0000000000000s", Ratio(1, 1)},
      // Beyond CK_Time's fields, still exact.
      {"0.123456789s", Ratio(123456789, 1000000000)},
      {"99999999999s", Ratio(99999999999, 1)},
  };
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("30"));
}

// Seconds are ticks of 1/10^decimals s, the decimals as written: read as
// written, "1.50s" stands for half a centisecond either side. Exact items
// are not written.
TEST(TimeItem, SecondsAreWrittenTicksOfTheirLastDecimal) {
  const struct {
    std::string text;
    CK_Timestamp ts;
    bool written;
  } cases[] = {
      {"1.50s", {150, {1, 100}}, true},
      {"1.5s", {15, {1, 10}}, true},
      {"-2s", {-2, {1, 1}}, true},
      {".5s", {5, {1, 10}}, true},
      {"1.0000000000000s", {1000000000, {1, 1000000000}}, true},
      {"2/4", {2, {1, 4}}, false},
      {"3f", {3, {1, 30}}, false},
      {"00:00:01:00", {30, {1, 30}}, false},
  };
  const Format format = FormatAt("30");
  for (const auto& c : cases) {
    Time got;
    ASSERT_TRUE(ReadItem(c.text, format, Role::kAsFormat, &got).ok()) << c.text;
    EXPECT_EQ(got.ts.ticks, c.ts.ticks) << c.text;
    EXPECT_EQ(got.ts.base.num, c.ts.base.num) << c.text;
    EXPECT_EQ(got.ts.base.den, c.ts.base.den) << c.text;
    EXPECT_EQ(got.written, c.written) << c.text;
    EXPECT_FALSE(got.ticks) << c.text;
  }
}

// Timebases hold 32-bit terms: seconds to nine decimals, a ratio's scale
// to 4294967295.
TEST(TimeItem, FinerThanATimebaseHoldsIsTooLarge) {
  const Format format = FormatAt("30");
  for (const char* text : {"0.1234567891s", "1/4294967296", "1/10000000000s"}) {
    Time got;
    const Status status = ReadItem(text, format, Role::kAsFormat, &got);
    EXPECT_EQ(status.code, CK_ErrParseTooLarge) << text;
  }
}

// With --ticks a bare integer is ticks of the timebase, read as written;
// everything else reads as before.
TEST(TimeItem, TicksAreBareIntegers) {
  Format format = FormatAt("23.976");
  format.readTicks = CK_Timebase{1, 90000};
  Time got;
  ASSERT_TRUE(ReadItem(" -324324 ", format, Role::kAsFormat, &got).ok());
  EXPECT_EQ(got.ts.ticks, -324324);
  EXPECT_EQ(got.ts.base.den, 90000u);
  EXPECT_TRUE(got.written);
  EXPECT_TRUE(got.ticks);
  ASSERT_TRUE(
      ReadItem("9223372036854775807", format, Role::kAsFormat, &got).ok());
  EXPECT_EQ(got.ts.ticks, INT64_MAX);
  EXPECT_EQ(ReadItem("9223372036854775808", format, Role::kAsFormat, &got).code,
            CK_ErrParseTooLarge);
  ASSERT_TRUE(ReadItem("00:00:01:00", format, Role::kAsFormat, &got).ok());
  EXPECT_FALSE(got.ticks);
  ASSERT_TRUE(ReadItem("1.5s", format, Role::kAsFormat, &got).ok());
  EXPECT_FALSE(got.ticks);
}

TEST(TimeItem, RatiosAndFramesAtTheExactRate) {
  const ItemCase cases[] = {
      {"1001/30000", Ratio(1001, 30000)},
      {"1001/30000s", Ratio(1001, 30000)},
      {"-1/2", Ratio(-1, 2)},
      {"1/4294967295", Ratio(1, 4294967295)},
      {"2147483648/1", Ratio(2147483648, 1)},
      {"120f", Ratio(1001, 250)},  // 120 frames of 1001/30000 s
      {"-3F", Ratio(-1001, 10000)},
      {"0f", Ratio(0, 1)},
      {"2147483648f", Ratio(2147483648 * 1001, 30000)},
  };
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("29.97df"));
}

TEST(TimeItem, LabelsAndBareNumbersReadUnderTheFormat) {
  const ItemCase cases[] = {
      {"01:00:00;00", Ratio(8999991, 2500)},  // frame 107892
      {"00;01;00;02", Ratio(3003, 50)},       // frame 1800
      // A position's label is a 24-hour clock both ways: '-' counts back
      // from midnight, frame 2589408 - 30 of the day.
      {"-00:00:01:00", Ratio(431994563, 5000)},
      {"00.00.01.00", Ratio(1001, 1000)},
      {"12", Ratio(12 * 1001, 30000)},    // read from the right: frame 12
      {"1.05", Ratio(35 * 1001, 30000)},  // one second and five frames
  };
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("29.97df"));
}

// Durations (and the amounts of every format) run on and keep the sign.
TEST(TimeItem, SignedLabelsAreDurations) {
  const ItemCase cases[] = {
      {"-00:00:01:00", Ratio(-1001, 1000)},
      {"-00:00:00;01", Ratio(-1001, 30000)},
      {"24:00:00;00", Ratio(int64_t{2589408} * 1001, 30000)},
  };
  ExpectItems(std::begin(cases), std::end(cases),
              FormatAt("29.97df", "", true));
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("29.97df"),
              Role::kAmount);
}

TEST(TimeItem, WordsReadUnderTheFormatsTimecode) {
  const ItemCase cases[] = {
      {"0x01000000", Ratio(1, 25)},  // frames units: frame 1
      {"0x00000001", Ratio(3600, 1)},
      {"0X00000100", Ratio(60, 1)},
  };
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("25"));
}

TEST(TimeItem, AmountsIgnoreTheStartTime) {
  const Format format = FormatAt("30", "01:00:00:00");
  const ItemCase asFormat[] = {{"01:00:00:00", Ratio(0, 1)},
                               {"1.5s", Ratio(3, 2)}};  // never shift
  ExpectItems(std::begin(asFormat), std::end(asFormat), format);
  const ItemCase amounts[] = {{"01:00:00:00", Ratio(3600, 1)}};
  ExpectItems(std::begin(amounts), std::end(amounts), format, Role::kAmount);
  EXPECT_TRUE(Equal(format.startTime, Ratio(3600, 1)));
}

TEST(TimeItem, Refused) {
  const Format format = FormatAt("29.97df");
  for (const char* text : {"",
                           "  ",
                           "abc",
                           "1.5.x",
                           "1/0",
                           "--1",
                           "1e3",
                           "nan",
                           "inf",
                           "0x10",
                           "-",
                           ".",
                           "1.5f",
                           "f",
                           "s",
                           "1.5.5s",
                           "1/2/3",
                           "00;01;00;00",
                           "99999999999",
                           "600",
                           "9223372036854775808f",
                           "1 2",
                           "bogus",
                           "0x0000000G",
                           "1/-2",
                           "12ss"}) {
    Time got;
    EXPECT_FALSE(ReadItem(text, format, Role::kAsFormat, &got).ok())
        << '"' << text << '"';
  }
}

// A bare number is a label: where it cannot be one, the message says how
// to write seconds and frames.
TEST(TimeItem, ABareNumberThatIsNoLabelSaysWhatToWrite) {
  Time got;
  const Status status = ReadItem("600", FormatAt("25"), Role::kAsFormat, &got);
  EXPECT_EQ(status.code, CK_ErrParseMalformed);
  EXPECT_NE(status.message.find("600s for seconds"), std::string::npos)
      << status.message;
}

}  // namespace
}  // namespace cktime
