/*
 * FR.h - ratio arithmetic services.
 *
 * A small, exact implementation of the ratio-arithmetic interface that CK
 * computes through. An FR_Ratio is num / den with a signed 32-bit numerator
 * and an unsigned 32-bit denominator. Every service computes the exact
 * rational result in wider integers (64-bit, 128-bit where a product needs
 * it) and writes it in lowest terms. A result the fields cannot hold
 * (numerator outside [-2147483648, 2147483647], denominator outside
 * [1, 4294967295]) fails with FR_ErrOverflow; nothing is approximated
 * silently, except where a service is a rounding service by name.
 *
 * Failure policy, shared by every service that returns a code:
 *   - 0 is success; outputs hold the result.
 *   - FR_ErrOverflow (0x1102): the exact result does not fit the fields.
 *   - FR_ErrZeroDen: an input ratio has a denominator of 0 (the invalid
 *     time 0x80000000/0 among them).
 *   - FR_ErrDivByZero: the reciprocal of a ratio whose numerator is 0.
 *   - FR_ErrZeroNewDen: a conversion to a denominator of 0.
 *   - FR_ErrBadMode: a rounding mode outside FR_Rounding.
 *   Unless a service says otherwise, its outputs are not written on failure.
 *   No input faults: no division by zero, no signed overflow, no shift out
 *   of range, for any bit pattern.
 *
 * Outputs may alias inputs: every service reads all of its inputs before it
 * writes an output. The services keep no state and are safe to call from
 * any thread.
 *
 * A host that has its own implementation of this interface links it in
 * place of this one (see the README).
 */
#ifndef FR_H
#define FR_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The rational record: num / den. Laid out exactly like CK_Time.
 * Since: 2.0 */
typedef struct FR_Ratio {
  int32_t num;  /* numerator */
  uint32_t den; /* denominator; never 0 in a valid ratio */
} FR_Ratio;

/* Result codes.
 * Since: 2.0 */
enum {
  FR_ErrNone = 0,
  FR_ErrOverflow = 0x1102,   /* the exact result does not fit the fields */
  FR_ErrZeroDen = 0x1103,    /* an input denominator is 0 */
  FR_ErrDivByZero = 0x1104,  /* reciprocal of a zero numerator */
  FR_ErrZeroNewDen = 0x1105, /* conversion to a denominator of 0 */
  FR_ErrBadMode = 0x1106     /* rounding mode outside FR_Rounding */
};

/* The exact-arithmetic mode of FR_AddRatio and FR_MulRatio. Those services
 * are always exact; the argument is accepted for interface compatibility and
 * its value does not change the result.
 * Since: 2.0 */
enum { FR_Exact = -1 };

/* Rounding modes of FR_ConvRatio: how a value that the new denominator does
 * not hold exactly is brought onto it. A value the new denominator holds
 * exactly converts exactly in every mode.
 * Since: 2.0 */
typedef enum FR_Rounding {
  FR_Round_NearestAway = 0,  /* nearest; ties away from zero */
  FR_Round_TowardZero = 1,   /* truncate */
  FR_Round_AwayFromZero = 2, /* up in magnitude */
  FR_Round_Down = 3,         /* toward minus infinity (floor) */
  FR_Round_Up = 4,           /* toward plus infinity (ceiling) */
  FR_Round_NearestEven = 5   /* nearest; ties to the even numerator */
} FR_Rounding;

/* Writes *out = *a + *b exactly, in lowest terms. mode: FR_Exact (ignored).
 * Returns 0, FR_ErrZeroDen or FR_ErrOverflow; *out is not written on
 * failure.
 * Since: 2.0 */
int32_t FR_AddRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t mode);

/* Writes *out = *a * *b exactly, in lowest terms. mode: FR_Exact (ignored).
 * Returns 0, FR_ErrZeroDen or FR_ErrOverflow; *out is not written on
 * failure.
 * Since: 2.0 */
int32_t FR_MulRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out,
                    int32_t mode);

/* Writes *out = 1 / *in in lowest terms, the sign moved to the numerator.
 * mode is ignored (callers pass 0). Works in place. Returns 0,
 * FR_ErrZeroDen, FR_ErrDivByZero (numerator 0) or FR_ErrOverflow (for
 * example 1 / (1/4294967295)); *out is not written on failure.
 * Since: 2.0 */
int32_t FR_RecipRatio(const FR_Ratio* in, FR_Ratio* out, int32_t mode);

/* Writes *out = *in in lowest terms (a zero numerator gives 0/1). mode is
 * ignored (callers pass 0). Works in place. Returns 0 or FR_ErrZeroDen;
 * *out is not written on failure. Never overflows.
 * Since: 2.0 */
int32_t FR_ReduceRatio(const FR_Ratio* in, FR_Ratio* out, int32_t mode);

/* Compares *a with *b exactly (by value, not by fields: 1/2 equals 2/4) and
 * writes *sign = -1, 0 or +1 as a < b, a == b, a > b. The sign is written on
 * every call. Ratios with a denominator of 0 are ordered below every valid
 * ratio and equal to one another; comparing any of them returns
 * FR_ErrZeroDen (with the sign of that order), else 0.
 * Since: 2.0 */
