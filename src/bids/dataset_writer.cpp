#include "bids/dataset_writer.h"

#include <memory>
#include <vector>

#include "bids/acq_time.h"
#include "bids/tsv_table.h"
#include "util/errors.h"

namespace ordwell::bids {

DatasetWriter::DatasetWriter(FileSystem& fs, std::string root, std::string version, PositionSource positions)
    : fs_(fs), root_(std::move(root)), version_(std::move(version)), positions_(std::move(positions)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

void DatasetWriter::AddTable(std::vector<PlannedFile>& files, const std::string& path,
                             const std::vector<std::pair<std::string, std::string>>& row, const char* header,
                             bool replace) {
  const bool exists = fs_.FileExists(path);
  TsvTable table = ParseTsv(exists ? fs_.ReadFile(path) : std::string(header), path);
  if (SetRow(table, row, replace ? ExistingRow::kReplace : ExistingRow::kKeep) || !exists)
    files.push_back({path, RenderTsv(table)});
}

// Optodes and coordinate system, shared by the runs and tasks of a subject, session and
// acquisition: the runs of one command that share them must share the probe.
std::vector<DatasetWriter::PlannedFile> DatasetWriter::ProbeFiles(const Entities& e, const SnirfSummary& s) const {
  if (!s.Has3D()) return {};
  const std::string stem = NirsFolder(e) + "/" + ProbeStem(e);
  std::vector<PlannedFile> files{{Path(stem + "_optodes.tsv"), OptodesTsv(s)},
                                 {Path(stem + "_coordsystem.json"), CoordsystemJson(s, positions_)}};
  for (const PlannedFile& f : files) {
    auto it = probeFiles_.find(f.path);
    if (it != probeFiles_.end() && it->second.second != f.content)
      throw PlatformError("its probe positions differ from those of " + it->second.first + ", which " +
                          FileNameOf(f.path) + " already holds; give the recordings different --acq labels");
  }
  return files;
}

// scans.tsv, participants.tsv and the dataset's own files.
std::vector<DatasetWriter::PlannedFile> DatasetWriter::DatasetFiles(const Entities& e, const SnirfSummary& s,
                                                                    const std::string& snirfName) {
  std::vector<PlannedFile> files;
  AddTable(files, Path(SessionFolder(e) + "/" + SessionStem(e) + "_scans.tsv"),
           {{"filename", "nirs/" + snirfName}, {"acq_time", AcquisitionTime(s.measurementDate, s.measurementTime)}},
           "filename\tacq_time\n", true);
  AddTable(files, Path("participants.tsv"), {{"participant_id", "sub-" + e.sub}}, "participant_id\n", false);
  files.push_back({Path("participants.json"), ParticipantsJson(), true});
  files.push_back({Path("dataset_description.json"), DatasetDescriptionJson(FileNameOf(root_), version_), true});
  // A README in any of the forms BIDS allows is the dataset's own.
  bool hasReadme = false;
  for (const char* name : {"README", "README.md", "README.rst", "README.txt"}) hasReadme |= fs_.FileExists(Path(name));
  if (!hasReadme) files.push_back({Path("README"), ReadmeText(version_), true});
  return files;
}

// Every file is written under a hidden name first and renamed into place only when all
// are written.
void DatasetWriter::WriteTogether(const std::string& snirfCopy, const std::string& snirfPath,
                                  const std::vector<PlannedFile>& files) {
  fs_.CreateDirectories(FolderOf(snirfCopy));
  std::vector<std::unique_ptr<StagedFile>> staged;
  staged.push_back(fs_.CreateStaged(snirfCopy));
  fs_.CopyInto(snirfPath, *staged.back());  // streamed: a long recording's SNIRF is large
  staged.back()->Close();
  auto stage = [&](const std::string& path, std::string_view bytes) {
    staged.push_back(fs_.CreateStaged(path));
    staged.back()->Write(bytes);
    staged.back()->Close();
  };
  for (const PlannedFile& f : files)
    if (!(f.onlyWhenMissing && fs_.FileExists(f.path))) stage(f.path, f.content);
  for (auto& f : staged) f->Commit();
}

std::string DatasetWriter::WriteRecording(const Entities& e, const SnirfSummary& s, const ConvertedRecording& r) {
  // Everything is made in memory first: a fault in the recording touches no file.
  const std::string snirfName = RecordingStem(e) + "_nirs.snirf";
  const std::string stem = NirsFolder(e) + "/" + RecordingStem(e);
  std::vector<PlannedFile> files{
      {Path(stem + "_nirs.json"), NirsJson(s, e.task, r.sensorType)},
      {Path(stem + "_channels.tsv"), ChannelsTsv(s)},
      {Path(stem + "_events.tsv"), EventsTsv(s)},
      {Path(stem + "_events.json"), EventsJson()},
  };
  const std::vector<PlannedFile> probeFiles = ProbeFiles(e, s);
  files.insert(files.end(), probeFiles.begin(), probeFiles.end());
  for (PlannedFile& f : DatasetFiles(e, s, snirfName)) files.push_back(std::move(f));
  const std::string snirfCopy = Path(NirsFolder(e) + "/" + snirfName);
  WriteTogether(snirfCopy, r.snirfPath, files);
  for (const PlannedFile& f : probeFiles) probeFiles_[f.path] = {r.dataFile, f.content};
  return snirfCopy;
}

}  // namespace ordwell::bids
