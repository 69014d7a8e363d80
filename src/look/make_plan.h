#pragma once
// The plan of the picture of one recording: title, probe views, legend, signals.
#include <string>

#include "look/picture_layout.h"
#include "look/plan.h"
#include "look/recording_summary.h"

namespace ordwell::look {

// `title` leads the title line (the file name, with the group when a file has several).
Plan MakePlan(const RecordingSummary& recording, const std::string& title,
              const PictureLayout& layout = kPictureLayout);

// "1 event", "3 events".
std::string Counted(size_t n, const std::string& thing);

// The parts, each adding its items.
void PlanTitle(const RecordingSummary& rec, const std::string& title, const PictureLayout& layout, Plan& plan);
void PlanProbe(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan);
void PlanLegend(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan);
void PlanSignals(const RecordingSummary& rec, const PictureLayout& layout, Plan& plan);

}  // namespace ordwell::look
