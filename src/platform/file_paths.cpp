#include <algorithm>

#include "platform/file_system.h"
#include "platform/system_calls.h"

namespace ordwell {
namespace {

// The last separator at or after the root, or npos.
size_t LastSeparator(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsPathSeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}

}  // namespace

std::string JoinPath(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  // A bare drive ("C:") is a folder of its own: "C:name" is a name in it.
  if (IsPathSeparator(folder.back()) || PathRootLength(folder) == folder.size()) return folder + std::string(name);
  return folder + kPathSeparator + std::string(name);
}

std::string FileNameOf(std::string_view path) {
  const size_t root = PathRootLength(path);
  const size_t slash = LastSeparator(path);
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  return std::string(path.substr(std::max(start, root)));
}

std::string FolderOf(std::string_view path) {
  const size_t root = PathRootLength(path);
  const size_t slash = LastSeparator(path);
  if (slash == std::string_view::npos || slash < root) return std::string(path.substr(0, root));
  return std::string(path.substr(0, slash));
}

bool IsAbsolutePath(std::string_view path) {
  const size_t root = PathRootLength(path);
  // A drive of its own ("C:") is not: "C:name" is relative to that drive's folder.
  return root > 0 && (IsPathSeparator(path[0]) || IsPathSeparator(path[root - 1]));
}

}  // namespace ordwell
