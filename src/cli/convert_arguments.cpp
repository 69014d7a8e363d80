// `ordwell convert`.
#include "cli/command_options.h"
#include "cli/subcommands.h"

namespace ordwell::cli {

ConvertOptions ConvertOptionsFrom(const ParsedArguments& arguments) {
  ConvertOptions options;
  TakeUserFiles(arguments, options.origin, options.others);
  options.outputDir = arguments.Value("output");
  options.look = arguments.Has("look");
  options.files = arguments.operands;
  if (options.files.empty()) throw UsageError("convert needs at least one FILE");
  return options;
}

int RunConvertCommand(const ParsedArguments& arguments, Console& console) {
  const ConvertOptions options = ConvertOptionsFrom(arguments);
  AfterConvert pictures;
  if (options.look)
    pictures = [](const ConvertedFile& f) { return look::PicturesBesideCopies(f.tempCopy, f.outputCopy); };
  return RunConvert(options, MachineServices(), console.out, console.err, pictures);
}

}  // namespace ordwell::cli
