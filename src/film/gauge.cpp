// Making gauges: from a ratio, and from their names or a ratio in text.
#include <cstdint>
#include <numeric>

#include "CK_FeetFrames.h"
#include "film/gauge.h"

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

constexpr char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// How many bytes of the text, from the first, agree with the name.
size_t NamePrefix(const char* name, const char* text, size_t length) {
  size_t i = 0;
  while (i < length && name[i] != '\0' && Lower(text[i]) == name[i]) ++i;
  return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(const char* text, size_t length, size_t at) {
  while (at < length && IsDigit(text[at])) ++at;
  return at;
}

// Whether the text has the form N or P/Q; if not, *fault is where it
// stops fitting.
bool FitsRatio(const char* text, size_t length, size_t* fault) {
  size_t at = SkipDigits(text, length, 0);
  if (at != 0 && at < length && text[at] == '/') {
    const size_t den = at + 1;
    at = SkipDigits(text, length, den);
    if (at == den) {
      *fault = at;
      return false;
    }
  }
  *fault = at;
  return at != 0 && at == length;
}

enum class Number { kRead, kTooLarge };

// Reads the digits from text[*at, length), which are there, into *value
// and moves *at past them. kTooLarge, with *at left on the first digit,
// when the number passes 32 bits.
Number ReadNumber(const char* text, size_t length, size_t* at,
                  uint64_t* value) {
  size_t i = *at;
  uint64_t v = 0;
  while (i < length && IsDigit(text[i])) {
    v = v * 10 + static_cast<uint64_t>(text[i] - '0');
    if (v > UINT32_MAX) return Number::kTooLarge;
    ++i;
  }
  *at = i;
  *value = v;
  return Number::kRead;
}

int32_t Fail(int32_t code, size_t offset, size_t* errorOffset) {
  if (errorOffset != nullptr) *errorOffset = offset;
  return code;
}

}  // namespace
}  // namespace ck::film_internal

int32_t CK_GaugeMake(int64_t num, int64_t den, CK_Gauge* gauge) {
  if (gauge == nullptr) return CK_ErrNullPointer;
  if (num < 1 || den < 1) return CK_ErrBadGauge;
  const int64_t g = std::gcd(num, den);
  const int64_t n = num / g;
  const int64_t d = den / g;
  if (n < d || n > CK_kGaugeMax) return CK_ErrBadGauge;
  *gauge = CK_Gauge{static_cast<uint32_t>(n), static_cast<uint32_t>(d)};
  return CK_ErrNone;
}

int32_t CK_GaugeParse(const char* text, size_t length, CK_Gauge* gauge,
                      size_t* errorOffset) {
  using ck::film_internal::Fail;
  using ck::film_internal::FitsRatio;
  using ck::film_internal::kNamedGauges;
  using ck::film_internal::NamedGauge;
  using ck::film_internal::NamePrefix;
  using ck::film_internal::Number;
  using ck::film_internal::ReadNumber;
  if (gauge == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  if (length == 0) return Fail(CK_ErrParseEmpty, 0, errorOffset);
  // The first offending byte is the first that no form, name or ratio,
  // accepts after the bytes before it.
  size_t fault = 0;
  if (!FitsRatio(text, length, &fault)) {
    for (const NamedGauge& named : kNamedGauges) {
      const size_t agreed = NamePrefix(named.name, text, length);
      if (agreed == length && named.name[agreed] == '\0') {
        *gauge = named.gauge;
        if (errorOffset != nullptr) *errorOffset = length;
        return CK_ErrNone;
      }
      // A whole name followed by more is at fault at the first byte more.
      if (agreed > fault) fault = agreed;
    }
    return Fail(CK_ErrParseMalformed, fault, errorOffset);
  }
  size_t at = 0;
  uint64_t num = 0;
  uint64_t den = 1;
  Number read = ReadNumber(text, length, &at, &num);
  if (read == Number::kRead && at < length) {
    ++at;  // the '/'
    read = ReadNumber(text, length, &at, &den);
  }
  if (read == Number::kTooLarge) return Fail(CK_ErrBadGauge, at, errorOffset);
  CK_Gauge made{};
  const int32_t rc =
      CK_GaugeMake(static_cast<int64_t>(num), static_cast<int64_t>(den), &made);
  if (rc != CK_ErrNone) return Fail(rc, 0, errorOffset);
  *gauge = made;
  if (errorOffset != nullptr) *errorOffset = length;
  return CK_ErrNone;
}
