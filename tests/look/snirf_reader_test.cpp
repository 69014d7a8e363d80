// Reading SNIRF files of other writers: groups, blocks, data types, units, layouts,
// and one clear message for a file that cannot be drawn.
#include "look/snirf_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "look/utf8_text.h"
#include "util/errors.h"
#include "snirf_fixtures.h"
#include "support/test_system.h"

namespace ordwell::look {
namespace {

using testing::Fixture;

std::vector<std::string> Names(const RecordingSummary& r) {
  std::vector<std::string> names;
  for (const ChannelSummary& c : r.channels) names.push_back(c.Name());
  return names;
}

TEST(SnirfReader, AnOrdinaryFile) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  const SnirfSummary s = ReadSnirfSummary(Fixture("ordinary.snirf"), 200);
  ASSERT_EQ(s.recordings.size(), 1u);
  const RecordingSummary& r = s.recordings[0];
  EXPECT_EQ(r.group, "nirs");
  EXPECT_EQ(r.subject, "subj-7");
  EXPECT_EQ(r.date, "2023-11-02");
  EXPECT_EQ(r.time, "13:14:15");
  EXPECT_DOUBLE_EQ(r.start, 0);
  EXPECT_DOUBLE_EQ(r.end, 99.9);
  EXPECT_NEAR(r.samplingRate, 10, 1e-9);
  EXPECT_EQ(r.samples, 1000u);
  EXPECT_EQ(Names(r), (std::vector<std::string>{"S1-D1", "S2-D1", "S2-D2", "S1-D2"}));
  EXPECT_EQ(r.kinds, (std::vector<std::string>{"760 nm", "850 nm"}));
  ASSERT_EQ(r.traces.size(), 8u);
  for (const TraceSummary& t : r.traces) {
    EXPECT_EQ(t.low.size(), 200u);
    EXPECT_EQ(t.samples, 1000u);
  }
  EXPECT_EQ(r.traces[1].kind, 1u);
  // S2-D1 flat at one wavelength, S2-D2 clipped, S1-D2 with a spike that stays out of its range.
  EXPECT_EQ(r.channels[0].flat || r.channels[0].clipped, false);
  EXPECT_TRUE(r.channels[1].flat);
  EXPECT_TRUE(r.traces[2].flat);
  EXPECT_TRUE(r.channels[2].clipped);
  EXPECT_FALSE(r.channels[3].flat || r.channels[3].clipped);
  EXPECT_EQ(r.traces[6].maximum, 50.0);
  EXPECT_LT(r.traces[6].rangeHigh, 2.0);
  EXPECT_EQ(r.traces[6].high[140], 50.0);  // sample 700 of 1000 in column 140 of 200
  // Probe in mm as stored, both kinds.
  ASSERT_EQ(r.probe.sources2D.size(), 2u);
  EXPECT_DOUBLE_EQ(r.probe.sources2D[1].x, 60);
  EXPECT_DOUBLE_EQ(r.probe.detectors3D[1].z, 60);
  EXPECT_EQ(r.probe.sourceCount, 2u);
  // Stimulus groups with their names, the extra column ignored.
  ASSERT_EQ(r.stims.size(), 3u);
  EXPECT_EQ(r.stims[0].name, "rest");
  ASSERT_EQ(r.stims[0].spans.size(), 2u);
  EXPECT_DOUBLE_EQ(r.stims[0].spans[1].start, 40);
  EXPECT_DOUBLE_EQ(r.stims[0].spans[1].duration, 5);
  EXPECT_EQ(r.stims[1].name, "tapping");
  EXPECT_DOUBLE_EQ(r.stims[1].spans[0].duration, 10);
  EXPECT_EQ(r.EventCount(), 3u);
  EXPECT_EQ(r.stims[2].name, std::string(5000, 'x'));  // whole: the picture shortens it
  EXPECT_TRUE(r.stims[2].spans.empty());
  EXPECT_TRUE(r.notes.empty());
}

TEST(SnirfReader, SeveralGroupsInCentimetresWithStartAndSpacingAndDataStoredTheOtherWayRound) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  const SnirfSummary s = ReadSnirfSummary(Fixture("groups.snirf"), 100);
  ASSERT_EQ(s.recordings.size(), 2u);
  EXPECT_EQ(s.recordings[0].group, "nirs1");
  EXPECT_EQ(s.recordings[1].group, "nirs2");
  EXPECT_EQ(s.recordings[1].subject, "right");
  EXPECT_EQ(s.recordings[0].stims.at(0).name, "go");
  EXPECT_EQ(s.recordings[1].stims.at(0).name,
            "Stra\xDF"
            "e");  // not UTF-8, as stored: the picture shows a replacement character
  for (const RecordingSummary& r : s.recordings) {
    EXPECT_DOUBLE_EQ(r.start, 2.0);
    EXPECT_NEAR(r.end, 2.0 + 499 * 0.05, 1e-9);
    EXPECT_NEAR(r.samplingRate, 20, 1e-9);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"S1-D1", "S1-D2", "S2-D2"}));
    EXPECT_DOUBLE_EQ(r.probe.sources2D[1].x, 60);  // 6 cm
    EXPECT_DOUBLE_EQ(r.probe.detectors2D[1].y, 30);
    EXPECT_FALSE(r.probe.Has3D());
    EXPECT_EQ(r.kinds, (std::vector<std::string>{"690 nm", "830 nm"}));
    for (const TraceSummary& t : r.traces) {
      EXPECT_EQ(t.samples, 500u);
      EXPECT_GT(t.maximum, 0.5);  // the values of rows, not of a transposed reading
      EXPECT_LT(t.maximum, 1.5);
    }
  }
}

