// Conversions that share a base folder: one at a time, each SNIRF file carrying its
// own recording; a second one waits (and says so), Brenlow run by hand waits too, and
// different base folders never wait for each other. FILEs with the same output name in
// one run, and data file names that leave little room for anything else.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "base_folder.h"
#include "recordings.h"

namespace ordwell::testing {
namespace {

namespace fs = std::filesystem;

// Recordings that differ in every member of the set they give.
std::string NthRecording(int n) {
  Recording r = FaultRecording(n % 2 == 1);
  r.dateLine = "Date= 2023/05/1" + std::to_string(n) + " 08:09:10";
  r.rows.resize(r.rows.size() - static_cast<size_t>(10 * n));
  return r.Text();
}

// The SNIRF file of a recording converted alone in a fresh base folder.
std::string SnirfAlone(const std::string& name, const std::string& recording) {
  BaseFolder alone;
  alone.StandardLibrary();
  ChildResult r = alone.Convert({alone.Recording(name, recording)});
  EXPECT_EQ(r.status, 0) << r.err;
  return ReadBytes(alone.InBase("temp/" + fs::path(name).stem().string() + ".snirf"));
}

// The base folder's lock, held by the test as another conversion would hold it.
class OtherConversion {
 public:
  explicit OtherConversion(const std::string& base)
      : fd_(::open((base + "/.ordwell-lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~OtherConversion() { End(); }
  void End() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST(SharedFolder, ParallelRunsEachGiveTheSnirfOfTheirOwnRecording) {
  constexpr int kRuns = 6;
  std::vector<std::string> alone;
  for (int n = 0; n < kRuns; ++n) alone.push_back(SnirfAlone("s" + std::to_string(n) + ".datx", NthRecording(n)));

  BaseFolder f;
  f.StandardLibrary();
  std::vector<std::unique_ptr<RunningChild>> runs;
  for (int n = 0; n < kRuns; ++n) {
    ChildRun run;
    run.args = {OrdwellBinary(), "convert", "-o", f.out(),
                f.Recording("s" + std::to_string(n) + ".datx", NthRecording(n))};
    run.workingDir = f.base();
    runs.push_back(std::make_unique<RunningChild>(run));
  }
  for (int n = 0; n < kRuns; ++n) {
    const std::string name = "s" + std::to_string(n) + ".snirf";
    ChildResult r = runs[static_cast<size_t>(n)]->Wait();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, f.out() + "/" + name + "\n");
    EXPECT_TRUE(ReadBytes(f.InBase("temp/" + name)) == alone[static_cast<size_t>(n)]) << name;
    EXPECT_TRUE(ReadBytes(f.out() + "/" + name) == alone[static_cast<size_t>(n)]) << name;
  }
  EXPECT_EQ(f.Leftovers(), std::vector<std::string>{});
}

TEST(SharedFolder, SecondConversionWaitsAndSaysSoOnce) {
  BaseFolder f;
  f.StandardLibrary();
  OtherConversion other(f.base());
  ChildRun run;
  run.args = {OrdwellBinary(), "convert", f.Recording("a.datx", FirstRecording())};
  run.workingDir = f.base();
  RunningChild waiting(run);
  const std::string line = "ordwell: waiting for another conversion in \"" + f.base() + "\" to end\n";
  waiting.AwaitError(line);
  EXPECT_FALSE(fs::exists(f.InBase("metalst.csv"))) << "nothing is written while it waits";
  other.End();
  ChildResult r = waiting.Wait();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, line);
  EXPECT_EQ(r.out, f.InBase("temp/a.snirf") + "\n");
}

TEST(SharedFolder, CtrlCEndsTheWait) {
  BaseFolder f;
  OtherConversion other(f.base());
  ChildRun run;
  const std::string recording = f.Recording("a.datx", FirstRecording());
  run.args = {OrdwellBinary(), "convert", recording};
  run.workingDir = f.base();
  RunningChild waiting(run);
  const std::string line = "ordwell: waiting for another conversion in \"" + f.base() + "\" to end\n";
  waiting.AwaitError(line);
  waiting.Signal(SIGINT);
  ChildResult r = waiting.Wait();
  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(r.err, NoLibraryNotice(f) + line + "ordwell: stopped by SIGINT while converting \"" + recording + "\"\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(f.InBase("metalst.csv")));
}

TEST(SharedFolder, BrenlowByHandWaitsForTheConversion) {
  BaseFolder f;
  ASSERT_EQ(f.Convert({f.Recording("a.datx", FirstRecording())}).status, 0);
  fs::remove(f.InBase("tavik_data_3d.snirf"));
  OtherConversion other(f.base());
  ChildRun run;
  run.args = {BrenlowBinary()};
  run.workingDir = f.base();
  RunningChild brenlow(run);
  brenlow.AwaitError("Brenlow: waiting for another conversion in \".\" to end\n");
  EXPECT_FALSE(fs::exists(f.InBase("tavik_data_3d.snirf")));
  other.End();
  ChildResult r = brenlow.Wait();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(f.InBase("tavik_data_3d.snirf")));
}

TEST(SharedFolder, OtherBaseFoldersDoNotWait) {
  BaseFolder busy, free;
  OtherConversion other(busy.base());
  ChildResult r = free.Convert({free.Recording("a.datx", FirstRecording())});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, NoLibraryNotice(free));
}

TEST(SharedFolder, LockFileThatIsALinkIsNotFollowed) {
  BaseFolder f;
  WriteBytes(f.root() + "/victim", "victim");
  fs::create_symlink(f.root() + "/victim", f.InBase(".ordwell-lock"));
  const std::string recording = f.Recording("a.datx", FirstRecording());
  ChildResult r = f.Convert({recording});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, NoLibraryNotice(f) + "ordwell: " + recording + ": Cannot open the lock file \"" + f.InBase(".ordwell-lock") +
                       "\": Too many levels of symbolic links\n");
  EXPECT_EQ(ReadBytes(f.root() + "/victim"), "victim");
  EXPECT_FALSE(fs::exists(f.InBase("metalst.csv")));
}

TEST(SameOutputName, SecondFileIsNotConvertedAndBothAreNamed) {
  struct Case {
    const char* first;
    const char* second;
  } cases[] = {{"a/s1.datx", "b/s1.datx"}, {"s1.dat", "s1.datx"}, {"s1.datx", "s1.datx"}};
  for (const Case& c : cases) {
    BaseFolder f;
    f.StandardLibrary();
    Recording dat = FaultRecording(false);
    dat.dat = true;
    auto recordingFor = [&](const std::string& name) {
      fs::create_directories(fs::path(f.data() + "/" + name).parent_path());
      return f.Recording(name, name.size() > 4 && name.substr(name.size() - 4) == ".dat" ? dat.Text()
                                                                                             : SecondRecording());
    };
    const std::string first = recordingFor(c.first);
    const std::string firstAlone = SnirfAlone(fs::path(c.first).filename().string(), ReadBytes(first));
    const std::string second = c.second == std::string(c.first) ? first : recordingFor(c.second);
    ChildResult r = f.Convert({"-o", f.out(), first, second});
    EXPECT_EQ(r.status, 1) << c.first;
    EXPECT_EQ(r.out, f.out() + "/s1.snirf\n") << c.first;
    EXPECT_EQ(r.err, "ordwell: " + second + ": not converted: its SNIRF file \"" + f.InBase("temp/s1.snirf") +
                         "\" is that of " + first + ", converted before\n");
    EXPECT_TRUE(ReadBytes(f.InBase("temp/s1.snirf")) == firstAlone) << c.first;
    EXPECT_TRUE(ReadBytes(f.out() + "/s1.snirf") == firstAlone) << c.first;
  }
}

TEST(LongNames, StemThatLeavesNoRoomForAnotherSuffixConverts) {
  // A name holds 255 bytes: a stem of 249 leaves room for ".snirf" and nothing more.
  for (size_t stem : {238u, 249u}) {
    BaseFolder f;
    const std::string name(stem, 'n');
    const std::string recording = f.Recording(name + ".datx", FirstRecording());
    ChildResult r = f.Convert({"-o", f.out(), recording});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, f.out() + "/" + name + ".snirf\n");
    EXPECT_TRUE(fs::exists(f.InBase("temp/" + name + ".snirf")));
  }
}

}  // namespace
}  // namespace ordwell::testing
