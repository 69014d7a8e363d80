#include "probe/std_library_lookup.h"

#include "probe/sensor_types.h"

namespace ordwell {

std::vector<std::string> StdLibraryCandidates(const std::string& baseDir, const std::string& installFolder) {
  std::vector<std::string> candidates{JoinPath(baseDir, "STD_POS3D")};
  if (installFolder.empty()) return candidates;
  candidates.push_back(JoinPath(installFolder, "STD_POS3D"));
  candidates.push_back(JoinPath(FolderOf(installFolder), kInstalledLibraryFolder));
  return candidates;
}

std::string FindStdLibrary(FileSystem& fs, const std::vector<std::string>& candidates) {
  for (const std::string& folder : candidates) {
    if (!fs.DirectoryExists(folder)) continue;
    for (int i = 0; i <= kSensorTypeCount; ++i)
      if (fs.FileExists(JoinPath(folder, PositionFileName(i)))) return folder;
  }
  return std::string();
}

}  // namespace ordwell
