#include "bids/bids_command.h"

#include <filesystem>
#include <ostream>

#include "batch/file_batch.h"
#include "bids/bids_options.h"
#include "bids/dataset_description.h"
#include "bids/dataset_start.h"
#include "bids/dataset_writer.h"
#include "util/shown_path.h"
#include "platform/filesystem_path.h"

namespace ordwell::bids {
namespace {

std::string AbsoluteIn(FileSystem& fs, const std::string& path) {
  const std::string absolute = IsAbsolutePath(path) ? path : JoinPath(fs.CurrentDirectory(), path);
  return Utf8Path(FsPath(absolute).lexically_normal());
}

}  // namespace

int RunBidsCommand(const BidsOptions& o, ConversionServices services, std::ostream& out, std::ostream& err) {
  CheckTextIsUtf8(o);
  const std::vector<Entities> plans = PlanRecordings(o);
  FileSystem& fs = services.fs;
  const std::string description = o.description ? ReadDatasetDescription(fs, *o.description) : std::string();
  PositionSource positions;
  if (o.origin) positions = {true, FileNameOf(*o.origin), FileNameOf(*o.others)};
  const std::string root = AbsoluteIn(fs, o.root);
  // Taken before any base folder's lock, and held to the end.
  std::unique_ptr<FolderLock> datasetLock;
  try {
    datasetLock = OpenDataset(fs, root, [&] {
      err << "ordwell: waiting for another bids run in " << QuotedPath(root) << " to end\n" << std::flush;
    });
  } catch (const std::exception& e) {
    err << "ordwell: " << WithShownPath(e.what(), root) << "\n";
    return kExitSomeFailed;
  }
  DatasetWriter writer(fs, root, ORDWELL_VERSION, positions);
  writer.SetDescription(description);

  // Each FILE as `ordwell convert` converts it, then into the dataset with its plan.
  FileBatch batch(std::move(services), out, err);
  if (int status = batch.Start({o.origin, o.others, {}}); status != kExitConverted) return status;
  for (size_t i = 0; i < o.files.size(); ++i) {
    std::optional<ConvertedFile> c = batch.Convert(o.files[i]);
    if (!c) continue;
    std::string made;
    try {
      SnirfSummary summary = ReadSnirfSummary(c->tempCopy);
      made = writer.WriteRecording(plans.at(i), summary, {c->dataFile, c->tempCopy, c->sensorType});
    } catch (const std::exception& e) {
      batch.Failed(*c, e.what());
      continue;
    }
    batch.Done(*c, made);
  }
  return batch.Status();
}

}  // namespace ordwell::bids
