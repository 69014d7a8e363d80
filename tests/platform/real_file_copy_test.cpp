// Copying on the real file system: the kernel's copy where it can, the tool's own
// loop where it cannot; either way the destination holds exactly the source.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "util/errors.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return bytes;
}

TEST(RealFileCopy, DestinationHoldsExactlyTheSource) {
  TempDir dir;
  // Empty, small, and bigger than one block of the copy loop.
  for (size_t size : {size_t{0}, size_t{5}, size_t{3} << 20}) {
    const std::string bytes = Pattern(size);
    WriteBytes(dir / "from.snirf", bytes);
    WriteBytes(dir / "to.snirf", Pattern(size + 4096));  // a longer earlier copy is replaced whole
    RealFileSystem().CopyFile(dir / "from.snirf", dir / "to.snirf");
    EXPECT_EQ(ReadBytes(dir / "to.snirf"), bytes) << size << " bytes";
  }
}

TEST(RealFileCopy, FileOfUntoldSizeComesInWhole) {
  // The system reports size 0 for it: the kernel copy sees nothing, the loop reads it all.
  TempDir dir;
  RealFileSystem().CopyFile("/proc/version", dir / "version");
  const std::string copy = ReadBytes(dir / "version");
  EXPECT_FALSE(copy.empty());
  EXPECT_EQ(copy, RealFileSystem().ReadFile("/proc/version"));
}

TEST(RealFileCopy, MissingSourceOrFolderIsAFileError) {
  TempDir dir;
  WriteBytes(dir / "from.snirf", "x");
  EXPECT_THROW(RealFileSystem().CopyFile(dir / "none.snirf", dir / "to.snirf"), FileError);
  EXPECT_THROW(RealFileSystem().CopyFile(dir / "from.snirf", dir / "no/such/folder/to.snirf"), FileError);
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The converter's output into temp: one file under two names where the file system
// allows, replacing what stood under the name (a planted link included, whose target
// stays as it was), nothing left behind; a link as the source is copied, not linked.
TEST(RealFileCopy, LinkedWhereTheFileSystemAllows) {
  TempDir dir;
  const std::string from = dir / "out.snirf", to = dir / "a.snirf", victim = dir / "victim";
  WriteBytes(from, Pattern(70000));
  WriteBytes(to, "an earlier copy");
  LinkOrCopyReplacing(RealFileSystem(), from, to);
  EXPECT_EQ(ReadBytes(to), Pattern(70000));
  EXPECT_EQ(InodeOf(to), InodeOf(from));
  LinkOrCopyReplacing(RealFileSystem(), from, to);  // the same file already
  EXPECT_EQ(InodeOf(to), InodeOf(from));

  WriteBytes(victim, "victim");
  std::filesystem::remove(to);
  std::filesystem::create_symlink(victim, to);
  LinkOrCopyReplacing(RealFileSystem(), from, to);
  EXPECT_EQ(ReadBytes(victim), "victim");
  EXPECT_EQ(InodeOf(to), InodeOf(from));
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.snirf", "out.snirf", "victim"}));

  const std::string pointer = dir / "pointer.snirf", copy = dir / "b.snirf";
  std::filesystem::create_symlink(from, pointer);
  LinkOrCopyReplacing(RealFileSystem(), pointer, copy);
  EXPECT_FALSE(std::filesystem::is_symlink(copy));
  EXPECT_NE(InodeOf(copy), InodeOf(from));
  EXPECT_EQ(ReadBytes(copy), Pattern(70000));
}

TEST(RealFileCopy, CopiedWhereNoLinkCanBeMade) {
  // Another file system than the temporary folder's, where the machine has one.
  TempDir dir;
  const std::string other = "/dev/shm";
  struct stat a {}, b {};
  if (::stat(dir.path().c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0 || a.st_dev == b.st_dev ||
      ::access(other.c_str(), W_OK) != 0)
    GTEST_SKIP() << "no second file system to copy across";
  const std::string from = dir / "out.snirf";
  const std::string to = other + "/ordwell-copy-test-" + std::to_string(::getpid()) + ".snirf";
  WriteBytes(from, Pattern(5000));
  LinkOrCopyReplacing(RealFileSystem(), from, to);
  EXPECT_EQ(ReadBytes(to), Pattern(5000));
  std::filesystem::remove(to);
}

}  // namespace
}  // namespace ordwell
