// The text of times through the loaded library: the timecode, feet+frames
// and frame-number examples, and, for random times across many scales,
// rates and descriptions, the text printed from the components with
// formatted printing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "CK.h"
#include "support/formats.h"
#include "support/records.h"

namespace {

using ck_test::FrameMode;
using ck_test::kRate24;
using ck_test::kRate30;
using ck_test::ThrownCode;
using ck_test::Timecode;

constexpr CK_TimeFormatType kPosition = CK_TimeFormat_Position;
constexpr CK_TimeFormatType kDuration = CK_TimeFormat_Duration;

// Runs one time through CK_GeneralFormatTime and checks that the returned count is the text's
// length without its final zero, so each caller tests the return value too. The check is an EXPECT
// because gtest's ASSERT macros can't be used in a function that returns a value.
std::string Text(const CK_Time& time, const CK_TimeFormatInfo& info,
                 CK_TimeFormatType type, long rate, bool twoDigitHours = true) {
  char buffer[CK_kTimeTextMax];
  const int n =
      CK_GeneralFormatTime(&time, &info, type, rate, twoDigitHours, buffer);
  EXPECT_EQ(static_cast<size_t>(n), std::string(buffer).size());
  return buffer;
}

struct TextCase {
  CK_Time time;
  const char* text;
};

// Streams the time into the failure message, because the expected text alone doesn't say which row
// of the list failed.
void ExpectTexts(const CK_TimeFormatInfo& info, long rate,
                 CK_TimeFormatType type, bool twoDigitHours,
                 std::initializer_list<TextCase> cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(Text(c.time, info, type, rate, twoDigitHours), c.text) << c.time;
  }
}

// At 29.97 frames a second 60 s holds 1798 whole frames, which is 59 s and 28 frames. The time
// 180000/2997 reaches frame 1800, where labels 00 and 01 of the new minute are skipped, so it
// reads 00;01;00;02. Minute ten skips nothing. A position rounds down, so -1 s, or -29.97 frames,
// becomes -30 and shows a full second.
TEST(GeneralFormatTime, DropFrameTimecodeUsesSemicolons) {
  ExpectTexts(Timecode(30), CK_kFixedRate2997, kPosition, true,
              {
                  {{0, 1}, "00;00;00;00"},
                  {{600, 1}, "00;10;00;00"},
                  {{60, 1}, "00;00;59;28"},
                  {{180000, 2997}, "00;01;00;02"},
                  {{-1, 1}, "-00;00;01;00"},
              });
  ExpectTexts(Timecode(30), CK_kFixedRate2997, kPosition, false,
              {{{0, 1}, "0;00;00;00"}, {{-1, 1}, "-0;00;01;00"}});
  // At 59.94 the same instant is frame 3600, and four labels are skipped instead of two.
  ExpectTexts(Timecode(60), CK_kFixedRate5994, kPosition, true,
              {{{180000, 2997}, "00;01;00;04"}});
}

// Without skipped labels the text falls behind the clock: an hour at 29.97 holds 107892 frames,
// and 107892 / 30 is 3596 s and 12 frames, hence 00:59:56:12.
TEST(GeneralFormatTime, NonDropTimecodeUsesColons) {
  ExpectTexts(Timecode(30, true), CK_kFixedRate2997, kPosition, true,
              {{{3600, 1}, "00:59:56:12"}});
  ExpectTexts(Timecode(60, true), CK_kFixedRate5994, kPosition, true,
              {{{3600, 1}, "00:59:56:24"}});
  // One second holds 23.976 frames. A position rounds that down to 23, while the duration below
  // rounds it up to 24, which carries into a full second.
  ExpectTexts(Timecode(24), CK_kFixedRate23976, kPosition, true,
              {{{1, 1}, "00:00:00:23"}});
  ExpectTexts(Timecode(24), CK_kFixedRate23976, kDuration, true,
              {{{1, 1}, "00:00:01:00"}});
  // A timebase of 25 doesn't go with a 29.97 rate, and the time is then counted at 25 frames a
  // second. Counting at the rate would give 29 frames, or 00:00:01:04.
  ExpectTexts(Timecode(25), CK_kFixedRate2997, kPosition, true,
              {{{1, 1}, "00:00:01:00"}});
}

