// Many threads call the arithmetic, display and text-reading functions at
// once, each on its own inputs in its own order, and every result must equal
// the one a single thread computed beforehand. Run under ThreadSanitizer (the
// tsan preset), the test also proves that the calls share no written state.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BS.h"
#include "CK.h"

namespace {

// The inputs are drawn before any thread starts and are only read afterwards, so the threads can
// share them without a lock. Besides being an operand, b supplies the target scale of the
// conversions in Evaluate.
struct Input {
  CK_Time a;
  CK_Time b;
  double seconds;
  CK_TimeFormatInfo format;
  CK_TimeFormatType type;
  long rate;
};

// A small deterministic generator, so every run checks the same inputs.
class Lcg {
 public:
  explicit Lcg(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    // The unsigned product wraps modulo 2^64, which the language defines. The low bits of such a
    // generator repeat after short periods, so Next hands out only the upper 32; its callers take
    // small remainders and would notice.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state_ >> 32);
  }
  template <typename T, size_t N>
  const T& Pick(const T (&table)[N]) {
    return table[Next() % N];
  }

 private:
  uint64_t state_;
};

// Each call starts again from the same seed and so returns the same list. An added, removed or
// moved draw changes the inputs that follow it.
std::vector<Input> MakeInputs(size_t count) {
  static constexpr int32_t kValues[] = {
      0,       1,         -1,        2,         7,
      30,      -30,       1001,      2997,      3600,
      86400,   180000,    INT32_MAX, INT32_MIN, INT32_MIN + 1,
      1 << 30, -(1 << 30)};
  // A scale of 0 holds no time, and the last two lie above INT32_MAX, so the error paths and the
  // unsigned range are both reached.
  static constexpr uint32_t kScales[] = {
      0, 1, 2, 3, 24, 25, 30, 600, 1000, 2997, 30000, 0x80000000u, 0xFFFFFFFFu};
  static constexpr double kSeconds[] = {
      0.0, 1.5, -2.25, 29.97, 1e-9, 1e12, 2147483647.0, -2147483648.0};
  // Rates are frames per second times 65536: 1638400 is 25 fps. The last entry is 2^32 and needs a
  // 64-bit long.
  static constexpr long kRates[] = {0,
                                    65536,
                                    1572864,
                                    1638400,
                                    CK_kFixedRate2997,
                                    1966080,
                                    CK_kFixedRate5994,
                                    CK_kFixedRate23976,
                                    98304,
                                    -65536,
                                    0x100000000L};
  // Timecode 29.97 drop-frame, 59.94 drop-frame, 29.97 non-drop, 25 fps,
  // timebase from the rate, feet+frames, frame numbers with a start frame.
  static constexpr CK_TimeFormatInfo kFormats[] = {
      {1, 0, 0, 30, 0, 0, {0, 1}},   {1, 0, 0, 60, 0, 0, {0, 1}},
      {1, 1, 0, 30, 0, 0, {0, 1}},   {1, 0, 0, 25, 0, 0, {3600, 1}},
      {1, 0, 1, 30, 0, 0, {0, 1}},   {0, 0, 0, 30, 16, 0, {0, 1}},
      {0, 0, 0, 30, 0, 100, {-1, 2}}};
  Lcg lcg(0x5EED);
  std::vector<Input> inputs;
  inputs.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Input in{};
    // About one input in four takes raw 32-bit fields for a; the others combine the edge values of
    // the tables.
    const bool raw = lcg.Next() % 4 == 0;
    in.a = {raw ? static_cast<int32_t>(lcg.Next()) : lcg.Pick(kValues),
            raw ? lcg.Next() : lcg.Pick(kScales)};
    in.b = {lcg.Pick(kValues), lcg.Pick(kScales)};
    // The factor is 1, 2 or 3, so 2147483647.0 can also become a number of seconds beyond 32 bits.
    in.seconds = lcg.Pick(kSeconds) * (1 + lcg.Next() % 3);
    in.format = lcg.Pick(kFormats);
    in.type = static_cast<CK_TimeFormatType>(lcg.Next() % 3);
    in.rate = lcg.Pick(kRates);
    inputs.push_back(in);
  }
  return inputs;
}

// The fields are printed unreduced, so 1/2 and 2/4 differ: a thread must reproduce the same
// record, not merely the same time.
std::string Text(const CK_Time& t) {
  return std::to_string(t.value) + "/" + std::to_string(t.scale);
}

