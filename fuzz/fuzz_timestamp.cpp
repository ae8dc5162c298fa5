// Fuzzes the timestamps of CK_Timestamp.h: rescales, comparisons, sums,
// CK_Time, seconds text, frames and timebase text, on any ticks, terms and
// roundings.
//
// Properties: every function returns a code of its documented set, each
// with a message, and writes nothing on failure; a floor or ceiling lies on
// the right side of the exact value (checked with the exact comparison),
// nearest within half a tick, read as written at floor or the tick after,
// and a code of range only where the rounded value leaves int64; a rescale
// to a timebase that divides the tick and back is the identity; a sum minus
// a term is the other term; a time and a timestamp convert back and forth;
// a frame's pts, read as written, is the frame wherever a frame is longer
// than a tick; every text written reads back (the exact seconds to the
// same ticks, six decimals within their unit, a timebase to itself), and
// the readers never read past the length (the text sits at the very end
// of the input's heap buffer), and what they read writes and reads back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "CK_Timestamp.h"
#include "check.h"
#include "input.h"

namespace ck_fuzz {
namespace {

void CheckMessage(int32_t code) {
  const char* text = CK_TimecodeErrorText(code);
  CK_FUZZ_CHECK(text != nullptr && text[0] != '\0');
}

bool OneOf(int32_t code, std::initializer_list<int32_t> codes) {
  CheckMessage(code);
  for (const int32_t c : codes) {
    if (code == c) return true;
  }
  return false;
}

bool Valid(const CK_Timebase& b) { return b.num != 0 && b.den != 0; }

// A timebase: a common one, or any two 32-bit numbers.
CK_Timebase ReadBase(Input& in) {
  static constexpr CK_Timebase kBases[] = {CK_TIMEBASE_MS,
                                           CK_TIMEBASE_US,
                                           CK_TIMEBASE_100NS,
                                           CK_TIMEBASE_NS,
                                           CK_TIMEBASE_90K,
                                           CK_TIMEBASE_27M,
                                           CK_TIMEBASE_44K1,
                                           CK_TIMEBASE_48K,
                                           CK_TIMEBASE_FLICK,
                                           CK_TIMEBASE_23_976,
                                           CK_TIMEBASE_25,
                                           CK_TIMEBASE_29_97,
                                           CK_TIMEBASE_59_94,
                                           CK_TIMEBASE_119_88,
                                           {1, 1},
                                           {2, 180000},
                                           {UINT32_MAX, 1},
                                           {1, UINT32_MAX},
                                           {0, 1},
                                           {1, 0}};
  const uint8_t pick = in.Byte();
  if (pick < 200) return kBases[pick % (sizeof kBases / sizeof kBases[0])];
  const uint32_t num = in.Uint32();
  return CK_Timebase{num, in.Uint32()};
}

CK_Rate ReadRate(Input& in) {
  static constexpr CK_Rate kRates[] = {
      CK_RATE_23_976, CK_RATE_24,    CK_RATE_25,    CK_RATE_29_97,
      CK_RATE_30,     CK_RATE_50,    CK_RATE_59_94, CK_RATE_60,
      CK_RATE_119_88, CK_RATE_120,   {1, 1},        {1000, 1},
      {2997, 100},    {60000, 2002}, {0, 1},        {1, 2}};
  const uint8_t pick = in.Byte();
  if (pick < 200) return kRates[pick % (sizeof kRates / sizeof kRates[0])];
  const uint32_t num = in.Uint32();
  return CK_Rate{num, in.Uint32()};
}

int32_t Compare(const CK_Timestamp& a, const CK_Timestamp& b) {
  int32_t order = 7;
  CK_FUZZ_CHECK(CK_TimestampCompare(&a, &b, &order) == CK_ErrNone);
  CK_FUZZ_CHECK(order == -1 || order == 0 || order == 1);
  return order;
}

// 2 * (t - u) against one tick of u's timebase: the sign of
// 2 t - 2 u - tick, by exact sums where they fit.
bool WithinHalfTick(const CK_Timestamp& t, const CK_Timestamp& u) {
  CK_Timestamp d{};
  if (CK_TimestampSub(&t, &u, nullptr, CK_FrameRound_Floor, &d) != CK_ErrNone) {
    return true;  // no common timebase to check on
  }
  CK_Timestamp twice{};
  if (CK_TimestampAdd(&d, &d, &d.base, CK_FrameRound_Floor, &twice) !=
      CK_ErrNone) {
    return true;
  }
  const CK_Timestamp tick{1, u.base};
  const CK_Timestamp minus{-1, u.base};
  return Compare(twice, tick) <= 0 && Compare(twice, minus) >= 0;
}

void CheckRescale(const CK_Timestamp& in, const CK_Timebase& to,
                  int32_t rounding) {
  SetContext("rescale %lld x %u/%u -> %u/%u round %d",
             static_cast<long long>(in.ticks), in.base.num, in.base.den, to.num,
             to.den, rounding);
  CK_Timestamp out{-7, {7, 7}};
  const int32_t code = CK_TimestampRescale(&in, &to, rounding, &out);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrBadTimebase, CK_ErrBadRounding,
                             CK_ErrTimestampRange}));
  if (!Valid(in.base) || !Valid(to)) {
    CK_FUZZ_CHECK(code == CK_ErrBadTimebase);
    return;
  }
  const bool known = rounding >= 0 && rounding <= CK_FrameRound_AsWritten;
  CK_FUZZ_CHECK((code == CK_ErrBadRounding) == !known);
  if (code != CK_ErrNone) {
    CK_FUZZ_CHECK(out.ticks == -7 && out.base.num == 7);
    if (code != CK_ErrTimestampRange) return;
    // Out of range only when the value lies beyond the ends (rounding can
    // carry it across by less than one tick).
    const CK_Timestamp low{INT64_MIN, to};
    const CK_Timestamp high{INT64_MAX, to};
    CK_FUZZ_CHECK(Compare(in, low) <= 0 || Compare(in, high) >= 0);
    return;
  }
  CK_FUZZ_CHECK(out.base.num == to.num && out.base.den == to.den);
  const int32_t order = Compare(out, in);
  const bool hasNext = out.ticks < INT64_MAX;
  const bool hasPrevious = out.ticks > INT64_MIN;
  const CK_Timestamp next{hasNext ? out.ticks + 1 : out.ticks, to};
  const CK_Timestamp previous{hasPrevious ? out.ticks - 1 : out.ticks, to};
  switch (rounding) {
    case CK_FrameRound_Floor:
      CK_FUZZ_CHECK(order <= 0);
      if (hasNext) CK_FUZZ_CHECK(Compare(next, in) > 0);
      break;
    case CK_FrameRound_Ceil:
      CK_FUZZ_CHECK(order >= 0);
      if (hasPrevious) CK_FUZZ_CHECK(Compare(previous, in) < 0);
      break;
    case CK_FrameRound_Nearest:
      CK_FUZZ_CHECK(WithinHalfTick(in, out));
      break;
    case CK_FrameRound_AsWritten: {
      CK_Timestamp floor{};
      CK_FUZZ_CHECK(CK_TimestampRescale(&in, &to, CK_FrameRound_Floor,
                                        &floor) == CK_ErrNone);
      CK_FUZZ_CHECK(out.ticks == floor.ticks ||
                    (floor.ticks < INT64_MAX && out.ticks == floor.ticks + 1));
      break;
    }
    default: {  // away from zero, toward zero: floor or ceiling by sign
      const bool negative = Compare(in, CK_Timestamp{0, to}) < 0;
      const bool up = (rounding == CK_FrameRound_AwayFromZero) != negative;
      CK_Timestamp want{};
      CK_FUZZ_CHECK(CK_TimestampRescale(
                        &in, &to, up ? CK_FrameRound_Ceil : CK_FrameRound_Floor,
                        &want) == CK_ErrNone);
      CK_FUZZ_CHECK(want.ticks == out.ticks);
      break;
    }
  }
  // A timebase that divides the tick by a whole number holds it exactly,
  // and back.
  const uint32_t factor = 1 + static_cast<uint32_t>(in.ticks & 7);
  if (in.base.den <= UINT32_MAX / factor) {
    const CK_Timebase finer{in.base.num, in.base.den * factor};
    CK_Timestamp fine{};
    if (CK_TimestampRescale(&in, &finer, rounding, &fine) == CK_ErrNone) {
      CK_Timestamp back{};
      CK_FUZZ_CHECK(CK_TimestampRescale(&fine, &in.base, CK_FrameRound_Floor,
                                        &back) == CK_ErrNone);
      CK_FUZZ_CHECK(back.ticks == in.ticks);
    }
  }
}

