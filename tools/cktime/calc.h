// Sums and differences of times: "01:00:00;00 + 00:10:00;00 - 120f".
#ifndef CKTIME_CALC_H
#define CKTIME_CALC_H

#include <string_view>

#include "format.h"
#include "status.h"
#include "time_value.h"

namespace cktime {

// Evaluates TERM (OP TERM)*, where OP is a word "+" or "-" standing alone
// between white space and each TERM an item ReadItem reads. The first
// term is read under the whole format (a label names a position, start
// time and start frame applied; with -d a duration); the later terms are
// amounts (labels read as durations without the start). Exact, beyond
// CK_Time's range, at the terms' common timebase (time_value.h).
Status EvaluateSum(std::string_view expression, const Format& format,
                   Time* result);

}  // namespace cktime

#endif  // CKTIME_CALC_H
