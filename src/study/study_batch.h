#pragma once
// "Convert all": the listed recordings converted one after another through the same
// batch as `ordwell convert`, each row getting the line the command line prints.
#include <string>

#include "batch/file_batch.h"
#include "study/recording_list.h"

namespace ordwell {

// What the window hears while a batch works, and the way to stop it.
class StudyNews {
 public:
  virtual ~StudyNews() = default;
  virtual void RowChanged(size_t /*row*/) {}
  // File `index` (from 1) of `count`, and the step it has reached.
  virtual void Progress(size_t /*index*/, size_t /*count*/, const std::string& /*step*/) {}
  virtual void ProcessMessages() {}
  virtual bool StopRequested() { return false; }
};

struct StudyBatchSummary {
  size_t converted = 0;
  size_t notConverted = 0;
  size_t notStarted = 0;
  bool stopped = false;
  std::string startNotes;  // what the start said (a missing library, a missing base folder)
  // One line for the status bar: what was done.
  std::string Text() const;
};

// Converts every row not converted yet. `options` carries the position source the
// form chose (and an output folder, when one is wanted). A failed file does not stop
// the others; a stop ends the file at hand as a signal would, and the rest are left.
StudyBatchSummary ConvertAll(RecordingList& list, ConversionServices services, const BatchOptions& options,
                             StudyNews& news);

}  // namespace ordwell
