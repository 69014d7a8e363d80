#include "cli/help_text.h"

#include <vector>

namespace ordwell::cli {
namespace {

// Where an option's help starts: after "  --user ORIGIN OTHERS  ".
constexpr size_t kHelpColumn = 24;

// The blank-separated parts of `text`; with `bracketsWhole` a bracketed part such as
// "[--user ORIGIN OTHERS]" is one.
std::vector<std::string> Parts(std::string_view text, bool bracketsWhole) {
  std::vector<std::string> parts;
  std::string part;
  int depth = 0;
  for (char c : text) {
    if (bracketsWhole && c == '[') ++depth;
    if (bracketsWhole && c == ']') --depth;
    if ((c == ' ' || c == '\n') && depth == 0) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// The parts in lines that start at column `start` (the first line already holds
// `start` columns of lead).
std::string Filled(const std::vector<std::string>& parts, size_t start, size_t firstStart) {
  std::string text;
  size_t column = firstStart;
  bool lineEmpty = true;
  for (const std::string& part : parts) {
    if (!lineEmpty && column + 1 + part.size() > kHelpWidth) {
      text += "\n" + std::string(start, ' ');
      column = start;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      text += ' ';
      ++column;
    }
    text += part;
    column += part.size();
    lineEmpty = false;
  }
  return text;
}

}  // namespace

std::string Wrapped(std::string_view text, size_t indent) {
  std::string wrapped;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find("\n\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (start > 0) wrapped += "\n\n";
    wrapped += std::string(indent, ' ') + Filled(Parts(text.substr(start, end - start), false), indent, indent);
    start = end + 2;
  }
  return wrapped + "\n";
}

std::string SynopsisLines(const std::string& lead, std::string_view synopsis) {
  std::vector<std::string> parts = Parts(synopsis, true);
  const size_t start = parts.empty() ? lead.size() : lead.size() + parts.front().size() + 1;
  std::string first = parts.empty() ? "" : parts.front();
  if (!parts.empty()) parts.erase(parts.begin());
  if (parts.empty()) return lead + first + "\n";
  return lead + first + " " + Filled(parts, start, start) + "\n";
}

std::string OptionLines(std::span<const OptionSpec> specs) {
  std::string text;
  for (const OptionSpec& spec : specs) {
    std::string left = "  ";
    if (spec.shortName) left += std::string("-") + spec.shortName + ", ";
    left += std::string("--") + spec.longName;
    if (spec.values) left += std::string(" ") + spec.values;
    const std::string help = Wrapped(spec.help, kHelpColumn);
    // A long option name gets a line of its own.
    if (left.size() + 2 > kHelpColumn) text += left + "\n" + help;
    else text += left + help.substr(left.size());
  }
  return text;
}

}  // namespace ordwell::cli
