#include "window/study_texts.h"

#include "window/control_table.h"

namespace ordwell {

std::array<std::string, kStudyColumns.size()> StudyRowCells(const StudyRecording& recording) {
  const std::string outcome =
      recording.status == RecordingStatus::kConverted && !recording.reason.empty()
          ? recording.snirfPath + "\n" + recording.reason
          : (recording.snirfPath.empty() ? recording.reason : recording.snirfPath);
  return {recording.name, recording.sensorType, StatusText(recording.status), outcome};
}

StudyProgressText ProgressOf(const RecordingList& list, size_t index, size_t count, const std::string& step) {
  std::string current;
  for (const StudyRecording& row : list.Rows())
    if (row.status == RecordingStatus::kConverting) current = row.name;
  const std::string which = std::to_string(index) + " of " + std::to_string(count) + ": " + current;
  std::string line = "File " + which;
  if (!step.empty()) line += " — " + step;
  return {line, BusyTitle("Converting " + which)};
}

std::string BusyTitle(const std::string& what) { return what + " — " + kWindowCaption; }

std::string ListedText(size_t count) { return std::to_string(count) + " recordings listed"; }

bool IsSnirfName(const std::string& path) {
  return path.size() > 6 && path.compare(path.size() - 6, 6, ".snirf") == 0;
}

}  // namespace ordwell
