// Format descriptions and rates the reader tests share.
#ifndef CK_TESTS_READER_FORMATS_H
#define CK_TESTS_READER_FORMATS_H

#include <cstdint>
#include <string>

#include "CK.h"

namespace ck_test {

// Supplies the inputs of a parse: rates as whole frames per second scaled by CK_kFixedRateOne, and
// builders for the format record. Format and rate are independent arguments, so a caller has to
// pair them itself; Parse passes both on unchanged.
inline constexpr long kRate24 = 24L * CK_kFixedRateOne;
inline constexpr long kRate25 = 25L * CK_kFixedRateOne;
inline constexpr long kRate30 = 30L * CK_kFixedRateOne;
inline constexpr long kRate50 = 50L * CK_kFixedRateOne;
inline constexpr long kRate60 = 60L * CK_kFixedRateOne;

inline CK_TimeFormatInfo Timecode(int32_t timebase, bool nonDrop = false) {
  return CK_TimeFormatInfo{
      1, nonDrop ? uint8_t{1} : uint8_t{0}, 0, timebase, 0, 0, CK_Time{0, 1}};
}

inline CK_TimeFormatInfo FeetFrames(int32_t perFoot, int32_t startFrame = 0) {
  return CK_TimeFormatInfo{0, 0, 0, 24, perFoot, startFrame, CK_Time{0, 1}};
}

// Zero frames per foot is what makes this a plain frame count, so FeetFrames must not be given 0
// when feet are wanted.
inline CK_TimeFormatInfo FrameNumbers(int32_t startFrame = 0) {
  return FeetFrames(0, startFrame);
}

// Reads a whole std::string (its length, not up to a zero).
inline int32_t Parse(const std::string& text, const CK_TimeFormatInfo& info,
                     long rate, CK_TimeComponents* components) {
  return CK_ParseTimeComponents(text.data(), text.size(), &info, rate,
                                components);
}

}  // namespace ck_test

#endif  // CK_TESTS_READER_FORMATS_H
