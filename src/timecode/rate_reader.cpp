// Reading a rate's text: WHOLE, WHOLE.DECIMALS or NUM/DEN, then an
// optional "df" or "ndf" in any case.
//
// Decimals are exact (29.9 is 299/10) except where they are a rate of the
// 1001 family rounded to the decimals written, two or more: "29.97" and
// "23.98" are how people write 30000/1001 and 24000/1001, and nobody means
// 2997/100 by them (CK_RateMake and CK_RateFromDouble still give it).
#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"
#include "labels/scanner.h"
#include "timecode/rate.h"

namespace ck::timecode_internal {
namespace {

constexpr size_t kMaxDecimals = 9;

using labels_internal::DigitRun;
using labels_internal::Fault;
using labels_internal::kNoFault;
using labels_internal::Lower;
using labels_internal::ReadDigits;

// The family rate that value / 10^decimals rounds from, or null.
const CK_Rate* FamilyRateRoundingTo(uint64_t value, size_t decimals) {
  uint64_t scale = 1;
  for (size_t i = 0; i < decimals; ++i) scale *= 10;
  for (const CK_Rate& rate : kStandardRates) {
    if (!IsThousandOneFamily(rate)) continue;
    const uint64_t scaled = uint64_t{rate.num} * scale;  // < 2^47
    const uint64_t rounded = (2 * scaled + rate.den) / (2 * uint64_t{rate.den});
    if (rounded == value) return &rate;
  }
  return nullptr;
}

// The number: *num / *den before reduction. A fault of the form is
// returned at once; a number too large is left in *large, so that a byte
// out of the form later in the text is still the fault reported.
Fault ReadNumber(const char* text, size_t length, size_t* pos, uint64_t* num,
                 uint64_t* den, Fault* large) {
  *large = kNoFault;
  const DigitRun whole = ReadDigits(text, length, *pos, UINT32_MAX);
  *pos = whole.end;
  if (whole.count() == 0) return Fault{CK_ErrParseMalformed, *pos};
  if (whole.tooLarge) *large = Fault{CK_ErrParseTooLarge, 0};
  *num = whole.value;
  *den = 1;
  if (*pos == length) return kNoFault;
  if (text[*pos] == '/') {
    ++*pos;
    const DigitRun below = ReadDigits(text, length, *pos, UINT32_MAX);
    *pos = below.end;
    if (below.count() == 0) return Fault{CK_ErrParseMalformed, *pos};
    if (below.tooLarge && large->code == CK_ErrNone) {
      *large = Fault{CK_ErrParseTooLarge, below.start};
    }
    *den = below.value;
    return kNoFault;
  }
  if (text[*pos] == '.') {
    ++*pos;
    const DigitRun decimals = ReadDigits(text, length, *pos, UINT64_MAX);
    *pos = decimals.end;
    const size_t count = decimals.count();
    if (count == 0) return Fault{CK_ErrParseMalformed, decimals.start};
    if (count > kMaxDecimals) *large = Fault{CK_ErrParseTooLarge, 0};
    if (large->code != CK_ErrNone) return kNoFault;
    // At most 9 decimals after at most 32 bits: below 2^62.
    uint64_t scale = 1;
    for (size_t i = 0; i < count; ++i) scale *= 10;
    const uint64_t value = whole.value * scale + decimals.value;
    const CK_Rate* family =
        count >= 2 ? FamilyRateRoundingTo(value, count) : nullptr;
    if (family != nullptr) {
      *num = family->num;
      *den = family->den;
      return kNoFault;
    }
    *num = value;
    *den = scale;
  }
  return kNoFault;
}

// The suffix from pos to the end: "", "df" or "ndf" in any case.
Fault ReadSuffix(const char* text, size_t length, size_t pos, uint32_t* flags) {
  *flags = 0;
  if (pos == length) return kNoFault;
  const char* expected = Lower(text[pos]) == 'n' ? "ndf" : "df";
  const uint32_t choice =
      expected[0] == 'n' ? CK_Timecode_NonDrop : CK_Timecode_DropFrame;
  size_t i = 0;
  for (; expected[i] != '\0'; ++i) {
    if (pos + i == length || Lower(text[pos + i]) != expected[i]) {
      return Fault{CK_ErrParseMalformed, pos + i};
    }
  }
  if (pos + i != length) return Fault{CK_ErrParseMalformed, pos + i};
  *flags = choice;
  return kNoFault;
}

Fault ReadRate(const char* text, size_t length, CK_Rate* rate,
               uint32_t* flags) {
  if (length == 0) return Fault{CK_ErrParseEmpty, 0};
  size_t pos = 0;
  uint64_t num = 0;
  uint64_t den = 0;
  Fault large = kNoFault;
  Fault fault = ReadNumber(text, length, &pos, &num, &den, &large);
  if (fault.code != CK_ErrNone) return fault;
  const size_t suffix = pos;
  fault = ReadSuffix(text, length, suffix, flags);
  if (fault.code != CK_ErrNone) return fault;
  if (large.code != CK_ErrNone) return large;
  // A decimal of nine places may need more than 32 bits even in lowest
  // terms (29.123456789 is 29123456789/1000000000): too large, not out of
  // range. A fraction's terms were checked as written.
  if (num != 0 && den != 0) {
    const uint64_t g = Gcd(num, den);
    if (num / g > UINT32_MAX || den / g > UINT32_MAX) {
      return Fault{CK_ErrParseTooLarge, 0};
    }
  }
  if (!MakeRate(num, den, rate)) return Fault{CK_ErrBadRate, 0};
  if (*flags == CK_Timecode_DropFrame && !HasDropFrame(*rate)) {
    return Fault{CK_ErrNoDropFrame, suffix};
  }
  return kNoFault;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_RateParse(const char* text, size_t length, CK_Rate* rate,
                     uint32_t* flags, size_t* errorOffset) {
  using namespace ck::timecode_internal;
  if (rate == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  CK_Rate read{};
  uint32_t choice = 0;
  const Fault fault = ReadRate(text, length, &read, &choice);
  if (fault.code != CK_ErrNone) {
    return ck::labels_internal::Report(fault, length, errorOffset);
  }
  if (errorOffset != nullptr) *errorOffset = length;
  *rate = read;
  if (flags != nullptr) *flags = choice;
  return CK_ErrNone;
}

}  // extern "C"
