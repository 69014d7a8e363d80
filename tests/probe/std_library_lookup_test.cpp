#include <gtest/gtest.h>

#include "probe/std_library_lookup.h"
#include "support/fake_file_system.h"
#include "support/test_system.h"

namespace ordwell {
namespace {

using testing::FakeFileSystem;
using Folders = std::vector<std::string>;

TEST(StdLibraryLookup, BaseFolderThenBesideTheProgramThenTheInstallLocation) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kFakePosixMachine);
  EXPECT_EQ(StdLibraryCandidates("/work", "/usr/local/bin"),
            (Folders{"/work/STD_POS3D", "/usr/local/bin/STD_POS3D", "/usr/local/share/ordwell/STD_POS3D"}));
  // Without a known program folder only the base folder is looked at.
  EXPECT_EQ(StdLibraryCandidates("/work", ""), Folders{"/work/STD_POS3D"});
}

TEST(StdLibraryLookup, FirstFolderHoldingALibraryFileWins) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kFakePosixMachine);
  const Folders candidates = StdLibraryCandidates("/work", "/opt/o/bin");
  struct Case {
    const char* name;
    Folders folders;  // that exist
    std::vector<std::string> files;
    std::string found;
  } cases[] = {
      {"nothing anywhere", {}, {}, ""},
      // An install makes the folder empty; it is not a library until the user fills it.
      {"empty installed folder", {"/opt/o/share/ordwell/STD_POS3D"}, {}, ""},
      {"installed library", {"/opt/o/share/ordwell/STD_POS3D"},
       {"/opt/o/share/ordwell/STD_POS3D/nfri_mni_origin.csv"}, "/opt/o/share/ordwell/STD_POS3D"},
      {"empty base folder falls through", {"/work/STD_POS3D", "/opt/o/bin/STD_POS3D"},
       {"/opt/o/bin/STD_POS3D/nfri_mni_others_3x4.csv"}, "/opt/o/bin/STD_POS3D"},
      // A library without its origin file is still the one the user put there.
      {"base folder with an others file only", {"/work/STD_POS3D", "/opt/o/bin/STD_POS3D"},
       {"/work/STD_POS3D/nfri_mni_others_2x6+6x4.csv", "/opt/o/bin/STD_POS3D/nfri_mni_origin.csv"},
       "/work/STD_POS3D"},
      {"other files do not count", {"/work/STD_POS3D"}, {"/work/STD_POS3D/notes.txt"}, ""},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    for (const std::string& f : c.folders) fs.CreateDirectories(f);
    for (const std::string& f : c.files) fs.files[f] = "x";
    EXPECT_EQ(FindStdLibrary(fs, candidates), c.found) << c.name;
  }
}

}  // namespace
}  // namespace ordwell
