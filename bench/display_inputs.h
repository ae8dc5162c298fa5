// Display inputs made by CK itself from the display times (inputs.h).
#ifndef CK_BENCH_DISPLAY_INPUTS_H
#define CK_BENCH_DISPLAY_INPUTS_H

#include "CK.h"
#include "inputs.h"

namespace ck_bench {

// The components each display time shows as 29.97 drop-frame timecode.
const Inputs<CK_TimeComponents>& DropFrameComponents();

struct TimeText {
  char text[CK_kTimeTextMax];
  size_t length;
};

// The text each display time shows as 29.97 drop-frame timecode
// ("01;23;45;12"), as CK_GeneralFormatTime writes it.
const Inputs<TimeText>& DropFrameTexts();

}  // namespace ck_bench

#endif  // CK_BENCH_DISPLAY_INPUTS_H
