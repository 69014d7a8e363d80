#pragma once
// The optodes and coordinate system files of a subject, session and acquisition, which
// every recording there inherits. They may describe only one probe, and a folder may
// not hold both files without an acquisition label and files with one: a recording
// with a label would inherit both.
#include <map>
#include <string>
#include <vector>

#include "bids/entities.h"
#include "bids/sidecars.h"
#include "bids/snirf_summary.h"
#include "platform/file_system.h"

namespace ordwell::bids {

struct ProbeFileChanges {
  std::vector<std::pair<std::string, std::string>> write;  // path, content
  std::vector<std::string> remove;                          // no recording uses them any more
};

// What a recording does to its folder's probe files, judged by the other recordings that
// the session's scans.tsv lists, that are there and that have 3D positions. `names` gives the name a message uses
// for a recording (by its stem) where it is not the SNIRF file's (the FILE that made it).
// Throws ToolError for a recording that would describe another's probe wrongly.
ProbeFileChanges PlanProbeFiles(FileSystem& fs, const std::string& root, const Entities& e, const SnirfSummary& s,
                                const PositionSource& positions, const std::map<std::string, std::string>& names);

}  // namespace ordwell::bids
