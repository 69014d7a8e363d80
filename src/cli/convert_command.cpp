#include "cli/convert_command.h"

#include <ostream>

namespace ordwell {

int RunConvert(const ConvertOptions& options, ConversionServices services, std::ostream& out, std::ostream& err,
               const AfterConvert& after) {
  FileBatch batch(std::move(services), out, err);
  if (int status = batch.Start({options.origin, options.others, options.outputDir}); status != kExitConverted)
    return status;
  for (const std::string& file : options.files) {
    std::optional<ConvertedFile> converted = batch.Convert(file);
    if (!converted) continue;
    std::string shown = converted->outputCopy.empty() ? converted->tempCopy : converted->outputCopy;
    try {
      if (after) shown = after(*converted);
    } catch (const std::exception& e) {
      batch.Failed(*converted, e.what());
      continue;
    }
    batch.Done(*converted, shown);
  }
  return batch.Status();
}

}  // namespace ordwell
