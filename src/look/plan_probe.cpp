#include <algorithm>
#include <cmath>

#include "look/make_plan.h"
#include "look/plan_geometry.h"
#include "look/plan_style.h"
#include "util/number_text.h"

namespace ordwell::look {
namespace {

// Optodes as one view shows them, in millimetres on the view's plane.
struct ViewPoints {
  std::vector<Point2> sources, detectors, landmarks;
  // How far each optode lies from the viewer (empty: all alike); the far ones are
  // drawn first, so that the near side of the head is the one seen.
  std::vector<double> sourceDepth, detectorDepth;
};

template <typename P, typename F>
std::vector<Point2> Projected(const std::vector<P>& points, F project) {
  std::vector<Point2> out;
  for (const P& p : points) out.push_back(project(p));
  return out;
}

bool Finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Optode `index` (from 1) when the file gives it a position.
template <typename F>
std::vector<double> Depths(const std::vector<Point3>& points, F depth) {
  std::vector<double> out;
  for (const Point3& p : points) out.push_back(depth(p));
  return out;
}

template <typename P>
const P* Optode(const std::vector<P>& points, int index) {
  if (index < 1 || static_cast<size_t>(index) > points.size()) return nullptr;
  const P& p = points[static_cast<size_t>(index - 1)];
  return Finite(p) ? &p : nullptr;
}

double Distance(const Point2& a, const Point2& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double Distance(const Point3& a, const Point3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The median source-detector distance of the channels, in mm ("" without any).
template <typename P>
std::string MedianChannelLength(const RecordingSummary& rec, const std::vector<P>& s, const std::vector<P>& d) {
  std::vector<double> lengths;
  for (const ChannelSummary& c : rec.channels)
    if (const P* a = Optode(s, c.source), *b = Optode(d, c.detector); a && b) lengths.push_back(Distance(*a, *b));
  if (lengths.empty()) return "";
  std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() / 2), lengths.end());
  return ", channels " + FormatFixed(lengths[lengths.size() / 2], 1) + " mm (median)";
}

// One view of the optodes; `labelled` names them (the side view, where they crowd,
// leaves the names to the views from above).
void PlanView(const RecordingSummary& rec, const ViewPoints& v, const Box& box, const std::string& view,
              const std::string& heading, Plan& plan, bool labelled = true) {
  plan.Add("panel", view, RectItem{box.x, box.y, box.w, box.h, kPanel});
  plan.Add("heading", view, TextItem{box.x, box.y - 8, heading, 12, kInk, Align::kLeft, true});
  std::vector<Point2> all = v.sources;
  all.insert(all.end(), v.detectors.begin(), v.detectors.end());
  all.insert(all.end(), v.landmarks.begin(), v.landmarks.end());
  const PanelScale at(all, box, kPanelMargin);
  for (size_t i = 0; i < v.landmarks.size(); ++i) {
    if (!Finite(v.landmarks[i])) continue;
    const Point2 p = at(v.landmarks[i]);
    plan.Add("landmark", view + ":L" + std::to_string(i + 1), MarkItem{p.x, p.y, MarkShape::kCross, 7, kLandmark});
  }
  for (const ChannelSummary& c : rec.channels) {
    const Point2* s = Optode(v.sources, c.source);
    const Point2* d = Optode(v.detectors, c.detector);
    if (!s || !d) continue;
    const bool warn = c.flat || c.clipped;
    const Point2 a = at(*s), b = at(*d);
    plan.Add("channel", view + ":" + c.Name(),
             LineItem{a.x, a.y, b.x, b.y, warn ? kWarning : kChannel, warn ? 3.0 : 1.5});
  }
  struct Optode {
    double depth;
    bool source;
    size_t index;
  };
  std::vector<Optode> order;
  for (size_t i = 0; i < v.sources.size(); ++i)
    order.push_back({i < v.sourceDepth.size() ? v.sourceDepth[i] : 0.0, true, i});
  for (size_t i = 0; i < v.detectors.size(); ++i)
    order.push_back({i < v.detectorDepth.size() ? v.detectorDepth[i] : 0.0, false, i});
  std::stable_sort(order.begin(), order.end(), [](const Optode& a, const Optode& b) { return a.depth > b.depth; });
  for (const Optode& o : order) {
    const Point2& position = o.source ? v.sources[o.index] : v.detectors[o.index];
    if (!Finite(position)) continue;
    const Point2 p = at(position);
    const Colour colour = o.source ? kSource : kDetector;
    const std::string name = (o.source ? "S" : "D") + std::to_string(o.index + 1);
    plan.Add("optode", view + ":" + name,
             MarkItem{p.x, p.y, o.source ? MarkShape::kCircle : MarkShape::kSquare, kMarkSize, colour});
    if (labelled) plan.Add("optode-label", view + ":" + name, TextItem{p.x + 6, p.y - 6, name, kLabelSize, colour});
  }
}

Point2 FromAbove(const Point3& p) { return {p.x, p.y}; }
Point2 FromRight(const Point3& p) { return {p.y, p.z}; }  // front to the right, up as up

}  // namespace

void PlanProbe(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan) {
  const ProbeSummary& probe = rec.probe;
  const bool has3D = probe.Has3D();
  auto belowTheViewer = [](const Point3& p) { return -p.z; };  // seen from above
  ViewPoints above{Projected(probe.sources3D, FromAbove), Projected(probe.detectors3D, FromAbove),
                   Projected(probe.landmarks3D, FromAbove), Depths(probe.sources3D, belowTheViewer),
                   Depths(probe.detectors3D, belowTheViewer)};
  if (probe.Has2D()) {
    PlanView(rec, {probe.sources2D, probe.detectors2D, {}, {}, {}}, layout.probe2D, "2D",
             "Probe, 2D layout" + MedianChannelLength(rec, probe.sources2D, probe.detectors2D), plan);
  } else if (has3D) {
    PlanView(rec, {above.sources, above.detectors, {}, above.sourceDepth, above.detectorDepth}, layout.probe2D, "2D",
             "Probe from above (no 2D layout)" + MedianChannelLength(rec, probe.sources3D, probe.detectors3D), plan);
  } else {
    plan.Add("panel", "2D", RectItem{layout.probe2D.x, layout.probe2D.y, layout.probe2D.w, layout.probe2D.h, kPanel});
    plan.Add("heading", "2D",
             TextItem{layout.probe2D.x + layout.probe2D.w / 2, layout.probe2D.y + layout.probe2D.h / 2,
                      "no probe positions", 14, kMuted, Align::kCentre});
  }
  if (!has3D) return;
  const std::string length = MedianChannelLength(rec, probe.sources3D, probe.detectors3D);
  PlanView(rec, above, layout.top3D, "top", "3D from above" + length, plan);
  auto leftOfTheViewer = [](const Point3& p) { return -p.x; };  // seen from the right (+x)
  PlanView(rec,
           {Projected(probe.sources3D, FromRight), Projected(probe.detectors3D, FromRight),
            Projected(probe.landmarks3D, FromRight), Depths(probe.sources3D, leftOfTheViewer),
            Depths(probe.detectors3D, leftOfTheViewer)},
           layout.side3D, "side", "3D from the right (front at right)", plan, false);
}

}  // namespace ordwell::look