void CheckSum(const CK_Timestamp& a, const CK_Timestamp& b,
              const CK_Timebase& base, int32_t rounding) {
  SetContext("sum %lld x %u/%u, %lld x %u/%u", static_cast<long long>(a.ticks),
             a.base.num, a.base.den, static_cast<long long>(b.ticks),
             b.base.num, b.base.den);
  CK_Timestamp sum{-7, {7, 7}};
  const int32_t code = CK_TimestampAdd(&a, &b, nullptr, rounding, &sum);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrBadTimebase, CK_ErrBadRounding,
                             CK_ErrNoCommonTimebase, CK_ErrTimestampRange}));
  CK_Timestamp atBase{-7, {7, 7}};
  const int32_t atCode = CK_TimestampSub(&a, &b, &base, rounding, &atBase);
  CK_FUZZ_CHECK(OneOf(atCode, {CK_ErrNone, CK_ErrBadTimebase, CK_ErrBadRounding,
                               CK_ErrTimestampRange}));
  if (atCode != CK_ErrNone) CK_FUZZ_CHECK(atBase.ticks == -7);
  if (code != CK_ErrNone) {
    CK_FUZZ_CHECK(sum.ticks == -7);
    return;
  }
  // Exact: minus b is a again, and comparisons agree with the order.
  CK_Timestamp back{};
  const int32_t backCode =
      CK_TimestampSub(&sum, &b, nullptr, CK_FrameRound_Floor, &back);
  CK_FUZZ_CHECK(OneOf(backCode, {CK_ErrNone, CK_ErrTimestampRange}));
  if (backCode == CK_ErrNone) CK_FUZZ_CHECK(Compare(back, a) == 0);
  const CK_Timestamp zero{0, {1, 1}};
  CK_FUZZ_CHECK(Compare(sum, a) == Compare(b, zero));
}

