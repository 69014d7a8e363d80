// `ordwell bids` into datasets that others share, edit by hand or stop halfway: parallel
// runs lose no row, a stopped or killed run leaves every recording whole, a probe is
// never described by another's optodes, and planted or damaged files are named, not
// read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "base_folder.h"
#include "recordings.h"

namespace ordwell::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockName = ".ordwell-dataset-lock";

ChildRun BidsRun(const std::string& base, const std::vector<std::string>& args) {
  ChildRun run;
  run.args = {OrdwellBinary(), "bids"};
  run.args.insert(run.args.end(), args.begin(), args.end());
  run.workingDir = base;
  return run;
}

ChildResult Bids(const BaseFolder& f, const std::vector<std::string>& args) { return RunChild(BidsRun(f.base(), args)); }

// Every folder ("/"), file (its bytes) and other thing of a dataset by path from its
// root, without the lock file. Nothing but regular files is opened.
std::map<std::string, std::string> Dataset(const std::string& ds) {
  std::map<std::string, std::string> tree;
  if (!fs::exists(ds)) return tree;
  for (const auto& entry : fs::recursive_directory_iterator(ds)) {
    const std::string relative = entry.path().string().substr(ds.size());
    if (entry.path().filename() == kLockName) continue;
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) tree[relative] = "-> " + fs::read_symlink(entry.path()).string();
    else if (fs::is_directory(status)) tree[relative] = "/";
    else if (fs::is_regular_file(status)) tree[relative] = ReadBytes(entry.path().string());
    else tree[relative] = "(special)";
  }
  return tree;
}

// What runs leave in a dataset: staged files and the journal of an unfinished recording.
std::vector<std::string> Hidden(const std::string& ds) {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : Dataset(ds))
    if (fs::path(path).filename().string().rfind(".ordwell-", 0) == 0) found.push_back(path);
  return found;
}

// The rows of a table (its lines after the header).
size_t Rows(const std::string& tsv) {
  const std::string text = ReadBytes(tsv);
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
}

std::string Example(const BaseFolder& f, const std::string& example, const std::string& as) {
  const std::string path = f.data() + "/" + as;
  fs::copy_file(SourceDir() + "/examples/" + example, path);
  return path;
}

std::string WaitingLine(const std::string& ds) { return "ordwell: waiting for another bids run in \"" + ds + "\" to end\n"; }

// ---------------------------------------------------------------- shared datasets

// Four runs at once from four base folders into one dataset, a few rounds: one subject
// each (participants.tsv), then runs of one subject (its scans.tsv). The lock makes
// them take turns, whatever the order they come in.
TEST(BidsSharedDataset, ParallelRunsLoseNoRow) {
  constexpr int kParallel = 4, kRounds = 3;
  std::vector<std::unique_ptr<BaseFolder>> folders;
  std::vector<std::string> recordings;
  for (int i = 0; i < kParallel; ++i) {
    folders.push_back(std::make_unique<BaseFolder>());
    recordings.push_back(folders.back()->Recording("a.datx", FirstRecording()));
  }
  const std::string ds = folders[0]->out() + "/ds";
  auto round = [&](const std::function<std::vector<std::string>(int)>& entities) {
    std::vector<std::unique_ptr<RunningChild>> runs;
    for (int i = 0; i < kParallel; ++i) {
      std::vector<std::string> args{ds, "--task", "t"};
      for (const std::string& a : entities(i)) args.push_back(a);
      args.push_back(recordings[static_cast<size_t>(i)]);
      runs.push_back(std::make_unique<RunningChild>(BidsRun(folders[static_cast<size_t>(i)]->base(), args)));
    }
    for (int i = 0; i < kParallel; ++i) {
      ChildResult r = runs[static_cast<size_t>(i)]->Wait();
      EXPECT_EQ(r.status, 0) << r.err;
      const std::string notice = NoLibraryNotice(*folders[static_cast<size_t>(i)]);
      EXPECT_TRUE(r.err == notice || r.err == WaitingLine(ds) + notice) << r.err;
    }
  };
  for (int k = 0; k < kRounds; ++k)
    round([k](int i) { return std::vector<std::string>{"--sub", "r" + std::to_string(k) + "p" + std::to_string(i)}; });
  EXPECT_EQ(Rows(ds + "/participants.tsv"), size_t{kParallel * kRounds});
  for (int k = 0; k < kRounds; ++k)
    round([k](int i) { return std::vector<std::string>{"--sub", "s", "--run", std::to_string(k * kParallel + i + 1)}; });
  EXPECT_EQ(Rows(ds + "/sub-s/sub-s_scans.tsv"), size_t{kParallel * kRounds});
  EXPECT_EQ(Rows(ds + "/participants.tsv"), size_t{kParallel * kRounds + 1});
  EXPECT_EQ(Hidden(ds), std::vector<std::string>{});
}

