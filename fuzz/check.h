// Property checks for the fuzz targets: a failed check prints what was
// being checked and the expression, then aborts, which libFuzzer reports as
// a crash with the input that caused it.
#ifndef CK_FUZZ_CHECK_H
#define CK_FUZZ_CHECK_H

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <cstring>

#include "BS.h"
#include "CK.h"

namespace ck_fuzz {

// What the target is checking at the moment, printed with a failure.
inline char* Context() {
  static char context[512];
  return context;
}

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void
SetContext(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(Context(), 512, format, args);
  va_end(args);
}

[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "\n%s:%d: property failed: %s\n  while: %s\n", file,
               line, what, Context());
  std::abort();
}

inline bool Same(const CK_Time& a, const CK_Time& b) {
  return a.value == b.value && a.scale == b.scale;
}

inline bool IsInvalid(const CK_Time& t) {
  return t.value == CK_kInvalidValue && t.scale == CK_kInvalidScale;
}

// The reports the base services deliver, caught by a sink of the target's
// own: how many since the last ResetReports, and the last one's text.
struct Reports {
  int count = 0;
  char last[256] = {};
};

inline Reports& CaughtReports() {
  static Reports reports;
  return reports;
}

inline void CatchReport(void* /*user*/, int32_t /*kind*/, const char* text) {
  Reports& r = CaughtReports();
  ++r.count;
  std::snprintf(r.last, sizeof r.last, "%s", text);
}

// Routes the base services' reports to CaughtReports and clears it.
inline void ResetReports() {
  BS_SetReportSink(CatchReport, nullptr);
  CaughtReports() = Reports{};
}

inline bool OnlyReport(const char* text) {
  return CaughtReports().count == 1 &&
         std::strcmp(CaughtReports().last, text) == 0;
}

}  // namespace ck_fuzz

#define CK_FUZZ_CHECK(cond)                                  \
  do {                                                       \
    if (!(cond)) ::ck_fuzz::Fail(__FILE__, __LINE__, #cond); \
  } while (false)

#endif  // CK_FUZZ_CHECK_H
