// Every frame of one day (hours wrapping at 24) and of 30 hours (hours
// running on), at each named rate in each of its modes:
//   - labels are unique and increasing in frame order, and each is the
//     next valid label after the one before (asked of the library around
//     every minute's start, where drop-frame skips labels);
//   - the text is the label's fields as digits, the hours in at least two,
//     minutes and seconds in two, the frames in the format's frameDigits,
//     after a '-' for a negative label, joined by ':' or, in drop-frame,
//     ';' before the frames (';' throughout with AllSemicolons), and it
//     reads back to the frame;
//   - time -> frame -> time is exact at the exact rate, wherever the time
//     fits a CK_Time (a property of the rate alone, so checked once per
//     rate, over the 30 hours).
// Labels are compared as records and each text against its record, so
// unique records are unique texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>

#include "CK_Timecode.h"
#include "timecode_test_util.h"

namespace {

using ck_test::RateMode;

__extension__ typedef __int128 Wide;

// The reference: labels of frames 0, 1, 2, ... counted one at a time
// like an odometer, from the rule as SMPTE ST 12-1 states it (a minute not
// divisible by ten starts at frame dropLabels), without the library's
// divisions. Its labels increase strictly, so a library that matches it on
// every frame has unique, increasing labels.
struct Odometer {
  CK_TimecodeLabel label{};

  void Advance(const CK_TimecodeFormat& f) {
    if (++label.frames < static_cast<int32_t>(f.fps)) return;
    label.frames = 0;
    if (++label.seconds < 60) return;
    label.seconds = 0;
    if (++label.minutes == 60) {
      label.minutes = 0;
      if (++label.hours == 24 && (f.flags & CK_Timecode_RunOnHours) == 0) {
        label.hours = 0;
      }
    }
    if (label.minutes % 10 != 0)
      label.frames = static_cast<int32_t>(f.dropLabels);
  }
};

bool SameLabel(const CK_TimecodeLabel& a, const CK_TimecodeLabel& b) {
  return a.hours == b.hours && a.minutes == b.minutes &&
         a.seconds == b.seconds && a.frames == b.frames &&
         a.negative == b.negative;
}

// Writes value with at least digits digits at out; returns the end.
char* Put(char* out, int64_t value, int digits) {
  if (digits == 2 && value < 100) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
  }
  char reversed[24];
  int n = 0;
  for (; n < digits || value > 0; ++n, value /= 10) {
    reversed[n] = static_cast<char>('0' + value % 10);
  }
  while (n > 0) *out++ = reversed[--n];
  return out;
}

// Whether text is the label's text: an optional '-', the hours in at least
// two digits, minutes and seconds in two and the frames in frameDigits,
// joined by ':' (in drop-frame, ';' before the frames, and everywhere with
// AllSemicolons). Written here independently of the library's writer (and
// much faster than formatted printing, which would dominate the sweep).
bool IsTextOf(const CK_TimecodeFormat& f, const CK_TimecodeLabel& l,
              const char* text, size_t length) {
  const bool drop = (f.flags & CK_Timecode_DropFrame) != 0;
  const bool all = (f.flags & CK_Timecode_AllSemicolons) != 0;
  const char last = drop ? ';' : ':';
  const char other = drop && all ? ';' : ':';
  char expected[64];
  char* p = expected;
  if (l.negative != 0) *p++ = '-';
  p = Put(p, l.hours, 2);
  *p++ = other;
  p = Put(p, l.minutes, 2);
  *p++ = other;
  p = Put(p, l.seconds, 2);
  *p++ = last;
  p = Put(p, l.frames, static_cast<int>(f.frameDigits));
  return static_cast<size_t>(p - expected) == length &&
         std::memcmp(expected, text, length) == 0;
}

// Whether a label lies next to a minute's start, where drop-frame skips
// labels and the steps between labels are not plain.
bool NearMinute(const CK_TimecodeFormat& f, const CK_TimecodeLabel& l) {
  const auto edge = static_cast<int32_t>(f.dropLabels + 1);
  return (l.seconds == 0 && l.frames <= edge) ||
         (l.seconds == 59 && l.frames + 1 >= static_cast<int32_t>(f.fps));
}

// Stops the sweep at the first frame that fails a check. Plain branches:
// an assertion macro per check per frame would cost more than the calls
// under test.
#define SWEEP_CHECK(condition)                               \
  do {                                                       \
    if (!(condition)) {                                      \
      ADD_FAILURE() << "frame " << frame << ": " #condition; \
      return;                                                \
    }                                                        \
  } while (false)

