#pragma once
// Where the standard position library is looked for. The library holds measured
// reference data that users bring; nothing is installed in its place.
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ordwell {

// The install location below the prefix (the executable lies in <prefix>/bin).
inline constexpr const char* kInstalledLibraryFolder = "share/ordwell/STD_POS3D";

// In this order: STD_POS3D of the base folder, STD_POS3D beside the executable and
// <prefix>/share/ordwell/STD_POS3D; only the first without an install folder.
std::vector<std::string> StdLibraryCandidates(const std::string& baseDir, const std::string& installFolder);

// The first candidate that holds at least one file of the library (so an empty folder,
// such as the one an install creates, does not count); empty when none does.
std::string FindStdLibrary(FileSystem& fs, const std::vector<std::string>& candidates);

}  // namespace ordwell
