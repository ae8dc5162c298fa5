// Frame numbers as feet and frames of a gauge, and their text.
//
// A frame number's magnitude m is split as foot i = FootOf(m) and frame
// m - FootStart(i) within it; the sign stands apart. Joining refuses a
// frame at or past the foot's length, so every frame number has exactly
// one feet+frames and back.
#include <cstdint>

#include "CK_FeetFrames.h"
#include "display/digits.h"
#include "film/gauge.h"
#include "timecode/text_writer.h"

namespace ck::film_internal {
namespace {

constexpr Int128 kFrameMax = INT64_MAX;

// |frame| for every frame but INT64_MIN.
constexpr uint64_t Magnitude(int64_t frame) {
  return frame < 0 ? 0 - static_cast<uint64_t>(frame)
                   : static_cast<uint64_t>(frame);
}

CK_FeetFrames Split(const CK_Gauge& g, int64_t frame) {
  const uint64_t m = Magnitude(frame);
  const Int128 foot = FootOf(g, m);
  CK_FeetFrames out{};
  out.feet = static_cast<int64_t>(foot);
  out.frames = static_cast<int32_t>(Int128{m} - FootStart(g, foot));
  out.negative = frame < 0 ? 1 : 0;
  return out;
}

// The magnitude of the frame that feet and frames (both >= 0) name, or
// CK_ErrParseFieldRange for frames past the foot, CK_ErrOutOfRange beyond
// the 64-bit frame range.
int32_t Join(const CK_Gauge& g, int64_t feet, int64_t frames, int64_t* m) {
  if (frames >= FootLength(g, feet)) return CK_ErrParseFieldRange;
  const Int128 frame = FootStart(g, feet) + frames;
  if (frame > kFrameMax) return CK_ErrOutOfRange;
  *m = static_cast<int64_t>(frame);
  return CK_ErrNone;
}

// Writes [-] FEET (four digits or more) + FRAMES (two or more) to out, which
// has room for CK_kFeetFramesTextMax bytes, and returns the length.
size_t WriteText(const CK_FeetFrames& ff, char* out) {
  char* p = out;
  if (ff.negative != 0) *p++ = '-';
  p = display_internal::WriteUnsigned(p, static_cast<uint64_t>(ff.feet), 4);
  *p++ = '+';
  p = display_internal::WriteUnsigned(p, static_cast<uint64_t>(ff.frames), 2);
  return static_cast<size_t>(p - out);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Field {
  size_t first = 0;  // offset of the first digit
  uint64_t value = 0;
  bool tooLarge = false;  // beyond INT64_MAX
};

// Reads the digits at *at; false when there are none.
bool ReadField(const char* text, size_t length, size_t* at, Field* field) {
  field->first = *at;
  uint64_t v = 0;
  bool tooLarge = false;
  while (*at < length && IsDigit(text[*at])) {
    const auto digit = static_cast<uint64_t>(text[*at] - '0');
    if (v > (static_cast<uint64_t>(INT64_MAX) - digit) / 10) tooLarge = true;
    if (!tooLarge) v = v * 10 + digit;
    ++*at;
  }
  field->value = v;
  field->tooLarge = tooLarge;
  return *at > field->first;
}

int32_t Fail(int32_t code, size_t offset, size_t* errorOffset) {
  if (errorOffset != nullptr) *errorOffset = offset;
  return code;
}

}  // namespace
}  // namespace ck::film_internal

using ck::film_internal::Int128;
using ck::film_internal::VerifyGauge;

int32_t CK_GaugeFootStart(const CK_Gauge* gauge, int64_t foot, int64_t* start,
                          int32_t* length) {
  const int32_t rc = VerifyGauge(gauge);
  if (rc != CK_ErrNone) return rc;
  if (start == nullptr) return CK_ErrNullPointer;
  const Int128 first = ck::film_internal::FootStart(*gauge, foot);
  if (first > INT64_MAX || first < -Int128{INT64_MAX}) return CK_ErrOutOfRange;
  *start = static_cast<int64_t>(first);
  if (length != nullptr) {
    *length = static_cast<int32_t>(ck::film_internal::FootLength(*gauge, foot));
  }
  return CK_ErrNone;
}

int32_t CK_FrameToFeetFrames(const CK_Gauge* gauge, int64_t frame,
                             CK_FeetFrames* out) {
  const int32_t rc = VerifyGauge(gauge);
  if (rc != CK_ErrNone) return rc;
  if (out == nullptr) return CK_ErrNullPointer;
  if (frame == INT64_MIN) return CK_ErrOutOfRange;
  *out = ck::film_internal::Split(*gauge, frame);
  return CK_ErrNone;
}

int32_t CK_FeetFramesToFrame(const CK_Gauge* gauge, const CK_FeetFrames* in,
                             int64_t* frame) {
  int32_t rc = VerifyGauge(gauge);
  if (rc != CK_ErrNone) return rc;
  if (in == nullptr || frame == nullptr) return CK_ErrNullPointer;
  if ((in->negative != 0 && in->negative != 1) || in->feet < 0 ||
      in->frames < 0) {
    return CK_ErrParseFieldRange;
  }
  int64_t m = 0;
  rc = ck::film_internal::Join(*gauge, in->feet, in->frames, &m);
  if (rc != CK_ErrNone) return rc;
  *frame = in->negative != 0 ? -m : m;
  return CK_ErrNone;
}

int32_t CK_FeetFramesText(const CK_Gauge* gauge, int64_t frame, char* buffer,
                          size_t bufferSize, size_t* length) {
  CK_FeetFrames ff{};
  const int32_t rc = CK_FrameToFeetFrames(gauge, frame, &ff);
  if (rc != CK_ErrNone) return rc;
  if (buffer == nullptr && bufferSize != 0) return CK_ErrNullPointer;
  char text[CK_kFeetFramesTextMax];
  const size_t n = ck::film_internal::WriteText(ff, text);
  return ck::timecode_internal::Deliver(text, n, buffer, bufferSize, length);
}

int32_t CK_FeetFramesParse(const CK_Gauge* gauge, const char* text,
                           size_t length, int64_t* frame, size_t* errorOffset) {
  using ck::film_internal::Fail;
  using ck::film_internal::Field;
  using ck::film_internal::ReadField;
  int32_t rc = VerifyGauge(gauge);
  if (rc != CK_ErrNone) return rc;
  if (frame == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  if (length == 0) return Fail(CK_ErrParseEmpty, 0, errorOffset);
  size_t at = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++at;
  Field feet;
  if (!ReadField(text, length, &at, &feet)) {
    return Fail(CK_ErrParseMalformed, at, errorOffset);
  }
  if (at == length || text[at] != '+') {
    return Fail(CK_ErrParseMalformed, at, errorOffset);
  }
  ++at;
  Field frames;
  if (!ReadField(text, length, &at, &frames) || at != length) {
    return Fail(CK_ErrParseMalformed, at, errorOffset);
  }
  if (feet.tooLarge) return Fail(CK_ErrParseTooLarge, feet.first, errorOffset);
  if (frames.tooLarge ||
      Int128{frames.value} >=
          ck::film_internal::FootLength(*gauge, Int128{feet.value})) {
    return Fail(CK_ErrParseFieldRange, frames.first, errorOffset);
  }
  int64_t m = 0;
  rc = ck::film_internal::Join(*gauge, static_cast<int64_t>(feet.value),
                               static_cast<int64_t>(frames.value), &m);
  if (rc != CK_ErrNone) {
    return Fail(CK_ErrParseTooLarge, feet.first, errorOffset);
  }
  *frame = negative ? -m : m;
  if (errorOffset != nullptr) *errorOffset = length;
  return CK_ErrNone;
}
