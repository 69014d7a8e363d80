#include "look/make_plan.h"

#include "look/plan_style.h"
#include "look/utf8_text.h"
#include "util/number_text.h"

namespace ordwell::look {
namespace {

std::string Or(const std::string& text, const char* otherwise) { return text.empty() ? otherwise : ShownText(text); }

}  // namespace

std::string Counted(size_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

Plan MakePlan(const RecordingSummary& rec, const std::string& title, const PictureLayout& layout) {
  Plan plan;
  plan.width = layout.width;
  plan.height = layout.height;
  PlanTitle(rec, title, layout, plan);
  PlanProbe(rec, layout, plan);
  PlanLegend(rec, layout, plan);
  PlanSignals(rec, layout, plan);
  return plan;
}

void PlanTitle(const RecordingSummary& rec, const std::string& title, const PictureLayout& layout, Plan& plan) {
  plan.Add("title", "file", TextItem{20, layout.titleBaseline, title, 20, kInk, Align::kLeft, true});
  std::string line = "Subject " + Or(rec.subject, "unknown") + "   " + Or(rec.date, "no date") + " " +
                     Or(rec.time, "no time") + "   " + FormatFixed(rec.end - rec.start, 1) + " s   ";
  line += rec.samplingRate > 0 ? FormatFixed(rec.samplingRate, 2) + " Hz   " : std::string("rate unknown   ");
  line += Counted(rec.channels.size(), "channel") + " (" + Counted(rec.traces.size(), "trace") + ", " +
          Counted(rec.samples, "sample") + ")   " + Counted(rec.probe.sourceCount, "source") + ", " +
          Counted(rec.probe.detectorCount, "detector") + "   " + Counted(rec.EventCount(), "event");
  plan.Add("title", "facts", TextItem{20, layout.subtitleBaseline, line, 13, kInk, Align::kLeft, false});
}

}  // namespace ordwell::look
