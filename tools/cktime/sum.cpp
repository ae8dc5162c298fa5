// The sum subcommand: a column of durations added up exactly, however many
// and however long, and shown once as a duration. A column of ticks of one
// timebase (--ticks) adds up in 64-bit ticks, exactly, an error past them.
#include "commands.h"
#include "show.h"
#include "time_item.h"

namespace cktime {

int RunSum(const Invocation& invocation, Output& out, Output& err) {
  FormatOptions options = invocation.format;
  options.duration = true;  // a sum of durations is one
  Format format;
  RunOptions run;
  if (!ResolveOrReport(options, invocation.rounding, "", &format, err) ||
      !MakeRunOptions(invocation, &run, err)) {
    return kExitUsage;
  }
  Time total;
  int64_t count = 0;
  const ItemHandler add = [&format, &total, &count](std::string_view item,
                                                    Output&) {
    Time term;
    Status status = ReadItem(item, format, Role::kAmount, &term);
    if (!status.ok()) return status;
    // The first term is the total as it is: ticks stay ticks.
    if (count == 0) {
      total = term;
    } else {
      status = Add(total, term, &total);
    }
    if (status.ok()) ++count;
    return status;
  };
  const std::string formatJson = FormatMember(format, invocation.style);
  run.finish = [&format, &total, &count, &formatJson,
                json = invocation.style.json](Output& result) {
    ShownTime shown;
    Status status = ShowTime(total, format, &shown);
    if (!status.ok()) return status;
    if (!json) {
      result.Append(shown.view());
      return status;
    }
    JsonObject object(result);
    object.Int("count", count).TimeMembers(total);
    status = TicksMembers(total, format, object);
    if (!status.ok()) return status;
    object.String("text", shown.view());
    EndJsonResult(object, formatJson);
    return status;
  };
  return RunItems(invocation.items, add, run, out, err);
}

}  // namespace cktime
