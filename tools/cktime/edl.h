// Edit decision lists in the CMX 3600 layout: the lines of a list, what each
// is, and the frames its timecodes name.
//
// A list is lines of text. Those the tool reads:
//   TITLE: name
//   FCM: DROP FRAME  or  FCM: NON-DROP FRAME   the frame-count mode of the
//       events after it (until the next FCM line)
//   001  AX       V     C        01:00:00:00 01:00:05:00 01:00:00:00
//   01:00:05:00
//       an event: its number, reel (source), track (V, A, A2, AA, B, AA/V,
//       ...), transition (C a cut, D a dissolve, Wnnn a wipe, K a key), the
//       transition's length in frames after any but a cut, then source in,
//       source out, record in and record out. Fields are separated by runs of
//       blanks. A dissolve is two lines of one event: the outgoing source as
//       a cut of no length, then the incoming one with D and its length.
//   M2   AX       047.6                01:00:00:00
//       a motion effect on the event before it (the line of that event with
//       the same reel): the source plays at 47.6 frames a second of the
//       list's rate (negative: in reverse, 0: a freeze), from the timecode.
//   * text   a comment; every other line is kept and not read.
// Each line keeps its own line end (CRLF or LF), and the last line may have
// none.
#ifndef CKTIME_EDL_H
#define CKTIME_EDL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format.h"
#include "output.h"
#include "status.h"

namespace cktime {

// An M2 speed in frames a second: num / den exactly, den a power of ten
// (the decimals as written, at most nine digits in all). A speed, not a
// time: the library's timestamps have no use for it.
struct Speed {
  Int128 num = 0;
  Int128 den = 1;
};

// One line: its text without the line end, and the line end ("\r\n", "\n",
// or "" for a last line without one). Views into Edl::bytes.
struct EdlLine {
  std::string_view text;
  std::string_view end;
};

// A timecode field of a line, and the frame it names once read.
struct EdlTimecode {
  std::string_view text;  // a view into its line
  int64_t frame = 0;
};

struct EdlEvent {
  size_t line = 0;  // index into Edl::lines (the line number less one)
  std::string_view number;
  std::string_view reel;
  std::string_view track;
  std::string_view transition;
  std::string_view transitionFrames;  // empty for a cut
  EdlTimecode sourceIn;
  EdlTimecode sourceOut;
  EdlTimecode recordIn;
  EdlTimecode recordOut;
  bool dropFrame = false;    // the frame-count mode in force
  size_t motion = kNoIndex;  // index into Edl::motions
  static constexpr size_t kNoIndex = ~size_t{0};
};

struct EdlMotion {
  size_t line = 0;
  std::string_view reel;
  std::string_view speed;  // as written: 047.6, -025.0, 000.0
  EdlTimecode entry;
  bool dropFrame = false;
  size_t event = EdlEvent::kNoIndex;  // the event line it applies to
  Speed fps;                          // the speed, exactly
};

// An FCM line: the mode it sets, and its value as written.
struct EdlMode {
  size_t line = 0;
  bool dropFrame = false;
  std::string_view value;  // "DROP FRAME", a view into its line
};

// A line the tool could not read, or a timecode its mode cannot have.
struct EdlProblem {
  size_t line = 0;
  size_t event = EdlEvent::kNoIndex;  // the event line, when it is one
  const char* kind = "line";  // "line" (not read), "label", "fcm", "motion"
  std::string message;
};

// A list read into lines. The views point into bytes, so a list is never
// copied or moved once read.
struct Edl {
  Edl() = default;
  Edl(const Edl&) = delete;
  Edl& operator=(const Edl&) = delete;

  std::string bytes;
  std::vector<EdlLine> lines;
  std::vector<EdlMode> modes;
  std::vector<EdlEvent> events;
  std::vector<EdlMotion> motions;
  std::vector<EdlProblem> problems;  // in line order once read
  size_t titleLine = EdlEvent::kNoIndex;
  bool anyDropFrame = false;  // an FCM line says DROP FRAME
};

// Splits bytes into lines and finds the events, motion effects and FCM
// lines. A line that starts with an event number but is no event, an M2 line
// or an FCM line that cannot be read, is a problem. No timecode is read: that
// needs the list's rate (ReadEdlTimecodes).
void ParseEdl(std::string bytes, Edl* edl);

// The four formats of a list at one rate: positions and durations, in each
// frame-count mode (drop-frame only where the rate has it).
struct EdlFormats {
  Format positions[2];  // [0] non-drop, [1] drop-frame
  Format durations[2];
  bool hasDropFrame = false;

  const Format& Position(bool dropFrame) const {
    return positions[dropFrame ? 1 : 0];
  }
  const Format& Duration(bool dropFrame) const {
    return durations[dropFrame ? 1 : 0];
  }
};

// The formats at rate, rounding as asked. Fails as Resolve does.
Status MakeEdlFormats(const CK_Rate& rate, Rounding rounding,
                      EdlFormats* formats);

// Reads every timecode of the events and motion effects under its line's
// mode, and each motion's speed. A label the mode cannot have is a problem
// of its line. Fails, before reading any, when an FCM line asks for
// drop-frame at a rate without it.
Status ReadEdlTimecodes(const EdlFormats& formats, Edl* edl);

// The frames from a to b on a 24-hour clock of day frames: in (-day/2,
// day/2], so a list that runs past midnight keeps its order.
int64_t ClockDifference(int64_t a, int64_t b, int64_t day);

// The tracks an event's track field names: V, A1, A2 ... (AA is A1 and A2,
// B is V and A1, AA/V is V, A1 and A2); any other field is a track of its
// own name, NONE no track.
std::vector<std::string> TracksOf(std::string_view track);

}  // namespace cktime

#endif  // CKTIME_EDL_H
