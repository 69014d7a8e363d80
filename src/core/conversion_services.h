#pragma once
// What a conversion needs of the machine; tests put fakes in their place.
#include <string>

#include "platform/clock.h"
#include "text/encoding.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/process.h"

namespace ordwell {

inline constexpr const char* kConverterName = "Brenlow";

struct ConversionServices {
  FileSystem& fs;
  ProcessLauncher& launcher;
  TickSource& clock;
  Charset ansi;
  std::string decimalSeparator;
  // Where the tool is installed: the converter and the standard library are taken
  // from there when the base folder has none of its own.
  std::string installFolder;
  // One conversion at a time in a base folder; none: every folder is always free.
  FolderLocks* folderLocks = nullptr;
};

}  // namespace ordwell
