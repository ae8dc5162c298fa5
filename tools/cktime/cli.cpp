// The cktime command line, built with CLI11 from the table of subcommands
// below: one row each, with its name, its options and its run function
// (commands.h). Every subcommand has the items, --json, --verbose, the
// list options and the format options; a row adds its own options with
// its AddOptions function. Each option writes what it was given into the
// one Invocation, so no option is stored twice; the row the command line
// chose runs on it.
#include "cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "CK.h"
#include "CK_Names.h"
#include "CK_Timestamp.h"
#include "commands.h"
#include "edl_commands.h"
#include "format.h"
#include "output.h"
#include "rate.h"
#include "runner.h"
#include "text.h"

namespace cktime {
namespace {

// The help of items, rates and gauges, and of input lines (their limit,
// kMaxLine, from the reader).
std::string ItemsHelp() {
  // The limit stands in two places in the text below, so it is formatted once from the reader's
  // own constant; a change of kMaxLine then reaches the help without an edit here.
  const std::string line = std::to_string(kMaxLine);
  return "ITEM   one grammar in every subcommand:\n"
         "         12s 1.5s -0.25s   seconds (exact, to nine decimals)\n"
         "         1001/30000 3/2s   a ratio of seconds\n"
         "         120f -3f          frames counted from time zero\n"
         "         0x01000000        an SMPTE 12-1 time-address word\n"
         "         324324            with --ticks 1/90000: ticks of the "
         "timebase\n"
         "         anything else     a label of the format: timecode\n"
         "                           01:00:00;00 (separators : ; . , mixed;\n"
         "                           fewer fields read from the right, so a "
         "bare\n"
         "                           12 is frame 12 and 1.05 is 1 s 5 "
         "frames),\n"
         "                           feet+frames 0001+08, a frame number "
         "00024\n"
         "       Positions are a 24-hour clock both ways: -1f at 29.97 shows\n"
         "       23:59:59;29, the day before's last label, and a label "
         "written\n"
         "       with '-' counts back from midnight. Durations (-d) run on "
         "past\n"
         "       24 hours and keep the sign: -1f shows -00:00:00;01.\n"
         "       Positions' seconds and ticks are read as written (--round\n"
         "       as-written; durations count a partial frame whole):\n"
         "       each stands for half a unit of its last digit, or half a "
         "tick,\n"
         "       either side; when one frame starts in that interval it names\n"
         "       that frame, else the frame it falls in. So the rounded pts\n"
         "       and pts_time of streams name their own frame, and an exact "
         "or\n"
         "       coarse time keeps the frame it falls in: 0.066733s at 29.97 "
         "is\n"
         "       frame 2, 1.5s frame 44. --round forces another rounding\n"
         "RATE   25, 29.97 (30000/1001), 23.976, 59.94, 119.88, 120, "
         "30000/1001,\n"
         "       16.16 fixed point (1964114, 0x1DF852), with df or ndf "
         "(29.97df,\n"
         "       59.94ndf); 1 to 1000 frames per second. The NTSC rates, n x\n"
         "       29.97 (29.97, 59.94, 119.88, 239.76 ...), show drop-frame "
         "labels\n"
         "       unless told ndf; every other rate is non-drop\n"
         "GAUGE  35mm-4perf (35mm, 16/1), 35mm-3perf (64/3), 35mm-2perf "
         "(32/1),\n"
         "       16mm (40/1), 65mm-5perf (65mm, 64/5), 65mm-8perf (8/1), N, "
         "or\n"
         "       P/Q frames in Q feet\n"
         "\n"
         "With no item on the command line, items are read one per line from\n"
         "standard input (at most " +
         line +
         " bytes a line; a UTF-8 byte-order mark is\n"
         "skipped), one result line each, blank for a blank line; with "
         "--column,\n"
         "one field of each CSV record (RFC 4180: a field in double quotes "
         "may\n"
         "hold the delimiter, doubled quotes and line breaks, and its record\n"
         "then spans lines, " +
         line +
         " bytes at most), the result in its place. A\n"
         "bad line is reported on standard error with the number of the line "
         "it\n"
         "starts on, and gives an empty line (with --json an error object "
         "with\n"
         "its code and name). Input from a pipe or a terminal gets each "
         "answer\n"
         "before cktime waits for the next line.\n"
         "\n"
         "Exit codes: 0 success, 1 an item could not be read or computed, 2 "
         "bad\n"
         "options or arguments, 3 output could not be written, 4 internal "
         "error.\n";
}

// One subcommand.
struct Subcommand {
  // Used three ways: as the word CLI11 matches, as the text put into Invocation::subcommand when
  // the row is chosen, and as a candidate in SubcommandNames for the error messages.
  const char* name;
  const char* description;
  // Handed to add_option as the option's name. It has no leading dash, which is what makes CLI11
  // treat it as a positional argument.
  const char* itemName;  // what its items are: ITEM, EXPRESSION
  const char* itemHelp;
  // Adds the options of this subcommand alone (null: it has none).
  void (*addOptions)(CLI::App* app, Invocation* invocation);
  // Called once by RunCli, after the whole command line has been parsed and the warnings are out;
  // what it returns becomes RunCli's result.
  RunFunction run;
};

// CLI11's contract for a validator is an empty string for accepted text and otherwise the message
// to show. The rate read here is thrown away: a validator cannot hand a value on, so the option's
// callback parses the same text again. The empty description keeps CLI11 from adding anything to
// the type name in the help.
CLI::Validator RateValidator() {
  return CLI::Validator(
      [](const std::string& text) {
        Rate rate;
        const Status status = ParseRate(text, &rate);
        return status.ok() ? std::string() : status.message;
      },
      "", "RATE");
}

// Shared by GaugeValidator and the feet callback, so what the check accepts is exactly what the
// callback can then read. The length is passed along with the pointer, so the text is taken by its
// size.
bool ReadGauge(const std::string& text, CK_Gauge* gauge) {
  return CK_GaugeParse(text.data(), text.size(), gauge, nullptr) == CK_ErrNone;
}

CLI::Validator GaugeValidator() {
  return CLI::Validator(
      [](const std::string& text) {
        CK_Gauge gauge;
        return ReadGauge(text, &gauge)
                   ? std::string()
                   : "not a film gauge (try 35mm, 35mm-3perf, 16mm, 16 or "
                     "64/3)";
      },
      "", "GAUGE");
}

// --delimiter: one byte, "tab" / "\t" for a tab, or "space" / " " for
// runs of blanks.
bool ReadDelimiter(const std::string& text, CsvOptions* csv) {
  // Assigned on every call, before any return, so reading "tab" or ";" also clears a blanks mode
  // set earlier. On a refusal the delimiter itself keeps its old value. Nothing else in CsvOptions
  // is touched, so --header and --append survive whichever order the options are handled in.
  csv->blanks = text == "space" || text == " ";
  if (csv->blanks) {
    csv->delimiter = ' ';
    return true;
  }
  // The second spelling is two characters, a backslash and a t, as a shell passes on '\t' in
  // quotes. A real tab byte is one character and is taken by the general case further down.
  if (text == "tab" || text == "\\t") {
    csv->delimiter = '\t';
    return true;
  }
  // The size test refuses the empty string as well as longer text, and with it a character that
  // UTF-8 writes in several bytes. A quote, CR or LF is refused because it already has a meaning
  // in the structure of a CSV record and could not be told apart from a delimiter.
  if (text.size() != 1 || text[0] == '"' || text[0] == '\n' ||
      text[0] == '\r') {
    return false;
  }
  csv->delimiter = text[0];
  return true;
}

// A timebase as streams print it, read by CK_TimebaseParse; the message
// names the byte at fault.
std::string ReadTimebase(const std::string& text, CK_Timebase* base) {
  // Follows the validator convention: an empty string means success, with *base filled in. On
  // failure the parser's offset goes into the message. The two specific codes get their own
  // wording, and any other error falls through to the general "not a timebase" text.
  size_t offset = 0;
  const int32_t rc = CK_TimebaseParse(text.data(), text.size(), base, &offset);
  if (rc == CK_ErrNone) return std::string();
  const std::string at = std::to_string(offset);
  if (rc == CK_ErrBadTimebase) {
    return "a timebase has no term of 0 (at byte " + at +
           "): write 1/90000, 1/48000 or 1001/30000";
  }
  // 4294967295 is 2^32 - 1, the largest value of an unsigned 32-bit term.
  if (rc == CK_ErrParseTooLarge) {
    return "a timebase's terms are at most 4294967295 (at byte " + at + ")";
  }
  return "not a timebase at byte " + at +
         ": write 1/90000, 1/48000 or 1001/30000";
}

CLI::Validator TimebaseValidator() {
  return CLI::Validator(
      [](const std::string& text) {
        CK_Timebase base{};
        return ReadTimebase(text, &base);
      },
      "", "TIMEBASE");
}

// --to-ticks: results written as ticks of a timebase.
void AddToTicksOption(CLI::App* app, FormatOptions* options,
                      const std::string& group) {
  // Writes to whichever FormatOptions it is given: the target of convert, or the one format of
  // format, calc and sum. The option name is fixed, so a subcommand may call this once; a second
  // call on the same app would register --to-ticks twice, which CLI11 refuses with an exception
  // while the options are being built.
  app->add_option_function<std::string>(
         "--to-ticks",
         [options](const std::string& text) {
           // CLI11 runs an option's checks before its callback, so this second parse sees text
           // that has already passed and the returned message can be dropped.
           CK_Timebase base{};
           ReadTimebase(text, &base);  // checked by the validator already
           options->toTicks = base;
         },
         "write results as ticks of the timebase (1/90000), rounded as a "
         "frame is (--round; seconds and ticks as written)")
      ->type_name("TIMEBASE")
      ->check(TimebaseValidator())
      ->group(group);
}

// The options that choose a display on one side.
void AddDisplayOptions(CLI::App* app, FormatOptions* options,
                       const std::string& p, const std::string& group) {
  // The four display options exclude one another. CLI11 records an exclusion on both options, so
  // it is enough for each one to name those added before it; a new display option has to list all
  // the earlier ones. The pointers are kept for that purpose alone.
  CLI::Option* feet =
      app->add_option_function<std::string>(
             p + "feet",
             [options](const std::string& text) {
               CK_Gauge gauge{};
               ReadGauge(text, &gauge);  // checked by the validator already
               // The gauge is stored together with the display, since feet+frames cannot be
               // written without knowing how many frames make a foot.
               options->display = Display::kFeetFrames;
               options->gauge = gauge;
             },
             "show feet+frames of the gauge (35mm for 16 a foot, 35mm-3perf, "
             "16mm, ..., N or P/Q)")
          ->type_name("GAUGE")
          ->check(GaugeValidator())
          ->group(group);
  CLI::Option* frameNumbers =
      app->add_flag_callback(
             p + "frame-numbers",
             [options] { options->display = Display::kFrameNumbers; },
             "show plain frame numbers")
          ->excludes(feet)
          ->group(group);
  CLI::Option* word =
      app->add_flag_callback(
             p + "bcd", [options] { options->display = Display::kWord; },
             "show the SMPTE 12-1 time-address word, 0xHHHHHHHH (up to 60 "
             "fps; read too)")
          ->excludes(feet)
          ->excludes(frameNumbers)
          ->group(group);
  // Timecode is the default, yet the flag still writes it: on the target side an unset option
  // keeps the source's, so after --feet 35mm a conversion needs --to-timecode to get back to
  // labels.
  app->add_flag_callback(
         p + "timecode", [options] { options->display = Display::kTimecode; },
         "show timecode (the default)")
      ->excludes(feet)
      ->excludes(frameNumbers)
      ->excludes(word)
      ->group(group);
}

// The format options of one side, written into *options as they are
// given. prefix "" for the (source) format, "to-" for a conversion's
// target.
void AddFormatOptions(CLI::App* app, FormatOptions* options,
                      const std::string& prefix, const std::string& group) {
  // With prefix "" this is "--", giving --df or --feet; with "to-" it is "--to-", giving --to-df
  // or --to-feet. The two sets of names cannot collide, which lets convert carry both on one
  // subcommand.
  const std::string p = "--" + prefix;
  // The source side also has the short forms -r and -d, and the options about how items are read
  // (--ticks, --duration). A target is only written, so it gets --to-ticks instead.
  const bool source = prefix.empty();
  // Held as a long to match the type of the option it bounds: CLI::Range is a template on its
  // bounds, and the start-frame callback below takes a long.
  constexpr long kMaxInt32 = std::numeric_limits<int32_t>::max();
  app->add_option_function<std::string>(
         source ? "-r,--rate" : p + "rate",
         [options](const std::string& text) {
           Rate rate;
           ParseRate(text, &rate);  // checked by the validator already
           options->rate = rate;
         },
         source ? "frame rate (default 30)"
                : "frame rate (default: the source's)")
      ->type_name("RATE")
      ->check(RateValidator())
      ->group(group);
  // The field holds the negative sense, so --df stores false and --ndf true. Whether the rate has
  // drop-frame labels at all is not checked here, because that depends on --rate and --timebase,
  // which may stand anywhere on the command line.
  CLI::Option* df =
      app->add_flag_callback(
             p + "df", [options] { options->nonDrop = false; },
             "drop-frame labels (the NTSC rates, n x 29.97: 29.97, 59.94, "
             "119.88 ...; an error elsewhere)")
          ->group(group);
  app->add_flag_callback(
         p + "ndf", [options] { options->nonDrop = true; },
         "non-drop labels at a drop-frame rate")
      ->excludes(df)
      ->group(group);
  // N counts labels, not real frames per second. At a 1001 rate, N = 30 gives 30 * 1000 / 1001,
  // about 29.97, while at a whole rate it gives exactly 30. The braces in long{...} turn a
  // narrowing of the library's limits into a compile error.
  app->add_option_function<long>(
         p + "timebase",
         [options](const long& fps) { options->timebase = fps; },
         "labels per second: the rate becomes N (N*1000/1001 at a 1001 "
         "rate)")
      ->type_name("N")
      ->check(CLI::Range(long{CK_kRateMin}, long{CK_kRateMax}))
      ->group(group);
  if (source) {
    app->add_option_function<std::string>(
           "--ticks",
           [options](const std::string& text) {
             CK_Timebase base{};
             ReadTimebase(text, &base);  // checked by the validator already
             options->ticks = base;
           },
           "read bare integers as ticks of the timebase (1/90000, 1/48000, "
           "1001/30000), read as written; labels with separators and "
           "suffixed items (12s, 120f) read as before")
        ->type_name("TIMEBASE")
        ->check(TimebaseValidator())
        ->group(group);
  } else {
    AddToTicksOption(app, options, group);
  }
  AddDisplayOptions(app, options, p, group);
  // Kept as text and not checked at this point: what a label means depends on this side's rate and
  // drop-frame mode, and those are not settled until every option has been read.
  app->add_option_function<std::string>(
         p + "start-time",
         [options](const std::string& text) { options->startTime = text; },
         "the timecode label of time zero (01:00:00:00; an item read as "
         "this side's timecode); frame numbers and feet count from time "
         "zero")
      ->type_name("ITEM")
      ->group(group);
  // The range is symmetric, -2147483647 to 2147483647. It leaves out the lowest 32-bit value, so a
  // start frame that passes can be negated without overflowing 32 bits.
  app->add_option_function<long>(
         p + "start-frame",
         [options](const long& frame) { options->startFrame = frame; },
         "the number of frame zero in frame numbers and feet+frames of "
         "positions")
      ->type_name("N")
      ->check(CLI::Range(-kMaxInt32, kMaxInt32))
      ->group(group);
  app->add_flag_callback(
         p + "one-digit-hours", [options] { options->oneDigitHours = true; },
         "print timecode hours with one digit when below 10")
      ->group(group);
  CLI::Option* semicolons =
      app->add_flag_callback(
             p + "semicolons", [options] { options->semicolons = true; },
             "drop-frame labels with ';' between every field (00;01;00;02), "
             "as CK.h's display writes them")
          ->group(group);
  app->add_flag_callback(
         p + "colons", [options] { options->semicolons = false; },
         "drop-frame labels with ':' but before the frames (00:01:00;02): "
         "the default")
      ->excludes(semicolons)
      ->group(group);
  // The two frame lengths differ by one part in a million: 100/2997 s against 1001/30000 s. That
  // is invisible in a single frame but adds up to about 0.086 s over 24 hours, more than two
  // frames at 29.97, so labels late in a long run can differ between the modes.
  app->add_flag_callback(
         p + "legacy-ntsc", [options] { options->legacyNtsc = true; },
         "NTSC frames of CK.h's display, exactly 1/29.97 s (2997/100), not "
         "1001/30000 s; likewise at 23.976, 59.94 and the other 1001 rates")
      ->group(group);
  // Whether a time is a position or a duration is a property of the items read, not of one way of
  // showing them, so the target side has no option for it.
  if (source) {
    app->add_flag_callback(
           "-d,--duration", [options] { options->duration = true; },
           "times are durations: hours run on past 24, a time before zero "
           "has a sign (-00:00:01:00), a partial frame counts whole; "
           "without it times are positions on a 24-hour clock, before zero "
           "the day before (23:59:59:00)")
        ->group(group);
  }
}

// The names --round takes: the library's roundings (CK_FrameRoundingTable)
// and the tool's own down and up.
std::vector<std::string> RoundingNames() {
  // "down" and "up" are put in by hand because they are the tool's own words for the library's
  // floor and ceiling. The rest comes from the library's table, so the list that IsMember checks
  // against follows the library.
  std::vector<std::string> names = {"down", "up"};
  size_t count = 0;
  const CK_NamedValue* table = CK_FrameRoundingTable(&count);
  for (size_t i = 0; i < count; ++i) names.emplace_back(table[i].name);
  return names;
}

// Turns a name from RoundingNames into the tool's enum by way of the library's value. "nearest" is
// found in the table and maps to kNearest; "down" has no special case, keeps the initial Floor and
// ends in the default branch. Any text would give some result, so the refusal of unknown names
// rests on the IsMember check on --round.
Rounding RoundingNamed(const std::string& text) {
  int64_t value = CK_FrameRound_Floor;
  size_t count = 0;
  const CK_NamedValue* table = CK_FrameRoundingTable(&count);
  for (size_t i = 0; i < count; ++i) {
    if (text == table[i].name) value = table[i].value;
  }
  if (text == "up") value = CK_FrameRound_Ceil;
  // Floor is the value meant for the default branch. A rounding added to the library's table is
  // offered by RoundingNames at once, so it needs a case here to keep its own meaning.
  switch (value) {
    case CK_FrameRound_Ceil:
      return Rounding::kUp;
    case CK_FrameRound_Nearest:
      return Rounding::kNearest;
    case CK_FrameRound_AwayFromZero:
      return Rounding::kAwayFromZero;
    case CK_FrameRound_TowardZero:
      return Rounding::kTowardZero;
    case CK_FrameRound_AsWritten:
      return Rounding::kAsWritten;
    default:
      return Rounding::kDown;
  }
}

// The options every subcommand has besides the format: output, rounding
// and lists.
void AddCommonOptions(CLI::App* sub, Invocation* invocation) {
  // Flags bound to a variable are written by CLI11 during the parse, through a reference into the
  // Invocation. The Invocation therefore has to stay at the same address until parsing is over.
  sub->add_flag("--json", invocation->style.json,
                "one JSON object per result line; an input that is not "
                "UTF-8 has its bytes in hexadecimal too (inputHex)");
  sub->add_flag("-v,--verbose", invocation->style.verbose,
                "show the rate, timebase, mode and frame duration used "
                "(on standard error; with --json in each object)");
  sub->add_option_function<std::string>(
         "--round",
         [invocation](const std::string& text) {
           invocation->rounding = RoundingNamed(text);
         },
         "a time inside a frame: floor (down), nearest, ceil (up), "
         "away-from-zero, toward-zero or as-written, forced on every item "
         "(default: seconds and ticks as written; other items, convert "
         "nearest, otherwise down for positions, the frame the time falls "
         "in, and for durations a partial frame counts whole)")
      ->type_name("HOW")
      ->check(CLI::IsMember(RoundingNames()));
  sub->add_flag("--line-buffered", invocation->lineBuffered,
                "write out every result line at once");
  sub->add_flag("--exact-rate", invocation->exactRate,
                "take a decimal rate near a standard one (23.97, 29.976, "
                "59.9) as typed without the warning that names the rate "
                "probably meant");
  const std::string lists = "Lists (standard input)";
  // The text may be a field number or a name from the header, so it is stored as typed; a name can
  // be matched only once the first line of input has been read.
  sub->add_option_function<std::string>(
         "--column",
         [invocation](const std::string& text) { invocation->column = text; },
         "read field N (from 1) of each CSV record, or the field the "
         "header names; the result replaces it")
      ->type_name("N|NAME")
      ->group(lists);
  sub->add_option_function<std::string>(
         "--delimiter",
         [invocation](const std::string& text) {
           ReadDelimiter(text, &invocation->csv);
         },
         "the field delimiter (default ','; 'tab' for a tab; 'space' for "
         "runs of spaces and tabs, as in edit decision lists and other "
         "text in columns, where quotes are plain bytes)")
      ->type_name("C")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // A scratch CsvOptions, so that checking a text leaves the real settings alone. The
            // callback above writes them once the text has been accepted.
            CsvOptions csv;
            return ReadDelimiter(text, &csv)
                       ? std::string()
                       : "a delimiter is one byte other than a quote or a "
                         "line break, 'tab' or 'space' (given " +
                             Quote(text) + ")";
          },
          "", "C"))
      ->group(lists);
  sub->add_flag("--header", invocation->csv.header,
                "the first line names the columns and is passed through")
      ->group(lists);
  sub->add_flag("--append", invocation->csv.append,
                "add the result after the last field; keep the column")
      ->group(lists);
}

