// Scripted fakes of the ratio and base services.
//
// The package's unit tests link the package's code against these instead of
// the real services. Every call is appended to Fakes().calls as one line of
// text (the service's name and its arguments) and then answered by the
// handler the test installed for that service. A service without a handler
// returns kUnscripted and writes nothing, so a test notices any call it did
// not expect. Reports made through the base services are collected in
// Fakes().reports.
//
// Exact answers to script them with are in exact_services.h.
//
// Typical use:
//   FakeServicesTest fixture (resets the fakes before each test), then
//   Fakes().addRatio = [](const FR_Ratio*, const FR_Ratio*, FR_Ratio* out,
//                         int32_t) { *out = {5, 6}; return 0; };
//   ... call the package ...
//   EXPECT_THAT(Fakes().calls, ElementsAre("FR_AddRatio(1/2, 1/3, -1)"));
#ifndef CK_TESTS_SUPPORT_FAKE_SERVICES_H
#define CK_TESTS_SUPPORT_FAKE_SERVICES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "BS.h"
#include "FR.h"

namespace ck_test {

// Returned by a service the test did not script.
inline constexpr int32_t kUnscripted = 0x7E57;

// "num/den", the form ratios take in the call log.
std::string Text(const FR_Ratio& r);

struct Report {
  std::string service;  // the reporting call, e.g. "BSp_ReportErrString"
  int32_t kind;
  std::string text;
};

struct FakeServices {
  std::vector<std::string> calls;
  std::vector<Report> reports;

  // Ratio services.
  std::function<int32_t(const FR_Ratio*, const FR_Ratio*, FR_Ratio*, int32_t)>
      addRatio, mulRatio;
  std::function<int32_t(const FR_Ratio*, FR_Ratio*, int32_t)> recipRatio,
      reduceRatio;
  std::function<int32_t(const FR_Ratio*, const FR_Ratio*, int32_t*)>
      compareRatio;
  std::function<int32_t(const FR_Ratio*, uint32_t, FR_Ratio*, int32_t, bool*)>
      convRatio;
  std::function<int32_t(FR_Ratio, uint32_t, int32_t*, bool*)> shortConvRatio;
  std::function<int32_t(const FR_Ratio*, const FR_Ratio*, FR_Ratio*)> minRatio,
      maxRatio;
  std::function<int32_t(const FR_Ratio*, const FR_Ratio*, const FR_Ratio*,
                        FR_Ratio*)>
      clipRatio, clipRatioToSpan;
  std::function<int32_t(double, FR_Ratio*, bool*)> fpLong2Ratio;
  std::function<long(double)> roundDoubleSafe;
  std::function<long(long, long)> roundToNearestMult;
  std::function<int32_t(int32_t, int32_t)> frCheckVersions;

  // Base services. By default the version checks return 0, the reports are
  // recorded and return 0, the deferral calls return 0, and BS_LongSwap
  // swaps.
  std::function<int32_t(int32_t, int32_t)> bsCheckVersions, txtCheckVersions;
  std::function<int32_t(int32_t, BS_DeferContext*)> deferredStart;
  std::function<int32_t(int32_t, int32_t, int32_t, BS_DeferContext*)>
      deferredEnd;

  // The context last handed to BSp_ReportError.
  void* lastReportContext = nullptr;

  void Reset();
};

// The one set of fakes the linked services answer from.
FakeServices& Fakes();

// A fixture that resets the fakes before each test.
class FakeServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Fakes().Reset(); }
};

// Result codes to loop over (the FR_Err constants are of enumeration types).
using Codes = std::initializer_list<int32_t>;

// A handler for any service that returns code and writes nothing.
inline auto Fails(int32_t code) {
  return [code](auto&&...) -> int32_t { return code; };
}

}  // namespace ck_test

#endif  // CK_TESTS_SUPPORT_FAKE_SERVICES_H
