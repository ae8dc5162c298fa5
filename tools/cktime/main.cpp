// cktime: the command-line face of CK. Everything but the last-resort
// catch lives in cktime_core (cli.cpp and the files it uses).
#include <cstdio>
#include <exception>

#include "cli.h"
#include "runner.h"

int main(int argc, char** argv) {
  try {
    return cktime::RunCli(argc, argv);
  } catch (const std::exception& e) {
    static_cast<void>(
        std::fprintf(stderr, "cktime: internal error: %s\n", e.what()));
  } catch (...) {
    static_cast<void>(std::fputs("cktime: internal error\n", stderr));
  }
  return cktime::kExitInternal;
}
