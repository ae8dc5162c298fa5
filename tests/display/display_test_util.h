// Shared helpers of the display tests.
#ifndef CK_TESTS_DISPLAY_DISPLAY_TEST_UTIL_H
#define CK_TESTS_DISPLAY_DISPLAY_TEST_UTIL_H

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "CK.h"

inline bool operator==(const CK_TimeComponents& a, const CK_TimeComponents& b) {
  return a.negative == b.negative && a.hours == b.hours &&
         a.minutes == b.minutes && a.seconds == b.seconds && a.feet == b.feet &&
         a.frames == b.frames;
}

inline std::ostream& operator<<(std::ostream& os, const CK_TimeComponents& c) {
  return os << "{neg " << int{c.negative} << ", " << c.hours << ":" << c.minutes
            << ":" << c.seconds << ", feet " << c.feet << ", frames "
            << c.frames << "}";
}

inline std::ostream& operator<<(std::ostream& os, const CK_Time& t) {
  return os << t.value << "/" << t.scale;
}

namespace ck_test {

// Fields equal (not times equal): tests check exact records.
inline bool SameFields(const CK_Time& a, const CK_Time& b) {
  return a.value == b.value && a.scale == b.scale;
}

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

// What the caller left in a components record; fields a mode does not
// write keep it.
inline constexpr CK_TimeComponents kUntouched{9, 99, 99, 99, 99, 99};

// CK_TimeToComponents into a record that starts as kUntouched.
inline CK_TimeComponents ToComponents(const CK_Time& time,
                                      const CK_TimeFormatInfo& info,
                                      CK_TimeFormatType type, long rate) {
  CK_TimeComponents c = kUntouched;
  CK_TimeToComponents(&time, &info, type, rate, &c);
  return c;
}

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

// A description of timecode at timebase frames per second.
inline CK_TimeFormatInfo Timecode(int32_t timebase, bool nonDrop = false) {
  CK_TimeFormatInfo info{};
  info.useTimecode = 1;
  info.nonDrop = nonDrop ? 1 : 0;
  info.timebase = timebase;
  info.startTime = CK_Time{0, 1};
  return info;
}

// A description of frame mode: feet+frames, or frame numbers with 0.
inline CK_TimeFormatInfo FrameMode(int32_t framesPerFoot,
                                   int32_t startFrame = 0) {
  CK_TimeFormatInfo info{};
  info.framesPerFoot = framesPerFoot;
  info.startFrame = startFrame;
  info.startTime = CK_Time{0, 1};
  return info;
}

inline constexpr long kRate24 = 24L * CK_kFixedRateOne;
inline constexpr long kRate25 = 25L * CK_kFixedRateOne;
inline constexpr long kRate30 = 30L * CK_kFixedRateOne;

}  // namespace ck_test

#endif  // CK_TESTS_DISPLAY_DISPLAY_TEST_UTIL_H