// convert: the format of its target.
void AddTargetOptions(CLI::App* app, Invocation* invocation) {
  // Comes on top of the source options that AddSubcommand has already added. The "to-" prefix
  // sends these into a separate FormatOptions, so the two sides stay apart until the run function
  // uses them.
  AddFormatOptions(app, &invocation->target, "to-",
                   "Target format (unset options keep the source's)");
}

// format, calc and sum: results as ticks.
void AddResultTicksOption(CLI::App* app, Invocation* invocation) {
  AddToTicksOption(app, &invocation->format, "Format");
}

// table: the frames on each side.
void AddCountOption(CLI::App* app, Invocation* invocation) {
  // When -n is absent CLI11 leaves the variable alone, so the default is whatever the Invocation
  // starts with, and the number in the help has to be kept equal to it. Both ends of the range are
  // allowed, so 0 is a valid count.
  app->add_option("-n,--count", invocation->count,
                  "frames on each side (default 3)")
      ->type_name("N")
      ->check(CLI::Range(0L, 1000L));
}

// The subcommands, in the order --help lists them.
constexpr Subcommand kSubcommands[] = {
    {"format", "show times as text: 1800f, 1.5s, 01:00:00;00", "ITEM",
     "items to show", AddResultTicksOption, RunFormat},
    {"parse", "read items back: exact ratio, seconds and frame number", "ITEM",
     "items to read", nullptr, RunParse},
    {"convert", "read items in one format, show them in another (--to-...)",
     "ITEM", "items to convert", AddTargetOptions, RunConvert},
    {"calc", "add and subtract times: 01:00:00;00 + 00:10:00;00 - 120f",
     "EXPRESSION",
     "items and lone + or - words; the words are joined into one expression",
     AddResultTicksOption, RunCalc},
    {"sum",
     "add up a column of durations exactly, one item a line (or the items "
     "given), and show the total",
     "ITEM", "durations to add", AddResultTicksOption, RunSum},
    {"table",
     "the labels of the frames around a time, skipped drop-frame labels "
     "marked",
     "ITEM", "times to show the frames around", AddCountOption, RunTable},
};

