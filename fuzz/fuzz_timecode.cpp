// Fuzzes the C timecode interface (CK_Timecode.h): rates from fractions,
// 16.16, doubles and text; formats from any rate and flags; frames, labels,
// times and text under any format; and records made of any bytes.
//
// Properties: every function returns a code of its documented set, each
// with a message; a failed initialisation leaves a record every function
// refuses; frame -> label -> frame and frame -> text -> frame round trip
// (modulo a day where hours wrap); next and previous labels undo each
// other; a frame's time is its exact start and reads back; the frame of a
// time brackets it as its rounding says; the readers never read past the
// length (the text sits at the very end of the input's heap buffer), and
// what they read writes and reads back the same. The same bytes, read
// again, are a time-address word (any word unpacks to a code, or to a
// label and flags that pack back to the same word) and a film gauge
// (frame -> feet+frames -> frame, and the text reader on the input's text).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_TimecodeWord.h"
#include "check.h"
#include "input.h"

namespace ck_fuzz {
namespace {

__extension__ typedef __int128 Wide;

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

// A rate: a standard one, or any two 32-bit numbers.
CK_Rate ReadRate(Input& in) {
  static constexpr CK_Rate kRates[] = {
      CK_RATE_23_976, CK_RATE_24,     CK_RATE_25,     CK_RATE_29_97,
      CK_RATE_30,     CK_RATE_47_952, CK_RATE_48,     CK_RATE_50,
      CK_RATE_59_94,  CK_RATE_60,     CK_RATE_72,     CK_RATE_95_904,
      CK_RATE_96,     CK_RATE_100,    CK_RATE_119_88, CK_RATE_120,
      {2997, 100},    {2997, 50},     {240000, 1001}, {1, 1},
      {1000, 1},      {59, 2}};
  const uint8_t pick = in.Byte();
  if (pick < 200) return kRates[pick % (sizeof kRates / sizeof kRates[0])];
  const uint32_t num = in.Uint32();
  return CK_Rate{num, in.Uint32()};
}

bool Wraps(const CK_TimecodeFormat& f) {
  return (f.flags & CK_Timecode_RunOnHours) == 0;
}

// The frame a label's text or record reads back as: the frame itself, or
// with the 24-hour wrap, the frame of the day on a clock that runs both
// ways (frame -1 is the day's last).
int64_t Shown(const CK_TimecodeFormat& f, int64_t frame) {
  if (!Wraps(f)) return frame;
  const int64_t ofDay = frame % f.framesPerDay;
  return ofDay < 0 ? ofDay + f.framesPerDay : ofDay;
}

void CheckFrame(const CK_TimecodeFormat& f, int64_t frame) {
  SetContext("frame %lld at %u/%u flags %#x", static_cast<long long>(frame),
             f.rate.num, f.rate.den, f.flags);
  CK_TimecodeLabel label{};
  const int32_t code = CK_TimecodeFrameToLabel(&f, frame, &label);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrNegative, CK_ErrOutOfRange}));
  char text[CK_kTimecodeTextMax];
  size_t length = 0;
  const int32_t textCode =
      CK_TimecodeText(&f, frame, text, sizeof text, &length);
  CK_FUZZ_CHECK(textCode == code);
  if (code != CK_ErrNone) return;
  CK_FUZZ_CHECK(length < sizeof text && text[length] == '\0');

  int64_t back = 0;
  CK_FUZZ_CHECK(CK_TimecodeLabelToFrame(&f, &label, &back) == CK_ErrNone);
  CK_FUZZ_CHECK(back == Shown(f, frame));
  size_t offset = 0;
  CK_FUZZ_CHECK(CK_TimecodeParse(&f, text, length, &back, &offset) ==
                CK_ErrNone);
  CK_FUZZ_CHECK(back == Shown(f, frame) && offset == length);

  // A buffer one byte short of the text: truncated, terminated, no more.
  char small[CK_kTimecodeTextMax];
  std::memset(small, '#', sizeof small);
  size_t needed = 0;
  CK_FUZZ_CHECK(CK_TimecodeText(&f, frame, small, length, &needed) ==
                CK_ErrBufferTooSmall);
  CK_FUZZ_CHECK(needed == length);
  if (length > 0) CK_FUZZ_CHECK(small[length - 1] == '\0');
  CK_FUZZ_CHECK(small[length] == '#');

  // Stepping: the previous label of the next label is the label.
  CK_TimecodeLabel step{};
  const int32_t nextCode = CK_TimecodeNextLabel(&f, &label, &step);
  CK_FUZZ_CHECK(OneOf(nextCode, {CK_ErrNone, CK_ErrOutOfRange}));
  if (nextCode == CK_ErrNone && !(label.negative != 0 && back == 0)) {
    CK_TimecodeLabel again{};
    CK_FUZZ_CHECK(CK_TimecodePreviousLabel(&f, &step, &again) == CK_ErrNone);
    int64_t a = 0;
    int64_t b = 0;
    CK_FUZZ_CHECK(CK_TimecodeLabelToFrame(&f, &again, &a) == CK_ErrNone);
    CK_FUZZ_CHECK(CK_TimecodeLabelToFrame(&f, &label, &b) == CK_ErrNone);
    // Around the 24-hour wrap, the day's last frame stands before zero.
    CK_FUZZ_CHECK(a == b || (a - b) % f.framesPerDay == 0);
  }
}