void CheckTime(const CK_Timestamp& ts, const CK_Time& time,
               const CK_Timebase& base, int32_t rounding) {
  SetContext("time %lld x %u/%u", static_cast<long long>(ts.ticks), ts.base.num,
             ts.base.den);
  CK_Time t{-7, 7};
  const int32_t code = CK_TimestampToTime(&ts, &t);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrBadTimebase, FR_ErrOverflow}));
  if (code == CK_ErrNone) {
    CK_FUZZ_CHECK(t.scale != 0 && t.value != INT32_MIN);
    CK_Timestamp back{};
    CK_FUZZ_CHECK(CK_TimeToTimestamp(&t, &ts.base, rounding, &back) ==
                      CK_ErrNone ||
                  rounding < 0 || rounding > 5);
    if (rounding >= 0 && rounding <= 5) CK_FUZZ_CHECK(back.ticks == ts.ticks);
  } else {
    CK_FUZZ_CHECK(t.value == -7);
  }
  SetContext("time %d/%u at %u/%u", time.value, time.scale, base.num, base.den);
  CK_Timestamp out{-7, {7, 7}};
  const int32_t toCode = CK_TimeToTimestamp(&time, &base, rounding, &out);
  CK_FUZZ_CHECK(OneOf(toCode, {CK_ErrNone, FR_ErrZeroDen, CK_ErrBadTimebase,
                               CK_ErrBadRounding, CK_ErrTimestampRange}));
  if (toCode != CK_ErrNone) return;
  // The same as the time's own ticks rescaled, an exact value: as written
  // is floor.
  const CK_Timestamp own{time.value, {1, time.scale}};
  CK_Timestamp want{};
  const int32_t r =
      rounding == CK_FrameRound_AsWritten ? CK_FrameRound_Floor : rounding;
  CK_FUZZ_CHECK(CK_TimestampRescale(&own, &base, r, &want) == CK_ErrNone);
  CK_FUZZ_CHECK(want.ticks == out.ticks);
}

