// Restating a ratio at another denominator, rounded as the caller asks.
//
// The exact new numerator is num * newDen / den. Its magnitude splits into
// a quotient q and remainder r of |num| * newDen (below 2^63) by den; the
// rounding mode then decides between q and q + 1 from r, the sign and,
// for ties to even, the parity of q.
#include "FR.h"
#include "ratio_math.h"

namespace fr = ck::fr_internal;

namespace {

bool IsRounding(int32_t mode) {
  return mode >= FR_Round_NearestAway && mode <= FR_Round_NearestEven;
}

// Whether the magnitude q + r / den (0 <= r < den) rounds up to q + 1 in
// mode, for a value of the given sign.
bool RoundsUp(uint64_t q, uint64_t r, uint64_t den, bool negative,
              FR_Rounding mode) {
  if (r == 0) return false;
  const uint64_t twice = 2 * r;  // r < 2^32: no overflow
  switch (mode) {
    case FR_Round_NearestAway:
      return twice >= den;
    case FR_Round_TowardZero:
      return false;
    case FR_Round_AwayFromZero:
      return true;
    case FR_Round_Down:
      return negative;
    case FR_Round_Up:
      return !negative;
    case FR_Round_NearestEven:
      return twice > den || (twice == den && (q & 1) != 0);
  }
  return false;
}

// Computes the numerator of in restated at newDen, rounded in mode, into
// *result. Returns 0, FR_ErrZeroDen, FR_ErrZeroNewDen, FR_ErrBadMode or
// FR_ErrOverflow; *result is written only on success.
int32_t Restate(FR_Ratio in, uint32_t newDen, int32_t mode, int32_t* result) {
  if (in.den == 0) return FR_ErrZeroDen;
  if (newDen == 0) return FR_ErrZeroNewDen;
  if (!IsRounding(mode)) return FR_ErrBadMode;
  const bool negative = in.num < 0;
  const uint64_t product = uint64_t{fr::Magnitude32(in.num)} * newDen;
  uint64_t q = product / in.den;
  const uint64_t r = product % in.den;
  if (RoundsUp(q, r, in.den, negative, static_cast<FR_Rounding>(mode))) ++q;
  FR_Ratio restated{};
  const int32_t code = fr::Store(negative, q, newDen, &restated);
  if (code == FR_ErrNone) *result = restated.num;
  return code;
}

// The overflow protocol of the conversions: with a flag, an overflow raises
// it and counts as success; without one it is the overflow code.
int32_t ReportOverflow(int32_t code, bool* overflow) {
  if (code == FR_ErrOverflow && overflow != nullptr) {
    *overflow = true;
    return FR_ErrNone;
  }
  return code;
}

}  // namespace

extern "C" {

int32_t FR_ConvRatio(const FR_Ratio* in, uint32_t newDen, FR_Ratio* out,
                     int32_t mode, bool* overflow) {
  int32_t num = 0;
  const int32_t code = Restate(*in, newDen, mode, &num);
  if (code == FR_ErrNone) {
    fr::StoreRecord(FR_Ratio{num, newDen}, out);
  }
  return ReportOverflow(code, overflow);
}

int32_t FR_ShortConvRatio(FR_Ratio in, uint32_t newDen, int32_t* newNum,
                          bool* overflow) {
  int32_t num = 0;
  const int32_t code = Restate(in, newDen, FR_Round_NearestAway, &num);
  if (code == FR_ErrNone) *newNum = num;
  return ReportOverflow(code, overflow);
}

}  // extern "C"
