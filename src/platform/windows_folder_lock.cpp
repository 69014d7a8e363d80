#include "platform/folder_lock.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/file_system.h"
#include "platform/windows_api.h"
#include "util/errors.h"

namespace ordwell {
namespace {

constexpr const char* kHandedDownVariable = "ORDWELL_FOLDER_LOCK_HANDLE";

std::atomic<std::intptr_t> handedDown{-1};

// Never through a link or into a folder planted under the name.
OwnedHandle OpenLockFile(const std::string& folder, const char* name = kFolderLockName) {
  const std::string path = JoinPath(folder.empty() ? "." : folder, name);
  OwnedHandle h(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!h) throw FileError("Cannot open the lock file \"" + path + "\": " + LastSystemReason());
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(h.get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    throw FileError("Cannot open the lock file \"" + path + "\": it is not a regular file");
  return h;
}

class WindowsFolderLock : public FolderLock {
 public:
  explicit WindowsFolderLock(OwnedHandle h, bool handDown = true) : h_(std::move(h)) {
    if (handDown) handedDown = reinterpret_cast<std::intptr_t>(h_.get());
  }
  ~WindowsFolderLock() override {
    std::intptr_t expected = reinterpret_cast<std::intptr_t>(h_.get());
    handedDown.compare_exchange_strong(expected, -1);
    // At once: closing the handle lets the system release it when it finds the time.
    OVERLAPPED at{};
    ::UnlockFileEx(h_.get(), 0, MAXDWORD, MAXDWORD, &at);
  }

 private:
  OwnedHandle h_;
};

// False with the reason in GetLastError (ERROR_LOCK_VIOLATION: someone holds it).
bool Lock(HANDLE h, bool wait) {
  OVERLAPPED at{};
  return ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, MAXDWORD, MAXDWORD,
                      &at);
}

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return ::GetFileInformationByHandle(a, &x) && ::GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

// The handle the parent handed down, when it is this folder's lock file and locked.
// A lock belongs to the process that took it, so the child cannot take it over: it
// holds the inherited handle instead, and the parent's lock stands for both while
// the job object ends the child with its parent.
HANDLE HandedDownFor(HANDLE own) {
  const char* text = std::getenv(kHandedDownVariable);
  if (text == nullptr) return nullptr;
  std::intptr_t value = -1;
  auto r = std::from_chars(text, text + std::strlen(text), value);
  if (r.ec != std::errc() || value <= 0) return nullptr;
  HANDLE theirs = reinterpret_cast<HANDLE>(value);
  DWORD flags = 0;
  if (theirs == own || !::GetHandleInformation(theirs, &flags) || ::GetFileType(theirs) != FILE_TYPE_DISK ||
      !SameFile(own, theirs))
    return nullptr;
  // Free after all: the parent has gone; take it the ordinary way.
  if (Lock(own, false)) {
    OVERLAPPED at{};
    ::UnlockFileEx(own, 0, MAXDWORD, MAXDWORD, &at);
    return nullptr;
  }
  return theirs;
}

void WaitForLock(HANDLE h, const std::string& folder, const std::function<void()>& onWait) {
  if (Lock(h, false)) return;
  if (::GetLastError() == ERROR_LOCK_VIOLATION && onWait) onWait();
  if (Lock(h, true)) return;
  throw FileError("Cannot lock the folder \"" + folder + "\": " + LastSystemReason());
}

class WindowsFolderLocks : public FolderLocks {
 public:
  std::unique_ptr<FolderLock> TryLock(const std::string& folder) override {
    OwnedHandle h = OpenLockFile(folder);
    if (Lock(h.get(), false)) return std::make_unique<WindowsFolderLock>(std::move(h));
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION)
      throw FileError("Cannot lock the folder \"" + folder + "\": " + SystemReason(error));
    return nullptr;
  }
};

}  // namespace

FolderLocks& RealFolderLocks() {
  static WindowsFolderLocks instance;
  return instance;
}

std::unique_ptr<FolderLock> WaitForFolderLock(const std::string& folder, const std::function<void()>& onWait) {
  OwnedHandle h = OpenLockFile(folder);
  if (HANDLE parents = HandedDownFor(h.get())) return std::make_unique<WindowsFolderLock>(OwnedHandle(parents));
  WaitForLock(h.get(), folder, onWait);
  return std::make_unique<WindowsFolderLock>(std::move(h));
}

std::unique_ptr<FolderLock> WaitForDatasetLock(const std::string& folder, const std::function<void()>& onWait) {
  OwnedHandle h = OpenLockFile(folder, kDatasetLockName);
  WaitForLock(h.get(), folder, onWait);
  return std::make_unique<WindowsFolderLock>(std::move(h), false);
}

std::intptr_t HandedDownLockDescriptor() { return handedDown; }

std::string HandedDownLockEnvironment(std::intptr_t descriptor) {
  return std::string(kHandedDownVariable) + "=" + std::to_string(descriptor);
}

}  // namespace ordwell
