#include <algorithm>
#include <cmath>

#include "look/indexed_names.h"
#include "look/snirf_parts.h"
#include "snirf_read/units.h"

namespace ordwell::look {
namespace {

using snirf_read::Group;

// Values of one positions or stimulus array a picture reads: far more optodes or
// events than it can show are a file to refuse, not to hold in memory.
constexpr size_t kMaxPositionValues = size_t{3} << 16;
constexpr size_t kMaxStimValues = size_t{1} << 20;

// A positions array as rows of `width` numbers: stored n x width, or transposed by
// writers that keep columns (width x n).
std::vector<std::vector<double>> PositionRows(const Group& g, const char* name, size_t width,
                                              size_t limit = kMaxPositionValues) {
  std::optional<snirf_read::NumberArray> a = snirf_read::NumbersIfAny(g, name, limit);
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

std::vector<Point2> Points2(const Group& probe, const char* name, double mm) {
  std::vector<Point2> out;
  for (const auto& r : PositionRows(probe, name, 2)) out.push_back({r[0] * mm, r[1] * mm});
  return out;
}

std::vector<Point3> Points3(const Group& probe, const char* name, double mm) {
  std::vector<Point3> out;
  for (const auto& r : PositionRows(probe, name, 3)) out.push_back({r[0] * mm, r[1] * mm, r[2] * mm});
  return out;
}

}  // namespace

double MillimetresOrNote(const std::string* unit, std::vector<std::string>& notes) {
  if (!unit) {
    notes.push_back("no LengthUnit: positions taken as mm");
    return 1.0;
  }
  if (std::optional<double> mm = snirf_read::MillimetresPer(*unit)) return *mm;
  notes.push_back("unknown LengthUnit \"" + *unit + "\": positions taken as mm");
  return 1.0;
}

void ReadProbe(const Group& nirs, double mm, ProbeSummary& probe, std::vector<double>& wavelengths) {
  const Group g(nirs, "probe");
  if (std::optional<snirf_read::NumberArray> w = snirf_read::NumbersIfAny(g, "wavelengths")) wavelengths = w->values;
  probe.sources2D = Points2(g, "sourcePos2D", mm);
  probe.detectors2D = Points2(g, "detectorPos2D", mm);
  probe.sources3D = Points3(g, "sourcePos3D", mm);
  probe.detectors3D = Points3(g, "detectorPos3D", mm);
  probe.landmarks3D = Points3(g, "landmarkPos3D", mm);
  probe.sourceCount = std::max(probe.sources2D.size(), probe.sources3D.size());
  probe.detectorCount = std::max(probe.detectors2D.size(), probe.detectors3D.size());
}

std::vector<StimGroup> ReadStims(const Group& nirs, std::vector<std::string>& notes) {
  std::vector<StimGroup> stims;
  size_t events = 0, leftOut = 0;
  for (const std::string& name : IndexedNames(hdf5::MemberNames(nirs.id(), nirs.path()), "stim", false)) {
    if (!snirf_read::HasGroup(nirs, name)) continue;
    const Group g(nirs, name);
    StimGroup stim;
    stim.name = snirf_read::FirstTextIfAny(g, "name").value_or(name);
    for (const auto& row : PositionRows(g, "data", 3, kMaxStimValues)) {
      if (!std::isfinite(row[0]) || !std::isfinite(row[1])) continue;
      if (events++ >= kMaxEvents) {
        ++leftOut;
        continue;
      }
      stim.spans.push_back({row[0], std::max(0.0, row[1])});
    }
    stims.push_back(std::move(stim));
  }
  if (leftOut > 0) notes.push_back(std::to_string(leftOut) + " events left out");
  return stims;
}

}  // namespace ordwell::look
