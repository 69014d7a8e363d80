#pragma once
// The options of one command as a table, read from its arguments with getopt_long.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "util/usage_error.h"

namespace ordwell::cli {

struct OptionSpec {
  const char* longName;         // without the leading "--"
  char shortName = 0;           // 0: none
  const char* values = nullptr; // the value names, blank-separated ("DIR", "ORIGIN OTHERS"); none: a flag
  const char* needs = nullptr;  // what a missing value is called: "--run needs a number"
  const char* help = "";        // one line (or more, wrapped) for the help text
  bool answersAlone = false;    // --help, --version: the rest of the line is not read
};

// What an argument list asked for: every option given, by long name, with its values
// (none for a flag), and the operands in their order.
struct ParsedArguments {
  std::map<std::string, std::vector<std::string>> options;
  std::vector<std::string> operands;
  std::optional<std::string> answeredAlone;  // the long name of a --help or --version given

  bool Has(const std::string& longName) const { return options.count(longName) > 0; }
  // The option's first value, or nothing when it was not given.
  std::optional<std::string> Value(const std::string& longName) const;
};

// Options may come anywhere among the operands, until "--"; long options may be
// shortened as long as they stay unambiguous, and take their value after "=" or as the
// next argument. An option with values may be given once. Throws UsageError naming the
// option: unknown, ambiguous, a missing value, given twice, a value for a flag.
ParsedArguments ParseArguments(std::span<const OptionSpec> specs, const std::vector<std::string>& args);

// How many values the option takes (the words of `values`).
size_t ValueCount(const OptionSpec& spec);

}  // namespace ordwell::cli
