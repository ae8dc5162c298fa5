// Seconds text both ways: "3.603600", "-2", "1001/30000".
//
// A text is read into a magnitude whole + rest / scale seconds (scale
// 10^decimals, or the fraction's denominator) and a sign, then restated in
// ticks of the destination as one Split: the destination's den/num
// seconds a tick give, with A, B from whole * den = A num + B,
//   whole + rest / scale seconds = A + (B scale + rest den) / (scale num)
// ticks. A decimal was written in units of 1 / scale seconds, den / (scale
// num) ticks: the unit CK_FrameRound_AsWritten reads.
#include <cstddef>
#include <cstdint>

#include "CK_Timestamp.h"
#include "timestamp/quotient.h"
#include "timestamp/text.h"

namespace ck::timestamp_internal {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr uint64_t TenTo(int32_t n) {
  uint64_t p = 1;
  for (int32_t i = 0; i < n; ++i) p *= 10;
  return p;
}

// Beyond 2^96 seconds, a magnitude is more than 2^64 ticks of the longest
// tick (4294967295 s) and more than 2^96 frames: beyond every range.
constexpr u128 kWholeLimit = static_cast<u128>(1) << 96;

struct Fault {
  int32_t code;
  size_t offset;
};

struct Seconds {
  bool negative;
  u128 whole;      // below kWholeLimit
  uint64_t rest;   // below scale
  uint64_t scale;  // 10^decimals (1 for a whole number), or a denominator
  bool exact;      // a fraction: no unit was rounded to
  size_t first;    // the offset of the number's first digit
};

// Digits from *pos into *value while it stays below 2^128 (*fits false
// after); returns how many there were.
size_t ReadDigits(const char* text, size_t length, size_t* pos, u128* value,
                  bool* fits) {
  size_t count = 0;
  *value = 0;
  *fits = true;
  constexpr u128 kMax = ~static_cast<u128>(0);
  while (*pos < length && IsDigit(text[*pos])) {
    const auto digit = static_cast<unsigned>(text[*pos] - '0');
    if (*fits && *value <= (kMax - digit) / 10) {
      *value = *value * 10 + digit;
    } else {
      *fits = false;
    }
    ++count;
    ++*pos;
  }
  return count;
}

Fault ReadSeconds(const char* text, size_t length, Seconds* out) {
  if (length == 0) return Fault{CK_ErrParseEmpty, 0};
  size_t pos = 0;
  Seconds s{false, 0, 0, 1, false, 0};
  if (text[0] == '-' || text[0] == '+') {
    s.negative = text[0] == '-';
    ++pos;
  }
  const size_t first = pos;
  s.first = first;
  u128 whole = 0;
  bool wholeFits = true;
  if (ReadDigits(text, length, &pos, &whole, &wholeFits) == 0) {
    return Fault{CK_ErrParseMalformed, pos};
  }
  Fault late{CK_ErrNone, 0};  // the first fault of size, after the form
  if (pos < length && text[pos] == '.') {
    ++pos;
    const size_t start = pos;
    uint64_t digits = 0;
    while (pos < length && IsDigit(text[pos])) {
      const size_t index = pos - start;
      if (index < CK_kSecondsDecimalsMax) {
        digits = digits * 10 + static_cast<uint64_t>(text[pos] - '0');
      } else if (index == CK_kSecondsDecimalsMax) {
        late = Fault{CK_ErrParseTooLarge, pos};
      }
      ++pos;
    }
    const size_t decimals = pos - start;
    if (decimals == 0) return Fault{CK_ErrParseMalformed, pos};
    if (pos != length) return Fault{CK_ErrParseMalformed, pos};
    if (late.code != CK_ErrNone) return late;
    s.rest = digits;
    s.scale = TenTo(static_cast<int32_t>(decimals));
    if (!wholeFits || whole >= kWholeLimit) {
      return Fault{CK_ErrTimestampRange, first};
    }
    s.whole = whole;
  } else if (pos < length && text[pos] == '/') {
    ++pos;
    const size_t start = pos;
    u128 den = 0;
    bool denFits = true;
    if (ReadDigits(text, length, &pos, &den, &denFits) == 0 || pos != length) {
      return Fault{CK_ErrParseMalformed, pos};
    }
    if (!denFits || den > UINT32_MAX) return Fault{CK_ErrParseTooLarge, start};
    if (den == 0) return Fault{FR_ErrZeroDen, start};
    // A numerator of 2^128 or more over a 32-bit denominator is beyond
    // 2^96 seconds.
    if (!wholeFits || whole / den >= kWholeLimit) {
      return Fault{CK_ErrTimestampRange, first};
    }
    s.whole = whole / den;
    s.rest = static_cast<uint64_t>(whole % den);
    s.scale = static_cast<uint64_t>(den);
    s.exact = true;
  } else {
    if (pos != length) return Fault{CK_ErrParseMalformed, pos};
    if (!wholeFits || whole >= kWholeLimit) {
      return Fault{CK_ErrTimestampRange, first};
    }
    s.whole = whole;
  }
  *out = s;
  return Fault{CK_ErrNone, length};
}

// The seconds s in ticks of to, as a Split; with AsWritten widened by half a
// tick of printedFrom (null for none). Every term stays below 2^126: scale
// below 2^60, the destination's terms and printedFrom's below 2^32.
Split<u128> InTicks(const Seconds& s, const CK_Timebase& to,
                    const CK_Timebase* printedFrom) {
  const u128 scaled = s.whole * to.den;  // below 2^128
  const u128 a = scaled / to.num;
  const u128 b = scaled % to.num;
  const u128 numer = b * s.scale + static_cast<u128>(s.rest) * to.den;
  u128 den = static_cast<u128>(s.scale) * to.num;  // below 2^92
  Split<u128> split{a + numer / den, numer % den, den, s.exact ? 0 : to.den,
                    s.negative};
  if (printedFrom != nullptr) {
    // Half a written unit plus half a tick of p/q seconds: (den / (scale
    // num)) (1 / scale + p / q) / 2 ticks. Over the common den * q:
    // unit * q + to.den * p * scale.
    const u128 q = printedFrom->den;
    split.rest *= q;
    split.den *= q;  // below 2^124
    split.unit =
        split.unit * q + static_cast<u128>(to.den) * printedFrom->num * s.scale;
  }
  // Zero has no sign: "-0.000" is 0.
  if (split.whole == 0 && split.rest == 0) split.negative = false;
  return split;
}

Fault Parse(const char* text, size_t length, const CK_Timebase& to,
            const CK_Timebase* printedFrom, int32_t rounding, bool allowMin,
            int64_t* out) {
  Seconds s{};
  const Fault fault = ReadSeconds(text, length, &s);
  if (fault.code != CK_ErrNone) return fault;
  const Split<u128> split = InTicks(
      s, to, rounding == CK_FrameRound_AsWritten ? printedFrom : nullptr);
  if (!ToSigned(RoundMagnitude(split, rounding), split.negative, allowMin,
                out)) {
    return Fault{CK_ErrTimestampRange, s.first};
  }
  return Fault{CK_ErrNone, length};
}

// The exact text: a decimal of at most CK_kSecondsDecimalsMax decimals, or
// the fraction in lowest terms.
void ExactText(bool negative, u128 magnitude, uint64_t den, TextBuilder* text) {
  const uint64_t g = Gcd(den, static_cast<uint64_t>(magnitude % den));
  const u128 n = magnitude / g;
  const uint64_t d = den / g;
  if (negative && n != 0) text->Char('-');
  const u128 whole = n / d;
  const auto rest = static_cast<uint64_t>(n % d);
  if (rest == 0) {
    text->Number(whole);
    return;
  }
  // d = 2^a 5^b: rest / d has max(a, b) decimals exactly.
  uint64_t left = d;
  int32_t twos = 0;
  int32_t fives = 0;
  while (left % 2 == 0) {
    left /= 2;
    ++twos;
  }
  while (left % 5 == 0) {
    left /= 5;
    ++fives;
  }
  const int32_t decimals = twos > fives ? twos : fives;
  if (left != 1 || decimals > CK_kSecondsDecimalsMax) {
    text->Number(n);
    text->Char('/');
    text->Number(d);
    return;
  }
  const uint64_t power = TenTo(decimals);
  text->Number(whole);
  text->Char('.');
  text->Number(static_cast<u128>(rest) * (power / d),
               static_cast<size_t>(decimals));
}

// Exactly decimals decimals, rounded.
void FixedText(bool negative, u128 magnitude, uint64_t den, int32_t decimals,
               int32_t rounding, TextBuilder* text) {
  const uint64_t power = TenTo(decimals);
  u128 whole = magnitude / den;
  const u128 fraction = (magnitude % den) * power;  // below 2^92
  const Split<u128> split{fraction / den, fraction % den, den, 0, negative};
  u128 digits = RoundMagnitude(split, rounding);
  if (digits == power) {
    ++whole;
    digits = 0;
  }
  if (negative && (whole != 0 || digits != 0)) text->Char('-');
  text->Number(whole);
  if (decimals > 0) {
    text->Char('.');
    text->Number(digits, static_cast<size_t>(decimals));
  }
}

}  // namespace
}  // namespace ck::timestamp_internal

