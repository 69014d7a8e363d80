#pragma once
// Puts converted recordings into a BIDS dataset: the SNIRF copy, its sidecars, the
// subject's scans.tsv and the dataset's own files.
#include <map>
#include <string>

#include "bids/entities.h"
#include "bids/sidecars.h"
#include "bids/snirf_summary.h"
#include "platform/file_system.h"

namespace ordwell::bids {

// One converted data file.
struct ConvertedRecording {
  std::string dataFile;    // as the user named it
  std::string snirfPath;   // its SNIRF file
  std::string sensorType;  // the probe's sensor type as the file names it
};

class DatasetWriter {
 public:
  DatasetWriter(FileSystem& fs, std::string root, std::string version, PositionSource positions);

  // Writes one recording from its SNIRF file (summarised in `s`) and
  // returns the path of its copy in the dataset. The files go in together (see
  // RecordingCommit): an error leaves the dataset's files as they were. Throws
  // ToolError.
  std::string WriteRecording(const Entities& e, const SnirfSummary& s, const ConvertedRecording& r);
  // The user's keys of dataset_description.json (a JSON object), for a dataset made now.
  void SetDescription(std::string json) { description_ = std::move(json); }

 private:
  struct PlannedFile {
    std::string path;
    std::string content;
    bool onlyWhenMissing = false;
  };
  std::string Path(const std::string& relative) const { return JoinPath(root_, relative); }
  // The table at `path` (or a new one with `header`) with the row set, added to `files`
  // unless it stays as it is.
  void AddTable(std::vector<PlannedFile>& files, const std::string& path,
                const std::vector<std::pair<std::string, std::string>>& row, const char* header, bool replace);
  std::vector<PlannedFile> DatasetFiles(const Entities& e, const SnirfSummary& s, const std::string& snirfName);
  void WriteTogether(const std::string& snirfCopy, const std::string& snirfPath, const std::vector<PlannedFile>& files,
                     const std::vector<std::string>& removed);

  FileSystem& fs_;
  std::string root_;
  std::string version_;
  PositionSource positions_;
  std::string description_;
  // The recordings this command wrote (by stem), with the FILE each came from, for
  // the messages.
  std::map<std::string, std::string> written_;
};

}  // namespace ordwell::bids
