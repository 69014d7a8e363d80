#include <algorithm>
#include <cmath>
#include <utility>

#include "look/make_plan.h"
#include "look/plan_geometry.h"
#include "look/plan_style.h"
#include "look/utf8_text.h"

namespace ordwell::look {
namespace {

constexpr double kMinLabelSpacing = 10;  // pixels between channel names at the left
constexpr double kMinSeparatedRow = 8;   // lower rows go without a line between them

// Values of one trace into its row: its robust range fills the row but for a margin;
// what lies beyond stays at the row's edge.
struct RowScale {
  double top, bottom, low, high;
  double operator()(double v) const {
    const double pad = (bottom - top) * 0.1;
    if (!(high > low)) return (top + bottom) / 2;
    const double y = bottom - pad - (v - low) / (high - low) * (bottom - top - 2 * pad);
    return std::clamp(y, top, bottom);
  }
};

// Each column's span reaches halfway to its neighbour's, so that a steep stretch is
// one connected stroke; and is at least a pixel high, so that a quiet one shows.
void Connect(BandItem& band) {
  const std::vector<double> tops = band.tops, bottoms = band.bottoms;
  for (size_t i = 1; i < tops.size(); ++i) {
    if (tops[i] > bottoms[i - 1]) {  // below the column before
      const double middle = (tops[i] + bottoms[i - 1]) / 2;
      band.tops[i] = std::min(band.tops[i], middle);
      band.bottoms[i - 1] = std::max(band.bottoms[i - 1], middle);
    } else if (bottoms[i] < tops[i - 1]) {  // above it
      const double middle = (bottoms[i] + tops[i - 1]) / 2;
      band.bottoms[i] = std::max(band.bottoms[i], middle);
      band.tops[i - 1] = std::min(band.tops[i - 1], middle);
    }
  }
  for (size_t i = 0; i < band.xs.size(); ++i) {
    if (band.bottoms[i] - band.tops[i] >= 1) continue;
    const double middle = (band.tops[i] + band.bottoms[i]) / 2;
    band.tops[i] = middle - 0.5, band.bottoms[i] = middle + 0.5;
  }
}

// One trace as bands with a span in every pixel column from its first sample to its
// last. Fewer samples than columns leave columns empty between samples: those take
// the straight line between their neighbours; only a longer run of empty columns is
// a gap in the data, which starts a new band.
void PlanBands(const TraceSummary& t, const RowScale& scale, const Box& box, Colour colour, const std::string& id,
               Plan& plan) {
  const size_t columns = t.low.size();
  const size_t bridged = columns / std::max<size_t>(1, t.samples > 1 ? t.samples - 1 : 1) + 1;
  BandItem band{{}, {}, {}, colour};
  size_t last = 0;  // the column of the band's last sample
  auto finish = [&] {
    if (band.xs.empty()) return;
    Connect(band);
    plan.Add("envelope", id, std::exchange(band, BandItem{{}, {}, {}, colour}));
  };
  for (size_t c = 0; c < columns; ++c) {
    if (std::isnan(t.low[c])) continue;
    const double top = scale(t.high[c]), bottom = scale(t.low[c]);
    if (!band.xs.empty() && c - last - 1 > bridged) finish();
    if (!band.xs.empty()) {
      const double from = (band.tops.back() + band.bottoms.back()) / 2, to = (top + bottom) / 2;
      for (size_t k = last + 1; k < c; ++k) {
        const double y = from + (to - from) * static_cast<double>(k - last) / static_cast<double>(c - last);
        band.xs.push_back(box.x + static_cast<double>(k) + 0.5);
        band.tops.push_back(y);
        band.bottoms.push_back(y);
      }
    }
    band.xs.push_back(box.x + static_cast<double>(c) + 0.5);
    band.tops.push_back(top);
    band.bottoms.push_back(bottom);
    last = c;
  }
  finish();
}

double TimeX(double t, const RecordingSummary& rec, const Box& box) {
  const double span = rec.end - rec.start;
  return span > 0 ? box.x + (t - rec.start) / span * box.w : box.x;
}

void PlanStims(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan) {
  const Box& box = layout.signals;
  struct Label {
    double x;
    size_t group;
  };
  std::vector<Label> labels;
  for (size_t g = 0; g < rec.stims.size(); ++g) {
    const StimGroup& s = rec.stims[g];
    const std::string shown = ShownText(s.name);
    for (const StimSpan& span : s.spans) {
      const double x0 = std::clamp(TimeX(span.start, rec, box), box.x, box.Right());
      const double x1 = std::clamp(TimeX(span.start + span.duration, rec, box), box.x, box.Right());
      plan.Add("stim", shown, RectItem{x0, box.y, std::max(1.0, x1 - x0), box.h, StimColour(g)});
      labels.push_back({x0, g});
    }
  }
  // Names from left to right, each where the one before leaves room.
  std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.x < b.x; });
  double labelEnd = -1e9;
  for (const Label& l : labels) {
    const std::string name = ShownText(rec.stims[l.group].name);
    const double width = 6.5 * static_cast<double>(name.size());
    if (l.x <= labelEnd + 4 || l.x + width > box.Right()) continue;
    Colour ink = StimColour(l.group);
    ink.alpha = 1.0;
    plan.Add("stim-name", name, TextItem{l.x, layout.stimNameBaseline, name, 11, ink});
    labelEnd = l.x + width;
  }
}

