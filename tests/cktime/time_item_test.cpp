// Times as users write them: seconds, ratios, frames, labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core_formats.h"
#include "time_item.h"

namespace cktime {
namespace {

struct ItemCase {
  std::string text;
  CK_Time expected;
};

void ExpectItems(const ItemCase* begin, const ItemCase* end,
                 const Format& format, Role role = Role::kAsFormat) {
  for (const ItemCase* c = begin; c != end; ++c) {
    CK_Time got{};
    const Status status = ParseTimeItem(c->text, format, role, &got);
    ASSERT_TRUE(status.ok()) << c->text << ": " << status.message;
    EXPECT_TRUE(SameTime(got, c->expected))
        << c->text << " gave " << got.value << "/" << got.scale;
  }
}

TEST(TimeItem, SecondsAreExact) {
  const ItemCase cases[] = {
      {"1.5", {3, 2}},
      {"-0.25", {-1, 4}},
      {"3600", {3600, 1}},
      {"0.1", {1, 10}},
      {"1.50", {3, 2}},
      {".5", {1, 2}},
      {"5.", {5, 1}},
      {"+2", {2, 1}},
      {" 7 ", {7, 1}},
      {"0.000000001", {1, 1000000000}},
      {"2147483647", {2147483647, 1}},
      {"1.0000000000000", {1, 1}},
  };
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("30"));
}

TEST(TimeItem, SecondsBeyondTheFieldsAreTheNearestTime) {
  CK_Time got{};
  ASSERT_TRUE(
      ParseTimeItem("0.1234567891", FormatAt("30"), Role::kAsFormat, &got)
          .ok());
  EXPECT_NEAR(static_cast<double>(got.value) / got.scale, 0.1234567891, 1e-12);
}

TEST(TimeItem, RatiosAndFrames) {
  const ItemCase cases[] = {
      {"1001/30000", {1001, 30000}},
      {"-1/2", {-1, 2}},
      {"1/4294967295", {1, 4294967295u}},
      {"120f", {12000, 2997}},  // 120 frames of 100/2997
      {"-3F", {-300, 2997}},
      {"0f", {0, 1}},
  };
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("29.97df"));
}

TEST(TimeItem, LabelsReadUnderTheFormat) {
  const ItemCase cases[] = {
      {"01:00:00;00", {3600, 1}},
      {"00;01;00;02", {180000, 2997}},
      {"-00:00:01:00", {-3000, 2997}},
      {"00.00.01.00", {3000, 2997}},
  };
  ExpectItems(std::begin(cases), std::end(cases), FormatAt("29.97df"));
}

TEST(TimeItem, AmountsIgnoreTheStartTime) {
  const Format format = FormatAt("30", "01:00:00:00");
  const ItemCase asFormat[] = {{"01:00:00:00", {0, 1}},
                               {"1.5", {3, 2}}};  // seconds never shift
  ExpectItems(std::begin(asFormat), std::end(asFormat), format);
  const ItemCase amounts[] = {{"01:00:00:00", {3600, 1}}};
  ExpectItems(std::begin(amounts), std::end(amounts), format, Role::kAmount);
  EXPECT_TRUE(SameTime(format.info.startTime, CK_Time{3600, 1}));
}

TEST(TimeItem, Refused) {
  const Format format = FormatAt("29.97df");
  for (const char* text : {"",
                           "  ",
                           "abc",
                           "1.5.x",
                           "1/0",
                           "2147483648/1",
                           "1/4294967296",
                           "--1",
                           "1e3",
                           "nan",
                           "inf",
                           "0x10",
                           "-",
                           ".",
                           "1.5f",
                           "f",
                           "1/2/3",
                           "00;01;00;00",
                           "99999999999",
                           "2147483648f",
                           "1 2"}) {
    CK_Time got{};
    EXPECT_FALSE(ParseTimeItem(text, format, Role::kAsFormat, &got).ok())
        << '"' << text << '"';
  }
}

}  // namespace
}  // namespace cktime
