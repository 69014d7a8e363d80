// Reading the parts of a SNIRF file that a BIDS recording states: strict, every part
// it needs present and of the form it needs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "bids/snirf_summary.h"
#include "snirf_read/snirf_file.h"
#include "snirf_read/units.h"
#include "util/errors.h"

namespace ordwell::bids {
namespace {

using snirf_read::Dataset;
using snirf_read::Group;

class StrictReader {
 public:
  explicit StrictReader(const snirf_read::SnirfFile& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& message) const { throw ToolError(Located(file_.path(), message)); }

  // The group at an absolute path, which must be there.
  Group GroupAt(const std::string& path) const {
    std::optional<Group> g = snirf_read::FindGroup(file_.root(), path);
    if (!g) Fail(path + " is missing");
    return std::move(*g);
  }

  bool Exists(const Group& g, const std::string& name) const {
    return snirf_read::WhatHolds(g, name) != snirf_read::Holds::kNothing;
  }

  Dataset Open(const Group& g, const std::string& name) const {
    if (!Exists(g, name)) Fail(hdf5::ChildPath(g.path(), name) + " is missing");
    Dataset d(g, name);
    if (d.dims().size() > 2) Fail(d.path() + " has " + std::to_string(d.dims().size()) + " dimensions");
    return d;
  }

  Dataset OpenNumbers(const Group& g, const std::string& name) const {
    Dataset d = Open(g, name);
    if (!d.IsNumeric()) Fail(d.path() + " cannot be read as numbers");
    return d;
  }

  void CheckVector(const Dataset& d) const {
    const std::vector<hsize_t>& dims = d.dims();
    if (dims.size() > 1 && dims[1] != 1 && dims[0] != 1) Fail(d.path() + " is not a vector");
  }

  std::vector<double> Vector(const Group& g, const std::string& name) const {
    Dataset d = OpenNumbers(g, name);
    CheckVector(d);
    return d.Numbers();
  }

  // An n x 3 (or n x 2) matrix as rows; a vector is one row.
  std::vector<std::vector<double>> Rows(const Group& g, const std::string& name) const {
    Dataset d = OpenNumbers(g, name);
    std::vector<hsize_t> dims = d.dims();
    const std::vector<double> values = d.Numbers();
    if (values.empty()) return {};  // no rows, however many a 0-column array declares
    if (dims.empty()) dims = {1, 1};
    if (dims.size() == 1) dims = {1, dims[0]};
    std::vector<std::vector<double>> rows(dims[0]);
    for (size_t r = 0; r < dims[0]; ++r)
      rows[r].assign(values.begin() + static_cast<long>(r * dims[1]), values.begin() + static_cast<long>((r + 1) * dims[1]));
    return rows;
  }

  int Integer(const Group& g, const std::string& name) const {
    const std::vector<double> v = Vector(g, name);
    if (v.size() != 1 || !std::isfinite(v[0]) || v[0] != std::floor(v[0]) ||
        std::fabs(v[0]) > std::numeric_limits<int>::max())
      Fail(hdf5::ChildPath(g.path(), name) + " is not one integer");
    return static_cast<int>(v[0]);
  }

  std::vector<std::string> Strings(const Group& g, const std::string& name) const {
    Dataset d = Open(g, name);
    if (!d.IsText()) Fail(d.path() + " is not text");
    return d.Texts();
  }

  std::string Text(const Group& g, const std::string& name) const {
    std::vector<std::string> texts = Strings(g, name);
    if (texts.size() != 1) Fail(hdf5::ChildPath(g.path(), name) + " is not one text");
    return texts[0];
  }

  std::string TextOr(const Group& g, const std::string& name, const std::string& fallback) const {
    return Exists(g, name) ? Text(g, name) : fallback;
  }

