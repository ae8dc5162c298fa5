/*
 * Computes ratio answers without rounding, which is why the mode arguments are ignored. The
 * arithmetic functions reject zero denominators, form the result in 128 bits and leave reduction
 * and the range check to StoreExact. The minimum and maximum go through ExactCompare and copy an
 * operand unreduced.
 */
#include "support/exact_services.h"

#include "support/exact.h"
#include "support/fake_services.h"

namespace ck_test {

// For 1/2 and 1/3 this stores 5/6. Both inputs are read before out is written, so out may be one
// of them.
int32_t ExactAdd(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                 int32_t /*mode*/) {
  if (a->den == 0 || b->den == 0) return FR_ErrZeroDen;
  return StoreExact(i128{a->num} * b->den + i128{b->num} * a->den,
                    i128{a->den} * b->den, out);
}

int32_t ExactMul(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                 int32_t /*mode*/) {
  if (a->den == 0 || b->den == 0) return FR_ErrZeroDen;
  return StoreExact(i128{a->num} * b->num, i128{a->den} * b->den, out);
}

int32_t ExactRecip(const FR_Ratio* in, FR_Ratio* out, int32_t /*mode*/) {
  if (in->den == 0) return FR_ErrZeroDen;
  if (in->num == 0) return FR_ErrDivByZero;
  // Make moves the sign to the numerator: -2/3 gives 3/-2, stored as -3/2.
  return StoreExact(in->den, in->num, out);
}

int32_t ExactReduce(const FR_Ratio* in, FR_Ratio* out, int32_t /*mode*/) {
  if (in->den == 0) return FR_ErrZeroDen;
  return StoreExact(in->num, in->den, out);
}

int32_t ExactCompare(const FR_Ratio* a, const FR_Ratio* b, int32_t* sign) {
  // Cross products keep the order because denominators are unsigned.
  const i128 l = i128{a->num} * b->den;
  const i128 r = i128{b->num} * a->den;
  *sign = l < r ? -1 : (l > r ? 1 : 0);
  return a->den == 0 || b->den == 0 ? FR_ErrZeroDen : 0;
}

int32_t ExactMin(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  int32_t sign = 0;
  const int32_t rc = ExactCompare(a, b, &sign);
  if (rc == 0) *out = sign <= 0 ? *a : *b;
  return rc;
}

int32_t ExactMax(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out) {
  int32_t sign = 0;
  const int32_t rc = ExactCompare(a, b, &sign);
  if (rc == 0) *out = sign >= 0 ? *a : *b;
  return rc;
}

void ScriptExactRatios() {
  Fakes().addRatio = ExactAdd;
  Fakes().mulRatio = ExactMul;
  Fakes().recipRatio = ExactRecip;
  Fakes().reduceRatio = ExactReduce;
}

}  // namespace ck_test
