#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "look/envelope.h"
#include "look/hdf5_file.h"
#include "look/indexed_names.h"
#include "look/snirf_parts.h"
#include "util/errors.h"

namespace ordwell::look {
namespace {

// Labels of processed data that still belong to one wavelength.
constexpr const char* kPerWavelengthLabels[] = {"dOD",  "dMean",   "dVar",      "dSkew",    "mua",
                                                "musp", "HRF dOD", "HRF dMean", "HRF dVar", "HRF dSkew"};
constexpr int kAmplitude = 1;
constexpr int kProcessed = 99999;

struct Measurement {
  int source = 0, detector = 0, wavelength = 0, dataType = kAmplitude;
  std::string label;
};

struct Block {
  std::string where;  // "/nirs/data1"
  H5Object series;
  size_t rows = 0, columns = 0;
  bool transposed = false;
  std::vector<double> times;    // seconds, one per row
  std::vector<size_t> traceOf;  // per column
};

[[noreturn]] void Missing(const std::string& where, const std::string& what) {
  throw ConversionError(where + " " + what);
}

int IndexField(hid_t g, const std::string& where, const char* name, bool required) {
  std::optional<double> v = ReadNumber(g, name);
  if (!v) {
    if (required) Missing(where, std::string("has no ") + name);
    return 0;
  }
  if (!std::isfinite(*v) || *v < 0 || *v > 1e9) Missing(where, std::string("has an impossible ") + name);
  return static_cast<int>(std::lround(*v));
}

// The later form of the list: one group of arrays, an element per column.
std::vector<Measurement> ReadMeasurementArrays(hid_t data, const std::string& where) {
  H5Object g = OpenObject(data, "measurementLists");
  auto numbers = [&](const char* name, bool required) {
    std::optional<NumberArray> a = ReadNumbers(g.get(), name);
    if (!a && required) Missing(where, std::string("has no ") + name);
    return a ? a->values : std::vector<double>();
  };
  const std::vector<double> sources = numbers("sourceIndex", true), detectors = numbers("detectorIndex", true);
  const std::vector<double> wavelengths = numbers("wavelengthIndex", false), types = numbers("dataType", false);
  const std::vector<std::string> labels = ReadStrings(g.get(), "dataTypeLabel");
  if (detectors.size() != sources.size())
    Missing(where, "has " + std::to_string(sources.size()) + " sourceIndex and " + std::to_string(detectors.size()) +
                       " detectorIndex");
  std::vector<Measurement> list(sources.size());
  for (size_t k = 0; k < list.size(); ++k) {
    auto index = [&](const std::vector<double>& v) {
      return k < v.size() && std::isfinite(v[k]) && v[k] >= 0 && v[k] <= 1e9 ? static_cast<int>(std::lround(v[k])) : 0;
    };
    list[k] = {index(sources), index(detectors), index(wavelengths), types.empty() ? kAmplitude : index(types),
               k < labels.size() ? labels[k] : std::string()};
    if (list[k].wavelength == 0 && list[k].label.empty())
      Missing(where, "gives column " + std::to_string(k + 1) + " neither wavelengthIndex nor dataTypeLabel");
  }
  if (list.empty()) Missing(where, "is empty");
  return list;
}

std::vector<Measurement> ReadMeasurements(hid_t data, const std::string& where) {
  std::vector<Measurement> list;
  for (const std::string& name : IndexedNames(MemberNames(data), "measurementList", false)) {
    if (!HasGroup(data, name)) continue;
    H5Object g = OpenObject(data, name);
    const std::string at = where + "/" + name;
    Measurement m;
    m.source = IndexField(g.get(), at, "sourceIndex", true);
    m.detector = IndexField(g.get(), at, "detectorIndex", true);
    m.wavelength = IndexField(g.get(), at, "wavelengthIndex", false);
    m.dataType = IndexField(g.get(), at, "dataType", false);
    m.label = ReadString(g.get(), "dataTypeLabel").value_or("");
    if (m.wavelength == 0 && m.label.empty()) Missing(at, "has neither wavelengthIndex nor dataTypeLabel");
    list.push_back(std::move(m));
  }
  if (list.empty() && HasGroup(data, "measurementLists"))
    return ReadMeasurementArrays(data, where + "/measurementLists");
  if (list.empty()) Missing(where, "has no measurementList1");
  return list;
}

std::string KindOf(const Measurement& m, const std::vector<double>& wavelengths) {
  const bool perWavelength =
      m.label.empty() || std::find(std::begin(kPerWavelengthLabels), std::end(kPerWavelengthLabels), m.label) !=
                             std::end(kPerWavelengthLabels);
  if (!perWavelength || m.wavelength == 0) return m.label;
  std::string kind = m.wavelength >= 1 && static_cast<size_t>(m.wavelength) <= wavelengths.size()
                         ? std::to_string(std::lround(wavelengths[static_cast<size_t>(m.wavelength - 1)])) + " nm"
                         : "wavelength " + std::to_string(m.wavelength);
  if (!m.label.empty() && m.label != "dOD") kind += " " + m.label;
  if (m.dataType != kAmplitude && m.dataType != kProcessed && m.dataType != 0)
    kind += " (type " + std::to_string(m.dataType) + ")";
  return kind;
}

// The time of every row: stored per row, or as start and spacing.
std::vector<double> RowTimes(const NumberArray& time, size_t rows, double secondsPerUnit, const std::string& where) {
  std::vector<double> t(rows);
  if (time.values.size() == rows) {
    for (size_t i = 0; i < rows; ++i) t[i] = time.values[i] * secondsPerUnit;
  } else if (time.values.size() == 2) {
    for (size_t i = 0; i < rows; ++i)
      t[i] = (time.values[0] + time.values[1] * static_cast<double>(i)) * secondsPerUnit;
  } else {
    Missing(where, "has " + std::to_string(time.values.size()) + " times for " + std::to_string(rows) + " rows");
  }
  for (double v : t)
    if (!std::isfinite(v)) Missing(where, "has a time that is not a number");
  return t;
}

Block OpenBlock(hid_t data, const std::string& where, size_t measurements, double secondsPerUnit) {
  if (!HasDataset(data, "dataTimeSeries")) Missing(where, "has no dataTimeSeries");
  std::optional<NumberArray> time = ReadNumbers(data, "time");
  if (!time) Missing(where, "has no time");
  Block b;
  b.where = where;
  b.series = OpenLargeDataset(data, "dataTimeSeries");
  brenlow::SpaceHandle space(H5Dget_space(b.series.get()), "dataTimeSeries");
  const int rank = H5Sget_simple_extent_ndims(space.get());
  hsize_t dims[2] = {0, 1};
  if (rank < 1 || rank > 2 || H5Sget_simple_extent_dims(space.get(), dims, nullptr) < 0)
    Missing(where + "/dataTimeSeries", "is not a 2-D array");
  b.rows = dims[0], b.columns = dims[1];
  // Some writers store channels x time; the measurement list tells which way round.
  if (rank == 2 && b.columns != measurements && b.rows == measurements) {
    b.transposed = true;
    std::swap(b.rows, b.columns);
  }
  if (b.columns != measurements)
    Missing(where + "/dataTimeSeries", "has " + std::to_string(b.columns) + " columns for " +
                                           std::to_string(measurements) + " measurementList entries");
  b.times = RowTimes(*time, b.rows, secondsPerUnit, where + "/time");
  return b;
}

size_t ColumnOf(double t, double start, double span, size_t columns) {
  if (span <= 0) return 0;
  const double x = (t - start) / span * static_cast<double>(columns);
  if (!(x > 0)) return 0;
  return std::min(columns - 1, static_cast<size_t>(x));
}

}  // namespace

void ReadDataBlocks(hid_t nirs, const std::string& where, double secondsPerUnit, const std::vector<double>& wavelengths,
                    RecordingSummary& rec) {
  std::vector<Block> blocks;
  std::map<std::pair<int, int>, size_t> channelOf;
  std::vector<std::string> kinds;
  std::vector<size_t> kindOfTrace;
  for (const std::string& name : IndexedNames(MemberNames(nirs), "data", false)) {
    if (!HasGroup(nirs, name)) continue;
    H5Object data = OpenObject(nirs, name);
    const std::string at = where + "/" + name;
    std::vector<Measurement> list = ReadMeasurements(data.get(), at);
    Block b = OpenBlock(data.get(), at, list.size(), secondsPerUnit);
    for (const Measurement& m : list) {
      auto [it, added] = channelOf.try_emplace({m.source, m.detector}, rec.channels.size());
      if (added) rec.channels.push_back(ChannelSummary{m.source, m.detector, {}, false, false});
      const std::string kind = KindOf(m, wavelengths);
      auto k = std::find(kinds.begin(), kinds.end(), kind);
      if (k == kinds.end()) k = kinds.insert(kinds.end(), kind);
      rec.channels[it->second].traces.push_back(kindOfTrace.size());
      b.traceOf.push_back(kindOfTrace.size());
      kindOfTrace.push_back(static_cast<size_t>(k - kinds.begin()));
      rec.probe.sourceCount = std::max(rec.probe.sourceCount, static_cast<size_t>(std::max(0, m.source)));
      rec.probe.detectorCount = std::max(rec.probe.detectorCount, static_cast<size_t>(std::max(0, m.detector)));
    }
    blocks.push_back(std::move(b));
  }
  if (blocks.empty()) Missing(where, "has no data block (data1)");

  rec.start = blocks.front().times.empty() ? 0 : blocks.front().times.front();
  rec.end = rec.start;
  const Block* longest = &blocks.front();
  for (const Block& b : blocks) {
    for (double t : b.times) rec.start = std::min(rec.start, t), rec.end = std::max(rec.end, t);
    if (b.rows > longest->rows) longest = &b;
  }
  rec.samples = longest->rows;
  if (longest->rows > 1 && longest->times.back() > longest->times.front())
    rec.samplingRate = static_cast<double>(longest->rows - 1) / (longest->times.back() - longest->times.front());

  EnvelopeBuilder envelopes(kindOfTrace.size(), rec.columns);
  const double span = rec.end - rec.start;
  for (const Block& b : blocks) {
    std::vector<size_t> columnOfRow(b.rows);
    for (size_t r = 0; r < b.rows; ++r) columnOfRow[r] = ColumnOf(b.times[r], rec.start, span, rec.columns);
    ReadRowBlocks(b.series.get(), b.rows, b.columns, b.transposed,
                  [&](size_t first, size_t count, const double* values) {
                    envelopes.AddRows(values, count, b.columns, columnOfRow.data() + first, b.traceOf.data());
                  });
  }
  const auto clipRun = std::max(kClipMinSamples, static_cast<size_t>(std::ceil(rec.samplingRate * kClipMinSeconds)));
  rec.traces = envelopes.Finish(clipRun);
  for (size_t i = 0; i < rec.traces.size(); ++i) rec.traces[i].kind = kindOfTrace[i];
  rec.kinds = std::move(kinds);
  for (ChannelSummary& c : rec.channels)
    for (size_t t : c.traces) {
      c.flat = c.flat || rec.traces[t].flat;
      c.clipped = c.clipped || rec.traces[t].clipped;
    }
}

}  // namespace ordwell::look
