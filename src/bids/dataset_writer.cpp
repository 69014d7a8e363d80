#include "bids/dataset_writer.h"

#include <memory>
#include <vector>

#include "bids/acq_time.h"
#include "bids/tsv_table.h"
#include "platform/errors.h"

namespace ordwell::bids {

DatasetWriter::DatasetWriter(FileSystem& fs, std::string root, std::string version, PositionSource positions)
    : fs_(fs), root_(std::move(root)), version_(std::move(version)), positions_(std::move(positions)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string DatasetWriter::UpdatedTable(const std::string& path,
                                        const std::vector<std::pair<std::string, std::string>>& row,
                                        const char* header, bool replace) {
  TsvTable table = ParseTsv(fs_.FileExists(path) ? fs_.ReadFile(path) : std::string(header), path);
  SetRow(table, row, replace ? ExistingRow::kReplace : ExistingRow::kKeep);
  return RenderTsv(table);
}

void DatasetWriter::CheckSameProbe(const std::vector<PlannedFile>& probeFiles) const {
  for (const PlannedFile& f : probeFiles) {
    auto it = probeFiles_.find(f.path);
    if (it != probeFiles_.end() && it->second.second != f.content)
      throw PlatformError("its probe positions differ from those of " + it->second.first + ", which " +
                          FileNameOf(f.path) + " already holds; give the recordings different --acq labels");
  }
}

std::string DatasetWriter::WriteRecording(const Entities& e, const SnirfSummary& s, const ConvertedRecording& r) {
  // Everything is made in memory first: a fault in the recording touches no file.
  const std::string nirs = NirsFolder(e) + "/";
  const std::string stem = nirs + RecordingStem(e);
  const std::string snirfName = RecordingStem(e) + "_nirs.snirf";
  std::vector<PlannedFile> files{
      {Path(stem + "_nirs.json"), NirsJson(s, e.task, r.sensorType)},
      {Path(stem + "_channels.tsv"), ChannelsTsv(s)},
      {Path(stem + "_events.tsv"), EventsTsv(s)},
      {Path(stem + "_events.json"), EventsJson()},
  };
  std::vector<PlannedFile> probeFiles;
  if (s.Has3D()) {
    probeFiles.push_back({Path(nirs + ProbeStem(e) + "_optodes.tsv"), OptodesTsv(s)});
    probeFiles.push_back({Path(nirs + ProbeStem(e) + "_coordsystem.json"), CoordsystemJson(s, positions_)});
    CheckSameProbe(probeFiles);
    files.insert(files.end(), probeFiles.begin(), probeFiles.end());
  }
  const std::string scans = Path(SessionFolder(e) + "/" + SessionStem(e) + "_scans.tsv");
  files.push_back({scans, UpdatedTable(scans, {{"filename", "nirs/" + snirfName},
                                               {"acq_time", AcquisitionTime(s.measurementDate, s.measurementTime)}},
                                       "filename\tacq_time\n", true)});
  const std::string participants = Path("participants.tsv");
  files.push_back({participants, UpdatedTable(participants, {{"participant_id", "sub-" + e.sub}}, "participant_id\n", false)});
  files.push_back({Path("participants.json"), ParticipantsJson(), true});
  files.push_back({Path("dataset_description.json"), DatasetDescriptionJson(FileNameOf(root_), version_), true});
  // A README in any of the forms BIDS allows is the dataset's own.
  bool hasReadme = false;
  for (const char* name : {"README", "README.md", "README.rst", "README.txt"}) hasReadme |= fs_.FileExists(Path(name));
  if (!hasReadme) files.push_back({Path("README"), ReadmeText(version_), true});

  const std::string snirfCopy = Path(nirs + snirfName);
  FileContent snirf = fs_.MapFile(r.snirfPath);
  fs_.CreateDirectories(Path(NirsFolder(e)));
  std::vector<std::unique_ptr<StagedFile>> staged;
  auto stage = [&](const std::string& path, std::string_view bytes) {
    staged.push_back(fs_.CreateStaged(path));
    staged.back()->Write(bytes);
    staged.back()->Close();
  };
  stage(snirfCopy, snirf.bytes);
  for (const PlannedFile& f : files)
    if (!(f.onlyWhenMissing && fs_.FileExists(f.path))) stage(f.path, f.content);
  for (auto& f : staged) f->Commit();

  for (const PlannedFile& f : probeFiles) probeFiles_[f.path] = {r.dataFile, f.content};
  return snirfCopy;
}

}  // namespace ordwell::bids
