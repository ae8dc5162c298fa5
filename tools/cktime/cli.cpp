// The cktime command line, built with CLI11 from the table of subcommands
// below: one row each, with its name, its options and its run function
// (commands.h). Every subcommand has the items, --json, --verbose and the
// format options; a row adds its own options with its AddOptions function.
// Each option writes what it was given into the one Invocation, so no
// option is stored twice; the row the command line chose runs on it.
#include "cli.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <string>

#include "commands.h"
#include "format.h"
#include "output.h"
#include "rate.h"
#include "runner.h"

namespace cktime {
namespace {

constexpr const char* kItemsHelp =
    "TIME   seconds (1.5, -0.25), a ratio of seconds (1001/30000), frames\n"
    "       (120f) or a label in the format (01:00:00;00, 0001+08)\n"
    "TEXT   a label as the format shows it: timecode HH:MM:SS:FF (also ';'\n"
    "       '.' ','; fewer fields read from the right), feet+frames F+ff,\n"
    "       or a frame number\n"
    "RATE   25, 29.97, 23.976, 59.94, 30000/1001, 16.16 fixed point\n"
    "       (1964114, 0x1DF852), with df or ndf (29.97df, 59.94ndf); a bare\n"
    "       29.97 or 59.94 shows drop-frame timecode\n"
    "\n"
    "With no item on the command line, items are read one per line from\n"
    "standard input, one result line each; a bad line is reported on\n"
    "standard error and gives an empty line (with --json an error object).\n"
    "\n"
    "Exit codes: 0 success, 1 an item could not be read or computed, 2 bad\n"
    "options or arguments, 3 output could not be written, 4 internal error.\n";

// One subcommand.
struct Subcommand {
  const char* name;
  const char* description;
  const char* itemName;  // what its items are: TIME, TEXT, EXPRESSION
  const char* itemHelp;
  // Adds the options of this subcommand alone (null: it has none).
  void (*addOptions)(CLI::App* app, Invocation* invocation);
  RunFunction run;
};

CLI::Validator RateValidator() {
  return CLI::Validator(
      [](const std::string& text) {
        Rate rate;
        const Status status = ParseRate(text, &rate);
        return status.ok() ? std::string() : status.message;
      },
      "", "RATE");
}

// The format options of one side, written into *options as they are
// given. prefix "" for the (source) format, "to-" for a conversion's
// target.
void AddFormatOptions(CLI::App* app, FormatOptions* options,
                      const std::string& prefix, const std::string& group) {
  const std::string p = "--" + prefix;
  const bool source = prefix.empty();
  constexpr long kMaxInt32 = std::numeric_limits<int32_t>::max();
  app->add_option_function<std::string>(
         source ? "-r,--rate" : p + "rate",
         [options](const std::string& text) {
           Rate rate;
           ParseRate(text, &rate);  // checked by the validator already
           options->rate = rate;
         },
         "frame rate (default 30)")
      ->type_name("RATE")
      ->check(RateValidator())
      ->group(group);
  CLI::Option* df = app->add_flag_callback(
                           p + "df", [options] { options->nonDrop = false; },
                           "drop-frame labels at 29.97 / 59.94")
                        ->group(group);
  app->add_flag_callback(
         p + "ndf", [options] { options->nonDrop = true; },
         "non-drop labels at 29.97 / 59.94")
      ->excludes(df)
      ->group(group);
  app->add_option_function<long>(
         p + "timebase",
         [options](const long& fps) { options->timebase = fps; },
         "timecode frames per second (default: the rate, rounded)")
      ->type_name("N")
      ->check(CLI::Range(1L, 100L))
      ->group(group);
  CLI::Option* feet =
      app->add_option_function<long>(
             p + "feet",
             [options](const long& perFoot) {
               options->display = Display::kFeetFrames;
               options->framesPerFoot = perFoot;
             },
             "show feet+frames with N frames per foot (16 for 35 mm)")
          ->type_name("N")
          ->check(CLI::Range(1L, kMaxInt32))
          ->group(group);
  CLI::Option* frameNumbers =
      app->add_flag_callback(
             p + "frame-numbers",
             [options] { options->display = Display::kFrameNumbers; },
             "show plain frame numbers")
          ->excludes(feet)
          ->group(group);
  app->add_flag_callback(
         p + "timecode", [options] { options->display = Display::kTimecode; },
         "show timecode (the default)")
      ->excludes(feet)
      ->excludes(frameNumbers)
      ->group(group);
  app->add_option_function<std::string>(
         p + "start-time",
         [options](const std::string& text) { options->startTime = text; },
         "the label time zero shows as (e.g. 01:00:00:00)")
      ->type_name("TIME")
      ->group(group);
  app->add_option_function<long>(
         p + "start-frame",
         [options](const long& frame) { options->startFrame = frame; },
         "number added to frame numbers and feet+frames of positions")
      ->type_name("N")
      ->check(CLI::Range(-kMaxInt32, kMaxInt32))
      ->group(group);
  app->add_flag_callback(
         p + "one-digit-hours", [options] { options->oneDigitHours = true; },
         "print timecode hours with one digit when below 10")
      ->group(group);
  if (source) {
    app->add_flag_callback(
           "-d,--duration", [options] { options->duration = true; },
           "times are durations (partial frames count whole), not positions")
        ->group(group);
  }
}

// convert: the format of its target.
void AddTargetOptions(CLI::App* app, Invocation* invocation) {
  AddFormatOptions(app, &invocation->target, "to-",
                   "Target format (unset options keep the source's)");
}

// table: the frames on each side.
void AddCountOption(CLI::App* app, Invocation* invocation) {
  app->add_option("-n,--count", invocation->count,
                  "frames on each side (default 3)")
      ->type_name("N")
      ->check(CLI::Range(0L, 1000L));
}

// The subcommands, in the order --help lists them.
constexpr Subcommand kSubcommands[] = {
    {"format", "show times as text", "TIME", "times to show", nullptr,
     RunFormat},
    {"parse", "read text back: exact ratio, seconds and frame number", "TEXT",
     "labels to read", nullptr, RunParse},
    {"convert", "read text in one format, show it in another (--to-...)",
     "TEXT", "labels to convert", AddTargetOptions, RunConvert},
    {"calc", "add and subtract times: 01:00:00;00 + 00:10:00;00 - 120f",
     "EXPRESSION",
     "terms and lone + or - words; the words are joined into one expression",
     nullptr, RunCalc},
    {"table",
     "the labels of the frames around a time, skipped drop-frame labels "
     "marked",
     "TIME", "times to show the frames around", AddCountOption, RunTable},
};

// The options every subcommand has, then the row's own; parsing the row's
// subcommand makes it the chosen one.
void AddSubcommand(CLI::App& app, const Subcommand& row, Invocation* invocation,
                   const Subcommand** chosen) {
  CLI::App* sub = app.add_subcommand(row.name, row.description);
  sub->add_option(row.itemName, invocation->items, row.itemHelp)->type_name("");
  sub->add_flag("--json", invocation->style.json,
                "one JSON object per result line");
  sub->add_flag("-v,--verbose", invocation->style.verbose,
                "show the rate, timebase, mode and frame duration used "
                "(on standard error; with --json in each object)");
  AddFormatOptions(sub, &invocation->format, "", "Format");
  if (row.addOptions != nullptr) row.addOptions(sub, invocation);
  sub->footer(kItemsHelp);
  sub->callback([chosen, &row] { *chosen = &row; });
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
  CLI::App app{
      "cktime: exact media times as SMPTE timecode (drop-frame and "
      "non-drop), feet+frames and frame numbers.",
      "cktime"};
  app.require_subcommand(1);
  app.footer(kItemsHelp);
  Invocation invocation;
  const Subcommand* chosen = nullptr;
  for (const Subcommand& row : kSubcommands) {
    AddSubcommand(app, row, &invocation, &chosen);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? kExitOk : kExitUsage;
  }

  Output out(stdout);
  Output err(stderr);
  if (chosen == nullptr) {
    err.Append("cktime: no subcommand");
    err.Line();
    return kExitUsage;
  }
  return chosen->run(invocation, out, err);
}

}  // namespace cktime
