// The command line: subcommands, options, help, and the run.
#ifndef CKTIME_CLI_H
#define CKTIME_CLI_H

namespace cktime {

// Parses the arguments with CLI11, runs the chosen subcommand and returns
// the exit code (see ExitCode in runner.h).
int RunCli(int argc, const char* const* argv);

}  // namespace cktime

#endif  // CKTIME_CLI_H
