// Starting the converter on the real machine: a program that cannot be started is
// refused with the system's reason, a stopped converter gets the chance to remove
// its partial output, and the base folder's lock is handed down to it (and only to
// it: an own open of the lock file would wait for the parent).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <string>

#include "util/errors.h"
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::TempDir;
using testing::WriteBytes;

std::string Script(const TempDir& dir, const std::string& body) {
  const std::string path = dir / "converter";
  WriteBytes(path, "#!/bin/sh\n" + body + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

int EndOf(ChildProcess& child) {
  // Only a hang guard: a passing child ends at once.
  const struct timespec step{0, 2'000'000};
  for (int i = 0; i < 60'000; ++i) {
    if (std::optional<int> status = child.Poll()) return *status;
    ::nanosleep(&step, nullptr);
  }
  return -1;
}

TEST(PosixLauncher, ProgramThatCannotStartIsRefusedWithTheReason) {
  TempDir dir;
  const std::string path = dir / "converter";
  WriteBytes(path, "#!/no/such/interpreter\n");
  ::chmod(path.c_str(), 0755);
  try {
    SystemProcessLauncher().Start(path, dir.path());
    FAIL() << "started";
  } catch (const ProcessError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot start the converter \"" + path + "\": No such file or directory");
  }
}

TEST(PosixLauncher, StoppedConverterRemovesItsPartialOutput) {
  TempDir dir;
  const std::string path = Script(dir,
                                  "trap 'rm -f partial; exit 143' TERM\n"
                                  "touch partial\n"
                                  "echo ready >&2\n"
                                  "while :; do sleep 1 & wait $!; done");
  std::unique_ptr<ChildProcess> child = SystemProcessLauncher().Start(path, dir.path());
  const struct timespec step{0, 2'000'000};
  for (int i = 0; i < 60'000 && child->ErrorOutput().find("ready") == std::string::npos; ++i) ::nanosleep(&step, nullptr);
  ASSERT_EQ(child->ErrorOutput(), "ready\n");
  child->Kill();
  EXPECT_EQ(child->Poll(), 143);
  struct stat st;
  EXPECT_NE(::stat((dir / "partial").c_str(), &st), 0) << "the partial output is still there";
}

TEST(PosixLauncher, HandsTheHeldFolderLockToTheConverter) {
  TempDir dir;
  std::unique_ptr<FolderLock> lock = RealFolderLocks().TryLock(dir.path());
  ASSERT_TRUE(lock);
  const std::string path = Script(dir,
                                  "flock -n .ordwell-lock true && exit 4\n"
                                  "flock -n \"$ORDWELL_FOLDER_LOCK_FD\" || exit 3\n"
                                  "exit 0");
  std::unique_ptr<ChildProcess> child = SystemProcessLauncher().Start(path, dir.path());
  EXPECT_EQ(EndOf(*child), 0) << child->ErrorOutput();
  lock.reset();
  child = SystemProcessLauncher().Start(path, dir.path());
  EXPECT_EQ(EndOf(*child), 4) << "without a held lock nothing is handed down";
}

TEST(FolderLocks, SecondTryInTheSameFolderFindsItHeld) {
  TempDir one, two;
  std::unique_ptr<FolderLock> first = RealFolderLocks().TryLock(one.path());
  ASSERT_TRUE(first);
  EXPECT_FALSE(RealFolderLocks().TryLock(one.path()));
  EXPECT_TRUE(RealFolderLocks().TryLock(two.path())) << "other folders are free";
  first.reset();
  EXPECT_TRUE(RealFolderLocks().TryLock(one.path()));
}

}  // namespace
}  // namespace ordwell
