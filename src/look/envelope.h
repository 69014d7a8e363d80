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

  void Add(size_t trace, size_t column, double value) { AddRows(&value, 1, 1, &column, &trace); }

  // A block of `rows` rows of `columns` values each (row by row), the time column of
  // each row and the trace of each column (one beyond the traces: left out). NaN and
  // infinite values are no samples.
  void AddRows(const double* values, size_t rows, size_t columns, const size_t* columnOfRow, const size_t* traceOf);

  // The finished traces: ranges, flat and clipped. A stretch of `clipRun` samples at
  // an extreme counts as clipping.
  std::vector<TraceSummary> Finish(size_t clipRun);

 private:
  struct Runs {
    double max = 0, min = 0;
    size_t atMax = 0, longestAtMax = 0, atMin = 0, longestAtMin = 0;
  };
  std::vector<TraceSummary> traces_;
  std::vector<Runs> runs_;
  std::vector<double> runLow_, runHigh_, runOdd_;  // per column of a block, over one run of rows
};

// The `share` quantile of the finite values (0 for none).
double Quantile(std::vector<double> values, double share);

}  // namespace ordwell::look
