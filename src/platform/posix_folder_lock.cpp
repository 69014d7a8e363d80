#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "util/errors.h"
#include "platform/file_system.h"

namespace ordwell {
namespace {

constexpr const char* kHandedDownVariable = "ORDWELL_FOLDER_LOCK_FD";

std::atomic<int> handedDown{-1};

// Never through a link, never blocking on a FIFO planted under the name.
int OpenLockFile(const std::string& folder, const char* name = kFolderLockName) {
  const std::string path = JoinPath(folder.empty() ? "." : folder, name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) throw FileError("Cannot open the lock file \"" + path + "\": " + std::strerror(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FileError("Cannot open the lock file \"" + path + "\": it is not a regular file");
  }
  return fd;
}

class PosixFolderLock : public FolderLock {
 public:
  explicit PosixFolderLock(int fd, bool handDown = true) : fd_(fd) {
    if (handDown) handedDown = fd_;
  }
  ~PosixFolderLock() override {
    int expected = fd_;
    handedDown.compare_exchange_strong(expected, -1);
    ::close(fd_);
  }

 private:
  int fd_;
};

bool Lock(int fd, bool wait) {
  for (;;) {
    if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// The descriptor the parent handed down, when it is this folder's lock file.
int HandedDownFor(int ownFd) {
  const char* text = std::getenv(kHandedDownVariable);
  if (text == nullptr) return -1;
  int fd = -1;
  auto r = std::from_chars(text, text + std::strlen(text), fd);
  if (r.ec != std::errc() || fd < 0 || fd == ownFd) return -1;
  struct stat mine, theirs;
  if (::fstat(ownFd, &mine) != 0 || ::fstat(fd, &theirs) != 0) return -1;
  if (mine.st_dev != theirs.st_dev || mine.st_ino != theirs.st_ino) return -1;
  // The same open lock as the parent's: taking it succeeds while the parent holds it.
  return Lock(fd, false) ? fd : -1;
}

// Takes the lock on `fd`, waiting when another process holds it; closes `fd` on failure.
void WaitForLock(int fd, const std::string& folder, const std::function<void()>& onWait) {
  if (Lock(fd, false)) return;
  if (errno == EWOULDBLOCK && onWait) onWait();
  if (Lock(fd, true)) return;
  const int reason = errno;
  ::close(fd);
  throw FileError("Cannot lock the folder \"" + folder + "\": " + std::strerror(reason));
}

class PosixFolderLocks : public FolderLocks {
 public:
  std::unique_ptr<FolderLock> TryLock(const std::string& folder) override {
    int fd = OpenLockFile(folder);
    if (Lock(fd, false)) return std::make_unique<PosixFolderLock>(fd);
    const int reason = errno;
    ::close(fd);
    if (reason != EWOULDBLOCK)
      throw FileError("Cannot lock the folder \"" + folder + "\": " + std::strerror(reason));
    return nullptr;
  }
};

}  // namespace

FolderLocks& RealFolderLocks() {
  static PosixFolderLocks instance;
  return instance;
}

std::unique_ptr<FolderLock> WaitForFolderLock(const std::string& folder, const std::function<void()>& onWait) {
  int fd = OpenLockFile(folder);
  if (int parents = HandedDownFor(fd); parents >= 0) {
    ::close(fd);
    fd = ::fcntl(parents, F_DUPFD_CLOEXEC, 0);
    ::close(parents);
    if (fd < 0) throw FileError("Cannot lock the folder \"" + folder + "\": " + std::strerror(errno));
    return std::make_unique<PosixFolderLock>(fd);
  }
  WaitForLock(fd, folder, onWait);
  return std::make_unique<PosixFolderLock>(fd);
}

std::unique_ptr<FolderLock> WaitForDatasetLock(const std::string& folder, const std::function<void()>& onWait) {
  const int fd = OpenLockFile(folder, kDatasetLockName);
  WaitForLock(fd, folder, onWait);
  return std::make_unique<PosixFolderLock>(fd, false);
}

std::intptr_t HandedDownLockDescriptor() { return handedDown; }

std::string HandedDownLockEnvironment(std::intptr_t descriptor) {
  return std::string(kHandedDownVariable) + "=" + std::to_string(descriptor);
}

}  // namespace ordwell