// A run that finds the dataset taken says so once and goes on when it is free.
TEST(BidsSharedDataset, ARunThatWaitsSaysSoAndGoesOn) {
  BaseFolder first, second;
  const std::string ds = first.out() + "/ds";
  HoldPoint hold(".ordwell-journal");
  ChildRun held = BidsRun(first.base(), {ds, "--task", "t", "--sub", "01", first.Recording("a.datx", FirstRecording())});
  held.env = {hold.Environment()};
  RunningChild holding(held);
  hold.AwaitHolder();
  RunningChild waiting(BidsRun(second.base(), {ds, "--task", "t", "--sub", "02", second.Recording("b.datx", FirstRecording())}));
  waiting.AwaitError("waiting for another bids run");
  holding.Signal(SIGTERM);
  EXPECT_EQ(holding.Wait().status, 143);
  ChildResult r = waiting.Wait();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, WaitingLine(ds) + NoLibraryNotice(second));
  EXPECT_EQ(ReadBytes(ds + "/participants.tsv"), "participant_id\nsub-02\n");
  EXPECT_EQ(Hidden(ds), std::vector<std::string>{});
}

// ---------------------------------------------------------------- stopped runs

struct Stop {
  const char* name;
  const char* heldAt;  // the file the run is about to put in place
  int signal;
  bool isNew;  // the recording ends up new, else as it was
};

void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }

class BidsStopped : public ::testing::TestWithParam<Stop> {};

