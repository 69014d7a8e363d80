#pragma once
// What a window shows of a study while it works: the cells of a row, the progress
// line, the title. Every window shows the same words.
#include <array>
#include <string>

#include "study/recording_list.h"
#include "window/study_commands.h"

namespace ordwell {

// Name, sensor type, status, and the SNIRF file or why there is none (with a
// converted file's warnings on a line below its path).
std::array<std::string, kStudyColumns.size()> StudyRowCells(const StudyRecording& recording);

struct StudyProgressText {
  std::string line;   // "File 2 of 3: b.dat — Snirf Conversion Start"
  std::string title;  // what the window's title says it is busy with
};
// File `index` (from 1) of `count`, the one the list shows converting, at `step`.
StudyProgressText ProgressOf(const RecordingList& list, size_t index, size_t count, const std::string& step);

// The window's title while it is busy with `what`.
std::string BusyTitle(const std::string& what);

// The progress line once files are listed.
std::string ListedText(size_t count);

// True for a name that ends in ".snirf": shown, not listed.
bool IsSnirfName(const std::string& path);

}  // namespace ordwell
