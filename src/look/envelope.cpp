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
  for (size_t c = 0; c < columns; ++c) {
    if (traceOf[c] >= traces_.size()) continue;  // a trace the picture leaves out
    TraceSummary& t = traces_[traceOf[c]];
    Runs r = runs_[traceOf[c]];
    double* low = t.low.data();
    double* high = t.high.data();
    size_t samples = 0;
    const double* v = values + c;
    for (size_t i = 0; i < rows; ++i, v += columns) {
      const double value = *v;
      if (!std::isfinite(value)) continue;  // NaN or infinite: no sample to draw
      const size_t column = columnOfRow[i];
      low[column] = std::min(low[column], value);
      high[column] = std::max(high[column], value);
      ++samples;
      Extend(value, value > r.max, r.max, r.atMax, r.longestAtMax);
      Extend(value, value < r.min, r.min, r.atMin, r.longestAtMin);
    }
    t.samples += samples;
    runs_[traceOf[c]] = r;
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
