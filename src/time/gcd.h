// Internal: the library's one greatest common divisor.
#ifndef CK_SRC_TIME_GCD_H
#define CK_SRC_TIME_GCD_H

#include <cstdint>

namespace ck::time_internal {

// The greatest common divisor, binary (Stein): shifts and subtractions in
// place of divisions. Gcd(a, 0) is a; usable when compiling.
constexpr uint64_t Gcd(uint64_t a, uint64_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  do {
    b >>= __builtin_ctzll(b);
    if (a > b) {
      const uint64_t t = a;
      a = b;
      b = t;
    }
    b -= a;
  } while (b != 0);
  return a << shift;
}

}  // namespace ck::time_internal

#endif  // CK_SRC_TIME_GCD_H
