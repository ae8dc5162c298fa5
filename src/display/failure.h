// Internal: how the display conversions report a failure.
//
// The display functions have no result code: a failure leaves them as a
// thrown `long` holding the code. This is the one place that throws.
#ifndef CK_SRC_DISPLAY_FAILURE_H
#define CK_SRC_DISPLAY_FAILURE_H

#include <cstdint>

namespace ck::display_internal {

[[noreturn]] inline void Throw(int32_t code) { throw static_cast<long>(code); }

inline void ThrowIfFailed(int32_t code) {
  if (code != 0) Throw(code);
}

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_FAILURE_H
