#include "bids/dataset_start.h"

#include <filesystem>
#include <system_error>

#include "bids/dataset_files.h"
#include "bids/recording_commit.h"
#include "platform/filesystem_path.h"

namespace ordwell::bids {
namespace {

namespace stdfs = std::filesystem;

// ROOT, sub-*, ses-* and nirs: the folders a run writes into.
constexpr int kWrittenDepth = 3;

// The hidden files of dead runs in `folder` and in the folders below it that runs write
// into. Links are not followed.
void RemoveLeftovers(FileSystem& fs, const std::string& folder, int depth) {
  fs.RemoveAbandonedStaged(folder);
  if (depth == 0) return;
  std::error_code ec;
  for (stdfs::directory_iterator it(FsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError) && !it->is_symlink(typeError))
      RemoveLeftovers(fs, Utf8Path(it->path()), depth - 1);
  }
}

}  // namespace

std::unique_ptr<FolderLock> OpenDataset(FileSystem& fs, const std::string& root, const std::function<void()>& onWait) {
  fs.CreateDirectories(root);
  std::unique_ptr<FolderLock> lock = WaitForDatasetLock(root, onWait);
  // In this order: the interrupted recording's hidden files are the dead run's too.
  FinishInterruptedCommit(fs, root);
  RemoveLeftovers(fs, root, kWrittenDepth);
  CheckDatasetDescription(fs, root);
  return lock;
}

}  // namespace ordwell::bids
