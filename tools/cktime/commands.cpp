// The format, parse, convert and calc subcommands: read an item, compute,
// write one line.
#include "commands.h"

#include "calc.h"
#include "frames.h"
#include "show.h"
#include "time_item.h"

namespace cktime {
namespace {

// The JSON members every time result shares.
void AppendTimeMembers(const CK_Time& time, Output& out) {
  out.Append(",\"value\":");
  out.AppendInt(time.value);
  out.Append(",\"scale\":");
  out.AppendInt(time.scale);
  out.Append(",\"seconds\":");
  out.AppendSeconds(time);
}

void BeginJson(std::string_view item, Output& out) {
  out.Append("{\"input\":");
  out.AppendJsonString(item);
}

void EndJson(const std::string& formatJson, Output& out) {
  if (!formatJson.empty()) {
    out.Append(",\"format\":");
    out.Append(formatJson);
  }
  out.Append('}');
  out.Line();
}

// The text of a result: the line itself, or a JSON object with the time.
Status WriteShown(std::string_view item, const CK_Time& time,
                  const Format& format, bool json,
                  const std::string& formatJson, Output& out) {
  ShownTime shown;
  Status status = ShowTime(time, format, &shown);
  if (!status.ok()) return status;
  if (!json) {
    out.Append(shown.view());
    out.Line();
    return Status::Ok();
  }
  BeginJson(item, out);
  AppendTimeMembers(time, out);
  out.Append(",\"text\":");
  out.AppendJsonString(shown.view());
  EndJson(formatJson, out);
  return Status::Ok();
}

std::string FormatJsonOf(const Format& format, const OutputStyle& style) {
  return style.json && style.verbose ? DescribeJson(format) : std::string();
}

}  // namespace

ItemHandler FormatCommand(const Format& format, const OutputStyle& style) {
  return [&format, json = style.json, formatJson = FormatJsonOf(format, style)](
             std::string_view item, Output& out) {
    CK_Time time{};
    Status status = ParseTimeItem(item, format, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, format, json, formatJson, out);
  };
}

ItemHandler ParseCommand(const Format& format, const OutputStyle& style) {
  return [&format, json = style.json, formatJson = FormatJsonOf(format, style)](
             std::string_view item, Output& out) {
    CK_Time time{};
    Status status = ParseLabel(item, format, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    int64_t frame = 0;
    status = FrameNumber(time, format, &frame);
    if (!status.ok()) return status;
    if (json) {
      BeginJson(item, out);
      AppendTimeMembers(time, out);
      out.Append(",\"frame\":");
      out.AppendInt(frame);
      EndJson(formatJson, out);
      return status;
    }
    out.AppendRatio(time);
    out.Append(' ');
    out.AppendSeconds(time);
    out.Append(' ');
    out.AppendInt(frame);
    out.Append('f');
    out.Line();
    return status;
  };
}

ItemHandler ConvertCommand(const Format& from, const Format& to,
                           const OutputStyle& style) {
  std::string formatJson;
  if (style.json && style.verbose) {
    formatJson =
        "{\"from\":" + DescribeJson(from) + ",\"to\":" + DescribeJson(to) + "}";
  }
  return [&from, &to, json = style.json, formatJson](std::string_view item,
                                                     Output& out) {
    CK_Time time{};
    Status status = ParseLabel(item, from, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, to, json, formatJson, out);
  };
}

ItemHandler CalcCommand(const Format& format, const OutputStyle& style) {
  return [&format, json = style.json, formatJson = FormatJsonOf(format, style)](
             std::string_view item, Output& out) {
    CK_Time time{};
    Status status = EvaluateSum(item, format, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, format, json, formatJson, out);
  };
}

}  // namespace cktime
