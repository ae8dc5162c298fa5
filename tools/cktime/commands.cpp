// The format, parse, convert and calc subcommands: read an item, compute,
// write one line; and the run they share.
#include "commands.h"

#include <memory>
#include <optional>

#include "calc.h"
#include "label_converter.h"
#include "show.h"
#include "text.h"
#include "time_item.h"

namespace cktime {
namespace {

// Runs the subcommands that turn one item into one result. Each run function first resolves its
// formats and run options, and a failure there ends the run with kExitUsage before any item is
// handled. It then builds a handler, a closure over the resolved format, and passes it to RunItems
// with the items. A handler reads the item into an exact Time and, except in parse, hands that to
// WriteShown. Handlers hold formats by reference, so the run functions keep the formats as locals
// until RunItems has returned.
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

// The "format" member is built once, when the handler is made, and reused for every item. The
// closure copies what it needs from invocation but refers to format, which must outlive it.
ItemHandler FormatHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json,
          formatJson = FormatMember(format, invocation.style)](
             std::string_view item, Output& out) {
    Time time;
    Status status = ReadItem(item, format, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, format, json, formatJson, out);
  };
}

ItemHandler ParseHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json,
          formatJson = FormatMember(format, invocation.style)](
             std::string_view item, Output& out) {
    Time time;
    Status status = ReadItem(item, format, Role::kAsFormat, &time);
    if (!status.ok()) return status;
    int64_t frame = 0;
    // The frame number is worked out before anything is appended, so a time that has none leaves
    // out as it was.
    status = FrameNumber(time, format, &frame);
    if (!status.ok()) return status;
    if (json) {
      JsonObject object(out);
      object.String("input", item).TimeMembers(time);
      status = TicksMembers(time, format, object);
      if (!status.ok()) return status;
      object.Int("frame", frame);
      EndJsonResult(object, formatJson);
      return status;
    }
    out.AppendRatio(time);
    out.Append(' ');
    out.AppendSeconds(time);
    out.Append(' ');
    out.AppendInt(frame);
    out.Append('f');
    return status;
  };
}

// Builds the closure for one item. It copies labels, because the reference leads to a local of
// ConvertRoutesFor that is gone by the time items are run; from and to stay references.
ItemHandler ConvertHandler(const Format& from, const Format& to,
                           const OutputStyle& style,
                           const std::optional<LabelConverter>& labels) {
  std::string formatJson;
  // Convert has two formats to describe, so its "format" member is an object holding "from" and
  // "to" rather than the single description FormatMember gives.
  if (style.json && style.verbose) {
    Output json;
    JsonObject(json)
        .Json("from", DescribeJson(from))
        .Json("to", DescribeJson(to))
        .End();
    formatJson = json.Take();
  }
  return [&from, &to, json = style.json, formatJson, labels](
             std::string_view item, Output& out) {
    // The direct route is tried first. When Convert returns false, the item goes through the
    // general route below, which also supplies the error message. That route appends to the same
    // out, so a refused item must not have left text there.
    if (labels && labels->Convert(item, out)) return Status::Ok();
    Time time;
    Status status = ReadItem(item, from, Role::kAsFormat, &time);
    // The prefix tells which side failed: reading under from gives "source: ", showing under to
    // gives "target: ".
    if (!status.ok()) return status.Prefixed("source: ");
    Status shown = WriteShown(item, time, to, json, formatJson, out);
    return shown.ok() ? shown : shown.Prefixed("target: ");
  };
}

ItemHandler CalcHandler(const Format& format, const Invocation& invocation) {
  return [&format, json = invocation.style.json,
          formatJson = FormatMember(format, invocation.style)](
             std::string_view item, Output& out) {
    Time time;
    Status status = EvaluateSum(item, format, &time);
    if (!status.ok()) return status;
    return WriteShown(item, time, format, json, formatJson, out);
  };
}

// calc's words as the one expression they make.
std::vector<std::string> JoinWords(const std::vector<std::string>& words) {
  // No words must stay no items, since that is what makes the run read standard input. Joining
  // them into one empty string would give a single empty item instead.
  if (words.empty()) return words;
  std::string expression;
  for (const std::string& word : words) {
    if (!expression.empty()) expression += ' ';
    expression += word;
  }
  // The words 1s, + and 2s become the one item "1s + 2s", so a sum typed without shell quotes
  // gives one result rather than three.
  return {expression};
}

}  // namespace

ConvertRoutes ConvertRoutesFor(const Format& from, const Format& to,
                               const OutputStyle& style) {
  // Plain results of labels go frame to frame; JSON results show the
  // exact time, so they take the general route.
  const std::optional<LabelConverter> labels =
      style.json ? std::nullopt : LabelConverter::For(from, to);
  ConvertRoutes routes;
  routes.item = ConvertHandler(from, to, style, labels);
  if (labels) {
    // Copies of the lambda share this one LabelBlock, which lives until the last copy is
    // destroyed. Without a converter routes.block stays empty and only the item route is
    // available.
    auto block = std::make_shared<LabelBlock>(*labels);
    routes.block = [block](const std::string_view* items, size_t count,
                           std::string_view* results) {
      block->Convert(items, count, results);
    };
  }
  return routes;
}

bool ResolveOrReport(const FormatOptions& options, Rounding rounding,
                     const char* side, Format* format, Output& err) {
  Status status = Resolve(options, rounding, format);
  if (!status.ok()) Usage(side + status.message, err);
  return status.ok();
}

