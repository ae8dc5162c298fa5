// The scripted fake services: C-linkage definitions of every ratio and base
// service, each logging its call and answering from Fakes().
#include "support/fake_services.h"

#include <cstdio>
#include <cstring>

namespace ck_test {

// The fields are printed as passed, so 2/4 stays "2/4" and a log shows whether the caller reduced
// its argument.
std::string Text(const FR_Ratio& r) {
  return std::to_string(r.num) + "/" + std::to_string(r.den);
}

namespace {

// The cast to unsigned prints a negative value as its bit pattern: -1 gives 0xffffffff. There are
// no leading zeros, so 16 gives 0x10.
std::string Hex(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(v));
  return buf;
}

// Only the presence of the pointer is logged. The bool behind it is not read, since a caller may
// leave an output flag unset.
std::string Flag(const bool* flag) { return flag ? "flag" : "null"; }

// Seventeen significant digits tell any two different finite doubles apart, at the price of logs
// such as 0.10000000000000001 for 0.1.
std::string Num(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

// The quotes keep a null pointer, logged as null, apart from the text "null" and from an empty
// text.
std::string Quoted(const char* text) {
  return text ? "\"" + std::string(text) + "\"" : "null";
}

// The services log before they look up their script, so a script that calls another service adds
// its line after that of the outer call.
void Log(std::string line) { Fakes().calls.push_back(std::move(line)); }

// A null text is stored as an empty one, because a std::string cannot be built from null. Where
// the difference matters, the call log shows it through Quoted.
void Record(const char* service, int32_t kind, const char* text) {
  Fakes().reports.push_back({service, kind, text ? text : ""});
}

// A version check: logged as "<service>(0x..., n)", answered by the script
// or, unscripted, with success.
int32_t CheckVersions(const char* service,
                      const std::function<int32_t(int32_t, int32_t)>& script,
                      int32_t interfaceVersion, int32_t minRevision) {
  Log(std::string(service) + "(" + Hex(interfaceVersion) + ", " +
      std::to_string(minRevision) + ")");
  return script ? script(interfaceVersion, minRevision) : 0;
}

}  // namespace

// Assigning a fresh object drops scripts, calls and reports together, and a member added later is
// reset without a change here.
void FakeServices::Reset() { *this = FakeServices{}; }

// The object is created on first use, so it is ready even for a call made during static
// initialisation. Tests and the C functions below share this one instance.
FakeServices& Fakes() {
  static FakeServices fakes;
  return fakes;
}

}  // namespace ck_test

using ck_test::Fakes;
using ck_test::kUnscripted;
using ck_test::Text;

extern "C" {

// Storage for the globals the real base service would define. BSp_ReportError below reads its
// message from the first.
char BSp_G_buffer[BSp_kBufferSize];
int32_t BSp_G_err_buf[4];

// The pattern of the ratio services: the inputs are dereferenced for the log and must not be null,
// while out is passed on unlogged. Without a script, out stays untouched and kUnscripted is
// returned, so a test must script the services whose answers it needs.
int32_t FR_AddRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t mode) {
  ck_test::Log("FR_AddRatio(" + Text(*a) + ", " + Text(*b) + ", " +
               std::to_string(mode) + ")");
  return Fakes().addRatio ? Fakes().addRatio(a, b, out, mode) : kUnscripted;
}

int32_t FR_MulRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t mode) {
  ck_test::Log("FR_MulRatio(" + Text(*a) + ", " + Text(*b) + ", " +
               std::to_string(mode) + ")");
  return Fakes().mulRatio ? Fakes().mulRatio(a, b, out, mode) : kUnscripted;
}

int32_t FR_RecipRatio(const FR_Ratio* in, FR_Ratio* out, int32_t mode) {
  ck_test::Log("FR_RecipRatio(" + Text(*in) + ", " + std::to_string(mode) +
               ")");
  return Fakes().recipRatio ? Fakes().recipRatio(in, out, mode) : kUnscripted;
}

