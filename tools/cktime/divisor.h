// Unsigned 64-bit division by a divisor fixed in advance: one
// multiplication, a subtraction and two shifts in place of a `div`, for
// the loops that divide every line by the same number.
#ifndef CKTIME_DIVISOR_H
#define CKTIME_DIVISOR_H

#include <cstdint>

namespace cktime {

// The method of Granlund and Montgomery ("Division by invariant integers
// using multiplication", 1994, figure 4.1): with l = ceil(log2 d) and
// m = floor(2^64 * (2^l - d) / d) + 1, which fits 64 bits,
//   t = (m * n) >> 64,  n / d = (t + ((n - t) >> min(l, 1))) >> max(l - 1, 0)
// exactly, for every 64-bit n.
class Divisor {
 public:
  explicit Divisor(uint64_t d) : divisor_(d == 0 ? 1 : d) {
    const int l = divisor_ == 1 ? 0 : 64 - __builtin_clzll(divisor_ - 1);
    const Wide power = Wide{1} << l;
    multiplier_ =
        static_cast<uint64_t>(((power - divisor_) << 64) / divisor_ + 1);
    shift1_ = l < 1 ? l : 1;
    shift2_ = l - shift1_;
  }

  uint64_t value() const { return divisor_; }

  uint64_t Divide(uint64_t n) const {
    // The high half of the 128-bit product (cppcheck reads the product
    // as 64 bits wide).
    // cppcheck-suppress shiftTooManyBits
    const auto t = static_cast<uint64_t>((Wide{multiplier_} * n) >> 64);
    return (t + ((n - t) >> shift1_)) >> shift2_;
  }

 private:
  __extension__ typedef unsigned __int128 Wide;

  uint64_t divisor_;
  uint64_t multiplier_ = 0;
  int shift1_ = 0;
  int shift2_ = 0;
};

}  // namespace cktime

#endif  // CKTIME_DIVISOR_H
