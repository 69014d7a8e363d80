// The Windows side of the platform layer on the real system: paths with drive letters
// and "\", a rename onto a file that another program holds open, Brenlow.exe beside
// the program, and the base folder's lock handed down to the converter.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "core/start_up.h"
#include "platform/executable_path.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "platform/temporary_files.h"
#include "support/temp_dir.h"
#include "util/errors.h"

namespace ordwell {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(WindowsPaths, DriveLettersSharesAndBothSeparators) {
  const struct {
    std::string path, folder, name;
    bool absolute;
  } cases[] = {
      {"C:\\data\\a.datx", "C:\\data", "a.datx", true},
      {"C:/data/a.datx", "C:/data", "a.datx", true},
      {"C:\\data/sub\\a.datx", "C:\\data/sub", "a.datx", true},
      {"C:\\a.datx", "C:\\", "a.datx", true},
      {"C:a.datx", "C:", "a.datx", false},  // relative to the drive's current folder
      {"\\\\server\\share\\a.datx", "\\\\server\\share\\", "a.datx", true},
      {"\\\\server\\share\\x\\a.datx", "\\\\server\\share\\x", "a.datx", true},
      {"\\\\?\\C:\\long\\a.datx", "\\\\?\\C:\\long", "a.datx", true},
      {"data\\a.datx", "data", "a.datx", false},
      {"a.datx", "", "a.datx", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
  }
  EXPECT_EQ(JoinPath("C:\\data", "a.snirf"), "C:\\data\\a.snirf");
  EXPECT_EQ(JoinPath("C:\\data\\", "a.snirf"), "C:\\data\\a.snirf");
  EXPECT_EQ(JoinPath("C:/data/", "a.snirf"), "C:/data/a.snirf");
  EXPECT_EQ(JoinPath("C:", "a.snirf"), "C:a.snirf");
  EXPECT_EQ(JoinPath("C:\\", "temp"), "C:\\temp");
}

TEST(WindowsFiles, NamesOutsideTheCodePageAndLongPathsWork) {
  TempDir dir;
  FileSystem& fs = RealFileSystem();
  // Greek, kanji and an emoji: no ANSI code page holds them all.
  const std::string folder = JoinPath(dir.path(), "\xCE\xB1\xCE\xB2-\xE6\xBC\xA2\xE5\xAD\x97-\xF0\x9F\x98\x80");
  std::string deep = folder;
  while (deep.size() < 300) deep = JoinPath(deep, std::string(40, 'd'));
  fs.CreateDirectories(deep);
  const std::string file = JoinPath(deep, "\xCE\xBC.csv");
  CopyReplacing(fs, JoinPath(testing::SourceDir(), "examples/subject03.dat"), file);
  EXPECT_EQ(fs.ReadFile(file), ReadBytes(JoinPath(testing::SourceDir(), "examples/subject03.dat")));
  EXPECT_TRUE(fs.FileExists(file));
  EXPECT_TRUE(fs.DeleteFile(file));
  EXPECT_FALSE(fs.FileExists(file));
}

TEST(WindowsRename, ATargetHeldOpenGivesAClearErrorAndLosesNothing) {
  TempDir dir;
  const std::string target = dir / "result.snirf";
  WriteBytes(target, "earlier");
  // Another program holds the file open without sharing its deletion, as an editor
  // or a viewer does.
  HANDLE held = ::CreateFileW(std::filesystem::u8path(target).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::unique_ptr<StagedFile> staged = RealFileSystem().CreateStaged(target);
  staged->Write("newer");
  try {
    staged->Commit();
    ADD_FAILURE() << "committed onto a file held open";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot replace file \"" + target + "\": it is open in another program", 0), 0u)
        << e.what();
  }
  staged.reset();
  ::CloseHandle(held);
  EXPECT_EQ(ReadBytes(target), "earlier");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "the staged file was left behind";

