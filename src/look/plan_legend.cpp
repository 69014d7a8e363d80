#include <algorithm>

#include "look/make_plan.h"
#include "look/plan_style.h"
#include "look/utf8_text.h"

namespace ordwell::look {
namespace {

// "S1-D1, S2-D3, S4-D4 and 4 more": the first names of the channels `pick` marks.
template <typename Pick>
std::string Names(const RecordingSummary& rec, Pick pick, size_t& count) {
  constexpr size_t kShown = 3;
  std::string text;
  count = 0;
  for (const ChannelSummary& c : rec.channels) {
    if (!pick(c)) continue;
    if (++count <= kShown) text += (text.empty() ? "" : ", ") + c.Name();
  }
  if (count > kShown) text += " and " + std::to_string(count - kShown) + " more";
  return text;
}

}  // namespace

void PlanLegend(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan) {
  const Box& box = layout.legend;
  constexpr double kLine = 18;
  double y = box.y + 12;
  auto room = [&] { return y <= box.Bottom(); };
  for (size_t k = 0; k < rec.kinds.size() && room(); ++k, y += kLine) {
    const std::string kind = ShownText(rec.kinds[k]);
    plan.Add("legend-kind", kind, LineItem{box.x, y - 4, box.x + 22, y - 4, KindColour(rec.kinds[k], k), 3});
    plan.Add("legend-kind", kind, TextItem{box.x + 30, y, kind, 12, kInk});
  }
  for (size_t g = 0; g < rec.stims.size() && room(); ++g, y += kLine) {
    const StimGroup& s = rec.stims[g];
    const std::string name = ShownText(s.name);
    Colour shade = StimColour(g);
    shade.alpha = std::min(1.0, shade.alpha * 2.5);
    plan.Add("legend-stim", name, RectItem{box.x, y - 11, 22, 13, shade});
    plan.Add("legend-stim", name,
             TextItem{box.x + 30, y, name + " (" + Counted(s.spans.size(), "event") + ")", 12, kInk});
  }
  y += 6;
  auto warning = [&](const char* what, const std::string& names, size_t count) {
    if (count == 0 || !room()) return;
    plan.Add("legend-warning", what,
             TextItem{box.x, y, Counted(count, std::string(what) + " channel"), 12, kWarning, Align::kLeft, true});
    plan.Add("legend-warning", what, TextItem{box.x, y + 15, names, 11, kWarning});
    y += kLine + 15;
  };
  size_t count = 0;
  std::string names = Names(
      rec, [](const ChannelSummary& c) { return c.flat; }, count);
  warning("flat", names, count);
  names = Names(
      rec, [](const ChannelSummary& c) { return c.clipped; }, count);
  warning("clipped", names, count);
  names = Names(
      rec,
      [&](const ChannelSummary& c) {
        return !c.traces.empty() &&
               std::all_of(c.traces.begin(), c.traces.end(), [&](size_t t) { return rec.traces[t].samples == 0; });
      },
      count);
  warning("empty", names, count);
  for (size_t i = 0; i < rec.notes.size() && room(); ++i, y += kLine)
    plan.Add("legend-note", std::to_string(i), TextItem{box.x, y, ShownText(rec.notes[i]), 11, kMuted});
}

}  // namespace ordwell::look