// The exact time of each frame in [0, count) is its start, frame * den /
// num seconds, and reads back to the frame, wherever it fits a CK_Time;
// where it does not, the code says so.
void SweepTimes(const CK_Rate& rate, int64_t count) {
  for (int64_t frame = 0; frame < count; ++frame) {
    CK_Time time{};
    const int32_t code = CK_FrameToTime(&rate, frame, &time);
    if (code == FR_ErrOverflow) {
      // No time holds it: the lowest terms of frame * den / num overflow
      // (frame * den < 2^64 over 30 hours).
      const uint64_t value = static_cast<uint64_t>(frame) * rate.den;
      SWEEP_CHECK(value / std::gcd(value, uint64_t{rate.num}) > INT32_MAX);
      continue;
    }
    SWEEP_CHECK(code == CK_ErrNone);
    SWEEP_CHECK(static_cast<Wide>(time.value) * rate.num ==
                static_cast<Wide>(frame) * rate.den * time.scale);
    int64_t again = -1;
    SWEEP_CHECK(CK_TimeToFrame(&rate, &time, CK_FrameRound_Floor, &again) ==
                CK_ErrNone);
    SWEEP_CHECK(again == frame);
  }
}

// Sweeps frames [0, count) of format: the text of each frame is the text
// of the reference's label and reads back to the frame. Around the start
// of every minute, where drop-frame skips labels, the label records are
// asked for too: the frame's, and the next and previous valid labels.
void Sweep(const CK_TimecodeFormat& format, int64_t count) {
  Odometer reference;
  CK_TimecodeLabel previous{};
  for (int64_t frame = 0; frame < count; ++frame) {
    if (frame > 0) reference.Advance(format);
    const CK_TimecodeLabel& label = reference.label;
    if (frame > 0 && NearMinute(format, label)) {
      CK_TimecodeLabel found{};
      SWEEP_CHECK(CK_TimecodeFrameToLabel(&format, frame, &found) ==
                  CK_ErrNone);
      SWEEP_CHECK(SameLabel(found, label));
      SWEEP_CHECK(CK_TimecodeNextLabel(&format, &previous, &found) ==
                  CK_ErrNone);
      SWEEP_CHECK(SameLabel(found, label));
      SWEEP_CHECK(CK_TimecodePreviousLabel(&format, &label, &found) ==
                  CK_ErrNone);
      SWEEP_CHECK(SameLabel(found, previous));
    }
    char text[CK_kTimecodeTextMax];
    size_t length = 0;
    SWEEP_CHECK(CK_TimecodeText(&format, frame, text, sizeof text, &length) ==
                CK_ErrNone);
    SWEEP_CHECK(IsTextOf(format, label, text, length));
    int64_t back = -1;
    SWEEP_CHECK(CK_TimecodeParse(&format, text, length, &back, nullptr) ==
                CK_ErrNone);
    SWEEP_CHECK(back == frame);
    if (::testing::Test::HasFailure()) return;
    previous = label;
  }
}

class EveryFrame : public ::testing::TestWithParam<RateMode> {};

TEST_P(EveryFrame, OneDayWrapping) {
  const RateMode& m = GetParam();
  const CK_TimecodeFormat format =
      ck_test::MakeFormat(m.named.rate, ck_test::DropFlag(m.dropFrame));
  Sweep(format, format.framesPerDay);
  CK_TimecodeLabel wrapped{};
  ASSERT_EQ(CK_TimecodeFrameToLabel(&format, format.framesPerDay, &wrapped),
            CK_ErrNone);
  EXPECT_EQ(wrapped.hours + wrapped.minutes + wrapped.seconds + wrapped.frames,
            0);
}

TEST_P(EveryFrame, ThirtyHoursRunningOn) {
  const RateMode& m = GetParam();
  const CK_TimecodeFormat format = ck_test::MakeFormat(
      m.named.rate, ck_test::DropFlag(m.dropFrame) | CK_Timecode_RunOnHours);
  Sweep(format, format.framesPerDay / 24 * 30);
  CK_TimecodeLabel last{};
  ASSERT_EQ(CK_TimecodeFrameToLabel(&format, format.framesPerDay / 24 * 30 - 1,
                                    &last),
            CK_ErrNone);
  EXPECT_EQ(last.hours, 29);
}

