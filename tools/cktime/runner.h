// Running a subcommand over its items: the words of the command line, or
// else the lines of standard input, whole or one field of each (CSV).
#ifndef CKTIME_RUNNER_H
#define CKTIME_RUNNER_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "csv.h"
#include "output.h"
#include "status.h"

namespace cktime {

// The tool's exit codes.
enum ExitCode {
  kExitOk = 0,        // every item succeeded
  kExitBadInput = 1,  // at least one item could not be read or computed
  kExitUsage = 2,     // bad options or arguments; nothing was run
  kExitOutput = 3,    // the output could not be written
  kExitInternal = 4   // an unexpected failure inside the tool
};

// The longest input line, in bytes; a longer one is reported
// (cktime_ErrLineTooLong) and skipped.
constexpr size_t kMaxLine = size_t{1} << 16;

// What a subcommand does with one item: on success writes its result to
// out, without the last line feed (a result of several lines has line
// feeds between them); on failure writes nothing.
using ItemHandler = std::function<Status(std::string_view item, Output& out)>;

// A faster route for blocks of input lines. Given items (each a line
// without its line end, none blank), it sets each results[i] to the text
// the handler would write for items[i] on success, or to an empty view,
// which leaves the item to the handler. The texts stay valid until the
// next call.
using BlockHandler = std::function<void(
    const std::string_view* items, size_t count, std::string_view* results)>;

// The most lines one block holds.
constexpr size_t kBlockLines = 256;

struct RunOptions {
  bool json = false;          // results and errors as JSON objects
  bool lineBuffered = false;  // --line-buffered: write out every line
  CsvOptions csv;             // --column and the rest
  std::string subcommand;     // names an appended column in the header
  // Null for a result per item. Else the items add up to one result
  // (sum): the handler writes nothing, and finish writes the one result
  // line once every item has been read.
  std::function<Status(Output& out)> finish;
  // Null, or the route for blocks of lines already read: used only on
  // whole lines of standard input (no --column), with a result per item
  // and without --line-buffered. A line the block's route refuses, and
  // every line it is not given (blank, too long), goes its own way as
  // without it, in its place, so the output and the messages are the
  // same, byte for byte; no line waits for input that has not come.
  BlockHandler block;
  int input = 0;  // the file descriptor of the lines: standard input
};

// Runs handler on each item, or on each line of standard input when items
// is empty. Blank lines (white space only) give blank result lines (with
// --json {"input":...,"blank":true}), and are no error; so do empty CSV
// fields. A failed item is reported on err as "cktime: [line N: ]<item>:
// <message>", and on out as an empty line (with --json an object with
// "error", "code" and "name"; in CSV the line with an empty result field),
// so every input keeps one result line. When standard input is a pipe or a
// terminal, out is written out whenever the input has no line ready, so a
// program can drive the tool one line at a time. Returns an ExitCode.
int RunItems(const std::vector<std::string>& items, const ItemHandler& handler,
             const RunOptions& options, Output& out, Output& err);

// Writes to err what failed when out could not be written: "cktime: cannot
// write the results to standard output: No space left on device".
void ReportWriteError(const Output& out, Output& err);

// Appends the JSON error object of a failure: "input" (when not null),
// "line" (when not 0), "error", "code" and "name".
void AppendJsonError(const std::string_view* item, size_t lineNumber,
                     const Status& status, Output& out);

}  // namespace cktime

#endif  // CKTIME_RUNNER_H
