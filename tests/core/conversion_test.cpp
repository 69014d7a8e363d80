// One call converts one data file: what the observer hears in which order, what the
// result says for every outcome, when the base folder is let go, and the copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversion.h"
#include "support/fake_machine.h"
#include "support/recording_builder.h"
#include "support/test_system.h"

namespace ordwell::testing {
namespace {

constexpr const char* kOutput = kFakeConverterOutput;

// Every piece of news as one line, in the order heard.
class NewsLog : public ConversionObserver {
 public:
  std::vector<std::string> lines;
  bool stop = false;
  void Status(const std::string& text) override { lines.push_back("status " + text); }
  void DataFileOpened(const std::string& path) override { lines.push_back("file " + path); }
  void SensorTypeRead(const std::string& text) override { lines.push_back("type " + text); }
  void DataFileWithdrawn() override { lines.push_back("withdrawn"); }
  void FolderBusy(const std::string& folder) override { lines.push_back("busy " + folder); }
  void Waiting(bool on) override { lines.push_back(on ? "waiting" : "waited"); }
  void Hourglass(bool on) override { lines.push_back(on ? "hourglass" : "arrow"); }
  void Copied(const std::string& path) override { lines.push_back("copied " + path); }
  void Stopped() override { lines.push_back("stopped"); }
  bool StopRequested() override { return stop; }
};

Recording Small() {
  Recording r;
  r.channelList = "1,0,3,4,5,6,7,8,9,10,11,12,13,14,15,16,0";
  r.rows = {NumberedRow("0", 1000, 48), NumberedRow("1", 2000, 48), NumberedRow("0", 3000, 48)};
  return r;
}

class ConversionTest : public ::testing::Test, protected FakeMachine {
 protected:
  void SetUp() override { ORDWELL_POSIX_ONLY(::ordwell::testing::kFakePosixMachine); }

  NewsLog news;