// The options every subcommand has, then the row's own; parsing the row's
// subcommand makes it the chosen one.
void AddSubcommand(CLI::App& app, const Subcommand& row, Invocation* invocation,
                   const Subcommand** chosen) {
  // Every row binds its options to the same Invocation. That works because RunCli lets one
  // subcommand be given, and options that were not given write nothing.
  CLI::App* sub = app.add_subcommand(row.name, row.description);
  // Items is a list, so the positional takes as many words as are given; it is not marked as
  // required, which lets a command line without items through to read standard input. The empty
  // type name keeps CLI11 from printing a type after the name in the help.
  sub->add_option(row.itemName, invocation->items, row.itemHelp)->type_name("");
  AddCommonOptions(sub, invocation);
  AddFormatOptions(sub, &invocation->format, "", "Format");
  if (row.addOptions != nullptr) row.addOptions(sub, invocation);
  sub->footer(ItemsHelp());
  // CLI11 keeps this function and calls it during the parse, after AddSubcommand has returned.
  // Capturing row by reference is sound because it refers to the element of kSubcommands, which
  // lives as long as the program; a row built on the stack would be left dangling.
  sub->callback([chosen, &row, invocation] {
    *chosen = &row;
    invocation->subcommand = row.name;
  });
}

// One line on err for each rate typed near a standard one, written out
// before any result.
void WarnOfNearRates(const Invocation& invocation, Output& err) {
  // Each rate is paired with the option that set it, so the warning can name the one to correct.
  // Rates left unset are skipped, which also lets the edl path use this function with an
  // Invocation that has only its two rates filled in.
  const std::pair<const char*, const FormatOptions*> sides[] = {
      {"-r", &invocation.format}, {"--to-rate", &invocation.target}};
  for (const auto& [option, side] : sides) {
    if (!side->rate) continue;
    const std::string warning = NearRateWarning(option, *side->rate);
    if (warning.empty()) continue;
    err.Append("cktime: ");
    err.Append(warning);
    err.Line();
  }
  // Flushed here because the run function writes its results through a different Output; without
  // this the warnings could come out after them.
  err.Flush();
}