void CheckSecondsText(const CK_Timestamp& ts, int32_t decimals,
                      int32_t rounding) {
  SetContext("seconds of %lld x %u/%u, %d decimals",
             static_cast<long long>(ts.ticks), ts.base.num, ts.base.den,
             decimals);
  char text[CK_kSecondsTextMax];
  size_t length = 0;
  const int32_t code = CK_TimestampSecondsText(&ts, CK_kSecondsExact, 0, text,
                                               sizeof text, &length);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrBadTimebase}));
  if (code != CK_ErrNone) return;
  CK_FUZZ_CHECK(length < sizeof text && text[length] == '\0');
  for (const int32_t r : {0, 1, 2, 3, 4, 5}) {
    CK_Timestamp back{};
    size_t offset = 0;
    CK_FUZZ_CHECK(CK_TimestampParseSeconds(text, length, &ts.base, r, &back,
                                           &offset) == CK_ErrNone);
    CK_FUZZ_CHECK(back.ticks == ts.ticks && offset == length);
  }
  // Fixed decimals: exact in ticks of 10^-decimals s, rounded as asked.
  const int32_t places = decimals < 0 ? 6 : decimals % 19;
  const int32_t fixedCode = CK_TimestampSecondsText(&ts, places, rounding, text,
                                                    sizeof text, &length);
  CK_FUZZ_CHECK(OneOf(fixedCode, {CK_ErrNone, CK_ErrBadRounding}));
  if (fixedCode != CK_ErrNone) return;
  uint32_t unit = 1;
  for (int32_t i = 0; i < places && i < 9; ++i) unit *= 10;
  if (places > 9) return;  // no 32-bit timebase for the unit
  const CK_Timebase decimal{1, unit};
  CK_Timestamp read{};
  const int32_t readCode = CK_TimestampParseSeconds(
      text, length, &decimal, CK_FrameRound_Floor, &read, nullptr);
  CK_Timestamp want{};
  const int32_t wantCode = CK_TimestampRescale(&ts, &decimal, rounding, &want);
  CK_FUZZ_CHECK(readCode == wantCode);
  if (readCode == CK_ErrNone) CK_FUZZ_CHECK(read.ticks == want.ticks);
}

void CheckSecondsReader(const char* text, size_t length,
                        const CK_Timebase& base, const CK_Rate& rate,
                        int32_t rounding) {
  SetContext("read seconds '%.*s' at %u/%u", static_cast<int>(length), text,
             base.num, base.den);
  CK_Timestamp ts{-7, {7, 7}};
  size_t offset = 9999;
  const int32_t code =
      CK_TimestampParseSeconds(text, length, &base, rounding, &ts, &offset);
  CK_FUZZ_CHECK(
      OneOf(code, {CK_ErrNone, CK_ErrBadTimebase, CK_ErrBadRounding,
                   CK_ErrParseEmpty, CK_ErrParseMalformed, CK_ErrParseTooLarge,
                   FR_ErrZeroDen, CK_ErrTimestampRange}));
  if (code == CK_ErrBadTimebase || code == CK_ErrBadRounding) {
    CK_FUZZ_CHECK(offset == 9999);
  } else {
    CK_FUZZ_CHECK(offset <= length);
  }
  if (code != CK_ErrNone) {
    CK_FUZZ_CHECK(ts.ticks == -7);
  } else {
    CK_FUZZ_CHECK(offset == length);
    CheckSecondsText(ts, -1, CK_FrameRound_Nearest);
  }
  SetContext("seconds to frame '%.*s' at %u/%u", static_cast<int>(length), text,
             rate.num, rate.den);
  int64_t frame = -7;
  const int32_t frameCode = CK_SecondsTextToFrame(&rate, text, length, rounding,
                                                  &base, &frame, nullptr);
  CK_FUZZ_CHECK(OneOf(
      frameCode, {CK_ErrNone, CK_ErrBadRate, CK_ErrBadTimebase,
                  CK_ErrBadRounding, CK_ErrParseEmpty, CK_ErrParseMalformed,
                  CK_ErrParseTooLarge, FR_ErrZeroDen, CK_ErrTimestampRange}));
  if (frameCode != CK_ErrNone) {
    CK_FUZZ_CHECK(frame == -7);
    return;
  }
  CK_FUZZ_CHECK(frame != INT64_MIN);
  if (rounding != CK_FrameRound_AsWritten) return;
  // Read as written: floor's frame or the next.
  int64_t floor = -7;
  const int32_t floorCode = CK_SecondsTextToFrame(
      &rate, text, length, CK_FrameRound_Floor, nullptr, &floor, nullptr);
  CK_FUZZ_CHECK(floorCode == CK_ErrNone || floorCode == CK_ErrTimestampRange);
  if (floorCode == CK_ErrNone) {
    CK_FUZZ_CHECK(frame == floor || frame == floor + 1);
  } else {
    CK_FUZZ_CHECK(frame == -INT64_MAX);  // floor was INT64_MIN
  }
}

