// The item loop, its CSV fields and its error reporting.
#include "runner.h"

#include <unistd.h>

#include "codes.h"
#include "lines.h"
#include "text.h"

namespace cktime {
namespace {

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

class Reporter {
 public:
  Reporter(const RunOptions& options, Output& out, Output& err)
      : options_(options), out_(out), err_(err) {}

  // lineNumber 0: the item came from the command line. Reports on err;
  // the caller writes the result line.
  void Report(std::string_view item, size_t lineNumber, const Status& status) {
    failed_ = true;
    err_.Append("cktime: ");
    if (lineNumber != 0) {
      err_.Append("line ");
      err_.AppendInt(static_cast<int64_t>(lineNumber));
      err_.Append(": ");
    }
    err_.Append(Quote(item));
    err_.Append(": ");
    err_.Append(status.message);
    err_.Line();
  }

  // Reports, and writes the failed item's result line: nothing (sum), a
  // JSON error object, or an empty line.
  void Fail(std::string_view item, size_t lineNumber, const Status& status) {
    Report(item, lineNumber, status);
    if (options_.finish) return;
    if (options_.json) AppendJsonError(&item, lineNumber, status, out_);
    out_.Line();
  }

  void MarkFailed() { failed_ = true; }
  bool failed() const { return failed_; }

  // Writes out both streams and returns the run's ExitCode.
  int FlushAndExitCode() {
    const bool written = out_.Flush();
    err_.Flush();
    if (!written) return kExitOutput;
    return failed_ ? kExitBadInput : kExitOk;
  }

 private:
  const RunOptions& options_;
  bool failed_ = false;
  Output& out_;
  Output& err_;
};

// The loop over items: whole lines, or one field of each.
class ItemLoop {
 public:
  ItemLoop(const ItemHandler& handler, const RunOptions& options, Output& out,
           Output& err)
      : handler_(handler),
        options_(options),
        csv_(options.csv),
        out_(out),
        reporter_(options, out, err) {}

  Reporter& reporter() { return reporter_; }

  void Item(std::string_view item, size_t lineNumber) {
    // A handler writes only on success, so straight into out.
    const Status status = handler_(item, out_);
    if (!status.ok()) {
      reporter_.Fail(item, lineNumber, status);
    } else if (!options_.finish) {
      out_.Line();
    }
  }

  // A line, or with --column a record, that starts on input line
  // lineNumber; first: the first of the input. Returns false when the run
  // must stop (a header without the column).
  bool Line(std::string_view line, size_t lineNumber, bool first) {
    if (!csv_.enabled) {
      if (IsBlank(line)) {
        Blank(line);
      } else {
        Item(line, lineNumber);
      }
      return true;
    }
    if (first && csv_.header) return Header(line);
    if (IsBlank(line)) {
      if (!options_.json && !options_.finish) out_.Append(line);
      Blank(line);
      return true;
    }
    Field(line, lineNumber);
    return true;
  }

  // The first line failed before it was read (too long, a quote left
  // open). With --header naming the column, no column is found: returns
  // false, with the message in headerError().
  bool HeaderUnread() {
    if (!csv_.header || csv_.columnName.empty()) return true;
    headerError_ = "the header line could not be read, so it names no column " +
                   Quote(csv_.columnName);
    return false;
  }

  // The message for a header that lacks the column (empty when found).
  const std::string& headerError() const { return headerError_; }

 private:
  void Blank(std::string_view line) {
    if (options_.finish) return;
    if (options_.json) {
      JsonObject(out_).String("input", line).True("blank").End();
    }
    out_.Line();
  }

  bool Header(std::string_view line) {
    const std::vector<std::string_view> fields =
        SplitFields(line, csv_.delimiter);
    if (!csv_.columnName.empty()) {
      for (size_t i = 0; i < fields.size() && csv_.column == 0; ++i) {
        if (Trim(FieldValue(fields[i])) == csv_.columnName) csv_.column = i + 1;
      }
      if (csv_.column == 0) {
        headerError_ = "the header has no column " + Quote(csv_.columnName);
        return false;
      }
    }
    if (options_.json || options_.finish) return true;
    if (csv_.append) {
      const std::string name =
          (csv_.column <= fields.size()
               ? std::string(Trim(FieldValue(fields[csv_.column - 1])))
               : std::string()) +
          " (" + options_.subcommand + ")";
      AppendWithField(fields, fields.size(), name, csv_.delimiter, out_);
    } else {
      out_.Append(line);
    }
    out_.Line();
    return true;
  }

