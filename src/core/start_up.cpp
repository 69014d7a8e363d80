#include "core/start_up.h"

#include "platform/executable_path.h"
#include "probe/position_files.h"
#include "probe/std_library_lookup.h"
#include "intermediate/converter_run.h"

namespace ordwell {

std::string TempFolderOf(const std::string& baseFolder) { return JoinPath(baseFolder, "temp"); }

std::string SnirfCopyPath(const std::string& baseFolder, const std::string& dataFile) {
  return SnirfDestination(TempFolderOf(baseFolder), dataFile);
}

std::string ConverterPathIn(FileSystem& fs, const std::string& baseFolder, const std::string& installFolder) {
  std::string name = std::string(kConverterName) + kExecutableSuffix;
  std::string own = JoinPath(baseFolder, name);
  if (fs.FileExists(own) || installFolder.empty()) return own;
  std::string installed = JoinPath(installFolder, name);
  return fs.FileExists(installed) ? installed : own;
}

StartUp StartConversions(const ConversionServices& services) {
  FileSystem& fs = services.fs;
  StartUp start;
  try {
    start.baseFolder = fs.CurrentDirectory();
  } catch (const std::exception& e) {
    // A current folder removed under the tool: said instead of ending it; every
    // later step reports its own file error.
    start.baseFolderError = e.what();
  }
  StandardLibrary& library = start.library;
  library.searched = StdLibraryCandidates(start.baseFolder, services.installFolder);
  library.folder = FindStdLibrary(fs, library.searched);
  library.found = !library.folder.empty();
  if (!library.found) library.folder = library.searched.front();
  try {
    fs.CreateDirectories(TempFolderOf(start.baseFolder));
  } catch (const std::exception&) {
    // Not fatal here: a later copy into temp reports its own error.
  }
  library.positions.StdArAlDistance = 150.0;
  if (start.baseFolder.empty()) return start;  // the error above says why
  try {
    PositionFileContext ctx{fs, services.ansi, services.decimalSeparator};
    library.positions.GetStdPOS3D(ctx, library.folder);
  } catch (const std::exception& e) {
    library.error = e.what();
  }
  return start;
}

}  // namespace ordwell
