// ordwell: the window with no arguments, `ordwell convert` on the command line.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/window.h"

namespace {

// 0 when everything printed reached the standard output, else 1 with a message.
int Written(std::ostream& out) {
  out.flush();
  if (out) return 0;
  const int error = errno;
  std::cerr << "ordwell: cannot write to the standard output: " << std::strerror(error) << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ordwell;
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedCommand cmd = ParseCommandLine(args);
  switch (cmd.kind) {
    case CommandKind::kWindow:
      return RunWindow(argc, argv);
    case CommandKind::kHelp:
      std::cout << UsageText();
      return Written(std::cout);
    case CommandKind::kVersion:
      std::cout << "ordwell " << ORDWELL_VERSION << "\n";
      return Written(std::cout);
    case CommandKind::kUsageError:
      std::cerr << "ordwell: " << cmd.error << "\n" << UsageText();
      return kExitUsage;
    case CommandKind::kConvert:
      return RunConvert(cmd.options, MachineServices(), std::cout, std::cerr);
  }
  return kExitUsage;
}
