// The item loop, its CSV fields and its error reporting.
#include "runner.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "codes.h"
#include "lines.h"
#include "text.h"

namespace cktime {
namespace {

[[gnu::always_inline]] inline bool IsBlank(std::string_view text) {
  // Most lines start with what they hold.
  return text.empty() || (IsSpace(text.front()) && Trim(text).empty());
}

class Reporter {
 public:
  Reporter(Output& out, Output& err) : out_(out), err_(err) {}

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

  void MarkFailed() { failed_ = true; }
  bool failed() const { return failed_; }

  // Writes out both streams and returns the run's ExitCode; a write that
  // failed is reported.
  int FlushAndExitCode() {
    const bool written = out_.Flush();
    if (!written) ReportWriteError(out_, err_);
    err_.Flush();
    if (!written) return kExitOutput;
    return failed_ ? kExitBadInput : kExitOk;
  }

 private:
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
        reporter_(out, err) {}

  Reporter& reporter() { return reporter_; }

  void Item(std::string_view item, size_t lineNumber) {
    if (crlf_ && !options_.finish) {
      CrlfItem(item, lineNumber);
      return;
    }
    // A handler writes only on success, so straight into out.
    const Status status = handler_(item, out_);
    if (!status.ok()) {
      Fail(item, lineNumber, status);
    } else if (!options_.finish) {
      out_.Line();
    }
  }

  // An item of a CRLF line: every line of its result ends so. Apart, so
  // that the common line's loop stays small.
  [[gnu::noinline]] void CrlfItem(std::string_view item, size_t lineNumber) {
    Output result;
    const Status status = handler_(item, result);
    if (!status.ok()) {
      Fail(item, lineNumber, status);
      return;
    }
    AppendResult(result.Take());
    EndLine();
  }

  // Reports, and writes the failed item's result line: nothing (sum), a
  // JSON error object, or an empty line.
  void Fail(std::string_view item, size_t lineNumber, const Status& status) {
    reporter_.Report(item, lineNumber, status);
    if (options_.finish) return;
    if (options_.json) AppendJsonError(&item, lineNumber, status, out_);
    EndLine();
  }

  // Ends a result line as the input line ended: CRLF after a line that
  // ended so, else a line feed.
  void EndLine() {
    if (crlf_) out_.Append('\r');
    out_.Line();
  }

  // The result of a whole line that a block's route gave: written as Item
  // writes a result, the line's end kept as Line keeps it.
  void Taken(std::string_view line, std::string_view result) {
    crlf_ = line.back() == '\r';
    out_.AppendShort(result);
    EndLine();
  }

  // A line, or with --column a record, that starts on input line
  // lineNumber; first: the first of the input. A carriage return before
  // its line feed is its line end, not part of it. Returns false when the
  // run must stop (a header without the column).
  bool Line(std::string_view line, size_t lineNumber, bool first) {
    crlf_ = !line.empty() && line.back() == '\r';
    if (crlf_) line.remove_suffix(1);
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
    EndLine();
  }

  // Results of several lines (table) get the input line's end on each.
  void AppendResult(std::string_view result) {
    if (!crlf_) {
      out_.Append(result);
      return;
    }
    for (size_t at = result.find('\n'); at != std::string_view::npos;
         at = result.find('\n')) {
      out_.Append(result.substr(0, at));
      out_.Append("\r\n");
      result.remove_prefix(at + 1);
    }
    out_.Append(result);
  }

  // A field's value: the text inside its quotes in CSV; as it is with
  // blanks, where quotes are bytes.
  std::string ValueOf(std::string_view field) const {
    return csv_.blanks ? std::string(field) : FieldValue(field);
  }

