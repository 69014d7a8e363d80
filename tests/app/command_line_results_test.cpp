// `ordwell convert` tells the truth about what it made: user files that give no
// positions, impossible distances, a library that stopped loading or is nowhere,
// names that cannot be stored, and paths that would break the one-line-per-file rule.
#include <sstream>

#include "cli/convert_command.h"
#include "form_fixture.h"
#include "probe/sensor_types.h"
#include "support/temp_dir.h"

namespace ordwell::testing {
namespace {

const std::string kOrigin = "/u/s_mni_origin_1.csv";
const std::string kOthers = "/u/s_mni_others_3x4_1.csv";
const std::string kArAl = "/u/AR_AL.txt";
constexpr const char* kEarlier = "the earlier SNIRF copy";

std::string Example(const std::string& name) { return ReadBytes(SourceDir() + "/examples/" + name); }

class CommandLineResults : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    if (IsSkipped()) return;
    launcher.behaviour = WritesOutputAfter(100);
    fs.files["/data/a.datx"] = SmallRecording().Text();
    fs.CreateDirectories("/base/temp");
    fs.files["/base/temp/a.snirf"] = kEarlier;
    options.files = {"/data/a.datx"};
  }

  int Run(const std::string& installFolder = "") {
    return RunConvert(options, ConversionServices{fs, launcher, clock, Charset::Ascii(), ".", installFolder}, out, err);
  }

  // The bundled example library, copied into `folder` of the fake file system.
  void Library(const std::string& folder) {
    fs.CreateDirectories(folder);
    for (int i = 0; i <= 16; ++i) {
      const std::string name(PositionFileName(i));
      fs.files[JoinPath(folder, name)] = Example("STD_POS3D/" + name);
    }
  }

  // The subject's example files, given with --user. The example names its point at
  // x < 0 "AR"; unless asked to keep that, the two ear names are swapped so that the
  // file's names agree with the sides and the conversion has nothing to warn about.
  void UserFiles(bool keepExampleEarNames = false) {
    fs.CreateDirectories("/u");
    fs.files[kArAl] = Example("USR_POS3D/AR_AL.txt");
    std::string origin = Example("USR_POS3D/subj02_mni_origin_01.csv");
    if (!keepExampleEarNames) {
      origin.replace(origin.find("\nAR,") + 1, 2, "XX");
      origin.replace(origin.find("\nAL,") + 1, 2, "AR");
      origin.replace(origin.find("\nXX,") + 1, 2, "AL");
    }
    fs.files[kOrigin] = origin;
    fs.files[kOthers] = Example("USR_POS3D/subj02_mni_others_3x4_01.csv");
    options.origin = kOrigin;
    options.others = kOthers;
  }

  // The window with the user's files picked in its dialogs.
  void WindowWithUserFiles() {
    Create();
    form->RG_POSClick(1);
    ui.Answer(Dialog::OpenDialog2, kOrigin);
    form->OrgBtnClick();
    ui.Answer(Dialog::OpenDialog3, kOthers);
    form->OtherBtnClick();
  }

  // Not converted: no converter run, no new copy, the earlier one intact.
  void ExpectNotConverted() {
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(fs.files["/base/temp/a.snirf"], kEarlier);
  }

  ConvertOptions options;
  std::ostringstream out, err;
};

TEST_F(CommandLineResults, UserPathThatIsNoFileIsAUsageErrorBeforeAnything) {
  struct Case {
    std::string origin, others, err;
  } cases[] = {
      {"/u/s_mni_orgin_1.csv", kOthers, "ordwell: --user ORIGIN: there is no file \"/u/s_mni_orgin_1.csv\"\n"},
      {kOrigin, "/u/s_mni_others_3x4_2.csv", "ordwell: --user OTHERS: there is no file \"/u/s_mni_others_3x4_2.csv\"\n"},
      {"/u", kOthers, "ordwell: --user ORIGIN: there is no file \"/u\"\n"},
  };
  for (const Case& c : cases) {
    UserFiles();
    options.origin = c.origin;
    options.others = c.others;
    out.str("");
    err.str("");
    EXPECT_EQ(Run(), kExitUsage) << c.err;
    EXPECT_EQ(err.str(), c.err);
    ExpectNotConverted();
    EXPECT_EQ(fs.files.count("/base/data.csv"), 0u);
  }
}