  void Field(std::string_view line, size_t lineNumber) {
    const std::vector<std::string_view> fields =
        SplitFields(line, csv_.delimiter);
    const size_t index = csv_.column - 1;
    const size_t target = csv_.append ? fields.size() : index;
    if (index >= fields.size()) {
      const Status status = Status::Error(
          kErrNoField, "no column " + std::to_string(csv_.column) +
                           " (the line has " + std::to_string(fields.size()) +
                           (fields.size() == 1 ? " field)" : " fields)"));
      reporter_.Report(line, lineNumber, status);
      WriteFailedLine(fields, target, nullptr, lineNumber, status);
      return;
    }
    const std::string item = FieldValue(fields[index]);
    if (IsBlank(item)) {
      if (options_.finish) return;
      if (options_.json) {
        Blank(item);
      } else {
        AppendWithField(fields, target, "", csv_.delimiter, out_);
        out_.Line();
      }
      return;
    }
    Output result;
    const Status status = handler_(item, result);
    if (!status.ok()) {
      const std::string_view view = item;
      reporter_.Report(item, lineNumber, status);
      WriteFailedLine(fields, target, &view, lineNumber, status);
      return;
    }
    if (options_.finish) return;
    if (options_.json) {
      out_.Append(result.Take());
    } else {
      AppendWithField(fields, target, result.Take(), csv_.delimiter, out_);
    }
    out_.Line();
  }

  void WriteFailedLine(const std::vector<std::string_view>& fields,
                       size_t target, const std::string_view* item,
                       size_t lineNumber, const Status& status) {
    if (options_.finish) return;
    if (options_.json) {
      AppendJsonError(item, lineNumber, status, out_);
    } else {
      AppendWithField(fields, target, "", csv_.delimiter, out_);
    }
    out_.Line();
  }

  const ItemHandler& handler_;
  const RunOptions& options_;
  CsvOptions csv_;
  Output& out_;
  Reporter reporter_;
  std::string headerError_;
};

// The failure of a line the limit cut. A cut record that holds a line
// break (a quoted field runs on past its line) most likely has a quote
// left open.
Status TooLong(const InputLine& line) {
  if (line.text.find('\n') != std::string_view::npos) {
    return Status::Error(kErrLineTooLong,
                         "record longer than 65536 bytes, the limit of one "
                         "input line, its quoted line breaks included (is a "
                         "quote left open?); skipped");
  }
  return Status::Error(kErrLineTooLong,
                       "line longer than 65536 bytes, the limit of one input "
                       "line; skipped");
}

void RunLines(ItemLoop& loop, const RunOptions& options, Output& out,
              Output& err) {
  out.set_flush_each_line(options.lineBuffered);
  LineReader lines(STDIN_FILENO, kMaxLine);
  if (options.csv.enabled) lines.set_records(options.csv.delimiter);
  lines.set_before_wait([&out] { out.Flush(); });
  InputLine line;
  bool first = true;
  while (!out.failed() && lines.Next(&line)) {
    bool go = true;
    if (line.tooLong || line.openQuote) {
      loop.reporter().Fail(
          line.text, line.number,
          line.tooLong
              ? TooLong(line)
              : Status::Error(kErrOpenQuote,
                              "a quoted field runs to the end of the input: "
                              "its closing quote is missing"));
      go = !first || loop.HeaderUnread();
    } else {
      go = loop.Line(line.text, line.number, first);
    }
    if (!go) {
      err.Append("cktime: ");
      err.Append(loop.headerError());
      err.Line();
      return;
    }
    first = false;
  }
  if (lines.error()) {
    err.Append("cktime: error reading standard input");
    err.Line();
    loop.reporter().MarkFailed();
  }
}

}  // namespace

void AppendJsonError(const std::string_view* item, size_t lineNumber,
                     const Status& status, Output& out) {
  JsonObject object(out);
  if (item != nullptr) object.String("input", *item);
  if (lineNumber != 0) object.Int("line", static_cast<int64_t>(lineNumber));
  object.String("error", status.message)
      .Int("code", status.code)
      .String("name", CodeName(status.code))
      .End();
}

int RunItems(const std::vector<std::string>& items, const ItemHandler& handler,
             const RunOptions& options, Output& out, Output& err) {
  ItemLoop loop(handler, options, out, err);
  if (!items.empty()) {
    for (const std::string& item : items) loop.Item(item, 0);
  } else {
    RunLines(loop, options, out, err);
    if (!loop.headerError().empty()) {
      out.Flush();
      err.Flush();
      return kExitUsage;
    }
  }
  if (options.finish) {
    Status status = loop.reporter().failed()
                        ? Status::Error(kErrNoSum,
                                        "no total: an item above could not be "
                                        "read")
                        : options.finish(out);
    if (!status.ok()) {
      loop.reporter().MarkFailed();
      if (options.json) AppendJsonError(nullptr, 0, status, out);
      err.Append("cktime: ");
      err.Append(status.message);
      err.Line();
    }
    out.Line();
  }
  return loop.reporter().FlushAndExitCode();
}

}  // namespace cktime
