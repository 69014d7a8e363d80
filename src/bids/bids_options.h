#pragma once
// What `ordwell bids` was asked for, and the place of every FILE in the dataset.
#include <optional>
#include <string>
#include <vector>

#include "bids/entities.h"
#include "util/usage_error.h"

namespace ordwell::bids {

struct BidsOptions {
  std::string root;
  std::string task;
  std::optional<std::string> sub, ses, acq;
  std::optional<int> run;
  std::optional<std::string> origin, others;  // --user ORIGIN OTHERS
  std::optional<std::string> description;     // --description FILE.json
  std::vector<std::string> files;
};

// A command line that names no valid dataset: the whole command is refused.
using ordwell::UsageError;

// Throws UsageError for a ROOT or a --user file name that is not valid UTF-8: the
// dataset's JSON files name them.
void CheckTextIsUtf8(const BidsOptions& options);

// The entities of each FILE, in the order given. Throws UsageError for a file name
// that gives no subject label, or two FILEs that would land on the same recording.
std::vector<Entities> PlanRecordings(const BidsOptions& options);

}  // namespace ordwell::bids
