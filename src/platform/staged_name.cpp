#include "platform/staged_name.h"

#include "platform/system_calls.h"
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
  RemoveQuietly(hidden_);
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
  if (const std::string reason = RenameReplacing(hidden_, target_); !reason.empty())
    throw FileError("Cannot replace file \"" + target_ + "\": " + reason);
  ForgetTemporary(hidden_);
  hidden_.clear();
}

}  // namespace ordwell
