#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/errors.h"
#include "platform/drop_behind.h"
#include "platform/file_reading.h"
#include "platform/file_system.h"
#include "platform/run_cleanup.h"
#include "platform/staged_name.h"
#include "platform/temporary_files.h"
#include "platform/test_hold.h"

namespace ordwell {
namespace {

std::string SystemReason() { return std::strerror(errno); }

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw FileError(what + " \"" + path + "\": " + SystemReason());
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A file opened for reading; closed when it goes out of scope. Read with read(2),
// never mapped: a file that another program shortens meanwhile then ends early and
// is named, instead of ending the whole process with SIGBUS.
class FileForReading {
 public:
  explicit FileForReading(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) Fail("Cannot open file", path_);
    struct stat st;
    const bool statted = ::fstat(fd_, &st) == 0;
    if (!statted || S_ISDIR(st.st_mode)) {
      // The destructor does not run for a constructor that throws.
      const int reason = statted ? EISDIR : errno;
      ::close(fd_);
      errno = reason;
      Fail("Cannot open file", path_);
    }
    size_ = static_cast<size_t>(st.st_size);
    regular_ = S_ISREG(st.st_mode);
  }
  ~FileForReading() { ::close(fd_); }
  FileForReading(const FileForReading&) = delete;
  FileForReading& operator=(const FileForReading&) = delete;

  int Descriptor() const { return fd_; }
  size_t Size() const { return size_; }
  bool Regular() const { return regular_; }
  const std::string& Path() const { return path_; }

  // Up to `size` bytes; 0 at the end. Throws FileError.
  size_t ReadSome(char* into, size_t size) {
    for (;;) {
      const ssize_t n = ::read(fd_, into, size);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) Fail("Cannot read file", path_);
    }
  }

  std::string ReadAll() {
    return ReadToEnd(size_, [this](char* into, size_t size) { return ReadSome(into, size); });
  }

 private:
  const std::string& path_;
  int fd_;
  size_t size_ = 0;
  bool regular_ = false;
};

// How far a file read or written front to back has come, so that its pages can go
// back behind the program.
class BytesPassed {
 public:
  explicit BytesPassed(int fd) : drop_(StartDropBehind(fd, 0)) {}
  void Add(size_t bytes) {
    if (drop_) drop_->Passed(passed_ += bytes);
  }
  // Before the descriptor is closed.
  void End() { drop_.reset(); }

 private:
  std::unique_ptr<DropBehind> drop_;
  uint64_t passed_ = 0;
};

// A file of the program's own, read once front to back: behind the reading its pages
// go back to the system.
class FileReadOnce : public FileForReading {
 public:
  explicit FileReadOnce(const std::string& path) : FileForReading(path), read_(Descriptor()) {}
  size_t ReadSome(char* into, size_t size) {
    const size_t n = FileForReading::ReadSome(into, size);
    read_.Add(n);
    return n;
  }

 private:
  BytesPassed read_;  // gone before the file is closed
};

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)), written_(fd) {}
  ~PosixOutputFile() override {
    written_.End();
    if (fd_ >= 0) ::close(fd_);
  }
  void Write(std::string_view bytes) override {
    if (!WriteAll(fd_, bytes.data(), bytes.size())) Fail("Cannot write file", path_);
    written_.Add(bytes.size());
  }
  void Close() override {
    written_.End();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("Cannot write file", path_);
  }
  int Descriptor() const { return fd_; }
  BytesPassed& Written() { return written_; }

 private:
  int fd_;
  std::string path_;
  BytesPassed written_;
};

// Created or emptied for writing, never through a link; throws FileError.
int CreateForWriting(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) Fail("Cannot create file", path);
  return fd;
}

// A new file under a temporary name beside its target, created exclusively (never
// through a link or over another file), locked while this process writes it, and
// renamed onto the target: a link planted under the target's name is replaced, not
// followed. Errors name the target.
class PosixStagedFile : public StagedFile {
 public:
  explicit PosixStagedFile(std::string path) : name_(std::move(path)) {
    constexpr int kTries = 8;  // a name taken already is all but impossible
    for (int i = 0; i < kTries && fd_ < 0; ++i) {
      if (i > 0) name_.Renew();
      auto hold = HoldCleanup();
      fd_ = ::open(name_.Hidden().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) Fail("Cannot create file", Path());
    }
    if (fd_ < 0) Fail("Cannot create file", Path());
    ::flock(fd_, LOCK_EX | LOCK_NB);
    written_ = std::make_unique<BytesPassed>(fd_);
  }
  ~PosixStagedFile() override {
    if (written_) written_->End();
    if (fd_ >= 0) ::close(fd_);
  }
  PosixStagedFile(const PosixStagedFile&) = delete;
  PosixStagedFile& operator=(const PosixStagedFile&) = delete;