void CheckLabel(const CK_TimecodeFormat& f, const CK_TimecodeLabel& label) {
  SetContext("label %lld:%d:%d:%d neg %d", static_cast<long long>(label.hours),
             label.minutes, label.seconds, label.frames, label.negative);
  int64_t frame = 0;
  const int32_t code = CK_TimecodeLabelToFrame(&f, &label, &frame);
  CK_FUZZ_CHECK(
      OneOf(code, {CK_ErrNone, CK_ErrParseFieldRange, CK_ErrParseNoSuchLabel,
                   CK_ErrNegative, CK_ErrOutOfRange}));
  char text[CK_kTimecodeTextMax];
  CK_FUZZ_CHECK(CK_TimecodeLabelText(&f, &label, text, sizeof text, nullptr) ==
                code);
  CK_TimecodeLabel step{};
  const int32_t next = CK_TimecodeNextLabel(&f, &label, &step);
  CK_FUZZ_CHECK(OneOf(next, {CK_ErrNone, CK_ErrParseFieldRange, CK_ErrNegative,
                             CK_ErrOutOfRange}));
  if (code != CK_ErrNone) return;
  CK_TimecodeLabel shown{};
  CK_FUZZ_CHECK(CK_TimecodeFrameToLabel(&f, frame, &shown) == CK_ErrNone);
  if (Wraps(f)) {
    // A 24-hour clock: no sign, and a signed label counts back from
    // midnight.
    CK_FUZZ_CHECK(shown.negative == 0 && frame >= 0 && frame < f.framesPerDay);
    if (label.negative != 0 && frame != 0) return;
  }
  CK_FUZZ_CHECK(shown.hours == label.hours && shown.minutes == label.minutes &&
                shown.seconds == label.seconds && shown.frames == label.frames);
}

void CheckText(const CK_TimecodeFormat& f, const char* text, size_t length) {
  SetContext("CK_TimecodeParse(%zu bytes) at %u/%u flags %#x", length,
             f.rate.num, f.rate.den, f.flags);
  int64_t frame = 0;
  size_t offset = 0;
  const int32_t code = CK_TimecodeParse(&f, text, length, &frame, &offset);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrParseEmpty, CK_ErrParseMalformed,
                             CK_ErrParseTooLarge, CK_ErrParseFieldRange,
                             CK_ErrParseNoSuchLabel, CK_ErrNegative}));
  CK_FUZZ_CHECK(offset <= length);
  CK_TimecodeLabel label{};
  size_t labelOffset = 0;
  CK_FUZZ_CHECK(CK_TimecodeParseLabel(&f, text, length, &label, &labelOffset) ==
                code);
  CK_FUZZ_CHECK(labelOffset == offset);
  if (code != CK_ErrNone) return;
  CK_FUZZ_CHECK(offset == length);
  char written[CK_kTimecodeTextMax];
  size_t n = 0;
  CK_FUZZ_CHECK(CK_TimecodeText(&f, frame, written, sizeof written, &n) ==
                CK_ErrNone);
  int64_t back = 0;
  CK_FUZZ_CHECK(CK_TimecodeParse(&f, written, n, &back, nullptr) == CK_ErrNone);
  CK_FUZZ_CHECK(back == frame);
}

