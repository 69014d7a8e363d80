#include "bids/dataset_writer.h"

#include <memory>
#include <vector>

#include "bids/acq_time.h"
#include "bids/dataset_files.h"
#include "bids/probe_files.h"
#include "bids/recording_commit.h"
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
  const std::optional<std::string> there = ReadDatasetFile(fs_, path);
  TsvTable table = ParseTsv(there ? *there : std::string(header), path);
  if (SetRow(table, row, replace ? ExistingRow::kReplace : ExistingRow::kKeep) || !there)
    files.push_back({path, RenderTsv(table)});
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
  files.push_back({Path("dataset_description.json"), DatasetDescriptionJson(FileNameOf(root_), version_, description_), true});
  // A README in any of the forms BIDS allows is the dataset's own.
  bool hasReadme = false;
  for (const char* name : {"README", "README.md", "README.rst", "README.txt"}) hasReadme |= fs_.FileExists(Path(name));
  if (!hasReadme) files.push_back({Path("README"), ReadmeText(version_), true});
  return files;
}

void DatasetWriter::WriteTogether(const std::string& snirfCopy, const std::string& snirfPath,
                                  const std::vector<PlannedFile>& files, const std::vector<std::string>& removed) {
  fs_.CreateDirectories(FolderOf(snirfCopy));
  RecordingCommit commit(fs_, root_);
  commit.Copy(snirfCopy, snirfPath);
  for (const PlannedFile& f : files)
    if (!(f.onlyWhenMissing && fs_.FileExists(f.path))) commit.Write(f.path, f.content);
  for (const std::string& path : removed) commit.Remove(path);
  commit.Commit();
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
  const ProbeFileChanges probe = PlanProbeFiles(fs_, root_, e, s, positions_, written_);
  for (const auto& [path, content] : probe.write) files.push_back({path, content});
  for (PlannedFile& f : DatasetFiles(e, s, snirfName)) files.push_back(std::move(f));
  const std::string snirfCopy = Path(NirsFolder(e) + "/" + snirfName);
  WriteTogether(snirfCopy, r.snirfPath, files, probe.remove);
  written_[RecordingStem(e)] = r.dataFile;
  return snirfCopy;
}

}  // namespace ordwell::bids