  bool Header(std::string_view line) {
    const std::vector<std::string_view> fields = RecordFields(line, csv_);
    if (!csv_.columnName.empty()) {
      for (size_t i = 0; i < fields.size() && csv_.column == 0; ++i) {
        if (Trim(ValueOf(fields[i])) == csv_.columnName) csv_.column = i + 1;
      }
      if (csv_.column == 0) {
        headerError_ = "the header has no column " + Quote(csv_.columnName) +
                       ColumnsFound(fields);
        return false;
      }
    }
    if (options_.json || options_.finish) return true;
    if (csv_.append) {
      // Blanks separate fields, so the added name has none.
      const std::string name =
          (csv_.column <= fields.size()
               ? std::string(Trim(ValueOf(fields[csv_.column - 1])))
               : std::string()) +
          (csv_.blanks ? "(" : " (") + options_.subcommand + ")";
      AppendRecordWithField(line, fields, fields.size(), name, csv_, out_);
    } else {
      out_.Append(line);
    }
    EndLine();
    return true;
  }

  // "; it has the columns "a", "b"", for a header without the column.
  std::string ColumnsFound(const std::vector<std::string_view>& fields) const {
    std::string text;
    for (const std::string_view field : fields) {
      text += text.empty() ? "; it has " : ", ";
      text += Quote(Trim(ValueOf(field)));
    }
    return text;
  }

  void Field(std::string_view line, size_t lineNumber) {
    const std::vector<std::string_view> fields = RecordFields(line, csv_);
    const size_t index = csv_.column - 1;
    const size_t target = csv_.append ? fields.size() : index;
    if (index >= fields.size()) {
      const Status status = Status::Error(
          kErrNoField, "no column " + std::to_string(csv_.column) +
                           " (the line has " + std::to_string(fields.size()) +
                           (fields.size() == 1 ? " field)" : " fields)"));
      reporter_.Report(line, lineNumber, status);
      WriteFailedLine(line, fields, target, nullptr, lineNumber, status);
      return;
    }
    const std::string item = ValueOf(fields[index]);
    if (IsBlank(item)) {
      if (options_.finish) return;
      if (options_.json) {
        Blank(item);
      } else {
        AppendRecordWithField(line, fields, target, "", csv_, out_);
        EndLine();
      }
      return;
    }
    Output result;
    const Status status = handler_(item, result);
    if (!status.ok()) {
      const std::string_view view = item;
      reporter_.Report(item, lineNumber, status);
      WriteFailedLine(line, fields, target, &view, lineNumber, status);
      return;
    }
    if (options_.finish) return;
    if (options_.json) {
      AppendResult(result.Take());
    } else {
      AppendRecordWithField(line, fields, target, result.Take(), csv_, out_);
    }
    EndLine();
  }

  void WriteFailedLine(std::string_view line,
                       const std::vector<std::string_view>& fields,
                       size_t target, const std::string_view* item,
                       size_t lineNumber, const Status& status) {
    if (options_.finish) return;
    if (options_.json) {
      AppendJsonError(item, lineNumber, status, out_);
    } else {
      AppendRecordWithField(line, fields, target, "", csv_, out_);
    }
    EndLine();
  }

  const ItemHandler& handler_;
  const RunOptions& options_;
  CsvOptions csv_;
  Output& out_;
  Reporter reporter_;
  std::string headerError_;
  bool crlf_ = false;  // the line now read ended in CRLF
};

// The failure of a line the limit cut. A cut record that holds a line
// break (a quoted field runs on past its line) most likely has a quote
// left open.
Status TooLong(const InputLine& line) {
  const std::string limit = std::to_string(kMaxLine);
  if (line.text.find('\n') != std::string_view::npos) {
    return Status::Error(kErrLineTooLong,
                         "record longer than " + limit +
                             " bytes, the limit of one input line, its quoted "
                             "line breaks included (is a quote left open?); "
                             "skipped");
  }
  return Status::Error(kErrLineTooLong,
                       "line longer than " + limit +
                           " bytes, the limit of one input line; skipped");
}

// One line of the input as the loop takes it, blocks or not. Returns
// false when the run must stop, its message written to err.
[[gnu::always_inline]] inline bool RunLine(ItemLoop& loop,
                                           const InputLine& line, bool first,
                                           Output& err) {
  bool go = true;
  if (line.tooLong || line.openQuote) {
    loop.Fail(line.text, line.number,
              line.tooLong
                  ? TooLong(line)
                  : Status::Error(kErrOpenQuote,
                                  "a quoted field runs to the end of the "
                                  "input: its closing quote is missing"));
    go = !first || loop.HeaderUnread();
  } else {
    go = loop.Line(line.text, line.number, first);
  }
  if (!go) {
    err.Append("cktime: ");
    err.Append(loop.headerError());
    err.Line();
  }
  return go;
}

// Lines in blocks: the first line of a block may wait for input (the
// reader's Next), the rest are the whole lines already read after it. The
// block's route gets the lines that are items (not blank, not too long; a CRLF
// line without its carriage return); then every line, in order, writes its
// result, or goes through RunLine where the route left it.
class BlockLoop {
 public:
  BlockLoop(ItemLoop& loop, const BlockHandler& block, Output& out, Output& err)
      : loop_(loop), block_(block), out_(out), err_(err) {}

