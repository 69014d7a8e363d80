// Reading the parts of a SNIRF file that a BIDS recording states, with the HDF5 C library.
#include <hdf5.h>

#include <algorithm>
#include <cmath>

#include "bids/snirf_summary.h"
#include "converter/hdf5_handles.h"
#include "util/errors.h"

namespace ordwell::bids {
namespace {

class SnirfFile {
 public:
  explicit SnirfFile(const std::string& path) : path_(path) {
    const hid_t id = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    if (id < 0) Fail("cannot be opened as an HDF5 file");
    file_ = brenlow::FileHandle(id, path);
  }

  [[noreturn]] void Fail(const std::string& message) const { throw PlatformError(Located(path_, message)); }

  bool Exists(const std::string& name) const {
    // Each parent must exist before H5Lexists may be asked about the child.
    for (size_t slash = name.find('/', 1); ; slash = name.find('/', slash + 1)) {
      std::string part = name.substr(0, slash);
      if (H5Lexists(file_.get(), part.c_str(), H5P_DEFAULT) <= 0) return false;
      if (slash == std::string::npos) return true;
    }
  }

  // The dimensions of a dataset of at most two.
  std::vector<hsize_t> Dims(hid_t set, const std::string& name) const {
    brenlow::SpaceHandle space(H5Dget_space(set), name);
    int rank = H5Sget_simple_extent_ndims(space.get());
    if (rank < 0 || rank > 2) Fail(name + " has " + std::to_string(rank) + " dimensions");
    std::vector<hsize_t> dims(static_cast<size_t>(rank), 0);
    H5Sget_simple_extent_dims(space.get(), dims.data(), nullptr);
    return dims;
  }

  std::vector<hsize_t> Dims(const std::string& name) const {
    brenlow::DatasetHandle set(Open(name), name);
    return Dims(set.get(), name);
  }

  // The values of a numeric dataset and its dimensions.
  std::vector<double> Doubles(const std::string& name, std::vector<hsize_t>& dims) const {
    brenlow::DatasetHandle set(Open(name), name);
    dims = Dims(set.get(), name);
    hsize_t count = 1;
    for (hsize_t d : dims) count *= d;
    std::vector<double> values(count);
    if (count > 0 && H5Dread(set.get(), H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) < 0)
      Fail(name + " cannot be read as numbers");
    return values;
  }

  std::vector<double> Vector(const std::string& name) const {
    std::vector<hsize_t> dims;
    std::vector<double> values = Doubles(name, dims);
    if (dims.size() > 1 && dims[1] != 1 && dims[0] != 1) Fail(name + " is not a vector");
    return values;
  }

  // An n x 3 (or n x 2) matrix as rows.
  std::vector<std::vector<double>> Rows(const std::string& name) const {
    std::vector<hsize_t> dims;
    std::vector<double> values = Doubles(name, dims);
    if (dims.size() == 1) dims = {1, dims[0]};  // one row stored as a vector
    std::vector<std::vector<double>> rows(dims[0]);
    for (size_t r = 0; r < dims[0]; ++r)
      rows[r].assign(values.begin() + static_cast<long>(r * dims[1]), values.begin() + static_cast<long>((r + 1) * dims[1]));
    return rows;
  }

  int Integer(const std::string& name) const {
    std::vector<double> v = Vector(name);
    if (v.size() != 1 || v[0] != std::floor(v[0])) Fail(name + " is not one integer");
    return static_cast<int>(v[0]);
  }

