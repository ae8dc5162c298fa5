// The cktime command line, built with CLI11. Each subcommand carries the
// format options; convert carries a second set, prefixed "to-", for its
// target.
#include "cli.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <string>
#include <vector>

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

// The format options of one side, bound to CLI11.
struct FormatArgs {
  std::string rate;
  bool df = false;
  bool ndf = false;
  long timebase = 0;
  long feet = 0;
  bool frameNumbers = false;
  bool timecode = false;
  std::string startTime;
  long startFrame = 0;
  bool oneDigitHours = false;
  bool duration = false;

  CLI::Option* rateOption = nullptr;
  CLI::Option* dfOption = nullptr;
  CLI::Option* ndfOption = nullptr;
  CLI::Option* timebaseOption = nullptr;
  CLI::Option* feetOption = nullptr;
  CLI::Option* frameNumbersOption = nullptr;
  CLI::Option* timecodeOption = nullptr;
  CLI::Option* startTimeOption = nullptr;
  CLI::Option* startFrameOption = nullptr;
  CLI::Option* oneDigitHoursOption = nullptr;
  CLI::Option* durationOption = nullptr;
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

// prefix "" for the (source) format, "to-" for a conversion's target.
void AddFormatArgs(CLI::App* app, FormatArgs* args, const std::string& prefix,
                   const std::string& group) {
  const std::string p = "--" + prefix;
  const bool source = prefix.empty();
  args->rateOption = app->add_option(source ? "-r,--rate" : p + "rate",
                                     args->rate, "frame rate (default 30)")
                         ->type_name("RATE")
                         ->check(RateValidator())
                         ->group(group);
  args->dfOption =
      app->add_flag(p + "df", args->df, "drop-frame labels at 29.97 / 59.94")
          ->group(group);
  args->ndfOption =
      app->add_flag(p + "ndf", args->ndf, "non-drop labels at 29.97 / 59.94")
          ->excludes(args->dfOption)
          ->group(group);
  args->timebaseOption =
      app->add_option(p + "timebase", args->timebase,
                      "timecode frames per second (default: the rate, "
                      "rounded)")
          ->type_name("N")
          ->check(CLI::Range(1L, 100L))
          ->group(group);
  args->feetOption =
      app->add_option(p + "feet", args->feet,
                      "show feet+frames with N frames per foot (16 for 35 mm)")
          ->type_name("N")
          ->check(CLI::Range(1L, long{std::numeric_limits<int32_t>::max()}))
          ->group(group);
  args->frameNumbersOption =
      app->add_flag(p + "frame-numbers", args->frameNumbers,
                    "show plain frame numbers")
          ->excludes(args->feetOption)
          ->group(group);
  args->timecodeOption = app->add_flag(p + "timecode", args->timecode,
                                       "show timecode (the default)")
                             ->excludes(args->feetOption)
                             ->excludes(args->frameNumbersOption)
                             ->group(group);
  args->startTimeOption =
      app->add_option(p + "start-time", args->startTime,
                      "the label time zero shows as (e.g. 01:00:00:00)")
          ->type_name("TIME")
          ->group(group);
  args->startFrameOption =
      app->add_option(p + "start-frame", args->startFrame,
                      "number added to frame numbers and feet+frames of "
                      "positions")
          ->type_name("N")
          ->check(CLI::Range(-long{std::numeric_limits<int32_t>::max()},
                             long{std::numeric_limits<int32_t>::max()}))
          ->group(group);
  args->oneDigitHoursOption =
      app->add_flag(p + "one-digit-hours", args->oneDigitHours,
                    "print timecode hours with one digit when below 10")
          ->group(group);
  if (source) {
    args->durationOption =
        app->add_flag("-d,--duration", args->duration,
                      "times are durations (partial frames count whole), "
                      "not positions")
            ->group(group);
  }
}

bool Given(const CLI::Option* option) {
  return option != nullptr && option->count() > 0;
}

FormatOptions Collect(const FormatArgs& args) {
  FormatOptions options;
  if (Given(args.rateOption)) {
    Rate rate;
    ParseRate(args.rate, &rate);  // checked while parsing the arguments
    options.rate = rate;
  }
  if (Given(args.dfOption)) options.nonDrop = false;
  if (Given(args.ndfOption)) options.nonDrop = true;
  if (Given(args.timebaseOption)) options.timebase = args.timebase;
  if (Given(args.feetOption)) {
    options.display = Display::kFeetFrames;
    options.framesPerFoot = args.feet;
  }
  if (Given(args.frameNumbersOption)) options.display = Display::kFrameNumbers;
  if (Given(args.timecodeOption)) options.display = Display::kTimecode;
  if (Given(args.startTimeOption)) options.startTime = args.startTime;
  if (Given(args.startFrameOption)) options.startFrame = args.startFrame;
  if (Given(args.oneDigitHoursOption)) options.oneDigitHours = true;
  if (Given(args.durationOption)) options.duration = true;
  return options;
}

struct Subcommand {
  CLI::App* app = nullptr;
  FormatArgs format;
  std::vector<std::string> items;
};

CLI::App* AddSubcommand(CLI::App& app, Subcommand* sub, const char* name,
                        const char* description, const char* itemName,
                        const char* itemHelp, OutputStyle* style) {
  sub->app = app.add_subcommand(name, description);
  sub->app->add_option(itemName, sub->items, itemHelp)->type_name("");
  sub->app->add_flag("--json", style->json, "one JSON object per result line");
  sub->app->add_flag("-v,--verbose", style->verbose,
                     "show the rate, timebase, mode and frame duration used "
                     "(on standard error; with --json in each object)");
  AddFormatArgs(sub->app, &sub->format, "", "Format");
  sub->app->footer(kItemsHelp);
  return sub->app;
}

int Usage(const std::string& message) {
  Output err(stderr);
  err.Append("cktime: ");
  err.Append(message);
  err.Line();
  return kExitUsage;
}

void Describe(const char* side, const Format& format) {
  Output err(stderr);
  err.Append("cktime: ");
  err.Append(side);
  err.Append(DescribeText(format));
  err.Line();
}

// Resolves the format of a subcommand; on failure prints why.
bool ResolveOrReport(const FormatOptions& options, Format* format) {
  const Status status = Resolve(options, format);
  if (!status.ok()) Usage(status.message);
  return status.ok();
}

// Every word of the command line, as CLI11 fills it in.
struct CommandLine {
  CLI::App app{
      "cktime: exact media times as SMPTE timecode (drop-frame and "
      "non-drop), feet+frames and frame numbers.",
      "cktime"};
  OutputStyle style;
  Subcommand format, parse, convert, calc, table;
  FormatArgs target;  // convert's --to- options
  long count = 3;     // table's frames on each side
};

void Define(CommandLine* cl) {
  cl->app.require_subcommand(1);
  cl->app.footer(kItemsHelp);
  AddSubcommand(cl->app, &cl->format, "format", "show times as text", "TIME",
                "times to show", &cl->style);
  AddSubcommand(cl->app, &cl->parse, "parse",
                "read text back: exact ratio, seconds and frame number", "TEXT",
                "labels to read", &cl->style);
  AddSubcommand(cl->app, &cl->convert, "convert",
                "read text in one format, show it in another (--to-...)",
                "TEXT", "labels to convert", &cl->style);
  AddFormatArgs(cl->convert.app, &cl->target, "to-",
                "Target format (unset options keep the source's)");
  AddSubcommand(cl->app, &cl->calc, "calc",
                "add and subtract times: 01:00:00;00 + 00:10:00;00 - 120f",
                "EXPRESSION",
                "terms and lone + or - words; the words are joined into one "
                "expression",
                &cl->style);
  AddSubcommand(cl->app, &cl->table, "table",
                "the labels of the frames around a time, skipped drop-frame "
                "labels marked",
                "TIME", "times to show the frames around", &cl->style);
  cl->table.app
      ->add_option("-n,--count", cl->count, "frames on each side (default 3)")
      ->type_name("N")
      ->check(CLI::Range(0L, 1000L));
}

// calc's words as the one expression they make.
std::vector<std::string> JoinWords(const std::vector<std::string>& words) {
  if (words.empty()) return words;
  std::string expression;
  for (const std::string& word : words) {
    if (!expression.empty()) expression += ' ';
    expression += word;
  }
  return {expression};
}

int RunConvert(const CommandLine& cl, const FormatOptions& options,
               const Format& from, Output& out, Output& err) {
  Format to;
  if (!ResolveOrReport(Inherit(Collect(cl.target), options), &to)) {
    return kExitUsage;
  }
  if (cl.style.verbose && !cl.style.json) {
    Describe("from: ", from);
    Describe("to: ", to);
  }
  return RunItems(cl.convert.items, ConvertCommand(from, to, cl.style),
                  cl.style.json, out, err);
}

int Run(const CommandLine& cl) {
  Output out(stdout);
  Output err(stderr);
  for (const Subcommand* sub :
       {&cl.format, &cl.parse, &cl.convert, &cl.calc, &cl.table}) {
    if (!sub->app->parsed()) continue;
    const FormatOptions options = Collect(sub->format);
    Format from;
    if (!ResolveOrReport(options, &from)) return kExitUsage;
    if (sub == &cl.convert) return RunConvert(cl, options, from, out, err);
    if (cl.style.verbose && !cl.style.json) Describe("", from);
    if (sub == &cl.format) {
      return RunItems(sub->items, FormatCommand(from, cl.style), cl.style.json,
                      out, err);
    }
    if (sub == &cl.parse) {
      return RunItems(sub->items, ParseCommand(from, cl.style), cl.style.json,
                      out, err);
    }
    if (sub == &cl.calc) {
      return RunItems(JoinWords(sub->items), CalcCommand(from, cl.style),
                      cl.style.json, out, err);
    }
    return RunItems(sub->items, TableCommand(from, cl.style, cl.count),
                    cl.style.json, out, err);
  }
  return Usage("no subcommand");
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
  CommandLine cl;
  Define(&cl);
  try {
    cl.app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cl.app.exit(e) == 0 ? kExitOk : kExitUsage;
  }
  return Run(cl);
}

}  // namespace cktime
