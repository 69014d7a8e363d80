// The one pass over the samples: per-column envelopes, robust ranges, flat and
// clipped traces.
#include "look/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ordwell::look {
namespace {

// Feeds `values` of one trace, sample i into column i * columns / values.size().
TraceSummary OneTrace(const std::vector<double>& values, size_t columns, size_t clipRun = 10) {
  EnvelopeBuilder b(1, columns);
  for (size_t i = 0; i < values.size(); ++i) b.Add(0, i * columns / values.size(), values[i]);
  return b.Finish(clipRun).front();
}

TEST(Envelope, EachColumnHoldsTheMinimumAndMaximumOfItsSamples) {
  EnvelopeBuilder b(2, 3);
  for (double v : {5.0, -1.0, 2.0}) b.Add(0, 0, v);
  b.Add(0, 2, 7.0);
  b.Add(0, 2, NAN);  // no sample
  b.Add(1, 1, 3.0);
  const std::vector<TraceSummary> t = b.Finish(10);
  EXPECT_EQ(t[0].low[0], -1.0);
  EXPECT_EQ(t[0].high[0], 5.0);
  EXPECT_TRUE(std::isnan(t[0].low[1]) && std::isnan(t[0].high[1]));  // a column without samples
  EXPECT_EQ(t[0].low[2], 7.0);
  EXPECT_EQ(t[0].high[2], 7.0);
  EXPECT_EQ(t[0].samples, 4u);
  EXPECT_EQ(t[0].minimum, -1.0);
  EXPECT_EQ(t[0].maximum, 7.0);
  EXPECT_EQ(t[1].high[1], 3.0);
  EXPECT_TRUE(std::isnan(t[1].high[0]));
}

TEST(Envelope, ASpikeKeepsItsColumnButNotTheRobustRange) {
  std::vector<double> values(10000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = std::sin(0.01 * static_cast<double>(i));
  values[5000] = 1000.0;
  const TraceSummary t = OneTrace(values, 500);
  EXPECT_EQ(t.high[250], 1000.0);  // the spike's column shows it
  EXPECT_EQ(t.maximum, 1000.0);
  EXPECT_NEAR(t.rangeHigh, 1.0, 0.01);
  EXPECT_NEAR(t.rangeLow, -1.0, 0.01);
  EXPECT_FALSE(t.flat);
  EXPECT_FALSE(t.clipped);
}

TEST(Envelope, FlatAndClippedTraces) {
  struct Case {
    const char* what;
    std::vector<double> values;
    bool flat, clipped;
  };
  std::vector<double> wave(400), clipped, clippedLow, touching, repeatedPeaks;
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = std::round(100 * std::sin(0.05 * static_cast<double>(i)));
  clipped = wave;
  for (size_t i = 100; i < 130; ++i) clipped[i] = 150;  // 30 samples at its own maximum
  clippedLow = wave;
  for (size_t i = 200; i < 212; ++i) clippedLow[i] = -150;  // 12 at its minimum
  touching = wave;
  for (size_t i = 50; i < 59; ++i) touching[i] = 150;  // 9: shorter than the run that counts
  repeatedPeaks = wave;
  for (size_t k = 0; k < 5; ++k)
    for (size_t i = 0; i < 5; ++i) repeatedPeaks[20 + 60 * k + i] = 150;  // at the maximum often, briefly
  const Case cases[] = {
      {"a wave", wave, false, false},
      {"one value throughout", std::vector<double>(400, 0.25), true, false},
      {"a stretch at the maximum", clipped, false, true},
      {"a stretch at the minimum", clippedLow, false, true},
      {"a short stretch", touching, false, false},
      {"brief visits to the maximum", repeatedPeaks, false, false},
  };
  for (const Case& c : cases) {
    const TraceSummary t = OneTrace(c.values, 100, 10);
    EXPECT_EQ(t.flat, c.flat) << c.what;
    EXPECT_EQ(t.clipped, c.clipped) << c.what;
  }
}

TEST(Envelope, AFlatTraceHasItsValueAsRange) {
  const TraceSummary t = OneTrace(std::vector<double>(50, 3.5), 20);
  EXPECT_TRUE(t.flat);
  EXPECT_EQ(t.rangeLow, 3.5);
  EXPECT_EQ(t.rangeHigh, 3.5);
}

// What one trace's samples give, told sample by sample without the builder: a value
// that is not a number is no sample and breaks no stretch at an extreme.
struct Expected {
  std::vector<double> low, high;
  size_t samples = 0;
  double minimum = 0, maximum = 0;
  bool flat = false, clipped = false;
};

Expected Tell(const std::vector<double>& values, const std::vector<size_t>& columnOf, size_t columns, size_t clipRun) {
  Expected e;
  e.low.assign(columns, NAN);
  e.high.assign(columns, NAN);
  std::vector<double> finite;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) continue;
    finite.push_back(values[i]);
    double& low = e.low[columnOf[i]];
    double& high = e.high[columnOf[i]];
    low = std::isnan(low) ? values[i] : std::min(low, values[i]);
    high = std::isnan(high) ? values[i] : std::max(high, values[i]);
  }
  e.samples = finite.size();
  if (finite.empty()) return e;
  e.minimum = *std::min_element(finite.begin(), finite.end());
  e.maximum = *std::max_element(finite.begin(), finite.end());
  e.flat = e.minimum == e.maximum;
  size_t longest = 0, atMax = 0, atMin = 0;
  for (double v : finite) {
    atMax = v == e.maximum ? atMax + 1 : 0;
    atMin = v == e.minimum ? atMin + 1 : 0;
    longest = std::max({longest, atMax, atMin});
  }
  e.clipped = !e.flat && longest >= clipRun;
  return e;
}

