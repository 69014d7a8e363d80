// Command lines of every subcommand: what each one asks for, or the exact refusal;
// and what ordwell itself answers before any subcommand runs.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/convert_command.h"
#include "cli/command_options.h"
#include "cli/subcommands.h"

namespace ordwell::cli {
namespace {

using Args = std::vector<std::string>;
using Text = std::optional<std::string>;

// The refusal of a command line, or "" when it is accepted.
template <typename Read>
std::string Refusal(Read read) {
  try {
    read();
    return "";
  } catch (const UsageError& e) {
    return e.what();
  }
}

TEST(ConvertCommandLine, Cases) {
  const struct {
    Args args;
    Args files;
    Text origin, others, outputDir;
    bool look;
  } accepted[] = {
      {{"a.datx", "b.dat"}, {"a.datx", "b.dat"}, {}, {}, {}, false},
      {{"--", "-x.datx", "--user"}, {"-x.datx", "--user"}, {}, {}, {}, false},
      {{"-o", "out", "a.datx"}, {"a.datx"}, {}, {}, "out", false},
      {{"a.datx", "--output=out", "--look"}, {"a.datx"}, {}, {}, "out", true},
      {{"--user", "o.csv", "t.csv", "-o", "d", "a.datx"}, {"a.datx"}, "o.csv", "t.csv", "d", false},
      {{"a.datx", "--user", "o.csv", "t.csv"}, {"a.datx"}, "o.csv", "t.csv", {}, false},
  };
  for (const auto& c : accepted) {
    const std::string label = ::testing::PrintToString(c.args);
    const ConvertOptions o = ConvertOptionsFrom(ParseFor("convert", c.args));
    EXPECT_EQ(o.files, c.files) << label;
    EXPECT_EQ(o.origin, c.origin) << label;
    EXPECT_EQ(o.others, c.others) << label;
    EXPECT_EQ(o.outputDir, c.outputDir) << label;
    EXPECT_EQ(o.look, c.look) << label;
  }
  const struct {
    Args args;
    const char* error;
  } refused[] = {
      {{}, "convert needs at least one FILE"},
      {{"--look"}, "convert needs at least one FILE"},
      {{"--user", "o.csv"}, "--user needs ORIGIN and OTHERS"},
      {{"-o"}, "-o needs a folder"},
      {{"-q", "a.datx"}, "unknown option \"-q\""},
      {{"-o", "a", "-o", "b", "f.datx"}, "-o given twice"},
      {{"--user", "a", "b", "--user", "c", "d", "f.datx"}, "--user given twice"},
      {{"--format", "png", "f.datx"}, "unknown option \"--format\""},
      {{"--task", "rest", "f.datx"}, "unknown option \"--task\""},
  };
  for (const auto& c : refused)
    EXPECT_EQ(Refusal([&] { ConvertOptionsFrom(ParseFor("convert", c.args)); }), c.error);
}

TEST(LookCommandLine, Cases) {
  const look::LookOptions o = LookOptionsFrom(ParseFor("look", {"a.snirf", "--format", "svg", "-o", "d", "b.snirf"}));
  EXPECT_EQ(o.files, (Args{"a.snirf", "b.snirf"}));
  EXPECT_EQ(o.outputDir, "d");
  EXPECT_EQ(o.format, look::PictureFormat::kSvg);
  const look::LookOptions plain = LookOptionsFrom(ParseFor("look", {"a.snirf"}));
  EXPECT_EQ(plain.outputDir, "");
  EXPECT_EQ(plain.format, look::PictureFormat::kPng);
  EXPECT_EQ(LookOptionsFrom(ParseFor("look", {"--format=pdf", "a.snirf"})).format, look::PictureFormat::kPdf);
  const struct {
    Args args;
    const char* error;
  } refused[] = {
      // More in LookCommand.UsageErrors, through the whole command.
      {{"--format", "png", "--format", "svg", "f.snirf"}, "--format given twice"},
      {{"--format=", "f.snirf"}, "--format \"\": png, svg or pdf"},
      {{"--user", "o", "t", "f.snirf"}, "unknown option \"--user\""},
  };
  for (const auto& c : refused)
    EXPECT_EQ(Refusal([&] { LookOptionsFrom(ParseFor("look", c.args)); }), c.error);
}

TEST(BidsCommandLine, ReadsEveryOptionAnywhere) {
  const bids::BidsOptions o =
      BidsOptionsFrom(ParseFor("bids", {"--sub", "07", "ds", "a.datx", "--task", "rest", "--ses", "2", "--acq", "3x4",
                                        "--run", "4", "--user", "o.csv", "t.csv", "--", "--odd.datx"}));
  EXPECT_EQ(o.root, "ds");
  EXPECT_EQ(o.task, "rest");
  EXPECT_EQ(o.sub, "07");
  EXPECT_EQ(o.ses, "2");
  EXPECT_EQ(o.acq, "3x4");
  EXPECT_EQ(o.run, 4);
  EXPECT_EQ(o.origin, "o.csv");
  EXPECT_EQ(o.others, "t.csv");
  EXPECT_EQ(o.files, (Args{"a.datx", "--odd.datx"}));
  EXPECT_EQ(ParseFor("bids", {"ds", "--help"}).answeredAlone, "help");
  const bids::BidsOptions bare = BidsOptionsFrom(ParseFor("bids", {"ds", "--task", "rest", "a.datx"}));
  EXPECT_FALSE(bare.sub || bare.ses || bare.acq || bare.run || bare.origin || bare.others);
}

TEST(BidsCommandLine, RefusesWhatNamesNoValidDataset) {
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"ds", "a.datx"}, "bids needs --task LABEL"},
      {{"--task", "rest"}, "bids needs the dataset folder ROOT"},
      {{"", "--task", "rest", "a.datx"}, "the dataset folder ROOT is empty"},
      {{"ds", "--task", "rest"}, "bids needs at least one FILE"},
      {{"ds", "--task", "rest-1", "a.datx"},
       "--task \"rest-1\" is not a BIDS label: only letters and digits (a-z, A-Z, 0-9) are allowed"},
      {{"ds", "--task", "rest", "--sub", "P_07", "a.datx"}, "--sub \"P_07\" is not a BIDS label"},
      {{"ds", "--task", "rest", "--ses", "", "a.datx"}, "--ses \"\" is not a BIDS label"},
      {{"ds", "--task", "rest", "--acq", "a b", "a.datx"}, "--acq \"a b\" is not a BIDS label"},
      {{"ds", "--task", "rest", "--run", "-1", "a.datx"}, "--run \"-1\" is not a run number: a non-negative integer"},
      {{"ds", "--task", "rest", "--run", "2x", "a.datx"}, "--run \"2x\" is not a run number"},
      {{"ds", "--task", "rest", "--run", "99999999999", "a.datx"}, "is not a run number"},
      {{"ds", "--task", "a", "--task", "b", "a.datx"}, "--task given twice"},
      {{"ds", "--task", "rest", "a.datx", "--sub"}, "--sub needs a label"},
      {{"ds", "--task", "rest", "a.datx", "--run"}, "--run needs a number"},
      {{"ds", "--task", "rest", "a.datx", "--user", "o.csv"}, "--user needs ORIGIN and OTHERS"},
      {{"ds", "--task", "rest", "-o", "x", "a.datx"}, "unknown option \"-o\""},
      {{"ds", "--task", "rest", "--look", "a.datx"}, "unknown option \"--look\""},
  };
  for (const auto& c : cases) {
    const std::string error = Refusal([&] { BidsOptionsFrom(ParseFor("bids", c.args)); });
    EXPECT_NE(error.find(c.error), std::string::npos) << "wanted " << c.error << ", got \"" << error << "\"";
  }
}

