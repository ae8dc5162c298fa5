// The table subcommand: frames around a point, one row each, with the
// labels drop-frame timecode skips listed between the rows they fall
// between.
#include "commands.h"
#include "frames.h"
#include "show.h"
#include "time_item.h"

namespace cktime {
namespace {

// The most labels drop-frame timecode skips at once (four at 59.94).
constexpr int64_t kMaxSkipped = 4;

// A drop-frame label as a signed count of labels from 0:00:00:00.
struct Label {
  int64_t index = 0;
  bool valid = false;
};

Label LabelOf(const CK_Time& time, const Format& format) {
  CK_TimeComponents c{};
  try {
    CK_TimeToComponents(&time, &format.info, format.type, format.rate, &c);
  } catch (long) {
    return Label{};
  }
  const int64_t fps = CK_GetTimeFormatInfoFrameMax(&format.info, format.rate);
  const int64_t index =
      ((int64_t{c.hours} * 60 + c.minutes) * 60 + c.seconds) * fps + c.frames;
  return Label{c.negative != 0 ? -index : index, true};
}

void AppendTwoDigits(int64_t n, Output& out) {
  if (n < 10) out.Append('0');
  out.AppendInt(n);
}

// The text of a label index, as the display prints drop-frame labels.
void AppendLabel(int64_t index, const Format& format, Output& out) {
  const int64_t fps = CK_GetTimeFormatInfoFrameMax(&format.info, format.rate);
  const int64_t magnitude = index < 0 ? -index : index;
  const int64_t seconds = magnitude / fps;
  if (index < 0) out.Append('-');
  if (format.twoDigitHours) {
    AppendTwoDigits(seconds / 3600, out);
  } else {
    out.AppendInt(seconds / 3600);
  }
  for (const int64_t field :
       {seconds / 60 % 60, seconds % 60, magnitude % fps}) {
    out.Append(';');
    AppendTwoDigits(field, out);
  }
}

void AppendPadded(int64_t number, Output& out) {
  Output digits;
  digits.AppendInt(number);
  const std::string text = digits.Take();
  for (size_t i = text.size(); i < 10; ++i) out.Append(' ');
  out.Append(text);
}

void WriteSkipped(int64_t index, const Format& format, bool json, Output& out) {
  if (json) {
    Output label;
    AppendLabel(index, format, label);
    JsonObject(out).String("text", label.Take()).True("skipped").End();
  } else {
    out.Append("         -  ");
    AppendLabel(index, format, out);
    out.Append("  (skipped)");
  }
  out.Line();
}

void WriteRow(int64_t frame, const CK_Time& time, const ShownTime& shown,
              bool here, bool json, Output& out) {
  if (json) {
    JsonObject object(out);
    object.Int("frame", frame).String("text", shown.view()).TimeMembers(time);
    if (here) object.True("at");
    object.End();
  } else {
    AppendPadded(frame, out);
    out.Append("  ");
    out.Append(shown.view());
    out.Append("  ");
    out.AppendSeconds(time);
    if (here) out.Append("  <");
  }
  out.Line();
}

ItemHandler TableHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json, count = invocation.count](
             std::string_view item, Output& out) {
    CK_Time point{};
    Status status = ParseTimeItem(item, format, Role::kAsFormat, &point);
    if (!status.ok()) return status;
    int64_t center = 0;
    status = FrameNumber(point, format, &center);
    if (!status.ok()) return status;

    // Build the rows first, so an error leaves no partial table behind.
    Output rows;
    Label previous;
    for (int64_t frame = center - count; frame <= center + count; ++frame) {
      CK_Time time{};
      status = TimeOfFrames(frame, format, &time);
      if (!status.ok()) return status;
      ShownTime shown;
      status = ShowTime(time, format, &shown);
      if (!status.ok()) return status;
      if (format.isDropFrame) {
        const Label label = LabelOf(time, format);
        const int64_t gap = label.index - previous.index;
        if (previous.valid && label.valid && gap > 1 &&
            gap <= kMaxSkipped + 1) {
          for (int64_t i = previous.index + 1; i < label.index; ++i) {
            WriteSkipped(i, format, json, rows);
          }
        }
        previous = label;
      }
      WriteRow(frame, time, shown, frame == center, json, rows);
    }
    out.AppendLines(rows.Take());
    return status;
  };
}

}  // namespace

int RunTable(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, invocation.items, TableHandler, out, err);
}

}  // namespace cktime
