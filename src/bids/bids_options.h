#pragma once
// The command line of `ordwell bids` and the place of every FILE in the dataset.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bids/entities.h"

namespace ordwell::bids {

struct BidsOptions {
  std::string root;
  std::string task;
  std::optional<std::string> sub, ses, acq;
  std::optional<int> run;
  std::optional<std::string> origin, others;  // --user ORIGIN OTHERS
  std::vector<std::string> files;
};

enum class BidsCommandKind { kRun, kHelp, kUsageError };

struct ParsedBidsCommand {
  BidsCommandKind kind = BidsCommandKind::kRun;
  BidsOptions options;
  std::string error;  // for kUsageError
};

// args as after "ordwell": args[0] is "bids".
ParsedBidsCommand ParseBidsCommandLine(const std::vector<std::string>& args);

const char* BidsUsageText();

// A command line that names no valid dataset: the whole command is refused.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws UsageError for a ROOT or a --user file name that is not valid UTF-8: the
// dataset's JSON files name them.
void CheckTextIsUtf8(const BidsOptions& options);

// The entities of each FILE, in the order given. Throws UsageError for a file name
// that gives no subject label, or two FILEs that would land on the same recording.
std::vector<Entities> PlanRecordings(const BidsOptions& options);

}  // namespace ordwell::bids
