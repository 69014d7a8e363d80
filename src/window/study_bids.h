#pragma once
// "Make BIDS dataset…" of a study: the words the user typed, checked as `ordwell bids`
// checks its options, and the dataset made of the listed files as it makes it.
#include <string>

#include "batch/file_batch.h"
#include "study/recording_list.h"

namespace ordwell {

struct BidsWords {
  std::string root, task, sub, ses, acq, run;  // empty: not given
};

// What the command said, its output and error lines without the last line break; a
// word the command would refuse is refused with its message, before anything is done.
std::string MakeBidsDatasetOf(const BidsWords& words, const RecordingList& list, const BatchOptions& positions,
                              const ConversionServices& services);

}  // namespace ordwell