// The frame of a time brackets it: floor(t * rate) <= frame <= ceil.
void CheckTime(const CK_Rate& rate, const CK_Time& time, int32_t rounding) {
  SetContext("CK_TimeToFrame(%d/%u at %u/%u, rounding %d)", time.value,
             time.scale, rate.num, rate.den, rounding);
  int64_t frame = 0;
  const int32_t code = CK_TimeToFrame(&rate, &time, rounding, &frame);
  CK_FUZZ_CHECK(OneOf(
      code, {CK_ErrNone, CK_ErrBadRate, CK_ErrBadRounding, FR_ErrZeroDen}));
  if (code != CK_ErrNone) return;
  // frame - 1 < t * num / den < frame + 1, exactly.
  const Wide scaled = Wide{time.value} * rate.num;  // t * num * scale * den
  const Wide unit = Wide{time.scale} * rate.den;
  CK_FUZZ_CHECK(Wide{frame - 1} * unit < scaled);
  CK_FUZZ_CHECK(scaled < Wide{frame + 1} * unit);
  if (rounding == CK_FrameRound_Floor) {
    CK_FUZZ_CHECK(Wide{frame} * unit <= scaled);
  }
  if (rounding == CK_FrameRound_Ceil) {
    CK_FUZZ_CHECK(scaled <= Wide{frame} * unit);
  }
  CK_Time start{};
  const int32_t startCode = CK_FrameToTime(&rate, frame, &start);
  CK_FUZZ_CHECK(OneOf(startCode, {CK_ErrNone, FR_ErrOverflow}));
  if (startCode != CK_ErrNone) return;
  CK_FUZZ_CHECK(Wide{start.value} * rate.num ==
                Wide{frame} * rate.den * start.scale);
  int64_t again = 0;
  CK_FUZZ_CHECK(CK_TimeToFrame(&rate, &start, CK_FrameRound_Floor, &again) ==
                CK_ErrNone);
  CK_FUZZ_CHECK(again == frame);
}

void CheckRates(Input& in, const char* text, size_t length) {
  CK_Rate rate{};
  const int64_t num = in.Long();
  CK_FUZZ_CHECK(
      OneOf(CK_RateMake(num, in.Long(), &rate), {CK_ErrNone, CK_ErrBadRate}));
  CK_FUZZ_CHECK(
      OneOf(CK_RateFromFixed(in.Int32(), &rate), {CK_ErrNone, CK_ErrBadRate}));
  int32_t match = -1;
  const double fps = in.Double();
  const int32_t fromDouble = CK_RateFromDouble(fps, in.Double(), &rate, &match);
  CK_FUZZ_CHECK(
      OneOf(fromDouble, {CK_ErrNone, CK_ErrBadRate, CK_ErrOutOfRange}));
  if (fromDouble == CK_ErrNone) {
    CK_FUZZ_CHECK(match >= CK_RateMatch_Exact && match <= CK_RateMatch_AsIs);
    CK_TimecodeFormat f;
    CK_FUZZ_CHECK(CK_TimecodeFormatInit(&f, &rate, 0) == CK_ErrNone);
  }
  uint32_t flags = 0;
  size_t offset = 0;
  const int32_t parsed = CK_RateParse(text, length, &rate, &flags, &offset);
  CK_FUZZ_CHECK(
      OneOf(parsed, {CK_ErrNone, CK_ErrParseEmpty, CK_ErrParseMalformed,
                     CK_ErrParseTooLarge, CK_ErrBadRate, CK_ErrNoDropFrame}));
  CK_FUZZ_CHECK(offset <= length);
  if (parsed == CK_ErrNone) {
    CK_TimecodeFormat f;
    CK_FUZZ_CHECK(CK_TimecodeFormatInit(&f, &rate, flags) == CK_ErrNone);
  }
}

