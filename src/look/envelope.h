#pragma once
// One pass over the samples of every trace: the minimum and maximum in each time
// column of the picture, and the longest stretch at the trace's own extremes.
#include <cstddef>
#include <vector>

#include "look/recording_summary.h"

namespace ordwell::look {

// How long a stretch at a trace's own minimum or maximum must be to count as
// clipping: at least this many samples and at least this many seconds.
inline constexpr size_t kClipMinSamples = 10;
inline constexpr double kClipMinSeconds = 1.0;
// The robust range leaves out this share of the columns at either end, so that a
// spike does not squash the rest of its trace.
inline constexpr double kRobustTail = 0.02;

class EnvelopeBuilder {
 public:
  EnvelopeBuilder(size_t traces, size_t columns);

  void Add(size_t trace, size_t column, double value) {
    if (value != value) return;  // NaN: no sample
    TraceSummary& t = traces_[trace];
    double& lo = t.low[column];
    double& hi = t.high[column];
    if (!(lo <= value)) lo = value;  // also replaces the NaN of an empty column
    if (!(hi >= value)) hi = value;
    Runs& r = runs_[trace];
    ++t.samples;
    Extend(value, value > r.max, r.max, r.atMax, r.longestAtMax);
    Extend(value, value < r.min, r.min, r.atMin, r.longestAtMin);
  }

  // The finished traces: ranges, flat and clipped. A stretch of `clipRun` samples at
  // an extreme counts as clipping.
  std::vector<TraceSummary> Finish(size_t clipRun);

 private:
  struct Runs {
    double max = 0, min = 0;
    size_t atMax = 0, longestAtMax = 0, atMin = 0, longestAtMin = 0;
  };
  static void Extend(double value, bool beyond, double& extreme, size_t& run, size_t& longest) {
    if (beyond || longest == 0) {
      extreme = value;
      run = longest = 1;
    } else if (value == extreme) {
      if (++run > longest) longest = run;
    } else {
      run = 0;
    }
  }
  std::vector<TraceSummary> traces_;
  std::vector<Runs> runs_;
};

// The `share` quantile of the finite values (0 for none).
double Quantile(std::vector<double> values, double share);

}  // namespace ordwell::look
