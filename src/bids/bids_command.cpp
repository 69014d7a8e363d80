#include "bids/bids_command.h"

#include <filesystem>
#include <ostream>

#include "app/command_line.h"
#include "bids/bids_options.h"
#include "bids/dataset_start.h"
#include "bids/dataset_writer.h"
#include "util/shown_path.h"

namespace ordwell::bids {
namespace {

std::string AbsoluteIn(FileSystem& fs, const std::string& path) {
  const std::string absolute = !path.empty() && path[0] == '/' ? path : JoinPath(fs.CurrentDirectory(), path);
  return std::filesystem::path(absolute).lexically_normal().string();
}

}  // namespace

int RunBidsCommand(const BidsOptions& o, FormServices services, std::ostream& out, std::ostream& err) {
  CheckTextIsUtf8(o);
  const std::vector<Entities> plans = PlanRecordings(o);
  FileSystem& fs = services.fs;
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

  ConvertOptions convert;
  convert.origin = o.origin;
  convert.others = o.others;
  convert.files = o.files;
  // Files are converted in the order given; one that fails is skipped, so the
  // converted file is the next FILE of that name.
  size_t next = 0;
  auto after = [&](const ConvertedFile& c) {
    while (next < o.files.size() && o.files[next] != c.dataFile) ++next;
    const Entities& e = plans.at(next++);
    SnirfSummary summary = ReadSnirfSummary(c.tempCopy);
    return writer.WriteRecording(e, summary, {c.dataFile, c.tempCopy, c.sensorType});
  };
  return RunConvert(convert, std::move(services), out, err, after);
}

}  // namespace ordwell::bids