extern "C" {

int32_t CK_TimestampSecondsText(const CK_Timestamp* ts, int32_t decimals,
                                int32_t rounding, char* buffer,
                                size_t bufferSize, size_t* length) {
  using namespace ck::timestamp_internal;
  if (ts == nullptr || (buffer == nullptr && bufferSize != 0)) {
    return CK_ErrNullPointer;
  }
  if (!IsTimebase(ts->base)) return CK_ErrBadTimebase;
  if (decimals < CK_kSecondsExact || decimals > CK_kSecondsDecimalsMax) {
    return CK_ErrOutOfRange;
  }
  if (!IsRounding(rounding) || rounding == CK_FrameRound_AsWritten) {
    return CK_ErrBadRounding;
  }
  // |ticks| num / den seconds: a magnitude below 2^95 over a 32-bit den.
  const u128 magnitude = static_cast<u128>(Magnitude(ts->ticks)) * ts->base.num;
  const bool negative = ts->ticks < 0;
  TextBuilder text;
  if (decimals == CK_kSecondsExact) {
    ExactText(negative, magnitude, ts->base.den, &text);
  } else {
    FixedText(negative, magnitude, ts->base.den, decimals, rounding, &text);
  }
  return text.CopyTo(buffer, bufferSize, length);
}

int32_t CK_TimestampParseSeconds(const char* text, size_t length,
                                 const CK_Timebase* base, int32_t rounding,
                                 CK_Timestamp* ts, size_t* errorOffset) {
  using namespace ck::timestamp_internal;
  if (base == nullptr || ts == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  const CK_Timebase to = *base;
  if (!IsTimebase(to)) return CK_ErrBadTimebase;
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  int64_t ticks = 0;
  const Fault fault = Parse(text, length, to, nullptr, rounding, true, &ticks);
  if (errorOffset != nullptr) *errorOffset = fault.offset;
  if (fault.code != CK_ErrNone) return fault.code;
  *ts = CK_Timestamp{ticks, to};
  return CK_ErrNone;
}

int32_t CK_SecondsTextToFrame(const CK_Rate* rate, const char* text,
                              size_t length, int32_t rounding,
                              const CK_Timebase* printedFrom, int64_t* frame,
                              size_t* errorOffset) {
  using namespace ck::timestamp_internal;
  if (rate == nullptr || frame == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  if (!IsRate(*rate)) return CK_ErrBadRate;
  if (printedFrom != nullptr && !IsTimebase(*printedFrom)) {
    return CK_ErrBadTimebase;
  }
  if (!IsRounding(rounding)) return CK_ErrBadRounding;
  const Fault fault = Parse(text, length, FrameBase(*rate), printedFrom,
                            rounding, false, frame);
  if (errorOffset != nullptr) *errorOffset = fault.offset;
  return fault.code;
}

}  // extern "C"