// Blocks of rows as the reader hands them on: several traces side by side, runs of
// rows in one picture column, rows out of time order, a column the picture leaves
// out, new extremes amid a run, NaN and infinite values, a stretch at the maximum
// across the end of a block, a trace with no number at all.
TEST(Envelope, BlocksOfRowsGiveWhatEachTraceSamplesGive) {
  const size_t rows = 5000, columns = 4, pictureColumns = 70, clipRun = 10;
  std::vector<size_t> columnOfRow(rows);
  for (size_t r = 0; r < rows; ++r) columnOfRow[r] = r * pictureColumns / rows;
  for (size_t r = 3000; r < 3010; ++r) columnOfRow[r] = (r * 37) % pictureColumns;  // out of order
  std::vector<std::vector<double>> traces(columns, std::vector<double>(rows));
  for (size_t r = 0; r < rows; ++r) {
    const double t = static_cast<double>(r);
    traces[0][r] = std::round(100 * std::sin(0.013 * t) + 20 * std::sin(1.7 * t)) + 0.001 * t;  // rising peaks
    traces[1][r] = r % 97 == 5 ? NAN : r % 389 == 7 ? INFINITY : r % 411 == 8 ? -INFINITY : std::cos(0.002 * t);
    traces[2][r] = std::round(50 * std::sin(0.004 * t));
    traces[3][r] = NAN;
  }
  for (size_t r = 2990; r < 3020; ++r) traces[2][r] = r % 4 == 0 ? NAN : 80;  // across the block at 3000
  traces[1][1234] = 5;                                                         // a new maximum amid a run
  const size_t traceOf[] = {0, 1, 4, 2, 3};  // column 2 left out; its values are those of trace 2
  std::vector<double> values(rows * 5);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < 5; ++c) values[r * 5 + c] = c == 2 ? 1e9 : traces[c < 2 ? c : c - 1][r];

  EnvelopeBuilder b(4, pictureColumns);
  for (size_t first = 0; first < rows; first += 1000)
    b.AddRows(values.data() + first * 5, std::min<size_t>(1000, rows - first), 5, columnOfRow.data() + first, traceOf);
  const std::vector<TraceSummary> got = b.Finish(clipRun);
  for (size_t k = 0; k < columns; ++k) {
    const Expected want = Tell(traces[k], columnOfRow, pictureColumns, clipRun);
    const TraceSummary& t = got[k];
    EXPECT_EQ(t.samples, want.samples) << "trace " << k;
    for (size_t c = 0; c < pictureColumns; ++c) {
      EXPECT_TRUE(t.low[c] == want.low[c] || (std::isnan(t.low[c]) && std::isnan(want.low[c])))
          << "trace " << k << " column " << c << ": " << t.low[c] << " for " << want.low[c];
      EXPECT_TRUE(t.high[c] == want.high[c] || (std::isnan(t.high[c]) && std::isnan(want.high[c])))
          << "trace " << k << " column " << c << ": " << t.high[c] << " for " << want.high[c];
    }
    if (want.samples == 0) continue;
    EXPECT_EQ(t.minimum, want.minimum) << "trace " << k;
    EXPECT_EQ(t.maximum, want.maximum) << "trace " << k;
    EXPECT_EQ(t.flat, want.flat) << "trace " << k;
    EXPECT_EQ(t.clipped, want.clipped) << "trace " << k;
  }
  EXPECT_TRUE(got[2].clipped);  // 23 samples at 80 with NaN between them, over two blocks
  EXPECT_FALSE(got[0].clipped);
  EXPECT_EQ(got[1].maximum, 5);
  EXPECT_EQ(got[3].samples, 0u);
}

TEST(Quantile, OfFiniteValuesOnly) {
  EXPECT_EQ(Quantile({3, 1, NAN, 2, 5, 4}, 0.0), 1);
  EXPECT_EQ(Quantile({3, 1, NAN, 2, 5, 4}, 1.0), 5);
  EXPECT_EQ(Quantile({3, 1, NAN, 2, 5, 4}, 0.5), 3);
  EXPECT_EQ(Quantile({NAN}, 0.5), 0);
}

}  // namespace
}  // namespace ordwell::look
