// The one pass over the samples: per-column envelopes, robust ranges, flat and
// clipped traces.
#include "look/envelope.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(Quantile, OfFiniteValuesOnly) {
  EXPECT_EQ(Quantile({3, 1, NAN, 2, 5, 4}, 0.0), 1);
  EXPECT_EQ(Quantile({3, 1, NAN, 2, 5, 4}, 1.0), 5);
  EXPECT_EQ(Quantile({3, 1, NAN, 2, 5, 4}, 0.5), 3);
  EXPECT_EQ(Quantile({NAN}, 0.5), 0);
}

}  // namespace
}  // namespace ordwell::look
