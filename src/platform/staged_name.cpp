#include "platform/staged_name.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/run_cleanup.h"
#include "platform/temporary_files.h"
#include "platform/test_hold.h"
#include "util/errors.h"

namespace ordwell {

StagedName::StagedName(std::string target) : target_(std::move(target)) {
  auto hold = HoldCleanup();
  hidden_ = JoinPath(FolderOf(target_), NewTemporaryName());
  RegisterTemporary(hidden_);
}

StagedName::~StagedName() {
  if (hidden_.empty()) return;
  auto hold = HoldCleanup();
  std::remove(hidden_.c_str());
  ForgetTemporary(hidden_);
}

void StagedName::Renew() {
  auto hold = HoldCleanup();
  ForgetTemporary(hidden_);
  hidden_ = JoinPath(FolderOf(target_), NewTemporaryName());
  RegisterTemporary(hidden_);
}

void StagedName::Commit() {
  HoldForTestBefore(FileNameOf(target_));
  auto hold = HoldCleanup();
  if (std::rename(hidden_.c_str(), target_.c_str()) != 0)
    throw FileError("Cannot replace file \"" + target_ + "\": " + std::strerror(errno));
  ForgetTemporary(hidden_);
  hidden_.clear();
}

}  // namespace ordwell
