// Times from seconds held in floating point, and the exact duration of one
// frame at a 16.16 fixed-point frame rate.
#include <cstdint>

#include "BS.h"
#include "CK.h"
#include "time/ntsc.h"
#include "time/ratio.h"

namespace {

using ck::time_internal::kInvalidTime;
using ck::time_internal::ToRatio;
using ck::time_internal::ToTime;

}  // namespace

extern "C" {

long CK_FpLong2TimeValue(double seconds, unsigned long scale) {
  const long value = FR_RoundDoubleSafe(static_cast<double>(scale) * seconds);
  // -2147483648 is the invalid time's value: move it one unit inward.
  return value == INT32_MIN ? INT32_MIN + 1 : value;
}

int32_t CK_FpLong2Time(double seconds, CK_Time* time) {
  FR_Ratio ratio = ToRatio(*time);
  bool overflow = false;
  const int32_t rc = FR_FpLong2Ratio(seconds, &ratio, &overflow);
  *time = ToTime(ratio);
  if (rc != 0) return rc;
  if (overflow) {
    static_cast<void>(BSp_ReportErrString(0, BS_kReportKindArgument,
                                          "Time argument is out of range."));
    return CK_ErrOutOfRange;
  }
  return 0;
}

int32_t CK_FrameRate2Duration(long frameRate, CK_Time* duration) {
  // A 16.16 rate is a positive number of at most 32 bits; anything else has
  // no frame duration. The bound is compared in 64 bits, as a 32-bit long
  // (WebAssembly) cannot hold it.
  if (frameRate <= 0 || static_cast<uint64_t>(frameRate) > UINT32_MAX) {
    *duration = kInvalidTime;
    return CK_ErrOutOfRange;
  }
  FR_Ratio reduced = ToRatio(ck::time_internal::FrameDurationAtRate(frameRate));
  const int32_t rc = FR_ReduceRatio(&reduced, &reduced, 0);
  *duration = ToTime(reduced);
  return rc;
}

}  // extern "C"
