#pragma once
// The files of a dataset that people edit by hand (the tables, the description) read
// with care: only regular files, never a FIFO, device or folder planted under the name.
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace ordwell::bids {

// The file's bytes; nothing when there is no file. Throws ToolError naming a path
// that holds something other than a regular file (or a link to one).
std::optional<std::string> ReadDatasetFile(FileSystem& fs, const std::string& path);

// Throws ToolError naming ROOT/dataset_description.json when it is there and is
// not valid JSON: the dataset's own description is never written over.
void CheckDatasetDescription(FileSystem& fs, const std::string& root);

}  // namespace ordwell::bids
