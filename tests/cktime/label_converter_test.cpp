// Labels converted frame to frame must give exactly what the general route
// gives (the item read as an exact time, that time shown), and must leave
// every other item, and every failure, to it; the block route (LabelBlock)
// must give, row by row, what the single converter gives, and a run over
// lines in blocks must write what a run line by line writes, byte for
// byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CK_Timecode.h"
#include "commands.h"
#include "label_converter.h"
#include "runner.h"
#include "show.h"
#include "text.h"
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

// Runs the block route over items and compares each row with Convert:
// the same text where the block gives one, an empty result where Convert
// refuses the item. The block leaves to Convert only labels too long for
// its cells. Returns how many rows the block took.
size_t ExpectBlockSameAsConvert(const LabelConverter& converter,
                                const std::vector<std::string>& items) {
  LabelBlock block(converter);
  const std::vector<std::string_view> views(items.begin(), items.end());
  std::vector<std::string_view> results(items.size(), "unset");
  block.Convert(views.data(), views.size(), results.data());
  size_t taken = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    Output out;
    const bool converted = converter.Convert(items[i], out);
    const std::string text = out.Take();
    const bool left = results[i].empty() && converted &&
                      (Trim(items[i]).size() > LabelBlock::kCell ||
                       text.size() >= LabelBlock::kTextCell);
    EXPECT_EQ(std::string(results[i]), converted && !left ? text : "")
        << "row " << i << ": \"" << items[i] << "\"";
    taken += results[i].empty() ? 0u : 1u;
  }
  return taken;
}

// Items that stretch the block's cells: labels past a cell of source text
// (16 bytes) once trimmed, or only before trimming; white space and
// carriage returns around them; NULs; targets longer than most.
const char* const kBlockItems[] = {
    "   01:00:00;00   ",    // 17 bytes, 11 once trimmed
    "\t\r01:00:00;00\r\r",  //
    "0000000001:00:00;00",  // 19 bytes, a label
    "+000000001:00:00:00",  //
    "01:00:00;0",           //
    "1:00:00:00",           //
    "9999999:00:00:00",     // 16 bytes: the cell's width
    "99999999:00:00:00",    // 17 bytes
    "-9999999:00:00:00",    //
    "01:00:00;00\r",        //
    "01:00:00;00 x",        //
};

// The block items, and items with a NUL inside or past every cell.
std::vector<std::string> BlockItems() {
  std::vector<std::string> items(std::begin(kBlockItems),
                                 std::end(kBlockItems));
  items.emplace_back("01:00:00\0;00", 12);
  items.emplace_back("\0", 1);
  items.emplace_back(100, '1');
  return items;
}

TEST(LabelBlock, GivesWhatConvertGivesRowByRow) {
  std::vector<std::string> items(std::begin(kItems), std::end(kItems));
  const std::vector<std::string> more = BlockItems();
  items.insert(items.end(), more.begin(), more.end());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.from.rate + " -> " + c.to.rate);
    const Conversion conversion = Resolved(c.from, c.to, c.rounding);
    const std::optional<LabelConverter> converter =
        LabelConverter::For(conversion.from, conversion.to);
    ASSERT_TRUE(converter.has_value());
    EXPECT_GE(ExpectBlockSameAsConvert(*converter, items), 5u);
    // Blocks past one round of the arrays, each item in every place of
    // it, bad rows between good ones: a row a call refuses keeps no
    // result of the row before it (or of the round before).
    std::vector<std::string> many;
    std::mt19937 random(7);
    while (many.size() < 3 * LabelBlock::kRows + 5) {
      many.push_back(items[random() % items.size()]);
    }
    ExpectBlockSameAsConvert(*converter, many);
    // One row, and none.
    ExpectBlockSameAsConvert(*converter, {"00:00:10;00"});
    ExpectBlockSameAsConvert(*converter, {});
  }
}

// Every 61st frame of a day and negative frames, in blocks, under every
// rounding the tool gives: the frames the block maps through the frame
// timebase must be those CK_FrameToFrame gives.
TEST(LabelBlock, AgreesOnTheFramesOfADayUnderEveryRounding) {
  const Rounding roundings[] = {Rounding::kFormat,       Rounding::kDown,
                                Rounding::kNearest,      Rounding::kUp,
                                Rounding::kAwayFromZero, Rounding::kTowardZero};
  const Case sides[] = {
      {{"29.97"}, {"25"}, Rounding::kFormat},
      {{"59.94"}, {"23.976"}, Rounding::kFormat},
      {{"25", true}, {"29.97", true}, Rounding::kFormat},
      {{"23.976", true}, {"1000", true, true}, Rounding::kFormat},
      {{"119.88", true}, {"7/3", true}, Rounding::kFormat},
  };
  for (const Case& side : sides) {
    for (const Rounding rounding : roundings) {
      SCOPED_TRACE(side.from.rate + " -> " + side.to.rate + ", rounding " +
                   std::to_string(static_cast<int>(rounding)));
      const Conversion conversion = Resolved(side.from, side.to, rounding);
      const std::optional<LabelConverter> converter =
          LabelConverter::For(conversion.from, conversion.to);
      ASSERT_TRUE(converter.has_value());
      std::vector<std::string> items;
      for (int64_t frame = -1000; frame < conversion.from.labels.framesPerDay;
           frame += 61) {
        char text[CK_kTimecodeTextMax];
        size_t length = 0;
        if (CK_TimecodeText(&conversion.from.labels, frame, text, sizeof text,
                            &length) == CK_ErrNone) {
          items.emplace_back(text, length);
        }
      }
      EXPECT_EQ(ExpectBlockSameAsConvert(*converter, items), items.size());
    }
  }
}

