// The real ordwell as a user meets it: without a display, with a full standard
// output, under the C locale of a cron job, and installed with no library of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "base_folder.h"
#include "recordings.h"
#include "support/test_system.h"

namespace ordwell::testing {
namespace {

namespace fs = std::filesystem;

// The environment of a cron job or a fresh container: no locale, no display.
const std::vector<std::string> kBareEnvironment = {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "HOME=/"};

std::vector<std::string> Bare(std::vector<std::string> command) {
  std::vector<std::string> args = kBareEnvironment;
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

#ifdef ORDWELL_HAS_WINDOW
constexpr const char* kNoDisplay =
    "ordwell: no display was found, so the window cannot open; convert on the command line instead:\n"
    "  ordwell convert [--user ORIGIN OTHERS] [-o DIR] [--] FILE...   (ordwell --help tells more)\n";
#endif

TEST(UserMeets, NoDisplaySaysSoAndPointsToTheCommandLine) {
  ORDWELL_POSIX_ONLY("the bare environment is /usr/bin/env -i, the display an X display");
  BaseFolder f;
  ChildRun run;
  run.workingDir = f.base();
  run.args = Bare({OrdwellBinary()});
  ChildResult r = RunChild(run);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
#ifdef ORDWELL_HAS_WINDOW
  EXPECT_EQ(r.err, kNoDisplay);
  // A display that is named but does not answer.
  run.args = Bare({"DISPLAY=:97", OrdwellBinary()});
  r = RunChild(run);
  EXPECT_EQ(r.status, 2);
  ASSERT_GE(r.err.size(), std::string(kNoDisplay).size());
  EXPECT_EQ(r.err.substr(r.err.size() - std::string(kNoDisplay).size()), kNoDisplay) << r.err;
#else
  EXPECT_EQ(r.err.rfind("ordwell: this build has no window; use the command line:\n", 0), 0u) << r.err;
#endif
}

TEST(UserMeets, FullStandardOutputIsAnError) {
  ORDWELL_POSIX_ONLY("the full standard output is /dev/full");
  BaseFolder f;
  f.StandardLibrary();
  const std::string recording = f.Recording("a.datx", FirstRecording());
  struct Case {
    std::vector<std::string> args;
    bool converts;
  } cases[] = {{{"convert", recording}, true}, {{"--version"}, false}, {{"--help"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    fs::remove_all(f.InBase("temp"));
    ChildRun run;
    run.workingDir = f.base();
    run.args = {"/bin/sh", "-c", "exec \"$@\" > /dev/full", "sh", OrdwellBinary()};
    run.args.insert(run.args.end(), c.args.begin(), c.args.end());
    ChildResult r = RunChild(run);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ordwell: cannot write to the standard output: No space left on device\n");
    EXPECT_EQ(fs::exists(f.InBase("temp/a.snirf")), c.converts);
  }
}

TEST(UserMeets, NamesSurviveTheCLocale) {
  ORDWELL_POSIX_ONLY("the C locale of a cron job; Windows takes the ANSI code page");
  BaseFolder f;
  f.StandardLibrary();
  const std::string name = "Pr\xC3\xBC" "fung_\xE6\x9D\xB1\xE4\xBA\xAC";  // Prüfung_東京
  const std::string recording = f.Recording(name + ".datx", FirstRecording());
  ChildRun run;
  run.workingDir = f.base();
  run.args = Bare({OrdwellBinary(), "convert", recording});
  ChildResult r = RunChild(run);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, f.InBase("temp/" + name + ".snirf") + "\n");
  EXPECT_EQ(r.err, "");
  // Written as in any UTF-8 locale: the mark, then UTF-8.
  EXPECT_EQ(ReadBytes(f.InBase("metalst.csv")).substr(0, 3 + name.size() + 2), "\xEF\xBB\xBF" + name + "\r\n");
  EXPECT_NE(ReadBytes(f.InBase("temp/" + name + ".snirf")).find(name), std::string::npos);
}

// An installed copy: <prefix>/bin with the programs, <prefix>/share/ordwell/STD_POS3D
// empty until the user copies a library there.
TEST(UserMeets, InstalledCopySaysWhereItLookedForTheLibrary) {
  ORDWELL_POSIX_ONLY("an installed copy in <prefix>/bin and <prefix>/share is the POSIX layout");
  BaseFolder f;
  const std::string prefix = f.root() + "/prefix";
  MakeFolder(prefix + "/bin");
  MakeFolder(prefix + "/share/ordwell/STD_POS3D");
  for (const std::string& program : {OrdwellBinary(), BrenlowBinary()})
    fs::copy_file(program, prefix + "/bin/" + fs::path(program).filename().string());
  const std::string recording = f.Recording("a.datx", FirstRecording());
  ChildRun run;
  run.workingDir = f.base();
  run.args = {prefix + "/bin/ordwell", "convert", recording};
  ChildResult r = RunChild(run);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, f.InBase("temp/a.snirf") + "\n");
  EXPECT_EQ(r.err, "ordwell: no standard position library found (looked in \"" + f.base() + "/STD_POS3D\", \"" +
                       prefix + "/bin/STD_POS3D\" and \"" + prefix +
                       "/share/ordwell/STD_POS3D\"); SNIRF files get 2D positions only\n");
  EXPECT_FALSE(fs::exists(f.InBase("sPos3D.csv")));

  fs::copy(SourceDir() + "/examples/STD_POS3D", prefix + "/share/ordwell/STD_POS3D", fs::copy_options::recursive);
  r = RunChild(run);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::exists(f.InBase("sPos3D.csv")));
}

TEST(UserMeets, UserPathWithATypingMistakeConvertsNothing) {
  BaseFolder f;
  const std::string recording = f.Recording("a.datx", FirstRecording());
  ChildResult r = f.Convert({"--user", f.data() + "/origin.csv", f.data() + "/others.csv", recording});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ordwell: --user ORIGIN: there is no file \"" + f.data() + "/origin.csv\"\n");
  EXPECT_FALSE(fs::exists(f.InBase("data.csv")));
  EXPECT_FALSE(fs::exists(f.InBase("temp")));
}

}  // namespace
}  // namespace ordwell::testing
