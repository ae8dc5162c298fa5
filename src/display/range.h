// Internal: the 32-bit range the display's 64-bit frame arithmetic lands in.
#ifndef CK_SRC_DISPLAY_RANGE_H
#define CK_SRC_DISPLAY_RANGE_H

#include <cstdint>

namespace ck::display_internal {

constexpr bool FitsInt32(int64_t n) { return n >= INT32_MIN && n <= INT32_MAX; }

}  // namespace ck::display_internal

#endif  // CK_SRC_DISPLAY_RANGE_H
