// Edit decision lists: lines kept with their ends, events and motion
// effects found, and lists that agree still agreeing once converted.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "edl.h"
#include "edl_commands.h"
#include "rate.h"

namespace cktime {
namespace {

std::string Rejoined(const Edl& edl) {
  std::string text;
  for (const EdlLine& line : edl.lines) {
    text += line.text;
    text += line.end;
  }
  return text;
}

// Every byte is in a line's text or its end, CRLF and LF alike, and a last
// line without an end has none.
TEST(Edl, LinesKeepTheirEnds) {
  const std::string bytes = "TITLE: X\r\nFCM: DROP FRAME\n\r\n* LAST";
  Edl edl;
  ParseEdl(bytes, &edl);
  ASSERT_EQ(edl.lines.size(), 4u);
  EXPECT_EQ(edl.lines[0].text, "TITLE: X");
  EXPECT_EQ(edl.lines[0].end, "\r\n");
  EXPECT_EQ(edl.lines[1].end, "\n");
  EXPECT_EQ(edl.lines[2].text, "");
  EXPECT_EQ(edl.lines[3].end, "");
  EXPECT_EQ(Rejoined(edl), bytes);
  EXPECT_EQ(edl.titleLine, 0u);
  ASSERT_EQ(edl.modes.size(), 1u);
  EXPECT_TRUE(edl.modes[0].dropFrame);
  EXPECT_EQ(edl.modes[0].value, "DROP FRAME");
}

TEST(Edl, EventsTheirFieldsAndTheModeInForce) {
  const std::string bytes =
      "FCM: NON-DROP FRAME\n"
      "001  A001     V     C        10:00:00:00 10:00:05:00 01:00:00:00 "
      "01:00:05:00\n"
      "FCM: drop  frame\n"
      "002  A001     V     C        10:00:05:00 10:00:05:00 01:00:05:00 "
      "01:00:05:00\n"
      "002  B002     AA/V  D    025 20:00:00;00 20:00:03;00 01:00:05;00 "
      "01:00:08;00\n"
      "M2   B002       050.0                20:00:00;00\n";
  Edl edl;
  ParseEdl(bytes, &edl);
  EXPECT_TRUE(edl.problems.empty());
  ASSERT_EQ(edl.events.size(), 3u);
  const EdlEvent& dissolve = edl.events[2];
  EXPECT_EQ(dissolve.number, "002");
  EXPECT_EQ(dissolve.reel, "B002");
  EXPECT_EQ(dissolve.track, "AA/V");
  EXPECT_EQ(dissolve.transition, "D");
  EXPECT_EQ(dissolve.transitionFrames, "025");
  EXPECT_EQ(dissolve.sourceIn.text, "20:00:00;00");
  EXPECT_EQ(dissolve.recordOut.text, "01:00:08;00");
  EXPECT_FALSE(edl.events[0].dropFrame);
  EXPECT_TRUE(dissolve.dropFrame);
  // The M2 line belongs to the line of its event with its reel.
  ASSERT_EQ(edl.motions.size(), 1u);
  EXPECT_EQ(edl.motions[0].event, 2u);
  EXPECT_EQ(dissolve.motion, 0u);
  EXPECT_EQ(edl.events[1].motion, EdlEvent::kNoIndex);
  const Speed& fps = edl.motions[0].fps;
  EXPECT_TRUE(fps.num == 50 * fps.den);
}

TEST(Edl, LinesThatAreNoneOfTheirKind) {
  const struct {
    const char* line;
    const char* kind;
  } cases[] = {
      {"001  A001  V  C  10:00:00:00 10:00:05:00 01:00:00:00", "line"},
      {"001  A001  V  D  10:00:00:00 10:00:05:00 01:00:00:00 01:00:05:00",
       "line"},
      {"001  A001  V  C  030 10:00:00:00 10:00:05:00 01:00:00:00 01:00:05:00",
       "line"},
      {"M2   A001  10:00:00:00", "motion"},
      {"M2   A001  1x 10:00:00:00", "motion"},
      {"FCM: HALF DROP", "fcm"},
  };
  for (const auto& c : cases) {
    Edl edl;
    ParseEdl(c.line, &edl);
    ASSERT_EQ(edl.problems.size(), 1u) << c.line;
    EXPECT_STREQ(edl.problems[0].kind, c.kind) << c.line;
  }
}

// A list past midnight keeps its order.
TEST(Edl, ClockDifferenceIsTheShortWayRound) {
  const int64_t day = 2160000;  // 25 fps
  EXPECT_EQ(ClockDifference(10, 35, day), 25);
  EXPECT_EQ(ClockDifference(35, 10, day), -25);
  EXPECT_EQ(ClockDifference(day - 25, 25, day), 50);
  EXPECT_EQ(ClockDifference(25, day - 25, day), -50);
  EXPECT_EQ(ClockDifference(0, day / 2, day), day / 2);
}

TEST(Edl, TracksOfEachTrackField) {
  const struct {
    const char* field;
    std::vector<std::string> tracks;
  } cases[] = {
      {"V", {"V"}},          {"A", {"A1"}},      {"A2", {"A2"}},
      {"AA", {"A1", "A2"}},  {"B", {"V", "A1"}}, {"AA/V", {"V", "A1", "A2"}},
      {"A2/V", {"V", "A2"}}, {"NONE", {}},       {"A3", {"A3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TracksOf(c.field), c.tracks) << c.field;
}

std::string ReadFile(const std::string& name) {
  std::ifstream file(std::string(CKTIME_EDL_DIR) + "/" + name,
                     std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int RunList(const std::string& action, const std::string& rate,
            const std::string& toRate, const std::string& bytes,
            std::string* out) {
  EdlInvocation invocation;
  invocation.action = action;
  Rate parsed;
  EXPECT_TRUE(ParseRate(rate, &parsed).ok()) << rate;
  invocation.rate = parsed;
  if (!toRate.empty()) {
    EXPECT_TRUE(ParseRate(toRate, &parsed).ok()) << toRate;
    invocation.toRate = parsed;
  }
  Output text;
  Output err;
  const int code = RunEdlText(invocation, bytes, text, err);
  *out = text.Take();
  return code;
}

// A list that checks clean still checks clean at every rate it is converted
// to: cuts as long on both sides, dissolves, motion effects that agree with
// their speed, CRLF lines. Its events and lines stay as many.
TEST(Edl, AListThatAgreesStillAgreesConverted) {
  const struct {
    const char* file;
    const char* rate;
  } lists[] = {
      {"cuts.edl", "25"}, {"dissolve.edl", "25"}, {"crlf.edl", "23.976"}};
  for (const auto& list : lists) {
    const std::string bytes = ReadFile(list.file);
    ASSERT_FALSE(bytes.empty()) << list.file;
    std::string report;
    ASSERT_EQ(RunList("check", list.rate, "", bytes, &report), 0)
        << list.file << "\n"
        << report;
    for (const char* rate :
         {"24", "25", "29.97", "30", "50", "59.94", "23.976", "119.88"}) {
      std::string converted;
      ASSERT_EQ(RunList("convert", list.rate, rate, bytes, &converted), 0)
          << list.file << " to " << rate;
      EXPECT_EQ(RunList("check", rate, "", converted, &report), 0)
          << list.file << " to " << rate << "\n"
          << converted << report;
      Edl before;
      Edl after;
      ParseEdl(bytes, &before);
      ParseEdl(converted, &after);
      EXPECT_EQ(after.events.size(), before.events.size());
      EXPECT_EQ(after.lines.size(), before.lines.size());
    }
  }
}

// Every motion effect that agrees with its speed agrees converted; the one
// that does not is still found.
TEST(Edl, MotionEffectsKeepAgreeingWithTheirSpeeds) {
  const std::string bytes = ReadFile("motion.edl");
  ASSERT_FALSE(bytes.empty());
  for (const char* rate :
       {"24", "25", "29.97", "30", "50", "59.94", "23.976"}) {
    std::string converted;
    ASSERT_EQ(RunList("convert", "25", rate, bytes, &converted), 0) << rate;
    std::string report;
    EXPECT_EQ(RunList("check", rate, "", converted, &report), 1) << rate;
    EXPECT_NE(report.find("event 005"), std::string::npos) << report;
    EXPECT_NE(report.find("1 finding in 5 events"), std::string::npos)
        << rate << "\n"
        << converted << report;
  }
}

}  // namespace
}  // namespace cktime
