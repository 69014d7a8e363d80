#include <cmath>

#include "look/hdf5_file.h"
#include "look/indexed_names.h"
#include "look/snirf_parts.h"

namespace ordwell::look {
namespace {

// A positions array as rows of `width` numbers: stored n x width, or transposed by
// writers that keep columns (width x n).
std::vector<std::vector<double>> PositionRows(hid_t probe, const char* name, size_t width) {
  std::optional<NumberArray> a = ReadNumbers(probe, name);
  std::vector<std::vector<double>> rows;
  if (!a || a->values.empty()) return rows;
  size_t n = 1, columns = a->values.size();
  bool transposed = false;
  if (a->dims.size() == 2) {
    n = a->dims[0], columns = a->dims[1];
    if (columns < width && n >= width) transposed = true, std::swap(n, columns);
  }
  if (columns < width) return rows;
  for (size_t i = 0; i < n; ++i) {
    std::vector<double> row(width);
    for (size_t k = 0; k < width; ++k) row[k] = transposed ? a->values[k * n + i] : a->values[i * columns + k];
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<Point2> Points2(hid_t probe, const char* name, double mm) {
  std::vector<Point2> out;
  for (const auto& r : PositionRows(probe, name, 2)) out.push_back({r[0] * mm, r[1] * mm});
  return out;
}

std::vector<Point3> Points3(hid_t probe, const char* name, double mm) {
  std::vector<Point3> out;
  for (const auto& r : PositionRows(probe, name, 3)) out.push_back({r[0] * mm, r[1] * mm, r[2] * mm});
  return out;
}

}  // namespace

double MillimetresPer(const std::string* unit, std::vector<std::string>& notes) {
  if (!unit) {
    notes.push_back("no LengthUnit: positions taken as mm");
    return 1.0;
  }
  struct Unit {
    const char* name;
    double mm;
  };
  static constexpr Unit kUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"m", 1000.0}, {"um", 0.001}, {"\xC2\xB5m", 0.001}};
  for (const Unit& u : kUnits)
    if (*unit == u.name) return u.mm;
  notes.push_back("unknown LengthUnit \"" + *unit + "\": positions taken as mm");
  return 1.0;
}

void ReadProbe(hid_t nirs, double mm, ProbeSummary& probe, std::vector<double>& wavelengths) {
  H5Object g = OpenObject(nirs, "probe");
  if (std::optional<NumberArray> w = ReadNumbers(g.get(), "wavelengths")) wavelengths = w->values;
  probe.sources2D = Points2(g.get(), "sourcePos2D", mm);
  probe.detectors2D = Points2(g.get(), "detectorPos2D", mm);
  probe.sources3D = Points3(g.get(), "sourcePos3D", mm);
  probe.detectors3D = Points3(g.get(), "detectorPos3D", mm);
  probe.landmarks3D = Points3(g.get(), "landmarkPos3D", mm);
  probe.sourceCount = std::max(probe.sources2D.size(), probe.sources3D.size());
  probe.detectorCount = std::max(probe.detectors2D.size(), probe.detectors3D.size());
}

std::vector<StimGroup> ReadStims(hid_t nirs) {
  std::vector<StimGroup> stims;
  for (const std::string& name : IndexedNames(MemberNames(nirs), "stim", false)) {
    if (!HasGroup(nirs, name)) continue;
    H5Object g = OpenObject(nirs, name);
    StimGroup stim;
    stim.name = ReadString(g.get(), "name").value_or(name);
    for (const auto& row : PositionRows(g.get(), "data", 3))
      if (std::isfinite(row[0]) && std::isfinite(row[1])) stim.spans.push_back({row[0], std::max(0.0, row[1])});
    stims.push_back(std::move(stim));
  }
  return stims;
}

}  // namespace ordwell::look