  std::vector<std::string> Strings(const std::string& name) const {
    brenlow::DatasetHandle set(Open(name), name);
    brenlow::TypeHandle type(H5Dget_type(set.get()), name);
    if (H5Tget_class(type.get()) != H5T_STRING) Fail(name + " is not text");
    brenlow::SpaceHandle space(H5Dget_space(set.get()), name);
    hssize_t count = H5Sget_simple_extent_npoints(space.get());
    std::vector<std::string> texts;
    if (count <= 0) return texts;
    if (H5Tis_variable_str(type.get()) > 0) {
      brenlow::TypeHandle memType(H5Tcopy(H5T_C_S1), name);
      H5Tset_size(memType.get(), H5T_VARIABLE);
      H5Tset_cset(memType.get(), H5Tget_cset(type.get()));
      std::vector<char*> pointers(static_cast<size_t>(count), nullptr);
      if (H5Dread(set.get(), memType.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, pointers.data()) < 0)
        Fail(name + " cannot be read as text");
      for (char* p : pointers) texts.emplace_back(p ? p : "");
      H5Dvlen_reclaim(memType.get(), space.get(), H5P_DEFAULT, pointers.data());
    } else {
      size_t size = H5Tget_size(type.get());
      std::vector<char> bytes(size * static_cast<size_t>(count));
      if (H5Dread(set.get(), type.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, bytes.data()) < 0)
        Fail(name + " cannot be read as text");
      for (hssize_t i = 0; i < count; ++i) {
        std::string text(bytes.data() + static_cast<size_t>(i) * size, size);
        text.resize(std::min(text.find('\0'), text.size()));
        texts.push_back(text);
      }
    }
    return texts;
  }

  std::string Text(const std::string& name) const {
    std::vector<std::string> texts = Strings(name);
    if (texts.size() != 1) Fail(name + " is not one text");
    return texts[0];
  }

  std::string TextOr(const std::string& name, const std::string& fallback) const {
    return Exists(name) ? Text(name) : fallback;
  }

 private:
  hid_t Open(const std::string& name) const {
    if (!Exists(name)) Fail(name + " is missing");
    hid_t set = H5Dopen2(file_.get(), name.c_str(), H5P_DEFAULT);
    if (set < 0) Fail(name + " cannot be opened");
    return set;
  }

  std::string path_;
  brenlow::FileHandle file_;
};

std::vector<Point3> Points(const SnirfFile& f, const std::string& name) {
  std::vector<Point3> points;
  if (!f.Exists(name)) return points;
  for (const std::vector<double>& row : f.Rows(name)) {
    if (row.size() != 3) f.Fail(name + " does not hold three coordinates a row");
    points.push_back({row[0], row[1], row[2]});
  }
  return points;
}

// The optode count from the 2D layout, or the 3D positions when there is no layout.
size_t OptodeCount(const SnirfFile& f, const std::string& kind, const std::vector<Point3>& positions3D) {
  const std::string name2D = "/nirs/probe/" + kind + "Pos2D";
  if (!f.Exists(name2D)) return positions3D.size();
  size_t count = f.Rows(name2D).size();
  if (!positions3D.empty() && positions3D.size() != count)
    f.Fail("/nirs/probe/" + kind + "Pos3D has " + std::to_string(positions3D.size()) + " rows, " + name2D + " " +
           std::to_string(count));
  return count;
}

void ReadTime(const SnirfFile& f, SnirfSummary& s) {
  std::vector<double> time = f.Vector("/nirs/data1/time");
  const std::vector<hsize_t> dims = f.Dims("/nirs/data1/dataTimeSeries");
  const size_t rows = dims.empty() ? 0 : dims[0];
  const std::string unit = f.TextOr("/nirs/metaDataTags/TimeUnit", "s");
  double toSeconds = unit == "s" ? 1.0 : unit == "ms" ? 1e-3 : 0.0;
  if (toSeconds == 0.0) f.Fail("/nirs/metaDataTags/TimeUnit \"" + unit + "\" is neither s nor ms");
  s.sampleCount = rows;
  if (time.size() == rows && rows > 0) {
    s.firstTime = time.front() * toSeconds;
    s.lastTime = time.back() * toSeconds;
  } else if (time.size() == 2 && rows > 0) {  // start and spacing
    s.firstTime = time[0] * toSeconds;
    s.lastTime = (time[0] + time[1] * static_cast<double>(rows - 1)) * toSeconds;
  } else if (rows > 0) {
    f.Fail("/nirs/data1/time has " + std::to_string(time.size()) + " values for " + std::to_string(rows) + " samples");
  }
}

void ReadChannels(const SnirfFile& f, SnirfSummary& s) {
  for (int k = 1; ; ++k) {
    const std::string group = "/nirs/data1/measurementList" + std::to_string(k);
    if (!f.Exists(group)) break;
    SnirfChannel c;
    c.source = f.Integer(group + "/sourceIndex");
    c.detector = f.Integer(group + "/detectorIndex");
    c.wavelengthIndex = f.Integer(group + "/wavelengthIndex");
    c.dataType = f.Integer(group + "/dataType");
    c.dataUnit = f.TextOr(group + "/dataUnit", "");
    s.channels.push_back(c);
  }
}

void ReadEvents(const SnirfFile& f, SnirfSummary& s) {
  for (int k = 1; ; ++k) {
    const std::string group = "/nirs/stim" + std::to_string(k);
    if (!f.Exists(group)) break;
    const std::string name = f.Text(group + "/name");
    if (!f.Exists(group + "/data")) continue;
    for (const std::vector<double>& row : f.Rows(group + "/data")) {
      if (row.empty()) continue;  // an empty stim group is stored as a 1 x 0 or 0 x 3 array
      if (row.size() < 3) f.Fail(group + "/data has " + std::to_string(row.size()) + " columns, not 3");
      s.events.push_back({name, row[0], row[1], row[2]});
    }
  }
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const SnirfEvent& a, const SnirfEvent& b) { return a.onset < b.onset; });
}

}  // namespace

