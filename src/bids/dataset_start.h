#pragma once
// What a bids run does in its dataset before anything else: it takes the dataset's
// lock, finishes a recording a killed run left half in place, removes the hidden files
// of dead runs and checks the dataset's description.
#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/folder_lock.h"

namespace ordwell::bids {

// The dataset's lock, held until the run ends; `onWait` runs once when another run
// holds it. Creates `root` when missing. Throws ToolError.
std::unique_ptr<FolderLock> OpenDataset(FileSystem& fs, const std::string& root, const std::function<void()>& onWait);

}  // namespace ordwell::bids
