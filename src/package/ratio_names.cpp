// The rates, gauges and timebases of CK_Names.h, built from its lists and held
// to the CK_RATE_, CK_GAUGE_ and CK_TIMEBASE_ initialisers at compile time, as
// names.cpp holds the other lists. A file of their own: cppcheck's preprocessor
// expands those names, which are macros themselves, before their list hands
// them to X, then finds too many arguments and leaves the file unread
// (tools/static-check.sh suppresses that report for CK_Names.h alone).
// Compilers expand them as the language says, after X has its arguments.
#include <cstddef>
#include <cstdint>

#include "CK_FeetFrames.h"
#include "CK_Names.h"
#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "package/names.h"

namespace {

using ck::package_internal::NamesDiffer;
using ck::package_internal::Table;
using ck::package_internal::Terminated;

constexpr bool SameRatio(CK_Rate ratio, uint32_t num, uint32_t den) {
  return ratio.num == num && ratio.den == den;
}

constexpr bool SameRatio(CK_Gauge ratio, uint32_t num, uint32_t den) {
  return ratio.num == num && ratio.den == den;
}

constexpr bool SameRatio(CK_Timebase ratio, uint32_t num, uint32_t den) {
  return ratio.num == num && ratio.den == den;
}

// Rates and gauges are named by the text their readers take, which the
// tests read back.
#define CK_NAMES_CHECK_RATE(cName, num, den, name)      \
  static_assert(SameRatio(CK_Rate cName, (num), (den)), \
                #cName " differs from its table entry");
CK_RATES(CK_NAMES_CHECK_RATE)
#undef CK_NAMES_CHECK_RATE
#define CK_NAMES_CHECK_GAUGE(cName, num, den, name)      \
  static_assert(SameRatio(CK_Gauge cName, (num), (den)), \
                #cName " differs from its table entry");
CK_GAUGES(CK_NAMES_CHECK_GAUGE)
#undef CK_NAMES_CHECK_GAUGE
#define CK_NAMES_CHECK_TIMEBASE(cName, num, den, name)      \
  static_assert(SameRatio(CK_Timebase cName, (num), (den)), \
                #cName " differs from its table entry");
CK_TIMEBASES(CK_NAMES_CHECK_TIMEBASE)
#undef CK_NAMES_CHECK_TIMEBASE

// Each ends with a record of null names, not counted.
#define CK_NAMES_RATIO(cName, num, den, name) {(num), (den), #cName, name},
constexpr CK_NamedRatio kRates[] = {
    CK_RATES(CK_NAMES_RATIO){0, 0, nullptr, nullptr}};
constexpr CK_NamedRatio kGauges[] = {
    CK_GAUGES(CK_NAMES_RATIO){0, 0, nullptr, nullptr}};
constexpr CK_NamedRatio kTimebases[] = {
    CK_TIMEBASES(CK_NAMES_RATIO){0, 0, nullptr, nullptr}};
#undef CK_NAMES_RATIO

static_assert(Terminated(kRates) && Terminated(kGauges) &&
                  Terminated(kTimebases),
              "every table ends with a record of null names");
static_assert(NamesDiffer(kRates) && NamesDiffer(kGauges) &&
                  NamesDiffer(kTimebases),
              "two entries of a table have one short name");

// Rates ascend by num / den: a / b < c / d as a * d < c * b.
constexpr bool RatesAscend() {
  for (size_t i = 1; i + 1 < sizeof kRates / sizeof kRates[0]; ++i) {
    const CK_NamedRatio& a = kRates[i - 1];
    const CK_NamedRatio& b = kRates[i];
    if (!(uint64_t{a.num} * b.den < uint64_t{b.num} * a.den)) return false;
  }
  return true;
}
static_assert(RatesAscend(), "the rates ascend");

}  // namespace

extern "C" const CK_NamedRatio* CK_RateTable(size_t* count) {
  return Table(kRates, count);
}

extern "C" const CK_NamedRatio* CK_GaugeTable(size_t* count) {
  return Table(kGauges, count);
}

extern "C" const CK_NamedRatio* CK_TimebaseTable(size_t* count) {
  return Table(kTimebases, count);
}
