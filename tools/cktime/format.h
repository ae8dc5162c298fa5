// The display format the tool works in: what the command line asked for,
// and the library's format description built from it.
#ifndef CKTIME_FORMAT_H
#define CKTIME_FORMAT_H

#include <optional>
#include <string>

#include "CK.h"
#include "rate.h"
#include "status.h"

namespace cktime {

enum class Display { kTimecode, kFeetFrames, kFrameNumbers };

// The format options as given; a field left unset takes its default, or
// the other side's value when a conversion's target inherits.
struct FormatOptions {
  std::optional<Rate> rate;           // default 30
  std::optional<bool> nonDrop;        // --df / --ndf; default drop-frame
  std::optional<long> timebase;       // default: the rate, rounded
  std::optional<Display> display;     // default timecode
  std::optional<long> framesPerFoot;  // with Display::kFeetFrames
  std::optional<std::string> startTime;
  std::optional<long> startFrame;
  std::optional<bool> duration;       // default position
  std::optional<bool> oneDigitHours;  // default two-digit hours
};

// own with each unset field taken from base. A rate name's df/ndf counts as
// the drop choice of its side, so a target that names no choice inherits
// the source's, whether the source gave it by flag or by rate name.
FormatOptions Inherit(const FormatOptions& own, const FormatOptions& base);

// A resolved format, ready for the library.
struct Format {
  CK_TimeFormatInfo info{};
  CK_TimeFormatType type = CK_TimeFormat_Position;
  long rate = 0;  // 16.16
  bool twoDigitHours = true;
  CK_Time frame{0, 1};  // the duration of one counted frame
  bool isTimecode = false;
  bool isDropFrame = false;
  bool isNtscNonDrop = false;
};

// Builds *format from options: fills the description, examines it against
// the rate and reads the start time (a time as ParseTimeItem reads
// amounts). Returns an error for a start time that does not read.
Status Resolve(const FormatOptions& options, Format* format);

// "drop-frame", "ntsc-non-drop", "non-drop", "feet+frames" or
// "frame-numbers".
const char* ModeName(const Format& format);

// One line for --verbose: rate, timebase, mode, frame duration, type.
std::string DescribeText(const Format& format);

// The same as a JSON object, for the "format" member of --json output.
std::string DescribeJson(const Format& format);

}  // namespace cktime

#endif  // CKTIME_FORMAT_H