TEST_F(CommandLineResults, UserFilesThatGiveNoPositionsLeaveTheFileUnconverted) {
  const std::string none = "; the user files give no 3D positions\n";
  struct Case {
    std::string path, text, err;
  } cases[] = {
      {kArAl, "", "/u/AR_AL.txt: the file is empty, so there is no AR-AL distance" + none},
      {kOrigin, "", "/u/s_mni_origin_1.csv: the file is empty, so there are no head landmarks" + none},
      {kOthers, "", "/u/s_mni_others_3x4_1.csv: the file is empty, so there are no sources and detectors" + none},
      {kOthers, "Source LD1,1,2,3\r\n", "/u/s_mni_others_3x4_1.csv: no detector line (one with \"PD\" and an entry)" + none},
      {kOthers, "Detector PD1,1,2,3\r\n", "/u/s_mni_others_3x4_1.csv: no source line (one with \"LD\" and an entry)" + none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    UserFiles();
    fs.files[c.path] = c.text;
    out.str("");
    err.str("");
    EXPECT_EQ(Run(), kExitSomeFailed);
    EXPECT_EQ(err.str(), "ordwell: /data/a.datx: " + c.err);
    ExpectNotConverted();
  }
}

TEST_F(CommandLineResults, WindowKeepsConvertingWithoutUserPositions) {
  UserFiles();
  fs.files[kArAl] = "";
  WindowWithUserFiles();
  Read("/data/a.datx", SmallRecording().Text());
  EXPECT_EQ(form->LastOutcome(), ReadOutcome::kConverted);
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_FALSE(Has("sPos3D.csv"));
}

TEST_F(CommandLineResults, ArAlDistanceMustBePositiveInTheWindowAndOnTheCommandLine) {
  for (const char* distance : {"0", "-152.5", "0.0"}) {
    SCOPED_TRACE(distance);
    const std::string message = "/u/AR_AL.txt:1: the AR-AL distance must be a positive number of millimetres, not \"" +
                                std::string(distance) + "\"";
    UserFiles();
    fs.files[kArAl] = std::string(distance) + "\r\n";
    out.str("");
    err.str("");
    EXPECT_EQ(Run(), kExitSomeFailed);
    EXPECT_EQ(err.str(), "ordwell: /data/a.datx: " + message + "\n");
    ExpectNotConverted();

    ui.errors.clear();
    WindowWithUserFiles();
    Read("/data/a.datx", SmallRecording().Text());
    EXPECT_EQ(form->LastOutcome(), ReadOutcome::kFailed);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], message);
    EXPECT_TRUE(launcher.started.empty());
  }
}

