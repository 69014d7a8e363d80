// A really full disk (a small memory file system, where the machine lets the test
// mount one): the copy into -o and the converter's output fail with "No space left on
// device" naming the file, leave no hidden file behind and keep the earlier copy.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

#include "base_folder.h"
#include "recordings.h"

namespace ordwell::testing {
namespace {

namespace fs = std::filesystem;

// A memory file system of `bytes` at `path`, gone with the object.
class SmallDisk {
 public:
  SmallDisk(const std::string& path, uintmax_t bytes) : path_(path) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(FullDisk, CopyIntoTheOutputFolder) {
  BaseFolder f;
  ASSERT_EQ(f.Convert({f.Recording("b.datx", SecondRecording())}).status, 0);
  const uintmax_t snirf = fs::file_size(f.InBase("temp/b.snirf"));
  // Room for one copy and a half: the staged second copy cannot be made whole.
  SmallDisk disk(f.out(), snirf * 3 / 2);
  if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  const std::string recording = f.Recording("a.datx", SecondRecording());
  ASSERT_EQ(f.Convert({"-o", f.out(), recording}).status, 0);
  const std::string earlier = ReadBytes(f.out() + "/a.snirf");

  Recording later = FaultRecording(true);  // as big, of another day
  later.dateLine = "Date= 2024/06/14 09:10:11";
  f.Recording("a.datx", later.Text());
  ChildResult r = f.Convert({"-o", f.out(), recording});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, NoLibraryNotice(f) + "ordwell: " + recording + ": Cannot write file \"" + f.out() +
                       "/a.snirf\": No space left on device\n");
  EXPECT_TRUE(ReadBytes(f.out() + "/a.snirf") == earlier);
  EXPECT_EQ(f.Leftovers(), std::vector<std::string>{});
}

TEST(FullDisk, ConverterOutput) {
  BaseFolder f;
  const std::string recording = f.Recording("a.datx", FirstRecording());
  ASSERT_EQ(f.Convert({recording}).status, 0);
  const uintmax_t snirf = fs::file_size(f.InBase("tavik_data_3d.snirf"));
  uintmax_t set = 0;
  for (const char* member : kSetMembers)
    if (fs::exists(f.InBase(member))) set += fs::file_size(f.InBase(member));
  // The set and the folder's own files fit, the converter's output does not.
  const std::string base = f.root() + "/small";
  MakeFolder(base);
  SmallDisk disk(base, set + snirf / 2 + 65536);
  if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  ChildRun run;
  run.workingDir = base;
  ChildResult r = f.Convert({recording}, run);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, NoLibraryNotice(base) + "ordwell: " + recording +
                       ": The converter exited with status 1: Brenlow: Cannot write file \"./tavik_data_3d.snirf\": "
                       "No space left on device\n");
  for (const auto& entry : fs::directory_iterator(base)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.rfind(".ordwell-", 0) != 0 || name == ".ordwell-lock") << name;
  }
  EXPECT_FALSE(fs::exists(base + "/tavik_data_3d.snirf"));
}

}  // namespace
}  // namespace ordwell::testing
