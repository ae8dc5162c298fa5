// The item loop and its error reporting.
#include "runner.h"

#include <unistd.h>

#include "lines.h"
#include "text.h"

namespace cktime {
namespace {

constexpr size_t kMaxLine = 1 << 16;

class Reporter {
 public:
  Reporter(bool json, Output& out, Output& err)
      : json_(json), out_(out), err_(err) {}

  // lineNumber 0: the item came from the command line.
  void Fail(std::string_view item, size_t lineNumber, const Status& status) {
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
    if (json_) {
      JsonObject object(out_);
      object.String("input", item);
      if (lineNumber != 0) object.Int("line", static_cast<int64_t>(lineNumber));
      object.String("error", status.message).End();
    }
    out_.Line();
  }

  void MarkFailed() { failed_ = true; }

  // Writes out both streams and returns the run's ExitCode.
  int FlushAndExitCode() {
    const bool written = out_.Flush();
    err_.Flush();
    if (!written) return kExitOutput;
    return failed_ ? kExitBadInput : kExitOk;
  }

 private:
  bool json_;
  bool failed_ = false;
  Output& out_;
  Output& err_;
};

void Run(std::string_view item, size_t lineNumber, const ItemHandler& handler,
         Reporter& reporter, Output& out) {
  const Status status = handler(item, out);
  if (!status.ok()) reporter.Fail(item, lineNumber, status);
}

}  // namespace

int RunItems(const std::vector<std::string>& items, const ItemHandler& handler,
             bool json, Output& out, Output& err) {
  Reporter reporter(json, out, err);
  if (!items.empty()) {
    for (const std::string& item : items) Run(item, 0, handler, reporter, out);
    return reporter.FlushAndExitCode();
  }

  out.set_flush_each_line(isatty(STDIN_FILENO) != 0);
  LineReader lines(STDIN_FILENO, kMaxLine);
  std::string_view line;
  bool tooLong = false;
  size_t number = 0;
  while (!out.failed() && lines.Next(&line, &tooLong)) {
    ++number;
    if (tooLong) {
      reporter.Fail(line, number, Status::Error("line too long"));
    } else {
      Run(line, number, handler, reporter, out);
    }
  }
  if (lines.error()) {
    err.Append("cktime: error reading standard input");
    err.Line();
    reporter.MarkFailed();
  }
  return reporter.FlushAndExitCode();
}

}  // namespace cktime