  int Descriptor() const { return fd_; }
  BytesPassed& Written() { return *written_; }
  const std::string& Path() const { return name_.Target(); }

  void Write(std::string_view bytes) override {
    if (fd_ < 0 || !WriteAll(fd_, bytes.data(), bytes.size())) Fail("Cannot write file", Path());
    written_->Add(bytes.size());
  }
  void Close() override {
    if (fd_ < 0) return;
    written_->End();
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) Fail("Cannot write file", Path());
  }
  void Commit() override {
    Close();
    name_.Commit();
  }

 private:
  StagedName name_;
  int fd_ = -1;
  std::unique_ptr<BytesPassed> written_;
};

constexpr size_t kCopyPiece = size_t{8} << 20;

class PosixFileSystem : public FileSystem {
 public:
  std::string CurrentDirectory() override {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
      if (errno != ERANGE) throw FileError("Cannot read the current folder: " + SystemReason());
      buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
  }

  void CreateDirectories(const std::string& path) override {
    if (path.empty() || DirectoryExists(path)) return;
    std::string parent = FolderOf(path);
    if (!parent.empty() && parent != path) CreateDirectories(parent);
    if (::mkdir(path.c_str(), 0777) != 0 && !(errno == EEXIST && DirectoryExists(path)))
      Fail("Cannot create folder", path);
  }

  bool FileExists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  }

  bool DirectoryExists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  bool DeleteFile(const std::string& path) override {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
  }

  std::string ReadFile(const std::string& path) override { return FileForReading(path).ReadAll(); }

  std::unique_ptr<InputFile> OpenRead(const std::string& path) override {
    return std::make_unique<SizedInputFile<FileForReading>>(path);
  }

  std::unique_ptr<InputFile> OpenReadOnce(const std::string& path) override {
    return std::make_unique<SizedInputFile<FileReadOnce>>(path);
  }

  std::unique_ptr<OutputFile> CreateFile(const std::string& path) override {
    return std::make_unique<PosixOutputFile>(CreateForWriting(path), path);
  }

  void Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot rename \"" + from + "\" to", to);
  }

  void CopyFile(const std::string& from, const std::string& to) override {
    PosixOutputFile out(CreateForWriting(to), to);
    CopyInto(from, out);
    out.Close();
  }

  void CopyInto(const std::string& from, OutputFile& to) override {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) Fail("Cannot open file", from);
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{in};
    int outFd = -1;
    BytesPassed* written = nullptr;
    if (auto* staged = dynamic_cast<PosixStagedFile*>(&to)) {
      outFd = staged->Descriptor();
      written = &staged->Written();
    } else if (auto* plain = dynamic_cast<PosixOutputFile*>(&to)) {
      outFd = plain->Descriptor();
      written = &plain->Written();
    }
    // The kernel copies without passing the bytes through this process: a SNIRF file
    // of a long recording is most of a gigabyte. Piece by piece, so that the pages of
    // both files can go back behind the copy. Where the kernel cannot, or stops early
    // (a file system without the call, an error), the loop below goes on from where
    // it stopped, reads up to the real end and names what went wrong.
    if (outFd >= 0) {
      BytesPassed read(in);
      for (;;) {
        ssize_t n = ::copy_file_range(in, nullptr, outFd, nullptr, kCopyPiece, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        read.Add(static_cast<size_t>(n));
        written->Add(static_cast<size_t>(n));
      }
    }
    std::string buffer(1 << 20, '\0');
    for (;;) {
      ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail("Cannot read file", from);
      }
      if (n == 0) break;
      to.Write(std::string_view(buffer.data(), static_cast<size_t>(n)));
    }
  }

  std::unique_ptr<StagedFile> CreateStaged(const std::string& path) override {
    return std::make_unique<PosixStagedFile>(path);
  }

  void RemoveAbandonedStaged(const std::string& folder) override { RemoveAbandonedTemporaries(folder); }

  std::optional<uint64_t> FileSize(const std::string& path) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
  }

  bool IsExecutable(const std::string& path) override {
    return FileExists(path) && ::access(path.c_str(), X_OK) == 0;
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace ordwell
