// The format, parse, convert and calc subcommands: read an item, compute,
// write one line; and the run they share.
#include "commands.h"

#include "calc.h"
#include "frames.h"
#include "show.h"
#include "time_item.h"

namespace cktime {
namespace {

void Usage(const std::string& message, Output& err) {
  err.Append("cktime: ");
  err.Append(message);
  err.Line();
}

// Written out at once, so that the description comes before any result.
void Describe(const char* side, const Format& format, Output& err) {
  err.Append("cktime: ");
  err.Append(side);
  err.Append(DescribeText(format));
  err.Line();
  err.Flush();
}

// Resolves a format; on failure writes why to err.
bool ResolveOrReport(const FormatOptions& options, Format* format,
                     Output& err) {
  const Status status = Resolve(options, format);
  if (!status.ok()) Usage(status.message, err);
  return status.ok();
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
  JsonObject object(out);
  object.String("input", item).TimeMembers(time).String("text", shown.view());
  EndJsonResult(object, formatJson, out);
  return Status::Ok();
}

ItemHandler FormatHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json,
          formatJson = FormatMember(format, invocation.style)](
             std::string_view item, Output& out) {
    CK_Time time{};
    Status status = ParseTimeItem(item, format, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, format, json, formatJson, out);
  };
}

ItemHandler ParseHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json,
          formatJson = FormatMember(format, invocation.style)](
             std::string_view item, Output& out) {
    CK_Time time{};
    Status status = ParseLabel(item, format, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    int64_t frame = 0;
    status = FrameNumber(time, format, &frame);
    if (!status.ok()) return status;
    if (json) {
      JsonObject object(out);
      object.String("input", item).TimeMembers(time).Int("frame", frame);
      EndJsonResult(object, formatJson, out);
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

ItemHandler ConvertHandler(const Format& from, const Format& to,
                           const OutputStyle& style) {
  std::string formatJson;
  if (style.json && style.verbose) {
    Output json;
    JsonObject(json)
        .Json("from", DescribeJson(from))
        .Json("to", DescribeJson(to))
        .End();
    formatJson = json.Take();
  }
  return [&from, &to, json = style.json, formatJson](std::string_view item,
                                                     Output& out) {
    CK_Time time{};
    Status status = ParseLabel(item, from, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, to, json, formatJson, out);
  };
}

ItemHandler CalcHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json,
          formatJson = FormatMember(format, invocation.style)](
             std::string_view item, Output& out) {
    CK_Time time{};
    Status status = EvaluateSum(item, format, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, format, json, formatJson, out);
  };
}

// calc's words as the one expression they make.
std::vector<std::string> JoinWords(const std::vector<std::string>& words) {
  if (words.empty()) return words;
  std::string expression;
  for (const std::string& word : words) {
    if (!expression.empty()) expression += ' ';
    expression += word;
  }
  return {expression};
}

}  // namespace

std::string FormatMember(const Format& format, const OutputStyle& style) {
  return style.json && style.verbose ? DescribeJson(format) : std::string();
}

void EndJsonResult(JsonObject& object, const std::string& formatJson,
                   Output& out) {
  if (!formatJson.empty()) object.Json("format", formatJson);
  object.End();
  out.Line();
}

int RunWithFormat(const Invocation& invocation,
                  const std::vector<std::string>& items, HandlerFor handlerFor,
                  Output& out, Output& err) {
  Format format;
  if (!ResolveOrReport(invocation.format, &format, err)) return kExitUsage;
  if (invocation.style.verbose && !invocation.style.json) {
    Describe("", format, err);
  }
  return RunItems(items, handlerFor(format, invocation), invocation.style.json,
                  out, err);
}

int RunFormat(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, invocation.items, FormatHandler, out, err);
}

int RunParse(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, invocation.items, ParseHandler, out, err);
}

int RunCalc(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, JoinWords(invocation.items), CalcHandler,
                       out, err);
}

int RunConvert(const Invocation& invocation, Output& out, Output& err) {
  Format from;
  if (!ResolveOrReport(invocation.format, &from, err)) return kExitUsage;
  Format to;
  if (!ResolveOrReport(Inherit(invocation.target, invocation.format), &to,
                       err)) {
    return kExitUsage;
  }
  if (invocation.style.verbose && !invocation.style.json) {
    Describe("from: ", from, err);
    Describe("to: ", to, err);
  }
  return RunItems(invocation.items, ConvertHandler(from, to, invocation.style),
                  invocation.style.json, out, err);
}

}  // namespace cktime
