#pragma once
// One conversion at a time in a base folder: a lock on the file ".ordwell-lock" in it,
// which the operating system releases when the process ends, however it ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ordwell {

inline constexpr const char* kFolderLockName = ".ordwell-lock";

// Held while it exists.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

class FolderLocks {
 public:
  virtual ~FolderLocks() = default;
  // The lock of `folder` when no other conversion holds it, else nothing. Throws
  // FileError when the lock file cannot be opened (a link in its place, say).
  virtual std::unique_ptr<FolderLock> TryLock(const std::string& folder) = 0;
};

// The machine's. A converter started while this process holds a folder's lock is
// handed the lock, so it does not wait for its own parent.
FolderLocks& RealFolderLocks();

// Waits until the lock of `folder` is free (the converter's way): `onWait` runs once
// when another conversion holds it. A lock handed down by the parent is taken at
// once. Throws FileError.
std::unique_ptr<FolderLock> WaitForFolderLock(const std::string& folder, const std::function<void()>& onWait);

// One `ordwell bids` at a time in a dataset: a lock on ".ordwell-dataset-lock" in its
// folder, never handed to a converter. A bids run takes it before any base folder's
// lock and keeps it to its end, and nothing takes it while holding a base folder's,
// so two runs never wait for each other in a circle. `onWait` runs once when another
// run holds it. Throws FileError.
inline constexpr const char* kDatasetLockName = ".ordwell-dataset-lock";
std::unique_ptr<FolderLock> WaitForDatasetLock(const std::string& folder, const std::function<void()>& onWait);

// The descriptor (on Windows the handle) of the lock this process holds and hands to
// the converter it starts (-1: none), and the environment entry that tells the
// converter which one it is.
std::intptr_t HandedDownLockDescriptor();
std::string HandedDownLockEnvironment(std::intptr_t descriptor);

}  // namespace ordwell
