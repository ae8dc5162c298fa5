// Internal: the timecode format record and its check value.
//
// Only the initialisers write a CK_TimecodeFormat. They finish by storing
// in `check` a 32-bit function of every other byte of the record, keyed by
// a constant of this library; every exported function recomputes it before
// trusting a field. A record that was never initialised (stack garbage,
// zeroed memory), was cleared by a failed initialisation, or was changed
// field by field therefore fails the check, short of a 1 in 2^32 accident.
// Copying a whole record keeps it valid: records are plain values.
//
// The check is a sum of independent 64-bit products, one per 8 bytes of
// fields, folded to 32 bits, so it costs a few cycles rather than a serial
// hash. A field added to the record must be added to the sum.
#ifndef CK_SRC_TIMECODE_FORMAT_H
#define CK_SRC_TIMECODE_FORMAT_H

#include <cstddef>
#include <cstdint>

#include "CK_Timecode.h"

namespace ck::timecode_internal {

static_assert(sizeof(CK_TimecodeFormat) == 64);
static_assert(offsetof(CK_TimecodeFormat, check) == 0);
static_assert(offsetof(CK_TimecodeFormat, flags) == 4);
static_assert(offsetof(CK_TimecodeFormat, rate) == 8);
static_assert(offsetof(CK_TimecodeFormat, framesPerDay) == 32);
static_assert(sizeof(CK_TimecodeLabel) == 24);
static_assert(sizeof(CK_Rate) == 8);

// The key: distinguishes a record made here from any that merely holds
// plausible fields, and makes an all-zero record fail.
inline constexpr uint32_t kFormatKey = 0x434B5443u;  // "CKTC"

inline uint32_t FormatCheck(const CK_TimecodeFormat& format) {
  // Each field past `check` times its own odd constant; the products are
  // independent, so they overlap in the processor.
  uint64_t sum = (uint64_t{format.flags} + 1) * 0xBF58476D1CE4E5B9u;
  sum +=
      (uint64_t{format.rate.num} << 32 | format.rate.den) * 0x9E3779B97F4A7C15u;
  sum += (uint64_t{format.fps} << 32 | format.dropLabels) * 0xC2B2AE3D27D4EB4Fu;
  sum += (uint64_t{format.frameDigits} << 32 | format.reserved0) *
         0x165667B19E3779F9u;
  sum += static_cast<uint64_t>(format.framesPerDay) * 0xD6E8FEB86659FD93u;
  sum += static_cast<uint64_t>(format.reserved[0]) * 0xFF51AFD7ED558CCDu;
  sum += static_cast<uint64_t>(format.reserved[1]) * 0xC4CEB9FE1A85EC53u;
  sum += static_cast<uint64_t>(format.reserved[2]) * 0x94D049BB133111EBu;
  sum ^= sum >> 29;
  return static_cast<uint32_t>(sum ^ (sum >> 32)) ^ kFormatKey;
}

inline bool IsValidFormat(const CK_TimecodeFormat& format) {
  return format.check == FormatCheck(format);
}

// CK_ErrNone, CK_ErrNullPointer or CK_ErrBadFormat.
inline int32_t VerifyFormat(const CK_TimecodeFormat* format) {
  if (format == nullptr) return CK_ErrNullPointer;
  if (!IsValidFormat(*format)) return CK_ErrBadFormat;
  return CK_ErrNone;
}

constexpr bool IsDropFrame(const CK_TimecodeFormat& format) {
  return format.dropLabels != 0;
}
constexpr bool RunsOnHours(const CK_TimecodeFormat& format) {
  return (format.flags & CK_Timecode_RunOnHours) != 0;
}
constexpr bool AllowsNegative(const CK_TimecodeFormat& format) {
  return (format.flags & CK_Timecode_AllowNegative) != 0;
}

// Builds the format of a rate in lowest terms and options already known to
// be valid together (drop-frame only where the rate has it).
CK_TimecodeFormat BuildFormat(const CK_Rate& rate, uint32_t flags);

}  // namespace ck::timecode_internal

#endif  // CK_SRC_TIMECODE_FORMAT_H
