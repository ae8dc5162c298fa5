// The subcommands' run functions, and what the command line gives them.
//
// cli.cpp holds the table of subcommands, one row each: its name, its
// options and one of these run functions. A new subcommand is a new row and
// a new run function; most run functions are RunWithFormat with a handler
// of one item.
#ifndef CKTIME_COMMANDS_H
#define CKTIME_COMMANDS_H

#include <optional>
#include <string>
#include <vector>

#include "csv.h"
#include "format.h"
#include "output.h"
#include "runner.h"

namespace cktime {

struct OutputStyle {
  bool json = false;
  bool verbose = false;  // with json: a "format" member in every object
};

// What the command line gave the chosen subcommand. Every option is stored
// here and only here, as it was given; what was not given keeps its
// default.
struct Invocation {
  std::string subcommand;  // its name
  FormatOptions format;    // the format options of every subcommand
  FormatOptions target;    // convert: the --to- options
  OutputStyle style;       // --json, --verbose
  Rounding rounding = Rounding::kFormat;  // --round
  bool lineBuffered = false;              // --line-buffered
  bool exactRate = false;                 // --exact-rate: no near-rate warning
  std::optional<std::string> column;      // --column N or NAME
  CsvOptions csv;                         // --delimiter, --header, --append
  long count = 3;                         // table: -n, frames on each side
  std::vector<std::string> items;         // the words after the options
};

// A subcommand's run: resolves its formats, runs over the items (or the
// lines of standard input when there are none), writes results to out and
// messages to err, and returns an ExitCode (kExitUsage, with a message,
// for a format that does not resolve).
using RunFunction = int (*)(const Invocation& invocation, Output& out,
                            Output& err);

// format: an item (ReadItem) shown as text. "00:00:01:15"
int RunFormat(const Invocation& invocation, Output& out, Output& err);

// parse: an item read back: the exact time, its seconds and its frame
// number. "3600/1 3600 107892f"
int RunParse(const Invocation& invocation, Output& out, Output& err);

// convert: an item under one format shown under another (the target,
// whose unset options are the source's).
int RunConvert(const Invocation& invocation, Output& out, Output& err);

// calc: the words as one sum of times (EvaluateSum), shown as text.
int RunCalc(const Invocation& invocation, Output& out, Output& err);

// table: the labels of the frames around a time, count on each side, with
// the labels drop-frame timecode skips between them (table.cpp).
int RunTable(const Invocation& invocation, Output& out, Output& err);

// sum: the items, durations, added up exactly and shown once (sum.cpp).
int RunSum(const Invocation& invocation, Output& out, Output& err);

// convert's routes from one resolved format to another (both outlive
// them): the handler of one item, and the route for blocks of lines where
// there is one (plain results of labels, LabelBlock).
struct ConvertRoutes {
  ItemHandler item;
  BlockHandler block;
};
ConvertRoutes ConvertRoutesFor(const Format& from, const Format& to,
                               const OutputStyle& style);

// The handler of one item under a resolved format; the format outlives it.
using HandlerFor = ItemHandler (*)(const Format& format,
                                   const Invocation& invocation);

// Resolves options (a side's) with rounding; on failure writes
// "cktime: <side><message>" to err and returns false.
bool ResolveOrReport(const FormatOptions& options, Rounding rounding,
                     const char* side, Format* format, Output& err);

// The run options of the invocation (--json, --line-buffered, CSV), or
// false with a message on err when the CSV options do not fit together.
bool MakeRunOptions(const Invocation& invocation, RunOptions* options,
                    Output& err);

// The run of a subcommand with one format: resolves invocation.format,
// describes it on err under --verbose without --json, and runs the handler
// over items. Returns an ExitCode.
int RunWithFormat(const Invocation& invocation,
                  const std::vector<std::string>& items, HandlerFor handlerFor,
                  Output& out, Output& err);

// The "format" member of --json --verbose results: the format's
// description, or empty when there is none to write.
std::string FormatMember(const Format& format, const OutputStyle& style);

// Writes a shown time: the text alone, or with json the object of item,
// the time's members and "text" (and the "format" member when formatJson
// is not empty).
// The "ticks" and "timebase" members of a JSON result: the result's ticks
// with --to-ticks, else the item's where it was read as ticks (--ticks),
// else none.
Status TicksMembers(const Time& time, const Format& format, JsonObject& object);

Status WriteShown(std::string_view item, const Time& time, const Format& format,
                  bool json, const std::string& formatJson, Output& out);

// Ends a JSON result: adds the "format" member when formatJson is not
// empty and closes the object.
void EndJsonResult(JsonObject& object, const std::string& formatJson);

}  // namespace cktime

#endif  // CKTIME_COMMANDS_H
