// Labels converted frame to frame must give exactly what the general route
// gives (the item read as an exact time, that time shown), and must leave
// every other item, and every failure, to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CK_Timecode.h"
#include "label_converter.h"
#include "show.h"
#include "time_item.h"

namespace cktime {
namespace {

struct Side {
  Side(const char* rate_, bool duration_ = false, bool oneDigitHours_ = false,
       const char* startTime_ = "")
      : rate(rate_),
        duration(duration_),
        oneDigitHours(oneDigitHours_),
        startTime(startTime_) {}

  std::string rate;
  bool duration;
  bool oneDigitHours;
  std::string startTime;
};

FormatOptions OptionsOf(const Side& side) {
  FormatOptions options;
  Rate rate;
  EXPECT_TRUE(ParseRate(side.rate, &rate).ok()) << side.rate;
  options.rate = rate;
  if (side.duration) options.duration = true;
  if (side.oneDigitHours) options.oneDigitHours = true;
  if (!side.startTime.empty()) options.startTime = side.startTime;
  return options;
}

// The two formats of a conversion, the target inheriting as convert's.
struct Conversion {
  Format from;
  Format to;
};

Conversion Resolved(const Side& source, const Side& target, Rounding rounding) {
  const FormatOptions from = OptionsOf(source);
  Conversion c;
  EXPECT_TRUE(Resolve(from, rounding, &c.from).ok()) << source.rate;
  EXPECT_TRUE(Resolve(Inherit(OptionsOf(target), from), rounding, &c.to).ok())
      << target.rate;
  return c;
}

// The general route's text, or "" for a failure.
std::string General(const std::string& item, const Conversion& c) {
  Time time;
  ShownTime shown;
  if (!ReadItem(item, c.from, Role::kAsFormat, &time).ok() ||
      !ShowTime(time, c.to, &shown).ok()) {
    return "";
  }
  return std::string(shown.view());
}

// Converts item both ways and compares; returns whether the converter
// took it.
bool ExpectSameAsGeneral(const LabelConverter& converter,
                         const std::string& item, const Conversion& c) {
  Output out;
  const bool taken = converter.Convert(item, out);
  const std::string text = out.Take();
  const std::string expected = General(item, c);
  if (taken) {
    EXPECT_EQ(text, expected) << "\"" << item << "\"";
  } else {
    EXPECT_EQ(text, "") << "\"" << item << "\" wrote on refusing";
  }
  return taken;
}

struct Case {
  Side from;
  Side to;
  Rounding rounding;
};

const Case kCases[] = {
    {{"29.97"}, {"25"}, Rounding::kNearest},
    {{"29.97"}, {"25"}, Rounding::kDown},
    {{"29.97"}, {"25"}, Rounding::kUp},
    {{"25"}, {"29.97"}, Rounding::kNearest},
    {{"23.976"}, {"24"}, Rounding::kNearest},
    {{"24"}, {"23.976"}, Rounding::kFormat},
    {{"59.94df"}, {"29.97ndf"}, Rounding::kNearest},
    {{"30"}, {"119.88"}, Rounding::kUp},
    {{"119.88"}, {"1"}, Rounding::kNearest},
    {{"1000"}, {"23.976"}, Rounding::kDown},
    {{"29.97", true}, {"25", true}, Rounding::kNearest},
    {{"29.97", true}, {"25", true}, Rounding::kFormat},
    {{"25", true}, {"24"}, Rounding::kNearest},
    {{"29.97"}, {"25", false, true}, Rounding::kNearest},
    // A start time on a side of durations shifts nothing.
    {{"25", true, false, "01:00:00:00"}, {"30", true}, Rounding::kNearest},
};

const char* const kItems[] = {
    // Labels the converter takes.
    "01:00:00;00", "00:00:00;00", "23:59:59;29", "00:10:00;00", "12", "1.05",
    "-00:00:00:01", "-01:00:00:00", "+02:00:00:00", " 01:02:03:04\r",
    "00,00,01,00", "47:59:59:00", "1000:00:00:00",
    // Labels only a format refuses: a skipped drop-frame label, hours past
    // a day for positions, fields out of range, digits past 64 bits.
    "00:01:00;00", "24:00:00:00", "00:60:00:00", "00:00:00:99",
    "99999999999999999999:00:00:00",
    // Other kinds, which the converter leaves to the general route.
    "0x00000001", "1001/30000", "12f", "1.5s", "bogus", "", "   ", "1:2:3:4:5",
    "--1", "01:00:00:00f"};

TEST(LabelConverter, GivesTheGeneralRoutesTextOrLeavesTheItemToIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.from.rate + " -> " + c.to.rate);
    const Conversion conversion = Resolved(c.from, c.to, c.rounding);
    const std::optional<LabelConverter> converter =
        LabelConverter::For(conversion.from, conversion.to);
    ASSERT_TRUE(converter.has_value());
    int taken = 0;
    for (const char* item : kItems) {
      taken += ExpectSameAsGeneral(*converter, item, conversion) ? 1 : 0;
    }
    EXPECT_GE(taken, 5) << "the converter took too few labels";
  }
}

// Every 61st frame of a day as the source writes it, and negative frames.
TEST(LabelConverter, AgreesOnTheFramesOfADay) {
  const Case cases[] = {
      {{"29.97"}, {"25"}, Rounding::kNearest},
      {{"59.94"}, {"23.976"}, Rounding::kDown},
      {{"25", true}, {"29.97", true}, Rounding::kFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.rate + " -> " + c.to.rate);
    const Conversion conversion = Resolved(c.from, c.to, c.rounding);
    const std::optional<LabelConverter> converter =
        LabelConverter::For(conversion.from, conversion.to);
    ASSERT_TRUE(converter.has_value());
    for (int64_t frame = -1000; frame < conversion.from.labels.framesPerDay;
         frame += 61) {
      char text[CK_kTimecodeTextMax];
      size_t length = 0;
      ASSERT_EQ(CK_TimecodeText(&conversion.from.labels, frame, text,
                                sizeof text, &length),
                CK_ErrNone);
      ASSERT_TRUE(ExpectSameAsGeneral(*converter, std::string(text, length),
                                      conversion))
          << text;
    }
  }
}

TEST(LabelConverter, NotForStartTimesOfPositionsOrOtherDisplays) {
  const Conversion shifted =
      Resolved({"25", false, false, "01:00:00:00"}, {"30"}, Rounding::kNearest);
  EXPECT_FALSE(LabelConverter::For(shifted.from, shifted.to).has_value());
  const Conversion target =
      Resolved({"25"}, {"30", false, false, "00:00:01:00"}, Rounding::kNearest);
  EXPECT_FALSE(LabelConverter::For(target.from, target.to).has_value());

  Conversion frames = Resolved({"25"}, {"30"}, Rounding::kNearest);
  frames.to.display = Display::kFrameNumbers;
  EXPECT_FALSE(LabelConverter::For(frames.from, frames.to).has_value());
  frames.to.display = Display::kTimecode;
  frames.from.display = Display::kWord;
  EXPECT_FALSE(LabelConverter::For(frames.from, frames.to).has_value());
}

}  // namespace
}  // namespace cktime