 private:
  const snirf_read::SnirfFile& file_;
};

std::vector<Point3> Points(const StrictReader& f, const Group& probe, const std::string& name) {
  std::vector<Point3> points;
  if (!f.Exists(probe, name)) return points;
  for (const std::vector<double>& row : f.Rows(probe, name)) {
    if (row.size() != 3) f.Fail(hdf5::ChildPath(probe.path(), name) + " does not hold three coordinates a row");
    points.push_back({row[0], row[1], row[2]});
  }
  return points;
}

std::vector<Point3> Points2D(const StrictReader& f, const Group& probe, const std::string& name) {
  std::vector<Point3> points;
  if (!f.Exists(probe, name)) return points;
  for (const std::vector<double>& row : f.Rows(probe, name)) {
    // Only the optodes' distances are taken from it: a layout without x and y gives none.
    if (row.size() < 2) return {};
    points.push_back({row[0], row[1], 0.0});
  }
  return points;
}

// The optode count from the 2D layout, or the 3D positions when there is no layout.
size_t OptodeCount(const StrictReader& f, const Group& probe, const std::string& kind,
                   const std::vector<Point3>& positions3D) {
  const std::string name2D = kind + "Pos2D";
  if (!f.Exists(probe, name2D)) return positions3D.size();
  const size_t count = f.Rows(probe, name2D).size();
  if (!positions3D.empty() && positions3D.size() != count)
    f.Fail(probe.path() + "/" + kind + "Pos3D has " + std::to_string(positions3D.size()) + " rows, " + probe.path() +
           "/" + name2D + " " + std::to_string(count));
  return count;
}

double SecondsPerTimeUnit(const StrictReader& f, const Group& meta) {
  const std::string unit = f.TextOr(meta, "TimeUnit", "s");
  const std::optional<double> seconds = snirf_read::SecondsPer(unit);
  if (!seconds) f.Fail(meta.path() + "/TimeUnit \"" + unit + "\" is none of " + snirf_read::KnownTimeUnits());
  return *seconds;
}

// The first and last sample times: only those two are read, after the count of times
// is checked against the rows.
void ReadTime(const StrictReader& f, const Group& data, double toSeconds, SnirfSummary& s) {
  const Dataset time = f.OpenNumbers(data, "time");
  f.CheckVector(time);
  const Dataset series = f.Open(data, "dataTimeSeries");
  const size_t rows = series.dims().empty() ? 0 : series.dims()[0];
  auto at = [&](size_t i) {
    double value = 0;
    if (time.dims().empty()) return time.Numbers().front();
    std::vector<hsize_t> start(time.dims().size(), 0), extent(time.dims().size(), 1);
    start[time.dims().size() == 2 && time.dims()[0] == 1 ? 1 : 0] = i;
    time.NumbersOfBlock(start, extent, &value);
    return value;
  };
  s.sampleCount = rows;
  if (rows == 0) return;
  if (time.count() == rows) {
    s.firstTime = at(0) * toSeconds;
    s.lastTime = at(rows - 1) * toSeconds;
  } else if (time.count() == 2) {  // start and spacing
    s.firstTime = at(0) * toSeconds;
    s.lastTime = (at(0) + at(1) * static_cast<double>(rows - 1)) * toSeconds;
  } else {
    f.Fail(time.path() + " has " + std::to_string(time.count()) + " values for " + std::to_string(rows) + " samples");
  }
}

void ReadChannels(const StrictReader& f, const Group& data, SnirfSummary& s) {
  for (int k = 1;; ++k) {
    const std::string name = "measurementList" + std::to_string(k);
    if (!f.Exists(data, name)) break;
    const Group g = f.GroupAt(hdf5::ChildPath(data.path(), name));
    SnirfChannel c;
    c.source = f.Integer(g, "sourceIndex");
    c.detector = f.Integer(g, "detectorIndex");
    c.wavelengthIndex = f.Integer(g, "wavelengthIndex");
    c.dataType = f.Integer(g, "dataType");
    c.dataUnit = f.TextOr(g, "dataUnit", "");
    s.channels.push_back(c);
  }
}

// Onsets and durations in seconds, whatever TimeUnit the file uses.
void ReadEvents(const StrictReader& f, const Group& nirs, double toSeconds, SnirfSummary& s) {
  for (int k = 1;; ++k) {
    const std::string name = "stim" + std::to_string(k);
    if (!f.Exists(nirs, name)) break;
    const Group g = f.GroupAt(hdf5::ChildPath(nirs.path(), name));
    const std::string stimName = f.Text(g, "name");
    if (!f.Exists(g, "data")) continue;
    for (const std::vector<double>& row : f.Rows(g, "data")) {
      if (row.empty()) continue;  // an empty stim group is stored as a 1 x 0 or 0 x 3 array
      if (row.size() < 3) f.Fail(g.path() + "/data has " + std::to_string(row.size()) + " columns, not 3");
      s.events.push_back({stimName, row[0] * toSeconds, row[1] * toSeconds, row[2]});
    }
  }
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const SnirfEvent& a, const SnirfEvent& b) { return a.onset < b.onset; });
}

