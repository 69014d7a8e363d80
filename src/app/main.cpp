// ordwell: the window with no arguments; `ordwell convert`, `ordwell look` and `ordwell bids` on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "window/run_window.h"
#include "bids/bids_command.h"
#include "look/look_command.h"
#include "platform/run_cleanup.h"

int main(int argc, char** argv) {
  using namespace ordwell;
  EndOnSignals("ordwell");  // first: before the window's threads exist
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "bids") return bids::RunBidsCommand(args, MachineServices(), std::cout, std::cerr);
  if (!args.empty() && args[0] == "look")
    return look::RunLookCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  ParsedCommand cmd = ParseCommandLine(args);
  switch (cmd.kind) {
    case CommandKind::kWindow:
      return RunWindow(argc, argv);
    case CommandKind::kHelp:
      std::cout << UsageText();
      return OutputReached(std::cout, std::cerr) ? 0 : 1;
    case CommandKind::kVersion:
      std::cout << "ordwell " << ORDWELL_VERSION << "\n";
      return OutputReached(std::cout, std::cerr) ? 0 : 1;
    case CommandKind::kUsageError:
      std::cerr << "ordwell: " << cmd.error << "\n" << UsageText();
      return kExitUsage;
    case CommandKind::kConvert: {
      AfterConvert pictures;
      if (cmd.options.look)
        pictures = [](const ConvertedFile& f) { return look::PicturesBesideCopies(f.tempCopy, f.outputCopy); };
      return RunConvert(cmd.options, MachineServices(), std::cout, std::cerr, pictures);
    }
  }
  return kExitUsage;
}