void CheckTimebaseText(const char* text, size_t length,
                       const CK_Timebase& base) {
  SetContext("timebase text '%.*s'", static_cast<int>(length), text);
  CK_Timebase read{7, 7};
  size_t offset = 9999;
  const int32_t code = CK_TimebaseParse(text, length, &read, &offset);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrParseEmpty, CK_ErrParseMalformed,
                             CK_ErrParseTooLarge, CK_ErrBadTimebase}));
  CK_FUZZ_CHECK(offset <= length);
  char written[CK_kTimebaseTextMax];
  size_t size = 0;
  if (code == CK_ErrNone) {
    CK_FUZZ_CHECK(offset == length && Valid(read));
    CK_FUZZ_CHECK(CK_TimebaseText(&read, written, sizeof written, &size) ==
                  CK_ErrNone);
    CK_Timebase again{};
    CK_FUZZ_CHECK(CK_TimebaseParse(written, size, &again, nullptr) ==
                  CK_ErrNone);
    CK_FUZZ_CHECK(again.num == read.num && again.den == read.den);
  } else {
    CK_FUZZ_CHECK(read.num == 7 && read.den == 7);
  }
  SetContext("timebase %u/%u", base.num, base.den);
  const int32_t textCode =
      CK_TimebaseText(&base, written, sizeof written, &size);
  CK_FUZZ_CHECK(textCode == (Valid(base) ? CK_ErrNone : CK_ErrBadTimebase));
  if (textCode != CK_ErrNone) return;
  CK_Timebase again{};
  CK_FUZZ_CHECK(CK_TimebaseParse(written, size, &again, nullptr) == CK_ErrNone);
  CK_FUZZ_CHECK(again.num == base.num && again.den == base.den);
  char small[CK_kTimebaseTextMax];
  std::memset(small, '#', sizeof small);
  size_t needed = 0;
  CK_FUZZ_CHECK(CK_TimebaseText(&base, small, size, &needed) ==
                CK_ErrBufferTooSmall);
  CK_FUZZ_CHECK(needed == size && small[size - 1] == '\0' &&
                small[size] == '#');
}

