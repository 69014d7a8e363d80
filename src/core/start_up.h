#pragma once
// What every front end does once before its first conversion: find the base folder
// and load the standard position library.
#include <string>
#include <vector>

#include "core/conversion_services.h"
#include "probe/positions_3d.h"

namespace ordwell {

// The standard position library as it was found and loaded at start-up.
struct StandardLibrary {
  std::vector<std::string> searched;  // the folders looked in, in order
  std::string folder;                 // the first that holds a library file, else the first looked in
  bool found = false;
  StdPositionLibrary positions;
  std::string error;  // why the loading stopped early; empty when it did not
};

struct StartUp {
  std::string baseFolder;       // the current folder; empty when it cannot be had
  std::string baseFolderError;  // why it cannot
  StandardLibrary library;
};

// The base folder (its temp folder made when it can be) and the standard library of
// the base folder, the program's folder or the install location. Never throws for a
// file error: each is said in the result.
StartUp StartConversions(const ConversionServices& services);

// Where things lie in a base folder.
std::string TempFolderOf(const std::string& baseFolder);
// The temp copy of a data file: its name with ".snirf" in place of the last extension.
std::string SnirfCopyPath(const std::string& baseFolder, const std::string& dataFile);
// The base folder's converter, else the one beside the program.
std::string ConverterPathIn(FileSystem& fs, const std::string& baseFolder, const std::string& installFolder);

}  // namespace ordwell
