#pragma once
// The few calls that each system answers its own way (posix_*.cpp or windows_*.cpp),
// for the platform files that are the same on both.
#include <cstdint>
#include <string>
#include <string_view>

namespace ordwell {

// Random bits from the system's source of them.
uint64_t RandomBits();
uint64_t CurrentProcessId();
// True only when no process of this id runs.
bool ProcessIsGone(uint64_t pid);

// Removes a file, ignoring failures (a signal's clean-up).
void RemoveQuietly(const std::string& path);
// Puts `from` in place of `to`, replacing any file there; "" or the system's reason.
std::string RenameReplacing(const std::string& from, const std::string& to);

// Writes `line` on stderr and ends the process at once with `status`, running no
// clean-up of the libraries (another thread may be inside one).
[[noreturn]] void EndProcessSaying(const std::string& line, int status);

// Paths: whether `c` separates a path's components, the separator put between a
// folder and a name, and the length of the root that leads `path` ("/" here;
// "C:\", "C:" or "\\server\share\" on Windows), 0 for a relative path.
bool IsPathSeparator(char c);
extern const char kPathSeparator;
size_t PathRootLength(std::string_view path);

}  // namespace ordwell
