#pragma once
// Paths are UTF-8 inside the tool; std::filesystem takes a narrow string in the
// system's own character set (on Windows the code page, which cannot name every file).
#include <filesystem>
#include <string>
#include <string_view>

namespace ordwell {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8OfPath(const std::filesystem::path& path);

}  // namespace ordwell