// A recording with 3D positions replaced by one without: every file of it changes,
// its scans.tsv row too, and its optodes and coordinate system go.
TEST_P(BidsStopped, LeavesTheRecordingWholeOldOrNew) {
  const Stop& c = GetParam();
  BaseFolder f;
  f.StandardLibrary();
  const std::string ds = f.out() + "/ds", reference = f.out() + "/reference";
  const std::string recording = f.Recording("a.datx", FirstRecording());
  const std::vector<std::string> args{"--task", "t", "--sub", "01", recording};
  auto into = [&](const std::string& where) {
    std::vector<std::string> all{where};
    all.insert(all.end(), args.begin(), args.end());
    return all;
  };
  ASSERT_EQ(Bids(f, into(ds)).status, 0);
  const auto old = Dataset(ds);
  ASSERT_EQ(old.count("/sub-01/nirs/sub-01_optodes.tsv"), 1u);
  fs::copy(ds, reference, fs::copy_options::recursive);
  f.Recording("a.datx", SecondRecording());
  fs::remove_all(f.InBase("STD_POS3D"));
  ASSERT_EQ(Bids(f, into(reference)).status, 0);
  const auto newer = Dataset(reference);
  ASSERT_EQ(newer.count("/sub-01/nirs/sub-01_optodes.tsv"), 0u);

  HoldPoint hold(c.heldAt);
  ChildRun run = BidsRun(f.base(), into(ds));
  run.env = {hold.Environment()};
  RunningChild ordwell(run);
  hold.AwaitHolder();
  ordwell.Signal(c.signal);
  ChildResult r = ordwell.Wait();
  hold.AwaitEnd();
  EXPECT_EQ(r.status, 128 + c.signal);
  EXPECT_EQ(r.out, "");
  if (c.signal == SIGKILL) {
    EXPECT_NE(Hidden(ds), std::vector<std::string>{});
    // The next run into the dataset finishes or undoes it first, even one that then
    // converts nothing.
    ChildResult next = Bids(f, {ds, "--task", "t", "--sub", "02", f.Recording("broken.datx", "[Header]\n")});
    EXPECT_EQ(next.status, 1) << next.err;
  } else {
    const char* name = c.signal == SIGINT ? "SIGINT" : c.signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    EXPECT_EQ(r.err, NoLibraryNotice(f) + "ordwell: stopped by " + name + " while converting \"" + recording + "\"\n");
  }
  EXPECT_TRUE(Dataset(ds) == (c.isNew ? newer : old));
  EXPECT_EQ(Hidden(ds), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BidsStopped,
    ::testing::Values(Stop{"TermBeforeTheRenames", ".ordwell-journal", SIGTERM, false},
                      Stop{"IntAtTheFirstRename", "sub-01_task-t_nirs.snirf", SIGINT, true},
                      Stop{"HupAmidTheRenames", "sub-01_task-t_channels.tsv", SIGHUP, true},
                      Stop{"TermAtTheLastRename", "sub-01_scans.tsv", SIGTERM, true},
                      Stop{"KillBeforeTheRenames", ".ordwell-journal", SIGKILL, false},
                      Stop{"KillAtTheFirstRename", "sub-01_task-t_nirs.snirf", SIGKILL, true},
                      Stop{"KillAmidTheRenames", "sub-01_task-t_channels.tsv", SIGKILL, true},
                      Stop{"KillAtTheLastRename", "sub-01_scans.tsv", SIGKILL, true}),
    [](const ::testing::TestParamInfo<Stop>& row) { return std::string(row.param.name); });

// A journal that points out of the dataset is not followed.
TEST(BidsStoppedJournal, OneThatLeadsOutOfTheDatasetIsRefused) {
  BaseFolder f;
  const std::string ds = f.out() + "/ds";
  MakeFolder(ds);
  WriteBytes(f.out() + "/victim", "kept");
  for (const char* journal : {"remove\t../victim\n", "rename\t.ordwell-1-0000000000000000.tmp\t../victim\n",
                              "rename\tparticipants.tsv\t../victim\n", "remove\t/etc/passwd\n"}) {
    WriteBytes(ds + "/.ordwell-journal", journal);
    ChildResult r = Bids(f, {ds, "--task", "t", "--sub", "01", f.Recording("a.datx", FirstRecording())});
    EXPECT_EQ(r.status, 1) << journal;
    EXPECT_EQ(r.err, "ordwell: " + ds + "/.ordwell-journal:1: not a step of an interrupted recording; remove the file " +
                         "once the dataset is checked\n");
    EXPECT_EQ(ReadBytes(f.out() + "/victim"), "kept");
    EXPECT_EQ(Dataset(ds), (std::map<std::string, std::string>{{"/.ordwell-journal", journal}}));
  }
}

// ---------------------------------------------------------------- probes

// A probe that differs from the optodes a subject already holds is refused in a later
// command as in the same one; --acq works only where every recording of the subject
// has one, since a recording with a label also takes the files without one.
TEST(BidsProbes, AnotherProbeIsRefusedAcrossCommands) {
  BaseFolder f;
  f.StandardLibrary();
  const std::string ds = f.out() + "/ds";
  const std::string a = Example(f, "subject01.datx", "a.datx"), b = Example(f, "subject01.datx", "b.datx");
  const std::string c = Example(f, "subject03.dat", "c.dat");
  ASSERT_EQ(Bids(f, {ds, "--task", "t", "--sub", "01", a, b}).status, 0);
  const auto before = Dataset(ds);
  struct Refusal {
    std::vector<std::string> args;
    std::string message;
  };
  const Refusal refusals[] = {
      {{"--run", "3", c},
       "its probe positions differ from those of sub-01_task-t_run-1_nirs.snirf, which sub-01_optodes.tsv already "
       "holds; give the recordings different --acq labels, those already in the dataset included (every recording "
       "of sub-01 takes the files without one)"},
      {{"--acq", "wide", "--run", "3", c},
       "sub-01_optodes.tsv holds the probe of sub-01's recordings without --acq, which a recording with one would "
       "take as well; give it no --acq label, or give those recordings one too"},
  };
  for (const Refusal& refusal : refusals) {
    std::vector<std::string> args{ds, "--task", "t", "--sub", "01"};
    args.insert(args.end(), refusal.args.begin(), refusal.args.end());
    ChildResult r = Bids(f, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ordwell: " + c + ": " + refusal.message + "\n");
    EXPECT_TRUE(Dataset(ds) == before);
  }

  // Each probe under its own label: files of each, none without a label; a recording
  // without one is refused there.
  const std::string labelled = f.out() + "/labelled";
  ASSERT_EQ(Bids(f, {labelled, "--task", "t", "--sub", "01", "--acq", "narrow", a, b}).status, 0);
  ASSERT_EQ(Bids(f, {labelled, "--task", "t", "--sub", "01", "--acq", "wide", "--run", "3", c}).status, 0);
  const auto done = Dataset(labelled);
  EXPECT_EQ(done.count("/sub-01/nirs/sub-01_acq-narrow_optodes.tsv"), 1u);
  EXPECT_EQ(done.count("/sub-01/nirs/sub-01_acq-wide_optodes.tsv"), 1u);
  EXPECT_EQ(done.count("/sub-01/nirs/sub-01_optodes.tsv"), 0u);
  ChildResult r = Bids(f, {labelled, "--task", "t", "--sub", "01", "--run", "4", a});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ordwell: " + a + ": its probe would go into sub-01_optodes.tsv, which "
                   "sub-01_task-t_acq-narrow_run-1_nirs.snirf would take beside sub-01_acq-narrow_optodes.tsv; give "
                   "it an --acq label too\n");
  EXPECT_TRUE(Dataset(labelled) == done);
}

// A recording converted again without 3D positions takes its optodes and coordinate
// system with it, once no other recording there uses them.
TEST(BidsProbes, StaleThreeDFilesGoWithTheirLastRecording) {
  BaseFolder with, without;
  with.StandardLibrary();
  const std::string ds = with.out() + "/ds";
  ASSERT_EQ(Bids(with, {ds, "--task", "t", "--sub", "01", with.Recording("a.datx", FirstRecording()),
                        with.Recording("b.datx", FirstRecording())})
                .status,
            0);
  const std::string optodes = ds + "/sub-01/nirs/sub-01_optodes.tsv", coords = ds + "/sub-01/nirs/sub-01_coordsystem.json";
  const std::string optodesBytes = ReadBytes(optodes), coordsBytes = ReadBytes(coords);
  for (const char* run : {"1", "2"}) {
    ChildResult r = Bids(without, {ds, "--task", "t", "--sub", "01", "--run", run,
                                   without.Recording(std::string("r") + run + ".datx", FirstRecording())});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, NoLibraryNotice(without));
    if (std::string(run) == "1") {  // run 2 still has its 3D positions
      EXPECT_EQ(ReadBytes(optodes), optodesBytes);
      EXPECT_EQ(ReadBytes(coords), coordsBytes);
    }
  }
  EXPECT_FALSE(fs::exists(optodes));
  EXPECT_FALSE(fs::exists(coords));
}

