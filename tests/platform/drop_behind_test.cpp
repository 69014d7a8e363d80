// The pages of a long file read once go back to the system behind the reading, and
// long files written or copied with their pages given back come out whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr size_t kMiB = size_t{1} << 20;
constexpr long kTmpfsMagic = 0x01021994;

// Megabyte i starts with its number: a piece out of place or missing shows.
std::string Numbered(size_t mebibytes) {
  std::string bytes(mebibytes * kMiB, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
  for (size_t m = 0; m < mebibytes; ++m) {
    const std::string label = "MiB " + std::to_string(m) + ";";
    bytes.replace(m * kMiB, label.size(), label);
  }
  return bytes;
}

// How many pages of the file from `from` on the system holds in memory.
size_t ResidentPages(const std::string& path, size_t size, size_t from) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> in((size + page - 1) / page);
  ::mincore(map, size, in.data());
  ::munmap(map, size);
  size_t resident = 0;
  for (size_t i = from / page; i < in.size(); ++i) resident += in[i] & 1;
  return resident;
}

void WrittenToDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  ::fdatasync(fd);
  ::close(fd);
}

// The first 64 MiB are left to the system; the rest goes back behind the reading.
TEST(DropBehind, PagesOfAFileReadOnceGoBack) {
  TempDir dir;
  const std::string path = dir / "data.csv";
  const std::string bytes = Numbered(112);
  const size_t leftCached = 64 * kMiB;
  WriteBytes(path, bytes);
  WrittenToDisk(path);
  struct statfs fsInfo;
  if (::statfs(path.c_str(), &fsInfo) == 0 && static_cast<long>(fsInfo.f_type) == kTmpfsMagic)
    GTEST_SKIP() << "a memory file system has no pages to give back";
  ASSERT_EQ(RealFileSystem().ReadFile(path), bytes);  // all of it cached now
  const size_t cached = ResidentPages(path, bytes.size(), leftCached);
  if (cached < (bytes.size() - leftCached) / 4096 / 2) GTEST_SKIP() << "the system did not keep the file cached";

  std::string read;
  {
    std::unique_ptr<InputFile> in = RealFileSystem().OpenReadOnce(path);
    std::string block(kMiB, '\0');
    while (size_t n = in->Read(block.data(), block.size())) read.append(block.data(), n);
  }
  EXPECT_EQ(read, bytes);
  EXPECT_LT(ResidentPages(path, bytes.size(), leftCached), size_t{16}) << "of " << cached << " cached before";
}

TEST(DropBehind, LongFilesWrittenAndCopiedComeOutWhole) {
  // Past the start that stays cached, over many pieces given back.
  TempDir dir;
  const std::string bytes = Numbered(112);
  {
    std::unique_ptr<StagedFile> out = RealFileSystem().CreateStaged(dir / "set.csv");
    for (size_t at = 0; at < bytes.size(); at += kMiB - 3) out->Write(std::string_view(bytes).substr(at, kMiB - 3));
    out->Commit();
  }
  EXPECT_EQ(ReadBytes(dir / "set.csv"), bytes);
  CopyReplacing(RealFileSystem(), dir / "set.csv", dir / "copy.csv");
  EXPECT_EQ(ReadBytes(dir / "copy.csv"), bytes);
}

}  // namespace
}  // namespace ordwell