void CheckFrames(const CK_Rate& rate, int64_t frame, const CK_Timestamp& ts,
                 const CK_Timebase& base, int32_t rounding) {
  SetContext("frame %lld at %u/%u in %u/%u", static_cast<long long>(frame),
             rate.num, rate.den, base.num, base.den);
  CK_Timestamp pts{-7, {7, 7}};
  const int32_t code =
      CK_FrameToTimestamp(&rate, frame, &base, CK_FrameRound_Nearest, &pts);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrBadRate, CK_ErrBadTimebase,
                             CK_ErrOutOfRange, CK_ErrTimestampRange}));
  CK_FUZZ_CHECK((code == CK_ErrOutOfRange) ==
                (frame == INT64_MIN && rate.num != 0 && rate.den != 0 &&
                 uint64_t{rate.num} >= rate.den &&
                 uint64_t{rate.num} <= uint64_t{rate.den} * 1000 &&
                 Valid(base)));
  if (code == CK_ErrNone) {
    // A frame longer than a tick: its pts names it as written.
    if (uint64_t{rate.den} * base.den > uint64_t{rate.num} * base.num) {
      int64_t back = -7;
      CK_FUZZ_CHECK(CK_TimestampToFrame(&pts, &rate, CK_FrameRound_AsWritten,
                                        &back) == CK_ErrNone);
      CK_FUZZ_CHECK(back == frame);
    }
  } else {
    CK_FUZZ_CHECK(pts.ticks == -7);
  }
  int64_t out = -7;
  const int32_t toCode = CK_TimestampToFrame(&ts, &rate, rounding, &out);
  CK_FUZZ_CHECK(OneOf(toCode, {CK_ErrNone, CK_ErrBadRate, CK_ErrBadTimebase,
                               CK_ErrBadRounding, CK_ErrTimestampRange}));
  if (toCode == CK_ErrNone) {
    CK_FUZZ_CHECK(out != INT64_MIN);
    // The same as the rescale to the frame timebase.
    const CK_Timebase frames{rate.den, rate.num};
    CK_Timestamp as{};
    CK_FUZZ_CHECK(CK_TimestampRescale(&ts, &frames, rounding, &as) ==
                  CK_ErrNone);
    CK_FUZZ_CHECK(as.ticks == out);
    // Its label is CK_TimecodeText's.
    CK_TimecodeFormat f{};
    if (CK_TimecodeFormatInit(&f, &rate, CK_Timecode_Duration) == CK_ErrNone) {
      char mine[CK_kTimecodeTextMax];
      char theirs[CK_kTimecodeTextMax];
      size_t a = 0;
      size_t b = 0;
      const int32_t c1 =
          CK_TimestampTimecodeText(&f, &ts, rounding, mine, sizeof mine, &a);
      const int32_t c2 = CK_TimecodeText(&f, out, theirs, sizeof theirs, &b);
      CK_FUZZ_CHECK(c1 == c2);
      if (c1 == CK_ErrNone) {
        CK_FUZZ_CHECK(a == b && std::memcmp(mine, theirs, a) == 0);
      }
    }
  }
  // The array of one row is the single call.
  int64_t row = -7;
  int32_t rowCode = 7777;
  const int32_t arrayCode = CK_TimestampToFrameArray(
      &ts.ticks, 1, &ts.base, &rate, rounding, &row, &rowCode);
  CK_FUZZ_CHECK(arrayCode == toCode);
  if (toCode == CK_ErrBadTimebase || toCode == CK_ErrBadRate ||
      toCode == CK_ErrBadRounding) {
    CK_FUZZ_CHECK(rowCode == 7777 && row == -7);  // refused before the row
  } else {
    CK_FUZZ_CHECK(rowCode == toCode);
    if (toCode == CK_ErrNone) CK_FUZZ_CHECK(row == out);
  }
  CK_Rate other = rate;
  other.num = rate.num / 2 + (rate.num & 1);
  int64_t mapped = -7;
  const int32_t mapCode =
      CK_FrameToFrame(&rate, frame, &other, rounding, &mapped);
  CK_FUZZ_CHECK(OneOf(mapCode, {CK_ErrNone, CK_ErrBadRate, CK_ErrBadRounding,
                                CK_ErrOutOfRange, CK_ErrTimestampRange}));
  if (mapCode != CK_ErrNone) CK_FUZZ_CHECK(mapped == -7);
}

