#pragma once
// The user's own part of dataset_description.json: who made the dataset, under which
// licence, with what funding. Only the user knows it.
#include <string>

#include "platform/file_system.h"
#include "util/usage_error.h"

namespace ordwell::bids {

// Reads `path` as a JSON object whose keys go into the dataset's description. Throws
// UsageError naming the file when it cannot be read, is no JSON object, or gives a
// known key a value of the wrong kind (Authors must be a list of texts, say).
std::string ReadDatasetDescription(FileSystem& fs, const std::string& path);

}  // namespace ordwell::bids
