#include "platform/held_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ordwell {
namespace {

class PosixHeldFile : public HeldFile {
 public:
  PosixHeldFile(int fd, Kind kind, std::string path) : fd_(fd), kind_(kind), path_(std::move(path)) {}
  ~PosixHeldFile() override { ::close(fd_); }
  PosixHeldFile(const PosixHeldFile&) = delete;
  PosixHeldFile& operator=(const PosixHeldFile&) = delete;

  Kind kind() const override { return kind_; }

  size_t ReadSome(char* into, size_t size) override {
    ssize_t n;
    do n = ::read(fd_, into, size);
    while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<size_t>(n) : 0;
  }

  std::string NameForOpening() const override {
    const std::string name = "/proc/self/fd/" + std::to_string(fd_);
    struct stat byName, byFd;
    if (::stat(name.c_str(), &byName) == 0 && ::fstat(fd_, &byFd) == 0 && byName.st_ino == byFd.st_ino &&
        byName.st_dev == byFd.st_dev)
      return name;
    return path_;
  }

 private:
  int fd_;
  Kind kind_;
  std::string path_;
};

}  // namespace

std::unique_ptr<HeldFile> HoldFile(const std::string& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  const HeldFile::Kind kind = S_ISREG(st.st_mode)   ? HeldFile::Kind::kRegular
                              : S_ISDIR(st.st_mode) ? HeldFile::Kind::kFolder
                                                    : HeldFile::Kind::kOther;
  return std::make_unique<PosixHeldFile>(fd, kind, path);
}

}  // namespace ordwell
