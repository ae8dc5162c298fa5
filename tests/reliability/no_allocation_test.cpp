// The package allocates nothing but the exception object it throws: every
// entry point that does not throw is called, on its success and on its
// failure paths, inside an allocation scope that must count zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include "BS.h"
#include "CK.h"
#include "CK_Timecode.h"
#include "allocation_counter.h"

namespace {

using ck_test::AllocationScope;

constexpr CK_Time kTimes[] = {{1, 2},         {-7, 3},        {0, 1},
                              {INT32_MAX, 1}, {INT32_MIN, 1}, {INT32_MIN, 3},
                              {INT32_MIN, 0}, {5, 0},         {1, 0xFFFFFFFFu},
                              {180000, 2997}, {-1, 48},       {3600, 1}};

// Reports go to a sink that allocates nothing, so that only the package
// and the services are measured.
int gReports = 0;
void CountReport(void* /*user*/, int32_t /*kind*/, const char* /*text*/) {
  ++gReports;
}

class NoAllocation : public ::testing::Test {
 protected:
  void SetUp() override { BS_SetReportSink(CountReport, nullptr); }
  void TearDown() override { BS_SetReportSink(nullptr, nullptr); }
};

TEST_F(NoAllocation, TheCounterSeesAllocations) {
  AllocationScope scope;
  void* p = ::operator new(16);
  ::operator delete(p);
  EXPECT_EQ(scope.Count(), 1);
  // An allocation made inside a shared library (the string of the error,
  // built in libstdc++) is counted too: the executable's operator new
  // serves every library it loads.
  const std::runtime_error error(
      "a message long enough that no small-string buffer holds it");
  EXPECT_GE(scope.Count(), 2);
  if (ck_test::CountsMalloc()) {
    const long before = scope.Count();
    char* copy = strdup("made by malloc inside the C library");
    std::free(copy);
    EXPECT_EQ(scope.Count(), before + 1);
  }
}

TEST_F(NoAllocation, ArithmeticAllocatesNothing) {
  AllocationScope scope;
  for (const CK_Time& a : kTimes) {
    for (const CK_Time& b : kTimes) {
      CK_Time out = a;
      int32_t sign = 0;
      int32_t value = 0;
      CK_AddTime(&a, &b, &out);
      CK_SubTime(&a, &b, &out);
      CK_MulTime(&a, &b, &out);
      CK_DivTime(&a, &b, &out);
      CK_MinTime(&a, &b, &out);
      CK_MaxTime(&a, &b, &out);
      CK_ClipTime(&a, &b, &a, &out);
      CK_SpanClipTime(&a, &b, &a, &out);
      CK_ConvTime(&a, b.scale, &out, 0);
      CK_ConvTime(&a, 7, &out, 99);
      CK_ShortConvTime(a, b.scale, &value);
      CK_ReduceTime(&a, &out, 0);
      CK_CompareTime(&a, &b, &sign);
      CK_TimeSwap(&out);
    }
  }
  EXPECT_EQ(scope.Count(), 0);
}

TEST_F(NoAllocation, OperatorsAllocateNothing) {
  AllocationScope scope;
  int truths = 0;
  for (const CK_Time& a : kTimes) {
    for (const CK_Time& b : kTimes) {
      const FR_Ratio rb{b.value, b.scale};
      truths += (a < b) + (a <= b) + (a == b) + (a != b) + (a >= b) + (a > b);
      CK_Time t = a + b;
      t = a - b;
      t = a * b;
      t = a * rb;
      t = a * 3L;
      t = a * 0x100000000L;
      t = a / b;
      t = a / rb;
      t = a / 0L;
      t += b;
      t -= b;
      t *= b;
      t *= rb;
      static_cast<void>(t);
    }
  }
  EXPECT_EQ(scope.Count(), 0);
  EXPECT_GT(truths, 0);
}

TEST_F(NoAllocation, SpansAllocateNothing) {
  AllocationScope scope;
  for (const CK_Time& a : kTimes) {
    for (const CK_Time& b : kTimes) {
      CK_Time start{};
      CK_Time duration{};
      CK_IntersectSpanTime(&a, &b, &b, &a, &start, &duration);
      CK_UnionSpanTime(&a, &b, &b, &a, &start, &duration);
    }
  }
  EXPECT_EQ(scope.Count(), 0);
}

TEST_F(NoAllocation, SecondsAndRatesAllocateNothing) {
  const double seconds[] = {0.0,
                            1.5,
                            -29.97,
                            1e-300,
                            2147483648.0,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
  const long rates[] = {0, -1, 1964114, 1572864, 0x100000000L, 3928230};
  gReports = 0;
  AllocationScope scope;
  for (double s : seconds) {
    CK_Time t{};
    CK_FpLong2TimeValue(s, 600);
    CK_FpLong2Time(s, &t);  // out-of-range seconds report
  }
  for (long rate : rates) {
    CK_Time d{};
    CK_FrameRate2Duration(rate, &d);
  }
  EXPECT_EQ(scope.Count(), 0);
  EXPECT_GT(gReports, 0);  // the reporting path was taken
}

TEST_F(NoAllocation, CountingAndRoundingAllocateNothing) {
  gReports = 0;
  AllocationScope scope;
  for (const CK_Time& a : kTimes) {
    for (const CK_Time& b : kTimes) {
      double count = 0;
      long whole = 0;
      CK_Time rounded{};
      CK_CountFramesFloat(&a, &b, true, &count);
      CK_CountFrames(&a, &b, false, &whole);
      CK_RoundToNearestTime(&a, &b, &rounded);
    }
  }
  // The floating fallback and its overflow report.
  const CK_Time big{INT32_MAX, 1};
  const CK_Time fine{1, 0xFFFFFFFFu};
  const CK_Time two{2, 1};
  CK_Time rounded{};
  CK_RoundToNearestTime(&big, &fine, &rounded);
  CK_RoundToNearestTime(&big, &two, &rounded);
  EXPECT_EQ(scope.Count(), 0);
}

// Display settings: timecode never throws in the examination, and these
// frame-mode rates reduce.
struct DisplayCase {
  CK_TimeFormatInfo format;
  long rate;
};

constexpr DisplayCase kDisplays[] = {
    {{1, 0, 0, 30, 0, 0, {0, 1}}, 1964114},     // 29.97 drop-frame
    {{1, 0, 0, 60, 0, 0, {0, 1}}, 3928228},     // 59.94 drop-frame
    {{1, 1, 0, 30, 0, 0, {0, 1}}, 1964114},     // 29.97 non-drop
    {{1, 0, 1, 30, 0, 0, {3600, 1}}, 1638400},  // 25 fps, start at 1 h
    {{0, 0, 0, 30, 16, 0, {0, 1}}, 1572864},    // feet+frames at 24
    {{0, 0, 0, 30, 0, 100, {0, 1}}, 1572864},   // frame numbers
};

struct DisplayCall {
  const DisplayCase* display;
  CK_Time time;
  CK_TimeFormatType type;
};

// The calls that do not throw (a time whose frame count cannot be formed
// throws, and the exception object is the one allocation allowed), found
// before anything is counted.
std::vector<DisplayCall> NonThrowingDisplayCalls() {
  std::vector<DisplayCall> calls;
  for (const DisplayCase& d : kDisplays) {
    for (const CK_Time& t : kTimes) {
      for (CK_TimeFormatType type :
           {CK_TimeFormat_Position, CK_TimeFormat_Duration}) {
        try {
          CK_TimeComponents c{};
          CK_TimeToComponents(&t, &d.format, type, d.rate, &c);
          calls.push_back({&d, t, type});
        } catch (long) {
        }
      }
    }
  }
  return calls;
}

TEST_F(NoAllocation, DisplayAllocatesNothing) {
  const std::vector<DisplayCall> calls = NonThrowingDisplayCalls();
  ASSERT_GT(calls.size(), std::size(kDisplays) * std::size(kTimes));
  AllocationScope scope;
  for (const DisplayCase& d : kDisplays) {
    unsigned char tc = 0, df = 0, nd = 0;
    CK_Time duration{};
    CK_GetTimeFormatInfoFrameMax(&d.format, d.rate);
    CK_ExamineTimeInfo(&d.format, d.rate, &tc, &df, &nd, nullptr);
    CK_ExamineTimeInfo(&d.format, d.rate, &tc, &df, &nd, &duration);
  }
  for (const DisplayCall& call : calls) {
    const CK_TimeFormatInfo& format = call.display->format;
    const long rate = call.display->rate;
    CK_TimeComponents c{};
    CK_TimeToComponents(&call.time, &format, call.type, rate, &c);
    CK_Time back{};
    CK_ComponentsToTime(&c, &format, call.type, rate, &back);
    char text[CK_kTimeTextMax];
    CK_GeneralFormatTime(&call.time, &format, call.type, rate, true, text);
    CK_GeneralFormatTime(&call.time, &format, call.type, rate, false, text, 5);
  }
  EXPECT_EQ(scope.Count(), 0);
}

// Frame numbers at a rate whose low 32 bits are 0: the frame duration
// 65536/0 does not reduce. The display throws that code; the readers return
// it, with nothing thrown or allocated on the way.
constexpr DisplayCase kUnreducibleFrameMode{{0, 0, 0, 30, 0, 0, {0, 1}},
                                            1L << 32};

TEST_F(NoAllocation, ReadingTextAllocatesNothing) {
  const char* const texts[] = {
      "00;10;00;00", " -01:00:00:00 ", "12",   "0001+08", "-001+-8", "-0001",
      "00:01:00:00", "99999999999",    "1+-8", "",        "  ",      "x"};
  std::vector<DisplayCase> displays(std::begin(kDisplays), std::end(kDisplays));
  displays.push_back(kUnreducibleFrameMode);
  AllocationScope scope;
  CK_Time unreadable{};
  const int32_t unreducible = CK_ParseTime(
      "24", 2, &kUnreducibleFrameMode.format, CK_TimeFormat_Position,
      kUnreducibleFrameMode.rate, &unreadable);
  for (const DisplayCase& d : displays) {
    for (const char* text : texts) {
      CK_TimeComponents c{};
      CK_Time t{};
      const size_t length = std::strlen(text);
      CK_ParseTimeComponents(text, length, &d.format, d.rate, &c);
      CK_ParseTime(text, length, &d.format, CK_TimeFormat_Position, d.rate, &t);
      CK_ParseErrorText(CK_ParseTime(text, length, &d.format,
                                     CK_TimeFormat_Duration, d.rate, &t));
    }
    CK_TimeComponents c{};
    CK_ParseTimeComponents(nullptr, 0, &d.format, d.rate, &c);
  }
  EXPECT_EQ(scope.Count(), 0);
  EXPECT_EQ(unreducible, FR_ErrZeroDen);
}

// The C timecode interface, on its successes and its refusals: every
// function, at rates that take the constant-divisor paths and one that
// does not, with a record it never made among the formats.
TEST_F(NoAllocation, TimecodeAllocatesNothing) {
  const CK_Rate rates[] = {CK_RATE_29_97,  CK_RATE_119_88, CK_RATE_25,
                           {240000, 1001}, {0, 1},         {1001, 1}};
  const uint32_t flagSets[] = {0, CK_Timecode_NonDrop, CK_Timecode_Duration,
                               CK_Timecode_DropFrame, 0x40};
  const int64_t frames[] = {0, 1800, -1, 2589408, INT64_MAX, INT64_MIN};
  const char* const texts[] = {"00:01:00;02",
                               "00:01:00;00",
                               "-1:02",
                               "",
                               "99999999999999999999:00:00:00",
                               "x",
                               "30000/1001df",
                               "23.98",
                               "25df"};
  const CK_TimeFormatInfo info = {1, 0, 1, 30, 0, 0, {0, 1}};
  AllocationScope scope;
  for (const CK_Rate& rate : rates) {
    CK_Rate made{};
    CK_RateMake(rate.num, rate.den, &made);
    for (const uint32_t flags : flagSets) {
      CK_TimecodeFormat f;
      CK_TimecodeFormatInit(&f, &rate, flags);
      CK_TimecodeFormatCheck(&f);
      for (const int64_t frame : frames) {
        char text[CK_kTimecodeTextMax];
        size_t length = 0;
        CK_TimecodeLabel label{};
        CK_TimecodeErrorText(
            CK_TimecodeText(&f, frame, text, sizeof text, &length));
        CK_TimecodeText(&f, frame, text, 3, &length);
        CK_TimecodeFrameToLabel(&f, frame, &label);
        CK_TimecodeLabelText(&f, &label, text, sizeof text, &length);
        CK_TimecodeNextLabel(&f, &label, &label);
        CK_TimecodePreviousLabel(&f, &label, &label);
        int64_t back = 0;
        CK_TimecodeLabelToFrame(&f, &label, &back);
        CK_Time t{};
        CK_FrameToTime(&rate, frame, &t);
        CK_TimeToFrame(&rate, &t, CK_FrameRound_Nearest, &back);
      }
      for (const char* text : texts) {
        const size_t length = std::strlen(text);
        int64_t frame = 0;
        size_t offset = 0;
        CK_TimecodeLabel label{};
        CK_TimecodeParse(&f, text, length, &frame, &offset);
        CK_TimecodeParseLabel(&f, text, length, &label, &offset);
        uint32_t parsedFlags = 0;
        CK_RateParse(text, length, &made, &parsedFlags, &offset);
      }
    }
  }
  for (const double fps : {29.97, 25.0, 31.4159265, 0.0}) {
    CK_Rate made{};
    int32_t match = 0;
    CK_RateFromDouble(fps, 0.001, &made, &match);
    CK_RateFromDouble(fps, 0, &made, &match);
    CK_RateFromFixed(static_cast<int32_t>(fps * 65536), &made);
  }
  CK_TimecodeFormat bridged;
  CK_TimecodeFormatFromInfo(&bridged, &info, 1964114, CK_Timecode_Duration);
  EXPECT_EQ(scope.Count(), 0);
}

TEST_F(NoAllocation, HandshakeAllocatesNothing) {
  gReports = 0;
  AllocationScope scope;
  CK_PkgObjectVersion();
  CK_CheckVersions(nullptr, CK_HEADER_VERSION);
  CK_CheckVersions(nullptr, CK_HEADER_VERSION + 1);  // formats and reports
  EXPECT_EQ(scope.Count(), 0);
  EXPECT_EQ(gReports, 1);
}

}  // namespace
