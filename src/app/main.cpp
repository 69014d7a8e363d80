// ordwell: the window with no arguments, else the command line's table of subcommands.
#include <iostream>
#include <string>
#include <vector>

#include "cli/subcommands.h"
#include "window/run_window.h"
#include "platform/program_arguments.h"
#include "platform/run_cleanup.h"

int main(int argc, char** argv) {
  using namespace ordwell;
  EndOnSignals("ordwell");  // first: before the window's threads exist
  cli::Console console{std::cout, std::cerr};
  return cli::RunCommandLine(ProgramArguments(argc, argv), console, [&] { return RunWindow(argc, argv); });
}