// Any word unpacks to a documented code, or to a label and flags that pack
// back to the word; a frame packs to a word that unpacks to it.
void CheckWord(const CK_TimecodeFormat& f, uint32_t word, int64_t frame) {
  SetContext("CK_TimecodeWordUnpack(fps %u, %#x)", f.fps, word);
  CK_TimecodeLabel label{};
  int64_t named = 0;
  uint32_t flags = 0;
  const int32_t code = CK_TimecodeWordUnpack(&f, word, &label, &named, &flags);
  CK_FUZZ_CHECK(OneOf(
      code, {CK_ErrNone, CK_ErrWordRate, CK_ErrWordDigit, CK_ErrNoDropFrame,
             CK_ErrWordDropFlag, CK_ErrParseNoSuchLabel}));
  if (code == CK_ErrNone) {
    uint32_t again = 0;
    CK_FUZZ_CHECK(CK_TimecodeWordPackLabel(&f, &label, flags, &again) ==
                  CK_ErrNone);
    CK_FUZZ_CHECK(again == word);
    CK_FUZZ_CHECK(CK_TimecodeWordPack(&f, named, flags, &again) == CK_ErrNone);
    CK_FUZZ_CHECK(again == word);
  }
  SetContext("CK_TimecodeWordPack(fps %u, %lld)", f.fps,
             static_cast<long long>(frame));
  uint32_t packed = 0;
  const int32_t packedCode = CK_TimecodeWordPack(&f, frame, 0, &packed);
  CK_FUZZ_CHECK(OneOf(packedCode, {CK_ErrNone, CK_ErrWordRate, CK_ErrNegative,
                                   CK_ErrOutOfRange}));
  if (packedCode == CK_ErrNone) {
    CK_FUZZ_CHECK(CK_TimecodeWordUnpack(&f, packed, nullptr, &named, nullptr) ==
                  CK_ErrNone);
    CK_FUZZ_CHECK(named == Shown(f, frame));
  }
}

// A gauge of any two numbers: refused, or frame -> feet+frames -> frame and
// its text read back; any text reads to a code, or to a frame that writes
// back and reads again the same.
void CheckFeet(const CK_Gauge& gauge, int64_t frame, const char* text,
               size_t length) {
  SetContext("CK_FrameToFeetFrames(%u/%u, %lld)", gauge.num, gauge.den,
             static_cast<long long>(frame));
  CK_FeetFrames ff{};
  const int32_t code = CK_FrameToFeetFrames(&gauge, frame, &ff);
  CK_FUZZ_CHECK(OneOf(code, {CK_ErrNone, CK_ErrBadGauge, CK_ErrOutOfRange}));
  if (code == CK_ErrNone) {
    int64_t back = 0;
    CK_FUZZ_CHECK(CK_FeetFramesToFrame(&gauge, &ff, &back) == CK_ErrNone);
    CK_FUZZ_CHECK(back == frame);
    char written[CK_kFeetFramesTextMax];
    size_t n = 0;
    CK_FUZZ_CHECK(CK_FeetFramesText(&gauge, frame, written, sizeof written,
                                    &n) == CK_ErrNone);
    CK_FUZZ_CHECK(CK_FeetFramesParse(&gauge, written, n, &back, nullptr) ==
                  CK_ErrNone);
    CK_FUZZ_CHECK(back == frame);
  }
  SetContext("CK_FeetFramesParse(%u/%u, %zu bytes)", gauge.num, gauge.den,
             length);
  int64_t read = 0;
  size_t offset = 0;
  const int32_t parsed =
      CK_FeetFramesParse(&gauge, text, length, &read, &offset);
  CK_FUZZ_CHECK(OneOf(
      parsed,
      {CK_ErrNone, CK_ErrParseEmpty, CK_ErrParseMalformed, CK_ErrParseTooLarge,
       CK_ErrParseFieldRange, CK_ErrBadGauge, CK_ErrNullPointer}));
  CK_FUZZ_CHECK(offset <= length);
  if (parsed == CK_ErrNone) {
    char written[CK_kFeetFramesTextMax];
    size_t n = 0;
    CK_FUZZ_CHECK(CK_FeetFramesText(&gauge, read, written, sizeof written,
                                    &n) == CK_ErrNone);
    int64_t again = 0;
    CK_FUZZ_CHECK(CK_FeetFramesParse(&gauge, written, n, &again, nullptr) ==
                  CK_ErrNone);
    CK_FUZZ_CHECK(again == read);
  }
}