// The edits that turn a into b (Levenshtein): what makes one name the
// nearest to a word typed.
size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough. After round i, row[j] is the number of edits from the
  // first i bytes of a to the first j bytes of b. For "formt" and "format" the last cell is 1, one
  // insertion; for "pares" and "parse" it is 2, because swapped letters count as two edits.
  std::vector<size_t> row(b.size() + 1);
  // Round zero: from an empty prefix of a, reaching j bytes of b takes j insertions.
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // The cell up and to the left, which the row overwrites as it goes. At the start of round i it
    // is the old row[0], i - 1, and row[0] then becomes i, the deletions that leave nothing of a.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      // The three choices are deleting a byte of a, inserting a byte of b, and replacing one byte
      // by the other, which costs nothing when they are equal. row[j] still holds the previous
      // round's value when it is read here, and it was saved in above because the next column
      // needs it as its diagonal.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Every subcommand's name: the rows above, then edl.
constexpr const char* kEdlName = "edl";

// The views point at string literals, so they stay valid after the vector is gone. The order
// matters: SubcommandList prints it and Nearest settles ties by it.
std::vector<std::string_view> SubcommandNames() {
  std::vector<std::string_view> names;
  for (const Subcommand& row : kSubcommands) names.emplace_back(row.name);
  names.emplace_back(kEdlName);
  return names;
}

