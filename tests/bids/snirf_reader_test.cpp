// The strict reading of SNIRF files for BIDS: a good file read whole, each broken field
// refused with a message naming the file and the field. The SNIRF files the converter
// writes are read in check_bids_datasets.py.
#include <gtest/gtest.h>

#include "bids/snirf_summary.h"
#include "util/errors.h"
#include "support/temp_dir.h"
#include "support/test_system.h"

namespace ordwell::bids {
namespace {

// The fixtures of make_strict_snirf_fixtures.py, made once per test program.
std::string Fixture(const std::string& name) {
  return ordwell::testing::FixtureFolder("tests/bids/make_strict_snirf_fixtures.py") + "/" + name;
}

std::string Refusal(const std::string& path) {
  try {
    ReadSnirfSummary(path);
  } catch (const ToolError& e) {
    return e.what();
  }
  return "read";
}

TEST(BidsSnirfReader, ANonHdf5OrMissingFileIsAnErrorNamingIt) {
  ordwell::testing::TempDir dir;
  const std::string text = dir / "notes.snirf";
  ordwell::testing::WriteBytes(text, "not HDF5 at all\n");
  for (const std::string& path : {text, dir / "missing.snirf"}) {
    try {
      ReadSnirfSummary(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const ToolError& e) {
      EXPECT_EQ(std::string(e.what()), path + ": cannot be opened as an HDF5 file");
    }
  }
}

TEST(BidsSnirfReader, AFifoIsRefusedAtOnce) {
  ORDWELL_POSIX_ONLY("Windows has no FIFOs in its folders");
  ordwell::testing::TempDir dir;
  const std::string fifo = dir / "pipe.snirf";
  ASSERT_TRUE(ordwell::testing::MakeFifo(fifo));
  EXPECT_EQ(Refusal(fifo), fifo + ": is not a regular file");  // at once: no writer is waited for
}

TEST(BidsSnirfReader, AGoodFileInSecondsAndInMilliseconds) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  for (const char* name : {"good.snirf", "milliseconds.snirf"}) {
    const SnirfSummary s = ReadSnirfSummary(Fixture(name));
    const double seconds = std::string(name) == "good.snirf" ? 1.0 : 1e-3;
    EXPECT_EQ(s.sampleCount, 10u);
    EXPECT_DOUBLE_EQ(s.lastTime, 900 * seconds);
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_DOUBLE_EQ(s.events[0].onset, 200 * seconds) << name;  // stimulus times in the file's unit too
    EXPECT_DOUBLE_EQ(s.events[0].duration, 300 * seconds);
    ASSERT_EQ(s.channels.size(), 2u);
    EXPECT_EQ(s.channels[1].source, 2);
    EXPECT_EQ(s.sourceCount, 2u);
    EXPECT_EQ(s.landmarkLabels, (std::vector<std::string>{"Nz", "Iz"}));
    EXPECT_EQ(s.subjectId, "P07");
  }
}

TEST(BidsSnirfReader, EachBrokenFieldIsRefusedWithTheFieldsPath) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"hours", "/nirs/metaDataTags/TimeUnit \"h\" is none of s, ms, us, \xC2\xB5s or min"},
      {"one_kind_3d", "/nirs/probe has 3D positions for only one kind of optode"},
      {"landmark_count", "/nirs/probe/landmarkLabels names 2 landmarks, landmarkPos3D holds 1"},
      {"half_index", "/nirs/data1/measurementList2/sourceIndex is not one integer"},
      {"nan_index", "/nirs/data1/measurementList1/detectorIndex is not one integer"},
      {"huge_index", "/nirs/data1/measurementList1/wavelengthIndex is not one integer"},
      {"two_indices", "/nirs/data1/measurementList1/dataType is not one integer"},
      {"text_index", "/nirs/data1/measurementList1/sourceIndex cannot be read as numbers"},
      {"times", "/nirs/data1/time has 7 values for 10 samples"},
      {"rows_3d", "/nirs/probe/sourcePos3D has 3 rows, /nirs/probe/sourcePos2D 2"},
      {"beyond_probe", "/nirs/data1/measurementList1: source 3 is not one of the probe's 2"},
      {"external_probe", "/nirs/probe is a link to another file, which is not read"},
      {"no_subject", "/nirs/metaDataTags/SubjectID is missing"},
  };
  for (const auto& c : cases) {
    const std::string path = Fixture(std::string(c.file) + ".snirf");
    EXPECT_EQ(Refusal(path), path + ": " + c.message) << c.file;
  }
}

}  // namespace
}  // namespace ordwell::bids
