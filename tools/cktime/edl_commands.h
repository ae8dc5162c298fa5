// The edl subcommand: check, convert and total of an edit decision list.
#ifndef CKTIME_EDL_COMMANDS_H
#define CKTIME_EDL_COMMANDS_H

#include <optional>
#include <string>
#include <utility>

#include "format.h"
#include "output.h"
#include "rate.h"

namespace cktime {

// What the command line gave edl.
struct EdlInvocation {
  std::string action;                     // "check", "convert" or "total"
  std::optional<std::string> file;        // absent or "-": standard input
  std::optional<Rate> rate;               // -r: the list's rate
  std::optional<Rate> toRate;             // convert: --to-rate
  std::optional<bool> toNonDrop;          // convert: --to-df / --to-ndf
  Rounding rounding = Rounding::kFormat;  // convert: --round
  bool json = false;
  bool byReel = false;     // total: --by-reel
  bool exactRate = false;  // --exact-rate
};

// Runs the action on the list and returns an ExitCode:
//   check    every event whose source and record durations differ (a motion
//            event's source measured by its speed), every gap and overlap on
//            the record side of a track, every label the event's mode cannot
//            have and every line that is no event, each with its line
//            number; exit 1 when any is found;
//   convert  the list at another rate: every timecode, transition length and
//            M2 speed converted, the FCM lines set (one added after the
//            title where there is none), every other byte kept; an event as
//            long on both sides stays so (its source out follows the record
//            duration); the rounding stated on err;
//   total    the record length of the list, and with byReel each reel's
//            record duration.
// The list's rate is -r; without it, 30000/1001 when an FCM line says DROP
// FRAME, else 30.
int RunEdl(const EdlInvocation& invocation, Output& out, Output& err);

// As RunEdl, on the bytes of a list already read (invocation.file only names
// it in messages).
int RunEdlText(const EdlInvocation& invocation, std::string bytes, Output& out,
               Output& err);

}  // namespace cktime

#endif  // CKTIME_EDL_COMMANDS_H
