// acq_time, the tables that gain rows, and the sidecars made from a SNIRF summary.
#include <algorithm>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bids/acq_time.h"
#include "bids/sidecars.h"
#include "bids/tsv_table.h"
#include "util/errors.h"
#include "summary_fixture.h"

namespace ordwell::bids {
namespace {

using nlohmann::json;
using testing::SmallSummary;

TEST(BidsAcqTime, OnlyARealDateAndTimeOfDayMakeAnAcquisitionTime) {
  struct Case {
    const char* date;
    const char* time;
    const char* acq;
  } cases[] = {
      {"2024-03-19", "14:02:55", "2024-03-19T14:02:55"},
      {"2024-02-29", "00:00:00", "2024-02-29T00:00:00"},
      {"2000-02-29", "23:59:59", "2000-02-29T23:59:59"},
      {"2024-03-19", "14:02:55.25", "2024-03-19T14:02:55.25"},
      {"2023-02-29", "10:00:00", "n/a"},  // not a leap year
      {"1900-02-29", "10:00:00", "n/a"},
      {"2024-04-31", "10:00:00", "n/a"},
      {"2024-13-01", "10:00:00", "n/a"},
      {"2024-00-10", "10:00:00", "n/a"},
      {"0000-01-01", "10:00:00", "n/a"},
      {"2024/03/19", "14:02:55", "n/a"},
      {"2024-3-19", "14:02:55", "n/a"},
      {"", "", "n/a"},
      {"2024-03-19", "24:00:00", "n/a"},
      {"2024-03-19", "12:60:00", "n/a"},
      {"2024-03-19", "12:00:60", "n/a"},
      {"2024-03-19", "12:00", "n/a"},
      {"2024-03-19", "12:00:00.", "n/a"},
      {"2024-03-19", "12:00:00Z", "n/a"},
      {"2024-03-19", " 2:00:00", "n/a"},
      {"20x4-03-19", "12:00:00", "n/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(AcquisitionTime(c.date, c.time), c.acq) << c.date << " " << c.time;
}

TEST(BidsTables, ARowIsAddedOnceAndReplacedOnlyWhenAsked) {
  TsvTable t = ParseTsv("participant_id\tage\r\nsub-01\t31\r\n", "p.tsv");
  EXPECT_TRUE(SetRow(t, {{"participant_id", "sub-02"}}, ExistingRow::kKeep));
  EXPECT_FALSE(SetRow(t, {{"participant_id", "sub-01"}}, ExistingRow::kKeep));
  EXPECT_FALSE(SetRow(t, {{"participant_id", "sub-02"}}, ExistingRow::kKeep));
  EXPECT_EQ(RenderTsv(t), "participant_id\tage\nsub-01\t31\nsub-02\tn/a\n");

  TsvTable scans = ParseTsv("filename\tnote\nnirs/a.snirf\tgood\n", "s.tsv");
  SetRow(scans, {{"filename", "nirs/a.snirf"}, {"acq_time", "2024-03-19T14:02:55"}}, ExistingRow::kReplace);
  SetRow(scans, {{"filename", "nirs/b.snirf"}, {"acq_time", "n/a"}}, ExistingRow::kReplace);
  EXPECT_TRUE(SetRow(scans, {{"filename", "nirs/a.snirf"}, {"acq_time", "2024-03-20T10:00:00"}}, ExistingRow::kReplace));
  EXPECT_FALSE(SetRow(scans, {{"filename", "nirs/a.snirf"}, {"acq_time", "2024-03-20T10:00:00"}}, ExistingRow::kReplace));
  EXPECT_EQ(RenderTsv(scans),
            "filename\tnote\tacq_time\nnirs/a.snirf\tgood\t2024-03-20T10:00:00\nnirs/b.snirf\tn/a\tn/a\n");
}

TEST(BidsTables, ARowWiderThanTheHeaderIsAnErrorNamingTheLine) {
  try {
    ParseTsv("participant_id\nsub-01\n\nsub-02\textra\n", "/ds/participants.tsv");
    ADD_FAILURE() << "no error";
  } catch (const ToolError& e) {
    EXPECT_STREQ(e.what(), "/ds/participants.tsv:4: the row has 2 fields, the header 1");
  }
}

TEST(BidsSidecars, ChannelsEventsAndOptodesTellTheSnirfValues) {
  SnirfSummary s = SmallSummary();
  EXPECT_EQ(ChannelsTsv(s),
            "name\ttype\tsource\tdetector\twavelength_nominal\tunits\tshort_channel\n"
            "S1_D2 840\tNIRSCWAMPLITUDE\tS1\tD2\t840\tn/a\tfalse\n"
            "S1_D2 770\tNIRSCWAMPLITUDE\tS1\tD2\t770\tn/a\tfalse\n"
            "S2_D1 840\tNIRSCWAMPLITUDE\tS2\tD1\t840\tn/a\tfalse\n");
  EXPECT_EQ(EventsTsv(s), "onset\tduration\ttrial_type\tvalue\n3.2768\t7.3728\t1\t1\n15.5648\t7.3728\t2\t1\n");
  EXPECT_EQ(OptodesTsv(s),
            "name\ttype\tx\ty\tz\nS1\tsource\t1.5\t-2\t3\nS2\tsource\t4\t5\t6.25\n"
            "D1\tdetector\t-7\t8\t9\nD2\tdetector\t10\t11\t12\n");
  s.events = {{"a\tb\nc", 1, 2, 3}, {"", 4, 5, 6}};
  EXPECT_EQ(EventsTsv(s), "onset\tduration\ttrial_type\tvalue\n1\t2\ta b c\t3\n4\t5\tn/a\t6\n");
  s.events.clear();
  EXPECT_EQ(EventsTsv(s), "onset\tduration\ttrial_type\tvalue\n");
}

TEST(BidsSidecars, ShortChannelsFromTheOptodesDistance) {
  struct Case {
    const char* what;
    bool use3D;
    Point3 source1;  // S1, of the channels S1-D2 (twice) and S2-D1
    std::string unit;
    std::vector<bool> flags;
  } cases[] = {
      {"3D, 9.9 mm apart", true, {10, 11, 12 - 9.9}, "mm", {true, true, false}},
      {"3D, 10 mm apart is a regular channel", true, {10, 11, 2}, "mm", {false, false, false}},
      {"3D in metres: 5 mm", true, {10, 11, 12 - 0.005}, "m", {true, true, false}},
      {"2D only: the layout decides", false, {10, 11 - 5, 0}, "mm", {true, true, false}},
      {"a length unit that is none of m, cm, mm", true, {10, 11, 12}, "in", {}},
  };
  for (const Case& c : cases) {
    SnirfSummary s = SmallSummary();
    s.lengthUnit = c.unit;
    s.sourcePos3D[0] = c.source1;
    s.sourcePos2D = {c.source1, {4, 5, 0}};
    s.detectorPos2D = {{-7, 8, 0}, {10, 11, 0}};
    if (!c.use3D) {
      s.sourcePos3D.clear();
      s.detectorPos3D.clear();
    }
    EXPECT_EQ(ShortChannels(s), c.flags) << c.what;
    json j = json::parse(NirsJson(s, "rest", "3x4"));
    const auto count = std::count(c.flags.begin(), c.flags.end(), true);
    // A count of 0 is left out: one of the validators refuses it.
    if (count > 0) EXPECT_EQ(j["ShortChannelCount"], count) << c.what;
    else EXPECT_FALSE(j.contains("ShortChannelCount")) << c.what;
    const std::string header = ChannelsTsv(s).substr(0, ChannelsTsv(s).find('\n'));
    EXPECT_EQ(header.find("short_channel") != std::string::npos, !c.flags.empty()) << c.what;
  }
}

TEST(BidsSidecars, NirsJsonCountsFromTheSnirfAndOnlyKeysTheRecordingTells) {
  SnirfSummary s = SmallSummary();
  json j = json::parse(NirsJson(s, "rest", "3x4"));
  EXPECT_EQ(j["TaskName"], "rest");
  EXPECT_DOUBLE_EQ(j["SamplingFrequency"].get<double>(), 100 / 8.192);
  EXPECT_DOUBLE_EQ(j["RecordingDuration"].get<double>(), 8.192);
  EXPECT_EQ(j["NIRSChannelCount"], 3);
  EXPECT_EQ(j["NIRSSourceOptodeCount"], 2);
  EXPECT_EQ(j["NIRSDetectorOptodeCount"], 2);
  EXPECT_EQ(j["Manufacturer"], "Tavik");
  EXPECT_EQ(j["CapManufacturersModelName"], "3x4");
  for (const char* invented : {"SoftwareVersions", "DeviceSerialNumber", "PowerLineFrequency", "ShortChannelCount",
                               "DetectorType", "ManufacturersModelName"})
    EXPECT_FALSE(j.contains(invented)) << invented;

  s.sampleCount = 1;
  s.lastTime = s.firstTime;
  j = json::parse(NirsJson(s, "rest", ""));
  EXPECT_EQ(j["SamplingFrequency"], "n/a");
  EXPECT_FALSE(j.contains("CapManufacturersModelName"));
}

TEST(BidsSidecars, CoordsystemSaysWhereThePositionsCameFromAndTheArAlDistance) {
  SnirfSummary s = SmallSummary();
  json standard = json::parse(CoordsystemJson(s, {}));
  EXPECT_EQ(standard["NIRSCoordinateSystem"], "Other");
  EXPECT_EQ(standard["NIRSCoordinateUnits"], "mm");
  const std::string d = standard["NIRSCoordinateSystemDescription"];
  EXPECT_NE(d.find("standard position library"), std::string::npos) << d;
  EXPECT_NE(d.find("AR-AL distance of 152.5 mm"), std::string::npos) << d;
  EXPECT_EQ(d.find("own"), std::string::npos) << d;
  EXPECT_EQ(standard["AnatomicalLandmarkCoordinates"]["L3"], json({-76.0095, -18.0, -46.0}));

  json own = json::parse(CoordsystemJson(s, {true, "subj_mni_origin.csv", "subj_mni_others_3x4.csv"}));
  const std::string o = own["NIRSCoordinateSystemDescription"];
  EXPECT_NE(o.find("subject's own position files (subj_mni_origin.csv, subj_mni_others_3x4.csv)"), std::string::npos)
      << o;
  EXPECT_NE(o.find("measured AR-AL distance of 152.5 mm"), std::string::npos) << o;

  s.landmarkPos3D.clear();
  s.landmarkLabels.clear();
  json bare = json::parse(CoordsystemJson(s, {}));
  EXPECT_NE(bare["NIRSCoordinateSystemDescription"].get<std::string>().find("does not record"), std::string::npos);
  EXPECT_FALSE(bare.contains("AnatomicalLandmarkCoordinates"));

  s.lengthUnit = "inch";
  EXPECT_THROW(CoordsystemJson(s, {}), ToolError);
  s.lengthUnit = "cm";
  EXPECT_EQ(json::parse(CoordsystemJson(s, {}))["NIRSCoordinateUnits"], "cm");
}

TEST(BidsSidecars, ArAlDistanceFromTheEarsUnderTheirNames) {
  struct Case {
    std::vector<std::string> labels;
    double distance;
  } cases[] = {
      {{"L1", "L2", "L3", "L4", "L5"}, 152.5},
      {{"Nasion", "Iz", "LPA", "RPA", "Cz"}, 152.5},
      {{"Nasion", "Iz", "RPA", "LPA", "Cz"}, 152.5},
      {{"Nasion", "Iz", "AR", "AL", "Cz"}, 152.5},  // both ears on one side: the file's names
      {{"Nasion", "Iz", "Cz", "LPA", "RPA"}, 0},    // the third and fourth are no ears
      {{}, 152.5},
  };
  for (const Case& c : cases) {
    SnirfSummary s = SmallSummary();
    s.landmarkLabels = c.labels;
    EXPECT_DOUBLE_EQ(ArAlDistance(s), c.distance) << (c.labels.empty() ? "no labels" : c.labels[2]);
  }
}

TEST(BidsSidecars, ChannelIndicesOutsideTheProbeAreRefused) {
  SnirfSummary s = SmallSummary();
  EXPECT_NO_THROW(CheckConsistent(s));
  for (SnirfChannel bad : {SnirfChannel{3, 1, 1, 1, ""}, SnirfChannel{1, 0, 1, 1, ""}, SnirfChannel{1, 1, 3, 1, ""}}) {
    SnirfSummary t = SmallSummary();
    t.channels.push_back(bad);
    try {
      CheckConsistent(t);
      ADD_FAILURE() << "no error";
    } catch (const ToolError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("/base/temp/P07.snirf: /nirs/data1/measurementList4: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace ordwell::bids