// The label arrays on one row against the single calls, the text as a cell
// of its own length (read up to a zero) and by its length.
void CheckLabelArrays(const CK_Rate& rate, int64_t frame, const char* text,
                      size_t length) {
  CK_TimecodeFormat f{};
  if (CK_TimecodeFormatInit(&f, &rate, CK_Timecode_AllowNegative) !=
      CK_ErrNone) {
    return;
  }
  SetContext("label arrays: frame %lld, '%.*s'", static_cast<long long>(frame),
             static_cast<int>(length), text);
  char cell[CK_kTimecodeTextMax + 3];
  std::memset(cell, '#', sizeof cell);
  size_t written = 7777;
  int32_t code = 7777;
  const int32_t rc =
      CK_TimecodeTextArray(&f, &frame, 1, cell, sizeof cell, &written, &code);
  char one[CK_kTimecodeTextMax];
  size_t oneLength = 0;
  const int32_t single =
      CK_TimecodeText(&f, frame, one, sizeof one, &oneLength);
  CK_FUZZ_CHECK(rc == single && code == single);
  for (size_t i = single == CK_ErrNone ? oneLength : 0; i < sizeof cell; ++i) {
    CK_FUZZ_CHECK(cell[i] == '\0');
  }
  if (single == CK_ErrNone) {
    CK_FUZZ_CHECK(written == oneLength &&
                  std::memcmp(cell, one, oneLength) == 0);
  }
  // A narrower cell, 1 to 31 bytes by the input: the single call's text
  // (cut as it cuts it), then zeros.
  const size_t narrow = 1 + length % (CK_kTimecodeTextMax - 1);
  std::memset(cell, '#', sizeof cell);
  const int32_t narrowRc =
      CK_TimecodeTextArray(&f, &frame, 1, cell, narrow, &written, &code);
  std::memset(one, 0, sizeof one);
  const int32_t narrowSingle =
      CK_TimecodeText(&f, frame, one, narrow, &oneLength);
  CK_FUZZ_CHECK(narrowRc == narrowSingle && code == narrowSingle);
  const bool narrowWritten =
      narrowSingle == CK_ErrNone || narrowSingle == CK_ErrBufferTooSmall;
  if (!narrowWritten) std::memset(one, 0, sizeof one);
  CK_FUZZ_CHECK(std::memcmp(cell, one, narrow) == 0 && cell[narrow] == '#');
  CK_FUZZ_CHECK(written == (narrowWritten ? oneLength : 0));
  if (length == 0) return;  // a cell is at least one byte
  int64_t frames[2] = {-7, -7};
  int32_t codes[2] = {7777, 7777};
  size_t offsets[2] = {7777, 7777};
  const size_t lengths[1] = {length};
  const int32_t byLength = CK_TimecodeParseArray(&f, text, length, lengths, 1,
                                                 frames, codes, offsets);
  int64_t want = -7;
  size_t offset = 9999;
  const int32_t wantCode = CK_TimecodeParse(&f, text, length, &want, &offset);
  CK_FUZZ_CHECK(byLength == wantCode && codes[0] == wantCode);
  CK_FUZZ_CHECK(frames[0] == want && offsets[0] == offset);
  // Read up to the first zero, as a cell written by the array.
  const void* zero = std::memchr(text, 0, length);
  const size_t upTo =
      zero == nullptr
          ? length
          : static_cast<size_t>(static_cast<const char*>(zero) - text);
  const int32_t byZero = CK_TimecodeParseArray(&f, text, length, nullptr, 1,
                                               frames + 1, codes + 1, nullptr);
  want = -7;
  const int32_t zeroCode = CK_TimecodeParse(&f, text, upTo, &want, nullptr);
  CK_FUZZ_CHECK(byZero == zeroCode && codes[1] == zeroCode &&
                frames[1] == want);
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ck_fuzz;
  Input in(data, size);
  const int64_t ticksA = in.Long();
  const CK_Timebase baseA = ReadBase(in);
  const int64_t ticksB = in.Long();
  const CK_Timebase baseB = ReadBase(in);
  const CK_Timebase to = ReadBase(in);
  const int32_t rounding = in.Byte() < 250 ? in.Byte() % 6 : in.Int32();
  const CK_Rate rate = ReadRate(in);
  const int64_t frame = in.Long();
  const int32_t decimals = in.Int32();
  const CK_Time time = in.Time();
  size_t length = 0;
  // The rest of the input is the text, up to the end of the buffer.
  const auto* text = reinterpret_cast<const char*>(in.Rest(&length));

  const CK_Timestamp a{ticksA, baseA};
  const CK_Timestamp b{ticksB, baseB};
  CheckRescale(a, to, rounding);
  CheckRescale(b, baseA, rounding);
  CheckSum(a, b, to, rounding);
  CheckTime(a, time, to, rounding);
  if (Valid(a.base)) CheckSecondsText(a, decimals, rounding);
  CheckSecondsReader(text, length, to, rate, rounding);
  if (length == 0) CheckSecondsReader(nullptr, 0, to, rate, rounding);
  CheckTimebaseText(text, length, to);
  CheckFrames(rate, frame, a, to, rounding);
  CheckLabelArrays(rate, frame, text, length);
  return 0;
}
