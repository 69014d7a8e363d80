#pragma once
// The recordings of a study as the window lists them: each data file once, with what
// became of it.
#include <string>
#include <vector>

namespace ordwell {

enum class RecordingStatus { kListed, kConverting, kConverted, kNotConverted, kNotStarted };

// The word the list shows for a status.
const char* StatusText(RecordingStatus status);

struct StudyRecording {
  std::string name;        // the file's name, without its folder
  std::string path;        // absolute
  std::string sensorType;  // once the header was read
  RecordingStatus status = RecordingStatus::kListed;
  std::string snirfPath;   // kConverted: the copy in temp
  std::string reason;      // kNotConverted: the line the command line prints; else warnings
};

// The ".datx" and ".dat" files directly in `folder`, sorted by name.
std::vector<std::string> DataFilesIn(const std::string& folder);

class RecordingList {
 public:
  // A folder adds its data files, anything else is added as a file (the conversion
  // says why it is not one). A path listed already is not listed again. The number of
  // rows added.
  size_t Add(const std::string& path);
  size_t AddAll(const std::vector<std::string>& paths);

  std::vector<StudyRecording>& Rows() { return rows_; }
  const std::vector<StudyRecording>& Rows() const { return rows_; }
  bool Empty() const { return rows_.empty(); }

 private:
  size_t AddFile(const std::string& path);
  std::vector<StudyRecording> rows_;
};

}  // namespace ordwell
