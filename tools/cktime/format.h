// The format the tool works in on one side: what the command line asked
// for, and the library's records built from it.
#ifndef CKTIME_FORMAT_H
#define CKTIME_FORMAT_H

#include <cstdint>
#include <optional>
#include <string>

#include "CK_FeetFrames.h"
#include "CK_Timecode.h"
#include "CK_Timestamp.h"
#include "rate.h"
#include "status.h"
#include "time_value.h"

namespace cktime {

// How times are shown and read: timecode labels, feet+frames, frame
// numbers, or the SMPTE ST 12-1 time-address word (0xHHHHHHHH).
enum class Display { kTimecode, kFeetFrames, kFrameNumbers, kWord };

// The format options as given; a field left unset takes its default, or
// the other side's value when a conversion's target inherits.
struct FormatOptions {
  std::optional<Rate> rate;        // default 30
  std::optional<bool> nonDrop;     // --df / --ndf
  std::optional<long> timebase;    // --timebase: labels per second
  std::optional<Display> display;  // default timecode
  std::optional<CK_Gauge> gauge;   // with Display::kFeetFrames; default 16/1
  std::optional<std::string> startTime;
  std::optional<long> startFrame;
  std::optional<bool> duration;       // default position
  std::optional<bool> oneDigitHours;  // default two-digit hours
  std::optional<bool> semicolons;     // drop-frame ';' between every field
  std::optional<bool> legacyNtsc;     // the display's 100/2997 s frames
  // --ticks: bare integers are ticks of this timebase. Never inherited.
  std::optional<CK_Timebase> ticks;
  // --to-ticks: results are written as ticks of this timebase. Never
  // inherited.
  std::optional<CK_Timebase> toTicks;
  // The drop choice of the other side, which applies where this side's
  // rate has drop-frame (set by Inherit; never given directly).
  std::optional<bool> inheritedNonDrop;
};

// own with each unset field taken from base. A rate name's df/ndf counts as
// the drop choice of its side. The target takes the source's drop choice
// only where its own rate has drop-frame: 29.97df to 25 is 25 non-drop,
// while --to-df at 25 is an error.
FormatOptions Inherit(const FormatOptions& own, const FormatOptions& base);

// How a time inside a frame becomes a frame (--round); kFormat: the
// format's own. For exact times (frames, labels, ratios) that is down
// (floor) for positions and, for durations, a partial frame counted whole
// (away from zero), whatever the item; for positions' seconds text and
// ticks it is as written (CK_FrameRound_AsWritten). Any other forces its
// rounding on every item.
enum class Rounding {
  kFormat,
  kDown,
  kNearest,
  kUp,
  kAwayFromZero,
  kTowardZero,
  kAsWritten
};

// A resolved format, ready for the library.
struct Format {
  // The labels of positions (a 24-hour clock both ways: a time before zero
  // shows the day before's label) or durations (hours run on, negatives
  // shown with '-').
  CK_TimecodeFormat labels{};
  // The labels of amounts, whatever the type: hours run on, negatives.
  CK_TimecodeFormat amounts{};
  CK_Rate rate{30, 1};  // the frame grid, labels.rate
  Display display = Display::kTimecode;
  CK_Gauge gauge{16, 1};
  bool duration = false;
  bool oneDigitHours = false;
  bool dropFrame = false;
  Time startTime;          // the time the label of time zero names
  int64_t startFrame = 0;  // the number of frame 0 (positions)
  // The start time in whole frames, when it is a whole number of them
  // (every label is): a time read as written then shows the label of its
  // own frame plus these, the interval it stands for kept.
  bool startWhole = true;
  int64_t startFrames = 0;
  int32_t rounding = CK_FrameRound_Floor;  // a CK_FrameRounding, exact times
  // The rounding of times read as written (Time::written): as written
  // unless --round forces one.
  int32_t writtenRounding = CK_FrameRound_AsWritten;
  std::optional<CK_Timebase> readTicks;   // --ticks
  std::optional<CK_Timebase> writeTicks;  // --to-ticks
};

// The rounding the format gives time: writtenRounding for a time read as
// written, else rounding; as written on an exact time is floor (an exact
// time read as written keeps floor's answer).
int32_t RoundingFor(const Time& time, const Format& format);

// Builds *format from options and the rounding: validates the rate, the
// drop choice (--df at a rate without drop-frame is an error) and the
// gauge, makes the timecode formats and reads the start time (an item read
// as an amount of this side's timecode, whatever the display). Returns
// the first error.
Status Resolve(const FormatOptions& options, Rounding rounding, Format* format);

// "drop-frame", "ntsc-non-drop" (non-drop labels at a rate that has
// drop-frame), "non-drop", "feet+frames", "frame-numbers" or
// "timecode-word".
const char* ModeName(const Format& format);

// One line for --verbose: rate, timebase, mode, frame duration, type.
std::string DescribeText(const Format& format);

// The same as a JSON object, for the "format" member of --json output.
std::string DescribeJson(const Format& format);

}  // namespace cktime

#endif  // CKTIME_FORMAT_H
