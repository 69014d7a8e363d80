#include "look/make_plan.h"

#include "look/plan_style.h"
#include "util/number_text.h"

namespace ordwell::look {
namespace {

std::string Or(const std::string& text, const char* otherwise) { return text.empty() ? otherwise : text; }

}  // namespace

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
  line += std::to_string(rec.channels.size()) + " channels (" + std::to_string(rec.traces.size()) + " traces, " +
          std::to_string(rec.samples) + " samples)   " + std::to_string(rec.probe.sourceCount) + " sources, " +
          std::to_string(rec.probe.detectorCount) + " detectors   " + std::to_string(rec.EventCount()) + " events";
  plan.Add("title", "facts", TextItem{20, layout.subtitleBaseline, line, 13, kInk, Align::kLeft, false});
}

}  // namespace ordwell::look