int32_t FR_CompareRatio(const FR_Ratio* a, const FR_Ratio* b, int32_t* sign);

/* Restates *in at denominator newDen: writes out->num = in->num * newDen /
 * in->den, rounded as mode (an FR_Rounding) says, and out->den = newDen.
 * The result is not reduced. Works in place.
 * When the numerator does not fit 32 bits: if overflow is non-null, sets
 * *overflow to true, leaves *out unwritten and returns 0 (the caller may
 * reduce and retry with a null flag); if overflow is null, returns
 * FR_ErrOverflow. overflow is only ever set, never cleared.
 * Other failures: FR_ErrZeroDen, FR_ErrZeroNewDen, FR_ErrBadMode; *out is
 * not written.
 * Since: 2.0 */
int32_t FR_ConvRatio(const FR_Ratio* in, uint32_t newDen, FR_Ratio* out,
                     int32_t mode, bool* overflow);

/* The by-value form of FR_ConvRatio: writes *newNum = in.num * newDen /
 * in.den rounded to nearest, ties away from zero (FR_Round_NearestAway).
 * Overflow and failures as FR_ConvRatio; *newNum is not written on failure
 * or overflow.
 * Since: 2.0 */
int32_t FR_ShortConvRatio(FR_Ratio in, uint32_t newDen, int32_t* newNum,
                          bool* overflow);

/* Writes the lesser (FR_MinRatio) or the greater (FR_MaxRatio) of *a and *b
 * to *out, as it stands (not reduced). When the two are equal, *a is
 * written. Returns 0 or FR_ErrZeroDen (then *out is not written).
 * Since: 2.0 */
int32_t FR_MinRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out);
int32_t FR_MaxRatio(const FR_Ratio* a, const FR_Ratio* b, FR_Ratio* out);

/* Clamps *value into [*low, *high] and writes it to *out as it stands: *low
 * when value < low, else *high when value > high, else *value. A range with
 * low > high clamps to *low first. Returns 0 or FR_ErrZeroDen (then *out is
 * not written).
 * Since: 2.0 */
int32_t FR_ClipRatio(const FR_Ratio* value, const FR_Ratio* low,
                     const FR_Ratio* high, FR_Ratio* out);

/* Clamps *value into the span that starts at *start and lasts *duration
 * (end = start + duration; a negative duration gives an end before the
 * start, and the span is then [end, start]). Writes *out as FR_ClipRatio
 * does, the end computed exactly. Returns 0, FR_ErrZeroDen or
 * FR_ErrOverflow (the end does not fit); *out is not written on failure.
 * Since: 2.0 */
int32_t FR_ClipRatioToSpan(const FR_Ratio* value, const FR_Ratio* start,
                           const FR_Ratio* duration, FR_Ratio* out);

/* Writes to *out the simplest ratio (smallest denominator) that converts
 * back to exactly the double seconds, num / den computed in double: 1.5
 * gives 3/2, 0.1 gives 1/10, 29.97 gives 2997/100, 1.0 / 3 gives 1/3, 0 and
 * -0 give 0/1. Where no ratio of the fields converts back exactly, the
 * nearest ratio the fields can hold: magnitudes below 1/8589934590 (half of
 * 1/4294967295), subnormals among them, give 0/1.
 * NaN, infinities and magnitudes that round (ties away from zero) beyond
 * [-2147483648, 2147483647] are out of range: *out is not written, and
 * with a non-null overflow *overflow is set to true and 0 returned; with a
 * null overflow FR_ErrOverflow is returned. Returns 0 otherwise.
 * Since: 2.0 */
int32_t FR_FpLong2Ratio(double seconds, FR_Ratio* out, bool* overflow);

/* Returns x rounded to the nearest integer, ties away from zero, saturated
 * to [-2147483648, 2147483647]. NaN gives 0.
 * Since: 2.0 */
long FR_RoundDoubleSafe(double x);

/* Returns the multiple of |multiple| nearest to value, ties toward plus
 * infinity (2.5 steps give 3, -2.5 steps give -2). A multiple of 0 returns
 * value unchanged. Computed without overflow; a result beyond the range of
 * long saturates to the nearest multiple that long holds.
 * Since: 2.0 */
long FR_RoundToNearestMult(long value, long multiple);

/* Version check. interfaceVersion is (major << 16) | minor of the interface
 * the caller was built against; minRevision is the lowest implementation
 * revision it accepts. Returns 0 when this library implements that major,
 * a minor at least as high and a revision at least minRevision, else
 * non-zero (1).
 * Since: 2.0 */
int32_t FR_CheckVersions(int32_t interfaceVersion, int32_t minRevision);

/* This implementation's interface version and revision.
 * Since: 2.0 */
enum { FR_InterfaceVersion = 0x3F000F, FR_Revision = 20 };

#ifdef __cplusplus
}
#endif

#endif /* FR_H */