// One clock: with hours wrapping, frame -n is frame framesPerDay - n both
// ways, and a signed label (as a duration format writes it) reads as the
// clock counted back from midnight; with hours running on, the sign stays
// and reads back to the negative frame.
TEST_P(EveryFrame, OneDayBackThroughNegativeFrames) {
  const RateMode& m = GetParam();
  const uint32_t drop = ck_test::DropFlag(m.dropFrame);
  const CK_TimecodeFormat clock =
      ck_test::MakeFormat(m.named.rate, drop | CK_Timecode_AllowNegative);
  const CK_TimecodeFormat duration =
      ck_test::MakeFormat(m.named.rate, drop | CK_Timecode_Duration);
  const int64_t day = clock.framesPerDay;
  for (int64_t frame = -day; frame < 0; ++frame) {
    char text[CK_kTimecodeTextMax];
    char same[CK_kTimecodeTextMax];
    size_t length = 0;
    size_t sameLength = 0;
    SWEEP_CHECK(CK_TimecodeText(&clock, frame, text, sizeof text, &length) ==
                CK_ErrNone);
    SWEEP_CHECK(CK_TimecodeText(&clock, frame + day, same, sizeof same,
                                &sameLength) == CK_ErrNone);
    SWEEP_CHECK(length == sameLength && std::memcmp(text, same, length) == 0);
    int64_t back = 0;
    SWEEP_CHECK(CK_TimecodeParse(&clock, text, length, &back, nullptr) ==
                CK_ErrNone);
    SWEEP_CHECK(back == frame + day);
    SWEEP_CHECK(CK_TimecodeText(&duration, frame, text, sizeof text, &length) ==
                CK_ErrNone);
    SWEEP_CHECK(text[0] == '-');
    SWEEP_CHECK(CK_TimecodeParse(&duration, text, length, &back, nullptr) ==
                CK_ErrNone);
    SWEEP_CHECK(back == frame);
    if (frame == -day) continue;  // -24:00:00:00 has no place on the clock
    SWEEP_CHECK(CK_TimecodeParse(&clock, text, length, &back, nullptr) ==
                CK_ErrNone);
    SWEEP_CHECK(back == frame + day);
  }
  // Around midnight, by frame and by label.
  CK_TimecodeLabel last{};
  ASSERT_EQ(CK_TimecodeFrameToLabel(&clock, -1, &last), CK_ErrNone);
  EXPECT_EQ(last.hours, 23);
  EXPECT_EQ(last.minutes, 59);
  EXPECT_EQ(last.seconds, 59);
  EXPECT_EQ(last.frames, static_cast<int32_t>(clock.fps) - 1);
  EXPECT_EQ(last.negative, 0);
  CK_TimecodeLabel midnight{};
  ASSERT_EQ(CK_TimecodeFrameToLabel(&clock, day, &midnight), CK_ErrNone);
  EXPECT_TRUE(SameLabel(midnight, CK_TimecodeLabel{}));
  CK_TimecodeLabel stepped{};
  ASSERT_EQ(CK_TimecodePreviousLabel(&clock, &midnight, &stepped), CK_ErrNone);
  EXPECT_TRUE(SameLabel(stepped, last));
  ASSERT_EQ(CK_TimecodeNextLabel(&clock, &last, &stepped), CK_ErrNone);
  EXPECT_TRUE(SameLabel(stepped, midnight));
  ASSERT_EQ(CK_TimecodePreviousLabel(&duration, &midnight, &stepped),
            CK_ErrNone);
  EXPECT_EQ(stepped.negative, 1);
  EXPECT_EQ(stepped.frames, 1);
}

INSTANTIATE_TEST_SUITE_P(NamedRates, EveryFrame,
                         ::testing::ValuesIn(ck_test::EveryRateMode()),
                         [](const ::testing::TestParamInfo<RateMode>& param) {
                           return ck_test::RateModeName(param.param);
                         });

}  // namespace

namespace {

// Times depend on the rate alone, not on the labels' mode.
class EveryTime : public ::testing::TestWithParam<ck_test::NamedRate> {};

TEST_P(EveryTime, ThirtyHoursOfFrameStartsAreExact) {
  const CK_Rate rate = GetParam().rate;
  const int64_t fps = (rate.num + rate.den / 2) / rate.den;
  SweepTimes(rate, fps * 30 * 3600);
}

INSTANTIATE_TEST_SUITE_P(
    NamedRates, EveryTime, ::testing::ValuesIn(ck_test::NamedRates()),
    [](const ::testing::TestParamInfo<ck_test::NamedRate>& rate) {
      return ck_test::RateName(rate.param);
    });

}  // namespace
