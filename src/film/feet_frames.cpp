// Frame numbers as feet and frames of a gauge, and their text.
//
// A frame number's magnitude m is split as foot i = FootOf(m) and frame
// m - FootStart(i) within it; the sign stands apart. Joining refuses a
// frame at or past the foot's length, so every frame number has exactly
// one feet+frames and back.
#include <cstdint>

#include "CK_FeetFrames.h"
#include "film/gauge.h"
#include "labels/digits.h"
#include "labels/label_text.h"
#include "labels/scanner.h"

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
  p = labels_internal::WriteUnsigned(p, static_cast<uint64_t>(ff.feet), 4);
  *p++ = '+';
  p = labels_internal::WriteUnsigned(p, static_cast<uint64_t>(ff.frames), 2);
  return static_cast<size_t>(p - out);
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
  return ck::labels_internal::Deliver(text, n, buffer, bufferSize, length);
}

int32_t CK_FeetFramesParse(const CK_Gauge* gauge, const char* text,
                           size_t length, int64_t* frame, size_t* errorOffset) {
  using ck::labels_internal::DigitRun;
  using ck::labels_internal::Fault;
  using ck::labels_internal::ReadDigits;
  using ck::labels_internal::Report;
  int32_t rc = VerifyGauge(gauge);
  if (rc != CK_ErrNone) return rc;
  if (frame == nullptr || (text == nullptr && length != 0)) {
    return CK_ErrNullPointer;
  }
  if (length == 0) return Report(Fault{CK_ErrParseEmpty, 0}, 0, errorOffset);
  constexpr auto kMax = static_cast<uint64_t>(INT64_MAX);
  size_t at = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++at;
  const DigitRun feet = ReadDigits(text, length, at, kMax);
  at = feet.end;
  if (feet.count() == 0 || at == length || text[at] != '+') {
    return Report(Fault{CK_ErrParseMalformed, at}, length, errorOffset);
  }
  const DigitRun frames = ReadDigits(text, length, at + 1, kMax);
  if (frames.count() == 0 || frames.end != length) {
    return Report(Fault{CK_ErrParseMalformed, frames.end}, length, errorOffset);
  }
  if (feet.tooLarge) {
    return Report(Fault{CK_ErrParseTooLarge, feet.start}, length, errorOffset);
  }
  if (frames.tooLarge ||
      Int128{frames.value} >=
          ck::film_internal::FootLength(*gauge, Int128{feet.value})) {
    return Report(Fault{CK_ErrParseFieldRange, frames.start}, length,
                  errorOffset);
  }
  int64_t m = 0;
  rc = ck::film_internal::Join(*gauge, static_cast<int64_t>(feet.value),
                               static_cast<int64_t>(frames.value), &m);
  if (rc != CK_ErrNone) {
    return Report(Fault{CK_ErrParseTooLarge, feet.start}, length, errorOffset);
  }
  *frame = negative ? -m : m;
  return Report(ck::labels_internal::kNoFault, length, errorOffset);
}
