// What the display conversions must give, computed in the target from the
// documented rules: the timebase rule, the examination's modes, flags and
// frame durations, the exact frame count, the drop-frame labels and the
// split into components.
#ifndef CK_FUZZ_DISPLAY_MODEL_H
#define CK_FUZZ_DISPLAY_MODEL_H

#include <cstdint>
#include <optional>

#include "CK.h"
#include "reference.h"

namespace ck_fuzz {

// The timecode's frames per second.
inline long ModelFps(const CK_TimeFormatInfo& info, long rate) {
  i128 fps = info.timebase;
  if (info.timebaseFromRate != 0 && rate != 0) {
    fps = FloorDiv(i128{rate} + CK_kFixedRateOne / 2, CK_kFixedRateOne);
  }
  if (fps < 1) return 1;
  if (fps > 100) return 100;
  return static_cast<long>(fps);
}

inline bool Near(long rate, long centre, long window) {
  return rate >= centre - window && rate <= centre + window;
}

struct Examination {
  bool timecode = false;
  bool dropFrame = false;
  bool ntscNonDrop = false;
  // The frame duration; unset where there is none (a frame-mode rate whose
  // low 32 bits are 0).
  std::optional<CK_Time> duration;
};

inline Examination ModelExamine(const CK_TimeFormatInfo& info, long rate) {
  Examination e;
  if (info.useTimecode == 0 && rate != 0) {
    if (Near(rate, CK_kFixedRate2997, 4)) {
      e.duration = CK_Time{100, 2997};
    } else if (Near(rate, CK_kFixedRate5994, 4)) {
      e.duration = CK_Time{50, 2997};
    } else if (Near(rate, CK_kFixedRate23976, 4)) {
      e.duration = CK_Time{125, 2997};
    } else {
      // The rate's low 32 bits are the scale; a scale of 0 has no duration
      // (the examination throws).
      const auto scale = static_cast<uint32_t>(rate);
      if (scale != 0) e.duration = ToTime(Make(CK_kFixedRateOne, i128{scale}));
    }
    return e;
  }
  const long fps = ModelFps(info, rate);
  const bool ntsc = rate != 0 && (Near(rate, CK_kFixedRate2997, 1) ||
                                  Near(rate, CK_kFixedRate5994, 1) ||
                                  Near(rate, CK_kFixedRate23976, 1));
  e.timecode = true;
  if (fps == 30 && ntsc) {
    e.duration = CK_Time{100, 2997};
    (info.nonDrop != 0 ? e.ntscNonDrop : e.dropFrame) = true;
  } else if (fps == 60 && ntsc) {
    e.duration = CK_Time{50, 2997};
    (info.nonDrop != 0 ? e.ntscNonDrop : e.dropFrame) = true;
  } else if (fps == 24 && rate != 0 && Near(rate, CK_kFixedRate23976, 1)) {
    e.duration = CK_Time{125, 2997};
    e.ntscNonDrop = true;
  } else {
    e.duration = CK_Time{1, static_cast<uint32_t>(fps)};
  }
  return e;
}

// Drop-frame constants (SMPTE ST 12-1): labels ;00 and ;01 (;00 to ;03 at
// 60) are skipped at the start of every minute not divisible by ten.
struct DropTable {
  i128 block;        // frames in ten minutes
  i128 perBlock;     // labels skipped in ten minutes
  i128 firstMinute;  // frames in a block's first minute
  i128 otherMinute;  // frames in each later minute
  i128 perMinute;    // labels skipped per minute
};

inline DropTable Drop(long fps) {
  return fps == 60 ? DropTable{35964, 36, 3600, 3596, 4}
                   : DropTable{17982, 18, 1800, 1798, 2};
}

// Frame count to label count.
inline i128 AddDroppedLabels(i128 frames, long fps) {
  const DropTable t = Drop(fps);
  const i128 q = frames / t.block;
  const i128 r = frames % t.block;
  i128 labels = frames + t.perBlock * q;
  if (r >= t.firstMinute) {
    labels += t.perMinute * (1 + (r - t.firstMinute) / t.otherMinute);
  }
  return labels;
}

// Label count to frame count (truncating divisions, as the reader does).
inline i128 RemoveDroppedLabels(i128 labels, long fps) {
  const i128 nominalBlock = fps == 60 ? 36000 : 18000;
  const i128 nominalMinute = fps == 60 ? 3600 : 1800;
  const DropTable t = Drop(fps);
  return labels - t.perBlock * (labels / nominalBlock) -
         t.perMinute * ((labels % nominalBlock) / nominalMinute);
}

inline bool FitsInt32(i128 v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace ck_fuzz

#endif  // CK_FUZZ_DISPLAY_MODEL_H
