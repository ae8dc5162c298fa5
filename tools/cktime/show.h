// A time as the format shows it.
#ifndef CKTIME_SHOW_H
#define CKTIME_SHOW_H

#include <cstdint>
#include <string_view>

#include "format.h"
#include "status.h"
#include "time_value.h"

namespace cktime {

// Room for every label, count and word the tool shows.
constexpr size_t kShownMax = 40;

struct ShownTime {
  char text[kShownMax] = {};
  size_t length = 0;
  std::string_view view() const { return std::string_view(text, length); }
};

// The frame number of a time under the format, counted from time zero
// with the format's rounding for it (RoundingFor; no start time or start
// frame).
Status FrameNumber(const Time& time, const Format& format, int64_t* frame);

// The frame whose timecode label (or word) a time shows: its frame number
// with the start time added first, for positions.
Status LabelFrame(const Time& time, const Format& format, int64_t* frame);

// The ticks of time at the format's --to-ticks timebase, rounded as the
// format rounds it (CK_TimestampRescale). Ticks are a time, with no start
// time.
Status TicksOf(const Time& time, const Format& format, int64_t* ticks);

// The timecode label of frame under the format (hours with one digit
// below 10 with --one-digit-hours), through CK_TimecodeText, written to
// text (room for kShownMax bytes) with its length in *length.
Status ShowTimecodeFrame(int64_t frame, const Format& format, char* text,
                         size_t* length);

// The text of a time under the format:
//   - timecode: the label of the frame of time (plus the start time, for
//     positions), hours with one digit below 10 with --one-digit-hours;
//   - a word: that label's time-address word, 0xHHHHHHHH (positions
//     below 24 hours, and no negatives);
//   - frame numbers: the frame of time plus the start frame (positions),
//     five digits at least ("00024", "-0001");
//   - feet+frames: that frame's feet and frames under the gauge;
//   - with --to-ticks, whatever the display: the ticks (TicksOf).
Status ShowTime(const Time& time, const Format& format, ShownTime* shown);

}  // namespace cktime

#endif  // CKTIME_SHOW_H
