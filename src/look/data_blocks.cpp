#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "look/envelope.h"
#include "look/indexed_names.h"
#include "look/row_plan.h"
#include "look/snirf_parts.h"
#include "snirf_read/snirf_file.h"
#include "util/errors.h"

namespace ordwell::look {
namespace {

using snirf_read::Dataset;
using snirf_read::Group;
using snirf_read::NumbersIfAny;

// Labels of processed data that still belong to one wavelength.
constexpr const char* kPerWavelengthLabels[] = {"dOD",  "dMean",   "dVar",      "dSkew",    "mua",
                                                "musp", "HRF dOD", "HRF dMean", "HRF dVar", "HRF dSkew"};
constexpr int kAmplitude = 1;
constexpr int kProcessed = 99999;
// Traces a picture draws at most (each costs an envelope and a band per time column);
// the rest are left out with a note.
constexpr size_t kMaxTraces = 1024;
constexpr size_t kLeftOut = static_cast<size_t>(-1);

struct Measurement {
  int source = 0, detector = 0, wavelength = 0, dataType = kAmplitude;
  std::string label;
};

struct Block {
  std::string where;  // "/nirs/data1"
  std::optional<Dataset> series;
  size_t rows = 0, columns = 0;
  bool transposed = false;
  std::optional<Dataset> time;  // one time per row; else start and spacing
  std::vector<double> times;    // the times of a time array of another shape, read once
  double start = 0, spacing = 0, secondsPerUnit = 1;
  std::vector<RowSpan> spans;   // the rows read
  std::vector<size_t> traceOf;  // per column; kLeftOut for a trace not drawn
};

[[noreturn]] void Missing(const std::string& where, const std::string& what) {
  throw ConversionError(where + " " + what);
}

int IndexField(const Group& g, const char* name, bool required) {
  std::optional<snirf_read::NumberArray> v = NumbersIfAny(g, name);
  if (!v || v->values.empty()) {
    if (required) Missing(g.path(), std::string("has no ") + name);
    return 0;
  }
  const double x = v->values.front();
  if (!std::isfinite(x) || x < 0 || x > 1e9) Missing(g.path(), std::string("has an impossible ") + name);
  return static_cast<int>(std::lround(x));
}

// The later form of the list: one group of arrays, an element per column.
std::vector<Measurement> ReadMeasurementArrays(const Group& g) {
  auto numbers = [&](const char* name, bool required) {
    std::optional<snirf_read::NumberArray> a = NumbersIfAny(g, name);
    if (!a && required) Missing(g.path(), std::string("has no ") + name);
    return a ? a->values : std::vector<double>();
  };
  const std::vector<double> sources = numbers("sourceIndex", true), detectors = numbers("detectorIndex", true);
  const std::vector<double> wavelengths = numbers("wavelengthIndex", false), types = numbers("dataType", false);
  const std::vector<std::string> labels = snirf_read::TextsIfAny(g, "dataTypeLabel");
  if (detectors.size() != sources.size())
    Missing(g.path(), "has " + std::to_string(sources.size()) + " sourceIndex and " +
                          std::to_string(detectors.size()) + " detectorIndex");
  std::vector<Measurement> list(sources.size());
  for (size_t k = 0; k < list.size(); ++k) {
    auto index = [&](const std::vector<double>& v) {
      return k < v.size() && std::isfinite(v[k]) && v[k] >= 0 && v[k] <= 1e9 ? static_cast<int>(std::lround(v[k])) : 0;
    };
    list[k] = {index(sources), index(detectors), index(wavelengths), types.empty() ? kAmplitude : index(types),
               k < labels.size() ? labels[k] : std::string()};
    if (list[k].wavelength == 0 && list[k].label.empty())
      Missing(g.path(), "gives column " + std::to_string(k + 1) + " neither wavelengthIndex nor dataTypeLabel");
  }
  if (list.empty()) Missing(g.path(), "is empty");
  return list;
}

std::vector<Measurement> ReadMeasurements(const Group& data) {
  std::vector<Measurement> list;
  for (const std::string& name : IndexedNames(hdf5::MemberNames(data.id(), data.path()), "measurementList", false)) {
    if (!snirf_read::HasGroup(data, name)) continue;
    const Group g(data, name);
    Measurement m;
    m.source = IndexField(g, "sourceIndex", true);
    m.detector = IndexField(g, "detectorIndex", true);
    m.wavelength = IndexField(g, "wavelengthIndex", false);
    m.dataType = IndexField(g, "dataType", false);
    m.label = snirf_read::FirstTextIfAny(g, "dataTypeLabel").value_or("");
    if (m.wavelength == 0 && m.label.empty()) Missing(g.path(), "has neither wavelengthIndex nor dataTypeLabel");
    list.push_back(std::move(m));
  }
  if (list.empty() && snirf_read::HasGroup(data, "measurementLists"))
    return ReadMeasurementArrays(Group(data, "measurementLists"));
  if (list.empty()) Missing(data.path(), "has no measurementList1");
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

// Values [first, first + count) of a dataset that holds one value per row: a vector,
// a column or a row.
std::vector<double> VectorPart(const Dataset& d, size_t first, size_t count) {
  const std::vector<hsize_t>& dims = d.dims();
  std::vector<double> values(count);
  if (dims.size() == 1) {
    d.NumbersOfBlock({first}, {count}, values.data());
  } else if (dims.size() == 2 && dims[1] == 1) {
    d.NumbersOfBlock({first, 0}, {count, 1}, values.data());
  } else if (dims.size() == 2 && dims[0] == 1) {
    d.NumbersOfBlock({0, first}, {1, count}, values.data());
  }
  return values;
}

bool IsVector(const std::vector<hsize_t>& dims) {
  return dims.size() == 1 || (dims.size() == 2 && (dims[0] == 1 || dims[1] == 1));
}

// The times of a span of rows, in seconds.
std::vector<double> TimesOf(const Block& b, RowSpan span) {
  std::vector<double> t(span.count);
  if (!b.times.empty())
    std::copy_n(b.times.begin() + static_cast<long>(span.first), span.count, t.begin());
  else if (b.time)
    t = VectorPart(*b.time, span.first, span.count);
  for (size_t i = 0; i < span.count; ++i) {
    const double stored = b.time ? t[i] : b.start + b.spacing * static_cast<double>(span.first + i);
    t[i] = stored * b.secondsPerUnit;
    if (!std::isfinite(t[i])) Missing(b.where + "/time", "has a time that is not a number");
  }
  return t;
}

// The data block's shape and its times, checked before a value is read: a file may
// declare far more times than rows.
Block OpenBlock(const Group& data, size_t measurements, double secondsPerUnit) {
  const std::string& where = data.path();
  if (snirf_read::WhatHolds(data, "dataTimeSeries") != snirf_read::Holds::kNumbers)
    Missing(where, "has no dataTimeSeries");
  if (snirf_read::WhatHolds(data, "time") != snirf_read::Holds::kNumbers) Missing(where, "has no time");
  Block b;
  b.where = where;
  b.secondsPerUnit = secondsPerUnit;
  b.series.emplace(data, "dataTimeSeries");
  const std::vector<hsize_t>& dims = b.series->dims();
  if (dims.size() < 1 || dims.size() > 2) Missing(where + "/dataTimeSeries", "is not a 2-D array");
  b.rows = dims[0], b.columns = dims.size() == 2 ? dims[1] : 1;
  // Some writers store channels x time; the measurement list tells which way round.
  if (dims.size() == 2 && b.columns != measurements && b.rows == measurements) {
    b.transposed = true;
    std::swap(b.rows, b.columns);
  }
  if (b.columns != measurements)
    Missing(where + "/dataTimeSeries", "has " + std::to_string(b.columns) + " columns for " +
                                           std::to_string(measurements) + " measurementList entries");
  Dataset time(data, "time");
  if (time.count() == 2 && b.rows != 2) {
    const std::vector<double> startAndSpacing = time.Numbers();
    b.start = startAndSpacing[0], b.spacing = startAndSpacing[1];
  } else if (time.count() == b.rows && !IsVector(time.dims())) {
    b.times = time.Numbers();
  } else if (time.count() == b.rows) {
    b.time.emplace(std::move(time));
  } else {
    Missing(where + "/time", "has " + std::to_string(time.count()) + " times for " + std::to_string(b.rows) + " rows");
  }
  const size_t chunkRows = b.series->ChunkExtent(b.transposed ? 1 : 0);
  b.spans = RowsToRead(b.rows, b.columns, RowsPerRead(b.columns, chunkRows));
  return b;
}

size_t ColumnOf(double t, double start, double span, size_t columns) {
  if (span <= 0) return 0;
  const double x = (t - start) / span * static_cast<double>(columns);
  if (!(x > 0)) return 0;
  return std::min(columns - 1, static_cast<size_t>(x));
}

size_t RowsIn(const std::vector<RowSpan>& spans) {
  size_t n = 0;
  for (const RowSpan& s : spans) n += s.count;
  return n;
}

// Every span of a block read once: its rows handed on with their time columns.
void ReadSpans(const Block& b, const RecordingSummary& rec, EnvelopeBuilder& envelopes) {
  const double span = rec.end - rec.start;
  std::vector<double> values, turned;
  std::vector<size_t> columnOfRow;
  for (const RowSpan& s : b.spans) {
    const std::vector<double> times = TimesOf(b, s);
    columnOfRow.resize(s.count);
    for (size_t r = 0; r < s.count; ++r) columnOfRow[r] = ColumnOf(times[r], rec.start, span, rec.columns);
    values.resize(s.count * b.columns);
    if (b.series->dims().size() == 1) {
      b.series->NumbersOfBlock({s.first}, {s.count}, values.data());
    } else if (!b.transposed) {
      b.series->NumbersOfBlock({s.first, 0}, {s.count, b.columns}, values.data());
    } else {
      turned.resize(values.size());
      b.series->NumbersOfBlock({0, s.first}, {b.columns, s.count}, turned.data());
      for (size_t c = 0; c < b.columns; ++c)
        for (size_t r = 0; r < s.count; ++r) values[r * b.columns + c] = turned[c * s.count + r];
    }
    envelopes.AddRows(values.data(), s.count, b.columns, columnOfRow.data(), b.traceOf.data());
  }
}

}  // namespace

void ReadDataBlocks(const Group& nirs, double secondsPerUnit, const std::vector<double>& wavelengths,
                    RecordingSummary& rec) {
  std::vector<Block> blocks;
  std::map<std::pair<int, int>, size_t> channelOf;
  std::vector<std::string> kinds;
  std::vector<size_t> kindOfTrace;
  size_t leftOut = 0;
  for (const std::string& name : IndexedNames(hdf5::MemberNames(nirs.id(), nirs.path()), "data", false)) {
    if (!snirf_read::HasGroup(nirs, name)) continue;
    const Group data(nirs, name);
    std::vector<Measurement> list = ReadMeasurements(data);
    Block b = OpenBlock(data, list.size(), secondsPerUnit);
    for (const Measurement& m : list) {
      if (kindOfTrace.size() >= kMaxTraces) {
        b.traceOf.push_back(kLeftOut);
        ++leftOut;
        continue;
      }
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
  if (blocks.empty()) Missing(nirs.path(), "has no data block (data1)");
  if (leftOut > 0) rec.notes.push_back(std::to_string(leftOut) + " traces left out");

  // The time span over the rows read (with times in order, over every row).
  bool anyTime = false;
  const Block* longest = &blocks.front();
  double longestFirst = 0, longestLast = 0;
  for (const Block& b : blocks) {
    double first = 0, last = 0;
    for (size_t i = 0; i < b.spans.size(); ++i) {
      const std::vector<double> times = TimesOf(b, b.spans[i]);
      for (double t : times) {
        rec.start = anyTime ? std::min(rec.start, t) : t;
        rec.end = anyTime ? std::max(rec.end, t) : t;
        anyTime = true;
      }
      if (i == 0) first = times.front();
      if (i + 1 == b.spans.size()) last = times.back();
    }
    if (b.rows > longest->rows || &b == longest) longest = &b, longestFirst = first, longestLast = last;
    const size_t read = RowsIn(b.spans);
    if (read < b.rows)
      rec.notes.push_back(b.where + ": " + std::to_string(read) + " of " + std::to_string(b.rows) + " rows read");
  }
  if (!std::isfinite(rec.end - rec.start)) Missing(nirs.path(), "has times too far apart to draw");
  rec.samples = longest->rows;
  if (longest->rows > 1 && longestLast > longestFirst)
    rec.samplingRate = static_cast<double>(longest->rows - 1) / (longestLast - longestFirst);

  EnvelopeBuilder envelopes(kindOfTrace.size(), rec.columns);
  for (const Block& b : blocks) ReadSpans(b, rec, envelopes);
  // Times packed closer than any device samples give a rate beyond any count of samples.
  const double clipSamples = std::min(std::ceil(rec.samplingRate * kClipMinSeconds), 1e18);
  const auto clipRun = std::max(kClipMinSamples, static_cast<size_t>(clipSamples));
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
