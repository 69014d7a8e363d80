// Runs ended by a signal at a known step (the set, the converter, the copy): the
// converter ends too, the run's temporary files go (at once, or with the next run
// after SIGKILL), the earlier copy in temp stays intact and the status says which
// signal it was. Temporary files of runs still going are left alone.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>

#include "base_folder.h"
#include "recordings.h"

namespace ordwell::testing {
namespace {

namespace fs = std::filesystem;

struct Interruption {
  const char* name;
  const char* heldAt;  // the file the run is about to put in place
  int signal;
};

void PrintTo(const Interruption& c, std::ostream* os) { *os << c.name; }

class Interrupted : public ::testing::TestWithParam<Interruption> {};

// `ordwell convert args...` in f's base folder, to be held at `hold`.
std::unique_ptr<RunningChild> HeldRun(const BaseFolder& f, const HoldPoint& hold, std::vector<std::string> args) {
  ChildRun run;
  run.args = {OrdwellBinary(), "convert"};
  run.args.insert(run.args.end(), args.begin(), args.end());
  run.workingDir = f.base();
  run.env = {hold.Environment()};
  return std::make_unique<RunningChild>(run);
}

TEST_P(Interrupted, LeavesNothingAndKeepsTheEarlierCopy) {
  const Interruption& c = GetParam();
  BaseFolder f;
  f.StandardLibrary();
  const std::string recording = f.Recording("a.datx", FirstRecording());
  ASSERT_EQ(f.Convert({"-o", f.out(), recording}).status, 0);
  const std::string earlierCopy = ReadBytes(f.InBase("temp/a.snirf"));
  f.Recording("a.datx", SecondRecording());

  HoldPoint hold(c.heldAt);
  std::unique_ptr<RunningChild> held = HeldRun(f, hold, {"-o", f.out(), recording});
  RunningChild& ordwell = *held;
  const int holder = hold.AwaitHolder();
  EXPECT_NE(holder, 0);
  EXPECT_FALSE(f.Leftovers().empty()) << "the step holds a temporary file";

  ordwell.Signal(c.signal);
  ChildResult r = ordwell.Wait();
  hold.AwaitEnd();  // the holder, ordwell or its converter, has ended as well

  EXPECT_EQ(r.status, 128 + c.signal);
  EXPECT_EQ(r.out, "");
  if (c.signal != SIGKILL) {
    const char* name = c.signal == SIGINT ? "SIGINT" : c.signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    EXPECT_EQ(r.err, std::string("ordwell: stopped by ") + name + " while converting \"" + recording + "\"\n");
    EXPECT_EQ(f.Leftovers(), std::vector<std::string>{});
  }
  EXPECT_TRUE(ReadBytes(f.InBase("temp/a.snirf")) == earlierCopy);
  EXPECT_TRUE(ReadBytes(f.out() + "/a.snirf") == earlierCopy);

  // The next run finds the folder free and removes what a killed run left behind.
  ChildResult next = f.Convert({"-o", f.out(), recording});
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(f.Leftovers(), std::vector<std::string>{});
  EXPECT_FALSE(ReadBytes(f.InBase("temp/a.snirf")) == earlierCopy);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Interrupted,
    ::testing::Values(Interruption{"SetTerm", "metalst.csv", SIGTERM}, Interruption{"SetInt", "stim.csv", SIGINT},
                      Interruption{"SetHup", "sourcePos2D.csv", SIGHUP},
                      Interruption{"SetKill", "metalst.csv", SIGKILL},
                      Interruption{"ConverterTerm", "tavik_data_3d.snirf", SIGTERM},
                      Interruption{"ConverterInt", "tavik_data_3d.snirf", SIGINT},
                      Interruption{"ConverterKill", "tavik_data_3d.snirf", SIGKILL},
                      Interruption{"CopyTerm", "a.snirf", SIGTERM}, Interruption{"CopyKill", "a.snirf", SIGKILL}),
    [](const ::testing::TestParamInfo<Interruption>& row) { return std::string(row.param.name); });

TEST(InterruptedBrenlow, RemovesItsPartialOutputAndKeepsTheEarlierOne) {
  BaseFolder f;
  ASSERT_EQ(f.Convert({f.Recording("a.datx", FirstRecording())}).status, 0);
  const std::string earlier = ReadBytes(f.InBase("tavik_data_3d.snirf"));
  HoldPoint hold("tavik_data_3d.snirf");
  ChildRun run;
  run.args = {BrenlowBinary()};
  run.workingDir = f.base();
  run.env = {hold.Environment()};
  RunningChild brenlow(run);
  hold.AwaitHolder();
  ASSERT_EQ(f.Leftovers().size(), 1u);
  brenlow.Signal(SIGINT);
  ChildResult r = brenlow.Wait();
  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(r.err, "Brenlow: stopped by SIGINT while writing \"./tavik_data_3d.snirf\"\n");
  EXPECT_EQ(f.Leftovers(), std::vector<std::string>{});
  EXPECT_TRUE(ReadBytes(f.InBase("tavik_data_3d.snirf")) == earlier);
}

// A temporary file in a folder that two base folders share (-o) belongs to a run that
// still goes on: another run's clean-up leaves it alone.
TEST(InterruptedLeftovers, ThoseOfRunningConversionsStay) {
  BaseFolder first, second;
  HoldPoint hold("x.snirf");
  std::unique_ptr<RunningChild> holding = HeldRun(first, hold, {first.Recording("x.datx", FirstRecording())});
  hold.AwaitHolder();
  const std::vector<std::string> live = first.Leftovers();
  ASSERT_EQ(live.size(), 1u);

  ChildResult r = second.Convert({"-o", first.InBase("temp"), second.Recording("y.datx", SecondRecording())});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(first.Leftovers(), live);

  holding->Signal(SIGTERM);
  EXPECT_EQ(holding->Wait().status, 143);
  EXPECT_EQ(first.Leftovers(), std::vector<std::string>{});
}

// The temporary name is short and new: a data file's name may fill the room a name
// has, and nobody can plant a link under a name known in advance.
TEST(InterruptedLeftovers, TemporaryNamesAreShortAndCarryTheProcess) {
  BaseFolder f;
  HoldPoint hold("metalst.csv");
  std::unique_ptr<RunningChild> holding = HeldRun(f, hold, {f.Recording("a.datx", FirstRecording())});
  const int pid = hold.AwaitHolder();
  const std::vector<std::string> found = f.Leftovers();  // the members staged so far
  ASSERT_FALSE(found.empty());
  for (const std::string& path : found) {
    const std::string name = fs::path(path).filename().string();
    EXPECT_LE(name.size(), 40u) << name;
    EXPECT_EQ(name.rfind(".ordwell-" + std::to_string(pid) + "-", 0), 0u) << name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.root() + path))) << name;
  }
  holding->Signal(SIGTERM);
  EXPECT_EQ(holding->Wait().status, 143);
}

}  // namespace
}  // namespace ordwell::testing
