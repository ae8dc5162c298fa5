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
// The check is a sum of independent 64-bit products, one per 8-byte word,
// folded to 32 bits, so it costs a few cycles rather than a serial hash.
#ifndef CK_SRC_TIMECODE_FORMAT_H
#define CK_SRC_TIMECODE_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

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
  // The record past `check`: flags, then seven 8-byte words from offset 8.
  constexpr uint64_t kMultipliers[7] = {
      0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
      0xD6E8FEB86659FD93u, 0xFF51AFD7ED558CCDu, 0xC4CEB9FE1A85EC53u,
      0x94D049BB133111EBu};
  unsigned char bytes[sizeof format];
  std::memcpy(bytes, &format, sizeof format);
  uint64_t sum = (uint64_t{format.flags} + 1) * 0xBF58476D1CE4E5B9u;
  for (size_t i = 0; i < 7; ++i) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + 8 + 8 * i, sizeof word);
    sum += (word ^ (i + 1)) * kMultipliers[i];
  }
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
