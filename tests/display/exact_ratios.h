// Exact answers for the scripted fakes of the ratio services that the
// display calls (add, multiply, reciprocal, reduce), so that unit tests see
// real numbers while the fakes still log every call. Results are in lowest
// terms; a result the fields cannot hold fails with FR_ErrOverflow, a zero
// denominator with FR_ErrZeroDen, as the ratio services document.
#ifndef CK_TESTS_DISPLAY_EXACT_RATIOS_H
#define CK_TESTS_DISPLAY_EXACT_RATIOS_H

namespace ck_test {

// Installs the four handlers into Fakes().
void ScriptExactRatios();

}  // namespace ck_test

#endif  // CK_TESTS_DISPLAY_EXACT_RATIOS_H
