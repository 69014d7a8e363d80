#include "platform/system_calls.h"

#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ordwell {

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

uint64_t CurrentProcessId() { return static_cast<uint64_t>(::getpid()); }

bool ProcessIsGone(uint64_t pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

void RemoveQuietly(const std::string& path) { ::unlink(path.c_str()); }

std::string RenameReplacing(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return std::string();
  return std::strerror(errno);
}

void EndProcessSaying(const std::string& line, int status) {
  ssize_t ignored = ::write(2, line.data(), line.size());
  (void)ignored;
  ::_exit(status);
}

bool IsPathSeparator(char c) { return c == '/'; }

const char kPathSeparator = '/';

size_t PathRootLength(std::string_view path) { return !path.empty() && path[0] == '/' ? 1 : 0; }

}  // namespace ordwell
