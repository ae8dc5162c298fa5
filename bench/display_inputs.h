// Display inputs made by CK itself from the display times (inputs.h).
#ifndef CK_BENCH_DISPLAY_INPUTS_H
#define CK_BENCH_DISPLAY_INPUTS_H

#include "CK.h"
#include "inputs.h"

namespace ck_bench {

// The components each display time shows as 29.97 drop-frame timecode.
const Inputs<CK_TimeComponents>& DropFrameComponents();

}  // namespace ck_bench

#endif  // CK_BENCH_DISPLAY_INPUTS_H