// A channel with traces that hold no value to draw (all NaN or infinite) says so in
// its row, where the trace would be: an empty row would look like a drawing fault.
void PlanNoValues(const RecordingSummary& rec, const ChannelSummary& c, const RowScale& row, const Box& box,
                  Plan& plan) {
  std::string kinds;
  size_t empty = 0;
  for (size_t t : c.traces)
    if (rec.traces[t].samples == 0) {
      kinds += (empty++ == 0 ? "" : ", ") + ShownText(rec.kinds[rec.traces[t].kind]);
    }
  if (empty == 0 || row.bottom - row.top < 8) return;  // too low for a text: the legend names it
  const std::string text =
      (empty == c.traces.size() ? std::string() : kinds + ": ") + "all values NaN or infinite";
  const double size = std::clamp((row.bottom - row.top) * 0.85, 8.0, 12.0);
  plan.Add("no-values", c.Name(),
           TextItem{box.x + box.w / 2, (row.top + row.bottom) / 2 + size * 0.35, text, size, kMuted, Align::kCentre});
}

void PlanTimeAxis(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan) {
  const Box& box = layout.signals;
  const std::vector<double> ticks = RoundTicks(rec.start, rec.end, 12);
  const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
  for (double t : ticks) {
    const double x = TimeX(t, rec, box);
    plan.Add("grid", "", LineItem{x, box.y, x, box.Bottom(), kGrid, 1});
    plan.Add("tick", TickText(t, step), LineItem{x, box.Bottom(), x, box.Bottom() + 5, kInk, 1});
    plan.Add("tick-label", TickText(t, step),
             TextItem{x, layout.tickLabelBaseline, TickText(t, step), 11, kInk, Align::kCentre});
  }
  plan.Add("axis", "time", LineItem{box.x, box.Bottom(), box.Right(), box.Bottom(), kInk, 1});
  plan.Add("axis-title", "time",
           TextItem{box.x + box.w / 2, layout.axisTitleBaseline, "time (s)", 12, kInk, Align::kCentre});
}

}  // namespace

void PlanSignals(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan) {
  const Box& box = layout.signals;
  const size_t rows = std::max<size_t>(1, rec.channels.size());
  const double rowHeight = box.h / static_cast<double>(rows);
  for (size_t i = 0; i < rec.channels.size(); ++i) {
    const ChannelSummary& c = rec.channels[i];
    if (c.flat || c.clipped)
      plan.Add("warning-row", c.Name(),
               RectItem{box.x, box.y + static_cast<double>(i) * rowHeight, box.w, rowHeight, kWarningRow});
  }
  PlanTimeAxis(rec, layout, plan);
  if (rowHeight >= kMinSeparatedRow)
    for (size_t i = 1; i < rec.channels.size(); ++i) {
      const double y = box.y + static_cast<double>(i) * rowHeight;
      plan.Add("row-line", "", LineItem{box.x, y, box.Right(), y, kGrid, 1});
    }
  const auto labelEvery = static_cast<size_t>(std::ceil(kMinLabelSpacing / rowHeight));
  const double labelSize = std::clamp(rowHeight * 0.85, 8.0, 12.0);
  for (size_t i = 0; i < rec.channels.size(); ++i) {
    const ChannelSummary& c = rec.channels[i];
    const double top = box.y + static_cast<double>(i) * rowHeight;
    for (size_t t : c.traces) {
      const TraceSummary& trace = rec.traces[t];
      PlanBands(trace, RowScale{top, top + rowHeight, trace.rangeLow, trace.rangeHigh}, box,
                KindColour(rec.kinds[trace.kind], trace.kind), c.Name(), plan);
    }
    PlanNoValues(rec, c, RowScale{top, top + rowHeight, 0, 1}, box, plan);
    const bool warn = c.flat || c.clipped;
    if (i % labelEvery == 0 || warn)
      plan.Add("channel-name", c.Name(),
               TextItem{box.x - 8, top + rowHeight / 2 + labelSize * 0.35, c.Name(), labelSize, warn ? kWarning : kInk,
                        Align::kRight, warn});
  }
  PlanStims(rec, layout, plan);  // over the traces, translucent: dense traces would hide them
}

}  // namespace ordwell::look
