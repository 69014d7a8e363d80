#pragma once
// The command line of ordwell: one table of subcommands, each with its options, its
// help and the function that runs it.
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/option_parser.h"

namespace ordwell::cli {

struct Console {
  std::ostream& out;
  std::ostream& err;
};

struct Subcommand {
  const char* name;
  const char* summary;   // one line of `ordwell --help`
  const char* synopsis;  // what follows "ordwell NAME " in the usage line
  std::span<const OptionSpec> options;
  const char* description;    // paragraphs of its help, wrapped when shown
  const char* exitStatus;     // the last paragraph of its help
  const char* messagePrefix;  // what its usage errors start with: "ordwell look"
  int (*run)(const ParsedArguments&, Console&);
};

std::span<const Subcommand> Subcommands();
const Subcommand* FindSubcommand(const std::string& name);

// The arguments as `ordwell NAME args...` reads them. Throws UsageError.
ParsedArguments ParseFor(const std::string& name, const std::vector<std::string>& args);

std::string OverviewHelp();                  // ordwell --help
std::string HelpOf(const Subcommand& command);  // ordwell help NAME, ordwell NAME --help
std::string VersionText();                   // ordwell --version
// What follows the message of a usage error: the usage line(s) and where to read more.
std::string ShortUsage(const Subcommand* command);  // null: of ordwell itself

// `args` without the program's name; without any the window opens. Usage errors name
// what is wrong on `err`, show the usage and give kExitUsage.
int RunCommandLine(const std::vector<std::string>& args, Console& console, const std::function<int()>& openWindow);

}  // namespace ordwell::cli