// ---------------------------------------------------------------- hand-edited files

struct Planted {
  const char* name;
  const char* table;  // relative to the dataset
  const char* what;   // "fifo", "folder" or the target of a link
  const char* told;   // as the message describes it
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.name; }

class BidsPlantedTable : public ::testing::TestWithParam<Planted> {};

TEST_P(BidsPlantedTable, IsNamedAndNeverRead) {
  const Planted& c = GetParam();
  BaseFolder f;
  const std::string ds = f.out() + "/ds", table = ds + "/" + c.table;
  MakeFolder(fs::path(table).parent_path().string());
  const std::string what = c.what;
  if (what == "fifo") ASSERT_EQ(::mkfifo(table.c_str(), 0666), 0);
  else if (what == "folder") MakeFolder(table);
  else fs::create_symlink(what, table);
  const auto before = Dataset(ds);
  const std::string recording = f.Recording("a.datx", FirstRecording());
  ChildResult r = Bids(f, {ds, "--task", "t", "--sub", "01", recording});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, NoLibraryNotice(f) + "ordwell: " + recording + ": Cannot read \"" + table + "\": it is " + c.told +
                       ", not a regular file\n");
  EXPECT_TRUE(Dataset(ds) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BidsPlantedTable,
    ::testing::Values(Planted{"ParticipantsFifo", "participants.tsv", "fifo", "a FIFO"},
                      Planted{"ParticipantsZero", "participants.tsv", "/dev/zero", "a link to a device"},
                      Planted{"ParticipantsRandom", "participants.tsv", "/dev/urandom", "a link to a device"},
                      Planted{"ParticipantsFolder", "participants.tsv", "folder", "a folder"},
                      Planted{"ScansFifo", "sub-01/sub-01_scans.tsv", "fifo", "a FIFO"},
                      Planted{"ScansZero", "sub-01/sub-01_scans.tsv", "/dev/zero", "a link to a device"},
                      Planted{"ScansFolder", "sub-01/sub-01_scans.tsv", "folder", "a folder"}),
    [](const ::testing::TestParamInfo<Planted>& row) { return std::string(row.param.name); });

// As spreadsheet programs save them: the byte-order mark is read and kept, the header
// not doubled.
TEST(BidsHandEditedTables, AByteOrderMarkIsReadAndKept) {
  BaseFolder f;
  const std::string ds = f.out() + "/ds";
  MakeFolder(ds + "/sub-01");
  const std::string bom = "\xEF\xBB\xBF";
  WriteBytes(ds + "/participants.tsv", bom + "participant_id\tage\r\nsub-02\t30\r\n");
  WriteBytes(ds + "/sub-01/sub-01_scans.tsv", bom + "filename\tacq_time\nnirs/sub-01_task-x_nirs.snirf\tn/a\n");
  ChildResult r = Bids(f, {ds, "--task", "t", "--sub", "01", f.Recording("a.datx", FirstRecording())});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(ds + "/participants.tsv"), bom + "participant_id\tage\nsub-02\t30\nsub-01\tn/a\n");
  EXPECT_EQ(ReadBytes(ds + "/sub-01/sub-01_scans.tsv"),
            bom + "filename\tacq_time\nnirs/sub-01_task-x_nirs.snirf\tn/a\nnirs/sub-01_task-t_nirs.snirf\t2023-05-12T08:09:10\n");
}

