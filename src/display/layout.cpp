// The display records are shared with hosts, which may be built by other
// compilers and in C: their sizes and field offsets are pinned here, so a
// change to CK.h that moves a field fails the build.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "CK.h"

static_assert(sizeof(CK_Time) == 8 && alignof(CK_Time) == 4);
static_assert(offsetof(CK_Time, value) == 0);
static_assert(offsetof(CK_Time, scale) == 4);

static_assert(sizeof(CK_TimeFormatInfo) == 24);
static_assert(alignof(CK_TimeFormatInfo) == 4);
static_assert(offsetof(CK_TimeFormatInfo, useTimecode) == 0);
static_assert(offsetof(CK_TimeFormatInfo, nonDrop) == 1);
static_assert(offsetof(CK_TimeFormatInfo, timebaseFromRate) == 2);
static_assert(offsetof(CK_TimeFormatInfo, timebase) == 4);
static_assert(offsetof(CK_TimeFormatInfo, framesPerFoot) == 8);
static_assert(offsetof(CK_TimeFormatInfo, startFrame) == 12);
static_assert(offsetof(CK_TimeFormatInfo, startTime) == 16);

static_assert(sizeof(CK_TimeComponents) == 24);
static_assert(alignof(CK_TimeComponents) == 4);
static_assert(offsetof(CK_TimeComponents, negative) == 0);
static_assert(offsetof(CK_TimeComponents, hours) == 4);
static_assert(offsetof(CK_TimeComponents, minutes) == 8);
static_assert(offsetof(CK_TimeComponents, seconds) == 12);
static_assert(offsetof(CK_TimeComponents, feet) == 16);
static_assert(offsetof(CK_TimeComponents, frames) == 20);

// Passed by value as a 32-bit number; every 32-bit value is a value of the
// type (its underlying type is fixed), so none is undefined.
static_assert(sizeof(CK_TimeFormatType) == 4);
static_assert(
    std::is_same_v<std::underlying_type_t<CK_TimeFormatType>, int32_t>);
