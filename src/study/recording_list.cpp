#include "study/recording_list.h"

#include <algorithm>
#include <filesystem>

#include "batch/file_batch.h"
#include "platform/filesystem_path.h"

namespace ordwell {
namespace {

constexpr const char* kStatusTexts[] = {"listed", "converting", "converted", "not converted", "not started"};

bool IsDataFileName(const std::filesystem::path& path) {
  const std::string extension = Utf8Path(path.extension());
  return extension == ".datx" || extension == ".dat";
}

}  // namespace

const char* StatusText(RecordingStatus status) { return kStatusTexts[static_cast<size_t>(status)]; }

std::vector<std::string> DataFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder), ec)) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && IsDataFileName(entry.path())) files.push_back(Utf8Path(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

size_t RecordingList::Add(const std::string& path) {
  const std::string absolute = AbsolutePath(path);
  std::error_code ec;
  if (!std::filesystem::is_directory(FsPath(absolute), ec)) return AddFile(absolute);
  size_t added = 0;
  for (const std::string& file : DataFilesIn(absolute)) added += AddFile(file);
  return added;
}

size_t RecordingList::AddAll(const std::vector<std::string>& paths) {
  size_t added = 0;
  for (const std::string& path : paths) added += Add(path);
  return added;
}

size_t RecordingList::AddFile(const std::string& path) {
  const bool listed =
      std::any_of(rows_.begin(), rows_.end(), [&](const StudyRecording& row) { return row.path == path; });
  if (listed) return 0;
  StudyRecording row;
  row.name = Utf8Path(FsPath(path).filename());
  row.path = path;
  rows_.push_back(std::move(row));
  return 1;
}

}  // namespace ordwell
