// `ordwell look` and `ordwell convert --look`: arguments, pictures, lines and statuses.
#include "look/look_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/command_options.h"
#include "cli/subcommands.h"
#include "snirf_fixtures.h"
#include "support/temp_dir.h"
#include "support/test_system.h"

namespace ordwell::look {
namespace {

namespace fs = std::filesystem;
using ordwell::testing::ReadBytes;
using ordwell::testing::TempDir;
using testing::Fixture;

struct LookRun {
  int status;
  std::string out, err;
};

LookRun Look(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  cli::Console console{out, err};
  std::vector<std::string> line{"look"};
  line.insert(line.end(), args.begin(), args.end());
  const int status = cli::RunCommandLine(line, console, [] { return -1; });
  return {status, out.str(), err.str()};
}

// A fixture copied into `dir`, so that its picture lands there.
std::string CopyOf(const std::string& name, const TempDir& dir) {
  fs::copy_file(Fixture(name), dir / name);
  return dir / name;
}

TEST(LookCommand, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "look needs at least one FILE"},
      {{"-o"}, "-o needs a folder"},
      {{"-o", "a", "-o", "b", "f.snirf"}, "-o given twice"},
      {{"--format", "gif", "f.snirf"}, "--format \"gif\": png, svg or pdf"},
      {{"--format"}, "--format needs png, svg or pdf"},
      {{"--colour", "f.snirf"}, "unknown option \"--colour\""},
  };
  for (const auto& c : cases) {
    const LookRun r = Look(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("ordwell look: ") + c.error);
    EXPECT_EQ(r.out, "");
  }
  const LookRun help = Look({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, cli::HelpOf(*cli::FindSubcommand("look")));
}

TEST(LookCommand, APictureBesideEachFileAndOneLineForEachFileNotDrawn) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  TempDir dir;
  const std::string ordinary = CopyOf("ordinary.snirf", dir);
  const std::string broken = CopyOf("no_data.snirf", dir);
  const std::string hb = CopyOf("hb.snirf", dir);
  const LookRun r = Look({ordinary, broken, hb});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, dir / "ordinary.png\n" + dir / "hb.png\n");
  EXPECT_EQ(r.err, "ordwell look: " + broken + ": /nirs has no data block (data1)\n");
  const std::string png = ReadBytes(dir / "ordinary.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // 1600 x 1000, big-endian in the header chunk.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x06\x40\0\0\x03\xE8", 8));
  EXPECT_FALSE(fs::exists(dir / "no_data.png"));
  EXPECT_FALSE(fs::exists(dir / "ordinary.png.part"));
  // A file name that is no UTF-8 (a Latin-1 name, say) still gets its picture.
  const std::string latin1 = CopyOf("bare.snirf", dir);
  fs::rename(latin1, dir / "M\xFCller.snirf");
  EXPECT_EQ(Look({dir / "M\xFCller.snirf"}).out, dir / "M\xFCller.png\n");
  const LookRun relative = Look({"missing.snirf"});
  EXPECT_EQ(relative.status, 1);
  EXPECT_EQ(relative.err, "ordwell look: missing.snirf: cannot be opened: No such file or directory\n");
}

TEST(LookCommand, AnEarlierPictureGivenAlongIsRedrawnButNoOtherInputIsReplaced) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  TempDir dir;
  const std::string bare = CopyOf("bare.snirf", dir);
  ASSERT_EQ(Look({bare}).status, 0);
  // `ordwell look *` in that folder: bare.png is no SNIRF file, and is redrawn.
  const LookRun again = Look({bare, dir / "bare.png"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.out, dir / "bare.png\n");
  EXPECT_EQ(again.err, "ordwell look: " + dir / "bare.png" + ": is not an HDF5 file, so not a SNIRF file\n");
  // A SNIRF file named as a picture is an input to keep.
  fs::copy_file(Fixture("bare.snirf"), dir / "rec.png");
  const std::string before = ReadBytes(dir / "rec.png");
  const LookRun keep = Look({dir / "rec.png"});
  EXPECT_EQ(keep.status, 1);
  EXPECT_EQ(keep.err, "ordwell look: " + dir / "rec.png" + ": not drawn: its picture \"" + dir / "rec.png" +
                          "\" is the file " + dir / "rec.png" + ", given to be drawn\n");
  EXPECT_EQ(ReadBytes(dir / "rec.png"), before);
}

TEST(LookCommand, OtherFolderOtherFormatsAndOnePicturePerGroup) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  TempDir dir;
  const std::string out = dir / "pictures/deeper";
  const LookRun svg = Look({"-o", out, "--format", "svg", Fixture("groups.snirf")});
  EXPECT_EQ(svg.status, 0) << svg.err;
  EXPECT_EQ(svg.out, out + "/groups.svg\n" + out + "/groups_nirs2.svg\n");
  EXPECT_NE(ReadBytes(out + "/groups_nirs2.svg").find("<svg"), std::string::npos);
  const LookRun pdf = Look({"--output", out, "--format", "pdf", "--", Fixture("bare.snirf")});
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(pdf.out, out + "/bare.pdf\n");
  EXPECT_EQ(ReadBytes(out + "/bare.pdf").substr(0, 5), "%PDF-");
}

TEST(LookCommand, AFolderThatCannotBeMadeOrWrittenIsReported) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  TempDir dir;
  ordwell::testing::WriteBytes(dir / "file", "x");
  const LookRun r = Look({"-o", dir / "file/sub", Fixture("bare.snirf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("ordwell look: " + dir / "file/sub" + ": cannot be created", 0), 0u) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(ConvertLook, TheFlagAndThePicturesBesideBothCopies) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  EXPECT_TRUE(cli::ConvertOptionsFrom(cli::ParseFor("convert", {"--look", "a.datx"})).look);
  EXPECT_FALSE(cli::ConvertOptionsFrom(cli::ParseFor("convert", {"a.datx"})).look);
  TempDir dir;
  fs::create_directories(dir / "temp");
  fs::create_directories(dir / "out");
  fs::copy_file(Fixture("ordinary.snirf"), dir / "temp/rec.snirf");
  fs::copy_file(Fixture("ordinary.snirf"), dir / "out/rec.snirf");
  EXPECT_EQ(PicturesBesideCopies(dir / "temp/rec.snirf", dir / "out/rec.snirf"), dir / "out/rec.snirf");
  EXPECT_EQ(ReadBytes(dir / "temp/rec.png"), ReadBytes(dir / "out/rec.png"));
  EXPECT_EQ(PicturesBesideCopies(dir / "temp/rec.snirf", ""), dir / "temp/rec.snirf");
  fs::copy_file(Fixture("wrong_times.snirf"), dir / "temp/bad.snirf");
  EXPECT_THROW(PicturesBesideCopies(dir / "temp/bad.snirf", ""), std::exception);
}

}  // namespace
}  // namespace ordwell::look
