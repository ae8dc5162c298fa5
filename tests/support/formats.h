// The display's inputs as tests write them: 16.16 rates, format
// descriptions, components, and the display calls wrapped to return what
// they write.
#ifndef CK_TESTS_SUPPORT_FORMATS_H
#define CK_TESTS_SUPPORT_FORMATS_H

#include <cstdint>
#include <optional>
#include <string>

#include "CK.h"

namespace ck_test {

// Whole rates in 16.16; the NTSC rates are CK.h's CK_kFixedRate constants.
inline constexpr long kRate24 = 24L * CK_kFixedRateOne;
inline constexpr long kRate25 = 25L * CK_kFixedRateOne;
inline constexpr long kRate30 = 30L * CK_kFixedRateOne;
inline constexpr long kRate50 = 50L * CK_kFixedRateOne;
inline constexpr long kRate60 = 60L * CK_kFixedRateOne;

// --- format descriptions -----------------------------------------------

// Timecode at timebase frames per second, start time zero.
inline CK_TimeFormatInfo Timecode(int32_t timebase, bool nonDrop = false) {
  CK_TimeFormatInfo info{};
  info.useTimecode = 1;
  info.nonDrop = nonDrop ? 1 : 0;
  info.timebase = timebase;
  info.startTime = CK_Time{0, 1};
  return info;
}

// Frame mode: feet+frames with framesPerFoot, or frame numbers with 0.
inline CK_TimeFormatInfo FrameMode(int32_t framesPerFoot,
                                   int32_t startFrame = 0) {
  CK_TimeFormatInfo info{};
  info.framesPerFoot = framesPerFoot;
  info.startFrame = startFrame;
  info.startTime = CK_Time{0, 1};
  return info;
}

// Frame mode with frame numbers.
inline CK_TimeFormatInfo FrameNumbers(int32_t startFrame = 0) {
  return FrameMode(0, startFrame);
}

// --- components ----------------------------------------------------------

// What the caller left in a components record; fields a mode does not
// write keep it.
inline constexpr CK_TimeComponents kUntouched{9, 99, 99, 99, 99, 99};

// Timecode components hours:minutes:seconds frame, the rest kUntouched.
inline CK_TimeComponents Clock(int32_t h, int32_t m, int32_t s, int32_t f,
                               bool negative = false) {
  CK_TimeComponents c = kUntouched;
  c.negative = negative ? 1 : 0;
  c.hours = h;
  c.minutes = m;
  c.seconds = s;
  c.frames = f;
  return c;
}

// Feet+frames components, the rest kUntouched.
inline CK_TimeComponents FeetFrames(int32_t feet, int32_t frames) {
  CK_TimeComponents c = kUntouched;
  c.feet = feet;
  c.frames = frames;
  return c;
}

// --- display calls ---------------------------------------------------------

// The long a call throws, or nothing when it returns.
template <typename F>
std::optional<long> ThrownCode(F&& call) {
  try {
    call();
  } catch (long code) {
    return code;
  }
  return std::nullopt;
}

// CK_TimeToComponents into a record that starts as kUntouched.
inline CK_TimeComponents ToComponents(const CK_Time& time,
                                      const CK_TimeFormatInfo& info,
                                      CK_TimeFormatType type, long rate) {
  CK_TimeComponents c = kUntouched;
  CK_TimeToComponents(&time, &info, type, rate, &c);
  return c;
}

// CK_ComponentsToTime into a record that starts as 7/7.
inline CK_Time ComponentsTime(const CK_TimeComponents& c,
                              const CK_TimeFormatInfo& info,
                              CK_TimeFormatType type, long rate) {
  CK_Time time{7, 7};
  CK_ComponentsToTime(&c, &info, type, rate, &time);
  return time;
}

// CK_ParseTimeComponents of a whole std::string (its length, not up to a
// zero).
inline int32_t Parse(const std::string& text, const CK_TimeFormatInfo& info,
                     long rate, CK_TimeComponents* components) {
  return CK_ParseTimeComponents(text.data(), text.size(), &info, rate,
                                components);
}

}  // namespace ck_test

#endif  // CK_TESTS_SUPPORT_FORMATS_H