SnirfSummary Read(const snirf_read::SnirfFile& file) {
  const StrictReader f(file);
  SnirfSummary s;
  s.path = file.path();
  const Group nirs = f.GroupAt("/nirs");
  const Group meta = f.GroupAt("/nirs/metaDataTags");
  const Group data = f.GroupAt("/nirs/data1");
  const Group probe = f.GroupAt("/nirs/probe");
  const double toSeconds = SecondsPerTimeUnit(f, meta);
  ReadTime(f, data, toSeconds, s);
  ReadChannels(f, data, s);
  s.wavelengths = f.Vector(probe, "wavelengths");
  s.sourcePos3D = Points(f, probe, "sourcePos3D");
  s.detectorPos3D = Points(f, probe, "detectorPos3D");
  if (s.sourcePos3D.empty() != s.detectorPos3D.empty()) f.Fail("/nirs/probe has 3D positions for only one kind of optode");
  s.sourcePos2D = Points2D(f, probe, "sourcePos2D");
  s.detectorPos2D = Points2D(f, probe, "detectorPos2D");
  s.sourceCount = OptodeCount(f, probe, "source", s.sourcePos3D);
  s.detectorCount = OptodeCount(f, probe, "detector", s.detectorPos3D);
  s.landmarkPos3D = Points(f, probe, "landmarkPos3D");
  if (f.Exists(probe, "landmarkLabels")) s.landmarkLabels = f.Strings(probe, "landmarkLabels");
  if (!s.landmarkLabels.empty() && s.landmarkLabels.size() != s.landmarkPos3D.size())
    f.Fail("/nirs/probe/landmarkLabels names " + std::to_string(s.landmarkLabels.size()) +
           " landmarks, landmarkPos3D holds " + std::to_string(s.landmarkPos3D.size()));
  ReadEvents(f, nirs, toSeconds, s);
  s.subjectId = f.Text(meta, "SubjectID");
  s.measurementDate = f.Text(meta, "MeasurementDate");
  s.measurementTime = f.Text(meta, "MeasurementTime");
  s.lengthUnit = f.Text(meta, "LengthUnit");
  CheckConsistent(s);
  return s;
}

}  // namespace

SnirfSummary ReadSnirfSummary(const std::string& path) {
  std::optional<snirf_read::SnirfFile> file;
  try {
    file.emplace(path);
  } catch (const hdf5::OpenError& e) {
    if (e.failure == hdf5::OpenFailure::kNotRegular) throw ToolError(Located(path, e.what()));
    throw ToolError(Located(path, "cannot be opened as an HDF5 file"));
  }
  try {
    return Read(*file);
  } catch (const hdf5::ReadError& e) {  // names the object, not the file
    throw ToolError(Located(path, e.what()));
  }
}

void CheckConsistent(const SnirfSummary& s) {
  for (size_t i = 0; i < s.channels.size(); ++i) {
    const SnirfChannel& c = s.channels[i];
    auto fail = [&](const std::string& what) {
      throw ToolError(Located(s.path, "/nirs/data1/measurementList" + std::to_string(i + 1) + ": " + what));
    };
    if (c.source < 1 || static_cast<size_t>(c.source) > s.sourceCount)
      fail("source " + std::to_string(c.source) + " is not one of the probe's " + std::to_string(s.sourceCount));
    if (c.detector < 1 || static_cast<size_t>(c.detector) > s.detectorCount)
      fail("detector " + std::to_string(c.detector) + " is not one of the probe's " + std::to_string(s.detectorCount));
    if (c.wavelengthIndex < 1 || static_cast<size_t>(c.wavelengthIndex) > s.wavelengths.size())
      fail("wavelength " + std::to_string(c.wavelengthIndex) + " is not one of the probe's " +
           std::to_string(s.wavelengths.size()));
  }
}

}  // namespace ordwell::bids
