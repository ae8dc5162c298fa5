// Timestamps and frames: ticks to frames with every rounding, frame starts
// in ticks, frames at one rate to another, and labels past 2^31 ticks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

namespace {

// Feeds known times, frames and rates to the library's C calls and compares the frame, tick count,
// label or error code that comes back. Small helpers take their arguments by value, pass their
// addresses to the call, and return code and result together, so a row fits on one line.
// Tick-to-frame results are also compared with exact big-integer arithmetic when Boost is there.
// The last test runs the same conversion through to timecode text. Helpers cannot pass null, so
// null checks call the C functions directly.
constexpr CK_Timebase k90k = CK_TIMEBASE_90K;
constexpr CK_Timebase kNs = CK_TIMEBASE_NS;
constexpr CK_Rate k23976 = CK_RATE_23_976;
constexpr CK_Rate k2997 = CK_RATE_29_97;

// Returns the code beside the frame instead of asserting on it, so the same helper serves rows
// that expect a value and rows that expect a refusal.
ck_test::Result<int64_t> ToFrame(CK_Timestamp ts, CK_Rate rate,
                                 int32_t rounding) {
  // A preset that no row here expects as a frame: if the call fails and -7 is still there, the
  // output was left alone. The range test relies on this.
  int64_t frame = -7;
  const int32_t code = CK_TimestampToFrame(&ts, &rate, rounding, &frame);
  return {code, frame};
}

// On success it also checks that the record carries the requested timebase. The preset 7/7 differs
// from the bases used here, so a call that wrote the ticks but forgot the base would be noticed.
ck_test::Result<int64_t> FrameTicks(CK_Rate rate, int64_t frame,
                                    CK_Timebase base, int32_t rounding) {
  CK_Timestamp ts{-7, {7, 7}};
  const int32_t code = CK_FrameToTimestamp(&rate, frame, &base, rounding, &ts);
  if (code == CK_ErrNone) {
    EXPECT_EQ(ts.base, base);
  }
  return {code, ts.ticks};
}

ck_test::Result<int64_t> FrameFrame(CK_Rate from, int64_t frame, CK_Rate to,
                                    int32_t rounding) {
  int64_t out = -7;
  const int32_t code = CK_FrameToFrame(&from, frame, &to, rounding, &out);
  return {code, out};
}

TEST(ToFrame, Roundings) {
  // 23.976 frames are 3753.75 ticks of 1/90000.
  EXPECT_EQ(ToFrame({11261, k90k}, k23976, CK_FrameRound_Floor).value, 2);
  // Frame 3 starts at 3 * 3753.75 = 11261.25. Tick 11261 stands for 11260.5 to 11261.5, which
  // holds that start, so as written gives 3 where floor gives 2.
  EXPECT_EQ(ToFrame({11261, k90k}, k23976, CK_FrameRound_AsWritten).value, 3);
  EXPECT_EQ(ToFrame({11261, k90k}, k23976, CK_FrameRound_Nearest).value, 3);
  EXPECT_EQ(ToFrame({11262, k90k}, k23976, CK_FrameRound_AsWritten).value, 3);
  // 11262 / 3753.75 is just above 3, so ceiling moves on to 4. As written finds no start between
  // 11261.5 and 11262.5 and falls back to floor, 3.
  EXPECT_EQ(ToFrame({11262, k90k}, k23976, CK_FrameRound_Ceil).value, 4);
  // A time inside a frame keeps its frame as written, unlike nearest.
  EXPECT_EQ(ToFrame({13000, k90k}, k23976, CK_FrameRound_AsWritten).value, 3);
  EXPECT_EQ(ToFrame({13000, k90k}, k23976, CK_FrameRound_Nearest).value, 3);
  EXPECT_EQ(ToFrame({14000, k90k}, k23976, CK_FrameRound_AsWritten).value, 3);
  // 14000 / 3753.75 is about 3.73, nearer to 4; the row above keeps 3 because no frame starts
  // within half a tick of 14000.
  EXPECT_EQ(ToFrame({14000, k90k}, k23976, CK_FrameRound_Nearest).value, 4);
  EXPECT_EQ(ToFrame({-1, k90k}, k23976, CK_FrameRound_Floor).value, -1);
  EXPECT_EQ(ToFrame({-1, k90k}, k23976, CK_FrameRound_TowardZero).value, 0);
  // 29.97 frames are 3003 ticks: every rounding agrees on a frame start.
  for (const int32_t rounding : ck_test::kRoundings) {
    EXPECT_EQ(ToFrame({3003 * 1000, k90k}, k2997, rounding).value, 1000);
  }
  // An unreduced rate is the same rate.
  EXPECT_EQ(
      ToFrame({11261, k90k}, CK_Rate{48000, 2002}, CK_FrameRound_AsWritten)
          .value,
      3);
}

TEST(ToFrame, EndsOfTheRangeAtEveryTimebase) {
#if CK_HAVE_BOOST
  for (const auto& base : ck_test::Timebases()) {
    for (const auto& rate : ck_test::StandardRates()) {
      // Each listed rate is joined by 1/1 and 1000/1, so that the multiplication by the rate is
      // tried both small and large.
      for (const CK_Rate r : {rate.rate, CK_Rate{1, 1}, CK_Rate{1000, 1}}) {
        for (const int64_t ticks :
             {INT64_MIN, INT64_MIN + 1, int64_t{-1}, int64_t{0}, int64_t{1},
              INT64_MAX - 1, INT64_MAX}) {
          for (const int32_t rounding : ck_test::kRoundings) {
            using ck_test::Big;
            // The frame is ticks * base.num * r.num over base.den * r.den. The third argument is
            // the length of a single tick over that same denominator, which as written needs for
            // its half tick either side.
            const auto want = ck_test::Expected(
                Big(ticks) * base.base.num * r.num, Big(base.base.den) * r.den,
                Big(base.base.num) * r.num, rounding, false);
            const auto got = ToFrame({ticks, base.base}, r, rounding);
            if (!want) {
              ASSERT_EQ(got.code, CK_ErrTimestampRange)
                  << ticks << " at " << base.base << " " << r.num << "/"
                  << r.den;
              // A failed call must not write the frame, so ToFrame's preset is still there.
              ASSERT_EQ(got.value, -7);
            } else {
              ASSERT_EQ(got.code, CK_ErrNone);
              ASSERT_EQ(got.value, *want)
                  << ticks << " at " << base.base << " " << r.num << "/"
                  << r.den << " " << ck_test::RoundingName(rounding);
            }
          }
        }
      }
    }
  }
#else
  GTEST_SKIP() << "Boost.Multiprecision not found at configure time: the "
                  "comparison with an exact reference is skipped";
#endif
}

TEST(ToFrame, Refuses) {
  EXPECT_EQ(ToFrame({1, {0, 1}}, k2997, 0).code, CK_ErrBadTimebase);
  EXPECT_EQ(ToFrame({1, k90k}, CK_Rate{0, 1}, 0).code, CK_ErrBadRate);
  // Half a frame a second is refused although neither term is zero, so a valid rate is more than a
  // nonzero fraction.
  EXPECT_EQ(ToFrame({1, k90k}, CK_Rate{1, 2}, 0).code, CK_ErrBadRate);
  EXPECT_EQ(ToFrame({1, k90k}, k2997, 6).code, CK_ErrBadRounding);
  // One frame a second at one tick of 1/1 s: INT64_MIN ticks are frame
  // INT64_MIN, which is not a frame.
  EXPECT_EQ(ToFrame({INT64_MIN, {1, 1}}, CK_Rate{1, 1}, 0).code,
            CK_ErrTimestampRange);
  // Frames run from -INT64_MAX to INT64_MAX, so the range is symmetric; INT64_MIN + 1 is the
  // lowest tick count that still converts at one tick a frame.
  EXPECT_EQ(ToFrame({INT64_MIN + 1, {1, 1}}, CK_Rate{1, 1}, 0).value,
            -INT64_MAX);
  const CK_Timestamp ts{1, k90k};
  int64_t frame = 0;
  // Each pointer is null in turn while the others stay valid, so the code can only come from that
  // one.
  EXPECT_EQ(CK_TimestampToFrame(nullptr, &k2997, 0, &frame), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampToFrame(&ts, nullptr, 0, &frame), CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampToFrame(&ts, &k2997, 0, nullptr), CK_ErrNullPointer);
}

TEST(FrameToTimestamp, ExactOrRounded) {
  EXPECT_EQ(FrameTicks(k2997, 1000, k90k, CK_FrameRound_Floor).value, 3003000);
  // The pts a muxer writes: the start rounded to nearest.
  EXPECT_EQ(FrameTicks(k23976, 1, k90k, CK_FrameRound_Nearest).value, 3754);
  // 2 * 3753.75 = 7507.5 is exactly halfway, and nearest goes away from zero to 7508.
  EXPECT_EQ(FrameTicks(k23976, 2, k90k, CK_FrameRound_Nearest).value, 7508);
  EXPECT_EQ(FrameTicks(k23976, 3, k90k, CK_FrameRound_Nearest).value, 11261);
  EXPECT_EQ(FrameTicks(k23976, 3, k90k, CK_FrameRound_Ceil).value, 11262);
  // -11261.25 is nearer to -11261; floor would give -11262.
  EXPECT_EQ(FrameTicks(k23976, -3, k90k, CK_FrameRound_Nearest).value, -11261);
  // A frame's start is exact: as written keeps floor's answer.
  EXPECT_EQ(FrameTicks(k23976, 1, k90k, CK_FrameRound_AsWritten).value, 3753);
  // -3753.75 floors to -3754, so as written goes down here and not toward zero.
  EXPECT_EQ(FrameTicks(k23976, -1, k90k, CK_FrameRound_AsWritten).value, -3754);
  // At 25 frames a second and 1/25 s a tick, each frame is one tick, so the largest frame passes
  // through unchanged. At 1/50 s below, it doubles and leaves int64.
  EXPECT_EQ(FrameTicks(CK_RATE_25, INT64_MAX, {1, 25}, 0).value, INT64_MAX);
  EXPECT_EQ(FrameTicks(CK_RATE_25, -INT64_MAX, {1, 25}, 0).value, -INT64_MAX);
  EXPECT_EQ(FrameTicks(CK_RATE_25, INT64_MAX, {1, 50}, 0).code,
            CK_ErrTimestampRange);
  // INT64_MIN is refused as an input frame with CK_ErrOutOfRange, whereas a result too large for
  // int64 gives CK_ErrTimestampRange.
  EXPECT_EQ(FrameTicks(CK_RATE_25, INT64_MIN, {1, 25}, 0).code,
            CK_ErrOutOfRange);
  EXPECT_EQ(FrameTicks(CK_Rate{0, 1}, 1, k90k, 0).code, CK_ErrBadRate);
  EXPECT_EQ(FrameTicks(k2997, 1, {1, 0}, 0).code, CK_ErrBadTimebase);
  EXPECT_EQ(FrameTicks(k2997, 1, k90k, -1).code, CK_ErrBadRounding);
  CK_Timestamp ts{};
  EXPECT_EQ(CK_FrameToTimestamp(&k2997, 1, nullptr, 0, &ts), CK_ErrNullPointer);
}

TEST(FrameToFrame, AtAnotherRate) {
  const CK_Rate r50 = CK_RATE_50;
  const CK_Rate r25 = CK_RATE_25;
  EXPECT_EQ(FrameFrame(r50, 3, r25, CK_FrameRound_Floor).value, 1);
  EXPECT_EQ(FrameFrame(r50, 3, r25, CK_FrameRound_Ceil).value, 2);
  // 3 frames at 50 are 1.5 frames at 25, a tie that goes up to 2. The -1 rows are -0.5, a tie that
  // goes down to -1.
  EXPECT_EQ(FrameFrame(r50, 3, r25, CK_FrameRound_Nearest).value, 2);
  EXPECT_EQ(FrameFrame(r50, -1, r25, CK_FrameRound_Nearest).value, -1);
  EXPECT_EQ(FrameFrame(r50, -1, r25, CK_FrameRound_Floor).value, -1);
  EXPECT_EQ(FrameFrame(r50, -1, r25, CK_FrameRound_TowardZero).value, 0);
  EXPECT_EQ(FrameFrame(r50, -1, r25, CK_FrameRound_AsWritten).value, -1);
  // An hour of drop-frame labels, 107892 frames, is 3599.9964 s: frame
  // 89999 at 25.
  EXPECT_EQ(FrameFrame(k2997, 107892, r25, CK_FrameRound_Floor).value, 89999);
  // The exact value is 107892 * 1001 / 30000 * 25 = 89999.91, so nearest reaches 90000 while floor
  // stays one below.
  EXPECT_EQ(FrameFrame(k2997, 107892, r25, CK_FrameRound_Nearest).value, 90000);
  // 30000/1001 against the display's 2997/100: a frame apart after 9.3 h.
  EXPECT_EQ(FrameFrame(k2997, 1000000, CK_Rate{2997, 100}, 0).value, 999999);
  EXPECT_EQ(FrameFrame(CK_Rate{1, 1}, INT64_MAX, CK_Rate{1000, 1}, 0).code,
            CK_ErrTimestampRange);
  // The division by 1000 leaves a remainder of 807, which is dropped on both sides of the
  // comparison.
  EXPECT_EQ(FrameFrame(CK_Rate{1000, 1}, INT64_MAX, CK_Rate{1, 1}, 0).value,
            INT64_MAX / 1000);
  EXPECT_EQ(FrameFrame(r50, INT64_MIN, r25, 0).code, CK_ErrOutOfRange);
  EXPECT_EQ(FrameFrame(r50, 1, CK_Rate{1, 0}, 0).code, CK_ErrBadRate);
  EXPECT_EQ(FrameFrame(r50, 1, r25, 17).code, CK_ErrBadRounding);
  int64_t out = 0;
  EXPECT_EQ(CK_FrameToFrame(&r50, 1, &r25, 0, nullptr), CK_ErrNullPointer);
  EXPECT_EQ(CK_FrameToFrame(nullptr, 1, &r25, 0, &out), CK_ErrNullPointer);
}

// Gives the label, or the code in angle brackets when the call fails, so one string comparison
// covers both outcomes. The string is built from the reported length, not from a terminator.
std::string Label(const CK_TimecodeFormat& format, CK_Timestamp ts,
                  int32_t rounding) {
  char buffer[CK_kTimecodeTextMax];
  size_t length = 0;
  const int32_t code = CK_TimestampTimecodeText(&format, &ts, rounding, buffer,
                                                sizeof buffer, &length);
  if (code != CK_ErrNone) return "<" + std::to_string(code) + ">";
  return std::string(buffer, length);
}

// A failed init is recorded by EXPECT_EQ and does not stop the test; the format is returned either
// way.
CK_TimecodeFormat Format(CK_Rate rate, uint32_t flags) {
  CK_TimecodeFormat f{};
  EXPECT_EQ(CK_TimecodeFormatInit(&f, &rate, flags), CK_ErrNone);
  return f;
}

// Timestamps past 2^31 ticks (9.5 h at 1/90000, 10 h at 1 ns, a day at
// 1/48000) give the labels of their frames.
TEST(TimecodeText, PastTwoToThe31Ticks) {
  const CK_TimecodeFormat df = Format(k2997, 0);
  // The duration flag lets hours run past 24 instead of wrapping at a day.
  const CK_TimecodeFormat df_run = Format(k2997, CK_Timecode_Duration);
  const CK_TimecodeFormat ndf24 = Format(k23976, 0);
  const CK_Timebase k48k = CK_TIMEBASE_48K;
  // Frame 1078920, 10:00:00;00, starts at 35999.964 s.
  EXPECT_EQ(Label(df, {35999964000000, kNs}, CK_FrameRound_AsWritten),
            "10:00:00;00");
  EXPECT_EQ(Label(df, {35999963999999, kNs}, CK_FrameRound_Floor),
            "09:59:59;29");
  EXPECT_EQ(Label(df, {3239996760, k90k}, CK_FrameRound_Floor), "10:00:00;00");
  // The int64_t is needed: 3003 * 1078920 = 3239996760 already overflows a 32-bit int. The label
  // is 06:00:00;00 because 3236760 - 2589408 frames in a day = 647352, six hours of 107892.
  EXPECT_EQ(Label(df, {int64_t{3003} * 1078920 * 3, k90k}, CK_FrameRound_Floor),
            "06:00:00;00");  // frame 3236760 wraps at a day
  EXPECT_EQ(
      Label(df_run, {int64_t{3003} * 1078920 * 3, k90k}, CK_FrameRound_Floor),
      "30:00:00;00");
  // 23.976 at 1/90000: frame 864000 (10:00:00:00) starts at 3243240000
  // ticks exactly; frame 864003 at 3243251261.25, written 3243251261.
  EXPECT_EQ(Label(ndf24, {3243240000, k90k}, CK_FrameRound_Floor),
            "10:00:00:00");
  EXPECT_EQ(Label(ndf24, {3243251261, k90k}, CK_FrameRound_AsWritten),
            "10:00:00:03");
  // Floor sees 3243251261 as a quarter tick short of frame 864003 and stays on 864002.
  EXPECT_EQ(Label(ndf24, {3243251261, k90k}, CK_FrameRound_Floor),
            "10:00:00:02");
  // 23:59:59;29 at 1/48000, one tick before midnight of labels.
  EXPECT_EQ(Label(df, {int64_t{1601} * 2589408 + 2589408 * 3 / 5 - 1, k48k},
                  CK_FrameRound_Floor),
            "23:59:59;29");
  // Errors of both sides.
  EXPECT_EQ(Label(df, {1, {0, 1}}, 0), "<5152>");
  // One nanosecond before zero floors to frame -1, and a negative frame has no label with these
  // flags.
  EXPECT_EQ(Label(df, {-1, kNs}, CK_FrameRound_Floor),
            "<" + std::to_string(CK_ErrNegative) + ">");
  CK_TimecodeFormat broken = df;
  // The format is altered after a good init, which shows that it is checked again when the label
  // is made.
  broken.fps = 31;
  EXPECT_EQ(Label(broken, {1, kNs}, 0),
            "<" + std::to_string(CK_ErrBadFormat) + ">");
  const CK_Timestamp ts{0, kNs};
  char small[4];
  size_t length = 0;
  EXPECT_EQ(CK_TimestampTimecodeText(&df, &ts, 0, small, sizeof small, &length),
            CK_ErrBufferTooSmall);
  // The length is that of the whole label, 11 for 00:00:00;00, although only three characters and
  // the terminator fitted. A caller can size its buffer from it.
  EXPECT_EQ(length, 11u);
  EXPECT_STREQ(small, "00:");
  EXPECT_EQ(CK_TimestampTimecodeText(nullptr, &ts, 0, small, 4, &length),
            CK_ErrNullPointer);
  EXPECT_EQ(CK_TimestampTimecodeText(&df, nullptr, 0, small, 4, &length),
            CK_ErrNullPointer);
}

}  // namespace
