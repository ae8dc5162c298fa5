// What each subcommand does with one item.
#ifndef CKTIME_COMMANDS_H
#define CKTIME_COMMANDS_H

#include <string>

#include "format.h"
#include "runner.h"

namespace cktime {

struct OutputStyle {
  bool json = false;
  bool verbose = false;  // with json: a "format" member in every object
};

// format: a time (ParseTimeItem) shown as text. "00:00:01:15"
ItemHandler FormatCommand(const Format& format, const OutputStyle& style);

// parse: display text read back: the exact time, its seconds and its frame
// number. "3600/1 3600 107892f"
ItemHandler ParseCommand(const Format& format, const OutputStyle& style);

// convert: display text under one format shown under another.
ItemHandler ConvertCommand(const Format& from, const Format& to,
                           const OutputStyle& style);

// calc: a sum of times (EvaluateSum) shown as text.
ItemHandler CalcCommand(const Format& format, const OutputStyle& style);

// table: the labels of the frames around a time, count on each side, with
// the labels drop-frame timecode skips between them.
ItemHandler TableCommand(const Format& format, const OutputStyle& style,
                         long count);

}  // namespace cktime

#endif  // CKTIME_COMMANDS_H
