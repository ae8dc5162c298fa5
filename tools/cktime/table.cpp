// The table subcommand: frames around a point, one row each, with the
// labels drop-frame timecode skips listed between the rows they fall
// between. The label column is aligned on the right, so negative labels
// line up with the others.
#include <string>
#include <vector>

#include "commands.h"
#include "show.h"
#include "time_item.h"

namespace cktime {
namespace {

constexpr size_t kFrameWidth = 10;

// A label as a signed count of labels from 00:00:00:00, in label order
// (skipped labels counted): what tells the skipped labels between rows.
struct LabelIndex {
  int64_t index = 0;
  bool valid = false;
};

LabelIndex IndexOf(const Time& time, const Format& format) {
  int64_t frame = 0;
  CK_TimecodeLabel label{};
  if (!LabelFrame(time, format, &frame).ok() ||
      CK_TimecodeFrameToLabel(&format.labels, frame, &label) != CK_ErrNone) {
    return LabelIndex{};
  }
  const int64_t fps = format.labels.fps;
  const int64_t index =
      ((label.hours * 60 + label.minutes) * 60 + label.seconds) * fps +
      label.frames;
  return LabelIndex{label.negative != 0 ? -index : index, true};
}

void AppendDigits(int64_t n, size_t width, std::string* out) {
  const std::string digits = std::to_string(n);
  for (size_t i = digits.size(); i < width; ++i) *out += '0';
  *out += digits;
}

// The text of a skipped label (which the library never prints), in the
// shape of the format's labels.
std::string SkippedText(int64_t index, const Format& format) {
  const int64_t fps = format.labels.fps;
  const int64_t magnitude = index < 0 ? -index : index;
  const int64_t seconds = magnitude / fps;
  const bool allSemicolons =
      (format.labels.flags & CK_Timecode_AllSemicolons) != 0;
  const char sep = allSemicolons ? ';' : ':';
  std::string text = index < 0 ? "-" : "";
  AppendDigits(seconds / 3600, format.oneDigitHours ? 1 : 2, &text);
  text += sep;
  AppendDigits(seconds / 60 % 60, 2, &text);
  text += sep;
  AppendDigits(seconds % 60, 2, &text);
  text += ';';
  AppendDigits(magnitude % fps, format.labels.frameDigits, &text);
  return text;
}

struct Row {
  int64_t frame = 0;  // unused for a skipped label
  Time time;
  std::string text;
  bool skipped = false;
  bool here = false;
};

void WriteRow(const Row& row, size_t labelWidth, bool json, Output& out) {
  if (json) {
    JsonObject object(out);
    if (row.skipped) {
      object.String("text", row.text).True("skipped").End();
      return;
    }
    object.Int("frame", row.frame)
        .String("text", row.text)
        .TimeMembers(row.time);
    if (row.here) object.True("at");
    object.End();
    return;
  }
  Output frame;
  if (row.skipped) {
    frame.Append('-');
  } else {
    frame.AppendInt(row.frame);
  }
  const std::string number = frame.Take();
  for (size_t i = number.size(); i < kFrameWidth; ++i) out.Append(' ');
  out.Append(number);
  out.Append("  ");
  for (size_t i = row.text.size(); i < labelWidth; ++i) out.Append(' ');
  out.Append(row.text);
  out.Append("  ");
  if (row.skipped) {
    out.Append("(skipped)");
    return;
  }
  out.AppendSeconds(row.time);
  if (row.here) out.Append("  <");
}

// The rows around point: every frame, and the skipped labels between.
Status BuildRows(const Time& point, const Format& format, int64_t count,
                 std::vector<Row>* rows) {
  int64_t center = 0;
  Status status = FrameNumber(point, format, &center);
  if (!status.ok()) return status;
  const bool markSkipped =
      format.dropFrame && format.display == Display::kTimecode;
  LabelIndex previous;
  for (int64_t k = -count; k <= count; ++k) {
    int64_t frame = 0;
    if (__builtin_add_overflow(center, k, &frame)) {
      return Status::FromCode(CK_ErrOutOfRange);
    }
    Row row;
    row.frame = frame;
    status = FrameStart(frame, format.rate, &row.time);
    if (!status.ok()) return status;
    row.here = k == 0;
    ShownTime shown;
    status = ShowTime(row.time, format, &shown);
    if (!status.ok()) return status;
    row.text = std::string(shown.view());
    if (markSkipped) {
      const LabelIndex label = IndexOf(row.time, format);
      const int64_t gap = label.index - previous.index;
      if (previous.valid && label.valid && gap > 1 &&
          gap <= int64_t{format.labels.dropLabels} + 1) {
        for (int64_t i = previous.index + 1; i < label.index; ++i) {
          Row skipped;
          skipped.text = SkippedText(i, format);
          skipped.skipped = true;
          rows->push_back(skipped);
        }
      }
      previous = label;
    }
    rows->push_back(row);
  }
  return Status::Ok();
}

ItemHandler TableHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json, count = invocation.count](
             std::string_view item, Output& out) {
    Time point;
    Status status = ReadItem(item, format, Role::kAsFormat, &point);
    if (!status.ok()) return status;
    // Build the rows first, so an error leaves no partial table behind.
    std::vector<Row> rows;
    status = BuildRows(point, format, count, &rows);
    if (!status.ok()) return status;
    size_t labelWidth = 0;
    for (const Row& row : rows) {
      if (row.text.size() > labelWidth) labelWidth = row.text.size();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      if (i != 0) out.Append('\n');
      WriteRow(rows[i], labelWidth, json, out);
    }
    return status;
  };
}

}  // namespace

int RunTable(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, invocation.items, TableHandler, out, err);
}

}  // namespace cktime
