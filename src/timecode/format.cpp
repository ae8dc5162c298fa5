// Making a timecode format from a rate and options, and checking one.
//
// The initialiser validates the combination once, resolves drop-frame (the
// rate's choice when the options leave it open) and derives every field the
// other functions read, so that they only recompute the check.
#include <cstdint>
#include <cstring>

#include "CK_Timecode.h"
#include "labels/drop_frame.h"
#include "timecode/format.h"
#include "timecode/rate.h"

namespace ck::timecode_internal {

CK_TimecodeFormat BuildFormat(const CK_Rate& rate, uint32_t flags) {
  CK_TimecodeFormat format;
  std::memset(&format, 0, sizeof format);
  const uint32_t fps = NominalFps(rate);
  const bool drop = (flags & CK_Timecode_DropFrame) != 0;
  format.dropLabels =
      drop ? static_cast<uint32_t>(
                 labels_internal::MakeDropFrameRule(fps).skippedPerMinute)
           : 0;
  format.flags = flags;
  format.rate = rate;
  format.fps = fps;
  format.frameDigits = labels_internal::FrameDigits(fps);
  format.framesPerDay = labels_internal::FramesPerDay(fps, drop);
  format.check = FormatCheck(format);
  return format;
}

namespace {

// The options with drop-frame resolved, or a code.
int32_t ResolveFlags(const CK_Rate& rate, uint32_t flags, uint32_t* resolved) {
  constexpr uint32_t kBoth = CK_Timecode_DropFrame | CK_Timecode_NonDrop;
  if ((flags & ~uint32_t{CK_kTimecodeFlagsKnown}) != 0) return CK_ErrBadFlags;
  if ((flags & kBoth) == kBoth) return CK_ErrBadFlags;
  const bool hasDrop = HasDropFrame(rate);
  if ((flags & CK_Timecode_DropFrame) != 0 && !hasDrop) {
    return CK_ErrNoDropFrame;
  }
  if ((flags & kBoth) == 0) {
    flags |= hasDrop ? CK_Timecode_DropFrame : CK_Timecode_NonDrop;
  }
  *resolved = flags;
  return CK_ErrNone;
}

int32_t InitFormat(const CK_Rate& given, uint32_t flags,
                   CK_TimecodeFormat* format) {
  CK_Rate rate{};
  if (!MakeRate(given.num, given.den, &rate)) return CK_ErrBadRate;
  uint32_t resolved = 0;
  const int32_t code = ResolveFlags(rate, flags, &resolved);
  if (code != CK_ErrNone) return code;
  *format = BuildFormat(rate, resolved);
  return CK_ErrNone;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_TimecodeFormatInit(CK_TimecodeFormat* format, const CK_Rate* rate,
                              uint32_t flags) {
  if (format == nullptr) return CK_ErrNullPointer;
  // The rate is read before the record is cleared: it may be the record's
  // own (re-initialising with other options).
  const CK_Rate given = rate != nullptr ? *rate : CK_Rate{0, 0};
  std::memset(format, 0, sizeof *format);
  if (rate == nullptr) return CK_ErrNullPointer;
  return ck::timecode_internal::InitFormat(given, flags, format);
}

int32_t CK_TimecodeFormatCheck(const CK_TimecodeFormat* format) {
  return ck::timecode_internal::VerifyFormat(format);
}

}  // extern "C"
