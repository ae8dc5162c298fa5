// Making gauges: from a ratio, and from their names or a ratio in text.
#include <cstdint>

#include "CK_FeetFrames.h"
#include "film/gauge.h"
#include "labels/scanner.h"
#include "time/gcd.h"

namespace ck::film_internal {
namespace {

struct NamedGauge {
  const char* name;
  CK_Gauge gauge;
};

constexpr NamedGauge kNamedGauges[] = {
    {"35mm-4perf", CK_GAUGE_35MM_4PERF},
    {"35mm", CK_GAUGE_35MM_4PERF},
    {"35mm-3perf", CK_GAUGE_35MM_3PERF},
    {"35mm-2perf", CK_GAUGE_35MM_2PERF},
    {"16mm", CK_GAUGE_16MM},
    {"65mm-5perf", CK_GAUGE_65MM_5PERF},
    {"65mm", CK_GAUGE_65MM_5PERF},
    {"65mm-8perf", CK_GAUGE_65MM_8PERF},
};

using labels_internal::DigitRun;
using labels_internal::Lower;
using labels_internal::ReadDigits;

// How many bytes of the text, from the first, agree with the name.
size_t NamePrefix(const char* name, const char* text, size_t length) {
  size_t i = 0;
  while (i < length && name[i] != '\0' && Lower(text[i]) == name[i]) ++i;
  return i;
}

// The form N or P/Q, each number of 32 bits at most: its terms, or where
// the text stops fitting it.
struct Ratio {
  DigitRun num;
  DigitRun den;  // empty for N
  bool fits;
  size_t fault;
};

Ratio ReadRatio(const char* text, size_t length) {
  Ratio r{};
  r.num = ReadDigits(text, length, 0, UINT32_MAX);
  r.den = DigitRun{1, r.num.end, r.num.end, false};
  size_t at = r.num.end;
  if (r.num.count() != 0 && at < length && text[at] == '/') {
    r.den = ReadDigits(text, length, at + 1, UINT32_MAX);
    at = r.den.end;
    if (r.den.count() == 0) {
      r.fault = at;
      return r;
    }
  }
  r.fault = at;
  r.fits = r.num.count() != 0 && at == length;
  return r;
}

}  // namespace
}  // namespace ck::film_internal

int32_t CK_GaugeMake(int64_t num, int64_t den, CK_Gauge* gauge) {
  if (gauge == nullptr) return CK_ErrNullPointer;
  if (num < 1 || den < 1) return CK_ErrBadGauge;
  const auto g = static_cast<int64_t>(ck::time_internal::Gcd(
      static_cast<uint64_t>(num), static_cast<uint64_t>(den)));
  const int64_t n = num / g;
  const int64_t d = den / g;
  if (n < d || n > CK_kGaugeMax) return CK_ErrBadGauge;
  *gauge = CK_Gauge{static_cast<uint32_t>(n), static_cast<uint32_t>(d)};
  return CK_ErrNone;
}

int32_t CK_GaugeParse(const char* text, size_t length, CK_Gauge* gauge,
                      size_t* errorOffset) {
  using ck::film_internal::kNamedGauges;
  using ck::film_internal::NamedGauge;
  using ck::film_internal::NamePrefix;
  using ck::film_internal::Ratio;
  using ck::labels_internal::Fault;
  using ck::labels_internal::Report;
  if (gauge == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  if (length == 0) return Report(Fault{CK_ErrParseEmpty, 0}, 0, errorOffset);
  // The first offending byte is the first that no form, name or ratio,
  // accepts after the bytes before it.
  const Ratio ratio = ck::film_internal::ReadRatio(text, length);
  if (!ratio.fits) {
    size_t fault = ratio.fault;
    for (const NamedGauge& named : kNamedGauges) {
      const size_t agreed = NamePrefix(named.name, text, length);
      if (agreed == length && named.name[agreed] == '\0') {
        *gauge = named.gauge;
        return Report(ck::labels_internal::kNoFault, length, errorOffset);
      }
      // A whole name followed by more is at fault at the first byte more.
      if (agreed > fault) fault = agreed;
    }
    return Report(Fault{CK_ErrParseMalformed, fault}, length, errorOffset);
  }
  if (ratio.num.tooLarge || ratio.den.tooLarge) {
    const size_t first = ratio.num.tooLarge ? 0 : ratio.den.start;
    return Report(Fault{CK_ErrBadGauge, first}, length, errorOffset);
  }
  CK_Gauge made{};
  const int32_t rc = CK_GaugeMake(static_cast<int64_t>(ratio.num.value),
                                  static_cast<int64_t>(ratio.den.value), &made);
  if (rc != CK_ErrNone) return Report(Fault{rc, 0}, length, errorOffset);
  *gauge = made;
  return Report(ck::labels_internal::kNoFault, length, errorOffset);
}
