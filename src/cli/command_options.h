#pragma once
// From the parsed arguments of each subcommand to the options its front end runs
// with. Each throws UsageError for a command line that asks for nothing it can do.
#include <optional>
#include <string>

#include "cli/convert_command.h"
#include "bids/bids_options.h"
#include "cli/option_parser.h"
#include "look/look_command.h"

namespace ordwell::cli {

struct Console;

// --user ORIGIN OTHERS, the same for every subcommand that converts.
inline constexpr OptionSpec kUserOption{
    "user", 0, "ORIGIN OTHERS", "ORIGIN and OTHERS",
    "3D positions from the subject's own origin and others files (AR_AL.txt beside ORIGIN) instead of STD_POS3D"};
void TakeUserFiles(const ParsedArguments& arguments, std::optional<std::string>& origin,
                   std::optional<std::string>& others);

ConvertOptions ConvertOptionsFrom(const ParsedArguments& arguments);
look::LookOptions LookOptionsFrom(const ParsedArguments& arguments);
bids::BidsOptions BidsOptionsFrom(const ParsedArguments& arguments);

int RunConvertCommand(const ParsedArguments& arguments, Console& console);
int RunLookCommand(const ParsedArguments& arguments, Console& console);
int RunBidsCommand(const ParsedArguments& arguments, Console& console);

}  // namespace ordwell::cli
