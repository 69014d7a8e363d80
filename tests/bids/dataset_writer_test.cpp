// The dataset's files: made when missing, rows added once, re-runs that replace, and
// a failing recording that leaves the dataset as it was.
#include <gtest/gtest.h>

#include "bids/dataset_writer.h"
#include "util/errors.h"
#include "summary_fixture.h"
#include "support/fake_file_system.h"
#include "support/test_system.h"

namespace ordwell::bids {
namespace {

using ordwell::testing::FakeFileSystem;
using testing::SmallSummary;

constexpr const char* kRoot = "/base/ds";
constexpr const char* kSnirf = "/base/temp/P07.snirf";

// Fails the n-th file created from now on, as a disk that fills up would.
struct FailingFileSystem : FakeFileSystem {
  int failAt = 0;
  std::unique_ptr<OutputFile> CreateFile(const std::string& path) override {
    if (failAt > 0 && --failAt == 0) throw FileError("Cannot create file \"" + path + "\": No space left on device");
    return FakeFileSystem::CreateFile(path);
  }
};

struct BidsDatasetWriter : ::testing::Test {
  FailingFileSystem fs;
  Entities e{"07", "", "rest", "", std::nullopt};

  void SetUp() override {
    ORDWELL_POSIX_ONLY(::ordwell::testing::kFakePosixMachine);
    fs.CreateDirectories("/base/temp");
    fs.files[kSnirf] = std::string("\x89HDF\r\n\x1a\n\0snirf bytes", 20);
  }
  std::string Write(DatasetWriter& w, const Entities& entities, const SnirfSummary& s = SmallSummary()) {
    return w.WriteRecording(entities, s, {"P07.datx", kSnirf, "3x4"});
  }
  std::string File(const std::string& relative) { return fs.ReadFile(std::string(kRoot) + "/" + relative); }
  // The dataset's files, without the rest of the fake machine.
  std::map<std::string, std::string> Dataset() {
    std::map<std::string, std::string> ds;
    for (const auto& [path, bytes] : fs.files)
      if (path.rfind(kRoot, 0) == 0) ds[path] = bytes;
    return ds;
  }
};

TEST_F(BidsDatasetWriter, WritesTheRecordingItsSidecarsAndTheDatasetFiles) {
  DatasetWriter w(fs, kRoot, "0.1.0", {});
  EXPECT_EQ(Write(w, e), "/base/ds/sub-07/nirs/sub-07_task-rest_nirs.snirf");
  EXPECT_EQ(File("sub-07/nirs/sub-07_task-rest_nirs.snirf"), fs.files[kSnirf]);
  for (const char* f : {"sub-07/nirs/sub-07_task-rest_nirs.json", "sub-07/nirs/sub-07_task-rest_channels.tsv",
                        "sub-07/nirs/sub-07_task-rest_events.tsv", "sub-07/nirs/sub-07_task-rest_events.json",
                        "sub-07/nirs/sub-07_optodes.tsv", "sub-07/nirs/sub-07_coordsystem.json",
                        "dataset_description.json", "README", "participants.json"})
    EXPECT_TRUE(fs.FileExists(std::string(kRoot) + "/" + f)) << f;
  EXPECT_EQ(File("sub-07/sub-07_scans.tsv"), "filename\tacq_time\nnirs/sub-07_task-rest_nirs.snirf\t2024-03-19T14:02:55\n");
  EXPECT_EQ(File("participants.tsv"), "participant_id\nsub-07\n");
  EXPECT_NE(File("dataset_description.json").find("\"Name\": \"ds\""), std::string::npos);
  EXPECT_NE(File("dataset_description.json").find("\"Version\": \"0.1.0\""), std::string::npos);
  for (const auto& [path, bytes] : fs.files) EXPECT_EQ(path.find(".staged"), std::string::npos) << path;
}

TEST_F(BidsDatasetWriter, SessionsAcquisitionsAndRunsGoIntoNamesAndFolders) {
  DatasetWriter w(fs, "/base/ds/", "0.1.0", {});
  Entities s{"07", "2", "rest", "3x4", 1};
  EXPECT_EQ(Write(w, s), "/base/ds/sub-07/ses-2/nirs/sub-07_ses-2_task-rest_acq-3x4_run-1_nirs.snirf");
  s.run = 2;
  Write(w, s);
  EXPECT_TRUE(fs.FileExists("/base/ds/sub-07/ses-2/nirs/sub-07_ses-2_acq-3x4_optodes.tsv"));
  EXPECT_TRUE(fs.FileExists("/base/ds/sub-07/ses-2/nirs/sub-07_ses-2_acq-3x4_coordsystem.json"));
  EXPECT_EQ(File("sub-07/ses-2/sub-07_ses-2_scans.tsv"),
            "filename\tacq_time\n"
            "nirs/sub-07_ses-2_task-rest_acq-3x4_run-1_nirs.snirf\t2024-03-19T14:02:55\n"
            "nirs/sub-07_ses-2_task-rest_acq-3x4_run-2_nirs.snirf\t2024-03-19T14:02:55\n");
  EXPECT_EQ(File("participants.tsv"), "participant_id\nsub-07\n");
}

TEST_F(BidsDatasetWriter, ARunAgainReplacesTheRecordingWithoutDuplicateRows) {
  {
    DatasetWriter w(fs, kRoot, "0.1.0", {});
    Write(w, e);
    Write(w, {"08", "", "rest", "", std::nullopt});
  }
  fs.files[kSnirf] = "changed bytes";
  SnirfSummary later = SmallSummary();
  later.measurementDate = "2024-02-30";
  later.channels.pop_back();
  DatasetWriter again(fs, kRoot, "0.1.0", {});
  Write(again, e, later);
  EXPECT_EQ(File("sub-07/nirs/sub-07_task-rest_nirs.snirf"), "changed bytes");
  EXPECT_EQ(File("sub-07/sub-07_scans.tsv"), "filename\tacq_time\nnirs/sub-07_task-rest_nirs.snirf\tn/a\n");
  EXPECT_NE(File("sub-07/nirs/sub-07_task-rest_nirs.json").find("\"NIRSChannelCount\": 2"), std::string::npos);
  EXPECT_EQ(File("participants.tsv"), "participant_id\nsub-07\nsub-08\n");
}

TEST_F(BidsDatasetWriter, TheDatasetsOwnFilesAreNeverOverwritten) {
  fs.CreateDirectories(kRoot);
  const std::map<std::string, std::string> own{{"/base/ds/README", "Our study."},
                                               {"/base/ds/dataset_description.json", "{\"Name\": \"Ours\"}"},
                                               {"/base/ds/participants.json", "{}"},
                                               {"/base/ds/sub-01/nirs/sub-01_task-rest_nirs.json", "other"}};
  for (const auto& [path, bytes] : own) fs.files[path] = bytes;
  fs.files["/base/ds/participants.tsv"] = "participant_id\tage\r\nsub-01\t30\r\nsub-02\t40\r\n";
  DatasetWriter w(fs, kRoot, "0.1.0", {});
  Write(w, {"02", "", "rest", "", std::nullopt});
  for (const auto& [path, bytes] : own) EXPECT_EQ(fs.files[path], bytes) << path;
  // A subject the table has: the table is not even rewritten.
  EXPECT_EQ(File("participants.tsv"), "participant_id\tage\r\nsub-01\t30\r\nsub-02\t40\r\n");
  Write(w, e);
  EXPECT_EQ(File("participants.tsv"), "participant_id\tage\nsub-01\t30\nsub-02\t40\nsub-07\tn/a\n");
}

TEST_F(BidsDatasetWriter, AReadmeInAnotherFormIsTheDatasetsOwnToo) {
  fs.CreateDirectories(kRoot);
  fs.files["/base/ds/README.md"] = "# Our study";
  DatasetWriter w(fs, kRoot, "0.1.0", {});
  Write(w, e);
  EXPECT_FALSE(fs.FileExists("/base/ds/README"));
  EXPECT_EQ(fs.files["/base/ds/README.md"], "# Our study");
}

TEST_F(BidsDatasetWriter, AFailingRecordingLeavesTheDatasetAsItWas) {
  {
    DatasetWriter w(fs, kRoot, "0.1.0", {});
    Write(w, e);
  }
  const auto before = Dataset();
  fs.files[kSnirf] = "new bytes";
  SnirfSummary changed = SmallSummary();
  changed.measurementTime = "09:00:00";
  // Every file of the recording fails in turn (by the order they are written in): the
  // disk fills up while writing it.
  const std::vector<std::pair<int, std::string>> names{{1, "sub-07_task-rest_nirs.snirf"},
                                                       {2, "sub-07_task-rest_nirs.json"},
                                                       {3, "sub-07_task-rest_channels.tsv"},
                                                       {7, "sub-07_coordsystem.json"}};
  for (const auto& [number, name] : names) {
    fs.failAt = number;
    DatasetWriter w(fs, kRoot, "0.1.0", {});
    try {
      Write(w, e, changed);
      ADD_FAILURE() << name << ": no error";
    } catch (const FileError& err) {
      EXPECT_EQ(std::string(err.what()), "Cannot create file \"/base/ds/sub-07/nirs/" + name + "\": No space left on device");
    }
    EXPECT_EQ(Dataset(), before) << name;
  }
  // A recording the dataset cannot state touches nothing either, a new subject included.
  changed.lengthUnit = "inch";
  DatasetWriter w(fs, kRoot, "0.1.0", {});
  EXPECT_THROW(Write(w, {"09", "", "rest", "", std::nullopt}, changed), ToolError);
  EXPECT_EQ(Dataset(), before);
  fs.writeBudget = 10;
  EXPECT_THROW(Write(w, e), FileError);
  EXPECT_EQ(Dataset(), before);
}

TEST_F(BidsDatasetWriter, RunsSharingOptodesMustShareTheProbe) {
  DatasetWriter w(fs, kRoot, "0.1.0", {});
  Write(w, {"07", "", "rest", "", 1});
  SnirfSummary other = SmallSummary();
  other.sourcePos3D[0][0] = 99;
  try {
    w.WriteRecording({"07", "", "rest", "", 2}, other, {"P08.datx", kSnirf, "3x4"});
    ADD_FAILURE() << "no error";
  } catch (const ToolError& err) {
    EXPECT_NE(std::string(err.what()).find("differ from those of P07.datx"), std::string::npos) << err.what();
  }
  EXPECT_FALSE(fs.FileExists("/base/ds/sub-07/nirs/sub-07_task-rest_run-2_nirs.snirf"));
  // Under an acquisition label beside files without one it would take both.
  EXPECT_THROW(w.WriteRecording({"07", "", "rest", "b", 2}, other, {"P08.datx", kSnirf, "3x4"}), ToolError);
  EXPECT_FALSE(fs.FileExists("/base/ds/sub-07/nirs/sub-07_acq-b_optodes.tsv"));
  // Where every recording has a label, each probe has files of its own.
  w.WriteRecording({"08", "", "rest", "a", 1}, SmallSummary(), {"P07.datx", kSnirf, "3x4"});
  w.WriteRecording({"08", "", "rest", "b", 2}, other, {"P08.datx", kSnirf, "3x4"});
  EXPECT_TRUE(fs.FileExists("/base/ds/sub-08/nirs/sub-08_acq-a_optodes.tsv"));
  EXPECT_TRUE(fs.FileExists("/base/ds/sub-08/nirs/sub-08_acq-b_optodes.tsv"));
}

TEST_F(BidsDatasetWriter, A2DOnlyRecordingHasNoOptodesOrCoordinateSystem) {
  SnirfSummary flat = SmallSummary();
  flat.sourcePos3D.clear();
  flat.detectorPos3D.clear();
  flat.landmarkPos3D.clear();
  flat.landmarkLabels.clear();
  DatasetWriter w(fs, kRoot, "0.1.0", {});
  Write(w, e, flat);
  EXPECT_TRUE(fs.FileExists("/base/ds/sub-07/nirs/sub-07_task-rest_channels.tsv"));
  EXPECT_FALSE(fs.FileExists("/base/ds/sub-07/nirs/sub-07_optodes.tsv"));
  EXPECT_FALSE(fs.FileExists("/base/ds/sub-07/nirs/sub-07_coordsystem.json"));
}

}  // namespace
}  // namespace ordwell::bids
