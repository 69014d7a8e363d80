// The real programs for a few command lines: the texts reach the right stream and
// the statuses the shell.
#include <gtest/gtest.h>

#include "cli/subcommands.h"
#include "faults/child_run.h"
#include "support/temp_dir.h"

namespace ordwell::cli {
namespace {

using testing::BinDir;

testing::ChildResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
  testing::TempDir folder;
  testing::ChildRun run;
  run.args = {BinDir() + "/" + program};
  run.args.insert(run.args.end(), args.begin(), args.end());
  run.workingDir = folder.path();
  return testing::RunChild(run);
}

TEST(Programs, OrdwellAnswersOnItsStreamsWithItsStatuses) {
  const Subcommand* bids = FindSubcommand("bids");
  const Subcommand* look = FindSubcommand("look");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, OverviewHelp(), ""},
      {{"--version"}, 0, VersionText(), ""},
      {{"help", "bids"}, 0, HelpOf(*bids), ""},
      {{"look", "-h"}, 0, HelpOf(*look), ""},
      {{"look", "--colour", "x.snirf"}, 2, "", "ordwell look: unknown option \"--colour\"\n" + ShortUsage(look)},
      {{"bids", "ds", "--task", "rest", "--sub"}, 2, "", "ordwell bids: --sub needs a label\n" + ShortUsage(bids)},
      {{"convert"}, 2, "", "ordwell: convert needs at least one FILE\n" + ShortUsage(FindSubcommand("convert"))},
      {{"export", "a.datx"}, 2, "", "ordwell: unknown command \"export\"\n" + ShortUsage(nullptr)},
  };
  for (const auto& c : cases) {
    const testing::ChildResult r = RunProgram("ordwell", c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
}

TEST(Programs, BrenlowReadsOneFolderWithTheSameParser) {
  const testing::ChildResult unknown = RunProgram("Brenlow", {"-x"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.rfind("usage: Brenlow [DIR]\n", 0), 0u) << unknown.err;
  EXPECT_EQ(unknown.err.substr(unknown.err.rfind("Brenlow: ")), "Brenlow: unknown option \"-x\"\n");
  const testing::ChildResult two = RunProgram("Brenlow", {"a", "b"});
  EXPECT_EQ(two.status, 2);
  EXPECT_EQ(two.err.substr(two.err.rfind("Brenlow: ")), "Brenlow: one DIR at most\n");
  // After "--" a folder may start with a dash: it is looked for, and is not there.
  const testing::ChildResult dashed = RunProgram("Brenlow", {"--", "-x"});
  EXPECT_EQ(dashed.status, 1);
  EXPECT_NE(dashed.err.find("-x"), std::string::npos) << dashed.err;
  EXPECT_EQ(dashed.err.find("usage"), std::string::npos) << dashed.err;
  const testing::ChildResult help = RunProgram("Brenlow", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: Brenlow [DIR]\n", 0), 0u);
}

}  // namespace
}  // namespace ordwell::cli
