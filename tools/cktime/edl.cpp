// Reading edit decision lists: lines split keeping their ends, each line
// classified by its first field, timecodes read by the tool's label reader
// under the mode of the FCM line before them.
#include "edl.h"

#include <utility>

#include "csv.h"
#include "show.h"
#include "text.h"
#include "time_item.h"

namespace cktime {
namespace {

// Turns the text of an edit decision list into events, motion effects and mode changes, then into
// frame numbers. ParseEdl goes first and makes one pass in line order, keeping timecodes as text.
// MakeEdlFormats builds the formats for the list's rate, and ReadEdlTimecodes uses them to fill in
// the frames. Faults in single lines are collected in edl->problems and reading goes on, while a
// returned Status reports a failure that concerns the whole list. Most of the stored text is views
// into edl->bytes, which must stay unchanged while they are in use.
constexpr size_t kNone = EdlEvent::kNoIndex;

// Each line is its text and its line end, which together cover the input without a gap, so joining
// them gives back the same bytes. "a\r\nb" gives "a" with "\r\n", then "b" with an empty end.
// Empty input has no lines.
std::vector<EdlLine> SplitLines(std::string_view bytes) {
  std::vector<EdlLine> lines;
  size_t begin = 0;
  while (begin < bytes.size()) {
    size_t end = bytes.find('\n', begin);
    size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    size_t textEnd = end;
    // The test against begin keeps an empty line from looking at the byte before it, which belongs
    // to the previous line.
    if (textEnd > begin && bytes[textEnd - 1] == '\r') --textEnd;
    lines.push_back(EdlLine{bytes.substr(begin, textEnd - begin),
                            bytes.substr(textEnd, next - textEnd)});
    begin = next;
  }
  return lines;
}

// Empty text is not a number here; this is what makes ReadSpeed refuse "25." and ".5".
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only text is put in capitals, so prefix has to be given in capitals already.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Upper(text[i]) != prefix[i]) return false;
  }
  return true;
}

// text in capitals, runs of blanks made one space.
std::string Normalized(std::string_view text) {
  std::string out;
  for (const std::string_view word : SplitBlankFields(text)) {
    if (!out.empty()) out += ' ';
    for (const char c : word) out += Upper(c);
  }
  return out;
}

// [sign] digits [. digits]: an M2 speed in frames a second.
bool ReadSpeed(std::string_view text, Speed* fps) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos
                                    ? std::string_view{}
                                    : text.substr(point + 1);
  constexpr size_t kMostDigits = 9;
  // With at most nine digits in all, the numbers below stay far from overflow. Both parts are
  // known to be digits, so the results of ReadUnsigned are not checked.
  if (!AllDigits(whole) ||
      (point != std::string_view::npos && !AllDigits(part)) ||
      whole.size() + part.size() > kMostDigits) {
    return false;
  }
  uint64_t w = 0;
  uint64_t f = 0;
  ReadUnsigned(whole, UINT64_MAX, &w);
  if (!part.empty()) ReadUnsigned(part, UINT64_MAX, &f);
  // The scale is ten to the number of decimals: 047.6 has w = 47, f = 6 and scale = 10, giving
  // 476/10, and -025.0 gives -250/10. The sign is kept apart until the end, so that it covers the
  // decimals too.
  Int128 scale = 1;
  for (size_t i = 0; i < part.size(); ++i) scale *= 10;
  const Int128 magnitude = Int128{w} * scale + f;
  *fps = Speed{negative ? -magnitude : magnitude, scale};
  return true;
}

// Sorts the lines into the lists of edl_. It carries the current drop-frame mode from line to line
// and attaches motions to events already read, so lines must be given in their order in the list.
class Reader {
 public:
  explicit Reader(Edl* edl) : edl_(*edl) {}

  void Line(size_t index) {
    const std::string_view text = Trim(edl_.lines[index].text);
    // Blank lines and lines starting with an asterisk are passed over without a problem, as are
    // lines that match none of the kinds below.
    if (text.empty() || text[0] == '*') return;
    if (StartsWithNoCase(text, "TITLE:")) {
      // The first title counts; later ones are ignored.
      if (edl_.titleLine == kNone) edl_.titleLine = index;
      return;
    }
    if (StartsWithNoCase(text, "FCM:")) {
      Mode(index, text);
      return;
    }
    const std::vector<std::string_view> fields = SplitBlankFields(text);
    if (fields[0] == "M2") {
      Motion(index, fields);
    } else if (AllDigits(fields[0])) {
      Event(index, fields);
    }
  }

 private:
  void Problem(size_t line, const char* kind, std::string message) {
    edl_.problems.push_back(EdlProblem{line, kNone, kind, std::move(message)});
  }