// The flag sets only the least number of hour digits. Ten hours needs two digits either way, so
// both settings agree there.
TEST(GeneralFormatTime, OneDigitHoursGrowToTwoDigits) {
  ExpectTexts(Timecode(30), kRate30, kPosition, false,
              {{{3600, 1}, "1:00:00:00"}, {{36000, 1}, "10:00:00:00"}});
  ExpectTexts(Timecode(30), kRate30, kPosition, true,
              {{{3600, 1}, "01:00:00:00"}, {{36000, 1}, "10:00:00:00"}});
}

// The sign takes up one place of the padded width and appears on each component by itself: -24
// frames at 16 a foot is -1 foot and -8 frames, printed "-001+-8". For -1/48 s the half frame
// rounds down to -1, and the zero feet carry no sign.
TEST(GeneralFormatTime, FeetFramesAndFrameNumbersPadWithTheSign) {
  ExpectTexts(FrameMode(16), kRate24, kPosition, true,
              {
                  {{1, 1}, "0001+08"},
                  {{-1, 1}, "-001+-8"},
                  {{-1, 48}, "0000+-1"},
              });
  // With no frames per foot a plain frame number is shown. Five digits is a minimum, so 5144 s at
  // 24, frame 123456, prints all six.
  ExpectTexts(FrameMode(0), kRate24, kPosition, true,
              {
                  {{1, 1}, "00024"},
                  {{-1, 48}, "-0001"},
                  {{5144, 1}, "123456"},
              });
}

// The text that formatted printing gives for components shown in a mode.
std::string Printed(const CK_TimeComponents& c, const CK_TimeFormatInfo& info,
                    long rate, bool twoDigitHours) {
  unsigned char timecode = 0, dropFrame = 0, ntscNonDrop = 0;
  // The library's own examination of the description and rate picks the layout, so this helper
  // doesn't repeat the rules for drop-frame rates.
  CK_ExamineTimeInfo(&info, rate, &timecode, &dropFrame, &ntscNonDrop, nullptr);
  char text[64];
  int n = 0;
  // In the frame modes c.negative isn't consulted, since feet and frames already hold their own
  // signs. Timecode fields are magnitudes and need the sign printed in front.
  if (timecode == 0) {
    n = info.framesPerFoot != 0
            ? std::snprintf(text, sizeof text, "%04ld+%02ld", long{c.feet},
                            long{c.frames})
            : std::snprintf(text, sizeof text, "%05ld", long{c.frames});
  } else {
    // The non-drop flag is tested first, so it wins over the drop-frame flag, and only a
    // drop-frame label without it gets semicolons.
    const char separator = ntscNonDrop != 0 ? ':' : dropFrame != 0 ? ';' : ':';
    n = std::snprintf(text, sizeof text,
                      twoDigitHours ? "%s%1.2ld%c%1.2ld%c%1.2ld%c%1.2ld%s"
                                    : "%s%1.1ld%c%1.2ld%c%1.2ld%c%1.2ld%s",
                      c.negative != 0 ? "-" : "", long{c.hours}, separator,
                      long{c.minutes}, separator, long{c.seconds}, separator,
                      long{c.frames}, "");
  }
  EXPECT_GT(n, 0);
  return text;
}

struct RandomCase {
  CK_Time time;
  CK_TimeFormatInfo info;
  CK_TimeFormatType type;
  long rate;
  bool twoDigitHours;
};

