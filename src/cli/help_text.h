#pragma once
// Help texts laid out for a terminal of 80 columns.
#include <span>
#include <string>
#include <string_view>

#include "cli/option_parser.h"

namespace ordwell::cli {

// The widest line a help text has, so that an 80-column terminal never wraps it.
inline constexpr size_t kHelpWidth = 79;

// The words of `text` in lines of at most kHelpWidth columns, each starting with
// `indent` blanks. A paragraph break ("\n\n") stays one.
std::string Wrapped(std::string_view text, size_t indent = 0);

// `lead` followed by the synopsis, broken between its parts (a bracketed part stays
// whole) with the following lines under the first part.
std::string SynopsisLines(const std::string& lead, std::string_view synopsis);

// "  -o, --output DIR      also copy ..." for every option, the help in one column.
std::string OptionLines(std::span<const OptionSpec> specs);

}  // namespace ordwell::cli