// Types read before the broken file keep their positions; the others convert with
// a warning that names the file that stopped the loading.
TEST_F(CommandLineResults, LibraryThatStoppedLoadingIsNamedForEveryFileItCost) {
  const std::string broken = "Source LD1,1,2,x\r\nDetector PD1,1,2,3\r\n";
  struct Case {
    int brokenIndex;
    std::string err;
    bool positions;
  } cases[] = {
      {1,
       "ordwell: /base/STD_POS3D/nfri_mni_others_2x6f.csv:1: 'x' is not a valid floating point value\n"
       "ordwell: warning: /data/a.datx: converted without 3D positions: loading the standard position library "
       "stopped at \"/base/STD_POS3D/nfri_mni_others_2x6f.csv\"\n"
       "ordwell: warning: /data/b.datx: converted without 3D positions: loading the standard position library "
       "stopped at \"/base/STD_POS3D/nfri_mni_others_2x6f.csv\"\n",
       false},
      {3, "ordwell: /base/STD_POS3D/nfri_mni_others_3x4W.csv:1: 'x' is not a valid floating point value\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brokenIndex);
    Library("/base/STD_POS3D");
    fs.files[JoinPath("/base/STD_POS3D", PositionFileName(c.brokenIndex))] = broken;
    fs.files["/data/b.datx"] = SmallRecording().Text();
    options.files = {"/data/a.datx", "/data/b.datx"};
    out.str("");
    err.str("");
    EXPECT_EQ(Run(), kExitConverted);
    EXPECT_EQ(out.str(), "/base/temp/a.snirf\n/base/temp/b.snirf\n");
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(Has("sPos3D.csv"), c.positions);
  }
}

TEST_F(CommandLineResults, NoLibraryAnywhereIsSaidOnceAtStartUp) {
  fs.files["/data/b.datx"] = SmallRecording().Text();
  options.files = {"/data/a.datx", "/data/b.datx"};
  fs.CreateDirectories("/opt/o/share/ordwell/STD_POS3D");  // as an install leaves it: empty
  EXPECT_EQ(Run("/opt/o/bin"), kExitConverted);
  EXPECT_EQ(err.str(),
            "ordwell: no standard position library found (looked in \"/base/STD_POS3D\", \"/opt/o/bin/STD_POS3D\" and "
            "\"/opt/o/share/ordwell/STD_POS3D\"); SNIRF files get 2D positions only\n");
  EXPECT_EQ(out.str(), "/base/temp/a.snirf\n/base/temp/b.snirf\n");
  EXPECT_FALSE(Has("sPos3D.csv"));
}

TEST_F(CommandLineResults, InstalledLibraryIsUsedWithoutAWord) {
  Library("/opt/o/share/ordwell/STD_POS3D");
  EXPECT_EQ(Run("/opt/o/bin"), kExitConverted);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(Has("sPos3D.csv"));
  // The installed library's ears go by their side, without a word on every file.
  EXPECT_EQ(fs.files["/base/landNames.csv"], "Nasion\r\nIz\r\nLPA\r\nRPA\r\nCz\r\n");
}

TEST_F(CommandLineResults, NoWordAboutTheLibraryWhenTheUsersFilesAreGiven) {
  UserFiles();
  EXPECT_EQ(Run("/opt/o/bin"), kExitConverted);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(Has("sPos3D.csv"));
}

TEST_F(CommandLineResults, EarNamesThatContradictTheSidesAreNamedWithFileAndLine) {
  UserFiles(/*keepExampleEarNames=*/true);
  EXPECT_EQ(Run("/opt/o/bin"), kExitConverted);
  EXPECT_EQ(err.str(),
            "ordwell: warning: /data/a.datx: /u/s_mni_origin_1.csv:4: the landmark \"AR\" lies on the left (x < 0) in "
            "MNI space; it is written as \"LPA\"\n"
            "ordwell: warning: /data/a.datx: /u/s_mni_origin_1.csv:5: the landmark \"AL\" lies on the right (x > 0) in "
            "MNI space; it is written as \"RPA\"\n");
  EXPECT_EQ(fs.files["/base/landNames.csv"], "Nasion\r\nIz\r\nLPA\r\nRPA\r\nCz\r\n");
}

TEST_F(CommandLineResults, PositionCountsThatDoNotFitTheProbeNameTheirFile) {
  struct Case {
    bool user;
    std::string file;
    std::string removed;  // a line taken out of the file
    std::string counts;
  } cases[] = {
      {true, kOthers, "Source LD06", "5 sources and 6 detectors"},
      {false, "/base/STD_POS3D/nfri_mni_others_3x4.csv", "Detector PD02", "6 sources and 5 detectors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Library("/base/STD_POS3D");
    options.origin.reset();
    options.others.reset();
    if (c.user) UserFiles();
    std::string& text = fs.files[c.file];
    const size_t at = text.find(c.removed);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find('\n', at) + 1 - at);
    out.str("");
    err.str("");
    EXPECT_EQ(Run(), kExitSomeFailed);
    EXPECT_EQ(err.str(), "ordwell: /data/a.datx: " + c.file + ": " + c.counts +
                             ", but sensor type 3x4 has 6 sources and 6 detectors\n");
    ExpectNotConverted();
  }
}

TEST_F(CommandLineResults, NameWithALineBreakIsRefusedAtTheStart) {
  Library("/base/STD_POS3D");
  for (const std::string& name : {std::string("/data/a\nb.datx"), std::string("/data/a\rb.datx")}) {
    fs.files[name] = SmallRecording().Text();
    options.files = {name};
    out.str("");
    err.str("");
    EXPECT_EQ(Run(), kExitSomeFailed);
    const std::string shown = name[7] == '\n' ? "\"/data/a\\nb.datx\"" : "\"/data/a\\rb.datx\"";
    EXPECT_EQ(err.str(), "ordwell: " + shown +
                             ": the file name holds a line break, and such a name cannot be stored as the subject's "
                             "name; rename the file\n");
    ExpectNotConverted();
    EXPECT_EQ(fs.files.count("/base/data.csv"), 0u);
  }
}

TEST_F(CommandLineResults, PathsWithControlCharactersArePrintedQuotedOnOneLine) {
  // A line break in a folder is no part of the subject's name: the file converts.
  fs.files["/da\nta/a.datx"] = SmallRecording().Text();
  options.files = {"/da\nta/a.datx"};
  options.outputDir = "/res\tults\n\"1\"\\";
  EXPECT_EQ(Run(), kExitConverted);
  EXPECT_EQ(out.str(), "\"/res\\tults\\n\\\"1\\\"\\\\/a.snirf\"\n");
  EXPECT_EQ(File("metalst.csv").substr(0, 3), "a\r\n");
  EXPECT_TRUE(fs.files.count("/res\tults\n\"1\"\\/a.snirf"));
  EXPECT_EQ(err.str(), "ordwell: no standard position library found (looked in \"/base/STD_POS3D\"); SNIRF files "
                       "get 2D positions only\n");
}

TEST_F(CommandLineResults, FailedWritesToTheOutputAreAnError) {
  out.setstate(std::ios::badbit);
  Library("/base/STD_POS3D");
  EXPECT_EQ(Run(), kExitSomeFailed);
  EXPECT_EQ(err.str().rfind("ordwell: cannot write to the standard output: ", 0), 0u) << err.str();
  EXPECT_NE(fs.files["/base/temp/a.snirf"], kEarlier);  // the conversion itself was made
}

}  // namespace
}  // namespace ordwell::testing