void CheckFilm(const CK_TimecodeFormat& f, Input& in, const char* text,
               size_t length) {
  const uint32_t word = in.Uint32();
  const int64_t frame = in.Long();
  CheckWord(f, word, frame);
  CheckWord(f, word, frame % f.framesPerDay);
  static constexpr CK_Gauge kGauges[] = {
      CK_GAUGE_35MM_4PERF, CK_GAUGE_35MM_3PERF, CK_GAUGE_35MM_2PERF,
      CK_GAUGE_16MM,       CK_GAUGE_65MM_5PERF, CK_GAUGE_65MM_8PERF};
  const uint8_t pick = in.Byte();
  CK_Gauge gauge = kGauges[pick % 6];
  if (pick >= 200) {
    gauge.num = in.Uint32();
    gauge.den = in.Uint32();
  }
  CheckFeet(gauge, frame, text, length);
}

}  // namespace
}  // namespace ck_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ck_fuzz;
  Input in(data, size);
  const CK_Rate rate = ReadRate(in);
  const uint32_t flags = in.Byte() < 240 ? in.Byte() & 0x1F : in.Uint32();
  const int64_t frame = in.Long();
  const CK_Time time = in.Time();
  const int32_t rounding = in.Byte() % 6;
  CK_TimecodeLabel label{};
  label.hours = in.Byte() < 200 ? in.Byte() % 30 : in.Long();
  label.minutes = in.Byte() < 200 ? in.Byte() % 61 : in.Int32();
  label.seconds = in.Byte() < 200 ? in.Byte() % 61 : in.Int32();
  label.frames = in.Byte() < 200 ? in.Byte() % 121 : in.Int32();
  label.negative = in.Byte() % 3;
  Input rates(data, size);  // the same bytes, read as rate arguments
  size_t length = 0;
  // The rest of the input is the text, up to the end of the buffer.
  const auto* text = reinterpret_cast<const char*>(in.Rest(&length));

  SetContext("CK_TimecodeFormatInit(%u/%u, %#x)", rate.num, rate.den, flags);
  CK_TimecodeFormat f;
  const int32_t code = CK_TimecodeFormatInit(&f, &rate, flags);
  CK_FUZZ_CHECK(OneOf(
      code, {CK_ErrNone, CK_ErrBadRate, CK_ErrBadFlags, CK_ErrNoDropFrame}));
  CheckTime(rate, time, rounding);
  CheckRates(rates, text, length);
  if (code != CK_ErrNone) {
    CK_FUZZ_CHECK(CK_TimecodeFormatCheck(&f) == CK_ErrBadFormat);
    int64_t ignored = 0;
    CK_FUZZ_CHECK(CK_TimecodeParse(&f, text, length, &ignored, nullptr) ==
                  CK_ErrBadFormat);
    return 0;
  }
  CheckFrame(f, frame);
  CheckFrame(f, frame % (4 * f.framesPerDay));  // near the day's edges
  CheckLabel(f, label);
  CheckText(f, text, length);
  if (length == 0) CheckText(f, nullptr, 0);
  Input film(data, size);  // the same bytes again, as word and gauge
  CheckFilm(f, film, text, length);
  return 0;
}