  // Changes the mode for the events and motions that follow, not for those already stored. An FCM
  // line with other words is reported and leaves the earlier mode in force.
  void Mode(size_t index, std::string_view text) {
    const std::string_view value = Trim(text.substr(4));
    const std::string name = Normalized(value);
    if (name == "DROP FRAME") {
      dropFrame_ = true;
      edl_.anyDropFrame = true;
    } else if (name == "NON-DROP FRAME" || name == "NON DROP FRAME") {
      dropFrame_ = false;
    } else {
      Problem(
          index, "fcm",
          "an FCM line says DROP FRAME or NON-DROP FRAME, not " + Quote(value));
      return;
    }
    edl_.modes.push_back(EdlMode{index, dropFrame_, value});
  }

  void Event(size_t index, const std::vector<std::string_view>& fields) {
    const size_t count = fields.size();
    // The count is tested first, so that short lines don't read a field they lack. A cut has eight
    // fields; other transitions have nine, the extra one being the length in frames.
    const bool cut = count > 3 && (fields[3] == "C" || fields[3] == "c");
    const bool withFrames = count == 9 && !cut && AllDigits(fields[4]);
    if (!(count == 8 && cut) && !withFrames) {
      Problem(index, "line",
              "not an event line: an event is its number, reel, track, "
              "transition (C, or D, W or K with its length in frames), "
              "source in, source out, record in and record out (here " +
                  std::to_string(count) + " fields)");
      return;
    }
    EdlEvent event;
    event.line = index;
    event.number = fields[0];
    event.reel = fields[1];
    event.track = fields[2];
    event.transition = fields[3];
    if (withFrames) event.transitionFrames = fields[4];
    // Counting from the end suits both layouts: the timecodes are fields 4 to 7 of a cut and 5 to
    // 8 of a longer line.
    event.sourceIn.text = fields[count - 4];
    event.sourceOut.text = fields[count - 3];
    event.recordIn.text = fields[count - 2];
    event.recordOut.text = fields[count - 1];
    event.dropFrame = dropFrame_;
    edl_.events.push_back(event);
  }

  // The event line a motion effect applies to: of the lines of the last
  // event, the one with the motion's reel, else the last.
  size_t EventOf(std::string_view reel) const {
    if (edl_.events.empty()) return kNone;
    const std::string_view number = edl_.events.back().number;
    for (size_t i = edl_.events.size(); i-- > 0;) {
      if (edl_.events[i].number != number) break;
      if (edl_.events[i].reel == reel) return i;
    }
    return edl_.events.size() - 1;
  }

  void Motion(size_t index, const std::vector<std::string_view>& fields) {
    EdlMotion motion;
    motion.line = index;
    if (fields.size() < 4) {
      Problem(index, "motion",
              "not a motion line: M2 is followed by the reel, the speed in "
              "frames a second (047.6, -025.0, 000.0) and the source "
              "timecode it starts at");
      return;
    }
    motion.reel = fields[1];
    // Speed and timecode are taken from the end of the line, so extra words between the reel and
    // the speed don't shift them.
    motion.speed = fields[fields.size() - 2];
    motion.entry.text = fields.back();
    motion.dropFrame = dropFrame_;
    if (!ReadSpeed(motion.speed, &motion.fps)) {
      Problem(index, "motion",
              "an M2 speed is frames a second, 047.6 or -025.0 (here " +
                  Quote(motion.speed) + ")");
      return;
    }
    motion.event = EventOf(motion.reel);
    if (motion.event == kNone) {
      Problem(index, "motion", "an M2 line comes after the event it changes");
      return;
    }
    if (edl_.events[motion.event].motion != kNone) {
      Problem(index, "motion",
              "a second M2 line for event " +
                  std::string(edl_.events[motion.event].number));
      return;
    }
    // The link is set before the motion is added, while size() is still the index it will have.
    // Indexes are stored instead of pointers because both vectors may move their elements as they
    // grow.
    edl_.events[motion.event].motion = edl_.motions.size();
    edl_.motions.push_back(motion);
  }

  Edl& edl_;
  // Non-drop applies until an FCM line says otherwise.
  bool dropFrame_ = false;
};

// In the same order as the fields array in ReadEdlTimecodes, which uses one index for both.
const char* const kFieldNames[] = {"source in", "source out", "record in",
                                   "record out"};

// Reads one timecode under the position format: four fields, no sign.
Status ReadEdlTimecode(EdlTimecode* timecode, const Format& format) {
  const std::string_view text = timecode->text;
  size_t separators = 0;
  for (const char c : text) {
    if (c == ':' || c == ';' || c == '.' || c == ',') ++separators;
  }
  // Three separators make four fields, and a leading digit rules out a sign. Shorter labels are
  // stopped here, before ReadLabel sees them.
  if (separators != 3 || text.empty() || !IsDigit(text[0])) {
    return Status::Error(CK_ErrParseMalformed,
                         "a timecode of a list is HH:MM:SS:FF, four fields "
                         "and no sign");
  }
  Time time;
  Status status = ReadLabel(text, format, Role::kAsFormat, &time);
  if (status.ok()) status = FrameNumber(time, format, &timecode->frame);
  // In a list the FCM line, not an option, chooses the labels.
  constexpr std::string_view kOption = "(--ndf reads non-drop labels)";
  // The hint is found by its exact wording. If the reader's message were worded differently, it
  // would pass through unchanged and still name the option.
  const size_t hint = status.message.find(kOption);
  if (hint != std::string::npos) {
    status.message.replace(hint, kOption.size(),
                           "(an FCM: NON-DROP FRAME line reads non-drop "
                           "labels)");
  }
  return status;
}

}  // namespace

