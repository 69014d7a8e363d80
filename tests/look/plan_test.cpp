// The plan's numbers: optodes scaled into their panels, one envelope column per
// pixel, stimulus spans at their times, round time ticks, warnings where they belong.
#include <gtest/gtest.h>

#include <cmath>

#include "look/make_plan.h"
#include "look/plan_geometry.h"
#include "look/plan_style.h"

namespace ordwell::look {
namespace {

const PictureLayout kLayout;

// A trace with the same value range in every column.
TraceSummary Trace(size_t kind, size_t columns, double low, double high) {
  TraceSummary t;
  t.kind = kind;
  t.low.assign(columns, low);
  t.high.assign(columns, high);
  t.rangeLow = low;
  t.rangeHigh = high;
  t.samples = 1001;
  return t;
}

// 100 s at 10 Hz; S1 and S2 at x 0 and 60 mm, D1 between them, D2 30 mm above D1;
// channels S1-D1, S2-D1, S2-D2, each at two wavelengths.
RecordingSummary Recording() {
  RecordingSummary r;
  r.group = "nirs";
  r.subject = "subj-7";
  r.date = "2023-11-02";
  r.time = "13:14:15";
  r.start = 0;
  r.end = 100;
  r.samplingRate = 10;
  r.samples = 1001;
  r.columns = SignalColumns(kLayout);
  r.kinds = {"760 nm", "850 nm"};
  r.probe.sources2D = {{0, 0}, {60, 0}};
  r.probe.detectors2D = {{30, 0}, {30, 30}};
  r.probe.sourceCount = r.probe.detectorCount = 2;
  for (auto [s, d] : {std::pair{1, 1}, {2, 1}, {2, 2}}) {
    ChannelSummary c{s, d, {}, false, false};
    for (size_t k = 0; k < 2; ++k) {
      c.traces.push_back(r.traces.size());
      r.traces.push_back(Trace(k, r.columns, 0.0, 1.0));
    }
    r.channels.push_back(c);
  }
  r.stims = {{"rest", {{10, 5}, {40, 0}}}, {"tapping", {{-5, 10}}}};
  return r;
}

std::vector<const PlanItem*> Find(const Plan& plan, const std::string& role, const std::string& id = "") {
  std::vector<const PlanItem*> found;
  for (const PlanItem& item : plan.items)
    if (item.role == role && (id.empty() || item.id == id)) found.push_back(&item);
  return found;
}

template <typename Shape>
const Shape& One(const Plan& plan, const std::string& role, const std::string& id) {
  std::vector<const PlanItem*> found = Find(plan, role, id);
  EXPECT_EQ(found.size(), 1u) << role << " " << id;
  if (found.empty()) throw std::runtime_error("no " + role + " " + id);
  return std::get<Shape>(found.front()->shape);
}

bool Same(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.alpha == b.alpha; }

TEST(PlanProbe, OptodesAreScaledIntoThePanelWithOneScaleAndYUp) {
  const Plan plan = MakePlan(Recording(), "t.snirf");
  // 60 x 30 mm into 560 x 262 less 26 px margins: 7 px a millimetre (the height
  // decides), centred on the panel's middle (300, 215).
  const Box& box = kLayout.probe2D;
  ASSERT_EQ(box.x + box.w / 2, 300);
  ASSERT_EQ(box.y + box.h / 2, 215);
  const struct {
    const char* id;
    double x, y;
  } expected[] = {{"2D:S1", 90, 320}, {"2D:S2", 510, 320}, {"2D:D1", 300, 320}, {"2D:D2", 300, 110}};
  for (const auto& e : expected) {
    const MarkItem& m = One<MarkItem>(plan, "optode", e.id);
    EXPECT_DOUBLE_EQ(m.x, e.x) << e.id;
    EXPECT_DOUBLE_EQ(m.y, e.y) << e.id;
    EXPECT_GE(m.x, box.x + kPanelMargin - 1e-9);
    EXPECT_LE(m.y, box.Bottom() - kPanelMargin + 1e-9);
  }
  EXPECT_EQ(One<MarkItem>(plan, "optode", "2D:S1").shape, MarkShape::kCircle);
  EXPECT_EQ(One<MarkItem>(plan, "optode", "2D:D1").shape, MarkShape::kSquare);
  EXPECT_EQ(One<TextItem>(plan, "optode-label", "2D:D2").text, "D2");
  // Every channel a line from its source to its detector.
  const LineItem& line = One<LineItem>(plan, "channel", "2D:S2-D2");
  EXPECT_DOUBLE_EQ(line.x1, 510);
  EXPECT_DOUBLE_EQ(line.y1, 320);
  EXPECT_DOUBLE_EQ(line.x2, 300);
  EXPECT_DOUBLE_EQ(line.y2, 110);
  EXPECT_EQ(Find(plan, "channel").size(), 3u);
  EXPECT_TRUE(Find(plan, "panel", "top").empty());  // no 3D, no 3D views
}

TEST(PlanProbe, ThreeDimensionsFromAboveAndFromTheSide) {
  RecordingSummary r = Recording();
  r.probe.sources3D = {{0, 80, 40}, {60, 80, 40}};
  r.probe.detectors3D = {{30, 80, 40}, {30, 60, 70}};
  r.probe.landmarks3D = {{0, 0, 100}};
  const Plan plan = MakePlan(r, "t.snirf");
  const MarkItem& d1Top = One<MarkItem>(plan, "optode", "top:D1");
  const MarkItem& d2Top = One<MarkItem>(plan, "optode", "top:D2");
  EXPECT_LT(d1Top.y, d2Top.y);  // from above, D1 lies further to the front (up)
  EXPECT_DOUBLE_EQ(d1Top.x, d2Top.x);
  const MarkItem& d1Side = One<MarkItem>(plan, "optode", "side:D1");
  const MarkItem& d2Side = One<MarkItem>(plan, "optode", "side:D2");
  EXPECT_GT(d1Side.x, d2Side.x);  // from the right the front is at the right
  EXPECT_GT(d1Side.y, d2Side.y);  // and D2, higher on the head, is up
  for (const char* view : {"top", "side"}) {
    const Box& box = std::string(view) == "top" ? kLayout.top3D : kLayout.side3D;
    for (const PlanItem* item : Find(plan, "optode")) {
      if (item->id.rfind(view, 0) != 0) continue;
      const MarkItem& m = std::get<MarkItem>(item->shape);
      EXPECT_TRUE(m.x >= box.x && m.x <= box.Right() && m.y >= box.y && m.y <= box.Bottom()) << item->id;
    }
  }
  EXPECT_EQ(Find(plan, "landmark").size(), 2u);
  EXPECT_EQ(Find(plan, "optode-label", "top:S1").size(), 1u);
  EXPECT_TRUE(Find(plan, "optode-label", "side:S1").empty());  // crowded there
  // From the right S1 (x 0) and D1 (x 30) fall on one spot: the nearer D1 is drawn last.
  auto position = [&](const std::string& id) {
    for (size_t i = 0; i < plan.items.size(); ++i)
      if (plan.items[i].role == "optode" && plan.items[i].id == id) return i;
    return plan.items.size();
  };
  EXPECT_DOUBLE_EQ(One<MarkItem>(plan, "optode", "side:S1").x, d1Side.x);
  EXPECT_LT(position("side:S1"), position("side:D1"));
  EXPECT_LT(position("side:D1"), position("side:S2"));  // S2 at x 60 is nearer still
  EXPECT_NE(std::get<TextItem>(Find(plan, "heading", "top").front()->shape).text.find("30.0 mm"), std::string::npos);
}

TEST(PlanProbe, WithoutA2DLayoutThe3DPositionsFromAboveTakeItsPlace) {
  RecordingSummary r = Recording();
  r.probe.sources2D.clear();
  r.probe.detectors2D.clear();
  r.probe.sources3D = {{0, 0, 10}, {60, 0, 10}};
  r.probe.detectors3D = {{30, 0, 10}, {30, 30, 50}};
  const Plan plan = MakePlan(r, "t.snirf");
  EXPECT_NE(std::get<TextItem>(Find(plan, "heading", "2D").front()->shape).text.find("no 2D layout"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(One<MarkItem>(plan, "optode", "2D:D2").y, 110);  // as the 2D layout would put it
  r.probe.sources3D.clear();
  r.probe.detectors3D.clear();
  const Plan none = MakePlan(r, "t.snirf");
  EXPECT_EQ(std::get<TextItem>(Find(none, "heading", "2D").front()->shape).text, "no probe positions");
  EXPECT_TRUE(Find(none, "optode").empty());
}

TEST(PlanSignals, OneEnvelopeColumnPerPixelScaledToTheTracesRange) {
  RecordingSummary r = Recording();
  TraceSummary& t = r.traces[0];  // S1-D1, first row
  for (size_t c = 0; c < r.columns; ++c) t.low[c] = t.high[c] = 0.5;
  t.high[700] = 10.0;  // a spike beyond the range
  t.low[701] = 0.0, t.high[701] = 1.0;
  const Plan plan = MakePlan(r, "t.snirf");
  const Box& box = kLayout.signals;
  std::vector<const PlanItem*> bands = Find(plan, "envelope", "S1-D1");
  ASSERT_EQ(bands.size(), 2u);  // two wavelengths
  const BandItem& band = std::get<BandItem>(bands[0]->shape);
  ASSERT_EQ(band.xs.size(), static_cast<size_t>(box.w));
  for (size_t c = 0; c < band.xs.size(); ++c) ASSERT_DOUBLE_EQ(band.xs[c], box.x + static_cast<double>(c) + 0.5);
  const double rowHeight = box.h / 3, pad = rowHeight * 0.1;
  EXPECT_DOUBLE_EQ(band.tops[701], box.y + pad);                 // the range's top
  EXPECT_DOUBLE_EQ(band.bottoms[701], box.y + rowHeight - pad);  // and bottom
  EXPECT_DOUBLE_EQ(band.tops[700], box.y);                       // the spike to the row's edge
  EXPECT_NEAR(band.bottoms[0] - band.tops[0], 1.0, 1e-9);        // a quiet column still a pixel
  EXPECT_NEAR((band.bottoms[0] + band.tops[0]) / 2, box.y + rowHeight / 2, 1e-9);
  EXPECT_EQ(std::get<BandItem>(bands[1]->shape).fill.r, KindColour("850 nm", 1).r);
  // The third row starts two rows down.
  EXPECT_DOUBLE_EQ(std::get<BandItem>(Find(plan, "envelope", "S2-D2")[0]->shape).bottoms[701],
                   box.y + 3 * rowHeight - pad);
}

TEST(PlanSignals, AStepBetweenColumnsIsJoinedHalfway) {
  RecordingSummary r = Recording();
  TraceSummary& t = r.traces[0];
  for (size_t c = 0; c < r.columns; ++c) t.low[c] = t.high[c] = c < 10 ? 0.0 : 1.0;
  const Plan plan = MakePlan(r, "t.snirf");
  const BandItem& band = std::get<BandItem>(Find(plan, "envelope", "S1-D1")[0]->shape);
  const double rowHeight = kLayout.signals.h / 3, pad = rowHeight * 0.1;
  const double low = kLayout.signals.y + rowHeight - pad, high = kLayout.signals.y + pad, middle = (low + high) / 2;
  EXPECT_DOUBLE_EQ(band.tops[9], middle);  // the low column reaches up halfway
  EXPECT_DOUBLE_EQ(band.bottoms[9], low);
  EXPECT_DOUBLE_EQ(band.bottoms[10], middle);  // the high one down halfway
  EXPECT_DOUBLE_EQ(band.tops[10], high);
  EXPECT_DOUBLE_EQ(band.tops[8], low - 0.5);  // the others stay a pixel
}

TEST(PlanProbe, AnOptodeWithoutAPositionIsLeftOut) {
  RecordingSummary r = Recording();
  r.probe.detectors2D[1] = {NAN, 30};
  const Plan plan = MakePlan(r, "t.snirf");
  EXPECT_TRUE(Find(plan, "optode", "2D:D2").empty());
  EXPECT_TRUE(Find(plan, "channel", "2D:S2-D2").empty());
  // The others fill the panel: 60 mm across 508 px.
  EXPECT_DOUBLE_EQ(One<MarkItem>(plan, "optode", "2D:S1").x, 300 - 30 * (508.0 / 60));
  EXPECT_EQ(Find(plan, "channel").size(), 2u);
}

TEST(PlanSignals, AGapInTheDataSplitsTheBandButTheSpacingOfSparseSamplesDoesNot) {
  RecordingSummary r = Recording();
  TraceSummary& gap = r.traces[0];
  for (size_t c = 100; c < 400; ++c) gap.low[c] = gap.high[c] = NAN;
  TraceSummary& sparse = r.traces[1];
  sparse.samples = 100;  // one sample every 14.6 columns
  for (size_t c = 0; c < r.columns; ++c)
    if (c % 15 != 0) sparse.low[c] = sparse.high[c] = NAN;
  const Plan plan = MakePlan(r, "t.snirf");
  std::vector<const PlanItem*> bands = Find(plan, "envelope", "S1-D1");
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(std::get<BandItem>(bands[0]->shape).xs.size(), 100u);
  EXPECT_EQ(std::get<BandItem>(bands[1]->shape).xs.size(), r.columns - 400);
  // Samples in columns 0, 15, ..., 1440, and every column between them.
  EXPECT_EQ(std::get<BandItem>(bands[2]->shape).xs.size(), 1441u);
}

TEST(PlanSignals, StimulusSpansAtTheirTimesAcrossAllRows) {
  const Plan plan = MakePlan(Recording(), "t.snirf");
  const Box& box = kLayout.signals;
  std::vector<const PlanItem*> rest = Find(plan, "stim", "rest");
  ASSERT_EQ(rest.size(), 2u);
  const RectItem& first = std::get<RectItem>(rest[0]->shape);
  EXPECT_DOUBLE_EQ(first.x, box.x + 0.10 * box.w);  // 10 s of 100
  EXPECT_DOUBLE_EQ(first.w, 0.05 * box.w);          // 5 s long
  EXPECT_DOUBLE_EQ(first.y, box.y);
  EXPECT_DOUBLE_EQ(first.h, box.h);
  const RectItem& instant = std::get<RectItem>(rest[1]->shape);
  EXPECT_DOUBLE_EQ(instant.x, box.x + 0.40 * box.w);
  EXPECT_DOUBLE_EQ(instant.w, 1.0);  // no duration: still a line
  const RectItem& early = One<RectItem>(plan, "stim", "tapping");
  EXPECT_DOUBLE_EQ(early.x, box.x);  // began before the recording
  EXPECT_DOUBLE_EQ(early.w, 0.05 * box.w);
  EXPECT_FALSE(Same(first.fill, early.fill));
  EXPECT_EQ(Find(plan, "stim-name", "rest").size(), 2u);
  EXPECT_EQ(Find(plan, "stim-name", "tapping").size(), 1u);
  EXPECT_EQ(Find(plan, "legend-stim", "tapping").size(), 2u);
}

TEST(PlanSignals, RoundTimeTicks) {
  const Plan plan = MakePlan(Recording(), "t.snirf");
  const std::vector<const PlanItem*> labels = Find(plan, "tick-label");
  ASSERT_EQ(labels.size(), 11u);  // 0, 10, ..., 100
  const TextItem& fifty = std::get<TextItem>(labels[5]->shape);
  EXPECT_EQ(fifty.text, "50");
  EXPECT_DOUBLE_EQ(fifty.x, kLayout.signals.x + kLayout.signals.w / 2);
  EXPECT_EQ(fifty.align, Align::kCentre);

  struct Case {
    double from, to;
    int most;
    std::vector<double> ticks;
  } cases[] = {
      {0, 99.9, 12, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {2, 26.95, 12, {5, 10, 15, 20, 25}},
      {0.3, 1.7, 5, {0.5, 1.0, 1.5}},
      {-3, 3, 3, {-2, 0, 2}},
      {1000, 4000, 4, {1000, 2000, 3000, 4000}},
      {5, 5, 10, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = RoundTicks(c.from, c.to, c.most);
    ASSERT_EQ(got.size(), c.ticks.size()) << c.from << ".." << c.to;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.ticks[i], 1e-9) << c.from << ".." << c.to;
  }
  EXPECT_EQ(TickText(2.5, 0.5), "2.5");
  EXPECT_EQ(TickText(10, 10), "10");
  EXPECT_EQ(TickText(0.05, 0.01), "0.05");
  EXPECT_EQ(TickText(-1e-17, 0.2), "0.0");
}

TEST(PlanWarnings, FlatAndClippedChannelsInTheWarningColour) {
  RecordingSummary r = Recording();
  r.channels[1].flat = true;     // S2-D1
  r.channels[2].clipped = true;  // S2-D2
  const Plan plan = MakePlan(r, "t.snirf");
  EXPECT_TRUE(Same(One<LineItem>(plan, "channel", "2D:S1-D1").stroke, kChannel));
  for (const char* id : {"2D:S2-D1", "2D:S2-D2"})
    EXPECT_TRUE(Same(One<LineItem>(plan, "channel", id).stroke, kWarning));
  EXPECT_EQ(Find(plan, "warning-row").size(), 2u);
  EXPECT_DOUBLE_EQ(One<RectItem>(plan, "warning-row", "S2-D2").y, kLayout.signals.y + 2 * kLayout.signals.h / 3);
  EXPECT_TRUE(Same(One<TextItem>(plan, "channel-name", "S2-D1").colour, kWarning));
  EXPECT_TRUE(Same(One<TextItem>(plan, "channel-name", "S1-D1").colour, kInk));
  const std::vector<const PlanItem*> flat = Find(plan, "legend-warning", "flat");
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(std::get<TextItem>(flat[0]->shape).text, "1 flat channel");
  EXPECT_EQ(std::get<TextItem>(flat[1]->shape).text, "S2-D1");
}

TEST(PlanSignals, ChannelNamesThinnedWhenRowsAreLow) {
  RecordingSummary r = Recording();
  r.channels.clear();
  for (int k = 1; k <= 57; ++k) r.channels.push_back(ChannelSummary{k, k, {}, k == 2, false});
  const Plan plan = MakePlan(r, "t.snirf");
  // 556 px for 57 rows: under 10 px a row, so every second name, and the warned one.
  EXPECT_EQ(Find(plan, "channel-name").size(), 30u);
  EXPECT_EQ(Find(plan, "channel-name", "S2-D2").size(), 1u);
  EXPECT_TRUE(Find(plan, "channel-name", "S4-D4").empty());
}

TEST(PlanTexts, TextsOfTheFileAreShownShortAndAsUtf8) {
  RecordingSummary r = Recording();
  r.subject = "M\xFCller";  // Latin-1
  r.stims[0].name = std::string(5000, 'x');
  r.notes = {"unknown TimeUnit \"" + std::string(100, 'h') + "\": times taken as seconds"};
  const Plan plan = MakePlan(r, "t.snirf");
  EXPECT_EQ(One<TextItem>(plan, "title", "facts").text.substr(0, 19), "Subject M\xEF\xBF\xBDller   ");
  const std::string shown = std::string(60, 'x') + "... (5000 characters)";
  const std::vector<const PlanItem*> legend = Find(plan, "legend-stim", shown);
  ASSERT_EQ(legend.size(), 2u);
  EXPECT_EQ(std::get<TextItem>(legend[1]->shape).text, shown + " (2 events)");
  EXPECT_EQ(One<TextItem>(plan, "legend-note", "0").text, "unknown TimeUnit \"" + std::string(42, 'h') + "... (143 characters)");
}

TEST(PlanSignals, AChannelWithoutAFiniteValueSaysSoInItsRow) {
  RecordingSummary r = Recording();
  auto noSamples = [&](size_t t) {  // as the envelope leaves a trace of NaN or infinite values
    r.traces[t].samples = 0;
    r.traces[t].low = r.traces[t].high = std::vector<double>(r.columns, std::nan(""));
  };
  for (size_t t : r.channels[0].traces) noSamples(t);
  noSamples(r.channels[1].traces[1]);  // one wavelength only
  const Plan plan = MakePlan(r, "t.snirf");
  const TextItem& all = One<TextItem>(plan, "no-values", "S1-D1");
  EXPECT_EQ(all.text, "all values NaN or infinite");
  EXPECT_DOUBLE_EQ(all.x, kLayout.signals.x + kLayout.signals.w / 2);
  EXPECT_GT(all.y, kLayout.signals.y);
  EXPECT_LT(all.y, kLayout.signals.y + kLayout.signals.h / 3);
  EXPECT_EQ(One<TextItem>(plan, "no-values", "S2-D1").text, "850 nm: all values NaN or infinite");
  EXPECT_TRUE(Find(plan, "no-values", "S2-D2").empty());
  EXPECT_TRUE(Find(plan, "envelope", "S1-D1").empty());
  const std::vector<const PlanItem*> empty = Find(plan, "legend-warning", "empty");
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(std::get<TextItem>(empty[0]->shape).text, "1 empty channel");
  EXPECT_EQ(std::get<TextItem>(empty[1]->shape).text, "S1-D1");
}

TEST(PlanTitle, TheFactsOfTheRecording) {
  const Plan plan = MakePlan(Recording(), "t.snirf");
  EXPECT_EQ(One<TextItem>(plan, "title", "file").text, "t.snirf");
  EXPECT_EQ(One<TextItem>(plan, "title", "facts").text,
            "Subject subj-7   2023-11-02 13:14:15   100.0 s   10.00 Hz   3 channels (6 traces, 1001 samples)   "
            "2 sources, 2 detectors   3 events");
  EXPECT_EQ(plan.width, 1600);
  EXPECT_EQ(plan.height, 1000);
}

}  // namespace
}  // namespace ordwell::look
