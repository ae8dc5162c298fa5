// The array calls against the single calls they stand for: every frame of a
// day at the named rates both ways, texts made to be wrong in every way
// the reader tells apart, and ticks at the ends of the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

namespace {

struct Mode {
  const char* name;
  CK_Rate rate;
  uint32_t flags;
};

std::vector<Mode> Modes() {
  return {
      {"29_97DF", CK_RATE_29_97, CK_Timecode_AllowNegative},
      {"29_97NDF_run", CK_RATE_29_97,
       CK_Timecode_NonDrop | CK_Timecode_Duration},
      {"25", CK_RATE_25, CK_Timecode_AllowNegative},
      {"23_976", CK_RATE_23_976, 0},
      {"59_94DF_semicolons", CK_RATE_59_94, CK_Timecode_AllSemicolons},
      {"119_88DF", CK_RATE_119_88, CK_Timecode_Duration},
      {"120", CK_RATE_120, 0},
  };
}

CK_TimecodeFormat Format(const Mode& m) {
  CK_TimecodeFormat f{};
  EXPECT_EQ(CK_TimecodeFormatInit(&f, &m.rate, m.flags), CK_ErrNone);
  return f;
}

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

class Arrays : public ::testing::TestWithParam<Mode> {};

// Frames of a day, and a few on either side, in cells of every width from
// too small to roomy, against CK_TimecodeText; the cells read back as
// CK_TimecodeParse reads them.
TEST_P(Arrays, EveryFrameOfADayBothWays) {
  const CK_TimecodeFormat f = Format(GetParam());
  std::vector<int64_t> day;
  for (int64_t k = -3; k < f.framesPerDay + 3; ++k) day.push_back(k);
  day.push_back(INT64_MIN);
  day.push_back(INT64_MAX);
  // The whole day in roomy cells; the first hour and the ends in tighter
  // ones.
  std::vector<int64_t> hour(day.begin(), day.begin() + f.framesPerDay / 24);
  hour.insert(hour.end(), day.end() - 8, day.end());
  for (const size_t cellSize : {size_t{CK_kTimecodeTextMax}, size_t{40},
                                size_t{12}, size_t{11}, size_t{5}, size_t{1}}) {
    const std::vector<int64_t>& frames =
        cellSize == CK_kTimecodeTextMax ? day : hour;
    const size_t count = frames.size();
    std::vector<char> cells(count * cellSize, '#');
    std::vector<size_t> lengths(count, 7777);
    std::vector<int32_t> codes(count, 7777);
    const int32_t rc =
        CK_TimecodeTextArray(&f, frames.data(), count, cells.data(), cellSize,
                             lengths.data(), codes.data());
    int32_t first = CK_ErrNone;
    for (size_t i = 0; i < count; ++i) {
      char one[CK_kTimecodeTextMax + 8];
      std::memset(one, 0, sizeof one);
      size_t length = 0;
      const int32_t code =
          CK_TimecodeText(&f, frames[i], one, cellSize, &length);
      if (code != CK_ErrNone && first == CK_ErrNone) first = code;
      ASSERT_EQ(codes[i], code) << frames[i] << " in " << cellSize;
      const bool written = code == CK_ErrNone || code == CK_ErrBufferTooSmall;
      ASSERT_EQ(lengths[i], written ? length : 0) << frames[i];
      if (!written) std::memset(one, 0, sizeof one);
      // The cell is the single call's text, then zeros to its end.
      ASSERT_EQ(std::memcmp(&cells[i * cellSize], one, cellSize), 0)
          << frames[i] << " in " << cellSize;
    }
    EXPECT_EQ(rc, first);
    if (cellSize < 12) continue;  // cut texts do not read back
    // Read back, by the cells' zeros and by the lengths.
    std::vector<int64_t> back(count, -7);
    std::vector<int32_t> readCodes(count, 7777);
    std::vector<size_t> offsets(count, 7777);
    for (const bool byLength : {false, true}) {
      CK_TimecodeParseArray(&f, cells.data(), cellSize,
                            byLength ? lengths.data() : nullptr, count,
                            back.data(), readCodes.data(), offsets.data());
      for (size_t i = 0; i < count; ++i) {
        if (codes[i] != CK_ErrNone) continue;
        int64_t frame = -7;
        size_t offset = 9999;
        const int32_t code = CK_TimecodeParse(&f, &cells[i * cellSize],
                                              lengths[i], &frame, &offset);
        ASSERT_EQ(readCodes[i], code) << frames[i];
        ASSERT_EQ(offsets[i], offset) << frames[i];
        ASSERT_EQ(back[i], frame) << frames[i];
      }
    }
  }
}

// Texts wrong in every way: each label of a sample of the day with each of
// its bytes replaced, removed or doubled, cut short, signed, and run on.
TEST_P(Arrays, ProbeTextsReadAsTheSingleCall) {
  const CK_TimecodeFormat f = Format(GetParam());
  std::vector<std::string> texts;
  const char replacements[] = {'0', '9', ':', ';', '.',  ',',
                               '-', '+', ' ', 'x', '\0', '\xff'};
  for (int64_t k = 0; k < f.framesPerDay; k += f.framesPerDay / 397 + 1) {
    const std::string label = [&] {
      char text[CK_kTimecodeTextMax];
      size_t length = 0;
      CK_TimecodeText(&f, k, text, sizeof text, &length);
      return std::string(text, length);
    }();
    texts.push_back(label);
    texts.push_back("-" + label);
    texts.push_back("+" + label);
    texts.push_back(label + "0");
    for (size_t at = 0; at < label.size(); ++at) {
      for (const char c : replacements) {
        std::string t = label;
        t[at] = c;
        texts.push_back(t);
      }
      texts.push_back(label.substr(0, at));
      texts.push_back(label.substr(0, at) + label.substr(at + 1));
      texts.push_back(label.substr(0, at) + label[at] + label.substr(at));
    }
  }
  texts.push_back("");
  texts.push_back("99:99:99:99");
  texts.push_back("9999999999999999999:00:00:00");
  // Texts that fill a cell of 29 or 32 bytes, with no zero after them.
  texts.push_back("00000000000000000000:00:00;00");
  texts.push_back("00000000000000000000000:00:00;00");
  const size_t cellSize = 40;
  const size_t count = texts.size();
  std::vector<char> cells(count * cellSize, 'z');
  std::vector<size_t> lengths(count);
  for (size_t i = 0; i < count; ++i) {
    ASSERT_LE(texts[i].size(), cellSize);
    std::memcpy(&cells[i * cellSize], texts[i].data(), texts[i].size());
    lengths[i] = texts[i].size();
  }
  std::vector<int64_t> frames(count, -7);
  std::vector<int32_t> codes(count, 7777);
  std::vector<size_t> offsets(count, 7777);
  const int32_t rc =
      CK_TimecodeParseArray(&f, cells.data(), cellSize, lengths.data(), count,
                            frames.data(), codes.data(), offsets.data());
  int32_t first = CK_ErrNone;
  for (size_t i = 0; i < count; ++i) {
    int64_t frame = -7;
    size_t offset = 9999;
    const int32_t code =
        CK_TimecodeParse(&f, texts[i].data(), texts[i].size(), &frame, &offset);
    if (code != CK_ErrNone && first == CK_ErrNone) first = code;
    ASSERT_EQ(codes[i], code) << "'" << texts[i] << "'";
    ASSERT_EQ(offsets[i], offset) << "'" << texts[i] << "'";
    ASSERT_EQ(frames[i], frame) << "'" << texts[i] << "'";
  }
  EXPECT_EQ(rc, first);
  // Without lengths: each text in a zeroed cell is read up to its first
  // zero, or to the cell's end where it fills the cell, in cells of a
  // width that is not a multiple of eight and of one that is.
  for (const size_t width : {size_t{29}, size_t{32}}) {
    // A text longer than the cell stands as the empty text.
    std::vector<std::string> fitting(count);
    std::vector<char> zeroed(count * width, '\0');
    std::vector<size_t> shown(count);
    for (size_t i = 0; i < count; ++i) {
      if (texts[i].size() <= width) fitting[i] = texts[i];
      std::memcpy(&zeroed[i * width], fitting[i].data(), fitting[i].size());
      const size_t zero = fitting[i].find('\0');
      shown[i] = zero == std::string::npos ? fitting[i].size() : zero;
    }
    std::fill(frames.begin(), frames.end(), -7);
    CK_TimecodeParseArray(&f, zeroed.data(), width, nullptr, count,
                          frames.data(), codes.data(), offsets.data());
    for (size_t i = 0; i < count; ++i) {
      int64_t frame = -7;
      size_t offset = 9999;
      const int32_t code =
          CK_TimecodeParse(&f, fitting[i].data(), shown[i], &frame, &offset);
      ASSERT_EQ(codes[i], code) << "'" << fitting[i] << "' in " << width;
      ASSERT_EQ(offsets[i], offset) << "'" << fitting[i] << "' in " << width;
      ASSERT_EQ(frames[i], frame) << "'" << fitting[i] << "' in " << width;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Arrays, ::testing::ValuesIn(Modes()),
                         [](const ::testing::TestParamInfo<Mode>& m) {
                           return std::string(m.param.name);
                         });

TEST(ArrayArguments, RefusedBeforeAnyRow) {
  const CK_Rate rate = CK_RATE_29_97;
  CK_TimecodeFormat f{};
  ASSERT_EQ(CK_TimecodeFormatInit(&f, &rate, 0), CK_ErrNone);
  const int64_t frames[2] = {1, 2};
  char cells[64];
  std::memset(cells, '#', sizeof cells);
  int32_t codes[2] = {7, 7};
  EXPECT_EQ(CK_TimecodeTextArray(&f, frames, 2, cells, 0, nullptr, codes),
            CK_ErrOutOfRange);
  EXPECT_EQ(
      CK_TimecodeTextArray(&f, frames, SIZE_MAX, cells, 2, nullptr, codes),
      CK_ErrOutOfRange);
  EXPECT_EQ(CK_TimecodeTextArray(&f, nullptr, 2, cells, 32, nullptr, codes),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeTextArray(&f, frames, 2, cells, 32, nullptr, nullptr),
            CK_ErrNullPointer);
  CK_TimecodeFormat broken = f;
  broken.fps = 7;
  EXPECT_EQ(CK_TimecodeTextArray(&broken, frames, 2, cells, 32, nullptr, codes),
            CK_ErrBadFormat);
  EXPECT_EQ(cells[0], '#');
  EXPECT_EQ(codes[0], 7);
  // Nothing to do: nothing read, nothing written.
  EXPECT_EQ(
      CK_TimecodeTextArray(nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr),
      CK_ErrNone);
  int64_t out[2] = {-7, -7};
  EXPECT_EQ(CK_TimecodeParseArray(&broken, cells, 32, nullptr, 2, out, codes,
                                  nullptr),
            CK_ErrBadFormat);
  EXPECT_EQ(
      CK_TimecodeParseArray(&f, cells, 0, nullptr, 2, out, codes, nullptr),
      CK_ErrOutOfRange);
  EXPECT_EQ(
      CK_TimecodeParseArray(&f, nullptr, 32, nullptr, 2, out, codes, nullptr),
      CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeParseArray(nullptr, nullptr, 0, nullptr, 0, nullptr,
                                  nullptr, nullptr),
            CK_ErrNone);
  // A length beyond the cell is that row's fault alone.
  std::memcpy(cells, "00:00:01;00", 11);
  std::memcpy(cells + 11, "00:00:00;01", 11);
  const size_t lengths[2] = {12, 11};
  size_t offsets[2] = {9, 9};
  EXPECT_EQ(
      CK_TimecodeParseArray(&f, cells, 11, lengths, 2, out, codes, offsets),
      CK_ErrOutOfRange);
  EXPECT_EQ(codes[0], CK_ErrOutOfRange);
  EXPECT_EQ(offsets[0], 0u);
  EXPECT_EQ(out[0], -7);
  EXPECT_EQ(codes[1], CK_ErrNone);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(offsets[1], 11u);
  // Without lengths, a cell with no zero is read to its end.
  EXPECT_EQ(
      CK_TimecodeParseArray(&f, cells, 11, nullptr, 2, out, codes, nullptr),
      CK_ErrNone);
  EXPECT_EQ(out[0], 30);
}

TEST(ArrayTicks, AsTheSingleCall) {
  std::vector<int64_t> ticks = {INT64_MIN, INT64_MIN + 1, -1,       0, 1,
                                11261,     3243251261,    INT64_MAX};
  for (int64_t i = 0; i < 5000; ++i) ticks.push_back(i * 3753 - 7000);
  const size_t count = ticks.size();
  for (const auto& named : ck_test::Timebases()) {
    for (const CK_Rate rate : {CK_Rate CK_RATE_23_976, CK_Rate{1, 1},
                               CK_Rate{1000, 1}, CK_Rate CK_RATE_29_97}) {
      for (const int32_t rounding : ck_test::kRoundings) {
        std::vector<int64_t> frames(count, -7);
        std::vector<int32_t> codes(count, 7777);
        const int32_t rc =
            CK_TimestampToFrameArray(ticks.data(), count, &named.base, &rate,
                                     rounding, frames.data(), codes.data());
        int32_t first = CK_ErrNone;
        for (size_t i = 0; i < count; ++i) {
          const CK_Timestamp ts{ticks[i], named.base};
          int64_t frame = -7;
          const int32_t code =
              CK_TimestampToFrame(&ts, &rate, rounding, &frame);
          if (code != CK_ErrNone && first == CK_ErrNone) first = code;
          ASSERT_EQ(codes[i], code) << ticks[i] << " at " << named.base;
          ASSERT_EQ(frames[i], frame) << ticks[i] << " at " << named.base;
        }
        EXPECT_EQ(rc, first);
      }
    }
  }
  const CK_Timebase base = CK_TIMEBASE_90K;
  const CK_Rate rate = CK_RATE_25;
  int64_t frame = 0;
  int32_t code = 0;
  const CK_Timebase bad{0, 1};
  EXPECT_EQ(
      CK_TimestampToFrameArray(ticks.data(), 1, &bad, &rate, 0, &frame, &code),
      CK_ErrBadTimebase);
  EXPECT_EQ(
      CK_TimestampToFrameArray(ticks.data(), 1, &base, &rate, 6, &frame, &code),
      CK_ErrBadRounding);
  EXPECT_EQ(CK_TimestampToFrameArray(ticks.data(), 1, &base, &rate, 0, &frame,
                                     nullptr),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampToFrameArray(nullptr, 0, nullptr, nullptr, 0, nullptr,
                                     nullptr),
            CK_ErrNone);
}

}  // namespace
