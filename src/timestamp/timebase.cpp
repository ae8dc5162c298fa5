// Timebases: made from two numbers or a rate, the common one of two, and
// their text "num/den" both ways.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "CK_Timestamp.h"
#include "timestamp/quotient.h"
#include "timestamp/text.h"

namespace ck::timestamp_internal {
namespace {

// Makes, combines, reads and writes fractions of a second per tick, held as two 32-bit terms. The
// exported functions check their arguments, then leave the arithmetic to Reduced and
// CommonTimebase, which do not look for zero terms, or the text to ReadTimebase and TextBuilder. A
// timebase is stored only on success, so a failed call leaves the caller's as it was. Made,
// rate-derived and common timebases come out in lowest terms; parsed and printed ones keep the
// terms they have.
static_assert(sizeof(CK_Timebase) == 8 && offsetof(CK_Timebase, num) == 0 &&
                  offsetof(CK_Timebase, den) == 4,
              "CK_Timebase is num, den: 8 bytes");
static_assert(sizeof(CK_Timestamp) == 16 &&
                  offsetof(CK_Timestamp, ticks) == 0 &&
                  offsetof(CK_Timestamp, base) == 8,
              "CK_Timestamp is ticks, base: 16 bytes");

// Needs nonzero terms, which callers check first: the gcd is a divisor here.
CK_Timebase Reduced(const CK_Timebase& b) {
  const uint64_t g = Gcd(b.num, b.den);
  CK_Timebase r{};
  r.num = static_cast<uint32_t>(b.num / g);
  r.den = static_cast<uint32_t>(b.den / g);
  return r;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of digits from *pos: its value while it fits 32 bits, its count.
struct Term {
  uint64_t value;
  size_t start;
  size_t count;
  bool fits;
};

// Past 32 bits the value stops growing, so it cannot overflow 64 bits, but the digits are still
// consumed so that a later fault of form is found. Leading zeros cost nothing: the value is
// tested, not the count.
Term ReadTerm(const char* text, size_t length, size_t* pos) {
  Term t{0, *pos, 0, true};
  while (*pos < length && IsDigit(text[*pos])) {
    if (t.fits) {
      t.value = t.value * 10 + static_cast<uint64_t>(text[*pos] - '0');
      if (t.value > UINT32_MAX) t.fits = false;
    }
    ++t.count;
    ++*pos;
  }
  return t;
}

struct Fault {
  int32_t code;
  size_t offset;
};

// Faults rank by kind before position: form, then size, then zero. "0/4294967296" is therefore too
// large at offset 2, not a bad timebase at 0. Signs and blanks are malformed.
Fault ReadTimebase(const char* text, size_t length, CK_Timebase* base) {
  if (length == 0) return Fault{CK_ErrParseEmpty, 0};
  size_t pos = 0;
  const Term num = ReadTerm(text, length, &pos);
  if (num.count == 0) return Fault{CK_ErrParseMalformed, pos};
  if (pos == length || text[pos] != '/') {
    return Fault{CK_ErrParseMalformed, pos};
  }
  ++pos;
  const Term den = ReadTerm(text, length, &pos);
  if (den.count == 0 || pos != length) return Fault{CK_ErrParseMalformed, pos};
  for (const Term* t : {&num, &den}) {
    if (!t->fits) return Fault{CK_ErrParseTooLarge, t->start};
  }
  for (const Term* t : {&num, &den}) {
    if (t->value == 0) return Fault{CK_ErrBadTimebase, t->start};
  }
  *base = CK_Timebase{static_cast<uint32_t>(num.value),
                      static_cast<uint32_t>(den.value)};
  return Fault{CK_ErrNone, length};
}

}  // namespace
}  // namespace ck::timestamp_internal

extern "C" {

// The 32-bit limit applies after reduction, so 10000000000/250000000000 is accepted as 1/25.
int32_t CK_TimebaseMake(int64_t num, int64_t den, CK_Timebase* base) {
  using namespace ck::timestamp_internal;
  if (base == nullptr) return CK_ErrNullPointer;
  if (num <= 0 || den <= 0) return CK_ErrBadTimebase;
  const auto n = static_cast<uint64_t>(num);
  const auto d = static_cast<uint64_t>(den);
  const uint64_t g = Gcd(n, d);
  if (n / g > UINT32_MAX || d / g > UINT32_MAX) return CK_ErrBadTimebase;
  *base =
      CK_Timebase{static_cast<uint32_t>(n / g), static_cast<uint32_t>(d / g)};
  return CK_ErrNone;
}

int32_t CK_TimebaseFromRate(const CK_Rate* rate, CK_Timebase* base) {
  using namespace ck::timestamp_internal;
  if (rate == nullptr || base == nullptr) return CK_ErrNullPointer;
  if (!IsRate(*rate)) return CK_ErrBadRate;
  *base = Reduced(FrameBase(*rate));
  return CK_ErrNone;
}

int32_t CK_TimebaseCommon(const CK_Timebase* a, const CK_Timebase* b,
                          CK_Timebase* common) {
  using namespace ck::timestamp_internal;
  if (a == nullptr || b == nullptr || common == nullptr) {
    return CK_ErrNullPointer;
  }
  if (!IsTimebase(*a) || !IsTimebase(*b)) return CK_ErrBadTimebase;
  CK_Timebase c{};
  if (!CommonTimebase(*a, *b, &c)) return CK_ErrNoCommonTimebase;
  *common = c;
  return CK_ErrNone;
}

// Once the pointers pass, errorOffset is written on success too, as the full length.
int32_t CK_TimebaseParse(const char* text, size_t length, CK_Timebase* base,
                         size_t* errorOffset) {
  using namespace ck::timestamp_internal;
  if (base == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  CK_Timebase read{};
  const Fault fault = ReadTimebase(text, length, &read);
  if (errorOffset != nullptr) *errorOffset = fault.offset;
  if (fault.code != CK_ErrNone) return fault.code;
  *base = read;
  return CK_ErrNone;
}

// A null buffer of size 0 asks for the length alone: CopyTo sets it and returns
// CK_ErrBufferTooSmall.
int32_t CK_TimebaseText(const CK_Timebase* base, char* buffer,
                        size_t bufferSize, size_t* length) {
  using namespace ck::timestamp_internal;
  if (base == nullptr || (buffer == nullptr && bufferSize != 0)) {
    return CK_ErrNullPointer;
  }
  if (!IsTimebase(*base)) return CK_ErrBadTimebase;
  TextBuilder text;
  text.Number(base->num);
  text.Char('/');
  text.Number(base->den);
  return text.CopyTo(buffer, bufferSize, length);
}

}  // extern "C"

namespace ck::timestamp_internal {

bool CommonTimebase(const CK_Timebase& a, const CK_Timebase& b,
                    CK_Timebase* common) {
  // Every tick of a (reduced: n/d) is n/g whole ticks of g/l with g the gcd
  // of the numerators and l the lcm of the denominators, times l/d; the
  // same for b. g/l is in lowest terms: a prime of g divides both
  // numerators, so neither denominator.
  const CK_Timebase ra = Reduced(a);
  const CK_Timebase rb = Reduced(b);
  const uint64_t g = Gcd(ra.num, rb.num);
  // Dividing before multiplying keeps the product within 64 bits. For 1/48000 and 1001/30000 the
  // gcd is 6000, so 8 * 30000 = 240000: the common tick is 1/240000 s, and the two ticks are 5 and
  // 8008 of it.
  const uint64_t lcm = uint64_t{ra.den} / Gcd(ra.den, rb.den) * rb.den;
  if (lcm > UINT32_MAX) return false;
  *common = CK_Timebase{static_cast<uint32_t>(g), static_cast<uint32_t>(lcm)};
  return true;
}

}  // namespace ck::timestamp_internal
