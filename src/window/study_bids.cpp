#include "window/study_bids.h"

#include <sstream>

#include "bids/bids_command.h"
#include "bids/labels.h"
#include "util/usage_error.h"

namespace ordwell {

std::string MakeBidsDatasetOf(const BidsWords& words, const RecordingList& list, const BatchOptions& positions,
                              const ConversionServices& services) {
  std::ostringstream out;
  std::ostringstream err;
  auto label = [](const char* option, const std::string& text) -> std::optional<std::string> {
    if (text.empty()) return std::nullopt;
    return bids::CheckedLabel(option, text);
  };
  try {
    // The checks and words of the command line's options, in its order.
    bids::BidsOptions options;
    const std::optional<std::string> task = label("task", words.task);
    options.sub = label("sub", words.sub);
    options.ses = label("ses", words.ses);
    options.acq = label("acq", words.acq);
    if (!words.run.empty()) options.run = bids::CheckedRunNumber(words.run);
    options.origin = positions.origin;
    options.others = positions.others;
    if (words.root.empty()) throw UsageError("the dataset folder ROOT is empty");
    if (!task) throw UsageError("bids needs --task LABEL");
    options.root = words.root;
    options.task = *task;
    for (const StudyRecording& row : list.Rows()) options.files.push_back(row.path);
    bids::RunBidsCommand(options, services, out, err);
  } catch (const std::exception& e) {
    err << "ordwell bids: " << e.what() << "\n";
  }
  std::string said = out.str() + err.str();
  while (!said.empty() && said.back() == '\n') said.pop_back();
  return said;
}

}  // namespace ordwell
