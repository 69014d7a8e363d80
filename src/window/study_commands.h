#pragma once
// The study's commands as data: their captions (with the access key after "&"), the
// key that runs them, and whether they wait while a batch runs. Every window shows
// the same commands in this order.
#include <array>

namespace ordwell {

enum class StudyCommand { kAddFiles, kAddFolder, kConvertAll, kStop, kOpenSnirf, kOpenFolder, kMakeBids };

struct StudyCommandEntry {
  StudyCommand command;
  const char* caption;
  const char* keyName;  // shown as a hint; empty when only the access key runs it
  bool idleOnly;        // unusable while a batch runs
};

inline constexpr std::array<StudyCommandEntry, 7> kStudyCommands{{
    {StudyCommand::kAddFiles, "&Add files…", "", true},
    {StudyCommand::kAddFolder, "Add f&older…", "", true},
    {StudyCommand::kConvertAll, "&Convert all", "Ctrl+Return", true},
    {StudyCommand::kStop, "S&top", "", false},
    {StudyCommand::kOpenSnirf, "Open &SNIRF…", "Ctrl+O", false},
    {StudyCommand::kOpenFolder, "Open fo&lder", "", false},
    {StudyCommand::kMakeBids, "Make &BIDS dataset…", "", true},
}};

// The columns of the list of recordings.
inline constexpr std::array<const char*, 4> kStudyColumns{{"Name", "Sensor type", "Status", "SNIRF file or reason"}};

// The file dialogs of the study, in the "Description (*.a *.b)" form.
inline constexpr const char* kDataFilesFilter = "Tavik data files (*.datx *.dat)";
inline constexpr const char* kSnirfFilesFilter = "SNIRF files (*.snirf)";
inline constexpr const char* kAllFilesFilter = "All files (*)";

}  // namespace ordwell
