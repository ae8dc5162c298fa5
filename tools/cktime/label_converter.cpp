// Label to label: the source's reader, CK_FrameToFrame, the target's
// writer.
#include "label_converter.h"

#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "show.h"
#include "text.h"

namespace cktime {
namespace {

// Whether the side's labels name frames with no start time: durations
// never take one, positions only when it is zero.
bool Unshifted(const Format& format) {
  return format.duration || format.startTime.ts.ticks == 0;
}

}  // namespace

std::optional<LabelConverter> LabelConverter::For(const Format& from,
                                                  const Format& to) {
  // Bare integers are ticks with --ticks, and --to-ticks writes ticks.
  if (from.display != Display::kTimecode || to.display != Display::kTimecode ||
      !Unshifted(from) || !Unshifted(to) || from.readTicks || to.writeTicks) {
    return std::nullopt;
  }
  return LabelConverter(from, to);
}

bool LabelConverter::Convert(std::string_view item, Output& out) const {
  // The reader takes only a sign, digits and separators, so a text it
  // accepts is no word, ratio, frames or seconds: ReadItem too would have
  // read it as a label.
  const std::string_view text = Trim(item);
  int64_t frame = 0;
  if (CK_TimecodeParse(&from_.labels, text.data(), text.size(), &frame,
                       nullptr) != CK_ErrNone) {
    return false;
  }
  int64_t target = 0;
  if (CK_FrameToFrame(&from_.rate, frame, &to_.rate, to_.rounding, &target) !=
      CK_ErrNone) {
    return false;
  }
  // Every label has a character at least, so 0 is the failure. Two-digit
  // hours are the library's text as it is.
  if (to_.oneDigitHours) {
    return out.AppendInPlace(kShownMax, [&](char* at) -> size_t {
      size_t length = 0;
      return ShowTimecodeFrame(target, to_, at, &length).ok() ? length : 0;
    }) != 0;
  }
  return out.AppendInPlace(kShownMax, [&](char* at) -> size_t {
    size_t length = 0;
    return CK_TimecodeText(&to_.labels, target, at, kShownMax, &length) ==
                   CK_ErrNone
               ? length
               : 0;
  }) != 0;
}

}  // namespace cktime
