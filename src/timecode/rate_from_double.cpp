// A rate from frames per second held in a double.
//
// First the nearest standard rate, when within the caller's tolerance.
// Otherwise the double is an exact binary fraction m / 2^k, and the
// fractions with small denominators near it are its continued fraction's
// convergents and the semiconvergents between them: in order of growing
// denominator, they are the nodes of the Stern-Brocot path to m / 2^k. The
// first node whose nearest double is fps is the simplest fraction that
// reads back as fps; if none has a denominator within kMaxDen, the
// closest fraction within it is the best of the last convergent and the
// last semiconvergent that fit.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "CK_Timecode.h"
#include "timecode/rate.h"

namespace ck::timecode_internal {
namespace {

constexpr uint64_t kMaxDen = 1000000;

double RateValue(const CK_Rate& rate) {
  return static_cast<double>(rate.num) / static_cast<double>(rate.den);
}

const CK_Rate* NearestStandardRate(double fps, double* distance) {
  const CK_Rate* best = nullptr;
  for (const CK_Rate& rate : kStandardRates) {
    const double d = std::fabs(fps - RateValue(rate));
    if (best == nullptr || d < *distance) {
      best = &rate;
      *distance = d;
    }
  }
  return best;
}

// A fraction p / q, both below 2^53, rounds to fps when its correctly
// rounded quotient is fps.
bool ReadsBackAs(uint64_t p, uint64_t q, double fps) {
  return static_cast<double>(p) / static_cast<double>(q) == fps;
}

struct Fraction {
  uint64_t p;
  uint64_t q;
};

// |p / q - m / d| compared for two fractions: whether a is closer to m / d
// than b, by cross multiplication in 128 bits (p < 2^40, d <= 2^52).
bool Closer(const Fraction& a, const Fraction& b, uint64_t m, uint64_t d) {
  __extension__ typedef unsigned __int128 Wide;
  const auto error = [m, d](const Fraction& f) {
    const Wide lhs = Wide{f.p} * d;
    const Wide rhs = Wide{m} * f.q;
    return lhs > rhs ? lhs - rhs : rhs - lhs;  // times q * d
  };
  return error(a) * b.q < error(b) * a.q;
}

// The simplest fraction that reads back as fps (*exact), else the closest
// with a denominator up to kMaxDen. fps is in [1, 1000].
Fraction FractionOf(double fps, bool* exact) {
  int exponent = 0;
  const double mantissa = std::frexp(fps, &exponent);  // in [0.5, 1)
  uint64_t m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  uint64_t d = uint64_t{1} << (53 - exponent);  // exponent 1 to 10
  const uint64_t m0 = m;
  const uint64_t d0 = d;
  Fraction before{0, 1};  // h(n-2) / k(n-2)
  Fraction last{1, 0};    // h(n-1) / k(n-1)
  for (;;) {
    const uint64_t term = m / d;
    const uint64_t rest = m % d;
    // Semiconvergents before + j * last for j = 1 .. term, bounded by the
    // denominator limit; they approach fps from one side, so those that
    // read back as fps are a final run, found by bisection.
    uint64_t limit = term;
    if (last.q != 0) limit = std::min(term, (kMaxDen - before.q) / last.q);
    const auto node = [&](uint64_t j) {
      return Fraction{before.p + j * last.p, before.q + j * last.q};
    };
    if (limit >= 1 && ReadsBackAs(node(limit).p, node(limit).q, fps)) {
      uint64_t low = 1;
      uint64_t high = limit;
      while (low < high) {
        const uint64_t mid = low + (high - low) / 2;
        if (ReadsBackAs(node(mid).p, node(mid).q, fps)) {
          high = mid;
        } else {
          low = mid + 1;
        }
      }
      *exact = true;
      return node(low);
    }
    if (limit < term) {
      // The next convergent's denominator is beyond the limit: the best
      // within it is the last convergent or the largest semiconvergent.
      *exact = false;
      if (limit == 0) return last;
      const Fraction semi = node(limit);
      return Closer(semi, last, m0, d0) ? semi : last;
    }
    const Fraction next = node(term);
    before = last;
    last = next;
    if (rest == 0) {  // not reached: the exact fraction reads back
      *exact = true;
      return last;
    }
    m = d;
    d = rest;
  }
}

int32_t FromDouble(double fps, double tolerance, CK_Rate* rate,
                   int32_t* match) {
  if (std::isnan(fps) || std::isinf(fps)) return CK_ErrBadRate;
  if (std::isnan(tolerance) || tolerance < 0) return CK_ErrOutOfRange;
  double distance = 0;
  const CK_Rate* standard = NearestStandardRate(fps, &distance);
  if (standard != nullptr && distance <= tolerance) {
    *rate = *standard;
    if (match != nullptr) {
      *match = distance == 0 ? CK_RateMatch_Exact : CK_RateMatch_Snapped;
    }
    return CK_ErrNone;
  }
  constexpr double kMin = CK_kRateMin;
  constexpr double kMax = CK_kRateMax;
  if (!(fps >= kMin && fps <= kMax)) return CK_ErrBadRate;
  bool exact = false;
  const Fraction f = FractionOf(fps, &exact);
  CK_Rate made{};
  if (!MakeRate(f.p, f.q, &made)) return CK_ErrBadRate;
  *rate = made;
  if (match != nullptr) {
    *match = exact ? CK_RateMatch_Exact : CK_RateMatch_AsIs;
  }
  return CK_ErrNone;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_RateFromDouble(double fps, double tolerance, CK_Rate* rate,
                          int32_t* match) {
  if (rate == nullptr) return CK_ErrNullPointer;
  return ck::timecode_internal::FromDouble(fps, tolerance, rate, match);
}

}  // extern "C"
