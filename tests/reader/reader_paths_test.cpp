// The text reader's two paths against each other: the fixed shape
// [-]HH?MM?SS?FF read as two words, and the general reader that every other
// text and every error takes. On many texts, random and at every edge of
// the fixed shape, and in every kind of format: where the fast path reads a
// text it gives exactly the general reader's components, the fast path
// takes every fixed-shape text whose fields pass the checks, and the reader
// as a whole gives the general reader's code and components for every
// text. Each text lies in a heap block of exactly its length, so a read
// past it fails under AddressSanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CK.h"
#include "display/examine.h"
#include "display/text_reader.h"
#include "support/formats.h"

namespace {

using ck::display_internal::Examination;
using ck::display_internal::ExamineWithoutServices;
using ck::display_internal::ReadComponents;
using ck::display_internal::ReadFixedTimecode;
using ck::display_internal::ReadGeneralComponents;

struct Format {
  const char* name;
  CK_TimeFormatInfo info;
  long frameRate;
};

std::vector<Format> Formats() {
  return {
      {"29.97 drop-frame", ck_test::Timecode(30), CK_kFixedRate2997},
      {"29.97 non-drop", ck_test::Timecode(30, true), CK_kFixedRate2997},
      {"59.94 drop-frame", ck_test::Timecode(60), CK_kFixedRate5994},
      {"23.976", ck_test::Timecode(24), CK_kFixedRate23976},
      {"25", ck_test::Timecode(25), ck_test::kRate25},
      {"30", ck_test::Timecode(30), ck_test::kRate30},
      {"100 fps", ck_test::Timecode(100), 0},
      {"1 fps", ck_test::Timecode(1), 0},
      {"feet+frames", ck_test::FrameMode(16), ck_test::kRate24},
      {"frame numbers", ck_test::FrameNumbers(), ck_test::kRate24},
  };
}

// A copy of text in a block of exactly its length.
struct ExactText {
  explicit ExactText(const std::string& text)
      : bytes(new char[text.empty() ? 1 : text.size()]), length(text.size()) {
    std::memcpy(bytes.get(), text.data(), text.size());
  }
  std::unique_ptr<char[]> bytes;
  size_t length;
};

bool SameComponents(const CK_TimeComponents& a, const CK_TimeComponents& b) {
  return a.negative == b.negative && a.hours == b.hours &&
         a.minutes == b.minutes && a.seconds == b.seconds && a.feet == b.feet &&
         a.frames == b.frames;
}

std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x" + std::to_string(byte);
    }
  }
  return "\"" + shown + "\"";
}

// What one text gives on both paths; counts the texts the fast path read.
class PathComparison {
 public:
  explicit PathComparison(const Format& format)
      : format_(format),
        examination_(ExamineWithoutServices(format.info, format.frameRate)) {}

  // Returns whether the fast path read the text.
  bool Check(const std::string& text) {
    const ExactText exact(text);
    const char* bytes = exact.bytes.get();
    CK_TimeComponents general = ck_test::kUntouched;
    const int32_t generalCode = ReadGeneralComponents(
        bytes, exact.length, format_.info, examination_, &general);

    CK_TimeComponents fast = ck_test::kUntouched;
    const bool fastRead =
        examination_.mode.timecode &&
        ReadFixedTimecode(bytes, exact.length, examination_, &fast);
    if (fastRead) {
      ++fastTexts_;
      EXPECT_EQ(generalCode, 0) << format_.name << " " << Shown(text);
      EXPECT_TRUE(SameComponents(fast, general))
          << format_.name << " " << Shown(text);
    } else {
      EXPECT_TRUE(SameComponents(fast, ck_test::kUntouched))
          << "written without reading: " << format_.name << " " << Shown(text);
    }

    CK_TimeComponents read = ck_test::kUntouched;
    const int32_t code =
        ReadComponents(bytes, exact.length, format_.info, examination_, &read);
    EXPECT_EQ(code, generalCode) << format_.name << " " << Shown(text);
    EXPECT_TRUE(SameComponents(read, general))
        << format_.name << " " << Shown(text);

    CK_TimeComponents exported = ck_test::kUntouched;
    EXPECT_EQ(CK_ParseTimeComponents(bytes, exact.length, &format_.info,
                                     format_.frameRate, &exported),
              generalCode)
        << format_.name << " " << Shown(text);
    EXPECT_TRUE(SameComponents(exported, general))
        << format_.name << " " << Shown(text);
    return fastRead;
  }

  const Examination& examination() const { return examination_; }
  int fastTexts() const { return fastTexts_; }

 private:
  const Format& format_;
  Examination examination_;
  int fastTexts_ = 0;
};

// Two digits of v.
std::string Pair(int v) {
  return std::string{static_cast<char>('0' + v / 10),
                     static_cast<char>('0' + v % 10)};
}

std::string FixedText(const char* sign, int h, int m, int s, int f,
                      const char* separators) {
  return std::string(sign) + Pair(h) + separators[0] + Pair(m) + separators[1] +
         Pair(s) + separators[2] + Pair(f);
}

