// Timecode formats: one validating call, and records it did not make are
// refused by every function.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CK_Timecode.h"
#include "timecode_test_util.h"

namespace {

using ck_test::MakeFormat;

// Pins the record sizes and the offsets of three fields, so reordering or resizing a member fails
// here. The check word sits at byte 0 and the reduced rate takes the 8 bytes from offset 8.
TEST(TimecodeFormat, LayoutIsFixed) {
  EXPECT_EQ(sizeof(CK_TimecodeFormat), 64u);
  EXPECT_EQ(offsetof(CK_TimecodeFormat, check), 0u);
  EXPECT_EQ(offsetof(CK_TimecodeFormat, rate), 8u);
  EXPECT_EQ(offsetof(CK_TimecodeFormat, framesPerDay), 32u);
  EXPECT_EQ(sizeof(CK_TimecodeLabel), 24u);
  EXPECT_EQ(sizeof(CK_Rate), 8u);
}

// Works through the fields that CK_TimecodeFormatInit derives from a rate and its flags. A flags
// value of 0 leaves the mode to the initialiser, which picks drop-frame at multiples of 29.97 and
// non-drop elsewhere; the resolved column records that choice.
TEST(TimecodeFormat, DerivedFields) {
  struct Case {
    CK_Rate rate;
    uint32_t flags;
    uint32_t resolved;  // the drop-frame bits after resolution
    // The label rate fps is the rate rounded to a whole number. dropLabels is how many labels are
    // skipped in each minute not divisible by ten. frameDigits stays 2 up to 100 fps, where the
    // highest frame field is 99, and becomes 3 at 120.
    uint32_t fps, dropLabels, frameDigits;
    // Labels in 24 hours less the skipped ones. At 29.97 drop-frame that is 30 * 86400 = 2592000,
    // less 2 labels in 1296 of the 1440 minutes (2592), which leaves 2589408. Non-drop keeps the
    // full 2592000.
    int64_t framesPerDay;
  };
  constexpr uint32_t kDF = CK_Timecode_DropFrame;
  constexpr uint32_t kNDF = CK_Timecode_NonDrop;
  const Case cases[] = {
      {CK_RATE_29_97, 0, kDF, 30, 2, 2, 2589408},
      {CK_RATE_29_97, kNDF, kNDF, 30, 0, 2, 2592000},
      {CK_RATE_59_94, 0, kDF, 60, 4, 2, 5178816},
      {CK_RATE_119_88, kDF, kDF, 120, 8, 3, 10357632},
      {CK_RATE_23_976, 0, kNDF, 24, 0, 2, 2073600},
      {CK_RATE_47_952, 0, kNDF, 48, 0, 2, 4147200},
      {CK_RATE_95_904, 0, kNDF, 96, 0, 2, 8294400},
      {CK_RATE_25, 0, kNDF, 25, 0, 2, 2160000},
      {CK_RATE_30, 0, kNDF, 30, 0, 2, 2592000},
      {CK_RATE_100, 0, kNDF, 100, 0, 2, 8640000},
      {CK_RATE_120, 0, kNDF, 120, 0, 3, 10368000},
      {{2997, 100}, 0, kDF, 30, 2, 2, 2589408},        // the display's 29.97
      {{240000, 1001}, 0, kDF, 240, 16, 3, 20715264},  // any multiple of 30
      {{60000, 2002}, 0, kDF, 30, 2, 2, 2589408},      // reduced
      {{1, 1}, 0, kNDF, 1, 0, 2, 86400},
      {{1000, 1}, 0, kNDF, 1000, 0, 3, 86400000},
      {{59, 2}, 0, kNDF, 30, 0, 2, 2592000},           // 29.5: no drop-frame
      {{510000, 1001}, 0, kDF, 510, 34, 3, 44019936},  // 17 x 29.97
      {{49, 2}, 0, kNDF, 25, 0, 2, 2160000},           // 24.5 rounds up to 25
  };
  for (const Case& c : cases) {
    const CK_TimecodeFormat f = MakeFormat(c.rate, c.flags);
    const std::string name =
        std::to_string(c.rate.num) + "/" + std::to_string(c.rate.den);
    // Exactly one of the two mode bits must be set after resolution, even when neither was asked
    // for.
    EXPECT_EQ(f.flags & (kDF | kNDF), c.resolved) << name;
    // The remaining flag bits have to come through as requested. No case here asks for one, so a
    // stray bit set by the initialiser fails this line.
    EXPECT_EQ(f.flags & ~(kDF | kNDF), c.flags & ~(kDF | kNDF)) << name;
    EXPECT_EQ(f.fps, c.fps) << name;
    EXPECT_EQ(f.dropLabels, c.dropLabels) << name;
    EXPECT_EQ(f.frameDigits, c.frameDigits) << name;
    EXPECT_EQ(f.framesPerDay, c.framesPerDay) << name;
    EXPECT_EQ(CK_TimecodeFormatCheck(&f), CK_ErrNone) << name;
  }
  // The record stores the rate in lowest terms: 60000/2002 is divided by 2 and compares equal to
  // 30000/1001, field by field.
  const CK_TimecodeFormat reduced = MakeFormat(CK_Rate{60000, 2002}, 0);
  EXPECT_EQ(reduced.rate.num, 30000u);
  EXPECT_EQ(reduced.rate.den, 1001u);
}

// Drop-frame exists at n x 29.97 frames per second and nowhere else, as
// media files count it (n * 30000/1001) and as the display does (exactly
// n * 2997/100). It is the default there; elsewhere the default is
// non-drop and asking for drop-frame, by flag or by a "df" suffix, is
// CK_ErrNoDropFrame.
TEST(TimecodeFormat, DropFrameOnlyAtTheNtscMultiples) {
  struct Case {
    const char* text;  // for CK_RateParse
    bool dropFrame;
    uint32_t fps;
  };
  // The near misses matter most. 30.01, 29.98, 29.976 and 29.999999 all have 30 fps labels, yet
  // none is an exact multiple of 30000/1001 or 2997/100, so a test on the rounded rate or within a
  // tolerance would wrongly give them drop-frame. 24000/1001 has the NTSC denominator but is no
  // multiple of 29.97.
  const Case cases[] = {
      {"30000/1001", true, 30},   {"60000/1001", true, 60},
      {"120000/1001", true, 120}, {"240000/1001", true, 240},
      {"510000/1001", true, 510}, {"2997/100", true, 30},
      {"2997/50", true, 60},      {"30", false, 30},
      {"60", false, 60},          {"30.01", false, 30},
      {"29.98", false, 30},       {"29.976", false, 30},
      {"29.5", false, 30},        {"59.9", false, 60},
      {"119.9", false, 120},      {"24000/1001", false, 24},
      {"29.999999", false, 30},   {"60.01", false, 60},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    CK_Rate rate{};
    ASSERT_EQ(CK_RateParse(text.data(), text.size(), &rate, nullptr, nullptr),
              CK_ErrNone)
        << text;
    // The default.
    const CK_TimecodeFormat f = MakeFormat(rate, 0);
    EXPECT_EQ((f.flags & CK_Timecode_DropFrame) != 0, c.dropFrame) << text;
    // Two labels for each 30 fps of label rate: 60 gives 4, and 510 gives 34.
    EXPECT_EQ(f.dropLabels, c.dropFrame ? 2 * c.fps / 30 : 0u) << text;
    EXPECT_EQ(f.fps, c.fps) << text;
    // Asked for.
    CK_TimecodeFormat asked;
    EXPECT_EQ(CK_TimecodeFormatInit(&asked, &rate, CK_Timecode_DropFrame),
              c.dropFrame ? int32_t{CK_ErrNone} : int32_t{CK_ErrNoDropFrame})
        << text;
    EXPECT_EQ(CK_TimecodeFormatInit(&asked, &rate, CK_Timecode_NonDrop),
              CK_ErrNone)
        << text;
    // The suffix, refused at its first byte.
    const std::string suffixed = text + "df";
    size_t offset = 0;
    uint32_t flags = 0;
    EXPECT_EQ(
        CK_RateParse(suffixed.data(), suffixed.size(), &rate, &flags, &offset),
        c.dropFrame ? int32_t{CK_ErrNone} : int32_t{CK_ErrNoDropFrame})
        << suffixed;
    // On success the offset counts the bytes read, so "30000/1001df" gives 12. On refusal it
    // points at the suffix, so "30df" gives 2, the index of its "d".
    EXPECT_EQ(offset, c.dropFrame ? suffixed.size() : text.size()) << suffixed;
  }
}

TEST(TimecodeFormat, RefusesWhatItCannotMake) {
  struct Case {
    CK_Rate rate;
    uint32_t flags;
    int32_t code;
  };
  // Three kinds of refusal: drop-frame at a rate that has none, flags that contradict each other
  // or are unknown, and rates with a zero term or outside 1 to 1000 fps. The limits themselves,
  // 1/1 and 1000/1, are accepted in DerivedFields.
  const Case cases[] = {
      {CK_RATE_25, CK_Timecode_DropFrame, CK_ErrNoDropFrame},
      {CK_RATE_30, CK_Timecode_DropFrame, CK_ErrNoDropFrame},
      {CK_RATE_60, CK_Timecode_DropFrame, CK_ErrNoDropFrame},
      {CK_RATE_23_976, CK_Timecode_DropFrame, CK_ErrNoDropFrame},
      {CK_RATE_47_952, CK_Timecode_DropFrame, CK_ErrNoDropFrame},
      {CK_RATE_95_904, CK_Timecode_DropFrame, CK_ErrNoDropFrame},
      {{2997, 125}, CK_Timecode_DropFrame, CK_ErrNoDropFrame},
      {CK_RATE_29_97, CK_Timecode_DropFrame | CK_Timecode_NonDrop,
       CK_ErrBadFlags},
      {CK_RATE_29_97, 0x20, CK_ErrBadFlags},
      {CK_RATE_29_97, 0x80000000u, CK_ErrBadFlags},
      {{0, 1}, 0, CK_ErrBadRate},
      {{1, 0}, 0, CK_ErrBadRate},
      {{0, 0}, 0, CK_ErrBadRate},
      {{1, 2}, 0, CK_ErrBadRate},
      {{1001, 1}, 0, CK_ErrBadRate},
      {{UINT32_MAX, 1}, 0, CK_ErrBadRate},
  };
  for (const Case& c : cases) {
    CK_TimecodeFormat f;
    // Filled with a nonzero pattern first, so that a byte the failing call leaves untouched shows
    // up in the comparison with a zeroed record.
    std::memset(&f, 0xAB, sizeof f);
    EXPECT_EQ(CK_TimecodeFormatInit(&f, &c.rate, c.flags), c.code)
        << c.rate.num << "/" << c.rate.den << " " << c.flags;
    // Cleared, so that using it is refused.
    const CK_TimecodeFormat zero{};
    EXPECT_EQ(std::memcmp(&f, &zero, sizeof f), 0);
    EXPECT_EQ(CK_TimecodeFormatCheck(&f), CK_ErrBadFormat);
  }
  CK_TimecodeFormat f{};
  const CK_Rate rate = CK_RATE_25;
  EXPECT_EQ(CK_TimecodeFormatInit(nullptr, &rate, 0), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeFormatInit(&f, nullptr, 0), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimecodeFormatCheck(nullptr), CK_ErrNullPointer);
}

// The rate passed in lies inside the record being written. The initialiser must read it before it
// clears or fills the record, or it would see a rate it had already overwritten.
TEST(TimecodeFormat, ReinitialisesFromItsOwnRate) {
  CK_TimecodeFormat f = MakeFormat(CK_RATE_29_97, 0);
  ASSERT_EQ(CK_TimecodeFormatInit(&f, &f.rate, CK_Timecode_NonDrop),
            CK_ErrNone);
  EXPECT_EQ(f.rate.num, 30000u);
  EXPECT_EQ(f.dropLabels, 0u);
}

// Every function that takes a format, called on one record.
std::vector<std::function<int32_t(const CK_TimecodeFormat*)>> EveryUse() {
  // Each entry passes arguments that are valid for the 29.97 drop-frame record of the test below,
  // so the format is the one possible cause of an error. A new function that takes a format needs
  // an entry here to be covered by the refusal test.
  return {
      [](const CK_TimecodeFormat* f) { return CK_TimecodeFormatCheck(f); },
      [](const CK_TimecodeFormat* f) {
        CK_TimecodeLabel l{};
        return CK_TimecodeFrameToLabel(f, 10, &l);
      },
      [](const CK_TimecodeFormat* f) {
        const CK_TimecodeLabel l{0, 0, 0, 1, 0};
        int64_t frame = 0;
        return CK_TimecodeLabelToFrame(f, &l, &frame);
      },
      [](const CK_TimecodeFormat* f) {
        const CK_TimecodeLabel l{0, 0, 0, 1, 0};
        CK_TimecodeLabel n{};
        return CK_TimecodeNextLabel(f, &l, &n);
      },
      [](const CK_TimecodeFormat* f) {
        const CK_TimecodeLabel l{0, 0, 0, 1, 0};
        CK_TimecodeLabel n{};
        return CK_TimecodePreviousLabel(f, &l, &n);
      },
      [](const CK_TimecodeFormat* f) {
        char text[CK_kTimecodeTextMax];
        return CK_TimecodeText(f, 10, text, sizeof text, nullptr);
      },
      [](const CK_TimecodeFormat* f) {
        const CK_TimecodeLabel l{0, 0, 0, 1, 0};
        char text[CK_kTimecodeTextMax];
        return CK_TimecodeLabelText(f, &l, text, sizeof text, nullptr);
      },
      [](const CK_TimecodeFormat* f) {
        int64_t frame = 0;
        // Colons are read under a drop-frame format too, so this text is good input for the valid
        // record as well.
        return CK_TimecodeParse(f, "00:00:00:01", 11, &frame, nullptr);
      },
      [](const CK_TimecodeFormat* f) {
        CK_TimecodeLabel l{};
        return CK_TimecodeParseLabel(f, "00:00:00:01", 11, &l, nullptr);
      },
  };
}

TEST(TimecodeFormat, RecordsNotMadeByTheInitialiserAreRefused) {
  const CK_TimecodeFormat good = MakeFormat(CK_RATE_29_97, 0);
  std::vector<std::pair<std::string, CK_TimecodeFormat>> bad;
  CK_TimecodeFormat f{};
  // This is the state a failed CK_TimecodeFormatInit leaves behind, so refusing it stops a caller
  // who ignored the error code.
  bad.emplace_back("zeroed", f);
  std::memset(&f, 0xFF, sizeof f);
  bad.emplace_back("all ones", f);
  // A fixed seed gives the same 20 records on every run, so a failure can be repeated.
  std::mt19937 random(17);
  for (int i = 0; i < 20; ++i) {
    unsigned char bytes[sizeof f];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    std::memcpy(&f, bytes, sizeof f);
    bad.emplace_back("garbage " + std::to_string(i), f);
  }
  // From here each record is a valid one with a single field edited and the old check kept. The
  // values are plausible in themselves, such as 25 fps, so range tests would not catch them: the
  // check has to cover the flags, the rate and the reserved words too.
  f = good;
  f.fps = 25;
  bad.emplace_back("fps changed", f);
  f = good;
  f.flags |= CK_Timecode_RunOnHours;
  bad.emplace_back("flag set by hand", f);
  f = good;
  f.rate.den = 1000;
  bad.emplace_back("rate changed", f);
  f = good;
  f.reserved[2] = 1;
  bad.emplace_back("reserved word set", f);
  f = good;
  f.check ^= 1;
  bad.emplace_back("check changed", f);
  // A record filled in by hand with every field right but the check.
  f = good;
  f.check = 0;
  bad.emplace_back("filled by hand", f);

  for (const auto& [name, record] : bad) {
    for (const auto& use : EveryUse()) {
      EXPECT_EQ(use(&record), CK_ErrBadFormat) << name;
    }
  }
  // The copy lives at another address, so the check may depend on the contents of the record but
  // not on where it is stored.
  const CK_TimecodeFormat copy = good;  // copies are records too
  for (const auto& use : EveryUse()) {
    EXPECT_EQ(use(&copy), CK_ErrNone);
    EXPECT_EQ(use(nullptr), CK_ErrNullPointer);
  }
}

}  // namespace