struct LineRun {
  int status;
  std::string out, err;
  bool window;
};

LineRun RunLine(const Args& args) {
  std::ostringstream out, err;
  Console console{out, err};
  bool window = false;
  const int status = RunCommandLine(args, console, [&] {
    window = true;
    return 7;
  });
  return {status, out.str(), err.str(), window};
}

TEST(ProgramCommandLine, WindowHelpVersionAndUnknownCommands) {
  const LineRun none = RunLine({});
  EXPECT_TRUE(none.window);
  EXPECT_EQ(none.status, 7);
  const Subcommand& convert = *FindSubcommand("convert");
  const struct {
    Args args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, OverviewHelp(), ""},
      {{"-h", "convert"}, 0, OverviewHelp(), ""},
      {{"help"}, 0, OverviewHelp(), ""},
      {{"help", "help"}, 0, OverviewHelp(), ""},
      {{"--version"}, 0, VersionText(), ""},
      {{"--vers"}, 0, VersionText(), ""},
      {{"help", "convert"}, 0, HelpOf(convert), ""},
      {{"convert", "--help"}, 0, HelpOf(convert), ""},
      {{"convert", "a.datx", "-h"}, 0, HelpOf(convert), ""},
      {{"help", "bids"}, 0, HelpOf(*FindSubcommand("bids")), ""},
      {{"frobnicate"}, kExitUsage, "", "ordwell: unknown command \"frobnicate\"\n" + ShortUsage(nullptr)},
      {{"help", "frobnicate"}, kExitUsage, "", "ordwell: unknown command \"frobnicate\"\n" + ShortUsage(nullptr)},
      {{"help", "look", "bids"}, kExitUsage, "", "ordwell: help takes one COMMAND\n" + ShortUsage(nullptr)},
      {{"--frobnicate"}, kExitUsage, "", "ordwell: unknown option \"--frobnicate\"\n" + ShortUsage(nullptr)},
      {{"--"}, kExitUsage, "", "ordwell: unknown command \"--\"\n" + ShortUsage(nullptr)},
      {{"Convert", "a.datx"}, kExitUsage, "", "ordwell: unknown command \"Convert\"\n" + ShortUsage(nullptr)},
      {{"convert", "-q", "a.datx"}, kExitUsage, "", "ordwell: unknown option \"-q\"\n" + ShortUsage(&convert)},
      {{"convert", "-o"}, kExitUsage, "", "ordwell: -o needs a folder\n" + ShortUsage(&convert)},
      {{"look", "--format"}, kExitUsage, "",
       "ordwell look: --format needs png, svg or pdf\n" + ShortUsage(FindSubcommand("look"))},
      {{"bids", "ds", "--task", "rest", "a.datx", "/x/a.dat"}, kExitUsage, "",
       "ordwell bids: /x/a.dat and a.datx would both be sub-a's recording; give each its own --sub, or --sub with "
       "runs\n" + ShortUsage(FindSubcommand("bids"))},
  };
  for (const auto& c : cases) {
    const LineRun r = RunLine(c.args);
    const std::string label = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, c.status) << label;
    EXPECT_EQ(r.out, c.out) << label;
    EXPECT_EQ(r.err, c.err) << label;
    EXPECT_FALSE(r.window) << label;
  }
}

}  // namespace
}  // namespace ordwell::cli

namespace ordwell::cli {
namespace {

// What a file manager's "Open with" passes: recordings, SNIRF files and folders open
// the window; anything else stays a usage error.
TEST(ProgramCommandLine, FilesAndFoldersOpenTheWindow) {
  const struct {
    Args args;
    bool window;
  } cases[] = {
      {{"a.datx", "b.dat", "bad.datx"}, true},
      {{"rec.snirf"}, true},
      {{"/"}, true},  // a folder that exists
      {{"a.datx", "frobnicate"}, false},
      {{"a.datx", "--look"}, false},
      {{"notes.txt"}, false},  // neither a recording's name nor an existing file
  };
  for (const auto& c : cases) {
    const LineRun r = RunLine(c.args);
    EXPECT_EQ(r.window, c.window) << ::testing::PrintToString(c.args);
    if (!c.window) {
      EXPECT_EQ(r.status, kExitUsage) << ::testing::PrintToString(c.args);
    }
  }
}

}  // namespace
}  // namespace ordwell::cli
