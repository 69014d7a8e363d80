#pragma once
// Where one recording goes in a BIDS dataset: its entities and the names made of them.
#include <optional>
#include <string>

namespace ordwell::bids {

struct Entities {
  std::string sub;
  std::string ses;  // empty: no session
  std::string task;
  std::string acq;  // empty: none
  std::optional<int> run;
};

// "sub-01/ses-2" or "sub-01": the folder of scans.tsv, relative to the dataset root.
std::string SessionFolder(const Entities& e);
// SessionFolder + "/nirs".
std::string NirsFolder(const Entities& e);
// "sub-01_ses-2_task-rest_acq-a_run-1": the recording's files add "_nirs.snirf" etc.
std::string RecordingStem(const Entities& e);
// "sub-01_ses-2_acq-a": optodes and coordsystem are shared by the runs and tasks.
std::string ProbeStem(const Entities& e);
// "sub-01_ses-2": scans.tsv adds "_scans.tsv".
std::string SessionStem(const Entities& e);

}  // namespace ordwell::bids
