#include "platform/executable_path.h"

#include "platform/file_system.h"
#include "platform/windows_api.h"

namespace ordwell {

const char* const kExecutableSuffix = ".exe";

std::string ExecutableFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  std::string path = Utf8(buffer);
  if (path.rfind("\\\\?\\", 0) == 0 && path.rfind("\\\\?\\UNC\\", 0) != 0) path.erase(0, 4);
  return FolderOf(path);
}

}  // namespace ordwell
