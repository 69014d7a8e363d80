#include "platform/system_calls.h"

#include <cctype>

#include "platform/windows_api.h"
// After <windows.h>, which it needs.
#include <bcrypt.h>

namespace ordwell {

uint64_t RandomBits() {
  uint64_t bits = 0;
  ::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&bits), sizeof bits, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  return bits;
}

uint64_t CurrentProcessId() { return ::GetCurrentProcessId(); }

bool ProcessIsGone(uint64_t pid) {
  OwnedHandle process(::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid)));
  // Refused access means it runs under another user.
  if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  return ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

void RemoveQuietly(const std::string& path) { ::DeleteFileW(SystemPath(path).c_str()); }

std::string RenameReplacing(const std::string& from, const std::string& to) {
  const std::wstring source = SystemPath(from), target = SystemPath(to);
  // A virus scanner or an indexer may hold the target for a moment after it was
  // written; a program that keeps it open holds it longer, and is named.
  constexpr int kTries = 20;
  DWORD error = ERROR_SUCCESS;
  for (int i = 0; i < kTries; ++i) {
    if (i > 0) ::Sleep(50);
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return std::string();
    error = ::GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION) break;
  }
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION)
    return "it is open in another program or cannot be replaced (" + SystemReason(error) + ")";
  return SystemReason(error);
}

void EndProcessSaying(const std::string& line, int status) {
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
  ::ExitProcess(static_cast<UINT>(status));
}

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

const char kPathSeparator = '\\';

namespace {

// The end of "server\share\" that starts at `from`.
size_t ShareRootEnd(std::string_view path, size_t from) {
  size_t i = from;
  for (int part = 0; part < 2; ++part) {
    while (i < path.size() && !IsPathSeparator(path[i])) ++i;
    if (i < path.size()) ++i;
  }
  return i;
}

}  // namespace

size_t PathRootLength(std::string_view path) {
  auto separatorAt = [&](size_t i) { return i < path.size() && IsPathSeparator(path[i]); };
  // The long forms "\\?\C:\" and "\\?\UNC\server\share\".
  if (path.rfind("\\\\?\\", 0) == 0) {
    if (path.size() >= 8 && (path.substr(4, 4) == "UNC\\" || path.substr(4, 4) == "unc\\")) return ShareRootEnd(path, 8);
    return 4 + PathRootLength(path.substr(4));
  }
  if (separatorAt(0) && separatorAt(1)) return ShareRootEnd(path, 2);
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return separatorAt(2) ? 3 : 2;
  return separatorAt(0) ? 1 : 0;
}

}  // namespace ordwell