SnirfSummary ReadSnirfSummary(const std::string& path) {
  // The library's own error stack would go to stderr; our messages say what failed.
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  SnirfFile f(path);
  SnirfSummary s;
  s.path = path;
  ReadTime(f, s);
  ReadChannels(f, s);
  s.wavelengths = f.Vector("/nirs/probe/wavelengths");
  s.sourcePos3D = Points(f, "/nirs/probe/sourcePos3D");
  s.detectorPos3D = Points(f, "/nirs/probe/detectorPos3D");
  if (s.sourcePos3D.empty() != s.detectorPos3D.empty()) f.Fail("/nirs/probe has 3D positions for only one kind of optode");
  s.sourceCount = OptodeCount(f, "source", s.sourcePos3D);
  s.detectorCount = OptodeCount(f, "detector", s.detectorPos3D);
  s.landmarkPos3D = Points(f, "/nirs/probe/landmarkPos3D");
  if (f.Exists("/nirs/probe/landmarkLabels")) s.landmarkLabels = f.Strings("/nirs/probe/landmarkLabels");
  if (!s.landmarkLabels.empty() && s.landmarkLabels.size() != s.landmarkPos3D.size())
    f.Fail("/nirs/probe/landmarkLabels names " + std::to_string(s.landmarkLabels.size()) + " landmarks, landmarkPos3D holds " +
           std::to_string(s.landmarkPos3D.size()));
  ReadEvents(f, s);
  s.subjectId = f.Text("/nirs/metaDataTags/SubjectID");
  s.measurementDate = f.Text("/nirs/metaDataTags/MeasurementDate");
  s.measurementTime = f.Text("/nirs/metaDataTags/MeasurementTime");
  s.lengthUnit = f.Text("/nirs/metaDataTags/LengthUnit");
  CheckConsistent(s);
  return s;
}

void CheckConsistent(const SnirfSummary& s) {
  for (size_t i = 0; i < s.channels.size(); ++i) {
    const SnirfChannel& c = s.channels[i];
    auto fail = [&](const std::string& what) {
      throw PlatformError(Located(s.path, "/nirs/data1/measurementList" + std::to_string(i + 1) + ": " + what));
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
