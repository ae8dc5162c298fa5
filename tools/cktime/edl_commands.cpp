// edl check, convert and total: the list read once (edl.h), then measured
// frame by frame, rewritten field by field, or added up.
#include "edl_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "CK_Timestamp.h"
#include "edl.h"
#include "runner.h"
#include "show.h"
#include "text.h"

namespace cktime {
namespace {

constexpr size_t kNone = EdlEvent::kNoIndex;
// A list of exactly 67,108,864 bytes still passes, since ReadList tests for more than this.
constexpr size_t kMaxList = size_t{64} << 20;  // bytes

// Diagnostics go to err, so out carries nothing but the result and can be piped or saved as a
// list.
void Message(const std::string& text, Output& err) {
  err.Append("cktime: ");
  err.Append(text);
  err.Line();
}

// Reads the whole list: the file, or standard input for none or "-".
bool ReadList(const std::optional<std::string>& file, std::string* bytes,
              Output& err) {
  // The test for no file comes first, so *file is read only when it holds a name. Further down,
  // *file is used only where this is false.
  const bool standardInput = !file || *file == "-";
  std::FILE* stream = standardInput ? stdin : std::fopen(file->c_str(), "rb");
  if (stream == nullptr) {
    Message("cannot open " + Quote(*file) + ": " +
                std::strerror(errno),  // NOLINT(concurrency-mt-unsafe)
            err);
    return false;
  }
  char block[1 << 16];
  bool ok = true;
  for (;;) {
    // The block is appended before the length is looked at, so the short block at the end of the
    // list is kept. The size test after each append means memory runs over the limit by one block
    // at most.
    const size_t got = std::fread(block, 1, sizeof block, stream);
    bytes->append(block, got);
    if (bytes->size() > kMaxList) {
      Message("the list is longer than 64 MiB", err);
      ok = false;
      break;
    }
    // A short read means either the end of the list or an error, and ferror tells them apart. A
    // list that is an exact multiple of the block size takes one more pass, which reads 0 bytes
    // and ends here.
    if (got < sizeof block) {
      if (std::ferror(stream) != 0) {
        Message("cannot read " + (standardInput ? std::string("standard input")
                                                : Quote(*file)),
                err);
        ok = false;
      }
      break;
    }
  }
  // Standard input was not opened here, so it is left open.
  if (!standardInput) static_cast<void>(std::fclose(stream));
  return ok;
}

// "list.edl:12: " for a file, "line 12: " for standard input.
std::string Where(const EdlInvocation& invocation, size_t line) {
  const std::string number = std::to_string(line + 1);
  if (!invocation.file || *invocation.file == "-") {
    return "line " + number + ": ";
  }
  return *invocation.file + ":" + number + ": ";
}

// The list's rate: -r, else 30000/1001 for a list with drop-frame, else 30.
CK_Rate ListRate(const EdlInvocation& invocation, const Edl& edl) {
  if (invocation.rate) return invocation.rate->exact;
  // Needs ParseEdl to have set anyDropFrame. Drop-frame exists only at the NTSC rates, so a
  // default of 30 would make every list with FCM: DROP FRAME fail the mode test in RunEdlText.
  return edl.anyDropFrame ? CK_Rate{30000, 1001} : CK_Rate{30, 1};
}

// Gives "?" for a frame that cannot be shown, so the messages and totals built from labels need no
// error path of their own.
std::string Label(int64_t frame, const Format& format) {
  char text[kShownMax];
  size_t length = 0;
  if (!ShowTimecodeFrame(frame, format, text, &length).ok()) return "?";
  return std::string(text, length);
}

std::string Frames(int64_t n) {
  return std::to_string(n) + (n == 1 || n == -1 ? " frame" : " frames");
}

// The number of events: runs of lines with one event number.
size_t EventCount(const Edl& edl) {
  size_t count = 0;
  for (size_t i = 0; i < edl.events.size(); ++i) {
    // Each line is compared with the one before it alone: 001, 001, 002 counts 2 events, but 001,
    // 002, 001 counts 3.
    if (i == 0 || edl.events[i].number != edl.events[i - 1].number) ++count;
  }
  return count;
}

// Whether every timecode of the event line was read.
std::vector<bool> ReadEvents(const Edl& edl) {
  std::vector<bool> read(edl.events.size(), true);
  for (const EdlProblem& problem : edl.problems) {
    // Problems of lines that are not events carry kNone, which must not be used as an index.
    if (problem.event != kNone) read[problem.event] = false;
  }
  return read;
}

// At speed s frames a second of a list at rate r, n record frames play
// n * |s| / r source frames: played / scale. Whole frames at either end
// allow a frame, or one step of the source where it runs faster (|s| / r,
// step / scale).
struct MotionPlay {
  Int128 played = 0;
  Int128 scale = 1;
  Int128 step = 0;
};

MotionPlay Play(int64_t record, const Speed& fps, const CK_Rate& rate) {
  const Int128 speed = fps.num < 0 ? -fps.num : fps.num;
  MotionPlay play;
  play.scale = fps.den * rate.num;
  play.played = Int128{record} * speed * rate.den;
  play.step = speed * rate.den;
  return play;
}

bool MotionAgrees(int64_t record, int64_t source, const Speed& fps,
                  const CK_Rate& rate) {
  // Both sides are multiplied by scale instead of divided, which keeps the test exact. With played
  // 11424, scale 240 and step 476, a source of 49 frames differs by 336 and agrees, while one of
  // 50 differs by 576 and does not. For a freeze played and step are 0, so a source of 0 or 1
  // frame agrees.
  const MotionPlay play = Play(record, fps, rate);
  const Int128 difference = Int128{source} * play.scale - play.played;
  return (difference < 0 ? -difference : difference) <=
         std::max(play.scale, play.step);
}

// --- check -----------------------------------------------------------------

struct Finding {
  // Counted from 0 as in Edl::lines; 1 is added when it is printed.
  size_t line = 0;
  std::string event;  // its number, or empty
  const char* kind = "";
  std::string message;
  // For a duration this is source less record, so it is negative when the source is the shorter.
  // Gaps and overlaps are both stored as positive counts, told apart by kind.
  int64_t frames = 0;  // the difference, gap or overlap
  bool hasFrames = false;
  std::string track;
};

// Walks the events in list order and remembers where each track last ended, so each event can be
// measured against the one before it on the same track. It holds references and views into the
// list, which must outlive it; the findings it returns own their strings, apart from kind, which
// stays a plain pointer.
class Checker {
 public:
  Checker(const Edl& edl, const EdlFormats& formats)
      : edl_(edl), formats_(formats) {}

