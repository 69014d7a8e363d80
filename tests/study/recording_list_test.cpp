// Listing a study: folders give their data files in order, nothing is listed twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch/file_batch.h"
#include "platform/file_system.h"
#include "platform/filesystem_path.h"
#include "study/recording_list.h"
#include "support/temp_dir.h"

namespace ordwell::testing {
namespace {

std::vector<std::string> Names(const RecordingList& list) {
  std::vector<std::string> names;
  for (const StudyRecording& row : list.Rows()) names.push_back(row.name);
  return names;
}

TEST(RecordingListTest, FolderAddsItsDataFilesSortedAndSkipsTheRest) {
  TempDir dir;
  for (const char* name : {"b.dat", "a.datx", "notes.txt", "c.DATX", "z.snirf"}) WriteBytes(dir / name, "x");
  std::filesystem::create_directory(dir / "inner.datx");  // a folder, whatever its name
  WriteBytes(dir / "inner.datx/deep.datx", "x");
  RecordingList list;
  EXPECT_EQ(list.Add(dir.path()), 2u);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a.datx", "b.dat"}));
  EXPECT_EQ(list.Rows()[0].path, dir / "a.datx");
  EXPECT_EQ(list.Rows()[0].status, RecordingStatus::kListed);
  EXPECT_STREQ(StatusText(list.Rows()[0].status), "listed");
}

TEST(RecordingListTest, FilesAreListedOnceWhateverWayTheyCome) {
  TempDir dir;
  WriteBytes(dir / "a.datx", "x");
  WriteBytes(dir / "b.txt", "x");
  RecordingList list;
  // A file named on its own is listed even when it is no data file: the batch says why.
  EXPECT_EQ(list.AddAll({dir / "b.txt", dir / "a.datx", dir.path() + "/./a.datx", dir.path()}), 2u);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b.txt", "a.datx"}));
}

TEST(RecordingListTest, NamesOutsideAsciiStayUtf8) {
  TempDir dir;
  const std::string folder = dir / "Studie Müller";
  std::filesystem::create_directory(FsPath(folder));
  const std::string file = JoinPath(folder, "Proband \u00e9\u4e00.datx");
  std::ofstream(FsPath(file)) << "x";
  RecordingList list;
  EXPECT_EQ(list.Add(folder), 1u);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Proband \u00e9\u4e00.datx"}));
  EXPECT_EQ(list.Rows()[0].path, AbsolutePath(file));
  EXPECT_TRUE(std::filesystem::exists(FsPath(list.Rows()[0].path)));
}

TEST(RecordingListTest, MissingOrEmptyFolderAddsNothingFromIt) {
  TempDir dir;
  std::filesystem::create_directory(dir / "empty");
  RecordingList list;
  EXPECT_EQ(list.Add(dir / "empty"), 0u);
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(DataFilesIn(dir / "gone").empty());
}

}  // namespace
}  // namespace ordwell::testing
