#pragma once
// Paths between the tool's UTF-8 text and std::filesystem: the same bytes on POSIX;
// on Windows through UTF-16, where a narrow path would be taken in the ANSI code
// page and lose every character outside it.
#include <filesystem>
#include <string>

namespace ordwell {

std::filesystem::path FsPath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace ordwell
