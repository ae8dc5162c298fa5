// The display formats the display benchmarks show times in.
#ifndef CK_BENCH_FORMATS_H
#define CK_BENCH_FORMATS_H

#include "CK.h"

namespace ck_bench {

struct DisplayFormat {
  CK_TimeFormatInfo info;
  long frameRate;  // 16.16
};

// 29.97 drop-frame timecode: 00;10;00;00.
inline constexpr DisplayFormat kDropFrame2997 = {{1, 0, 0, 30, 0, 0, {0, 1}},
                                                 CK_kFixedRate2997};

// The same labels with the timecode's frames per second taken from the
// rate (timebaseFromRate), not from the timebase.
inline constexpr DisplayFormat kDropFrame2997FromRate = {
    {1, 0, 1, 0, 0, 0, {0, 1}}, CK_kFixedRate2997};

// 25 fps timecode: 00:10:00:00.
inline constexpr DisplayFormat kTimecode25 = {{1, 0, 0, 25, 0, 0, {0, 1}},
                                              25L * CK_kFixedRateOne};

// 24 fps film feet+frames, 16 frames to the foot: 0001+08.
inline constexpr DisplayFormat kFeetFrames24 = {{0, 0, 0, 24, 16, 0, {0, 1}},
                                                24L * CK_kFixedRateOne};

// 24 fps frame numbers: 00024.
inline constexpr DisplayFormat kFrameNumbers24 = {{0, 0, 0, 24, 0, 0, {0, 1}},
                                                  24L * CK_kFixedRateOne};

}  // namespace ck_bench

#endif  // CK_BENCH_FORMATS_H