  ConversionRequest Request(const std::string& path, const std::string& text) {
    fs.files[path] = text;
    ConversionRequest request;
    request.dataFile = path;
    request.baseFolder = "/base";
    return request;
  }
};

TEST_F(ConversionTest, ConvertedFileIsCopiedAndTheNewsComesInTheWindowsOrder) {
  ConversionRequest request = Request("/data/small.datx", Small().Text());
  fs.CreateDirectories("/out");
  request.copyFolders = {"/out"};
  ConversionResult result = Convert(request, services, news);

  ASSERT_EQ(result.outcome, ConversionOutcome::kConverted) << result.error;
  EXPECT_EQ(result.snirfPath, "/base/temp/small.snirf");
  EXPECT_EQ(result.copies, std::vector<std::string>{"/out/small.snirf"});
  EXPECT_EQ(fs.files["/out/small.snirf"], "SNIRF");
  EXPECT_EQ(result.sensorType, "3x4");
  EXPECT_EQ(result.positions3D, PositionSource3D::kNone);
  EXPECT_TRUE(result.warnings.empty());
  const std::vector<std::string> expected = {
      "file /data/small.datx", "type 3x4",   "waiting", "status Snirf Conversion Start", "hourglass",
      "status Snirf Conversion End", "copied /base/temp/small.snirf", "arrow", "waited"};
  EXPECT_EQ(news.lines, expected);
}

TEST_F(ConversionTest, BaseFolderIsHeldUntilTheResultLetsItGo) {
  ConversionResult result = Convert(Request("/data/small.datx", Small().Text()), services, news);
  ASSERT_EQ(result.outcome, ConversionOutcome::kConverted) << result.error;
  EXPECT_EQ(locks.held, 1) << "a front end's further steps run before another conversion writes here";
  result.baseFolder.Release();
  EXPECT_EQ(locks.held, 0);
  {
    ConversionResult dropped = Convert(Request("/data/other.datx", Small().Text()), services, news);
    EXPECT_EQ(locks.held, 1);
  }
  EXPECT_EQ(locks.held, 0) << "dropping the result lets it go too";
}

TEST_F(ConversionTest, EveryOutcomeThatIsNoConversion) {
  Recording noType = Small();
  noType.sensorType = "7x7";
  Recording badValue = Small();
  badValue.rows[1] = "$zz" + badValue.rows[1].substr(badValue.rows[1].find(','));
  struct Case {
    std::string name, path, text;
    ConversionOutcome outcome;
    std::string errorStart;
  } cases[] = {
      {"not a data file", "/data/a.txt", Small().Text(), ConversionOutcome::kNotDataFile, ""},
      {"too short", "/data/a.datx", "one line\r\n", ConversionOutcome::kTooShort, ""},
      {"no sensor type", "/data/a.datx", noType.Text(), ConversionOutcome::kSensorTypeError, ""},
      {"a bad event mark", "/data/a.datx", badValue.Text(), ConversionOutcome::kFailed, "/data/a.datx:"},
      {"a name with a line break", "/data/a\nb.datx", Small().Text(), ConversionOutcome::kFailed, "/data/a\nb.datx:"},
  };
  for (const Case& c : cases) {
    ConversionResult result = Convert(Request(c.path, c.text), services, news);
    EXPECT_EQ(result.outcome, c.outcome) << c.name << ": " << result.error;
    EXPECT_EQ(result.error.rfind(c.errorStart, 0), 0u) << c.name << ": " << result.error;
    EXPECT_TRUE(result.snirfPath.empty()) << c.name;
    EXPECT_EQ(locks.held, 0) << c.name << ": the set was never written, so the folder was never taken";
  }
  EXPECT_TRUE(launcher.started.empty());
}

TEST_F(ConversionTest, TooShortSaysHowManyLinesItHad) {
  ConversionResult result = Convert(Request("/data/a.datx", "1\r\n2\r\n3\r\n"), services, news);
  EXPECT_EQ(result.outcome, ConversionOutcome::kTooShort);
  EXPECT_EQ(result.lineCount, 3u);
}

TEST_F(ConversionTest, OthersFileOfAnotherSensorTypeIsASensorTypeError) {
  ConversionRequest request = Request("/data/a.datx", Small().Text());
  request.user = UserPositionFiles{"/u/s_mni_origin_1.csv", "/u/s_mni_others_2x6_1.csv", "2x6", true};
  ConversionResult result = Convert(request, services, news);
  EXPECT_EQ(result.outcome, ConversionOutcome::kSensorTypeError);
  EXPECT_EQ(result.sensorType, "3x4");
}

TEST_F(ConversionTest, UserFilesThatAreRequiredButGiveNothingFail) {
  ConversionRequest request = Request("/data/a.datx", Small().Text());
  fs.files["/u/AR_AL.txt"] = "";
  fs.files["/u/s_mni_origin_1.csv"] = "x";
  fs.files["/u/s_mni_others_3x4_1.csv"] = "x";
  request.user = UserPositionFiles{"/u/s_mni_origin_1.csv", "/u/s_mni_others_3x4_1.csv", "3x4", true};
  ConversionResult result = Convert(request, services, news);
  EXPECT_EQ(result.outcome, ConversionOutcome::kFailed);
  EXPECT_NE(result.error.find("/u/AR_AL.txt"), std::string::npos) << result.error;

  request.user->required = false;
  result = Convert(request, services, news);
  EXPECT_EQ(result.outcome, ConversionOutcome::kConverted) << "the window leaves the 3D files out";
  EXPECT_EQ(result.positions3D, PositionSource3D::kNone);
}

TEST_F(ConversionTest, StopDuringTheFolderWaitEndsWithoutTheConverter) {
  locks.heldByOthers["/base"] = true;
  int polls = 0;
  struct StopAfterPolls : NewsLog {
    int* polls;
    void ProcessMessages() override { ++*polls; }
    bool StopRequested() override { return *polls > 3; }
  } observer;
  observer.polls = &polls;
  ConversionResult result = Convert(Request("/data/small.datx", Small().Text()), services, observer);
  EXPECT_EQ(result.outcome, ConversionOutcome::kStopped);
  EXPECT_TRUE(launcher.started.empty());
  const std::vector<std::string> expected = {"file /data/small.datx", "type 3x4", "status " + std::string(kWaitingForFolder),
                                             "busy /base", "waiting", "stopped", "waited"};
  EXPECT_EQ(observer.lines, expected);
}

TEST_F(ConversionTest, CommandLineWaitsForAConverterThatTakesLongButLives) {
  launcher.behaviour = [this](uint32_t elapsed) -> std::optional<int> {
    if (elapsed < 10 * 60 * 1000) return std::nullopt;  // ten minutes on a slow disk
    fs.files[kOutput] = "SNIRF";
    return 0;
  };
  ConversionRequest request = Request("/data/small.datx", Small().Text());
  request.converterWait = ConverterWaitMode::kWaitWhileAlive;
  ConversionResult result = Convert(request, services, news);
  EXPECT_EQ(result.outcome, ConversionOutcome::kConverted) << result.error;
  EXPECT_EQ(launcher.kills, 0);
  result.baseFolder.Release();

  launcher.behaviour = [](uint32_t elapsed) -> std::optional<int> {
    if (elapsed < 10 * 60 * 1000) return std::nullopt;
    return 128 + 9;  // killed by someone else after a long while
  };
  result = Convert(request, services, news);
  EXPECT_EQ(result.outcome, ConversionOutcome::kFailed);
  EXPECT_EQ(result.error, "The converter was killed by signal 9");
}

TEST_F(ConversionTest, FurtherCopyThatFailsLeavesTheTempCopyNamed) {
  ConversionRequest request = Request("/data/small.datx", Small().Text());
  request.copyFolders = {"/missing"};
  ConversionResult result = Convert(request, services, news);
  EXPECT_EQ(result.outcome, ConversionOutcome::kFailed);
  EXPECT_EQ(result.snirfPath, "/base/temp/small.snirf");
  EXPECT_NE(result.error.find("/missing/small.snirf"), std::string::npos) << result.error;
}

TEST_F(ConversionTest, LibraryThatStoppedLoadingGivesAWarning) {
  StandardLibrary library;
  library.folder = "/lib";
  library.positions.StoppedAtFile = "/lib/nfri_mni_others_3x4.csv";
  library.positions.LostToStop[2] = true;  // 3x4
  ConversionRequest request = Request("/data/small.datx", Small().Text());
  request.standard = &library;
  ConversionResult result = Convert(request, services, news);
  ASSERT_EQ(result.outcome, ConversionOutcome::kConverted) << result.error;
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0],
            "converted without 3D positions: loading the standard position library stopped at "
            "\"/lib/nfri_mni_others_3x4.csv\"");
}

}  // namespace
}  // namespace ordwell::testing
