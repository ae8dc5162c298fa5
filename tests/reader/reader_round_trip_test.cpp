// The text CK_GeneralFormatTime writes for exactly n frames reads back as
// exactly n frames: every label of one day, at every common rate and mode,
// as positions and as durations; and a stretch of negative times and of
// the frame modes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "CK.h"
#include "support/formats.h"

namespace ck_test {
namespace {

struct Sweep {
  const char* name;
  CK_TimeFormatInfo info;
  long rate;
  int64_t first, last;  // frame counts n, last excluded
  int32_t frameValue;   // one frame is frameValue / frameScale seconds
  uint32_t frameScale;
};

// Under the sanitizers every call costs many times more; there the sweep
// takes every 7th frame count (7 is prime to every block, minute and
// second length above, so every label position within them is still
// met), which is what looking for memory and arithmetic faults needs. The
// plain build takes every one.
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t kStride = 7;
#else
constexpr int64_t kStride = 1;
#endif

// The first n in [begin, end) whose text does not read back to n frames,
// or end. Hours are printed with two digits for even n and one for odd n.
int64_t FirstMismatch(const Sweep& s, CK_TimeFormatType type, int64_t begin,
                      int64_t end, std::string* text) {
  char buffer[CK_kTimeTextMax];
  for (int64_t n = begin; n < end; n += kStride) {
    const int64_t value = n * s.frameValue;
    const CK_Time time{static_cast<int32_t>(value), s.frameScale};
    const int length = CK_GeneralFormatTime(
        &time, &s.info, type, s.rate, (n & 1) == 0, buffer, sizeof buffer);
    CK_Time back{};
    const int32_t rc = CK_ParseTime(buffer, static_cast<size_t>(length),
                                    &s.info, type, s.rate, &back);
    if (rc != 0 || int64_t{back.value} * s.frameScale != value * back.scale) {
      *text = std::string(buffer, static_cast<size_t>(length)) + " (code " +
              std::to_string(rc) + ")";
      return n;
    }
  }
  return end;
}

// The sweep's share of the machine: up to 8 threads.
size_t ThreadCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : std::min<size_t>(cores, 8);
}

// Splits the sweep over threads; the library keeps no state.
void ExpectRoundTrip(const Sweep& s, CK_TimeFormatType type) {
  const size_t threadCount = ThreadCount();
  std::vector<int64_t> mismatch(threadCount, s.last);
  std::vector<std::string> texts(threadCount);
  std::vector<std::thread> threads;
  const auto parts = static_cast<int64_t>(threadCount);
  const int64_t step = (s.last - s.first + parts - 1) / parts;
  for (size_t t = 0; t < threadCount; ++t) {
    const int64_t begin = s.first + static_cast<int64_t>(t) * step;
    const int64_t end = std::min(s.last, begin + step);
    if (begin >= end) continue;
    threads.emplace_back([&s, type, begin, end, &mismatch, &texts, t] {
      const int64_t n = FirstMismatch(s, type, begin, end, &texts[t]);
      if (n != end) mismatch[t] = n;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < threadCount; ++t) {
    EXPECT_EQ(mismatch[t], s.last)
        << s.name
        << (type == CK_TimeFormat_Duration ? " duration" : " position") << ": "
        << mismatch[t] << " frames show as " << texts[t];
  }
}

const Sweep kDays[] = {
    {"23.976", Timecode(24), CK_kFixedRate23976, 0, int64_t{24} * 86400, 125,
     2997},
    {"24", Timecode(24), kRate24, 0, int64_t{24} * 86400, 1, 24},
    {"25", Timecode(25), kRate25, 0, int64_t{25} * 86400, 1, 25},
    {"29.97 drop-frame", Timecode(30), CK_kFixedRate2997, 0, 2589408, 100,
     2997},
    {"29.97 non-drop", Timecode(30, true), CK_kFixedRate2997, 0,
     int64_t{30} * 86400, 100, 2997},
    {"30", Timecode(30), kRate30, 0, int64_t{30} * 86400, 1, 30},
    {"50", Timecode(50), kRate50, 0, int64_t{50} * 86400, 1, 50},
    {"59.94 drop-frame", Timecode(60), CK_kFixedRate5994, 0, 5178816, 50, 2997},
    {"59.94 non-drop", Timecode(60, true), CK_kFixedRate5994, 0,
     int64_t{60} * 86400, 50, 2997},
    {"60", Timecode(60), kRate60, 0, int64_t{60} * 86400, 1, 60},
};

TEST(ReaderRoundTrip, EveryLabelOfADayReadsBackToItsFrame) {
  for (const Sweep& s : kDays) {
    ExpectRoundTrip(s, CK_TimeFormat_Position);
    ExpectRoundTrip(s, CK_TimeFormat_Duration);
  }
}

TEST(ReaderRoundTrip, NegativeTimesAndFrameModes) {
  const Sweep sweeps[] = {
      {"-29.97 drop-frame", Timecode(30), CK_kFixedRate2997, -40000, 0, 100,
       2997},
      {"-59.94 drop-frame", Timecode(60), CK_kFixedRate5994, -80000, 0, 50,
       2997},
      {"feet+frames", FrameMode(16, 5), kRate24, -50000, 50000, 1, 24},
      {"frame numbers", FrameNumbers(-3), kRate24, -50000, 50000, 1, 24},
      {"frame numbers 29.97", FrameNumbers(), CK_kFixedRate2997, -50000, 50000,
       100, 2997},
  };
  for (const Sweep& s : sweeps) {
    ExpectRoundTrip(s, CK_TimeFormat_Position);
    ExpectRoundTrip(s, CK_TimeFormat_Duration);
  }
}

}  // namespace
}  // namespace ck_test
