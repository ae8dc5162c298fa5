/*
 * Runs the display times through CK once, as 29.97 drop-frame, to get the components and texts
 * that the reverse conversions start from; entry i of either set comes from display time i.
 */
#include "display_inputs.h"

#include "formats.h"

namespace ck_bench {

const Inputs<CK_TimeComponents>& DropFrameComponents() {
  static const Inputs<CK_TimeComponents> components = [] {
    Inputs<CK_TimeComponents> out{};
    const Inputs<CK_Time>& times = DisplayTimes();
    const DisplayFormat& f = kDropFrame2997;
    for (std::size_t i = 0; i < kInputCount; ++i) {
      CK_TimeToComponents(&times[i], &f.info, CK_TimeFormat_Position,
                          f.frameRate, &out[i]);
    }
    return out;
  }();
  return components;
}

const Inputs<TimeText>& DropFrameTexts() {
  static const Inputs<TimeText> texts = [] {
    Inputs<TimeText> out{};
    const Inputs<CK_Time>& times = DisplayTimes();
    const DisplayFormat& f = kDropFrame2997;
    for (std::size_t i = 0; i < kInputCount; ++i) {
      const int length =
          CK_GeneralFormatTime(&times[i], &f.info, CK_TimeFormat_Position,
                               f.frameRate, true, out[i].text);
      // The length is kept beside the text because the parse benchmarks pass it explicitly; the
      // cast needs a length that is not negative.
      out[i].length = static_cast<size_t>(length);
    }
    return out;
  }();
  return texts;
}

}  // namespace ck_bench