// What a run of convert writes for input, and its exit code. blocks: with
// the block route. chunk 0: the input is read from a file, and standard
// output and standard error go into one file, as "2>&1" gathers them, so
// that their order counts too. Else the input comes through a pipe in
// writes of 1 to chunk bytes, so that lines arrive cut anywhere; the tool
// then writes its output whenever it waits for input, at moments that
// depend on the writer, so the two streams are kept apart.
struct Written {
  std::string out;
  std::string err;  // empty when they went together
  int code = 0;
};

std::string ReadBack(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[1 << 16];
  for (size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, n);
  }
  std::fclose(file);
  return text;
}

Written RunConvertOn(const std::string& input, const Conversion& c, bool blocks,
                     size_t chunk, uint32_t seed) {
  int fds[2] = {-1, -1};
  std::thread writer;
  std::FILE* file = nullptr;
  if (chunk == 0) {
    file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(input.data(), 1, input.size(), file), input.size());
    EXPECT_EQ(std::fflush(file), 0);
    std::rewind(file);
  } else {
    EXPECT_EQ(pipe(fds), 0);
    writer = std::thread([&input, chunk, seed, fd = fds[1]] {
      std::mt19937 random(seed);
      for (size_t at = 0; at < input.size();) {
        const size_t n = std::min(input.size() - at, 1 + random() % chunk);
        const ssize_t done = write(fd, input.data() + at, n);
        if (done <= 0) break;
        at += static_cast<size_t>(done);
      }
      close(fd);
    });
  }
  std::FILE* outFile = std::tmpfile();
  std::FILE* errFile = chunk == 0 ? outFile : std::tmpfile();
  EXPECT_NE(outFile, nullptr);
  EXPECT_NE(errFile, nullptr);
  Written written;
  {
    Output out(outFile);
    Output err(errFile);
    ConvertRoutes routes = ConvertRoutesFor(c.from, c.to, OutputStyle{});
    EXPECT_TRUE(static_cast<bool>(routes.block));
    RunOptions options;
    options.input = chunk == 0 ? fileno(file) : fds[0];
    if (blocks) options.block = routes.block;
    written.code = RunItems({}, routes.item, options, out, err);
  }
  if (writer.joinable()) writer.join();
  if (chunk != 0) close(fds[0]);
  if (file != nullptr) std::fclose(file);
  if (errFile != outFile) written.err = ReadBack(errFile);
  written.out = ReadBack(outFile);
  return written;
}

// Where two texts first differ.
size_t Mismatch(const std::string& a, const std::string& b) {
  return static_cast<size_t>(
      std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// Input of many kinds of line: labels the block takes, labels it leaves
// (too long for its cell, refused, skipped by drop-frame), other items,
// blank lines, CRLF lines, lines past the limit of one line (after a CRLF
// line and after a plain one), and no line feed at the end.
std::string MixedInput(uint32_t seed, size_t lines) {
  std::vector<std::string> kinds(std::begin(kItems), std::end(kItems));
  const std::vector<std::string> more = BlockItems();
  kinds.insert(kinds.end(), more.begin(), more.end());
  std::mt19937 random(seed);
  std::string input = "\xEF\xBB\xBF";  // a byte-order mark
  for (size_t i = 0; i < lines; ++i) {
    const auto pick = static_cast<uint32_t>(random() % 1000);
    if (pick < 600) {
      // A label of a day, or one drop-frame skips.
      char text[CK_kTimecodeTextMax];
      const auto field = [&random](uint32_t count) {
        return static_cast<unsigned>(random() % count);
      };
      const unsigned hours = field(24);
      const unsigned minutes = field(60);
      const unsigned seconds = field(60);
      snprintf(text, sizeof text, "%02u:%02u:%02u;%02u", hours, minutes,
               seconds, field(30));
      input += text;
    } else if (pick < 950) {
      input += kinds[random() % kinds.size()];
    } else if (pick < 970) {
      input += std::string(random() % 3, ' ');  // blank
    } else if (pick < 975) {
      input += std::string(kMaxLine + 1 + random() % 100, '1');
    }
    if (random() % 4 == 0) input += '\r';
    input += '\n';
  }
  input += "00:00:01;00";
  return input;
}

TEST(LabelBlock, RunInBlocksWritesWhatARunLineByLineWrites) {
  const Case cases[] = {
      {{"29.97"}, {"25"}, Rounding::kFormat},
      {{"29.97", true}, {"25", true, true}, Rounding::kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.rate + " -> " + c.to.rate);
    const Conversion conversion = Resolved(c.from, c.to, c.rounding);
    for (const uint32_t seed : {1u, 2u}) {
      const std::string input = MixedInput(seed, 3000);
      for (const size_t chunk : {size_t{0}, size_t{7}, size_t{4096}}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        const Written lines = RunConvertOn(input, conversion, false, chunk, 0);
        EXPECT_EQ(lines.code, kExitBadInput);
        EXPECT_NE((lines.out + lines.err).find("cktime: line "),
                  std::string::npos);
        const Written blocks =
            RunConvertOn(input, conversion, true, chunk, seed);
        EXPECT_EQ(blocks.code, lines.code);
        EXPECT_TRUE(blocks.out == lines.out) << "the outputs differ from byte "
                                             << Mismatch(blocks.out, lines.out);
        EXPECT_TRUE(blocks.err == lines.err) << "the messages differ from byte "
                                             << Mismatch(blocks.err, lines.err);
      }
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
