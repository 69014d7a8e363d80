#include "look/envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordwell::look {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The longest run of samples equal to the extreme so far; a new extreme starts over.
inline void Extend(double value, bool beyond, double& extreme, size_t& run, size_t& longest) {
  if (beyond) {
    extreme = value;
    run = longest = 1;
  } else if (value == extreme) {
    if (++run > longest) longest = run;
  } else {
    run = 0;
  }
}

}  // namespace

// Empty columns start at +inf/-inf, so that min and max need no test for "empty";
// Finish turns what is still empty into NaN.
EnvelopeBuilder::EnvelopeBuilder(size_t traces, size_t columns) : traces_(traces), runs_(traces) {
  for (TraceSummary& t : traces_) {
    t.low.assign(columns, kInfinity);
    t.high.assign(columns, -kInfinity);
  }
  for (Runs& r : runs_) r.max = -kInfinity, r.min = kInfinity;
}

void EnvelopeBuilder::AddRows(const double* values, size_t rows, size_t columns, const size_t* columnOfRow,
                              const size_t* traceOf) {
  // Rows in order of time mostly share their picture column with the rows beside
  // them. Most such runs lie strictly within each trace's extremes so far and hold
  // only numbers: then only the column's minimum and maximum change, and the runs at
  // the extremes end. One quick pass row by row over the run, which the compiler does
  // two values at a time, tells for every trace at once; the rest are taken value by
  // value.
  runLow_.resize(columns);
  runHigh_.resize(columns);
  runOdd_.resize(columns);
  for (size_t first = 0; first < rows;) {
    const size_t column = columnOfRow[first];
    size_t end = first + 1;
    while (end < rows && columnOfRow[end] == column) ++end;
    double* low = runLow_.data();
    double* high = runHigh_.data();
    double* odd = runOdd_.data();  // stays 0 unless a value is NaN or infinite
    std::fill_n(low, columns, kInfinity);
    std::fill_n(high, columns, -kInfinity);
    std::fill_n(odd, columns, 0.0);
    for (size_t i = first; i < end; ++i) {
      const double* row = values + i * columns;
      for (size_t c = 0; c < columns; ++c) {
        const double value = row[c];
        low[c] = std::min(value, low[c]);
        high[c] = std::max(value, high[c]);
        odd[c] += value * 0.0;
      }
    }
    for (size_t c = 0; c < columns; ++c) {
      if (traceOf[c] >= traces_.size()) continue;  // a trace the picture leaves out
      TraceSummary& t = traces_[traceOf[c]];
      Runs& r = runs_[traceOf[c]];
      if (odd[c] == 0 && low[c] > r.min && high[c] < r.max) {
        t.low[column] = std::min(t.low[column], low[c]);
        t.high[column] = std::max(t.high[column], high[c]);
        t.samples += end - first;
        r.atMax = r.atMin = 0;
        continue;
      }
      const double* v = values + first * columns + c;
      for (size_t i = first; i < end; ++i, v += columns) {
        const double value = *v;
        if (!std::isfinite(value)) continue;  // NaN or infinite: no sample to draw
        t.low[column] = std::min(t.low[column], value);
        t.high[column] = std::max(t.high[column], value);
        ++t.samples;
        Extend(value, value > r.max, r.max, r.atMax, r.longestAtMax);
        Extend(value, value < r.min, r.min, r.atMin, r.longestAtMin);
      }
    }
    first = end;
  }
}

double Quantile(std::vector<double> values, double share) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }), values.end());
  if (values.empty()) return 0;
  const auto k = static_cast<size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

std::vector<TraceSummary> EnvelopeBuilder::Finish(size_t clipRun) {
  for (size_t i = 0; i < traces_.size(); ++i) {
    TraceSummary& t = traces_[i];
    const Runs& r = runs_[i];
    for (size_t c = 0; c < t.low.size(); ++c)
      if (t.low[c] > t.high[c]) t.low[c] = t.high[c] = std::numeric_limits<double>::quiet_NaN();
    if (t.samples == 0) continue;
    t.minimum = r.min;
    t.maximum = r.max;
    t.flat = r.min == r.max;
    t.clipped = !t.flat && std::max(r.longestAtMax, r.longestAtMin) >= clipRun;
    t.rangeLow = Quantile(t.low, kRobustTail);
    t.rangeHigh = Quantile(t.high, 1.0 - kRobustTail);
    if (!(t.rangeHigh > t.rangeLow)) {  // a few columns, or nearly flat: the whole range
      t.rangeLow = t.minimum;
      t.rangeHigh = t.maximum;
    }
  }
  return std::move(traces_);
}

}  // namespace ordwell::look