void ParseEdl(std::string bytes, Edl* edl) {
  edl->bytes = std::move(bytes);
  // The lines are views, so the bytes must be in their final place in edl before they are split.
  edl->lines = SplitLines(edl->bytes);
  Reader reader(edl);
  for (size_t i = 0; i < edl->lines.size(); ++i) reader.Line(i);
}

Status MakeEdlFormats(const CK_Rate& rate, Rounding rounding,
                      EdlFormats* formats) {
  Rate given;
  given.exact = rate;
  formats->hasDropFrame = HasDropFrame(rate);
  // Index 0 is non-drop and 1 is drop-frame. Non-drop goes first because a rate without drop-frame
  // copies those formats into slot 1, leaving both slots filled.
  for (int drop = 0; drop < 2; ++drop) {
    if (drop == 1 && !formats->hasDropFrame) {
      formats->positions[1] = formats->positions[0];
      formats->durations[1] = formats->durations[0];
      break;
    }
    FormatOptions options;
    options.rate = given;
    options.nonDrop = drop == 0;
    Status status = Resolve(options, rounding, &formats->positions[drop]);
    if (!status.ok()) return status;
    // The same options serve both formats, so duration may be set only after the position format
    // is resolved.
    options.duration = true;
    status = Resolve(options, rounding, &formats->durations[drop]);
    if (!status.ok()) return status;
  }
  return Status::Ok();
}

Status ReadEdlTimecodes(const EdlFormats& formats, Edl* edl) {
  // The modes are checked before any timecode is read. A list that doesn't suit the rate thus
  // fails once, with the line to look at, instead of adding a problem for each label. Lines are
  // stored from 0 and shown from 1.
  for (const EdlMode& mode : edl->modes) {
    if (mode.dropFrame && !formats.hasDropFrame) {
      const Format& format = formats.Position(false);
      return Status::Error(
          CK_ErrNoDropFrame,
          "line " + std::to_string(mode.line + 1) + ": FCM: DROP FRAME, but " +
              RateName(format.rate) +
              " has no drop-frame (it exists only at the NTSC rates, n x "
              "30000/1001 fps): give the list's rate, -r 29.97 or -r 59.94");
    }
  }
  for (size_t i = 0; i < edl->events.size(); ++i) {
    EdlEvent& event = edl->events[i];
    EdlTimecode* fields[] = {&event.sourceIn, &event.sourceOut, &event.recordIn,
                             &event.recordOut};
    for (size_t k = 0; k < 4; ++k) {
      const Status status =
          ReadEdlTimecode(fields[k], formats.Position(event.dropFrame));
      if (!status.ok()) {
        // A timecode that can't be read becomes a problem tied to its line and event, and the
        // remaining ones are still read. The function then returns Ok, so callers have to look at
        // edl->problems as well.
        edl->problems.push_back(EdlProblem{event.line, i, "label",
                                           std::string(kFieldNames[k]) + " " +
                                               Quote(fields[k]->text) + ": " +
                                               status.message});
      }
    }
  }
  for (EdlMotion& motion : edl->motions) {
    const Status status =
        ReadEdlTimecode(&motion.entry, formats.Position(motion.dropFrame));
    if (!status.ok()) {
      edl->problems.push_back(EdlProblem{
          motion.line, motion.event, "label",
          "M2 timecode " + Quote(motion.entry.text) + ": " + status.message});
    }
  }
  return Status::Ok();
}

// The shortest way from a to b on a clock of day frames, where day must be positive. With day =
// 100, from 90 to 10 is -80, which becomes 20 across midnight; from 10 to 90 is 80, more than half
// a day, and becomes -20. Exactly half a day stays positive.
int64_t ClockDifference(int64_t a, int64_t b, int64_t day) {
  int64_t d = (b - a) % day;
  // The remainder takes the sign of b - a in C++, so a negative one is moved up into the range 0
  // to day - 1 first.
  if (d < 0) d += day;
  if (d > day / 2) d -= day;
  return d;
}

// Capitals and single blanks come first, so "aa/v" is matched like "AA/V". A name outside the
// table is returned as one track of that name, and NONE gives an empty list.
std::vector<std::string> TracksOf(std::string_view track) {
  const std::string name = Normalized(track);
  if (name == "NONE") return {};
  if (name == "A") return {"A1"};
  if (name == "AA") return {"A1", "A2"};
  if (name == "B") return {"V", "A1"};
  if (name == "A2/V") return {"V", "A2"};
  if (name == "AA/V") return {"V", "A1", "A2"};
  return {name};
}

}  // namespace cktime