int32_t FR_ReduceRatio(const FR_Ratio* in, FR_Ratio* out, int32_t mode) {
  ck_test::Log("FR_ReduceRatio(" + Text(*in) + ", " + std::to_string(mode) +
               ")");
  return Fakes().reduceRatio ? Fakes().reduceRatio(in, out, mode) : kUnscripted;
}

int32_t FR_CompareRatio(const FR_Ratio* a, const FR_Ratio* b, int32_t* sign) {
  ck_test::Log("FR_CompareRatio(" + Text(*a) + ", " + Text(*b) + ")");
  return Fakes().compareRatio ? Fakes().compareRatio(a, b, sign) : kUnscripted;
}

// The log tells whether the caller passed an overflow flag or null, so a test can check which way
// of reporting overflow was requested.
int32_t FR_ConvRatio(const FR_Ratio* in, uint32_t newDen, FR_Ratio* out,
                     int32_t mode, bool* overflow) {
  ck_test::Log("FR_ConvRatio(" + Text(*in) + ", " + std::to_string(newDen) +
               ", " + std::to_string(mode) + ", " + ck_test::Flag(overflow) +
               ")");
  return Fakes().convRatio ? Fakes().convRatio(in, newDen, out, mode, overflow)
                           : kUnscripted;
}

// The ratio arrives by value here, unlike in the other services, and only the new numerator is
// written, through newNum.
int32_t FR_ShortConvRatio(FR_Ratio in, uint32_t newDen, int32_t* newNum,
                          bool* overflow) {
  ck_test::Log("FR_ShortConvRatio(" + Text(in) + ", " + std::to_string(newDen) +
               ", " + ck_test::Flag(overflow) + ")");
  return Fakes().shortConvRatio
             ? Fakes().shortConvRatio(in, newDen, newNum, overflow)
             : kUnscripted;
}

int32_t FR_MinRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  ck_test::Log("FR_MinRatio(" + Text(*a) + ", " + Text(*b) + ")");
  return Fakes().minRatio ? Fakes().minRatio(a, b, out) : kUnscripted;
}

int32_t FR_MaxRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  ck_test::Log("FR_MaxRatio(" + Text(*a) + ", " + Text(*b) + ")");
  return Fakes().maxRatio ? Fakes().maxRatio(a, b, out) : kUnscripted;
}

int32_t FR_ClipRatio(const FR_Ratio* value, const FR_Ratio* low,
                     const FR_Ratio* high, FR_Ratio* out) {
  ck_test::Log("FR_ClipRatio(" + Text(*value) + ", " + Text(*low) + ", " +
               Text(*high) + ")");
  return Fakes().clipRatio ? Fakes().clipRatio(value, low, high, out)
                           : kUnscripted;
}

int32_t FR_ClipRatioToSpan(const FR_Ratio* value, const FR_Ratio* start,
                           const FR_Ratio* duration, FR_Ratio* out) {
  ck_test::Log("FR_ClipRatioToSpan(" + Text(*value) + ", " + Text(*start) +
               ", " + Text(*duration) + ")");
  return Fakes().clipRatioToSpan
             ? Fakes().clipRatioToSpan(value, start, duration, out)
             : kUnscripted;
}

int32_t FR_FpLong2Ratio(double seconds, FR_Ratio* out, bool* overflow) {
  ck_test::Log("FR_FpLong2Ratio(" + ck_test::Num(seconds) + ", " +
               ck_test::Flag(overflow) + ")");
  return Fakes().fpLong2Ratio ? Fakes().fpLong2Ratio(seconds, out, overflow)
                              : kUnscripted;
}

// The return value is the rounded number, not a status, so without a script the caller receives
// kUnscripted as if it were a result.
long FR_RoundDoubleSafe(double x) {
  ck_test::Log("FR_RoundDoubleSafe(" + ck_test::Num(x) + ")");
  return Fakes().roundDoubleSafe ? Fakes().roundDoubleSafe(x) : kUnscripted;
}

long FR_RoundToNearestMult(long value, long multiple) {
  ck_test::Log("FR_RoundToNearestMult(" + std::to_string(value) + ", " +
               std::to_string(multiple) + ")");
  return Fakes().roundToNearestMult
             ? Fakes().roundToNearestMult(value, multiple)
             : kUnscripted;
}

