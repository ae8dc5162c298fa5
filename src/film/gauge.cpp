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

bool NameIs(const char* name, const char* text, size_t length) {
  size_t i = 0;
  for (; i < length && name[i] != '\0'; ++i) {
    if (Lower(text[i]) != name[i]) return false;
  }
  return i == length && name[i] == '\0';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class Number { kNone, kRead, kTooLarge };

// Reads digits from text[*at, length) into *value and moves *at past them.
// kNone when there is no digit; kTooLarge, with *at left on the first
// digit, when the number passes 32 bits.
Number ReadNumber(const char* text, size_t length, size_t* at,
                  uint64_t* value) {
  size_t i = *at;
  uint64_t v = 0;
  while (i < length && IsDigit(text[i])) {
    v = v * 10 + static_cast<uint64_t>(text[i] - '0');
    if (v > UINT32_MAX) return Number::kTooLarge;
    ++i;
  }
  if (i == *at) return Number::kNone;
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
  using ck::film_internal::kNamedGauges;
  using ck::film_internal::NamedGauge;
  using ck::film_internal::NameIs;
  using ck::film_internal::Number;
  using ck::film_internal::ReadNumber;
  if (gauge == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  if (length == 0) return Fail(CK_ErrParseEmpty, 0, errorOffset);
  for (const NamedGauge& named : kNamedGauges) {
    if (NameIs(named.name, text, length)) {
      *gauge = named.gauge;
      if (errorOffset != nullptr) *errorOffset = length;
      return CK_ErrNone;
    }
  }
  size_t at = 0;
  uint64_t num = 0;
  uint64_t den = 1;
  Number read = ReadNumber(text, length, &at, &num);
  if (read == Number::kRead && at < length && text[at] == '/') {
    ++at;
    read = ReadNumber(text, length, &at, &den);
  }
  if (read == Number::kNone) return Fail(CK_ErrParseMalformed, at, errorOffset);
  if (read == Number::kTooLarge) return Fail(CK_ErrBadGauge, at, errorOffset);
  if (at != length) return Fail(CK_ErrParseMalformed, at, errorOffset);
  CK_Gauge made{};
  const int32_t rc =
      CK_GaugeMake(static_cast<int64_t>(num), static_cast<int64_t>(den), &made);
  if (rc != CK_ErrNone) return Fail(rc, 0, errorOffset);
  *gauge = made;
  if (errorOffset != nullptr) *errorOffset = length;
  return CK_ErrNone;
}