// Everything the functions give for one input, as one line of text.
std::string Evaluate(const Input& in) {
  std::string r;
  auto add = [&r](const std::string& s) { r += s + " "; };
  // This record is reused by later calls without being cleared, so their order is part of the
  // expected text. It is local, so no other thread can alter it.
  CK_Time out{};
  add(std::to_string(CK_AddTime(&in.a, &in.b, &out)) + Text(out));
  add(std::to_string(CK_SubTime(&in.a, &in.b, &out)) + Text(out));
  add(std::to_string(CK_MulTime(&in.a, &in.b, &out)) + Text(out));
  add(std::to_string(CK_DivTime(&in.a, &in.b, &out)) + Text(out));
  add(std::to_string(CK_MaxTime(&in.a, &in.b, &out)) + Text(out));
  add(std::to_string(CK_ConvTime(&in.a, in.b.scale, &out, 0)) + Text(out));
  int32_t sign = 0;
  add(std::to_string(CK_CompareTime(&in.a, &in.b, &sign)) +
      std::to_string(sign));
  add(Text(in.a + in.b) + Text(in.a - in.b) + Text(in.a * in.b) +
      Text(in.a / in.b) + Text(in.a * in.rate) + (in.a < in.b ? "<" : ">="));
  CK_Time start{};
  CK_Time duration{};
  add(std::to_string(
          CK_IntersectSpanTime(&in.a, &in.b, &in.b, &in.a, &start, &duration)) +
      Text(start) + Text(duration));
  add(std::to_string(CK_FpLong2TimeValue(in.seconds, in.b.scale)));
  add(std::to_string(CK_FpLong2Time(in.seconds, &out)) + Text(out));
  add(std::to_string(CK_FrameRate2Duration(in.rate, &out)) + Text(out));
  long frames = -1;
  add(std::to_string(CK_CountFrames(&in.a, &in.b, true, &frames)) +
      std::to_string(frames));
  add(std::to_string(CK_RoundToNearestTime(&in.a, &in.b, &out)) + Text(out));

  add(std::to_string(CK_GetTimeFormatInfoFrameMax(&in.format, in.rate)));
  // A thrown long becomes part of the result, and the calls after it are skipped. Any other
  // exception would leave Evaluate and, in a worker thread, end the process.
  try {
    unsigned char tc = 0, df = 0, nd = 0;
    CK_ExamineTimeInfo(&in.format, in.rate, &tc, &df, &nd, &out);
    add(std::to_string(tc) + std::to_string(df) + std::to_string(nd) +
        Text(out));
    CK_TimeComponents c{};
    CK_TimeToComponents(&in.a, &in.format, in.type, in.rate, &c);
    add(std::to_string(c.negative) + ":" + std::to_string(c.hours) + ":" +
        std::to_string(c.minutes) + ":" + std::to_string(c.seconds) + ":" +
        std::to_string(c.feet) + ":" + std::to_string(c.frames));
    // The components just computed are the input here, as the displayed text is for CK_ParseTime
    // below, so both directions run on each input that does not throw.
    CK_ComponentsToTime(&c, &in.format, in.type, in.rate, &out);
    add(Text(out));
    char text[CK_kTimeTextMax];
    const int length =
        CK_GeneralFormatTime(&in.a, &in.format, in.type, in.rate, true, text);
    add(std::to_string(length) + text);
    CK_Time read{};
    add(std::to_string(CK_ParseTime(text, std::strlen(text), &in.format,
                                    in.type, in.rate, &read)) +
        Text(read));
  } catch (long code) {
    add("threw " + std::to_string(code));
  }
  return r;
}

std::atomic<int> gReports{0};

// Several threads may report at once, so the increment is atomic. Relaxed order is enough because
// the counter publishes no other data.
void CountReport(void* /*user*/, int32_t /*kind*/, const char* /*text*/) {
  gReports.fetch_add(1, std::memory_order_relaxed);
}

TEST(Threads, ConcurrentCallsGiveTheSingleThreadedResults) {
  BS_SetReportSink(CountReport, nullptr);
  // A prime count, so that every odd stride below visits every input.
  const std::vector<Input> inputs = MakeInputs(1499);
  std::vector<std::string> expected;
  expected.reserve(inputs.size());
  for (const Input& in : inputs) expected.push_back(Evaluate(in));

  // hardware_concurrency may return 0 when the number is unknown. The bounds turn 0 or 4 into 8
  // threads and 64 into 16.
  const unsigned threadCount =
      std::max(8u, std::min(16u, std::thread::hardware_concurrency()));
  constexpr int kRounds = 3;
  // Each thread writes only its own element, and the vectors are not resized while threads run, so
  // no lock is needed. SIZE_MAX means that no mismatch was seen.
  std::vector<size_t> mismatches(threadCount, 0);
  std::vector<size_t> firstBad(threadCount, SIZE_MAX);
  // Threads wait at this gate until all have been created; otherwise the early ones could finish
  // before the late ones start.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < threadCount; ++t) {
    // t is captured by value because the loop changes it. The rest is captured by reference and
    // must outlive the joins.
    threads.emplace_back([&, t] {
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      // Each thread starts at its own offset and walks with its own stride,
      // so different inputs meet in the functions at the same time.
      const size_t n = inputs.size();
      const size_t stride = 2 * t + 1;
      for (int round = 0; round < kRounds; ++round) {
        for (size_t k = 0; k < n; ++k) {
          // Thread 2 starts at 194 with stride 5, and at k = 261 it wraps from 1499 to 0. Strides
          // stay at or below 31, so none is a multiple of 1499.
          const size_t i = (size_t{t} * 97 + k * stride) % n;
          if (Evaluate(inputs[i]) != expected[i]) {
            ++mismatches[t];
            firstBad[t] = std::min(firstBad[t], i);
          }
        }
      }
    });
  }
  go.store(true, std::memory_order_release);
  // Joining makes the threads' plain writes to mismatches and firstBad visible here, and must come
  // before the sink is removed.
  for (std::thread& th : threads) th.join();
  BS_SetReportSink(nullptr, nullptr);

  for (unsigned t = 0; t < threadCount; ++t) {
    EXPECT_EQ(mismatches[t], 0u)
        << "thread " << t << ", first at input " << firstBad[t] << ": "
        << expected[firstBad[t] == SIZE_MAX ? 0 : firstBad[t]];
  }
}

}  // namespace
