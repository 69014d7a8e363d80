#include "look/envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ordwell::look {

EnvelopeBuilder::EnvelopeBuilder(size_t traces, size_t columns) : traces_(traces), runs_(traces) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (TraceSummary& t : traces_) {
    t.low.assign(columns, none);
    t.high.assign(columns, none);
  }
}

double Quantile(std::vector<double> values, double share) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }),
               values.end());
  if (values.empty()) return 0;
  const auto k = static_cast<size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

std::vector<TraceSummary> EnvelopeBuilder::Finish(size_t clipRun) {
  for (size_t i = 0; i < traces_.size(); ++i) {
    TraceSummary& t = traces_[i];
    const Runs& r = runs_[i];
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
