// The file system through the wide-character calls: names are UTF-8 inside and reach
// every file whatever the ANSI code page; files are always binary.
#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/file_reading.h"
#include "platform/file_system.h"
#include "platform/staged_name.h"
#include "platform/system_calls.h"
#include "platform/temporary_files.h"
#include "platform/windows_api.h"
#include "util/errors.h"

namespace ordwell {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, DWORD error = ::GetLastError()) {
  throw FileError(what + " \"" + path + "\": " + SystemReason(error));
}

// One call moves at most this much; larger requests are split.
constexpr size_t kMaxChunk = size_t{1} << 30;

bool WriteAll(HANDLE h, const char* data, size_t size) {
  while (size > 0) {
    DWORD n = 0;
    if (!::WriteFile(h, data, static_cast<DWORD>(std::min(size, kMaxChunk)), &n, nullptr)) return false;
    data += n;
    size -= n;
  }
  return true;
}

// Up to `size` bytes; false on an error.
bool ReadHandle(HANDLE h, char* into, size_t size, size_t& got) {
  DWORD n = 0;
  const BOOL ok = ::ReadFile(h, into, static_cast<DWORD>(std::min(size, kMaxChunk)), &n, nullptr);
  got = n;
  // The writing end of a pipe closed: the end of the input.
  return ok || ::GetLastError() == ERROR_BROKEN_PIPE;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A file opened for reading; a folder is refused as on POSIX.
class FileForReading {
 public:
  explicit FileForReading(const std::string& path) : path_(path) {
    handle_ = OwnedHandle(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle_) Fail("Cannot open file", path_);
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(handle_.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      throw FileError("Cannot open file \"" + path_ + "\": Is a directory");
    regular_ = ::GetFileType(handle_.get()) == FILE_TYPE_DISK;
    LARGE_INTEGER size{};
    if (regular_ && ::GetFileSizeEx(handle_.get(), &size)) size_ = static_cast<size_t>(size.QuadPart);
  }

  HANDLE get() const { return handle_.get(); }
  size_t Size() const { return size_; }
  bool Regular() const { return regular_; }

  // Up to `size` bytes; 0 at the end. Throws FileError.
  size_t ReadSome(char* into, size_t size) {
    size_t n = 0;
    if (!ReadHandle(handle_.get(), into, size, n)) Fail("Cannot read file", path_);
    return n;
  }

  std::string ReadAll() {
    return ReadToEnd(size_, [this](char* into, size_t size) { return ReadSome(into, size); });
  }

 private:
  const std::string& path_;
  OwnedHandle handle_;
  size_t size_ = 0;
  bool regular_ = false;
};

class WindowsOutputFile : public OutputFile {
 public:
  WindowsOutputFile(OwnedHandle handle, std::string path) : handle_(std::move(handle)), path_(std::move(path)) {}
  void Write(std::string_view bytes) override {
    if (!handle_ || !WriteAll(handle_.get(), bytes.data(), bytes.size())) Fail("Cannot write file", path_);
  }
  void Close() override {
    if (!handle_) return;
    HANDLE h = handle_.Release();
    if (!::CloseHandle(h)) Fail("Cannot write file", path_);
  }

 private:
  OwnedHandle handle_;
  std::string path_;
};

// Created or emptied for writing, never through a link; throws FileError.
OwnedHandle CreateForWriting(const std::string& path) {
  OwnedHandle h(::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!h) Fail("Cannot create file", path);
  return h;
}

// A new file under a temporary name beside its target, created exclusively, shared
// with nobody who would delete it while this process writes it, and renamed onto the
// target. Errors name the target.
class WindowsStagedFile : public StagedFile {
 public:
  explicit WindowsStagedFile(std::string path) : name_(std::move(path)) {
    constexpr int kTries = 8;  // a name taken already is all but impossible
    for (int i = 0; i < kTries && !handle_; ++i) {
      if (i > 0) name_.Renew();
      handle_ = OwnedHandle(::CreateFileW(SystemPath(name_.Hidden()).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr));
      const DWORD error = ::GetLastError();
      if (!handle_ && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
        Fail("Cannot create file", Path(), error);
    }
    if (!handle_) Fail("Cannot create file", Path(), ERROR_FILE_EXISTS);
  }

  const std::string& Path() const { return name_.Target(); }

  void Write(std::string_view bytes) override {
    if (!handle_ || !WriteAll(handle_.get(), bytes.data(), bytes.size())) Fail("Cannot write file", Path());
  }
  void Close() override {
    if (!handle_) return;
    HANDLE h = handle_.Release();
    if (!::CloseHandle(h)) Fail("Cannot write file", Path());
  }
  void Commit() override {
    Close();
    name_.Commit();
  }

 private:
  StagedName name_;
  OwnedHandle handle_;
};

// The attributes, or INVALID_FILE_ATTRIBUTES.
DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(SystemPath(path).c_str()); }

class WindowsFileSystem : public FileSystem {
 public:
  std::string CurrentDirectory() override {
    const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring buffer(n, L'\0');
    const DWORD got = n == 0 ? 0 : ::GetCurrentDirectoryW(n, buffer.data());
    if (got == 0 || got >= n) throw FileError("Cannot read the current folder: " + LastSystemReason());
    buffer.resize(got);
    return Utf8(buffer);
  }

  void CreateDirectories(const std::string& path) override {
    if (path.empty() || DirectoryExists(path)) return;
    const std::string parent = FolderOf(path);
    if (!parent.empty() && parent != path) CreateDirectories(parent);
    if (!::CreateDirectoryW(SystemPath(path).c_str(), nullptr)) {
      const DWORD error = ::GetLastError();
      if (!(error == ERROR_ALREADY_EXISTS && DirectoryExists(path))) Fail("Cannot create folder", path, error);
    }
  }

  bool FileExists(const std::string& path) override {
    const DWORD a = AttributesOf(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool DirectoryExists(const std::string& path) override {
    const DWORD a = AttributesOf(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool DeleteFile(const std::string& path) override {
    const DWORD a = AttributesOf(path);
    if (a == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = ::GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    if ((a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    // As on POSIX, a read-only file goes too: the folder is what decides.
    if (a & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(SystemPath(path).c_str(), a & ~FILE_ATTRIBUTE_READONLY);
    return ::DeleteFileW(SystemPath(path).c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
  }

  std::string ReadFile(const std::string& path) override { return FileForReading(path).ReadAll(); }

  std::unique_ptr<InputFile> OpenRead(const std::string& path) override {
    return std::make_unique<SizedInputFile<FileForReading>>(path);
  }

  std::unique_ptr<OutputFile> CreateFile(const std::string& path) override {
    return std::make_unique<WindowsOutputFile>(CreateForWriting(path), path);
  }

  void Rename(const std::string& from, const std::string& to) override {
    const std::string reason = RenameReplacing(from, to);
    if (!reason.empty()) throw FileError("Cannot rename \"" + from + "\" to \"" + to + "\": " + reason);
  }

  void CopyFile(const std::string& from, const std::string& to) override {
    WindowsOutputFile out(CreateForWriting(to), to);
    CopyInto(from, out);
    out.Close();
  }

  void CopyInto(const std::string& from, OutputFile& to) override {
    FileForReading in(from);
    std::string buffer(1 << 20, '\0');
    for (;;) {
      size_t n = 0;
      if (!ReadHandle(in.get(), buffer.data(), buffer.size(), n)) Fail("Cannot read file", from);
      if (n == 0) break;
      to.Write(std::string_view(buffer.data(), n));
    }
  }

  std::unique_ptr<StagedFile> CreateStaged(const std::string& path) override {
    return std::make_unique<WindowsStagedFile>(path);
  }

  void RemoveAbandonedStaged(const std::string& folder) override { RemoveAbandonedTemporaries(folder); }

  std::optional<uint64_t> FileSize(const std::string& path) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  }

  // No execute bit: a file whose name ends in ".exe" or ".com".
  bool IsExecutable(const std::string& path) override {
    if (!FileExists(path) || path.size() < 4) return false;
    std::string suffix = path.substr(path.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return suffix == ".exe" || suffix == ".com";
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static WindowsFileSystem instance;
  return instance;
}

}  // namespace ordwell
