// Showing times through the library's formatting.
#include "show.h"

namespace cktime {

Status ShowTime(const CK_Time& time, const Format& format, ShownTime* shown) {
  try {
    const int length = CK_GeneralFormatTime(&time, &format.info, format.type,
                                            format.rate, format.twoDigitHours,
                                            shown->text, sizeof shown->text);
    if (length < 0) return Status::Error("the time cannot be shown");
    shown->length = static_cast<size_t>(length) < sizeof shown->text
                        ? static_cast<size_t>(length)
                        : sizeof shown->text - 1;
  } catch (long code) {
    return Status::Error(CK_ParseErrorText(static_cast<int32_t>(code)));
  }
  return Status::Ok();
}

}  // namespace cktime
