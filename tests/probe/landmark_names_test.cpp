#include "probe/landmark_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ordwell {
namespace {

const std::vector<long> kLines = {2, 3, 4, 5, 13};

LandmarkNames Named(const std::vector<std::string_view>& names, const std::vector<double>& x) {
  return NameLandmarks(names, x, "/u/origin.csv", kLines);
}

TEST(NameLandmarks, HeadLandmarksGetTheNamesReadersKnowTheRestKeepTheFiles) {
  struct Case {
    std::vector<std::string_view> file;
    std::vector<double> x;
    std::vector<std::string> names;
  } cases[] = {
      // Ears named by side, agreeing with x.
      {{"Nz", "Iz", "AL", "AR", "Cz"}, {0, 0, -79, 79.5, 0.5}, {"Nasion", "Iz", "LPA", "RPA", "Cz"}},
      // Position decides, whatever the order in the file.
      {{"nasion", "Iz", "AR", "AL", "Cz"}, {0, 0, 80, -80, 0}, {"Nasion", "Iz", "RPA", "LPA", "Cz"}},
      // Unnamed landmarks keep their place's name; blanks around a name do not count.
      {{"", " Iz ", "", "", "  "}, {0, 0, -70, 70, 0}, {"L1", "Iz", "LPA", "RPA", "L5"}},
      // Both ears on one side: no left and right to tell, the file's names stay.
      {{"NZ", "Iz", "AR", "AL", "Cz"}, {0, 0, -70, -10, 0}, {"Nasion", "Iz", "AR", "AL", "Cz"}},
      {{"Nz", "Iz", "", "", "Cz"}, {0, 0, 0, 0, 0}, {"Nasion", "Iz", "L3", "L4", "Cz"}},
      // A name given twice would hide a landmark: the later one, or one named like an
      // ear named by side, takes its place's name.
      {{"Nz", "lpa", "P1", "P2", "Nasion"}, {0, 0, -70, 70, 0}, {"Nasion", "L2", "LPA", "RPA", "L5"}},
      {{"Cz", "Iz", "cz", "X", "Cz"}, {0, 0, -70, -1, 0}, {"Cz", "Iz", "L3", "X", "L5"}},
  };
  for (const Case& c : cases) {
    LandmarkNames got = Named(c.file, c.x);
    EXPECT_EQ(got.names, c.names) << c.names[2];
    EXPECT_TRUE(got.warnings.empty()) << got.warnings.front();
  }
}

TEST(NameLandmarks, EarNamesAgainstTheSidesAreNamedWithFileAndLine) {
  LandmarkNames got = Named({"Nz", "Iz", "AR", "AL", "Cz"}, {0, 0, -79, 79.5, 0.5});
  EXPECT_EQ(got.names, (std::vector<std::string>{"Nasion", "Iz", "LPA", "RPA", "Cz"}));
  EXPECT_EQ(got.warnings,
            (std::vector<std::string>{
                "/u/origin.csv:4: the landmark \"AR\" lies on the left (x < 0) in MNI space; it is written as \"LPA\"",
                "/u/origin.csv:5: the landmark \"AL\" lies on the right (x > 0) in MNI space; it is written as \"RPA\""}));
  // One of the pair against its side is enough; names of no side say nothing.
  got = Named({"Nz", "Iz", "RPA", "P1", "Cz"}, {0, 0, -79, 79.5, 0.5});
  EXPECT_EQ(got.names[2], "LPA");
  ASSERT_EQ(got.warnings.size(), 1u);
  EXPECT_NE(got.warnings[0].find("/u/origin.csv:4: the landmark \"RPA\""), std::string::npos);
}

}  // namespace
}  // namespace ordwell