// Copies the settings first and then completes the CSV part in options, leaving invocation as it
// was given. It stops at the first conflict, so one message is written for each failed call.
bool MakeRunOptions(const Invocation& invocation, RunOptions* options,
                    Output& err) {
  options->json = invocation.style.json;
  options->lineBuffered = invocation.lineBuffered;
  options->subcommand = invocation.subcommand;
  options->csv = invocation.csv;
  if (!invocation.column) {
    if (invocation.csv.header || invocation.csv.append) {
      Usage("--header and --append need --column", err);
      return false;
    }
    return true;
  }
  CsvOptions& csv = options->csv;
  csv.enabled = true;
  uint64_t column = 0;
  // Text that reads as a number is taken as a position even with --header, so a column whose name
  // is "3" can't be chosen by that name. Any other text is kept as columnName, with column left at
  // 0 until the header is searched.
  if (ReadUnsigned(*invocation.column, 1000000, &column)) {
    if (column == 0) {
      Usage("--column counts from 1", err);
      return false;
    }
    csv.column = static_cast<size_t>(column);
  } else if (!csv.header) {
    Usage("--column " + Quote(*invocation.column) +
              " names a column: it needs --header",
          err);
    return false;
  } else {
    csv.columnName = *invocation.column;
  }
  if (!invocation.items.empty()) {
    Usage("--column reads standard input: give no items", err);
    return false;
  }
  return true;
}

// The time is turned into text before anything is appended, so a time that the format can't show
// fails with out untouched. Plain output ends there; JSON goes on with the input, the exact time,
// any ticks and the text, in that order.
Status WriteShown(std::string_view item, const Time& time, const Format& format,
                  bool json, const std::string& formatJson, Output& out) {
  ShownTime shown;
  Status status = ShowTime(time, format, &shown);
  if (!status.ok()) return status;
  if (!json) {
    out.Append(shown.view());
    return Status::Ok();
  }
  JsonObject object(out);
  object.String("input", item).TimeMembers(time);
  status = TicksMembers(time, format, object);
  if (!status.ok()) return status;
  object.String("text", shown.view());
  EndJsonResult(object, formatJson);
  return Status::Ok();
}

Status TicksMembers(const Time& time, const Format& format,
                    JsonObject& object) {
  // A timebase asked for in the format takes precedence over the one the item was read with. If
  // the time can't be given in it, the status is returned and no ticks members are added.
  if (format.writeTicks) {
    int64_t ticks = 0;
    Status status = TicksOf(time, format, &ticks);
    if (status.ok()) object.Ticks(ticks, *format.writeTicks);
    return status;
  }
  if (time.ticks) object.Ticks(time.ts.ticks, time.ts.base);
  return Status::Ok();
}

// An empty string stands for no member, and EndJsonResult tests for exactly that.
std::string FormatMember(const Format& format, const OutputStyle& style) {
  return style.json && style.verbose ? DescribeJson(format) : std::string();
}

void EndJsonResult(JsonObject& object, const std::string& formatJson) {
  if (!formatJson.empty()) object.Json("format", formatJson);
  object.End();
}

int RunWithFormat(const Invocation& invocation,
                  const std::vector<std::string>& items, HandlerFor handlerFor,
                  Output& out, Output& err) {
  Format format;
  RunOptions options;
  // The format must be resolved before handlerFor is called, because the handler may describe it
  // at once. The || stops at the first failure, so the user sees one message.
  if (!ResolveOrReport(invocation.format, invocation.rounding, "", &format,
                       err) ||
      !MakeRunOptions(invocation, &options, err)) {
    return kExitUsage;
  }
  // Under --json the description travels in each result instead, so nothing is written to err
  // here.
  if (invocation.style.verbose && !invocation.style.json) {
    Describe("", format, err);
  }
  return RunItems(items, handlerFor(format, invocation), options, out, err);
}

int RunFormat(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, invocation.items, FormatHandler, out, err);
}

int RunParse(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, invocation.items, ParseHandler, out, err);
}

// The joined expression is what RunItems receives, while MakeRunOptions still checks the original
// words in invocation.items.
int RunCalc(const Invocation& invocation, Output& out, Output& err) {
  return RunWithFormat(invocation, JoinWords(invocation.items), CalcHandler,
                       out, err);
}

int RunConvert(const Invocation& invocation, Output& out, Output& err) {
  Format from;
  Format to;
  RunOptions options;
  if (!ResolveOrReport(invocation.format, invocation.rounding,
                       "source: ", &from, err) ||
      !ResolveOrReport(Inherit(invocation.target, invocation.format),
                       invocation.rounding, "target: ", &to, err) ||
      !MakeRunOptions(invocation, &options, err)) {
    return kExitUsage;
  }
  // This must come before ConvertRoutesFor, which builds the label converter from these formats.
  // In the example, frame 107892 lasts 107892 x 1001/30000 = 3599.9964 s, or 89999.91 frames at 25
  // fps. The nearest is 90000, 01:00:00:00; rounding down would give 00:59:59:24.
  if (invocation.rounding == Rounding::kFormat) {
    // A frame of one rate becomes the nearest frame of the other unless
    // --round says otherwise: 01:00:00;00 at 29.97 drop-frame, 3599.9964
    // s, is 01:00:00:00 at 25 fps. Seconds and ticks stay as written.
    from.rounding = CK_FrameRound_Nearest;
    to.rounding = CK_FrameRound_Nearest;
  }
  if (invocation.style.verbose && !invocation.style.json) {
    Describe("from: ", from, err);
    Describe("to: ", to, err);
  }
  ConvertRoutes routes = ConvertRoutesFor(from, to, invocation.style);
  // An empty block means there is no block route, and the item handler has to do all the work.
  options.block = std::move(routes.block);
  return RunItems(invocation.items, routes.item, options, out, err);
}

}  // namespace cktime
