#include "cli/option_parser.h"

#include <getopt.h>

#include <sstream>

namespace ordwell::cli {
namespace {

// getopt_long's code for an operand when the option letters start with "-": every
// argument is seen in its place, whatever POSIXLY_CORRECT says.
constexpr int kOperand = 1;
// Long options are told apart from letters by codes above any character.
constexpr int kFirstLongCode = 256;

// The option as the user wrote it: "--out" for "--out=x", "-o" for "-ofoo".
std::string AsTyped(const std::string& argument, const OptionSpec& spec) {
  if (argument.rfind("--", 0) == 0) return argument.substr(0, argument.find('='));
  return std::string("-") + spec.shortName;
}

// Why getopt_long refused `argument`, in words.
std::string Refusal(std::span<const OptionSpec> specs, const std::string& argument) {
  if (argument.rfind("--", 0) != 0) return "unknown option \"" + argument + "\"";
  const std::string name = argument.substr(0, argument.find('='));
  std::vector<const OptionSpec*> matches;
  for (const OptionSpec& spec : specs)
    if (std::string("--") + spec.longName == name) matches = {&spec};
  if (matches.empty())
    for (const OptionSpec& spec : specs)
      if ((std::string("--") + spec.longName).rfind(name, 0) == 0) matches.push_back(&spec);
  if (matches.size() == 1) return name + " takes no value";
  if (matches.empty()) return "unknown option \"" + name + "\"";
  std::string names;
  for (const OptionSpec* spec : matches) names += (names.empty() ? "--" : ", --") + std::string(spec->longName);
  return "option \"" + name + "\" is ambiguous: " + names;
}

class Arguments {
 public:
  explicit Arguments(const std::vector<std::string>& args) : texts_(args) {
    texts_.insert(texts_.begin(), "ordwell");
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  int count() const { return static_cast<int>(texts_.size()); }
  char** argv() { return pointers_.data(); }
  const std::string& operator[](int i) const { return texts_[i]; }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace

size_t ValueCount(const OptionSpec& spec) {
  if (!spec.values) return 0;
  std::istringstream words(spec.values);
  size_t count = 0;
  for (std::string word; words >> word;) ++count;
  return count;
}

std::optional<std::string> ParsedArguments::Value(const std::string& longName) const {
  auto it = options.find(longName);
  if (it == options.end() || it->second.empty()) return std::nullopt;
  return it->second.front();
}

ParsedArguments ParseArguments(std::span<const OptionSpec> specs, const std::vector<std::string>& args) {
  std::string letters = "-:";
  std::vector<option> longOptions;
  for (size_t i = 0; i < specs.size(); ++i) {
    const bool takesValue = ValueCount(specs[i]) > 0;
    longOptions.push_back({specs[i].longName, takesValue ? required_argument : no_argument, nullptr,
                           kFirstLongCode + static_cast<int>(i)});
    if (specs[i].shortName) letters += std::string(1, specs[i].shortName) + (takesValue ? ":" : "");
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});
  auto specOf = [&](int code) -> const OptionSpec* {
    if (code >= kFirstLongCode) return &specs[static_cast<size_t>(code - kFirstLongCode)];
    for (const OptionSpec& spec : specs)
      if (code != 0 && spec.shortName == code) return &spec;
    return nullptr;
  };

  Arguments argv(args);
  ParsedArguments parsed;
  optind = 0;  // a fresh start, also of getopt's state inside an argument
  opterr = 0;  // the refusals are ours, in our words
  for (;;) {
    const int at = optind == 0 ? 1 : optind;  // the argument this call reads
    const int code = getopt_long(argv.count(), argv.argv(), letters.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == kOperand) {
      parsed.operands.emplace_back(optarg);
      continue;
    }
    if (code == '?') throw UsageError(Refusal(specs, argv[at]));
    const OptionSpec* spec = specOf(code == ':' ? optopt : code);
    if (!spec) throw UsageError(Refusal(specs, argv[at]));
    const std::string typed = AsTyped(argv[at], *spec);
    // MinGW's getopt_long says ':' also for a value given to an option that takes none.
    if (code == ':' && ValueCount(*spec) == 0) throw UsageError(Refusal(specs, argv[at]));
    if (code == ':') throw UsageError(typed + " needs " + spec->needs);
    if (spec->answersAlone) {
      parsed.answeredAlone = spec->longName;
      return parsed;
    }
    const size_t count = ValueCount(*spec);
    std::vector<std::string> values;
    if (count > 0) values.emplace_back(optarg);
    for (; values.size() < count; ++optind) {
      if (optind >= argv.count()) throw UsageError(typed + " needs " + spec->needs);
      values.push_back(argv[optind]);
    }
    auto [it, added] = parsed.options.emplace(spec->longName, values);
    if (!added && count > 0) throw UsageError(typed + " given twice");
  }
  for (int i = optind; i < argv.count(); ++i) parsed.operands.push_back(argv[i]);
  return parsed;
}

}  // namespace ordwell::cli
