// "Convert all" over fakes: every row gets the command line's line, a failure in the
// middle leaves the rest converted, a stop ends the file at hand and leaves the rest.
#include <gtest/gtest.h>

#include "study/study_batch.h"
#include "support/fake_machine.h"
#include "support/recording_builder.h"
#include "support/test_system.h"

namespace ordwell::testing {
namespace {

constexpr const char* kOutput = kFakeConverterOutput;

class NewsLog : public StudyNews {
 public:
  std::vector<std::string> progress;
  std::vector<size_t> changed;
  std::function<bool(const NewsLog&)> stopWhen = [](const NewsLog&) { return false; };
  void RowChanged(size_t row) override { changed.push_back(row); }
  void Progress(size_t index, size_t count, const std::string& step) override {
    progress.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + step);
  }
  bool StopRequested() override { return stopWhen(*this); }
};

class StudyBatchTest : public ::testing::Test, protected FakeMachine {
 protected:
  void SetUp() override { ORDWELL_POSIX_ONLY(::ordwell::testing::kFakePosixMachine); }

  RecordingList list;
  NewsLog news;

  void List(const std::string& path, const std::string& text) {
    fs.files[path] = text;
    list.Add(path);
  }
};

TEST_F(StudyBatchTest, FailureInTheMiddleLeavesTheOthersConvertedAndSaysWhy) {
  List("/data/a.datx", ThreeRowRecording().Text());
  List("/data/bad.datx", "only\ntwo lines\n");
  List("/data/c.datx", ThreeRowRecording().Text());
  const StudyBatchSummary summary = ConvertAll(list, services, {}, news);

  const auto& rows = list.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].status, RecordingStatus::kConverted) << rows[0].reason;
  EXPECT_EQ(rows[0].snirfPath, "/base/temp/a.snirf");
  EXPECT_EQ(rows[0].sensorType, "3x4");
  EXPECT_EQ(rows[1].status, RecordingStatus::kNotConverted);
  EXPECT_EQ(rows[1].reason.rfind("ordwell: /data/bad.datx: too few lines: a \".datx\" file has at least ", 0), 0u)
      << rows[1].reason;
  EXPECT_TRUE(rows[1].snirfPath.empty());
  EXPECT_EQ(rows[2].status, RecordingStatus::kConverted) << rows[2].reason;
  EXPECT_EQ(rows[2].snirfPath, "/base/temp/c.snirf");
  EXPECT_EQ(fs.files.count("/base/temp/c.snirf"), 1u);
  EXPECT_EQ(summary.Text(), "Done: 2 of 3 converted, 1 not converted");
  EXPECT_NE(std::find(news.progress.begin(), news.progress.end(), "3/3 Snirf Conversion Start"), news.progress.end());

  // A second run converts only what is left, and says the same again.
  const std::string reason = rows[1].reason;
  const StudyBatchSummary again = ConvertAll(list, services, {}, news);
  EXPECT_EQ(again.Text(), "Done: 0 of 1 converted, 1 not converted");
  EXPECT_EQ(rows[1].reason, reason);
}

TEST_F(StudyBatchTest, StopDuringAFileEndsItAndLeavesTheRestNotStarted) {
  List("/data/a.datx", ThreeRowRecording().Text());
  List("/data/b.datx", ThreeRowRecording().Text());
  List("/data/c.datx", ThreeRowRecording().Text());
  news.stopWhen = [](const NewsLog& log) {
    return std::find(log.progress.begin(), log.progress.end(), "2/3 Snirf Conversion Start") != log.progress.end();
  };
  const StudyBatchSummary summary = ConvertAll(list, services, {}, news);

  const auto& rows = list.Rows();
  EXPECT_EQ(rows[0].status, RecordingStatus::kConverted);
  EXPECT_EQ(rows[1].status, RecordingStatus::kNotConverted);
  EXPECT_EQ(rows[1].reason, "ordwell: /data/b.datx: the conversion was stopped");
  EXPECT_EQ(rows[2].status, RecordingStatus::kNotStarted);
  EXPECT_EQ(launcher.kills, 1);
  EXPECT_EQ(fs.files.count("/base/temp/b.snirf"), 0u);
  EXPECT_EQ(launcher.started.size(), 2u);
  EXPECT_TRUE(summary.stopped);
  EXPECT_EQ(summary.Text(), "Stopped: 1 of 3 converted, 1 not converted, 1 not started");
}

TEST_F(StudyBatchTest, NamedPositionFilesThatAreMissingConvertNothing) {
  List("/data/a.datx", ThreeRowRecording().Text());
  BatchOptions options;
  options.origin = "/subject/origin.txt";
  options.others = "/subject/others.txt";
  const StudyBatchSummary summary = ConvertAll(list, services, options, news);
  EXPECT_EQ(list.Rows()[0].status, RecordingStatus::kNotConverted);
  EXPECT_EQ(list.Rows()[0].reason, "ordwell: --user ORIGIN: there is no file \"/subject/origin.txt\"");
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_EQ(summary.Text(), "Done: 0 of 1 converted, 1 not converted");
}

}  // namespace
}  // namespace ordwell::testing
