// Streams made in the test: for every standard rate, at 1/90000, 1/48000,
// 1/1000000000 and at the frame's own timebase, each frame k of a day gets
// the pts a muxer writes (its start rounded to the nearest tick) and the
// pts_time ffprobe prints (pts times the timebase as a double, to six
// decimals). Read as written, each names frame k:
//   - the pts, always;
//   - the pts_time read with the timebase it was printed from, always;
//   - the pts_time alone wherever the tick is a microsecond or less or
//     every frame starts on a whole or half tick. Elsewhere (23.976 at
//     1/90000, 29.97 at 1/48000, ...) a pts rounded down and then printed
//     can lie more than half a microsecond before its frame, and names
//     the frame before, never another.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "CK_Timestamp.h"
#include "timestamp_test_util.h"

namespace {

__extension__ typedef __int128 i128;

struct Stream {
  ck_test::NamedRate rate;
  const char* baseName;
  CK_Timebase base;  // {0, 0}: the frame's own
};

std::vector<Stream> Streams() {
  std::vector<Stream> streams;
  for (const auto& rate : ck_test::StandardRates()) {
    streams.push_back({rate, "90k", CK_TIMEBASE_90K});
    streams.push_back({rate, "48k", CK_TIMEBASE_48K});
    streams.push_back({rate, "ns", CK_TIMEBASE_NS});
    streams.push_back({rate, "own", {rate.rate.den, rate.rate.num}});
  }
  return streams;
}

void PrintTo(const Stream& s, std::ostream* os) {
  *os << s.rate.name << " at " << s.baseName;
}

class ReadAsWritten : public ::testing::TestWithParam<Stream> {};

TEST_P(ReadAsWritten, EveryFrameOfADayNamesItself) {
  const Stream& s = GetParam();
  const CK_Rate rate = s.rate.rate;
  const CK_Timebase base = s.base;
  // Frame k starts at k den / num s = k den tb.den / (num tb.num) ticks.
  const i128 n = i128{rate.den} * base.den;
  const i128 d = i128{rate.num} * base.num;
  // A frame is a whole or half number of ticks: a pts is never rounded
  // down; or a tick is at most a microsecond.
  const bool textAlone =
      (2 * n) % d == 0 || i128{base.num} * 1000000 <= base.den;
  const double tick = static_cast<double>(base.num) / base.den;
  const int64_t frames = int64_t{86400} * rate.num / rate.den;
  for (int64_t k = 0; k < frames; ++k) {
    const auto pts = static_cast<int64_t>((2 * k * n + d) / (2 * d));
    const CK_Timestamp ts{pts, base};
    int64_t frame = -1;
    ASSERT_EQ(CK_TimestampToFrame(&ts, &rate, CK_FrameRound_AsWritten, &frame),
              CK_ErrNone);
    ASSERT_EQ(frame, k) << "pts " << pts;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.6f",
                                     static_cast<double>(pts) * tick);
    const auto size = static_cast<size_t>(length);
    frame = -1;
    ASSERT_EQ(CK_SecondsTextToFrame(&rate, text, size, CK_FrameRound_AsWritten,
                                    &base, &frame, nullptr),
              CK_ErrNone)
        << text;
    ASSERT_EQ(frame, k) << "pts_time " << text << " printed from " << base;
    frame = -1;
    ASSERT_EQ(CK_SecondsTextToFrame(&rate, text, size, CK_FrameRound_AsWritten,
                                    nullptr, &frame, nullptr),
              CK_ErrNone)
        << text;
    if (textAlone) {
      ASSERT_EQ(frame, k) << "pts_time " << text;
    } else {
      ASSERT_TRUE(frame == k || frame == k - 1) << "pts_time " << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(StandardRates, ReadAsWritten,
                         ::testing::ValuesIn(Streams()),
                         [](const ::testing::TestParamInfo<Stream>& s) {
                           return std::string(s.param.rate.name) + "_at_" +
                                  s.param.baseName;
                         });

}  // namespace
