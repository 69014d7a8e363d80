#include "app/command_line.h"

#include <ostream>

namespace ordwell {

const char* UsageText() {
  return "usage: ordwell                      open the window\n"
         "       ordwell convert [--user ORIGIN OTHERS] [-o DIR] [--look] [--] FILE...\n"
         "       ordwell look [-o DIR] [--format png|svg|pdf] FILE.snirf...   (see ordwell look --help)\n"
         "       ordwell bids ROOT --task LABEL [...] FILE...   (see ordwell bids --help)\n"
         "\n"
         "Converts each Tavik data file (.datx or .dat) into a SNIRF file in the folder\n"
         "temp of the current folder, and with -o also into DIR. The current folder is\n"
         "the base folder: the intermediate files, STD_POS3D and the converter are there.\n"
         "\n"
         "  --user ORIGIN OTHERS  3D positions from the subject's own origin and others\n"
         "                        files (AR_AL.txt beside ORIGIN) instead of STD_POS3D\n"
         "  -o DIR                also copy every SNIRF file into DIR\n"
         "  --look                draw a picture of each SNIRF file beside its copies\n"
         "  --help, --version\n"
         "\n"
         "Exit status: 0 every file converted, 1 some file not converted, 2 usage error.\n";
}

ParsedCommand ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommand cmd;
  if (args.empty()) return cmd;
  auto usage = [&](std::string error) {
    cmd.kind = CommandKind::kUsageError;
    cmd.error = std::move(error);
    return cmd;
  };
  if (args[0] == "--help" || args[0] == "-h") {
    cmd.kind = CommandKind::kHelp;
    return cmd;
  }
  if (args[0] == "--version") {
    cmd.kind = CommandKind::kVersion;
    return cmd;
  }
  if (args[0] != "convert") return usage("unknown command \"" + args[0] + "\"");
  cmd.kind = CommandKind::kConvert;
  bool filesOnly = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (filesOnly || a.empty() || a[0] != '-' || a == "-") {
      cmd.options.files.push_back(a);
    } else if (a == "--") {
      filesOnly = true;
    } else if (a == "--help" || a == "-h") {
      cmd.kind = CommandKind::kHelp;
      return cmd;
    } else if (a == "--user") {
      if (i + 2 >= args.size()) return usage("--user needs ORIGIN and OTHERS");
      if (cmd.options.origin) return usage("--user given twice");
      cmd.options.origin = args[++i];
      cmd.options.others = args[++i];
    } else if (a == "--look") {
      cmd.options.look = true;
    } else if (a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) return usage(a + " needs a folder");
      if (cmd.options.outputDir) return usage(a + " given twice");
      cmd.options.outputDir = args[++i];
    } else {
      return usage("unknown option \"" + a + "\"");
    }
  }
  if (cmd.options.files.empty()) return usage("convert needs at least one FILE");
  return cmd;
}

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
