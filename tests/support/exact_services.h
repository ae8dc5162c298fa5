// Exact answers for the scripted fake services (fake_services.h), from the
// tests' exact reference (exact.h), so that a test about the package's
// control flow sees real numbers while the fakes still log every call.
// Results are in lowest terms; a result the fields cannot hold fails with
// FR_ErrOverflow, a zero denominator with FR_ErrZeroDen, a reciprocal of 0
// with FR_ErrDivByZero, as the ratio services document. Each has the
// signature of the service it answers for.
#ifndef CK_TESTS_SUPPORT_EXACT_SERVICES_H
#define CK_TESTS_SUPPORT_EXACT_SERVICES_H

#include <cstdint>

#include "FR.h"

namespace ck_test {

int32_t ExactAdd(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                 int32_t mode);
int32_t ExactMul(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                 int32_t mode);
int32_t ExactRecip(const FR_Ratio* in, FR_Ratio* out, int32_t mode);
int32_t ExactReduce(const FR_Ratio* in, FR_Ratio* out, int32_t mode);

// The sign is written on every call; a scale of 0 gives FR_ErrZeroDen.
int32_t ExactCompare(const FR_Ratio* a, const FR_Ratio* b, int32_t* sign);

// The lesser or greater as it stands (a when equal); written only on
// success.
int32_t ExactMin(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out);
int32_t ExactMax(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out);

// Installs ExactAdd, ExactMul, ExactRecip and ExactReduce into Fakes(): the
// services the display calls.
void ScriptExactRatios();

}  // namespace ck_test

#endif  // CK_TESTS_SUPPORT_EXACT_SERVICES_H
