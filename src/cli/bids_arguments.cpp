// `ordwell bids`.
#include <charconv>

#include "cli/convert_command.h"
#include "bids/bids_command.h"
#include "bids/labels.h"
#include "cli/command_options.h"
#include "cli/subcommands.h"

namespace ordwell::cli {
namespace {

std::optional<int> RunNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || text[0] == '-' || value < 0)
    return std::nullopt;
  return value;
}

std::optional<std::string> Label(const ParsedArguments& arguments, const std::string& option) {
  std::optional<std::string> label = arguments.Value(option);
  if (label && !bids::IsLabel(*label))
    throw UsageError("--" + option + " \"" + *label +
                     "\" is not a BIDS label: only letters and digits (a-z, A-Z, 0-9) are allowed");
  return label;
}

}  // namespace

bids::BidsOptions BidsOptionsFrom(const ParsedArguments& arguments) {
  bids::BidsOptions options;
  const std::optional<std::string> task = Label(arguments, "task");
  options.sub = Label(arguments, "sub");
  options.ses = Label(arguments, "ses");
  options.acq = Label(arguments, "acq");
  if (std::optional<std::string> run = arguments.Value("run")) {
    options.run = RunNumber(*run);
    if (!options.run) throw UsageError("--run \"" + *run + "\" is not a run number: a non-negative integer");
  }
  TakeUserFiles(arguments, options.origin, options.others);
  options.description = arguments.Value("description");
  if (options.description && options.description->empty()) throw UsageError("--description names no file");
  const std::vector<std::string>& operands = arguments.operands;
  if (operands.empty()) throw UsageError("bids needs the dataset folder ROOT");
  if (operands.front().empty()) throw UsageError("the dataset folder ROOT is empty");
  if (!task) throw UsageError("bids needs --task LABEL");
  if (operands.size() < 2) throw UsageError("bids needs at least one FILE");
  options.root = operands.front();
  options.task = *task;
  options.files.assign(operands.begin() + 1, operands.end());
  return options;
}

int RunBidsCommand(const ParsedArguments& arguments, Console& console) {
  return bids::RunBidsCommand(BidsOptionsFrom(arguments), MachineServices(), console.out, console.err);
}

}  // namespace ordwell::cli