  std::vector<Finding> Run() {
    for (const EdlProblem& problem : edl_.problems) {
      Finding finding;
      finding.line = problem.line;
      if (problem.event != kNone) {
        finding.event = std::string(edl_.events[problem.event].number);
      }
      finding.kind = problem.kind;
      finding.message = problem.message;
      findings_.push_back(finding);
    }
    const std::vector<bool> read = ReadEvents(edl_);
    for (size_t i = 0; i < edl_.events.size(); ++i) {
      // An event with an unreadable timecode is passed over whole. It leaves its tracks' ends as
      // they were, so the next event is measured from the last one that could be read.
      if (read[i]) Event(i);
    }
    // The problems were added first and the events' findings after them, so the two runs have to
    // be merged by line. A stable sort keeps findings of one line in the order they were made, a
    // duration before a gap.
    std::stable_sort(
        findings_.begin(), findings_.end(),
        [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // Empties the member, so Run works once per Checker. Without the move, returning a member
    // would copy the whole vector.
    return std::move(findings_);
  }

 private:
  struct TrackEnd {
    // Record in plus the event's length, so it can reach or pass a day's frames when the event
    // runs past midnight.
    int64_t out = 0;
    std::string_view event;
  };

  void Add(const EdlEvent& event, const char* kind, std::string message,
           int64_t frames, const std::string& track = std::string()) {
    Finding finding;
    finding.line = event.line;
    finding.event = std::string(event.number);
    finding.kind = kind;
    finding.message = std::move(message);
    finding.frames = frames;
    finding.hasFrames = true;
    finding.track = track;
    findings_.push_back(std::move(finding));
  }

  std::string Duration(int64_t frames, bool dropFrame) const {
    return Label(frames, formats_.Duration(dropFrame));
  }

  void Event(size_t index) {
    const EdlEvent& event = edl_.events[index];
    // The day depends on the mode: at 29.97 it has 2,592,000 frames non-drop but 2,589,408
    // drop-frame, as the skipped labels name no frames.
    const int64_t day = formats_.Position(event.dropFrame).labels.framesPerDay;
    // On the clock, 23:59:59:00 to 00:00:01:00 at 30 fps is 60 frames, not a large negative
    // number. The price is that a span of more than half a day reads as running backwards.
    const int64_t record =
        ClockDifference(event.recordIn.frame, event.recordOut.frame, day);
    const int64_t source =
        ClockDifference(event.sourceIn.frame, event.sourceOut.frame, day);
    // An event that runs backwards on the record side has no usable length, so it is compared with
    // neither its source nor its neighbours, and the tracks keep their earlier ends.
    if (record < 0) {
      Add(event, "order",
          "record out " + std::string(event.recordOut.text) +
              " comes before record in " + std::string(event.recordIn.text),
          record);
      return;
    }
    // Motion events are taken before the test for a negative source, because a source that runs
    // backwards is legitimate when it is played in reverse.
    if (event.motion != kNone) {
      Motion(event, edl_.motions[event.motion], source, record);
    } else if (source < 0) {
      Add(event, "order",
          "source out " + std::string(event.sourceOut.text) +
              " comes before source in " + std::string(event.sourceIn.text),
          source);
    } else if (source != record) {
      // A source of 48 frames against a record of 50 reads "2 frames shorter" and is stored as -2.
      Add(event, "duration",
          "source " + Duration(source, event.dropFrame) + " (" +
              Frames(source) + ") and record " +
              Duration(record, event.dropFrame) + " (" + Frames(record) +
              ") differ: the source is " +
              Frames(source > record ? source - record : record - source) +
              (source > record ? " longer" : " shorter"),
          source - record);
    }
    // Reached even when the source side has a finding, since the record side is still good for
    // measuring gaps.
    Continuity(event, day, record);
  }

  // A motion event's source measured by its speed (MotionPlay).
  void Motion(const EdlEvent& event, const EdlMotion& motion, int64_t source,
              int64_t record) {
    // Both modes share one rate, and the non-drop format exists at every rate.
    const CK_Rate rate = formats_.Position(false).rate;
    const int64_t magnitude = source < 0 ? -source : source;
    if (MotionAgrees(record, magnitude, motion.fps, rate)) return;
    const MotionPlay play = Play(record, motion.fps, rate);
    Output expected;
    // One decimal place for the frames and five for the ratio below: 11424/240 is shown as 47.6
    // and 476/240 as x1.98333.
    expected.AppendDecimal(play.played, play.scale, 1);
    Output ratio;
    ratio.AppendDecimal(play.step, play.scale, 5);
    Add(event, "motion",
        "at the M2 speed of " + std::string(motion.speed) + " fps (x" +
            ratio.Take() + "), " + Frames(record) + " of record play " +
            expected.Take() + " source frames, but the source runs " +
            Frames(magnitude),
        magnitude - record);
  }

  // One event can cover several tracks, and each is measured by itself: an AA/V event may leave a
  // gap on A2 and none on V. The first event on a track has nothing before it and gives no
  // finding.
  void Continuity(const EdlEvent& event, int64_t day, int64_t record) {
    for (const std::string& track : TracksOf(event.track)) {
      const auto found = ends_.find(track);
      if (found != ends_.end()) {
        const TrackEnd& end = found->second;
        // Positive when the event starts after the track's last end, negative when it starts
        // before it. At 30 fps an end of 01:00:05:00 (frame 108150) and a record in of 01:00:05:10
        // (108160) make a gap of 10.
        const int64_t gap = ClockDifference(end.out, event.recordIn.frame, day);
        if (gap > 0) {
          Add(event, "gap",
              "a gap of " + Duration(gap, event.dropFrame) + " (" +
                  Frames(gap) + ") on the record side of " + track +
                  " after event " + std::string(end.event) + ", from " +
                  Label(end.out, formats_.Position(event.dropFrame)) + " to " +
                  std::string(event.recordIn.text),
              gap, track);
        } else if (gap < 0) {
          Add(event, "overlap",
              "overlaps event " + std::string(end.event) + " by " +
                  Duration(-gap, event.dropFrame) + " (" + Frames(-gap) +
                  ") on the record side of " + track + ": it starts at " +
                  std::string(event.recordIn.text) + ", event " +
                  std::string(end.event) + " ends at " +
                  Label(end.out, formats_.Position(event.dropFrame)),
              -gap, track);
        }
      }
      // The end is replaced even when this event finishes earlier than the one before, so the next
      // comparison is with the latest event in the list, not the furthest one in time. Built from
      // the clock length, it stays after record in across midnight.
      ends_[track] = TrackEnd{event.recordIn.frame + record, event.number};
    }
  }

  const Edl& edl_;
  const EdlFormats& formats_;
  std::vector<Finding> findings_;
  std::map<std::string, TrackEnd> ends_;
};

// With --json each finding is one object on a line of its own, and a last line holds the two
// counts. The exit code is kExitBadInput as soon as there is one finding, so a script can test the
// list without reading the output.
int RunCheck(const EdlInvocation& invocation, const Edl& edl,
             const EdlFormats& formats, Output& out) {
  const std::vector<Finding> findings = Checker(edl, formats).Run();
  const size_t events = EventCount(edl);
  for (const Finding& finding : findings) {
    if (invocation.json) {
      JsonObject object(out);
      object.Int("line", static_cast<int64_t>(finding.line + 1));
      // Members that do not apply are left out rather than written empty, here and for track and
      // frames.
      if (!finding.event.empty()) object.String("event", finding.event);
      object.String("kind", finding.kind);
      if (!finding.track.empty()) object.String("track", finding.track);
      if (finding.hasFrames) object.Int("frames", finding.frames);
      object.String("message", finding.message).End();
    } else {
      out.Append(Where(invocation, finding.line));
      if (!finding.event.empty()) {
        out.Append("event ");
        out.Append(finding.event);
        out.Append(": ");
      }
      out.Append(finding.message);
    }
    out.Line();
  }
  if (invocation.json) {
    JsonObject(out)
        .Int("events", static_cast<int64_t>(events))
        .Int("findings", static_cast<int64_t>(findings.size()))
        .End();
  } else if (findings.empty()) {
    out.Append(std::to_string(events));
    out.Append(events == 1 ? " event" : " events");
    out.Append(
        ": no duration that differs, no gap or overlap, no label the "
        "frame-count mode cannot have");
  } else {
    out.Append(std::to_string(findings.size()));
    out.Append(findings.size() == 1 ? " finding in " : " findings in ");
    out.Append(std::to_string(events));
    out.Append(events == 1 ? " event" : " events");
  }
  out.Line();
  return findings.empty() ? kExitOk : kExitBadInput;
}

// --- convert ---------------------------------------------------------------

// A replacement of bytes of a line: [at, at + length) of its text.
struct Edit {
  // Counted in bytes of the line as it was read, so edits of one line do not shift each other
  // whatever the lengths of their replacements.
  size_t at = 0;
  size_t length = 0;
  std::string text;
};

// Pads with zeros on the left and does not cut: 24 at width 3 is "024", 1200 stays "1200". The
// value must not be negative, as the zeros would go before its minus sign.
std::string Padded(Int128 value, size_t width) {
  Output digits;
  digits.AppendInt(value);
  std::string text = digits.Take();
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Run collects edits for each line and Text then applies them to the untouched original, so
// whatever is not a converted field comes out byte for byte. Run must succeed before Text or the
// counts are used. The list and both sets of formats are held by reference and must outlive the
// object.
class Converter {
 public:
  Converter(const Edl& edl, const EdlFormats& from, const EdlFormats& to,
            std::optional<bool> toNonDrop)
      : edl_(edl),
        from_(from),
        to_(to),
        toNonDrop_(toNonDrop),
        edits_(edl.lines.size()) {}

  // The target's mode for a section of the list in mode dropFrame: as
  // asked, else drop-frame where the target has it, unless the list chose
  // non-drop at a rate that has drop-frame.
  bool TargetDropFrame(bool dropFrame) const {
    // An explicit choice wins. RunConvert has by then refused drop-frame for a target without it.
    if (toNonDrop_) return !*toNonDrop_;
    if (!to_.hasDropFrame) return false;
    // A 25 fps list going to 29.97 becomes drop-frame, since it had no choice to make. A non-drop
    // list at 29.97 going to 59.94 stays non-drop, and a drop-frame one stays drop-frame.
    return dropFrame || !from_.hasDropFrame;
  }

  Status Run() {
    // Motions are handled before events because Follows reads the new speeds when it works out a
    // motion event's source length.
    speeds_.resize(edl_.motions.size());
    for (size_t i = 0; i < edl_.motions.size(); ++i) {
      const EdlMotion& motion = edl_.motions[i];
      int64_t entry = 0;
      // The entry timecode needs just its new label; the frame handed back is not used.
      Status status = Timecode(motion.line, motion.entry,
                               TargetDropFrame(motion.dropFrame), &entry);
      if (status.ok()) status = ScaleSpeed(motion, &speeds_[i]);
      if (!status.ok()) return status;
    }
    for (const EdlEvent& event : edl_.events) {
      const bool target = TargetDropFrame(event.dropFrame);
      int64_t sourceIn = 0;
      int64_t recordIn = 0;
      int64_t recordOut = 0;
      Status status = Timecode(event.line, event.sourceIn, target, &sourceIn);
      if (status.ok()) {
        status = Timecode(event.line, event.recordIn, target, &recordIn);
      }
      if (status.ok()) {
        status = Timecode(event.line, event.recordOut, target, &recordOut);
      }
      if (!status.ok()) return status;
      // An event as long on both sides stays so: its source out follows
      // the record duration at the new rate, where rounding each end on its
      // own could make the two a frame apart.
      // A motion event whose source agrees with its speed keeps agreeing:
      // its source runs what the new speed plays over the new record
      // duration (a freeze keeps its frames).
      int64_t span = 0;
      if (Follows(event, recordOut - recordIn, &span)) {
        // From 24 to 25 fps to the nearest frame, a source of 10 to 20 maps to 10 and 21, while a
        // record of 0 to 10 maps to 0 and 10. With a span of 10 the source out is written as 20,
        // and both sides stay 10 frames long.
        status = Write(event.line, event.sourceOut, target, sourceIn + span);
        if (status.ok()) ++followed_;
      } else {
        int64_t sourceOut = 0;
        status = Timecode(event.line, event.sourceOut, target, &sourceOut);
      }
      if (!status.ok()) return status;
      if (!event.transitionFrames.empty()) {
        status = TransitionFrames(event);
        if (!status.ok()) return status;
      }
    }
    for (const EdlMode& mode : edl_.modes) {
      // Each FCM line is decided by its own mode, the same rule its events went through, so the
      // labels after it match what it says.
      Replace(mode.line, mode.value, ModeText(TargetDropFrame(mode.dropFrame)));
    }
    return Status::Ok();
  }

  // The list with every edit made, and an FCM line where it had none.
  std::string Text() const {
    Output text;
    // A list with no FCM line does not say how its labels count, so one is added for the converted
    // labels. With no modes anyDropFrame is false, and the line states the mode the events were
    // written in.
    const bool insert = edl_.modes.empty();
    const size_t after = edl_.titleLine;  // kNone: before the first line
    const std::string fcm =
        "FCM: " + ModeText(TargetDropFrame(edl_.anyDropFrame));
    if (insert && after == kNone) {
      text.Append(fcm);
      text.Append(edl_.lines.empty() ? std::string_view("\n")
                                     : LineEnd(edl_.lines[0].end));
    }
    for (size_t i = 0; i < edl_.lines.size(); ++i) {
      const EdlLine& line = edl_.lines[i];
      // Sorted as a copy, which leaves the object unchanged. The sort is needed because Run adds a
      // line's source out after its record timecodes, though it stands before them in the text.
      std::vector<Edit> edits = edits_[i];
      std::sort(edits.begin(), edits.end(),
                [](const Edit& a, const Edit& b) { return a.at < b.at; });
      size_t at = 0;
      for (const Edit& edit : edits) {
        // Copies the text between the last edit and this one. Edits of a line must not overlap, or
        // the length given here would wrap below zero.
        text.Append(line.text.substr(at, edit.at - at));
        text.Append(edit.text);
        at = edit.at + edit.length;
      }
      text.Append(line.text.substr(at));
      if (insert && i == after) {
        // The title ends its line as it did; a last line without a whole
        // line end gets one, and the FCM line the rest.
        const std::string_view end = LineEnd(line.end);
        // A list that is just "TITLE: X" with no line end becomes the title, a line feed and the
        // FCM line with no end, so the last line still has none.
        const bool whole = end == line.end;
        text.Append(whole ? line.end : line.end == "\r" ? "\r\n" : "\n");
        text.Append(fcm);
        if (whole) text.Append(end);
      } else {
        text.Append(line.end);
      }
    }
    return text.Take();
  }

  size_t timecodes() const { return timecodes_; }
  size_t scaled() const { return scaled_; }
  size_t followed() const { return followed_; }

 private:
  // A whole line end like end: CRLF after CRLF, else a line feed.
  static std::string_view LineEnd(std::string_view end) {
    return end == "\r\n" ? std::string_view("\r\n") : std::string_view("\n");
  }

  static std::string ModeText(bool dropFrame) {
    return dropFrame ? "DROP FRAME" : "NON-DROP FRAME";
  }

  // The field must be a view into this very line of the list: its offset is the distance between
  // the two pointers, which means nothing for a copied string.
  void Replace(size_t line, std::string_view field, std::string text) {
    const auto at =
        static_cast<size_t>(field.data() - edl_.lines[line].text.data());
    edits_[line].push_back(Edit{at, field.size(), std::move(text)});
  }

  // The frame of the new rate that frame's start falls in, rounded as asked.
  Status Map(int64_t frame, int64_t* out) const {
    // Frames are mapped as counts, so the non-drop formats serve for either mode; the mode matters
    // again when Write makes the label.
    const Format& to = to_.Position(false);
    int32_t rc = CK_FrameToFrame(&from_.Position(false).rate, frame, &to.rate,
                                 to.rounding, out);
    // Folds the library's timestamp range error into the general out-of-range code, so callers get
    // one error for a frame that does not fit.
    if (rc == CK_ErrTimestampRange) rc = CK_ErrOutOfRange;
    return rc == CK_ErrNone ? Status::Ok() : Status::FromCode(rc);
  }

  // Whether the event's source out follows its record duration, record at
  // the new rate: a cut as long on both sides, or a motion event whose
  // source agrees with its speed. *span is then the signed source length.
  bool Follows(const EdlEvent& event, int64_t record, int64_t* span) const {
    // The agreement is judged at the old rate, from the original frames. Judging it after the
    // mapping would let rounding create or hide a difference.
    const int64_t day = from_.Position(event.dropFrame).labels.framesPerDay;
    const int64_t source =
        ClockDifference(event.sourceIn.frame, event.sourceOut.frame, day);
    const int64_t length =
        ClockDifference(event.recordIn.frame, event.recordOut.frame, day);
    if (event.motion == kNone) {
      *span = record;
      // The span is set even when this is false; the caller uses it only after true.
      return source == length;
    }
    const EdlMotion& motion = edl_.motions[event.motion];
    const int64_t magnitude = source < 0 ? -source : source;
    if (length < 0 || !MotionAgrees(length, magnitude, motion.fps,
                                    from_.Position(false).rate)) {
      return false;
    }
    int64_t frames = magnitude;  // a freeze holds its frames
    if (motion.fps.num != 0) {
      const MotionPlay play =
          Play(record, speeds_[event.motion], to_.Position(false).rate);
      // Adding half the scale before dividing rounds to the nearest frame. At a new speed of 49.6
      // in a 25 fps list, 25 record frames give played 12400 and scale 250, so (24800 + 250) / 500
      // is 50 source frames.
      frames = static_cast<int64_t>((2 * play.played + play.scale) /
                                    (2 * play.scale));
    }
    *span = source < 0 ? -frames : frames;
    return true;
  }

  // The timecode at the new rate: its frame there in *frame, its label in
  // place of the old.
  Status Timecode(size_t line, const EdlTimecode& timecode, bool dropFrame,
                  int64_t* frame) {
    Status status = Map(timecode.frame, frame);
    if (!status.ok()) return status;
    return Write(line, timecode, dropFrame, *frame);
  }

  Status Write(size_t line, const EdlTimecode& timecode, bool dropFrame,
               int64_t frame) {
    char text[kShownMax];
    size_t length = 0;
    Status status =
        ShowTimecodeFrame(frame, to_.Position(dropFrame), text, &length);
    if (!status.ok()) return status;
    Replace(line, timecode.text, std::string(text, length));
    // Counts labels written, which is four for an event line and one for a motion line.
    ++timecodes_;
    return Status::Ok();
  }

  // A transition's length, frames at the list's rate, at the target's.
  Status TransitionFrames(const EdlEvent& event) {
    uint64_t frames = 0;
    ReadUnsigned(event.transitionFrames, UINT32_MAX, &frames);
    int64_t target = 0;
    Status status = Map(static_cast<int64_t>(frames), &target);
    if (!status.ok()) return status;
    // Keeps the width of the field so the columns after it stay in place: 030 at 30 fps becomes
    // 024 at 24.
    Replace(event.line, event.transitionFrames,
            Padded(target, event.transitionFrames.size()));
    ++scaled_;
    return Status::Ok();
  }

  // A speed, frames a second of the list's rate, in frames a second of the
  // target's, to the decimals written (halves away from zero).
  Status ScaleSpeed(const EdlMotion& motion, Speed* fps) {
    const std::string_view written = motion.speed;
    const size_t point = written.find('.');
    const size_t decimals =
        point == std::string_view::npos ? 0 : written.size() - point - 1;
    const bool sign = written[0] == '-' || written[0] == '+';
    // Counts the digits before the point without the sign, so "-025.0" has 3 and its new value is
    // padded to 3 again.
    const size_t whole =
        (point == std::string_view::npos ? written.size() : point) -
        (sign ? 1 : 0);
    const CK_Rate from = from_.Position(false).rate;
    const CK_Rate to = to_.Position(false).rate;
    Int128 power = 1;
    for (size_t i = 0; i < decimals; ++i) power *= 10;
    // The speed is multiplied by the new rate over the old one, in units of the last written
    // decimal. For 047.6 from 24 to 25 fps, num is 119000 and den 240; that is 495.8, rounded to
    // 496 and written as 049.6.
    const Int128 num = motion.fps.num * power * to.num * from.den;
    const Int128 den = motion.fps.den * to.den * from.num;
    const Int128 magnitude = ((num < 0 ? -num : num) * 2 + den) / (2 * den);
    std::string text = num < 0 ? "-" : (written[0] == '+' ? "+" : "");
    text += Padded(magnitude / power, whole);
    if (decimals > 0) text += "." + Padded(magnitude % power, decimals);
    Replace(motion.line, written, text);
    ++scaled_;
    // The rounded speed is handed back, not the exact one, so the source length worked out in
    // Follows agrees with what the M2 line now says.
    const Int128 value = num < 0 ? -magnitude : magnitude;
    *fps = Speed{value, power};
    return Status::Ok();
  }

  const Edl& edl_;
  const EdlFormats& from_;
  const EdlFormats& to_;
  std::optional<bool> toNonDrop_;
  // One list of edits for each line, indexed like Edl::lines.
  std::vector<std::vector<Edit>> edits_;
  std::vector<Speed> speeds_;  // each motion's speed at the new rate
  size_t timecodes_ = 0;
  // Transition lengths and M2 speeds together.
  size_t scaled_ = 0;
  size_t followed_ = 0;
};

const char* RoundingText(Rounding rounding) {
  switch (rounding) {
    case Rounding::kDown:
      return "down to the frame it falls in";
    case Rounding::kUp:
      return "up to the next frame";
    case Rounding::kNearest:
    case Rounding::kFormat:
    // A list's --round takes down, nearest and up alone.
    case Rounding::kAwayFromZero:
    case Rounding::kTowardZero:
    case Rounding::kAsWritten:
      break;
  }
  return "to the nearest frame";
}

const char* RoundingName(Rounding rounding) {
  switch (rounding) {
    case Rounding::kDown:
      return "down";
    case Rounding::kUp:
      return "up";
    case Rounding::kNearest:
    case Rounding::kFormat:
    case Rounding::kAwayFromZero:
    case Rounding::kTowardZero:
    case Rounding::kAsWritten:
      break;
  }
  return "nearest";
}

std::string ModeName(bool dropFrame) {
  return dropFrame ? "drop-frame" : "non-drop";
}

// A JsonObject writes straight into its Output, so each nested object is built in a buffer of its
// own and added whole.
void AppendSide(JsonObject& object, std::string_view name, const CK_Rate& rate,
                bool dropFrame) {
  Output rateJson;
  JsonObject(rateJson).Int("num", rate.num).Int("den", rate.den).End();
  Output side;
  JsonObject(side)
      .Json("rate", rateJson.Take())
      .String("mode", ModeName(dropFrame))
      .End();
  object.Json(name, side.Take());
}

// Needs toRate to be set. Nothing reaches out until every field has been converted, so a failure
// leaves no partial list behind.
int RunConvert(const EdlInvocation& invocation, const Edl& edl,
               const EdlFormats& from, Output& out, Output& err) {
  const Rounding rounding = invocation.rounding == Rounding::kFormat
                                ? Rounding::kNearest
                                : invocation.rounding;
  EdlFormats to;
  Status status = MakeEdlFormats(invocation.toRate->exact, rounding, &to);
  // toNonDrop set to false is a request for drop-frame. It is refused here, before the Converter,
  // which takes the request as it stands.
  if (status.ok() && invocation.toNonDrop && !*invocation.toNonDrop &&
      !to.hasDropFrame) {
    status = NoDropFrameError(invocation.toRate->exact, "--to-df");
  }
  if (!status.ok()) {
    Message("target: " + status.message, err);
    return kExitUsage;
  }
  Converter converter(edl, from, to, invocation.toNonDrop);
  status = converter.Run();
  if (!status.ok()) {
    Message("target: " + status.message, err);
    return kExitBadInput;
  }
  const std::string list = converter.Text();
  const bool fromDf = edl.anyDropFrame;
  // One mode stands for the whole list in the report, even if its FCM lines differ: drop-frame if
  // any of them says so.
  const bool toDf = converter.TargetDropFrame(fromDf);
  const CK_Rate fromRate = from.Position(false).rate;
  const CK_Rate toRate = to.Position(false).rate;
  if (invocation.json) {
    JsonObject object(out);
    AppendSide(object, "from", fromRate, fromDf);
    AppendSide(object, "to", toRate, toDf);
    object.String("rounding", RoundingName(rounding))
        .Int("timecodes", static_cast<int64_t>(converter.timecodes()))
        .Int("scaled", static_cast<int64_t>(converter.scaled()))
        .String("list", list)
        .End();
    out.Line();
  } else {
    // No line end is added, so the output is the list itself, including a last line without one.
    out.Append(list);
  }
  // Goes to err in both output forms, so the defaults used for rate and rounding are stated
  // without touching the list.
  std::string statement =
      "converted " + std::to_string(converter.timecodes()) +
      " timecodes from " + RateName(fromRate) + " " + ModeName(fromDf) +
      (invocation.rate    ? ""
       : edl.anyDropFrame ? " (no -r: 29.97, as an FCM line says DROP FRAME)"
                          : " (no -r: 30)") +
      " to " + RateName(toRate) + " " + ModeName(toDf) + ", each " +
      RoundingText(rounding) + " (--round down, nearest or up)";
  if (converter.followed() != 0) {
    statement +=
        "; a source out follows its record duration where the two sides "
        "agreed (as long, or as the M2 speed plays)";
  }
  if (converter.scaled() != 0) {
    statement +=
        "; transition lengths and M2 speeds scaled to the new rate, to the "
        "nearest frame and the speed's last decimal";
  }
  Message(statement, err);
  return kExitOk;
}

// --- total -----------------------------------------------------------------

struct ReelTotal {
  // One row for each reel, in the order the reels first appear in the list.
  std::string reel;
  int64_t frames = 0;
  size_t events = 0;
  // The number of its last event (read through the iterator of
  // RunTotal's search, which cppcheck does not follow).
  // cppcheck-suppress unusedStructMember
  std::string_view last;
};

// The total is the span from the earliest record in to the latest record out, gaps included. The
// reel figures are sums of record lengths line by line, so they need not add up to it: overlapping
// lines count in each reel, and gaps in none.
int RunTotal(const EdlInvocation& invocation, const Edl& edl,
             const EdlFormats& formats, Output& out) {
  const std::vector<bool> read = ReadEvents(edl);
  std::vector<ReelTotal> reels;
  bool any = false;
  int64_t origin = 0;
  int64_t first = 0;
  int64_t last = 0;
  bool dropFrame = false;
  for (size_t i = 0; i < edl.events.size(); ++i) {
    if (!read[i]) continue;
    const EdlEvent& event = edl.events[i];
    const int64_t day = formats.Position(event.dropFrame).labels.framesPerDay;
    // An event whose record out comes before its record in adds nothing, where a negative length
    // would take frames away from its reel.
    const int64_t record = std::max<int64_t>(
        0, ClockDifference(event.recordIn.frame, event.recordOut.frame, day));
    if (!any) {
      any = true;
      origin = event.recordIn.frame;
      dropFrame = event.dropFrame;
    }
    // Starts are measured from the first event on the clock, so the list may cross midnight: with
    // an origin of 23:59:50:00 at 30 fps, an event at 00:00:10:00 starts at 600. An event earlier
    // than the origin gives a negative start, which first picks up.
    const int64_t start = ClockDifference(origin, event.recordIn.frame, day);
    first = std::min(first, start);
    last = std::max(last, start + record);
    auto reel = std::find_if(
        reels.begin(), reels.end(),
        [&event](const ReelTotal& total) { return total.reel == event.reel; });
    if (reel == reels.end()) {
      reels.push_back(ReelTotal{std::string(event.reel), 0, 0, {}});
      reel = reels.end() - 1;
    }
    reel->frames += record;
    // Successive lines of this reel with one event number count once, as in a dissolve between two
    // parts of the same reel. The test for no events yet lets the first line count whatever its
    // number.
    if (reel->events == 0 || reel->last != event.number) ++reel->events;
    reel->last = event.number;
  }
  // All totals are labelled in the mode of the first event, even if the list changes mode later.
  const Format& duration = formats.Duration(dropFrame);
  const Format& position = formats.Position(dropFrame);
  const int64_t length = last - first;
  const std::string text = Label(length, duration);
  const std::string from = Label(origin + first, position);
  const std::string to = Label(origin + last, position);
  const size_t events = EventCount(edl);
  if (invocation.json) {
    Time time;  // length is a difference of two frames of a list: no INT64_MIN
    static_cast<void>(FrameStart(length, position.rate, &time));
    JsonObject object(out);
    object.String("text", text)
        .Int("frames", length)
        .TimeMembers(time)
        .String("recordIn", from)
        .String("recordOut", to)
        .Int("events", static_cast<int64_t>(events));
    if (invocation.byReel) {
      Output list;
      list.Append('[');
      for (size_t i = 0; i < reels.size(); ++i) {
        if (i != 0) list.Append(',');
        JsonObject(list)
            .String("reel", reels[i].reel)
            .String("text", Label(reels[i].frames, duration))
            .Int("frames", reels[i].frames)
            .Int("events", static_cast<int64_t>(reels[i].events))
            .End();
      }
      list.Append(']');
      object.Json("reels", list.Take());
    }
    object.End();
    out.Line();
    return kExitOk;
  }
  if (!invocation.byReel) {
    out.Append(text);
    out.Line();
    return kExitOk;
  }
  // The least width fits the word of the last row; longer reel names widen the column, and two
  // blanks follow it.
  size_t width = 5;  // "total"
  for (const ReelTotal& reel : reels) width = std::max(width, reel.reel.size());
  const auto row = [&out, width](std::string_view name, const std::string& time,
                                 const std::string& rest) {
    out.Append(name);
    for (size_t i = name.size(); i < width + 2; ++i) out.Append(' ');
    out.Append(time);
    out.Append("  ");
    out.Append(rest);
    out.Line();
  };
  for (const ReelTotal& reel : reels) {
    row(reel.reel, Label(reel.frames, duration),
        std::to_string(reel.events) +
            (reel.events == 1 ? " event" : " events"));
  }
  row("total", text,
      std::to_string(events) + (events == 1 ? " event, " : " events, ") + from +
          " to " + to);
  return kExitOk;
}

}  // namespace

int RunEdl(const EdlInvocation& invocation, Output& out, Output& err) {
  std::string bytes;
  if (!ReadList(invocation.file, &bytes, err)) return kExitUsage;
  // Moved, so that a list of up to 64 MiB is not held twice.
  return RunEdlText(invocation, std::move(bytes), out, err);
}

// The order matters: the lines are parsed first, as the default rate depends on the FCM lines; the
// formats need the rate, and the timecodes need the formats.
int RunEdlText(const EdlInvocation& invocation, std::string bytes, Output& out,
               Output& err) {
  Edl edl;
  ParseEdl(std::move(bytes), &edl);
  EdlFormats formats;
  // Without --round a conversion goes to the nearest frame; the same choice is made in RunConvert
  // for the target's formats.
  const Rounding rounding =
      invocation.action == "convert" && invocation.rounding == Rounding::kFormat
          ? Rounding::kNearest
          : invocation.rounding;
  Status status = MakeEdlFormats(ListRate(invocation, edl), rounding, &formats);
  for (const EdlMode& mode : edl.modes) {
    // Testing the status as well stops at the first offending FCM line, so that is the line the
    // message names.
    if (status.ok() && mode.dropFrame && !formats.hasDropFrame) {
      status = Status::Error(
          CK_ErrNoDropFrame,
          Where(invocation, mode.line) + "FCM: DROP FRAME, but " +
              RateName(formats.Position(false).rate) +
              " has no drop-frame (it exists only at the NTSC rates, n x "
              "30000/1001 fps): give the list's rate, -r 29.97 or -r 59.94");
    }
  }
  if (status.ok()) status = ReadEdlTimecodes(formats, &edl);
  if (!status.ok()) {
    Message(status.message, err);
    return kExitUsage;
  }
  // Parsing and reading the timecodes each add their own problems, so the two runs are merged by
  // line here. Their event indexes point into events, which is not reordered, and stay valid.
  std::stable_sort(
      edl.problems.begin(), edl.problems.end(),
      [](const EdlProblem& a, const EdlProblem& b) { return a.line < b.line; });
  int code = kExitOk;
  if (invocation.action == "check") {
    // A check goes on despite problems, since it reports them as findings among the others.
    code = RunCheck(invocation, edl, formats, out);
  } else if (!edl.problems.empty()) {
    // A list with a line it cannot read is neither converted nor added up.
    for (const EdlProblem& problem : edl.problems) {
      std::string text = Where(invocation, problem.line);
      if (problem.event != kNone) {
        text += "event " + std::string(edl.events[problem.event].number) + ": ";
      }
      Message(text + problem.message, err);
    }
    code = kExitBadInput;
  } else if (invocation.action == "convert") {
    code = RunConvert(invocation, edl, formats, out, err);
  } else {
    code = RunTotal(invocation, edl, formats, out);
  }
  // The result is flushed before the messages, and a failed write replaces the command's own exit
  // code, so a cut-off list is not taken for a good one.
  const bool written = out.Flush();
  if (!written) ReportWriteError(out, err);
  err.Flush();
  return written ? code : kExitOutput;
}

}  // namespace cktime
