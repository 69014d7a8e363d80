#include "bids/bids_command.h"

#include <filesystem>
#include <ostream>

#include "batch/file_batch.h"
#include "bids/bids_options.h"
#include "bids/dataset_writer.h"

namespace ordwell::bids {
namespace {

std::string AbsoluteIn(FileSystem& fs, const std::string& path) {
  const std::string absolute = !path.empty() && path[0] == '/' ? path : JoinPath(fs.CurrentDirectory(), path);
  return std::filesystem::path(absolute).lexically_normal().string();
}

}  // namespace

int RunBidsCommand(const std::vector<std::string>& args, ConversionServices services, std::ostream& out,
                   std::ostream& err) {
  ParsedBidsCommand cmd = ParseBidsCommandLine(args);
  if (cmd.kind == BidsCommandKind::kHelp) {
    out << BidsUsageText();
    return kExitConverted;
  }
  std::vector<Entities> plans;
  try {
    if (cmd.kind == BidsCommandKind::kUsageError) throw UsageError(cmd.error);
    plans = PlanRecordings(cmd.options);
  } catch (const UsageError& e) {
    err << "ordwell bids: " << e.what() << "\n" << BidsUsageText();
    return kExitUsage;
  }
  const BidsOptions& o = cmd.options;
  FileSystem& fs = services.fs;
  PositionSource positions;
  if (o.origin) positions = {true, FileNameOf(*o.origin), FileNameOf(*o.others)};
  DatasetWriter writer(fs, AbsoluteIn(fs, o.root), ORDWELL_VERSION, positions);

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
