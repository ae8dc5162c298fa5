// Rates from a fraction and from 16.16 fixed point.
//
// A 16.16 rate cannot hold 30000/1001, and hosts write 29.97 fps either as
// 29.97 * 65536 (1964114, where CK.h's NTSC windows are centred) or as
// 30000/1001 * 65536 rounded either way (1964115 or 1964116). Each rate of
// the 1001 family is therefore recognised from 4 units below its decimal
// name's 16.16 value to 4 units above it, or up to the exact rate's value
// rounded up where that lies further: for 23.976, 29.97 and 59.94 exactly
// the windows in which CK_FrameRate2Duration gives 1/29.97 and its kin
// (time/ntsc.h). Every other rate is read exactly.
#include <cstdint>

#include "CK.h"
#include "CK_Timecode.h"
#include "time/ntsc.h"
#include "timecode/rate.h"

namespace ck::timecode_internal {
namespace {

// 1 frame per second in 16.16.
constexpr int64_t kOne = CK_kFixedRateOne;

// n / d rounded to nearest, halves up, for n >= 0 and d > 0.
constexpr int64_t RoundedQuotient(int64_t n, int64_t d) {
  return (2 * n + d) / (2 * d);
}

struct FixedWindow {
  int64_t low;
  int64_t high;
};

// The window of a family rate num/1001, both ends included. Its decimal
// name in thousandths is num * 1000 / 1001 rounded (29970 for 29.97).
constexpr FixedWindow FamilyWindow(const CK_Rate& rate) {
  const int64_t thousandths = RoundedQuotient(int64_t{rate.num} * 1000, 1001);
  const int64_t centre = RoundedQuotient(thousandths * kOne, 1000);
  const int64_t exactUp = (int64_t{rate.num} * kOne + 1000) / 1001;
  const int64_t high = centre + time_internal::kNtscFrameWindow;
  return FixedWindow{centre - time_internal::kNtscFrameWindow,
                     exactUp > high ? exactUp : high};
}

// For the display's three rates, the windows are the display's.
constexpr bool IsDisplayWindow(const CK_Rate& rate,
                               time_internal::NtscIndex index) {
  const int64_t centre = time_internal::kNtscRates[index].centre;
  const FixedWindow window = FamilyWindow(rate);
  return window.low == centre - time_internal::kNtscFrameWindow &&
         window.high == centre + time_internal::kNtscFrameWindow;
}
static_assert(IsDisplayWindow(CK_Rate CK_RATE_29_97, time_internal::kNtsc2997));
static_assert(IsDisplayWindow(CK_Rate CK_RATE_59_94, time_internal::kNtsc5994));
static_assert(IsDisplayWindow(CK_Rate CK_RATE_23_976,
                              time_internal::kNtsc23976));

// The family rate whose window holds frameRate, or null. The windows are
// far apart, so at most one does.
const CK_Rate* FindFamilyRate(int64_t frameRate) {
  for (const CK_Rate& rate : kStandardRates) {
    if (!IsThousandOneFamily(rate)) continue;
    const FixedWindow window = FamilyWindow(rate);
    if (frameRate >= window.low && frameRate <= window.high) return &rate;
  }
  return nullptr;
}

}  // namespace
}  // namespace ck::timecode_internal

extern "C" {

int32_t CK_RateMake(int64_t num, int64_t den, CK_Rate* rate) {
  using namespace ck::timecode_internal;
  if (rate == nullptr) return CK_ErrNullPointer;
  if (num <= 0 || den <= 0) return CK_ErrBadRate;
  CK_Rate made{};
  if (!MakeRate(static_cast<uint64_t>(num), static_cast<uint64_t>(den),
                &made)) {
    return CK_ErrBadRate;
  }
  *rate = made;
  return CK_ErrNone;
}

int32_t CK_RateFromFixed(int32_t frameRate, CK_Rate* rate) {
  using namespace ck::timecode_internal;
  if (rate == nullptr) return CK_ErrNullPointer;
  if (const CK_Rate* family = FindFamilyRate(frameRate)) {
    *rate = *family;
    return CK_ErrNone;
  }
  CK_Rate made{};
  if (frameRate <= 0 || !MakeRate(static_cast<uint64_t>(frameRate),
                                  static_cast<uint64_t>(kOne), &made)) {
    return CK_ErrBadRate;
  }
  *rate = made;
  return CK_ErrNone;
}

}  // extern "C"
