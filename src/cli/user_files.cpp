// --user ORIGIN OTHERS: read once by the parser, taken the same way by convert and bids.
#include "cli/command_options.h"

namespace ordwell::cli {

void TakeUserFiles(const ParsedArguments& arguments, std::optional<std::string>& origin,
                   std::optional<std::string>& others) {
  auto given = arguments.options.find(kUserOption.longName);
  if (given == arguments.options.end()) return;
  origin = given->second.at(0);
  others = given->second.at(1);
}

}  // namespace ordwell::cli