// An unscripted check succeeds, unlike a ratio service, so tests that are not about versions need
// no setup. Arguments 16 and 2 are logged as "FR_CheckVersions(0x10, 2)".
int32_t FR_CheckVersions(int32_t interfaceVersion, int32_t minRevision) {
  return ck_test::CheckVersions("FR_CheckVersions", Fakes().frCheckVersions,
                                interfaceVersion, minRevision);
}

int32_t BS_CheckVersions(int32_t interfaceVersion, int32_t minRevision) {
  return ck_test::CheckVersions("BS_CheckVersions", Fakes().bsCheckVersions,
                                interfaceVersion, minRevision);
}

int32_t TXT_CheckVersions(int32_t interfaceVersion, int32_t minRevision) {
  return ck_test::CheckVersions("TXT_CheckVersions", Fakes().txtCheckVersions,
                                interfaceVersion, minRevision);
}

// This one computes its answer and cannot be scripted: 0x11223344 gives 0x44332211. The log holds
// the word before the swap.
uint32_t BS_LongSwap(uint32_t word) {
  ck_test::Log("BS_LongSwap(" + ck_test::Hex(static_cast<int32_t>(word)) + ")");
  return __builtin_bswap32(word);
}

// The sink is dropped and never called; tests find the reports in Fakes().reports instead.
void BS_SetReportSink(BS_ReportSink, void*) {
  ck_test::Log("BS_SetReportSink");
}

int32_t BSp_ReportError(void* context, int32_t kind) {
  ck_test::Log("BSp_ReportError(" + std::to_string(kind) + ")");
  // The pointer is kept for tests to compare but left out of the log, where an address would
  // change from run to run.
  Fakes().lastReportContext = context;
  // The message may fill the buffer without a terminator, so the whole buffer is copied and a zero
  // is added in the extra byte. Record then keeps the text up to the first zero.
  char text[BSp_kBufferSize + 1];
  std::memcpy(text, BSp_G_buffer, BSp_kBufferSize);
  text[BSp_kBufferSize] = '\0';
  ck_test::Record("BSp_ReportError", kind, text);
  return 0;
}

// where appears only in the call log; the stored report keeps the kind and the text.
int32_t BSp_ReportErrString(int32_t where, int32_t kind, const char* text) {
  ck_test::Log("BSp_ReportErrString(" + std::to_string(where) + ", " +
               std::to_string(kind) + ", " + ck_test::Quoted(text) + ")");
  ck_test::Record("BSp_ReportErrString", kind, text);
  return 0;
}

int32_t BS_ReportFailedVerification(int32_t module, int32_t line, int32_t flags,
                                    const char* text) {
  ck_test::Log("BS_ReportFailedVerification(" + ck_test::Hex(module) + ", " +
               std::to_string(line) + ", " + std::to_string(flags) + ", " +
               ck_test::Quoted(text) + ")");
  // This service has no kind parameter, so its reports are stored with kind 0.
  ck_test::Record("BS_ReportFailedVerification", 0, text);
  return 0;
}

// Unscripted, this returns 0 and leaves the context as the caller passed it; only a script can
// fill it or make the start fail.
int32_t BS_DeferredReportingStart(int32_t kind, BS_DeferContext* context) {
  ck_test::Log("BS_DeferredReportingStart(" + std::to_string(kind) + ")");
  return Fakes().deferredStart ? Fakes().deferredStart(kind, context) : 0;
}

int32_t BS_DeferredReportingEndAsync(int32_t report, int32_t a, int32_t b,
                                     BS_DeferContext* context) {
  ck_test::Log("BS_DeferredReportingEndAsync(" + std::to_string(report) + ", " +
               std::to_string(a) + ", " + std::to_string(b) + ")");
  // The three numbers are logged even without a script, so a test can check how a deferral was
  // ended by reading the log alone.
  return Fakes().deferredEnd ? Fakes().deferredEnd(report, a, b, context) : 0;
}

}  // extern "C"
