#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace ordwell {
namespace {

constexpr std::string_view kPrefix = ".ordwell-";
constexpr std::string_view kSuffix = ".tmp";
constexpr size_t kRandomDigits = 16;

uint64_t RandomBits() {
  uint64_t bits = 0;
  char* p = reinterpret_cast<char*>(&bits);
  size_t got = 0;
  while (got < sizeof bits) {
    ssize_t n = ::getrandom(p + got, sizeof bits - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
    else if (errno != EINTR) break;
  }
  return bits;
}

// The process id in a temporary file's name; 0 for any other name.
pid_t OwnerOf(std::string_view name) {
  if (name.size() < kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return 0;
  std::string_view middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  size_t dash = middle.find('-');
  if (dash == std::string_view::npos || middle.size() - dash - 1 != kRandomDigits) return 0;
  long pid = 0;
  auto r = std::from_chars(middle.data(), middle.data() + dash, pid);
  if (r.ec != std::errc() || r.ptr != middle.data() + dash || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string NewTemporaryName() {
  std::string name(kPrefix);
  name += std::to_string(::getpid());
  name += '-';
  uint64_t bits = RandomBits();
  for (size_t i = 0; i < kRandomDigits; ++i, bits >>= 4) name += "0123456789abcdef"[bits & 15];
  name += kSuffix;
  return name;
}

void RemoveAbandonedTemporaries(const std::string& folder) {
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = OwnerOf(entry->d_name);
    if (owner == 0 || owner == ::getpid() || !ProcessIsGone(owner)) continue;
    // A process of the same id in another namespace or on another machine writing
    // into a shared folder still holds its lock on the file.
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace ordwell
