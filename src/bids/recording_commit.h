#pragma once
// The files of one recording go into a dataset together. Each is written under a hidden
// name beside its place; then a journal in the dataset's folder lists every rename and
// removal, the renames run with no stop allowed in between, and the journal goes. A run
// killed during the renames leaves the journal, and the next run into the dataset
// finishes them before it does anything else.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace ordwell::bids {

inline constexpr const char* kJournalName = ".ordwell-journal";

class RecordingCommit {
 public:
  // `root`: the dataset's folder; every path given below lies under it.
  RecordingCommit(FileSystem& fs, std::string root);
  ~RecordingCommit();  // removes what was written and not put in place
  RecordingCommit(const RecordingCommit&) = delete;
  RecordingCommit& operator=(const RecordingCommit&) = delete;

  // Writes `bytes` (or a copy of the file `from`) under a hidden name beside `path`.
  // Throws FileError naming `path`.
  void Write(const std::string& path, std::string_view bytes);
  void Copy(const std::string& path, const std::string& from);
  // A file that goes with the others (a sidecar no recording uses any more).
  void Remove(const std::string& path);
  // Puts everything in place. Throws FileError; before the journal is written an error
  // leaves the dataset as it was.
  void Commit();

 private:
  struct Staged {
    std::string path, hidden;
  };
  std::string Relative(const std::string& path) const;
  std::unique_ptr<OutputFile> Stage(const std::string& path);
  // Renames every staged file onto its place, in order.
  void PutInPlace();

  FileSystem& fs_;
  std::string root_;
  std::vector<Staged> staged_;
  std::vector<std::string> removed_;
};

// Finishes the recording a killed run left half in place, as its journal lists it.
// Nothing to do without a journal. Throws ToolError naming a journal it cannot follow.
void FinishInterruptedCommit(FileSystem& fs, const std::string& root);

}  // namespace ordwell::bids
