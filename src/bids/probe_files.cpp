#include "bids/probe_files.h"

#include <array>
#include <optional>
#include <sstream>

#include "bids/dataset_files.h"
#include "bids/tsv_table.h"
#include "util/errors.h"

namespace ordwell::bids {
namespace {

constexpr std::array<const char*, 2> kSuffixes{"_optodes.tsv", "_coordsystem.json"};
constexpr std::string_view kNirsPrefix = "nirs/";
constexpr std::string_view kSnirfSuffix = "_nirs.snirf";

struct Recording {
  std::string stem;   // "sub-01_task-rest_acq-a_run-1"
  std::string probe;  // "sub-01_acq-a"
};

// The subject, session and acquisition of a recording's stem.
std::string ProbeStemOf(const std::string& recordingStem) {
  std::string stem;
  std::istringstream parts(recordingStem);
  for (std::string part; std::getline(parts, part, '_');)
    if (part.rfind("sub-", 0) == 0 || part.rfind("ses-", 0) == 0 || part.rfind("acq-", 0) == 0)
      stem += (stem.empty() ? "" : "_") + part;
  return stem;
}

// The session's other recordings that scans.tsv lists and that are there.
std::vector<Recording> OtherRecordings(FileSystem& fs, const std::string& root, const Entities& e) {
  const std::string session = JoinPath(root, SessionFolder(e));
  const std::string path = session + "/" + SessionStem(e) + "_scans.tsv";
  const std::optional<std::string> text = ReadDatasetFile(fs, path);
  if (!text) return {};
  const TsvTable table = ParseTsv(*text, path);
  std::vector<Recording> found;
  for (size_t column = 0; column < table.header.size(); ++column) {
    if (table.header[column] != "filename") continue;
    for (const auto& row : table.rows) {
      const std::string& name = row[column];
      if (name.size() <= kNirsPrefix.size() + kSnirfSuffix.size() || name.rfind(kNirsPrefix, 0) != 0 ||
          name.compare(name.size() - kSnirfSuffix.size(), kSnirfSuffix.size(), kSnirfSuffix) != 0)
        continue;
      const std::string stem = name.substr(kNirsPrefix.size(), name.size() - kNirsPrefix.size() - kSnirfSuffix.size());
      if (stem == RecordingStem(e) || !fs.FileExists(JoinPath(session, name))) continue;
      found.push_back({stem, ProbeStemOf(stem)});
    }
  }
  return found;
}

}  // namespace

ProbeFileChanges PlanProbeFiles(FileSystem& fs, const std::string& root, const Entities& e, const SnirfSummary& s,
                                const PositionSource& positions, const std::map<std::string, std::string>& names) {
  const std::string folder = JoinPath(root, NirsFolder(e));
  const std::string probe = ProbeStem(e), bare = SessionStem(e);
  auto path = [&](const std::string& stem, size_t i) { return folder + "/" + stem + kSuffixes[i]; };
  // The first of a stem's files that is there.
  auto held = [&](const std::string& stem) -> std::optional<std::string> {
    for (size_t i = 0; i < kSuffixes.size(); ++i)
      if (fs.FileExists(path(stem, i))) return stem + kSuffixes[i];
    return std::nullopt;
  };
  auto nameOf = [&](const Recording& r) {
    auto it = names.find(r.stem);
    return it != names.end() ? it->second : r.stem + std::string(kSnirfSuffix);
  };
  const std::vector<Recording> others = OtherRecordings(fs, root, e);
  // The first other recording whose 3D positions the files hold. Read only when the
  // files are there; one that cannot be read counts.
  const Recording* sharing = nullptr;
  if (held(probe))
    for (const Recording& r : others) {
      if (r.probe != probe || sharing) continue;
      try {
        if (ReadSnirfSummary(JoinPath(root, SessionFolder(e) + "/nirs/" + r.stem + std::string(kSnirfSuffix))).Has3D())
          sharing = &r;
      } catch (const std::exception&) {
        sharing = &r;
      }
    }

  ProbeFileChanges changes;
  if (!s.Has3D()) {
    // The files its earlier version had go with it, unless others share them.
    for (size_t i = 0; i < kSuffixes.size() && !sharing; ++i)
      if (fs.FileExists(path(probe, i))) changes.remove.push_back(path(probe, i));
    return changes;
  }
  const std::array<std::string, 2> content{OptodesTsv(s), CoordsystemJson(s, positions)};
  for (size_t i = 0; i < kSuffixes.size() && sharing; ++i) {
    const std::optional<std::string> there = ReadDatasetFile(fs, path(probe, i));
    if (there && *there != content[i])
      throw ToolError("its probe positions differ from those of " + nameOf(*sharing) + ", which " + probe +
                          kSuffixes[i] + " already holds; give the recordings different --acq labels" +
                          (e.acq.empty() ? ", those already in the dataset included (every recording of " + bare +
                                               " takes the files without one)"
                                         : ""));
  }
  if (!e.acq.empty()) {
    if (std::optional<std::string> file = held(bare))
      throw ToolError(*file + " holds the probe of " + bare + "'s recordings without --acq, which a recording " +
                          "with one would take as well; give it no --acq label, or give those recordings one too");
  } else {
    for (const Recording& r : others)
      if (r.probe != probe)
        if (std::optional<std::string> file = held(r.probe))
          throw ToolError("its probe would go into " + probe + kSuffixes[0] + ", which " + nameOf(r) + " would take " +
                              "beside " + *file + "; give it an --acq label too");
  }
  for (size_t i = 0; i < kSuffixes.size(); ++i) changes.write.emplace_back(path(probe, i), content[i]);
  return changes;
}

}  // namespace ordwell::bids
