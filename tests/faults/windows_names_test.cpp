// Windows: names that the ANSI code page cannot hold, and names a shell would take
// apart, reach the program whole through its command line and are converted.
#include <gtest/gtest.h>

#include <filesystem>

#include "base_folder.h"
#include "platform/filesystem_path.h"
#include "recordings.h"

namespace ordwell::testing {
namespace {

TEST(WindowsNames, ConvertAsTheyAreOnTheCommandLine) {
  const char* names[] = {
      "with  blanks .datx",
      "\xCE\xB1\xCE\xB2_\xE6\x9D\xB1\xE4\xBA\xAC_\xC3\xBC.datx",  // αβ_東京_ü: no code page holds all
      "-subject.datx",
      "$(touch pwned);`touch pwned` %PATH% & echo x.datx",
  };
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    BaseFolder f;
    WriteBytes(f.InBase(name), FirstRecording());
    ChildResult r = f.Convert({"--", name});
    const std::string stem = name.substr(0, name.rfind('.'));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, f.InBase("temp/" + stem + ".snirf") + "\n");
    EXPECT_TRUE(std::filesystem::exists(FsPath(f.InBase("temp/" + stem + ".snirf"))));
    EXPECT_FALSE(std::filesystem::exists(FsPath(f.InBase("pwned"))));
  }
}

}  // namespace
}  // namespace ordwell::testing
