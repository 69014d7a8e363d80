// Links planted under the names a conversion writes (every member of the set, the
// converter's output, the copies in temp and -o): each is replaced by the new file,
// never written through, and a member that goes is removed as the link it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "base_folder.h"
#include "recordings.h"
#include "support/test_system.h"

namespace ordwell::testing {
namespace {

namespace fs = std::filesystem;

// Links to files outside the folders a run may write, each with its own content.
std::vector<std::string> PlantLinks(const BaseFolder& f, const std::vector<std::string>& at) {
  const std::string victims = f.root() + "/victims";
  MakeFolder(victims);
  std::vector<std::string> targets;
  for (const std::string& link : at) {
    const std::string target = victims + "/" + fs::path(link).filename().string();
    WriteBytes(target, "victim " + link);
    fs::create_directories(fs::path(link).parent_path());
    fs::create_symlink(target, link);
    targets.push_back(target);
  }
  return targets;
}

void ExpectUntouched(const std::vector<std::string>& targets) {
  for (const std::string& target : targets)
    EXPECT_EQ(ReadBytes(target).rfind("victim ", 0), 0u) << target << " was written through a link";
}

TEST(PlantedLinks, AreReplacedNeverFollowed) {
  ORDWELL_POSIX_ONLY("symbolic links; Windows lets only administrators make them");
  BaseFolder f;
  f.StandardLibrary();
  std::vector<std::string> names;
  for (const char* member : kSetMembers) names.push_back(f.InBase(member));
  names.push_back(f.InBase("tavik_data_3d.snirf"));
  names.push_back(f.InBase("temp/a.snirf"));
  names.push_back(f.out() + "/a.snirf");
  const std::vector<std::string> targets = PlantLinks(f, names);

  ChildResult r = f.Convert({"-o", f.out(), f.Recording("a.datx", FirstRecording())});
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectUntouched(targets);
  for (const std::string& name : names)
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << name << " is still a link";
  BaseFolder alone;
  alone.StandardLibrary();
  ASSERT_EQ(alone.Convert({alone.Recording("a.datx", FirstRecording())}).status, 0);
  EXPECT_TRUE(ReadBytes(f.InBase("temp/a.snirf")) == ReadBytes(alone.InBase("temp/a.snirf")));
}

TEST(PlantedLinks, MembersThatGoAreRemovedAsLinks) {
  ORDWELL_POSIX_ONLY("symbolic links; Windows lets only administrators make them");
  BaseFolder f;  // no position library: the 3D members of an earlier set go
  const std::vector<std::string> targets =
      PlantLinks(f, {f.InBase("landPos3D.csv"), f.InBase("sPos3D.csv"), f.InBase("dPos3D.csv")});
  ChildResult r = f.Convert({f.Recording("a.datx", FirstRecording())});
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectUntouched(targets);
  for (const char* name : {"landPos3D.csv", "sPos3D.csv", "dPos3D.csv"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.InBase(name)))) << name;
}

}  // namespace
}  // namespace ordwell::testing
