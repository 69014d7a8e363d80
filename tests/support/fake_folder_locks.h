#pragma once
// Folder locks that a test holds and lets go at will, as another conversion would.
#include <map>
#include <memory>
#include <string>

#include "platform/folder_lock.h"

namespace ordwell::testing {

class FakeFolderLocks : public FolderLocks {
 public:
  std::map<std::string, bool> heldByOthers;  // folder -> held
  int tries = 0;
  int held = 0;  // locks of the form that exist now

  std::unique_ptr<FolderLock> TryLock(const std::string& folder) override {
    ++tries;
    if (heldByOthers[folder] || held > 0) return nullptr;
    return std::make_unique<Lock>(*this);
  }

 private:
  struct Lock : FolderLock {
    explicit Lock(FakeFolderLocks& owner) : owner_(owner) { ++owner_.held; }
    ~Lock() override { --owner_.held; }
    FakeFolderLocks& owner_;
  };
};

}  // namespace ordwell::testing