// The order of the rng calls decides the cases, so adding or removing one draw changes those that
// follow, even with the same seed.
RandomCase Draw(std::mt19937_64& rng) {
  static const uint32_t kScales[] = {1,     24,    25,    30,    48,   60,
                                     100,   600,   1000,  2997,  5994, 24000,
                                     30000, 44100, 48000, 90000, 1001, 7};
  // Mixes the named fractional rates with 16.16 values: 1638400 is 25 times 65536 and 98304 is 1.5
  // frames a second. Two entries lie just above CK_kFixedRate2997, and zero gives no rate at all.
  static const long kRates[] = {CK_kFixedRate2997,
                                CK_kFixedRate5994,
                                CK_kFixedRate23976,
                                kRate24,
                                1638400,
                                kRate30,
                                3276800,
                                3932160,
                                CK_kFixedRate2997 + 1,
                                CK_kFixedRate2997 + 4,
                                98304,
                                0};
  static const int32_t kTimebases[] = {24, 25, 30, 48, 50, 60, 1, 100, 120};
  // Zero selects plain frame numbers, and INT32_MAX makes a foot so long that nearly all counts
  // stay within foot 0.
  static const int32_t kPerFoot[] = {0, 16, 40, 1, 64, INT32_MAX};
  auto pick = [&rng](const auto& values) {
    return values[rng() % std::size(values)];
  };
  RandomCase c{};
  // Values of every size: a few frames up to the whole 32-bit range.
  const int bits = static_cast<int>(rng() % 32);
  // The mask keeps the lowest bits: 0 bits gives 0, 5 bits gives 0 to 31, and 31 bits reaches
  // INT32_MAX. The result is never negative, so negating it below can't overflow.
  const auto magnitude =
      static_cast<int32_t>(rng() & ((uint64_t{1} << bits) - 1));
  c.time.value = rng() % 2 == 0 ? magnitude : -magnitude;
  // The added 1 keeps a random scale in 1 to 100000, so no time is drawn with a zero denominator.
  c.time.scale = rng() % 4 == 0 ? static_cast<uint32_t>(rng() % 100000 + 1)
                                : pick(kScales);
  // Random rates run up to about 122 frames a second, past the limit of 100 that a timebase taken
  // from the rate is clamped to.
  c.rate = rng() % 8 == 0 ? static_cast<long>(rng() % 8000000) : pick(kRates);
  c.type = rng() % 2 == 0 ? kPosition : kDuration;
  c.twoDigitHours = rng() % 2 == 0;
  if (rng() % 2 == 0) {
    c.info = Timecode(pick(kTimebases), rng() % 2 == 0);
    c.info.timebaseFromRate = rng() % 4 == 0 ? 1 : 0;
  } else {
    c.info = FrameMode(
        pick(kPerFoot),
        rng() % 2 == 0 ? 0 : static_cast<int32_t>(rng() % 2001) - 1000);
  }
  // One case in four starts at a whole second below two hours. With a negative time the sum can
  // fall on either side of zero.
  if (rng() % 4 == 0) {
    c.info.startTime = CK_Time{static_cast<int32_t>(rng() % 7200), 1};
  }
  return c;
}

TEST(GeneralFormatTime, TextIsTheComponentsPrintedForRandomTimes) {
  // A fixed seed: the same cases on every run.
  std::mt19937_64 rng(20240611);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  int shown = 0;
  for (int i = 0; i < 20000; ++i) {
    const RandomCase c = Draw(rng);
    SCOPED_TRACE(testing::Message()
                 << "case " << i << ": " << c.time << " rate " << c.rate);
    CK_TimeComponents components{};
    // Components and text come from separate calls on the same input. Comparing the thrown codes
    // first means a case that fails in one call and not in the other is caught.
    const std::optional<long> failure = ThrownCode([&] {
      CK_TimeToComponents(&c.time, &c.info, c.type, c.rate, &components);
    });
    char buffer[CK_kTimeTextMax];
    int n = -1;
    const std::optional<long> textFailure = ThrownCode([&] {
      n = CK_GeneralFormatTime(&c.time, &c.info, c.type, c.rate,
                               c.twoDigitHours, buffer);
    });
    ASSERT_EQ(textFailure, failure);
    // After a throw the components and the buffer hold nothing to compare, so the case ends once
    // the codes agree.
    if (failure) continue;
    const std::string expected =
        Printed(components, c.info, c.rate, c.twoDigitHours);
    ASSERT_EQ(std::string(buffer), expected);
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    ++shown;
  }
  // Keeps the test from passing emptily: if most draws threw the same code twice, the loop above
  // would compare hardly any text.
  EXPECT_GT(shown, 15000) << shown;  // most draws can be shown
}

}  // namespace