bool IsSubcommand(std::string_view word) {
  const std::vector<std::string_view> names = SubcommandNames();
  return std::find(names.begin(), names.end(), word) != names.end();
}

// Gives "format, parse, convert, calc, sum, table, edl", built from the rows so that the messages
// pick up a new subcommand by themselves.
std::string SubcommandList() {
  std::string list;
  for (const std::string_view name : SubcommandNames()) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// The nearest of names to word.
std::string_view Nearest(std::string_view word,
                         const std::vector<std::string_view>& names) {
  // names must not be empty, since its first entry is the starting candidate. The strict
  // comparison below keeps the earlier name on a tie: "x" is three edits from both sum and edl,
  // and sum is returned because it comes first.
  std::string_view nearest = names[0];
  size_t best = EditDistance(word, nearest);
  for (const std::string_view name : names) {
    const size_t distance = EditDistance(word, name);
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

// The word after edl: check, convert or total.
std::string EdlWordError(int argc, const char* const* argv) {
  // Has to list the same words as the rows in AddEdlSubcommand. A word missing here would be
  // turned away as unknown before CLI11 saw it.
  const std::vector<std::string_view> actions = {"check", "convert", "total"};
  if (argc < 3) {
    return "edl needs check, convert or total: cktime edl check list.edl";
  }
  const std::string_view action = argv[2];
  // An empty result lets CLI11 go on. A word starting with a dash passes, so cktime edl --help
  // still prints its help; an empty word passes too, and CLI11 deals with it. Anything else, such
  // as "chek", gets a suggestion, here check.
  if (action.empty() || action[0] == '-' ||
      std::find(actions.begin(), actions.end(), action) != actions.end()) {
    return "";
  }
  return "unknown edl subcommand " + Quote(action) + "; did you mean " +
         Quote(Nearest(action, actions)) +
         "? They are check, convert and total";
}

// The message for a first word that is no subcommand: the nearest
// subcommand, and where options go. Empty when the words are fine for
// CLI11 to read.
std::string FirstWordError(int argc, const char* const* argv) {
  // Runs before the parse, on the raw words, and looks no further than needed to say something
  // more helpful than the parser's own error.
  if (argc < 2) {
    return "a subcommand is needed (" + SubcommandList() +
           "): cktime format -r 25 1s; cktime --help explains them";
  }
  const std::string_view first = argv[1];
  // These work without a subcommand, so they have to be let through before the test for a leading
  // dash turns them into an error.
  if (first == "--help" || first == "-h" || first == "--version") return "";
  if (!first.empty() && first[0] == '-') {
    // Looks for a subcommand further along to show the words in the right order: cktime -r 25
    // format 1s is answered with "cktime format -r ...". If none is found, the list of subcommands
    // is given instead.
    for (int i = 2; i < argc; ++i) {
      if (IsSubcommand(argv[i])) {
        return "options follow the subcommand: cktime " + std::string(argv[i]) +
               " " + std::string(first) + " ...";
      }
    }
    return "the first word is a subcommand (" + SubcommandList() + "), not " +
           Quote(first);
  }
  // Tested before IsSubcommand, which is true for edl as well and would accept it without a look
  // at the word after it.
  if (first == kEdlName) return EdlWordError(argc, argv);
  if (IsSubcommand(first)) return "";
  return "unknown subcommand " + Quote(first) + "; did you mean " +
         Quote(Nearest(first, SubcommandNames())) + "? The subcommands are " +
         SubcommandList();
}

constexpr const char* kEdlHelp =
    "FILE   an edit decision list in the CMX 3600 layout (standard input\n"
    "       when absent or -): TITLE and FCM lines (DROP FRAME or NON-DROP\n"
    "       FRAME, for the events after them), events\n"
    "         001  AX  V  C        01:00:00:00 01:00:05:00 01:00:00:00 "
    "01:00:05:00\n"
    "         002  AX  V  D    030 00:10:00:00 00:10:04:00 01:00:05:00 "
    "01:00:09:00\n"
    "       (number, reel, track, transition and its frames, source in and\n"
    "       out, record in and out, separated by runs of blanks), M2 motion\n"
    "       lines (M2 reel speed-in-fps timecode) and comments (*). Each line\n"
    "       keeps its line end, CRLF or LF. The list's rate is -r; without\n"
    "       it, 29.97 when an FCM line says DROP FRAME, else 30.\n"
    "\n"
    "Exit codes: 0 success (check: nothing found), 1 check found something\n"
    "or a line could not be read, 2 bad options or a list that cannot be\n"
    "opened, 3 output could not be written.\n";

// The edl subcommand and its three: check, convert and total, each with
// the list and the options it needs. Parsing one sets *chosen.
void AddEdlSubcommand(CLI::App& app, EdlInvocation* edl, bool* chosen) {
  // A subcommand with subcommands of its own, exactly one of which must be given. It fills an
  // EdlInvocation instead of the shared Invocation, and reports through a flag because it has no
  // row in kSubcommands whose run function could be chosen.
  CLI::App* group = app.add_subcommand(
      kEdlName,
      "edit decision lists (CMX 3600): check them, convert them to another "
      "rate, add up their record durations");
  group->require_subcommand(1);
  group->footer(kEdlHelp);
  const struct {
    const char* name;
    const char* description;
  } rows[] = {
      {"check",
       "report every event whose source and record durations differ (a "
       "motion event's source measured by its M2 speed), every gap and "
       "overlap on the record side of a track, every label the event's "
       "frame-count mode cannot have, with line numbers; exit 1 if any"},
      {"convert",
       "the list conformed to another rate (--to-rate): every timecode, "
       "transition length and M2 speed converted, the FCM lines set, every "
       "other byte kept; the rounding stated on standard error"},
      {"total",
       "the record length of the list, first record in to last record out; "
       "with --by-reel each reel's record duration too"},
  };
  for (const auto& row : rows) {
    CLI::App* sub = group->add_subcommand(row.name, row.description);
    sub->add_option("FILE", edl->file,
                    "the list; standard input when absent "
                    "or -")
        ->type_name("");
    sub->add_option_function<std::string>(
           "-r,--rate",
           [edl](const std::string& text) {
             Rate rate;
             ParseRate(text, &rate);  // checked by the validator already
             edl->rate = rate;
           },
           "the list's frame rate (default 29.97 for a list with FCM: DROP "
           "FRAME, else 30)")
        ->type_name("RATE")
        ->check(RateValidator());
    sub->add_flag("--exact-rate", edl->exactRate,
                  "take a decimal rate near a standard one as typed without "
                  "a warning");
    sub->add_flag("--json", edl->json,
                  "JSON: check one object per finding and a summary, convert "
                  "and total one object");
    // A copy, because rows is local to this function while the callback below runs later, during
    // the parse. The callback takes the string by value, so it owns its text.
    const std::string action = row.name;
    if (action == "convert") {
      sub->add_option_function<std::string>(
             "--to-rate",
             [edl](const std::string& text) {
               Rate rate;
               ParseRate(text, &rate);
               edl->toRate = rate;
               // A suffix on the rate also picks the labels: 29.97ndf sets toNonDrop to true and
               // 29.97df to false, while a plain 25 leaves it alone. CLI11 runs option callbacks
               // in the order the options were added, not the order typed, so --to-df and
               // --to-ndf, added after this one, win over the suffix.
               if (rate.drop != DropChoice::kUnset) {
                 edl->toNonDrop = rate.drop == DropChoice::kNonDrop;
               }
             },
             "the rate to conform the list to")
          ->type_name("RATE")
          ->check(RateValidator())
          ->required();
      CLI::Option* df = sub->add_flag_callback(
          "--to-df", [edl] { edl->toNonDrop = false; },
          "drop-frame labels at the new rate (an NTSC rate, n x 29.97)");
      sub->add_flag_callback(
             "--to-ndf", [edl] { edl->toNonDrop = true; },
             "non-drop labels at the new rate (default: drop-frame where "
             "the new rate has it, unless the list is non-drop at an NTSC "
             "rate)")
          ->excludes(df);
      sub->add_option_function<std::string>(
             "--round",
             [edl](const std::string& text) {
               // The last branch stands for "up": the IsMember check below lets no other word
               // reach it. When --round is absent nothing is written, and the EdlInvocation's
               // initial rounding applies.
               edl->rounding = text == "down"      ? Rounding::kDown
                               : text == "nearest" ? Rounding::kNearest
                                                   : Rounding::kUp;
             },
             "a time inside a frame of the new rate: down, nearest (the "
             "default) or up")
          ->type_name("HOW")
          ->check(CLI::IsMember({"down", "nearest", "up"}));
    }
    if (action == "total") {
      sub->add_flag("--by-reel", edl->byReel,
                    "each reel's record duration and number of events too");
    }
    sub->footer(kEdlHelp);
    sub->callback([edl, chosen, action] {
      edl->action = action;
      *chosen = true;
    });
  }
}

// Output of --help and --version that could not be written.
int HelpExit(const CLI::App& app, const CLI::ParseError& error) {
  // CLI11 reports --help and --version as exceptions too. exit prints the text, to standard output
  // for those two and to standard error for real errors, and returns 0 for the former.
  const int code = app.exit(error);
  // Buffered text can fail as late as the flush, on a full disk for example. Flushing before the
  // test brings that failure out while it can still change the exit code.
  std::cout.flush();
  if (!std::cout) {
    static_cast<void>(std::fputs(
        "cktime: cannot write the help to standard output\n", stderr));
    return kExitOutput;
  }
  // CLI11 has a different number for each kind of error; they are folded into the single usage
  // code that the help documents.
  return code == 0 ? kExitOk : kExitUsage;
}

// The version is packed with eight bits each for the last two parts: 0x010203 gives 1 from the
// shift by 16, then 2 and 3 from the masks, so "1.2.3".
std::string VersionText(long version) {
  return std::to_string(version >> 16) + "." +
         std::to_string((version >> 8) & 0xff) + "." +
         std::to_string(version & 0xff);
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
  CLI::App app{
      "cktime: exact media times as SMPTE timecode (drop-frame and "
      "non-drop, every rate from 1 to 1000 fps), feet+frames of every film "
      "gauge, frame numbers and time-address words.",
      "cktime"};
  // Exactly one subcommand, which is what allows all the rows to share one Invocation and one
  // chosen pointer.
  app.require_subcommand(1);
  app.footer(ItemsHelp());
  // Shows two versions that can differ: the macro is fixed when cktime is compiled, while the
  // function asks the library that is running. As a function it is evaluated only when --version
  // is given.
  app.set_version_flag("--version", [] {
    return "cktime " + VersionText(CK_OBJECT_VERSION) + "\nlibCK " +
           VersionText(CK_PkgObjectVersion()) +
           " (loaded)\nCK is released under the MIT licence.";
  });
  // The options and callbacks added below hold pointers to these locals, so they must exist before
  // the options are added and stay in place until parse returns.
  Invocation invocation;
  const Subcommand* chosen = nullptr;
  for (const Subcommand& row : kSubcommands) {
    AddSubcommand(app, row, &invocation, &chosen);
  }
  EdlInvocation edl;
  bool edlChosen = false;
  AddEdlSubcommand(app, &edl, &edlChosen);
  Output out(stdout);
  Output err(stderr);
  // Has to come before parse, which would otherwise throw its own message for the same mistakes.
  const std::string firstWord = FirstWordError(argc, argv);
  if (!firstWord.empty()) {
    err.Append("cktime: ");
    err.Append(firstWord);
    err.Line();
    return kExitUsage;
  }
  try {
    // Every option callback and the chosen subcommand's callback run inside this call, so chosen,
    // edlChosen and both invocations are complete once it returns.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return HelpExit(app, e);
  }

  if (edlChosen) {
    if (!edl.exactRate) {
      // A throwaway Invocation that carries the two edl rates to WarnOfNearRates. For check and
      // total, toRate was never set, as only convert has --to-rate, so that side is passed over.
      Invocation rates;
      rates.format.rate = edl.rate;
      rates.target.rate = edl.toRate;
      WarnOfNearRates(rates, err);
    }
    return RunEdl(edl, out, err);
  }
  // parse should already have thrown when no subcommand was given, so this guards the call through
  // chosen below against a subcommand that was registered without setting it.
  if (chosen == nullptr) {
    err.Append("cktime: no subcommand");
    err.Line();
    return kExitUsage;
  }
  if (!invocation.exactRate) WarnOfNearRates(invocation, err);
  return chosen->run(invocation, out, err);
}

}  // namespace cktime
