// Running a subcommand over its items: the words of the command line, or
// else the lines of standard input.
#ifndef CKTIME_RUNNER_H
#define CKTIME_RUNNER_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// What a subcommand does with one item: on success writes its result, one
// or more whole lines, to out.
using ItemHandler = std::function<Status(std::string_view item, Output& out)>;

// Runs handler on each item, or on each line of standard input when items
// is empty. A failed item is reported on err as "cktime: <item or line
// number>: <message>", and on out as an empty line (or, with json, as
// {"input":...,"error":...}), so every input keeps one result. Returns an
// ExitCode.
int RunItems(const std::vector<std::string>& items, const ItemHandler& handler,
             bool json, Output& out, Output& err);

}  // namespace cktime

#endif  // CKTIME_RUNNER_H
