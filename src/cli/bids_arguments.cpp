// `ordwell bids`.
#include "cli/convert_command.h"
#include "bids/bids_command.h"
#include "bids/labels.h"
#include "cli/command_options.h"
#include "cli/subcommands.h"

namespace ordwell::cli {
namespace {

std::optional<std::string> Label(const ParsedArguments& arguments, const std::string& option) {
  std::optional<std::string> label = arguments.Value(option);
  if (label) return bids::CheckedLabel(option, *label);
  return label;
}

}  // namespace

bids::BidsOptions BidsOptionsFrom(const ParsedArguments& arguments) {
  bids::BidsOptions options;
  const std::optional<std::string> task = Label(arguments, "task");
  options.sub = Label(arguments, "sub");
  options.ses = Label(arguments, "ses");
  options.acq = Label(arguments, "acq");
  if (std::optional<std::string> run = arguments.Value("run")) options.run = bids::CheckedRunNumber(*run);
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