// The dataset's own description, damaged or planted: the command stops before it
// converts anything, and writes nothing.
TEST(BidsHandEditedTables, ABrokenDescriptionStopsTheCommand) {
  struct Case {
    const char* content;  // nullptr: a FIFO
    std::string message;
  };
  const Case cases[] = {
      {"{\"Name\": \"ours\",\n", "not valid JSON (at byte 18); mend or remove it: the dataset's description is never written over"},
      {"{\"Name\": \"\xff\"}", "not valid JSON (at byte 11); mend or remove it: the dataset's description is never written over"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    BaseFolder f;
    const std::string ds = f.out() + "/ds", description = ds + "/dataset_description.json";
    MakeFolder(ds);
    if (c.content) WriteBytes(description, c.content);
    else ASSERT_EQ(::mkfifo(description.c_str(), 0666), 0);
    const std::string recording = f.Recording("a.datx", FirstRecording());
    const auto before = Dataset(f.root());
    ChildResult r = Bids(f, {ds, "--task", "t", "--sub", "01", recording});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.content ? "ordwell: " + description + ": " + c.message + "\n"
                               : "ordwell: Cannot read \"" + description + "\": it is a FIFO, not a regular file\n");
    EXPECT_TRUE(Dataset(f.root()) == before) << c.message;
  }
}

// ---------------------------------------------------------------- messages

TEST(BidsMessages, ARootOrNameThatIsNotUtf8IsAUsageError) {
  BaseFolder f;
  const std::string recording = f.Recording("a.datx", FirstRecording());
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"ds\xff", "--task", "t", recording}, "the dataset folder ROOT \"ds\xff\" is not valid UTF-8, which the dataset's files need"},
      {{"ds", "--task", "t", "--user", "o\xc3.csv", "x.csv", recording},
       "--user ORIGIN \"o\xc3.csv\" is not valid UTF-8, which the dataset's files need"},
      {{"ds", "--task", "t", "--sub", "\xff", recording},
       "--sub \"\xff\" is not a BIDS label: only letters and digits (a-z, A-Z, 0-9) are allowed"},
  };
  for (const Case& c : cases) {
    ChildResult r = Bids(f, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "ordwell bids: " + c.line + "\n");
    EXPECT_NE(r.err.find("usage: ordwell bids ROOT"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.base() + "/ds")) << c.line;
    EXPECT_FALSE(fs::exists(f.base() + "/ds\xff")) << c.line;
  }
}

// Under a memory limit that leaves room to load the program but not for a thread of
// eight megabytes of stack, every command used to abort; the thread that takes the
// signals now fits. Where even it cannot start, the message names the limits.
TEST(BidsMessages, TightLimitsGiveAMessageNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit any address-space limit";
#endif
  BaseFolder f;
  // The smallest limit, in steps of 4 MiB, at which the program loads at all: far too
  // little for a thread of eight megabytes, whatever the size of the libraries.
  ChildResult r;
  for (long limit = 32768; limit <= 1048576; limit += 4096) {
    ChildRun tight;
    tight.args = {"/bin/bash", "-c", "ulimit -v " + std::to_string(limit) + " && exec \"$0\" bids --help",
                  OrdwellBinary()};
    tight.workingDir = f.base();
    r = RunChild(tight);
    if (r.status != 127 || r.err.find("error while loading shared libraries") == std::string::npos) break;
  }
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("usage: ordwell bids ROOT", 0), 0u);
  EXPECT_EQ(r.err, "");

  // No room for a thread at all: one process is all the user may have.
  ChildRun noThread;
  noThread.args = {"/bin/bash", "-c", "ulimit -u 1 && exec \"$0\" bids --help", OrdwellBinary()};
  noThread.workingDir = f.base();
  noThread.withoutRoot = true;
  r = RunChild(noThread);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ordwell: too little memory to start: Resource temporarily unavailable (memory limit unlimited, "
                   "ulimit -v; process limit 1, ulimit -u)\n");
}

}  // namespace
}  // namespace ordwell::testing