// Whether the general reader refuses no field of h:m:s:f in this format
// (the fast path must then read it).
bool PassesChecks(const Examination& e, int m, int s, int f) {
  if (m >= 60 || s >= 60 || f >= e.fps) return false;
  const int skipped = e.fps == 30 ? 2 : 4;
  return !(e.mode.dropFrame && m % 10 != 0 && s == 0 && f < skipped);
}

// Every fixed-shape text over fields at their edges, each separator and
// sign: the fast path reads exactly those that pass every check, and
// agrees with the general reader on all of them.
TEST(ReaderPaths, FixedShapeAtEveryEdge) {
  const int hours[] = {0, 9, 10, 99};
  const int minutes[] = {0, 1, 9, 10, 11, 59, 60, 99};
  const int seconds[] = {0, 1, 59, 60};
  const int frames[] = {0, 1, 2, 3, 4, 23, 24, 25, 29, 30, 59, 60, 99};
  const char* separatorSets[] = {":::", ";;;", "...", ",,,",
                                 ":;.", "+::", "::+"};
  const char* signs[] = {"", "-", "+"};
  for (const Format& format : Formats()) {
    PathComparison paths(format);
    const Examination& e = paths.examination();
    for (const char* sign : signs) {
      for (const char* separators : separatorSets) {
        const bool fixedShape = std::strchr(separators, '+') == nullptr &&
                                std::strcmp(sign, "+") != 0;
        for (const int h : hours) {
          for (const int m : minutes) {
            for (const int s : seconds) {
              for (const int f : frames) {
                const bool read =
                    paths.Check(FixedText(sign, h, m, s, f, separators));
                EXPECT_EQ(read, e.mode.timecode && fixedShape &&
                                    PassesChecks(e, m, s, f))
                    << format.name << " " << sign << h << ":" << m << ":" << s
                    << ":" << f << " " << separators;
              }
            }
          }
        }
      }
    }
    if (e.mode.timecode) {
      EXPECT_GT(paths.fastTexts(), 0) << format.name;
    }
  }
}

// Texts one byte off the fixed shape: each byte of a fixed text replaced by
// every byte value, the text cut short or grown by a byte at either end.
TEST(ReaderPaths, FixedShapeWithOneByteChanged) {
  const std::string bases[] = {"01:23:45;12", "-00;10;00;00", "23.59.59.29",
                               "00,01,00,02"};
  for (const Format& format : Formats()) {
    PathComparison paths(format);
    for (const std::string& base : bases) {
      for (size_t at = 0; at < base.size(); ++at) {
        for (int byte = 0; byte < 256; ++byte) {
          std::string text = base;
          text[at] = static_cast<char>(byte);
          paths.Check(text);
        }
      }
      for (size_t length = 0; length <= base.size(); ++length) {
        paths.Check(base.substr(0, length));
        paths.Check(base.substr(base.size() - length));
      }
      for (const char* extra : {" ", "\t", "0", ":", "-", "+", "\n"}) {
        paths.Check(extra + base);
        paths.Check(base + extra);
      }
      paths.Check(std::string(1, '\0') + base);
      paths.Check(base + std::string(1, '\0'));
    }
  }
}

// Random texts of the bytes time texts are made of, and of any byte, of
// every length around the fixed shape's.
TEST(ReaderPaths, RandomTexts) {
  const std::string alphabet = "0123456789:;.,+- \t/<";
  std::mt19937 rng(20261230);
  for (const Format& format : Formats()) {
    PathComparison paths(format);
    for (int i = 0; i < 40000; ++i) {
      const size_t length = rng() % 16;
      std::string text(length, '0');
      const bool anyByte = rng() % 4 == 0;
      for (char& c : text) {
        c = anyByte ? static_cast<char>(rng() & 0xFF)
                    : alphabet[rng() % alphabet.size()];
      }
      paths.Check(text);
    }
    // Random fixed-shape texts: mostly read by the fast path.
    for (int i = 0; i < 40000; ++i) {
      const char separators[] = {":;.,"[rng() % 4], ":;.,"[rng() % 4],
                                 ":;.,"[rng() % 4], '\0'};
      paths.Check(FixedText(
          rng() % 2 == 0 ? "" : "-", static_cast<int>(rng() % 100),
          static_cast<int>(rng() % 100), static_cast<int>(rng() % 100),
          static_cast<int>(rng() % 100), separators));
    }
  }
}

// A null text reads as empty on both paths, whatever length it is given.
TEST(ReaderPaths, NullTextIsEmpty) {
  for (const Format& format : Formats()) {
    const Examination e = ExamineWithoutServices(format.info, format.frameRate);
    for (const size_t length : {size_t{0}, size_t{11}, size_t{12}}) {
      CK_TimeComponents c = ck_test::kUntouched;
      EXPECT_FALSE(e.mode.timecode &&
                   ReadFixedTimecode(nullptr, length, e, &c));
      EXPECT_EQ(ReadComponents(nullptr, length, format.info, e, &c),
                CK_ErrParseEmpty);
      EXPECT_TRUE(SameComponents(c, ck_test::kUntouched));
    }
  }
}

}  // namespace
