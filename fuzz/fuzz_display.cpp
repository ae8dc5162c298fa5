// Fuzzes the display: the timebase rule, the examination, time to
// components, components to time and the text, with any format
// description, any CK_TimeFormatType value and any long rate.
//
// Properties: the examination's flags and durations are the documented
// ones; a time's components are the exact frame count split as documented
// (or a thrown long where the count or the start-time addition cannot be
// formed); unwritten fields keep the caller's values; components the
// display produced come back as the same frame; the text shows the
// components, never exceeds CK_kTimeTextMax - 1 characters and never writes
// past its terminating zero; only the documented functions throw, and only
// a long.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "CK.h"
#include "check.h"
#include "display_model.h"
#include "exact.h"
#include "input.h"
#include "model.h"

namespace ck_fuzz {
namespace {

// A thrown code, or nothing.
using Thrown = std::optional<long>;

constexpr CK_TimeComponents kUntouched = {0xA5,       0x5EED0001, 0x5EED0002,
                                          0x5EED0003, 0x5EED0004, 0x5EED0005};

bool SameComponents(const CK_TimeComponents& a, const CK_TimeComponents& b) {
  return a.negative == b.negative && a.hours == b.hours &&
         a.minutes == b.minutes && a.seconds == b.seconds && a.feet == b.feet &&
         a.frames == b.frames;
}

bool IsCountCode(long code) {
  return code == FR_ErrZeroDen || code == FR_ErrDivByZero ||
         code == FR_ErrOverflow || code == CK_ErrOutOfRange;
}

struct Args {
  CK_Time time;
  CK_TimeFormatInfo info;
  CK_TimeFormatType type;
  long rate;
  bool twoDigitHours;
  CK_TimeComponents typed;  // components as a user might enter them
  size_t bufferSize;
};

bool IsDuration(CK_TimeFormatType type) {
  return type == CK_TimeFormat_Duration;
}

// ---- Examination ---------------------------------------------------------

struct Examined {
  Thrown thrown;
  unsigned char timecode = 0, dropFrame = 0, ntscNonDrop = 0;
  CK_Time duration{};
};

Examined CheckExamine(const Args& a) {
  SetContext("CK_GetTimeFormatInfoFrameMax(timebase %d, fromRate %u, rate %ld)",
             a.info.timebase, a.info.timebaseFromRate, a.rate);
  CK_FUZZ_CHECK(CK_GetTimeFormatInfoFrameMax(&a.info, a.rate) ==
                ModelFps(a.info, a.rate));

  SetContext(
      "CK_ExamineTimeInfo(useTimecode %u, nonDrop %u, fromRate %u, "
      "timebase %d, rate %ld)",
      a.info.useTimecode, a.info.nonDrop, a.info.timebaseFromRate,
      a.info.timebase, a.rate);
  const Examination want = ModelExamine(a.info, a.rate);
  // Without a duration nothing can fail.
  unsigned char tc = 9, df = 9, nd = 9;
  CK_ExamineTimeInfo(&a.info, a.rate, &tc, &df, &nd, nullptr);
  CK_FUZZ_CHECK(tc == (want.timecode ? 1 : 0));
  CK_FUZZ_CHECK(df == (want.dropFrame ? 1 : 0));
  CK_FUZZ_CHECK(nd == (want.ntscNonDrop ? 1 : 0));

  Examined got;
  got.duration = CK_Time{0x5EED, 0x5EED};
  got.timecode = got.dropFrame = got.ntscNonDrop = 9;
  try {
    CK_ExamineTimeInfo(&a.info, a.rate, &got.timecode, &got.dropFrame,
                       &got.ntscNonDrop, &got.duration);
  } catch (long code) {
    got.thrown = code;
  }
  if (got.thrown) {
    // Only frame mode throws, with the three flags 0 and the duration
    // unwritten, and only where the rate gives no duration.
    CK_FUZZ_CHECK(!want.timecode && !want.duration);
    CK_FUZZ_CHECK(*got.thrown == FR_ErrZeroDen);
    CK_FUZZ_CHECK(got.duration.value == 0x5EED && got.duration.scale == 0x5EED);
    CK_FUZZ_CHECK(got.timecode == 0 && got.dropFrame == 0 &&
                  got.ntscNonDrop == 0);
    return got;
  }
  CK_FUZZ_CHECK(got.timecode == tc && got.dropFrame == df &&
                got.ntscNonDrop == nd);
  CK_FUZZ_CHECK(want.duration && Same(got.duration, *want.duration));
  return got;
}

// ---- Time to components
// ------------------------------------------------------

struct Shown {
  Thrown thrown;
  CK_TimeComponents components = kUntouched;
  // What the components stand for, when they were produced: the signed
  // frame count and whether reading them back must give that count (a
  // timecode past one day wraps its hours).
  i128 frames = 0;
  bool readsBack = false;
  CK_Time time{};  // the time shown: time + startTime
};

// The components the documented rules give, or why a throw is allowed.
struct ComponentsModel {
  std::optional<long> mustThrow;  // the code that must be thrown
  bool mustThrowCount = false;    // a count code must be thrown
  CK_TimeComponents components = kUntouched;
  i128 frames = 0;
  bool readsBack = false;
  CK_Time shownTime{};
};

ComponentsModel ModelComponents(const Args& a, const Examined& ex) {
  ComponentsModel m;
  if (ex.thrown) {
    m.mustThrow = *ex.thrown;
    return m;
  }
  CK_Time x = a.time;
  if (a.info.startTime.value != 0) {
    const Outcome sum = ModelAdd(a.time, a.info.startTime);
    if (sum.code != 0) {
      m.mustThrow = sum.code;
      return m;
    }
    x = ToTime(sum.value);
  }
  m.shownTime = x;
  const CK_Time& d = ex.duration;
  if (x.scale == 0) {
    // No count exists; which of the count's services refuses first is
    // theirs to say.
    m.mustThrowCount = true;
    return m;
  }
  // d comes from the examination: valid and non-zero.
  const bool negative = x.value < 0;
  const bool roundUp = IsDuration(a.type) || negative;
  const Exact ratio = Make(static_cast<i128>(Abs(x.value)) * d.scale,
                           i128{x.scale} * static_cast<i128>(Abs(d.value)));
  const i128 n = roundUp ? Ceil(ratio) : Floor(ratio);
  // Frame mode refuses a negative framesPerFoot before it counts.
  if (ex.timecode == 0 && a.info.framesPerFoot < 0) {
    m.mustThrow = CK_ErrOutOfRange;
    return m;
  }
  // The count is exact wherever a double holds it, up to 2^53; frame mode
  // also refuses feet or frames beyond 32 bits.
  if (n > kMaxExactCount) {
    m.mustThrow = FR_ErrOverflow;
    return m;
  }
  CK_TimeComponents c = kUntouched;
  if (ex.timecode != 0) {
    const long fps = ModelFps(a.info, a.rate);
    // Labels are counted in 64 bits: exact for every count.
    const i128 labels = ex.dropFrame != 0 ? AddDroppedLabels(n, fps) : n;
    c.negative = negative ? 1 : 0;
    c.frames = static_cast<int32_t>(labels % fps);
    const i128 seconds = labels / fps;
    c.seconds = static_cast<int32_t>(seconds % 60);
    c.minutes = static_cast<int32_t>((seconds / 60) % 60);
    c.hours = static_cast<int32_t>((seconds / 3600) % 24);
    m.readsBack = labels < i128{fps} * 86400;
    m.frames = negative ? -n : n;
  } else if (n > (i128{1} << 31)) {
    m.mustThrow = CK_ErrOutOfRange;  // frame mode counts up to 2^31
    return m;
  } else {
    // The frame number is formed in 64 bits; feet or frames that do not
    // fit 32 bits are refused once the count is formed (a frame number
    // beyond 32 bits is shown when it splits into feet and frames that fit).
    i128 number = negative ? -n : n;
    if (!IsDuration(a.type)) number += a.info.startFrame;
    const i128 perFoot = a.info.framesPerFoot;
    const i128 feet = perFoot != 0 ? number / perFoot : 0;
    const i128 frames = number - feet * perFoot;
    if (!(FitsInt32(feet) && FitsInt32(frames))) {
      m.mustThrow = CK_ErrOutOfRange;
    }
    if (perFoot != 0) c.feet = static_cast<int32_t>(feet);
    c.frames = static_cast<int32_t>(frames);
    m.readsBack = true;
    m.frames = negative ? -n : n;
  }
  m.components = c;
  return m;
}

Shown CheckToComponents(const Args& a, const Examined& ex) {
  SetContext(
      "CK_TimeToComponents(%d/%u, useTimecode %u, timebase %d, "
      "perFoot %d, startFrame %d, start %d/%u, type %d, rate %ld)",
      a.time.value, a.time.scale, a.info.useTimecode, a.info.timebase,
      a.info.framesPerFoot, a.info.startFrame, a.info.startTime.value,
      a.info.startTime.scale, static_cast<int>(a.type), a.rate);
  const ComponentsModel want = ModelComponents(a, ex);
  Shown got;
  try {
    CK_TimeToComponents(&a.time, &a.info, a.type, a.rate, &got.components);
  } catch (long code) {
    got.thrown = code;
  }
  if (want.mustThrow) {
    CK_FUZZ_CHECK(got.thrown && *got.thrown == *want.mustThrow);
  } else if (want.mustThrowCount) {
    CK_FUZZ_CHECK(got.thrown && IsCountCode(*got.thrown));
  } else {
    CK_FUZZ_CHECK(!got.thrown);
  }
  if (got.thrown) {
    CK_FUZZ_CHECK(want.mustThrow || IsCountCode(*got.thrown));
    // Nothing but the sign of a timecode is written before a failure.
    CK_TimeComponents rest = got.components;
    rest.negative = kUntouched.negative;
    CK_FUZZ_CHECK(SameComponents(rest, kUntouched));
    return got;
  }
  CK_FUZZ_CHECK(SameComponents(got.components, want.components));
  got.frames = want.frames;
  got.readsBack = want.readsBack;
  got.time = want.shownTime;
  return got;
}

// ---- Components to time
// ------------------------------------------------------

// d × frames − startTime, as the reader forms it; nothing when an
// intermediate cannot be held.
std::optional<CK_Time> ModelFrameTime(const CK_Time& d, i128 frames,
                                      const CK_TimeFormatInfo& info) {
  if (!FitsInt32(frames)) return std::nullopt;
  const Outcome product = ModelMul(d, CK_Time{static_cast<int32_t>(frames), 1});
  if (product.code != 0) return std::nullopt;
  if (info.startTime.value == 0) return ToTime(product.value);
  const Outcome difference = ModelSub(ToTime(product.value), info.startTime);
  if (difference.code != 0) return std::nullopt;
  return ToTime(difference.value);
}

// The exact time d × frames − startTime, even where the reader's
// intermediates overflow.
std::optional<Exact> ExactFrameTime(const CK_Time& d, i128 frames,
                                    const CK_TimeFormatInfo& info) {
  const auto start = FromTime(info.startTime);
  if (info.startTime.value != 0 && !start) return std::nullopt;
  Exact t = Mul(*FromTime(d), Exact{frames, 1});
  if (info.startTime.value != 0) t = Sub(t, *start);
  return t;
}

// Checks a time read back from components against frames × d − startTime:
// the time itself when every step holds, else the invalid time; a result
// the reader could form despite an overflowing intermediate must still be
// exact.
void CheckReadTime(const CK_Time& got, const CK_Time& d, i128 frames,
                   const CK_TimeFormatInfo& info) {
  const std::optional<CK_Time> want = ModelFrameTime(d, frames, info);
  if (want) {
    CK_FUZZ_CHECK(Same(got, *want));
    return;
  }
  if (IsInvalid(got)) return;
  CK_FUZZ_CHECK(got.scale != 0);
  const std::optional<Exact> exact = ExactFrameTime(d, frames, info);
  CK_FUZZ_CHECK(exact && CompareExact(*FromTime(got), *exact) == 0);
}

void CheckRoundTrip(const Args& a, const Examined& ex, const Shown& shown) {
  if (shown.thrown || !shown.readsBack) return;
  SetContext(
      "round trip of %d/%u (frames %lld) under useTimecode %u, "
      "timebase %d, rate %ld, type %d",
      a.time.value, a.time.scale, static_cast<long long>(shown.frames),
      a.info.useTimecode, a.info.timebase, a.rate, static_cast<int>(a.type));
  CK_Time back{0x5EED, 0x5EED};
  CK_ComponentsToTime(&shown.components, &a.info, a.type, a.rate, &back);
  CheckReadTime(back, ex.duration, shown.frames, a.info);
}

// The frame total typed components stand for, by the documented reading.
i128 ModelTypedFrames(const Args& a, const Examined& ex) {
  const CK_TimeComponents& c = a.typed;
  if (ex.timecode != 0) {
    const long fps = ModelFps(a.info, a.rate);
    i128 f =
        fps * ((i128{c.hours} * 60 + c.minutes) * 60 + c.seconds) + c.frames;
    if (ex.dropFrame != 0) f = RemoveDroppedLabels(f, fps);
    return c.negative != 0 ? -f : f;
  }
  i128 f = i128{c.feet} * a.info.framesPerFoot + c.frames;
  if (!IsDuration(a.type)) f -= a.info.startFrame;
  return f;
}

void CheckTypedComponents(const Args& a, const Examined& ex) {
  const CK_TimeComponents& c = a.typed;
  SetContext(
      "CK_ComponentsToTime(neg %u %d:%d:%d:%d feet %d, useTimecode %u,"
      " timebase %d, perFoot %d, startFrame %d, start %d/%u, type %d, "
      "rate %ld)",
      c.negative, c.hours, c.minutes, c.seconds, c.frames, c.feet,
      a.info.useTimecode, a.info.timebase, a.info.framesPerFoot,
      a.info.startFrame, a.info.startTime.value, a.info.startTime.scale,
      static_cast<int>(a.type), a.rate);
  const CK_Time junk{0x5EED, 0x5EED};
  CK_Time t = junk;
  Thrown thrown;
  try {
    CK_ComponentsToTime(&c, &a.info, a.type, a.rate, &t);
  } catch (long code) {
    thrown = code;
  }
  // Only the examination can throw, and then the result is not written.
  CK_FUZZ_CHECK(thrown == ex.thrown);
  if (thrown) {
    CK_FUZZ_CHECK(Same(t, junk));
    return;
  }
  CheckReadTime(t, ex.duration, ModelTypedFrames(a, ex), a.info);

  // The result may be the description's own start time.
  CK_TimeFormatInfo info = a.info;
  CK_ComponentsToTime(&c, &info, a.type, a.rate, &info.startTime);
  CK_FUZZ_CHECK(Same(info.startTime, t));
}

// ---- Text
// ------------------------------------------------------------------------

int ExpectedText(const Args& a, const Examined& ex, const CK_TimeComponents& c,
                 char* text, size_t size) {
  if (ex.timecode == 0) {
    if (a.info.framesPerFoot != 0) {
      return std::snprintf(text, size, "%04ld+%02ld", long{c.feet},
                           long{c.frames});
    }
    return std::snprintf(text, size, "%05ld", long{c.frames});
  }
  const char separator =
      ex.ntscNonDrop != 0 ? ':' : (ex.dropFrame != 0 ? ';' : ':');
  const char* format = a.twoDigitHours ? "%s%1.2ld%c%1.2ld%c%1.2ld%c%1.2ld"
                                       : "%s%1.1ld%c%1.2ld%c%1.2ld%c%1.2ld";
  return std::snprintf(text, size, format, c.negative != 0 ? "-" : "",
                       long{c.hours}, separator, long{c.minutes}, separator,
                       long{c.seconds}, separator, long{c.frames});
}

constexpr size_t kGuarded = 64;
constexpr char kGuard = '\x7F';

void CheckText(const Args& a, const Examined& ex, const Shown& shown) {
  SetContext(
      "CK_GeneralFormatTime(%d/%u, useTimecode %u, timebase %d, "
      "perFoot %d, startFrame %d, start %d/%u, type %d, rate %ld, "
      "twoDigit %d)",
      a.time.value, a.time.scale, a.info.useTimecode, a.info.timebase,
      a.info.framesPerFoot, a.info.startFrame, a.info.startTime.value,
      a.info.startTime.scale, static_cast<int>(a.type), a.rate,
      a.twoDigitHours ? 1 : 0);
  char text[kGuarded];
  std::memset(text, kGuard, sizeof text);
  int length = -1;
  Thrown thrown;
  try {
    length = CK_GeneralFormatTime(&a.time, &a.info, a.type, a.rate,
                                  a.twoDigitHours, text);
  } catch (long code) {
    thrown = code;
  }
  // It throws exactly what the components throw, and then writes nothing.
  CK_FUZZ_CHECK(thrown == shown.thrown);
  if (thrown) {
    for (char ch : text) CK_FUZZ_CHECK(ch == kGuard);
    return;
  }
  CK_FUZZ_CHECK(length >= 0 && length <= CK_kTimeTextMax - 1);
  CK_FUZZ_CHECK(std::strlen(text) == static_cast<size_t>(length));
  for (size_t i = static_cast<size_t>(length) + 1; i < sizeof text; ++i) {
    CK_FUZZ_CHECK(text[i] == kGuard);
  }
  char want[kGuarded];
  ExpectedText(a, ex, shown.components, want, sizeof want);
  CK_FUZZ_CHECK(std::strcmp(text, want) == 0);

  // The bounded form: truncates like snprintf, returns the full length.
  char bounded[kGuarded];
  std::memset(bounded, kGuard, sizeof bounded);
  const size_t size = a.bufferSize % (CK_kTimeTextMax + 4);
  const int full = CK_GeneralFormatTime(&a.time, &a.info, a.type, a.rate,
                                        a.twoDigitHours, bounded, size);
  CK_FUZZ_CHECK(full == length);
  const size_t written =
      size == 0 ? 0 : std::min(size - 1, static_cast<size_t>(length));
  if (size != 0) {
    CK_FUZZ_CHECK(std::memcmp(bounded, text, written) == 0);
    CK_FUZZ_CHECK(bounded[written] == '\0');
  }
  for (size_t i = size == 0 ? 0 : written + 1; i < sizeof bounded; ++i) {
    CK_FUZZ_CHECK(bounded[i] == kGuard);
  }
  // With no room, the buffer may be null.
  CK_FUZZ_CHECK(CK_GeneralFormatTime(&a.time, &a.info, a.type, a.rate,
                                     a.twoDigitHours, nullptr, 0) == length);
}

// Any type value other than CK_TimeFormat_Duration is a position.
void CheckTypeValues(const Args& a, const Shown& shown) {
  if (a.type == CK_TimeFormat_Position || a.type == CK_TimeFormat_Duration) {
    return;
  }
  SetContext("CK_TimeToComponents with type %d", static_cast<int>(a.type));
  CK_TimeComponents asPosition = kUntouched;
  Thrown thrown;
  try {
    CK_TimeToComponents(&a.time, &a.info, CK_TimeFormat_Position, a.rate,
                        &asPosition);
  } catch (long code) {
    thrown = code;
  }
  CK_FUZZ_CHECK(thrown == shown.thrown);
  if (!thrown) CK_FUZZ_CHECK(SameComponents(asPosition, shown.components));
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ck_fuzz::Input in(data, size);
  ck_fuzz::Args a{};
  a.time = in.Time();
  a.info.useTimecode = in.Byte();
  a.info.nonDrop = in.Byte();
  a.info.timebaseFromRate = in.Byte();
  a.info.timebase = in.Int32();
  a.info.framesPerFoot = in.Int32();
  a.info.startFrame = in.Int32();
  a.info.startTime = in.Time();
  a.type = static_cast<CK_TimeFormatType>(in.Int32());
  a.rate = in.Long();
  a.twoDigitHours = in.Flag();
  a.typed.negative = in.Byte();
  a.typed.hours = in.Int32();
  a.typed.minutes = in.Int32();
  a.typed.seconds = in.Int32();
  a.typed.feet = in.Int32();
  a.typed.frames = in.Int32();
  a.bufferSize = in.Byte();

  const ck_fuzz::Examined ex = ck_fuzz::CheckExamine(a);
  const ck_fuzz::Shown shown = ck_fuzz::CheckToComponents(a, ex);
  ck_fuzz::CheckRoundTrip(a, ex, shown);
  ck_fuzz::CheckTypedComponents(a, ex);
  ck_fuzz::CheckText(a, ex, shown);
  ck_fuzz::CheckTypeValues(a, shown);
  return 0;
}