  // Free again, the same rename replaces it.
  staged = RealFileSystem().CreateStaged(target);
  staged->Write("newer");
  staged->Commit();
  EXPECT_EQ(ReadBytes(target), "newer");
}

TEST(WindowsTemporaries, ThoseOfEndedProcessesGoTheOthersStay) {
  TempDir dir;
  // No process has an id this high (ids are multiples of 4 below 2^32 - 4).
  const std::string ended = ".ordwell-4294967292-0123456789abcdef.tmp";
  const std::string heldOpen = ".ordwell-4294967288-0123456789abcdef.tmp";
  const std::string own = ".ordwell-" + std::to_string(::GetCurrentProcessId()) + "-0123456789abcdef.tmp";
  const std::string other = "notes.tmp";
  for (const std::string& name : {ended, heldOpen, own, other}) WriteBytes(dir / name, "partial");
  // A run on another machine writing into a shared folder has its file open.
  HANDLE held = ::CreateFileW(std::filesystem::u8path(dir / heldOpen).wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  RemoveAbandonedTemporaries(dir.path());
  ::CloseHandle(held);
  FileSystem& fs = RealFileSystem();
  EXPECT_FALSE(fs.FileExists(dir / ended));
  EXPECT_TRUE(fs.FileExists(dir / heldOpen));
  EXPECT_TRUE(fs.FileExists(dir / own));
  EXPECT_TRUE(fs.FileExists(dir / other));
  const std::string fresh = NewTemporaryName();
  EXPECT_EQ(fresh.rfind(".ordwell-" + std::to_string(::GetCurrentProcessId()) + "-", 0), 0u) << fresh;
  EXPECT_NE(fresh, NewTemporaryName());
}

TEST(WindowsConverter, BrenlowExeIsFoundBesideTheProgram) {
  TempDir base;
  FileSystem& fs = RealFileSystem();
  const std::string beside = JoinPath(ExecutableFolder(), "Brenlow.exe");
  ASSERT_TRUE(fs.FileExists(beside)) << beside;
  EXPECT_EQ(ConverterPathIn(fs, base.path(), ExecutableFolder()), beside);
  // One in the base folder comes first.
  WriteBytes(base / "Brenlow.exe", "");
  EXPECT_EQ(ConverterPathIn(fs, base.path(), ExecutableFolder()), JoinPath(base.path(), "Brenlow.exe"));
}

int EndOf(ChildProcess& child) {
  // Only a hang guard: a passing child ends at once.
  for (int i = 0; i < 60'000; ++i) {
    if (std::optional<int> status = child.Poll()) return *status;
    ::Sleep(2);
  }
  return -1;
}

TEST(WindowsConverter, TheHeldFolderLockIsHandedDownAndAnOtherHoldersIsWaitedFor) {
  TempDir dir;
  const std::string brenlow = JoinPath(ExecutableFolder(), "Brenlow.exe");
  {
    // Handed down: the converter goes on at once (and fails on the empty folder).
    std::unique_ptr<FolderLock> lock = RealFolderLocks().TryLock(dir.path());
    ASSERT_TRUE(lock);
    std::unique_ptr<ChildProcess> child = SystemProcessLauncher().Start(brenlow, dir.path());
    EXPECT_EQ(EndOf(*child), 1) << child->ErrorOutput();
    EXPECT_EQ(child->ErrorOutput().find("waiting"), std::string::npos) << child->ErrorOutput();
  }
  // Held by another (an open of its own, never handed down): the converter waits,
  // says so, and a stop ends it through its stop event, as SIGTERM does on POSIX.
  HANDLE other = ::CreateFileW(std::filesystem::u8path(dir / ".ordwell-lock").wstring().c_str(),
                               GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OVERLAPPED at{};
  ASSERT_TRUE(::LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at))
      << ::GetLastError();
  std::unique_ptr<ChildProcess> child = SystemProcessLauncher().Start(brenlow, dir.path());
  for (int i = 0; i < 60'000 && child->ErrorOutput().find("waiting") == std::string::npos; ++i) ::Sleep(2);
  EXPECT_NE(child->ErrorOutput().find("Brenlow: waiting for another conversion"), std::string::npos)
      << child->ErrorOutput();
  child->Kill();
  EXPECT_EQ(child->Poll(), 128 + 15);
  EXPECT_NE(child->ErrorOutput().find("Brenlow: stopped by its parent's stop"), std::string::npos)
      << child->ErrorOutput();
  ::CloseHandle(other);
}

TEST(WindowsConverter, AProgramThatIsNotThereIsRefusedWithTheReason) {
  TempDir dir;
  const std::string path = dir / "Brenlow.exe";
  try {
    SystemProcessLauncher().Start(path, dir.path());
    FAIL() << "started";
  } catch (const ProcessError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot start the converter \"" + path + "\": No such file or directory");
  }
}

}  // namespace
}  // namespace ordwell