  // The block that starts with line (Next's), which the lines already
  // read after it fill. Returns false when the run must stop, as RunLine
  // does.
  bool Run(const InputLine& line, LineReader& lines, bool first) {
    lines_[0] = line;
    size_t count = 1;
    while (count < kBlockLines && lines.NextReady(&lines_[count])) ++count;
    return RunBlock(count, first);
  }

 private:
  static constexpr uint32_t kNotItem = UINT32_MAX;

  bool RunBlock(size_t count, bool first) {
    uint32_t items = 0;
    for (size_t i = 0; i < count; ++i) {
      const InputLine& line = lines_[i];
      std::string_view text = line.text;
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (line.tooLong || IsBlank(text)) {
        slot_[i] = kNotItem;
        continue;
      }
      slot_[i] = items;
      items_[items++] = text;
    }
    if (items != 0) block_(items_.data(), items, results_.data());
    for (size_t i = 0; i < count; ++i) {
      if (i != 0 && out_.failed()) return true;  // as the loop stops
      const InputLine& line = lines_[i];
      const uint32_t slot = slot_[i];
      if (slot != kNotItem && !results_[slot].empty()) {
        loop_.Taken(line.text, results_[slot]);
      } else if (!RunLine(loop_, line, first && i == 0, err_)) {
        return false;
      }
    }
    return true;
  }

  ItemLoop& loop_;
  const BlockHandler& block_;
  Output& out_;
  Output& err_;
  std::array<InputLine, kBlockLines> lines_{};
  std::array<uint32_t, kBlockLines> slot_{};
  std::array<std::string_view, kBlockLines> items_{};
  std::array<std::string_view, kBlockLines> results_{};
};

void RunLines(ItemLoop& loop, const RunOptions& options, Output& out,
              Output& err) {
  out.set_flush_each_line(options.lineBuffered);
  LineReader lines(options.input, kMaxLine);
  if (options.csv.enabled && !options.csv.blanks) {
    lines.set_records(options.csv.delimiter);
  }
  lines.set_before_wait([&out] { out.Flush(); });
  // The block's arrays are large for the stack.
  std::unique_ptr<BlockLoop> blocks;
  if (options.block && !options.csv.enabled && !options.finish &&
      !options.lineBuffered) {
    blocks = std::make_unique<BlockLoop>(loop, options.block, out, err);
  }
  InputLine line;
  bool first = true;
  // One call of Next, which stays inline in the loop.
  while (!out.failed() && lines.Next(&line)) {
    const bool go = blocks ? blocks->Run(line, lines, first)
                           : RunLine(loop, line, first, err);
    if (!go) return;
    first = false;
  }
  if (lines.error()) {
    err.Append("cktime: error reading standard input");
    err.Line();
    loop.reporter().MarkFailed();
  }
}

}  // namespace

void ReportWriteError(const Output& out, Output& err) {
  err.Append("cktime: cannot write the results to standard output: ");
  err.Append(std::strerror(out.error()));  // NOLINT(concurrency-mt-unsafe)
  err.Append(" (exit code 3)");
  err.Line();
}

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
    loop.EndLine();
  }
  return loop.reporter().FlushAndExitCode();
}

}  // namespace cktime
