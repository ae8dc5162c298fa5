// The tables of CK_Names.h through the loaded CK shared library: each
// names exactly what the headers declare in its family, and each name
// means what the library does with it (a rate's name reads as that rate,
// a rounding's name rounds so, a flag is accepted as that option).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CK.h"
#include "CK_FeetFrames.h"
#include "CK_Names.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "CK_Timestamp.h"

namespace {

template <typename Record>
std::vector<Record> Records(const Record* (*table)(size_t*)) {
  size_t count = 0;
  const Record* first = table(&count);
  return {first, first + count};
}

// --- The tables as records ---------------------------------------------------

template <typename Record>
void ExpectWellFormed(const char* family, const Record* (*table)(size_t*)) {
  SCOPED_TRACE(family);
  size_t count = 0;
  const Record* first = table(&count);
  ASSERT_NE(first, nullptr);
  ASSERT_GT(count, 0u);
  EXPECT_EQ(table(nullptr), first);  // the same static table, count or not
  for (size_t i = 0; i < count; ++i) {
    ASSERT_NE(first[i].cName, nullptr) << i;
    ASSERT_NE(first[i].name, nullptr) << i;
    EXPECT_STRNE(first[i].name, "") << first[i].cName;
  }
  EXPECT_EQ(first[count].cName, nullptr);  // the record that ends it
  EXPECT_EQ(first[count].name, nullptr);
}

TEST(Names, EveryTableEndsWithANullRecordAfterItsCount) {
  ExpectWellFormed("codes", CK_ResultCodeTable);
  ExpectWellFormed("timecode flags", CK_TimecodeFlagTable);
  ExpectWellFormed("word flags", CK_WordFlagTable);
  ExpectWellFormed("roundings", CK_FrameRoundingTable);
  ExpectWellFormed("rates", CK_RateTable);
  ExpectWellFormed("gauges", CK_GaugeTable);
  ExpectWellFormed("timebases", CK_TimebaseTable);
  ExpectWellFormed("constants", CK_ConstantTable);
  size_t count = 0;
  const CK_NamedCode* codes = CK_ResultCodeTable(&count);
  EXPECT_EQ(codes[count].code, 0);
  EXPECT_EQ(codes[count].message, nullptr);
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(codes[i].reserved, 0);
}

// --- The tables against the headers ---------------------------------------

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text with its /* */ and // comments blanked.
std::string Code(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i + 1 < out.size();) {
    if (out.compare(i, 2, "/*") == 0) {
      const size_t end = out.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i) out[i] = ' ';
    } else if (out.compare(i, 2, "//") == 0) {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

// The public headers the tables describe: every header of include/ but
// CK_Names.h itself, and the ratio services' FR.h, whose codes CK passes
// on.
std::vector<std::filesystem::path> Headers() {
  const std::filesystem::path source(CK_SOURCE_DIR);
  std::vector<std::filesystem::path> headers;
  for (const auto& entry :
       std::filesystem::directory_iterator(source / "include")) {
    if (entry.path().extension() == ".h" &&
        entry.path().filename() != "CK_Names.h") {
      headers.push_back(entry.path());
    }
  }
  headers.push_back(source / "platform/fr/include/FR.h");
  return headers;
}

// Every name the headers declare that matches one of the patterns (the
// first group is the name).
std::set<std::string> Declared(const std::vector<std::string>& patterns) {
  std::set<std::string> names;
  for (const auto& header : Headers()) {
    const std::string code = Code(Read(header));
    EXPECT_FALSE(code.empty()) << header;
    for (const std::string& pattern : patterns) {
      const std::regex re(pattern);
      for (auto m = std::sregex_iterator(code.begin(), code.end(), re);
           m != std::sregex_iterator(); ++m) {
        names.insert((*m)[1]);
      }
    }
  }
  return names;
}

template <typename Record>
std::set<std::string> Listed(const Record* (*table)(size_t*)) {
  std::set<std::string> names;
  for (const Record& r : Records(table)) names.insert(r.cName);
  return names;
}

// An enumerator "NAME =" (not "=="), or a macro "#define NAME".
std::string Enumerator(const std::string& prefix) {
  return "\\b(" + prefix + "[A-Za-z0-9_]+)\\s*=(?!=)";
}
std::string Macro(const std::string& prefix) {
  return "#\\s*define\\s+(" + prefix + "[A-Za-z0-9_]+)\\b";
}

void ExpectSame(const std::set<std::string>& declared,
                const std::set<std::string>& listed) {
  ASSERT_FALSE(declared.empty());
  for (const std::string& name : declared) {
    EXPECT_EQ(listed.count(name), 1u)
        << name << " is declared in a header but not listed in CK_Names.h";
  }
  for (const std::string& name : listed) {
    EXPECT_EQ(declared.count(name), 1u)
        << name << " is listed in CK_Names.h but no header declares it";
  }
}

TEST(Names, TheTablesHoldEveryNameTheHeadersDeclareAndNoOther) {
  // Each code once: FR.h's FR_ErrNone is CK_ErrNone.
  static_assert(static_cast<int>(FR_ErrNone) == static_cast<int>(CK_ErrNone),
                "one success code");
  std::set<std::string> codes =
      Declared({Enumerator("CK_Err"), Enumerator("FR_Err")});
  EXPECT_EQ(codes.erase("FR_ErrNone"), 1u);
  ExpectSame(codes, Listed(CK_ResultCodeTable));
  ExpectSame(Declared({Enumerator("CK_Timecode_")}),
             Listed(CK_TimecodeFlagTable));
  ExpectSame(Declared({Enumerator("CK_Word_")}), Listed(CK_WordFlagTable));
  ExpectSame(Declared({Enumerator("CK_FrameRound_")}),
             Listed(CK_FrameRoundingTable));
  ExpectSame(Declared({Macro("CK_RATE_")}), Listed(CK_RateTable));
  ExpectSame(Declared({Macro("CK_GAUGE_")}), Listed(CK_GaugeTable));
  ExpectSame(Declared({Macro("CK_TIMEBASE_")}), Listed(CK_TimebaseTable));
  ExpectSame(Declared({Enumerator("CK_k"), Macro("CK_k")}),
             Listed(CK_ConstantTable));
}

// --- Each name means what the library does -----------------------------------

TEST(Names, ARatesNameReadsAsThatRate) {
  for (const CK_NamedRatio& entry : Records(CK_RateTable)) {
    SCOPED_TRACE(entry.cName);
    const std::string name = entry.name;
    CK_Rate rate = {0, 0};
    uint32_t flags = 99;
    ASSERT_EQ(CK_RateParse(name.data(), name.size(), &rate, &flags, nullptr),
              CK_ErrNone);
    EXPECT_EQ(rate.num, entry.num);
    EXPECT_EQ(rate.den, entry.den);
    EXPECT_EQ(flags, 0u);
    CK_Rate made = {0, 0};  // already in lowest terms
    ASSERT_EQ(CK_RateMake(entry.num, entry.den, &made), CK_ErrNone);
    EXPECT_EQ(made.num, entry.num);
    EXPECT_EQ(made.den, entry.den);
  }
}

TEST(Names, AGaugesNameReadsAsThatGauge) {
  for (const CK_NamedRatio& entry : Records(CK_GaugeTable)) {
    SCOPED_TRACE(entry.cName);
    const std::string name = entry.name;
    CK_Gauge gauge = {0, 0};
    ASSERT_EQ(CK_GaugeParse(name.data(), name.size(), &gauge, nullptr),
              CK_ErrNone);
    EXPECT_EQ(gauge.num, entry.num);
    EXPECT_EQ(gauge.den, entry.den);
    CK_Gauge made = {0, 0};
    ASSERT_EQ(CK_GaugeMake(entry.num, entry.den, &made), CK_ErrNone);
    EXPECT_EQ(made.num, entry.num);
    EXPECT_EQ(made.den, entry.den);
  }
}

// A timebase's name is its text both ways, and the list ends with the
// frame timebases of the named rates, in their order.
TEST(Names, ATimebasesNameIsItsText) {
  std::vector<std::string> frameBases;
  for (const CK_NamedRatio& entry : Records(CK_TimebaseTable)) {
    SCOPED_TRACE(entry.cName);
    const std::string name = entry.name;
    CK_Timebase base = {0, 0};
    ASSERT_EQ(CK_TimebaseParse(name.data(), name.size(), &base, nullptr),
              CK_ErrNone);
    EXPECT_EQ(base.num, entry.num);
    EXPECT_EQ(base.den, entry.den);
    char text[CK_kTimebaseTextMax];
    ASSERT_EQ(CK_TimebaseText(&base, text, sizeof text, nullptr), CK_ErrNone);
    EXPECT_EQ(name, text);
    CK_Timebase made = {0, 0};  // already in lowest terms
    ASSERT_EQ(CK_TimebaseMake(entry.num, entry.den, &made), CK_ErrNone);
    EXPECT_EQ(made.num, entry.num);
    EXPECT_EQ(made.den, entry.den);
    frameBases.push_back(name);
  }
  std::vector<std::string> rateBases;
  for (const CK_NamedRatio& entry : Records(CK_RateTable)) {
    const CK_Rate rate = {entry.num, entry.den};
    CK_Timebase base = {0, 0};
    ASSERT_EQ(CK_TimebaseFromRate(&rate, &base), CK_ErrNone);
    char text[CK_kTimebaseTextMax];
    ASSERT_EQ(CK_TimebaseText(&base, text, sizeof text, nullptr), CK_ErrNone);
    rateBases.push_back(text);
  }
  ASSERT_LT(rateBases.size(), frameBases.size());
  frameBases.erase(
      frameBases.begin(),
      frameBases.end() - static_cast<std::ptrdiff_t>(rateBases.size()));
  EXPECT_EQ(frameBases, rateBases);
}

// The frames of 1/3 s, 1/2 s and -1/2 s at one frame a second under each
// rounding tell the five apart.
TEST(Names, ARoundingsNameRoundsSo) {
  const std::map<std::string, std::vector<int64_t>> expected = {
      {"floor", {0, 0, -1}},
      {"ceil", {1, 1, 0}},
      {"nearest", {0, 1, -1}},
      {"away-from-zero", {1, 1, -1}},
      {"toward-zero", {0, 0, 0}},
      // No frame start lies within half a tick of these, so each names the
      // frame that contains it, as floor does.
      {"as-written", {0, 0, -1}},
  };
  const CK_Rate one = {1, 1};
  const CK_Time times[] = {{1, 3}, {1, 2}, {-1, 2}};
  const std::vector<CK_NamedValue> roundings = Records(CK_FrameRoundingTable);
  EXPECT_EQ(roundings.size(), expected.size());
  for (const CK_NamedValue& entry : roundings) {
    SCOPED_TRACE(entry.cName);
    ASSERT_EQ(expected.count(entry.name), 1u) << entry.name;
    const auto rounding = static_cast<int32_t>(entry.value);
    std::vector<int64_t> frames;
    for (const CK_Time& time : times) {
      int64_t frame = 99;
      if (rounding == CK_FrameRound_AsWritten) {
        // A time is exact, so only a timestamp is read as written.
        EXPECT_EQ(CK_TimeToFrame(&one, &time, rounding, &frame),
                  CK_ErrBadRounding);
        const CK_Timestamp ticks = {time.value, {1, time.scale}};
        EXPECT_EQ(CK_TimestampToFrame(&ticks, &one, rounding, &frame),
                  CK_ErrNone);
      } else {
        EXPECT_EQ(CK_TimeToFrame(&one, &time, rounding, &frame), CK_ErrNone);
      }
      frames.push_back(frame);
    }
    EXPECT_EQ(frames, expected.at(entry.name));
  }
  int64_t frame = 0;
  EXPECT_EQ(CK_TimeToFrame(&one, &times[0],
                           static_cast<int32_t>(roundings.size()), &frame),
            CK_ErrBadRounding);
}

TEST(Names, ATimecodeFlagIsAnOptionOfTheFormat) {
  const CK_Rate rate = CK_RATE_29_97;  // every option applies
  for (const CK_NamedValue& entry : Records(CK_TimecodeFlagTable)) {
    SCOPED_TRACE(entry.cName);
    const auto bits = static_cast<uint32_t>(entry.value);
    CK_TimecodeFormat format;
    ASSERT_EQ(CK_TimecodeFormatInit(&format, &rate, bits), CK_ErrNone);
    EXPECT_EQ(format.flags & bits, bits);
  }
  CK_TimecodeFormat format;
  EXPECT_EQ(CK_TimecodeFormatInit(&format, &rate, CK_kTimecodeFlagsKnown + 1),
            CK_ErrBadFlags);
}

TEST(Names, AWordFlagTravelsInTheWord) {
  const CK_Rate rate = CK_RATE_25;  // a field mark, and all three groups
  CK_TimecodeFormat format;
  ASSERT_EQ(CK_TimecodeFormatInit(&format, &rate, 0), CK_ErrNone);
  for (const CK_NamedValue& entry : Records(CK_WordFlagTable)) {
    SCOPED_TRACE(entry.cName);
    const auto bits = static_cast<uint32_t>(entry.value);
    uint32_t word = 0;
    ASSERT_EQ(CK_TimecodeWordPack(&format, 1, bits, &word), CK_ErrNone);
    uint32_t flags = 0;
    ASSERT_EQ(CK_TimecodeWordUnpack(&format, word, nullptr, nullptr, &flags),
              CK_ErrNone);
    EXPECT_EQ(flags, bits);
  }
  uint32_t word = 0;
  EXPECT_EQ(CK_TimecodeWordPack(&format, 1, CK_kWordFlagsKnown + 1, &word),
            CK_ErrBadFlags);
}

// The limits among the constants are where the library draws its lines.
TEST(Names, TheLimitsAreTheLibrarys) {
  std::map<std::string, int64_t> constants;
  for (const CK_NamedValue& entry : Records(CK_ConstantTable)) {
    constants[entry.name] = entry.value;
  }
  CK_Rate rate;
  EXPECT_EQ(CK_RateMake(constants.at("RateMax"), 1, &rate), CK_ErrNone);
  EXPECT_EQ(CK_RateMake(constants.at("RateMax") + 1, 1, &rate), CK_ErrBadRate);
  EXPECT_EQ(CK_RateMake(constants.at("RateMin"), 1, &rate), CK_ErrNone);
  EXPECT_EQ(CK_RateMake(constants.at("RateMin"), 2, &rate), CK_ErrBadRate);
  CK_Gauge gauge;
  EXPECT_EQ(CK_GaugeMake(constants.at("GaugeMax"), 1, &gauge), CK_ErrNone);
  EXPECT_EQ(CK_GaugeMake(constants.at("GaugeMax") + 1, 1, &gauge),
            CK_ErrBadGauge);
  EXPECT_EQ(constants.at("TimecodeFrameMax"), INT64_MAX);
  EXPECT_EQ(constants.at("InvalidValue"), INT32_MIN);
}

}  // namespace