TEST(SnirfReader, HaemoglobinInTwoBlocksWith3DInMetresAndMilliseconds) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  const SnirfSummary s = ReadSnirfSummary(Fixture("hb.snirf"), 100);
  ASSERT_EQ(s.recordings.size(), 1u);
  const RecordingSummary& r = s.recordings[0];
  EXPECT_EQ(r.subject, "hb01");  // fixed-length strings, whole
  EXPECT_EQ(r.date, "unknown");
  EXPECT_EQ(r.kinds, (std::vector<std::string>{"HbO", "HbR"}));
  EXPECT_EQ(Names(r), (std::vector<std::string>{"S1-D1", "S1-D2", "S2-D2"}));
  ASSERT_EQ(r.channels[2].traces.size(), 2u);  // from the second block
  EXPECT_EQ(r.traces[r.channels[2].traces[1]].kind, 1u);
  EXPECT_NEAR(r.end, 39.9, 1e-9);  // 399 x 100 ms
  EXPECT_NEAR(r.samplingRate, 10, 1e-9);
  EXPECT_FALSE(r.probe.Has2D());
  ASSERT_EQ(r.probe.sources3D.size(), 2u);
  EXPECT_NEAR(r.probe.sources3D[1].x, 60, 1e-9);  // 0.06 m
  EXPECT_NEAR(r.probe.detectors3D[1].z, 60, 1e-9);
  EXPECT_TRUE(r.stims.empty());
  EXPECT_EQ(r.notes, (std::vector<std::string>{"1 aux left out"}));
}

TEST(SnirfReader, OnlyWhatAPictureNeeds) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  const RecordingSummary r = ReadSnirfSummary(Fixture("bare.snirf"), 100).recordings.at(0);
  EXPECT_EQ(r.subject, "");
  EXPECT_EQ(Names(r), std::vector<std::string>{"S1-D1"});
  EXPECT_EQ(r.kinds, (std::vector<std::string>{"wavelength 1", "wavelength 2"}));
  EXPECT_EQ(r.probe.sourceCount, 1u);  // from the channels
  EXPECT_EQ(r.notes, (std::vector<std::string>{"no metaDataTags", "no probe positions"}));
}

TEST(SnirfReader, TheMeasurementListAsArraysAndLandmarksWithLabels) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  const RecordingSummary r = ReadSnirfSummary(Fixture("arrays.snirf"), 100).recordings.at(0);
  EXPECT_EQ(Names(r), (std::vector<std::string>{"S1-D1", "S2-D1"}));
  EXPECT_EQ(r.kinds, (std::vector<std::string>{"730 nm", "850 nm"}));
  EXPECT_EQ(r.traces.size(), 4u);
  ASSERT_EQ(r.probe.landmarks3D.size(), 2u);
  EXPECT_DOUBLE_EQ(r.probe.landmarks3D[1].y, -100);
  EXPECT_EQ(r.probe.detectorCount, 1u);
}

TEST(ValidUtf8, BadBytesBecomeReplacementCharacters) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80", "M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"M\xFCller", "M\xEF\xBF\xBDller"},                        // Latin-1
      {"\xC3", "\xEF\xBF\xBD"},                                  // cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {std::string("a\0b\tc", 5),
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
}

TEST(SnirfReader, AFileThatCannotBeDrawnGetsOneMessageNamingItAndWhatIsMissing) {
  ORDWELL_POSIX_ONLY(::ordwell::testing::kPythonFixtures);
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"not_hdf5.snirf", ": is not an HDF5 file, so not a SNIRF file"},
      {"no_nirs.snirf", ": has no /nirs group"},
      {"no_data.snirf", ": /nirs has no data block (data1)"},
      {"no_source_index.snirf", ": /nirs/data1/measurementList2 has no sourceIndex"},
      {"wrong_columns.snirf", ": /nirs/data1/dataTimeSeries has 3 columns for 2 measurementList entries"},
      {"wrong_times.snirf", ": /nirs/data1/time has 7 times for 10 rows"},
      {"missing.snirf", ": cannot be opened: No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string path = Fixture(c.file);
    try {
      ReadSnirfSummary(path, 100);
      ADD_FAILURE() << c.file << " was read";
    } catch (const ToolError& e) {
      EXPECT_EQ(std::string(e.what()), path + c.message);
    }
  }
}

}  // namespace
}  // namespace ordwell::look
