/*
 * Gives the fakes real ratio arithmetic. Each handler turns away zero denominators, forms an
 * unreduced quotient in 128 bits and passes it to Store, which reduces it through Gcd and only
 * then checks the field ranges. The handlers keep no state of their own, and on failure they
 * return a code and leave the output unwritten.
 */
#include "exact_ratios.h"

#include <cstdint>

#include "fake_services.h"

namespace ck_test {
namespace {

__extension__ typedef __int128 Wide;

Wide Gcd(Wide a, Wide b) {
  if (a < 0) a = -a;
  while (b != 0) {
    const Wide r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// num / den (den > 0) in lowest terms into *out, or FR_ErrOverflow.
int32_t Store(Wide num, Wide den, FR_Ratio* out) {
  if (num == 0) {
    *out = FR_Ratio{0, 1};
    return 0;
  }
  const Wide g = Gcd(num, den);
  num /= g;
  den /= g;
  // Checked after the reduction, so 65536/1 times 65536/4294901760 still fits: 2^32/4294901760
  // becomes 65536/65535.
  if (num < INT32_MIN || num > INT32_MAX || den > UINT32_MAX) {
    return FR_ErrOverflow;
  }
  *out = FR_Ratio{static_cast<int32_t>(num), static_cast<uint32_t>(den)};
  return 0;
}

}  // namespace

void ScriptExactRatios() {
  Fakes().addRatio = [](const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                        int32_t) {
    if (a->den == 0 || b->den == 0) return int32_t{FR_ErrZeroDen};
    return Store(Wide{a->num} * b->den + Wide{b->num} * a->den,
                 Wide{a->den} * b->den, out);
  };
  Fakes().mulRatio = [](const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                        int32_t) {
    if (a->den == 0 || b->den == 0) return int32_t{FR_ErrZeroDen};
    return Store(Wide{a->num} * b->num, Wide{a->den} * b->den, out);
  };
  Fakes().recipRatio = [](const FR_Ratio* in, FR_Ratio* out, int32_t) {
    if (in->den == 0) return int32_t{FR_ErrZeroDen};
    if (in->num == 0) return int32_t{FR_ErrDivByZero};
    // The sign moves to the numerator because Store needs den > 0: -3/4 gives -4/3.
    const Wide num = in->num < 0 ? -Wide{in->den} : Wide{in->den};
    const Wide den = in->num < 0 ? -Wide{in->num} : Wide{in->num};
    return Store(num, den, out);
  };
  Fakes().reduceRatio = [](const FR_Ratio* in, FR_Ratio* out, int32_t) {
    if (in->den == 0) return int32_t{FR_ErrZeroDen};
    return Store(in->num, in->den, out);
  };
}

}  // namespace ck_test
