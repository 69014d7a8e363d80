#include "platform/filesystem_path.h"

namespace ordwell {

std::filesystem::path FsPath(const std::string& utf8) { return std::filesystem::path(utf8); }

std::string Utf8Path(const std::filesystem::path& path) { return path.string(); }

}  // namespace ordwell
